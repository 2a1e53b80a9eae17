#include "log/LogDatabase.h"

#include <QFileInfo>

using platform::FieldType;

namespace logdb {

namespace {

platform::FieldDef text(const char* name) { return {QString::fromLatin1(name), FieldType::Text}; }

platform::FieldDef of(const char* name, FieldType type, QVariant defaultValue = {})
{
    return {QString::fromLatin1(name), type, 0, false, std::move(defaultValue)};
}

void createFresh(const QString& path, const QList<platform::TableDef>& tables)
{
    if (QFileInfo::exists(path))
        throw platform::databaseError(platform::dberr::DatabaseExists);
    platform::Database db(path, platform::OpenOptions{.create = true});
    try {
        for (const platform::TableDef& t : tables)
            db.createTable(t);
    } catch (...) {
        db.close();
        QFile::remove(path);
        throw;
    }
    db.close();
}

} // namespace

platform::TableDef logTable()
{
    return {QStringLiteral("LOG"),
            {
                of("NR", FieldType::Long, 0),
                text("Call"),
                text("name"),
                text("Info5"),
                text("Address"),
                text("Prefix"),
                text("Entity"),
                text("QTH"),
                of("memo", FieldType::Memo),
                of("Date", FieldType::DateTime),
                text("Time"),
                text("hisRST"),
                text("myRST"),
                text("info"),
                text("Info1"),
                text("Info2"),
                text("Info3"),
                text("Info4"),
                text("power"),
                text("mode"),
                text("Operator"),
                text("Cont"),
                of("invalid", FieldType::Boolean, false),
                text("nprefix"),
                text("user2"),
                text("user3"),
                text("Antenna"),
                text("AntennaHeight"),
                of("Multiplier", FieldType::Long, 0),
                text("contestname"),
                of("dupe", FieldType::Boolean, false),
                text("Grid"),
                text("Zone"),
                text("Pref"),
                text("County"),
                text("CQzone"),
                text("Freq"),
                text("Band"),
                of("pts", FieldType::Double, 0),
                of("qsl", FieldType::Integer, 0),
                of("QSLSent", FieldType::Integer, 0),
                of("Contest", FieldType::Integer, 0),
                // Extra points of the contest, stamped on the first record by the set-up save.
                of("MULTS", FieldType::Long, 0),
            },
            {
                {QStringLiteral("NR"), {QStringLiteral("NR")}},
                {QStringLiteral("Call"), {QStringLiteral("Call")}},
                {QStringLiteral("DateTime"), {QStringLiteral("Date"), QStringLiteral("Time")}},
            }};
}

platform::TableDef offtimeTable()
{
    return {QStringLiteral("Offtime"),
            {text("Operator"), of("StartDate", FieldType::DateTime), text("StartTime"),
             of("EndDate", FieldType::DateTime), text("EndTime")}};
}

platform::TableDef spotTable()
{
    return {QStringLiteral("DXspot"),
            {
                {QStringLiteral("Call"), FieldType::Text, 20},
                {QStringLiteral("Freq"), FieldType::Text, 20},
                of("SDate", FieldType::DateTime),
                text("STime"),
                text("User1"),
                of("CWSkimmer", FieldType::Boolean, false),
                of("Manual", FieldType::Boolean, false),
                text("Entity"),
                text("CQZone"),
                text("ITUZone"),
            },
            {{QStringLiteral("call"), {QStringLiteral("Call"), QStringLiteral("Freq")}}}};
}

void createLog(const QString& path) { createFresh(path, {logTable(), offtimeTable()}); }

bool makeEmptyFileALog(const QString& path)
{
    platform::Database db(path);
    auto tables = db.openDynaset(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
    const bool empty = tables.field(0).toInt() == 0;
    tables.Close();
    if (empty) {
        db.createTable(logTable());
        db.createTable(offtimeTable());
    }
    db.close();
    return empty;
}

void createSpotDatabase(const QString& path) { createFresh(path, {spotTable()}); }

std::optional<QString> logFileName(const QString& typed)
{
    const qsizetype slash = std::max(typed.lastIndexOf(u'/'), typed.lastIndexOf(u'\\'));
    const QString folder = typed.left(slash + 1);
    const QString name = typed.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    if (base.isEmpty())
        return std::nullopt;
    // Tested before upper-casing, which would turn some letters of other
    // alphabets into plain ones.
    for (const QChar c : base)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' '))
            return std::nullopt;
    return folder + base.toUpper() + QStringLiteral(".LG");
}

} // namespace logdb
