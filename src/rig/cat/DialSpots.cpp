#include "rig/cat/DialSpots.h"

#include "contest/lookup/PrefixTable.h"
#include "platform/Convert.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/Errors.h"

#include <QDate>
#include <QFileInfo>
#include <cmath>

namespace dialspots {

namespace {

// A bound written as a decimal number and read back, so that a spot whose
// text is exactly the bound's decimal lies inside.
double decimalBound(double value) { return QString::number(value, 'g', 15).toDouble(); }

QVariant dateValue(const QString& mmddyyyy)
{
    const QDate d = QDate::fromString(mmddyyyy, QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

[[noreturn]] void invalidNull() { throw platform::RuntimeError(94, QStringLiteral("Invalid use of Null")); }

double frequencyOf(const QVariant& v)
{
    if (v.isNull())
        invalidNull();
    return v.toDouble();
}

} // namespace

std::optional<QString> spotCallNear(const QString& spotDb, double dialKHz)
{
    platform::Database db(spotDb, platform::OpenOptions{.readOnly = true});
    std::optional<QString> call;
    db.forEachRow(QStringLiteral("SELECT Call FROM DXspot WHERE CAST(Freq AS REAL) >= ? AND CAST(Freq AS REAL) <= ? "
                                 "LIMIT 1"),
                  {decimalBound(dialKHz - SpotWindow), decimalBound(dialKHz + SpotWindow)},
                  [&call](const QVariantList& row) { call = conv::Nz(row.value(0)); });
    db.close();
    return call;
}

bool deleteSpotAt(const QString& spotDb, double dialKHz)
{
    platform::Database db(spotDb);
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM DXSpot"));
    for (const double wanted : {dialKHz, dialKHz - 1}) {
        if (rs.RecordCount() == 0)
            break;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            if (conv::Val(conv::Nz(rs.field(QStringLiteral("Freq")))) == wanted) {
                rs.Delete();
                rs.Close();
                db.close();
                return true;
            }
        }
    }
    rs.Close();
    db.close();
    return false;
}

QStringList prefixKeys(const QString& call)
{
    const qsizetype n = call.isEmpty() ? 1 : call.size();
    const qsizetype slash = call.indexOf(u'/') + 1; // from 1; 0 for none
    QStringList keys;
    for (qsizetype i = n; i >= 1; --i)
        keys << (slash > 0 && slash < i ? call.mid(slash, i - slash) : call.left(i));
    return keys;
}

QString entityOf(const prefix::PrefixTable& table, const QString& call)
{
    for (const QString& key : prefixKeys(call))
        if (const prefix::CountryRecord* rec = table.seek(key))
            return rec->Entity.trimmed();
    return QString();
}

void storeManualSpot(const QString& spotDb, const ManualSpot& spot)
{
    platform::Database db(spotDb);
    platform::Recordset rs = db.openTable(QStringLiteral("DXSpot"));
    rs.AddNew();
    rs.setField(QStringLiteral("Call"), spot.call);
    rs.setField(QStringLiteral("SDate"), dateValue(spot.date));
    rs.setField(QStringLiteral("Stime"), spot.time);
    rs.setField(QStringLiteral("Freq"), spot.freq);
    rs.setField(QStringLiteral("Entity"), spot.entity);
    rs.setField(QStringLiteral("Manual"), true);
    rs.Update();
    rs.Close();
    db.close();
}

platform::TableDef streamTable()
{
    using platform::FieldType;
    return {QStringLiteral("Stream"),
            {{QStringLiteral("FREQ"), FieldType::Double},
             {QStringLiteral("URL"), FieldType::Memo},
             {QStringLiteral("DESC"), FieldType::Text}},
            {{QStringLiteral("FREQ"), {QStringLiteral("FREQ")}}}};
}

void createStreamDatabase(const QString& path)
{
    if (QFileInfo::exists(path))
        throw platform::databaseError(platform::dberr::DatabaseExists);
    platform::Database db(path, platform::OpenOptions{.create = true});
    db.createTable(streamTable());
    db.close();
}

std::optional<StreamScale> streamScale(int16_t code)
{
    struct Row
    {
        int16_t code;
        StreamScale scale;
    };
    // The anchor lies one kHz above the upper edge, so every band spreads
    // over about 7600 to 7800 twips of the chart.
    static const Row rows[] = {
        {160, {1800, 2000, 2001, 38.2}},       {80, {3500, 4000, 4001, 15.29}},
        {60, {5332, 5405, 5406, 105}},         {40, {7000, 7300, 7301, 25.5}},
        {30, {10100, 10150, 10151, 152}},      {20, {14000, 14350, 14351, 21.8}},
        {17, {18068, 18168, 18169, 76.4}},     {15, {21000, 21450, 21451, 17}},
        {12, {24890, 24990, 24991, 76.4}},     {10, {28000, 29700, 29701, 4.5}},
        {6, {50000, 54000, 54001, 1.9}},       {2, {144000, 148000, 148001, 1.9}},
    };
    for (const Row& r : rows)
        if (r.code == code)
            return r.scale;
    return std::nullopt;
}

int streamLeft(const StreamScale& scale, double kHz)
{
    return static_cast<int>(std::nearbyint((scale.anchor - kHz) * scale.factor + 200));
}

void listStreams(const QString& streamDb, int16_t code, const std::function<void(const StreamMarker&)>& place)
{
    platform::Database db(streamDb, platform::OpenOptions{.readOnly = true});
    platform::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM Stream ORDER BY FREQ"));
    // An empty table has no streams to list.
    if (rs.RecordCount() == 0)
        return;
    rs.MoveLast();
    const double highest = frequencyOf(rs.field(QStringLiteral("FREQ")));
    rs.MoveFirst();
    const std::optional<StreamScale> scale = streamScale(code);
    int n = 0;
    while (!rs.eof()) {
        const double f = frequencyOf(rs.field(QStringLiteral("FREQ")));
        if (scale && f >= scale->low && f <= scale->high) {
            if (++n > MaxMarkers)
                return;
            const QVariant desc = rs.field(QStringLiteral("DESC"));
            if (desc.isNull())
                invalidNull();
            const QString caption = (conv::Str(f).trimmed() + u' ' + desc.toString()).trimmed();
            place({n, caption, streamLeft(*scale, f)});
        }
        if (f == highest)
            return;
        rs.MoveNext();
    }
}

std::optional<Stream> streamAt(const QString& streamDb, double dialKHz)
{
    platform::Database db(streamDb, platform::OpenOptions{.readOnly = true});
    std::optional<Stream> found;
    db.forEachRow(QStringLiteral("SELECT * FROM Stream WHERE FREQ = ? LIMIT 1"), {dialKHz},
                  [&found](const QVariantList& row) { found = Stream{conv::Nz(row.value(1)), conv::Nz(row.value(2))}; });
    db.close();
    return found;
}

} // namespace dialspots
