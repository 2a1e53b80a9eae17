#include "contest/definitions/ContestEdition.h"

#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/SetFile.h"
#include "platform/Files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace contest {

namespace {

using platform::Database;
using platform::FieldType;
using platform::Recordset;
using platform::RuntimeError;

const QString kInfoTable = QStringLiteral("DatabaseInfo");
const QString kShippedTable = QStringLiteral("ShippedDefinitions");
const QString kEditionName = QStringLiteral("Definitions");

platform::TableDef infoTable()
{
    return {kInfoTable, {{QStringLiteral("Name"), FieldType::Text}, {QStringLiteral("Value"), FieldType::Memo}}};
}

platform::TableDef shippedTable()
{
    return {kShippedTable,
            {{QStringLiteral("Contest"), FieldType::Text}, {QStringLiteral("Fingerprint"), FieldType::Text, 64}}};
}

// A field's value in the text the fingerprint takes.
QString canonical(FieldKind kind, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return canonical(kind, blankValue(kind));
    switch (kind) {
    case FieldKind::YesNo:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Number:
        return QString::number(v.toDouble(), 'g', 15);
    case FieldKind::Whole:
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

QVariant valueOf(FieldKind kind, const QString& text, bool& ok)
{
    ok = true;
    switch (kind) {
    case FieldKind::YesNo:
        ok = text == QLatin1String("True") || text == QLatin1String("False");
        return text == QLatin1String("True");
    case FieldKind::Number:
        return text.toDouble(&ok);
    case FieldKind::Whole:
        return text.toInt(&ok);
    default:
        return text;
    }
}

QString editionOf(const QStringList& fingerprints)
{
    QStringList sorted = fingerprints;
    sorted.sort();
    return QString::fromLatin1(
        QCryptographicHash::hash(sorted.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The edition a file carries; empty when none.
QString editionIn(Database& db)
{
    if (!db.tableExists(kInfoTable))
        return {};
    Recordset rs = db.openSnapshot(QStringLiteral("SELECT Value FROM DatabaseInfo WHERE Name = ?"), {kEditionName});
    return rs.eof() ? QString() : rs.field(0).toString();
}

void setEdition(Database& db, const QString& edition)
{
    if (!db.tableExists(kInfoTable))
        db.createTable(infoTable());
    db.execute(QStringLiteral("DELETE FROM DatabaseInfo WHERE Name = ?"), {kEditionName});
    db.execute(QStringLiteral("INSERT INTO DatabaseInfo (Name, Value) VALUES (?, ?)"), {kEditionName, edition});
}

// Every field of the record by its stored position.
void copyFields(const Recordset& from, Recordset& to)
{
    for (const ContestField& f : contestFields()) {
        const QString name = QLatin1String(f.name);
        const QVariant v = from.fieldIndex(name) < 0 ? blankValue(f.kind) : from.field(name);
        to.setField(name, v.isNull() ? blankValue(f.kind) : v);
    }
}

// The record's fields by their names in small letters, as the contest's
// sets read it (cabrillofile::contestRecord).
QHash<QString, QVariant> fieldsByName(const Recordset& rs)
{
    QHash<QString, QVariant> record;
    for (const platform::FieldInfo& f : rs.fields())
        record.insert(f.name.toLower(), rs.field(f.name));
    return record;
}

// The sets the program made from the replaced definitions, renewed with the
// definitions as they now are in the file. A set that cannot be renewed
// keeps what it sends.
void renewSetsOfReplaced(const QString& user, const QList<QHash<QString, QVariant>>& replaced)
{
    const QString folder = QFileInfo(user).path();
    try {
        Database db(user, platform::OpenOptions{.readOnly = true});
        for (const QHash<QString, QVariant>& before : replaced) {
            const QString name = before.value(QStringLiteral("contest")).toString();
            Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM Contest WHERE Contest = ?"), {name});
            if (rs.eof())
                continue;
            const QHash<QString, QVariant> now = fieldsByName(rs);
            const QString setBase = now.value(QStringLiteral("set")).toString();
            if (setBase.compare(before.value(QStringLiteral("set")).toString(), Qt::CaseInsensitive) != 0)
                continue;
            setfile::renewSetsMadeBefore(folder, setBase, name, setfile::setExchangeOf(before),
                                         setfile::setExchangeOf(now));
        }
    } catch (const RuntimeError&) {
    }
}

QString freeBackupName(const QString& userPath)
{
    const QString base = userPath + QStringLiteral(".BEFORE-UPGRADE");
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

} // namespace

QString recordFingerprint(const Recordset& rs)
{
    QByteArray text;
    for (const ContestField& f : contestFields()) {
        const QString name = QLatin1String(f.name);
        const QVariant v = rs.fieldIndex(name) < 0 ? QVariant() : rs.field(name);
        text += canonical(f.kind, v).toUtf8();
        text += '\x1f';
    }
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

QString buildContestDatabase(const QStringList& recordFiles, const QString& earlierFile, const QString& target)
{
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        {
            Database db = openContestDatabase(temp, true);
            db.BeginTrans();
            Recordset rs = db.openTable(QStringLiteral("Contest"));
            bool open = false;
            auto finish = [&] {
                if (open)
                    rs.Update();
                open = false;
            };
            QSet<QString> names;
            for (const QString& source : recordFiles) {
                QStringList lines;
                if (!platform::readLines(source, lines))
                    return QStringLiteral("cannot read ") + source;
                finish();
                int lineNo = 0;
                for (const QString& line : lines) {
                    ++lineNo;
                    if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                        continue;
                    if (line.startsWith(u'[') && line.endsWith(u']')) {
                        finish();
                        rs.AddNew();
                        for (const ContestField& f : contestFields())
                            rs.setField(QLatin1String(f.name), blankValue(f.kind));
                        const QString name = line.mid(1, line.size() - 2);
                        // The look-up would take only one of two of a name.
                        if (names.contains(name))
                            return QStringLiteral("%1:%2: %3 is defined twice").arg(source).arg(lineNo).arg(name);
                        names.insert(name);
                        rs.setField(QStringLiteral("Contest"), name);
                        open = true;
                        continue;
                    }
                    const qsizetype eq = line.indexOf(u'=');
                    const int pos = eq > 0 ? contestFieldPosition(line.left(eq)) : -1;
                    if (!open || pos < 0)
                        return QStringLiteral("%1:%2: not a field of a record").arg(source).arg(lineNo);
                    bool ok = false;
                    const ContestField& f = contestFields()[size_t(pos)];
                    const QVariant v = valueOf(f.kind, line.mid(eq + 1), ok);
                    if (!ok)
                        return QStringLiteral("%1:%2: bad value").arg(source).arg(lineNo);
                    rs.setField(QLatin1String(f.name), v);
                }
            }
            finish();
            rs.Close();

            // The edition and the fingerprints of this version and the
            // earlier ones.
            db.createTable(shippedTable());
            QStringList current;
            QSet<QString> stored;
            for (Recordset all = db.openTable(QStringLiteral("Contest")); !all.eof(); all.MoveNext()) {
                const QString name = all.field(QStringLiteral("Contest")).toString();
                const QString print = recordFingerprint(all);
                current << print;
                stored.insert(print + u' ' + name);
                db.execute(QStringLiteral("INSERT INTO ShippedDefinitions (Contest, Fingerprint) VALUES (?, ?)"),
                           {name, print});
            }
            QStringList earlier;
            if (!earlierFile.isEmpty() && !platform::readLines(earlierFile, earlier))
                return QStringLiteral("cannot read ") + earlierFile;
            for (const QString& line : earlier) {
                const QString l = line.trimmed();
                const qsizetype space = l.indexOf(u' ');
                if (l.isEmpty() || l.startsWith(u'#') || space <= 0 || stored.contains(l))
                    continue;
                stored.insert(l);
                db.execute(QStringLiteral("INSERT INTO ShippedDefinitions (Contest, Fingerprint) VALUES (?, ?)"),
                           {l.mid(space + 1), l.left(space)});
            }
            setEdition(db, editionOf(current));
            db.CommitTrans();
            db.close();
        }
        QString error;
        if (!platform::replaceFile(temp, target, &error))
            return error;
    } catch (const RuntimeError& e) {
        QFile::remove(temp);
        return e.description();
    }
    return {};
}

QStringList fingerprintLines(const QString& contestDatabase)
{
    QStringList out;
    Database db(contestDatabase, platform::OpenOptions{.readOnly = true});
    for (Recordset rs = db.openTable(QStringLiteral("Contest")); !rs.eof(); rs.MoveNext())
        out << recordFingerprint(rs) + u' ' + rs.field(QStringLiteral("Contest")).toString();
    out.sort();
    return out;
}

EditionUpgrade upgradeContestDatabase(const QString& userPath, const QString& shippedPath)
{
    EditionUpgrade u;
    if (!platform::existsNoCase(userPath) || !QFileInfo::exists(shippedPath))
        return u;
    const QString user = platform::resolveCase(userPath);
    try {
        Database shipped(shippedPath, platform::OpenOptions{.readOnly = true});
        const QString edition = editionIn(shipped);
        if (edition.isEmpty() || !shipped.tableExists(kShippedTable))
            return u;
        Database db = openContestDatabase(user);
        if (!db.tableExists(QStringLiteral("Contest")) || editionIn(db) == edition)
            return u;

        // What each definition looked like as this version or an earlier one
        // shipped it.
        QHash<QString, QSet<QString>> known;
        shipped.forEachRow(QStringLiteral("SELECT Contest, Fingerprint FROM ShippedDefinitions"), {},
                           [&](const QVariantList& row) {
                               known[row.value(0).toString().toCaseFolded()].insert(row.value(1).toString());
                           });

        // Only a file that a version of the program shipped (one of its
        // definitions as some version shipped it) is upgraded: one made in
        // another way is the operator's own.
        bool shippedOnce = false;
        for (Recordset mine = db.openTable(QStringLiteral("Contest")); !mine.eof() && !shippedOnce; mine.MoveNext())
            shippedOnce = known.value(mine.field(QStringLiteral("Contest")).toString().toCaseFolded())
                              .contains(recordFingerprint(mine));
        if (!shippedOnce)
            return u;
        db.close();
        u.backup = freeBackupName(user);
        Database::copyInto(user, u.backup);
        db = openContestDatabase(user);
        QList<QHash<QString, QVariant>> replaced;
        db.BeginTrans();
        try {
            Recordset mine = db.openTable(QStringLiteral("Contest"));
            mine.setIndex(QStringLiteral("Contest"));
            for (Recordset ours = shipped.openTable(QStringLiteral("Contest")); !ours.eof(); ours.MoveNext()) {
                const QString name = ours.field(QStringLiteral("Contest")).toString();
                mine.seek(QStringLiteral("="), name);
                if (mine.noMatch()) {
                    mine.AddNew();
                    copyFields(ours, mine);
                    mine.Update();
                    ++u.added;
                    continue;
                }
                const QString print = recordFingerprint(mine);
                if (print == recordFingerprint(ours))
                    continue;
                if (!known.value(name.toCaseFolded()).contains(print)) {
                    u.kept << mine.field(QStringLiteral("Contest")).toString();
                    continue;
                }
                replaced << fieldsByName(mine);
                mine.Edit();
                copyFields(ours, mine);
                mine.Update();
                ++u.updated;
            }
            mine.Close();
            setEdition(db, edition);
            db.CommitTrans();
        } catch (...) {
            db.Rollback();
            throw;
        }
        db.close();
        u.upgraded = true;
        renewSetsOfReplaced(user, replaced);
        // A file that already held this version's definitions (made before
        // files carried their edition) only takes the stamp: there is
        // nothing to tell and no old file worth keeping.
        if (u.updated == 0 && u.added == 0 && u.kept.isEmpty()) {
            QFile::remove(u.backup);
            u.backup.clear();
        }
    } catch (const RuntimeError& e) {
        u.upgraded = false;
        u.updated = u.added = 0;
        u.kept.clear();
        u.error = e.description();
    }
    return u;
}

QString upgradeMessage(const EditionUpgrade& u)
{
    if (!u.error.isEmpty())
        return QStringLiteral("CONTEST.MDB could not be brought up to the contest definitions of this version of QVK: ")
               + u.error + QStringLiteral(" It is used as it is.");
    if (!u.upgraded || (u.updated == 0 && u.added == 0 && u.kept.isEmpty()))
        return {};
    QString text = QStringLiteral("CONTEST.MDB held the contest definitions of an earlier version of QVK: %1 of them "
                                  "were brought up to this version and %2 added. The file as it was is kept as %3.")
                       .arg(u.updated)
                       .arg(u.added)
                       .arg(QFileInfo(u.backup).fileName());
    if (!u.kept.isEmpty()) {
        constexpr qsizetype Named = 20;
        text += QStringLiteral(" These definitions had been changed here and are kept as they are: ")
                + u.kept.mid(0, Named).join(QStringLiteral(", "));
        if (u.kept.size() > Named)
            text += QStringLiteral(" and %1 more").arg(u.kept.size() - Named);
        text += u'.';
    }
    return text;
}

} // namespace contest
