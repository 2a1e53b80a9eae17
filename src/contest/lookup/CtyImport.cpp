#include "contest/lookup/CtyImport.h"

#include "platform/DelimitedInput.h"
#include "platform/Errors.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <cmath>

namespace cty {

namespace {

// The text between an opening and a closing mark, removed from the token.
QString takeOverride(QString& token, QChar open, QChar closeMark)
{
    const int a = static_cast<int>(token.indexOf(open));
    if (a < 0)
        return QString();
    const int b = static_cast<int>(token.indexOf(closeMark, a + 1));
    if (b < 0)
        return QString();
    const QString inner = token.mid(a + 1, b - a - 1);
    token.remove(a, b - a + 1);
    return inner;
}

// The eight header fields of an entity record ("Name: 14: 28: EU: ...:
// DL:") and the prefix list after them; false when the text is no record.
bool splitRecord(const QString& record, QStringList& header, QString& list)
{
    header.clear();
    qsizetype from = 0;
    for (int i = 0; i < 8; ++i) {
        const qsizetype colon = record.indexOf(u':', from);
        if (colon < 0)
            return false;
        header << record.mid(from, colon - from).trimmed();
        from = colon + 1;
    }
    list = record.mid(from);
    bool zonesOk = false;
    header[1].toInt(&zonesOk);
    return zonesOk && !header[0].isEmpty() && !header[7].isEmpty();
}

QString zoneText(const QString& zone) { return QString::number(zone.trimmed().toInt()); }

// A row of the entity for one list entry, with the entry's overrides; the
// key is empty for an entry that holds nothing but marks.
prefix::CountryRecord rowOf(const prefix::CountryRecord& base, QString token, bool& exact)
{
    token = token.trimmed();
    exact = token.startsWith(u'=');
    if (exact)
        token.remove(0, 1);
    prefix::CountryRecord r = base;
    const QString cq = takeOverride(token, u'(', u')');
    const QString itu = takeOverride(token, u'[', u']');
    const QString cont = takeOverride(token, u'{', u'}');
    const QString pos = takeOverride(token, u'<', u'>');
    takeOverride(token, u'~', u'~');
    if (!cq.isEmpty())
        r.CQZone = zoneText(cq);
    if (!itu.isEmpty())
        r.ITUzone = zoneText(itu);
    if (!cont.isEmpty()) {
        r.CONT = cont;
        r.MulAbrev = cont;
    }
    if (!pos.isEmpty()) {
        const QStringList ll = pos.split(u'/');
        if (ll.size() == 2) {
            r.Lat = ll[0].toDouble();
            r.Lng = ll[1].toDouble();
        }
    }
    r.Prefix = token.trimmed();
    if (exact)
        r.Call = r.Prefix;
    return r;
}

platform::FieldDef textField(const char* name, int size)
{
    return {QString::fromLatin1(name), platform::FieldType::Text, size};
}

} // namespace

QString entityCodeOf(const QString& primary)
{
    QString p = primary.trimmed();
    if (p.startsWith(u'*'))
        p.remove(0, 1);
    return prefix::storedEntityCode(p);
}

CtyFile readCtyDat(const QString& text)
{
    CtyFile file;
    const QStringList parts = text.split(u';');
    file.complete = parts.last().trimmed().isEmpty();
    for (const QString& record : parts) {
        QStringList f;
        QString list;
        if (!splitRecord(record, f, list)) {
            if (!record.trimmed().isEmpty())
                ++file.unreadable;
            continue;
        }
        Entity e;
        e.primary = f[7];
        e.code = entityCodeOf(e.primary);
        e.name = f[0];
        e.cqZone = f[1];
        e.ituZone = f[2];
        e.continent = f[3];
        e.lat = f[4].toDouble();
        e.lng = f[5].toDouble();
        e.utcOffset = f[6];
        for (const QString& entry : list.split(u',', Qt::SkipEmptyParts))
            if (!entry.trimmed().isEmpty())
                e.entries << entry.trimmed();
        file.entities << e;
    }
    return file;
}

ImportResult rowsOf(const QList<Entity>& entities)
{
    ImportResult result;
    result.entities = static_cast<int>(entities.size());
    QList<prefix::CountryRecord> exact;
    QSet<QString> keys;
    // Prefixes of every entity go in before any exact call.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Entity& e : entities) {
            prefix::CountryRecord base;
            base.Entity = e.code;
            base.Name = e.name;
            base.CQZone = zoneText(e.cqZone);
            base.ITUzone = zoneText(e.ituZone);
            base.CONT = e.continent;
            base.MulAbrev = e.continent;
            base.Lat = e.lat;
            base.Lng = e.lng;
            base.ARRL = e.arrl;
            for (const QString& token : e.entries) {
                if (token.startsWith(u'=') != (pass == 1))
                    continue;
                bool isExact = false;
                prefix::CountryRecord r = rowOf(base, token, isExact);
                if (r.Prefix.isEmpty())
                    continue;
                if (isExact)
                    ++result.exactCalls;
                const QString k = r.Prefix.toUpper();
                if (keys.contains(k)) {
                    ++result.duplicates;
                    continue;
                }
                keys.insert(k);
                (isExact ? exact : result.rows).append(std::move(r));
            }
        }
    }
    result.rows.append(exact);
    return result;
}

ImportResult parseCtyDat(const QString& text) { return rowsOf(readCtyDat(text).entities); }

// ---- DXCC numbers ----

DxccTable readCtyCsvNumbers(const QString& ctyCsv)
{
    DxccTable table;
    for (const QString& line : ctyCsv.split(u'\n')) {
        // prefix, name (commas allowed), number, continent, CQ, ITU, lat, long, UTC offset, list
        const QStringList f = line.trimmed().split(u',');
        if (f.size() < 10)
            continue;
        const QString primary = f.first().trimmed();
        const QString number = f[f.size() - 8].trimmed();
        bool isNumber = false;
        number.toInt(&isNumber);
        if (primary.isEmpty() || !isNumber)
            continue;
        DxccEntry entry{number, primary.startsWith(u'*')};
        table.insert((entry.waeOnly ? primary.mid(1) : primary).toUpper(), entry);
    }
    return table;
}

void applyDxcc(QList<Entity>& entities, const DxccTable& numbers)
{
    for (Entity& e : entities) {
        const QString key = (e.waeOnly() ? e.primary.mid(1) : e.primary).toUpper();
        e.arrl = numbers.value(key).number;
    }
}

DxccTable readDxcc(platform::Database& db)
{
    DxccTable table;
    if (!db.tableExists(QStringLiteral("Dxcc")))
        return table;
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT Prefix, ARRL, WAE FROM Dxcc"), {},
                                            platform::LockMode::ReadOnly);
    for (int i = 0, n = rs.RecordCount(); i < n; ++i) {
        rs.setAbsolutePosition(i);
        table.insert(rs.field(0).toString().toUpper(), {rs.field(1).toString(), rs.field(2).toBool()});
    }
    return table;
}

// ---- CTY.CSV ----

QString wholeDegrees(double degrees, QChar positive, QChar negative)
{
    // A half rounds away from zero: -0.50 is 1 south, -0.30 is 0 north.
    const long long whole = std::llround(degrees);
    return QString::number(std::llabs(whole)) + (whole < 0 ? negative : positive);
}

QString csvLine(const Entity& e)
{
    QString name = e.name;
    name.replace(u'"', u'\'');
    return QStringList{e.primary,
                       u'"' + name + u'"',
                       e.continent,
                       e.ituZone,
                       e.cqZone,
                       e.utcOffset,
                       wholeDegrees(e.lat, u'N', u'S'),
                       wholeDegrees(e.lng, u'W', u'E'),
                       e.primary,
                       u'"' + e.entries.join(u',') + u'"',
                       e.arrl,
                       QStringLiteral("END")}
        .join(u',');
}

namespace {

// A position of CTY.CSV: "42N", "12E"; a value without a letter as it is.
bool positionOf(QString text, QChar negative, QChar positive, double& value)
{
    text = text.trimmed().toUpper();
    bool negate = false;
    if (text.endsWith(negative) || text.endsWith(positive)) {
        negate = text.endsWith(negative);
        text.chop(1);
    }
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    if (negate)
        value = -value;
    return ok;
}

} // namespace

CsvList readCsv(const QString& text)
{
    CsvList list;
    platform::DelimitedInput in(text);
    while (!in.atEnd()) {
        const int line = in.line();
        bool lineEnded = false;
        QStringList f{in.next(lineEnded)};
        if (f[0].isEmpty() && (lineEnded || in.atEnd()))
            continue; // a blank line
        while (f.size() < 12 && !in.atEnd())
            f << in.next(lineEnded);
        const QString first = f[0];
        const bool complete = f.size() == 12 && f[11].trimmed() == QLatin1String("END");
        if (!complete && !lineEnded)
            in.skipLine();
        // A heading or a note is no record.
        if (first.isEmpty() || first.contains(u'[') || first.compare(QLatin1String("PREFIX"), Qt::CaseInsensitive) == 0)
            continue;
        if (!complete) {
            list.refused << QStringLiteral("Line %1 (%2): the record does not end with END").arg(line).arg(first);
            continue;
        }
        Entity e;
        e.primary = first;
        const QString id = f[8].trimmed();
        e.code = entityCodeOf(id.isEmpty() ? first : id);
        e.name = f[1].trimmed();
        e.continent = f[2].trimmed();
        e.ituZone = f[3].trimmed();
        e.cqZone = f[4].trimmed();
        e.utcOffset = f[5].trimmed();
        if (!positionOf(f[6], u'S', u'N', e.lat) || !positionOf(f[7], u'E', u'W', e.lng)) {
            list.refused << QStringLiteral("Line %1 (%2): the position is no number").arg(line).arg(first);
            continue;
        }
        if (!f[9].contains(QLatin1String("Other")))
            for (const QString& entry : f[9].split(u','))
                if (!entry.trimmed().isEmpty())
                    e.entries << entry.trimmed();
        e.arrl = f[10].trimmed();
        list.entities << e;
    }
    return list;
}

// ---- The table ----

platform::TableDef countryTable()
{
    using platform::FieldType;
    return {QStringLiteral("Country"),
            {textField("Prefix", 20), textField("Entity", 10), textField("Name", 50), textField("MulAbrev", 10),
             textField("CONT", 2), textField("CQZone", 4), textField("ITUzone", 5),
             {QStringLiteral("Lat"), FieldType::Double}, {QStringLiteral("Lng"), FieldType::Double},
             textField("Call", 20), textField("Heading", 10), textField("Distance", 10), textField("ARRL", 5)},
            {{QStringLiteral("prefix"), {QStringLiteral("Prefix")}, false, true},
             {QStringLiteral("Entity"), {QStringLiteral("Entity")}}}};
}

platform::TableDef dxccTable()
{
    return {QStringLiteral("Dxcc"),
            {textField("Prefix", 20), textField("ARRL", 5), {QStringLiteral("WAE"), platform::FieldType::Boolean}},
            {{QStringLiteral("prefix"), {QStringLiteral("Prefix")}, false, true}}};
}

namespace {

// Files made before the fields Heading, Distance and ARRL get them at the
// first open that may write.
[[maybe_unused]] const bool kLayoutKnown = [] {
    platform::Database::addCurrentLayout(countryTable());
    return true;
}();

} // namespace

WriteResult replaceCountryRows(platform::Database& db, const QList<prefix::CountryRecord>& rows,
                               const std::function<void()>& progress)
{
    if (!db.tableExists(QStringLiteral("Country")))
        db.createTable(countryTable());
    else
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS \"Country_Entity\" ON \"Country\" (\"Entity\")"));
    WriteResult result;
    db.BeginTrans();
    try {
        db.execute(QStringLiteral("DELETE FROM Country"));
        for (const prefix::CountryRecord& r : rows) {
            try {
                db.execute(QStringLiteral("INSERT INTO Country (Prefix, Entity, Name, MulAbrev, CONT, CQZone, ITUzone, "
                                          "Lat, Lng, Call, Heading, Distance, ARRL) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                           {r.Prefix, r.Entity, r.Name, r.MulAbrev, r.CONT, r.CQZone, r.ITUzone, r.Lat, r.Lng,
                            r.Call.isNull() ? QStringLiteral("") : r.Call, r.Heading, r.Distance, r.ARRL});
                ++result.written;
            } catch (const platform::RuntimeError& e) {
                // A row the table will not take is reported and the rest go
                // on; any other failure (a lock, the disk) ends the write.
                namespace E = platform::dberr;
                const int n = e.number();
                if (n != E::DuplicateKey && n != E::FieldTooSmall && n != E::ConversionError
                    && n != E::RequiredNull && n != E::ValidationRule)
                    throw;
                result.refused << r.Prefix + QStringLiteral(": ") + e.description();
            }
            if (progress)
                progress();
        }
        db.CommitTrans();
    } catch (...) {
        if (db.transactionLevel() > 0)
            db.Rollback();
        throw;
    }
    return result;
}

void writePrefixDb(const QString& path, const QList<prefix::CountryRecord>& rows, const DxccTable& numbers)
{
    QFile::remove(path);
    platform::OpenOptions options;
    options.create = true;
    platform::Database db(path, options);
    db.createTable(countryTable());
    db.createTable(dxccTable());
    replaceCountryRows(db, rows);
    db.BeginTrans();
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
        db.execute(QStringLiteral("INSERT INTO Dxcc (Prefix, ARRL, WAE) VALUES (?,?,?)"),
                   {it.key(), it.value().number, it.value().waeOnly});
    db.CommitTrans();
    db.close();
}

} // namespace cty
