/*
 * Turns rig records into lines of quoted fields and back, with one column list giving the field
 * order in both directions. Export walks a record set and converts each column to text. Import
 * looks up each line's first field through the name index, then edits the record found or adds a
 * new one. A line that fails is noted in the result and the loop goes on; the closing report is
 * made from that result.
 */
#include "decoder/RigNameCsv.h"

#include "platform/Convert.h"
#include "platform/Csv.h"
#include "platform/Errors.h"
#include "platform/db/RigDatabase.h"

namespace quenodel::rignamecsv {

namespace {

namespace rigdb = platform::rigdb;

// The comparison is case-sensitive, so these names must be spelled as in fileColumns().
bool isFlag(const QString& column)
{
    return column == QLatin1String("SendAsHEX") || column == QLatin1String("RevData");
}

QString exportValue(const platform::Recordset& rig, const QString& column)
{
    QVariant v;
    try {
        v = rig.field(column);
    } catch (const platform::RuntimeError&) {
        return QString(); // a column the record lacks is written empty
    }
    if (conv::IsNull(v))
        return QString();
    // Any nonzero number counts as set, so the -1 that flagValue returns comes out again as
    // "True".
    if (isFlag(column))
        return v.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString().trimmed();
}

// A flag's text as the yes/no column takes it: the words, or a number the
// layer converts (any other text is refused there).
QVariant flagValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    for (const char* yes : {"True", "Yes", "On"})
        if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return -1;
    for (const char* no : {"False", "No", "Off"})
        if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return 0;
    return text;
}

bool isEmptyLine(const platform::csv::Record& r)
{
    // A line holding just a pair of quotes is not empty in this sense: it is one quoted field,
    // which importText counts as refused.
    return r.values.size() == 1 && !r.values[0].quoted && r.values[0].text.trimmed().isEmpty();
}

} // namespace

const QStringList& fileColumns()
{
    // Built once, on the first call. The parts add up to 21 + 9 + 3 + 9 + 8 + 7 + 2 = 59; the sum
    // must stay equal to FieldCount, because importText indexes this list up to that number.
    static const QStringList columns = [] {
        QStringList c;
        c << QStringLiteral("RigName") << QStringLiteral("AFGain") << QStringLiteral("RFGain") << QStringLiteral("Power")
          << QStringLiteral("Filter") << QStringLiteral("Notch") << QStringLiteral("Band") << QStringLiteral("VFOA")
          << QStringLiteral("VFOB") << QStringLiteral("SetFreq") << QStringLiteral("SSScan") << QStringLiteral("ReadFreq")
          << QStringLiteral("ReadMode") << QStringLiteral("RTTY") << QStringLiteral("FMw") << QStringLiteral("RigType")
          << QStringLiteral("AM") << QStringLiteral("CWn") << QStringLiteral("CWw") << QStringLiteral("LSB")
          << QStringLiteral("USB");
        for (int i = 1; i <= 9; ++i)
            c << QStringLiteral("Function%1").arg(i);
        c << QStringLiteral("FMn") << QStringLiteral("SendAsHEX") << QStringLiteral("RevData");
        for (int i = 1; i <= 9; ++i)
            c << QStringLiteral("F%1Desc").arg(i);
        c << QStringLiteral("GetSMeter") << QStringLiteral("GetFreq") << QStringLiteral("GetAF") << QStringLiteral("GetRF")
          << QStringLiteral("Alpha") << QStringLiteral("Bravo") << QStringLiteral("ADesc") << QStringLiteral("BDesc");
        for (int i = 1; i <= 7; ++i)
            c << QStringLiteral("Add%1").arg(i);
        // The second Band: importText sets the fields in list order, so this value replaces the
        // one that field 7 has just set.
        c << QStringLiteral("Band") << QStringLiteral("ReadReq");
        return c;
    }();
    return columns;
}

QString exportLine(const platform::Recordset& rig)
{
    QString line;
    for (const QString& column : fileColumns())
        line += platform::csv::quoted(exportValue(rig, column)) + u',';
    // Removes the comma behind the last field.
    line.chop(1);
    return line + QStringLiteral("\r\n");
}

QString exportText(platform::Recordset& rigs, const std::function<void()>& afterRig)
{
    QString text;
    if (rigs.RecordCount() == 0)
        return text;
    // Moves the set's own position, which stands past the last record when the export ends.
    rigs.MoveFirst();
    while (!rigs.eof()) {
        text += exportLine(rigs);
        if (afterRig)
            afterRig();
        rigs.MoveNext();
    }
    return text;
}

ImportResult importText(platform::Database& db, const QString& text)
{
    ImportResult result;
    const QStringList& columns = fileColumns();
    platform::Recordset rs = db.openTable(rigdb::RigSetup);
    // The seek in the loop goes through this index. An error up to here is outside the try and
    // leaves the function.
    rs.setIndex(rigdb::NameIndex);
    platform::csv::Reader reader(text);
    while (!reader.atEnd()) {
        const platform::csv::Record line = reader.next();
        if (isEmptyLine(line))
            continue;
        if (line.values.size() < FieldCount) {
            // Storing part of a rig would mix it with what the columns held.
            ++result.refused;
            continue;
        }
        try {
            // The name is handed over as read, without trimming.
            rs.seek(QStringLiteral("="), line.values[0].text);
            if (rs.noMatch())
                rs.AddNew();
            else
                rs.Edit();
            for (int i = 0; i < FieldCount; ++i) {
                const QString& value = line.values[i].text;
                rs.setField(columns[i], isFlag(columns[i]) ? flagValue(value) : QVariant(value));
            }
            rs.Update();
            // Reached only when Update has not thrown, so a line counts as stored, refused or
            // failed, but not as two of these.
            ++result.stored;
        } catch (const platform::RuntimeError& e) {
            // An error after AddNew or Edit leaves the record open, and it must be dropped before
            // the next line seeks. When the seek itself failed, there is nothing to cancel.
            if (rs.editMode() != platform::Recordset::EditMode::None)
                rs.CancelUpdate();
            result.failures.push_back({line.line, e.description()});
        }
    }
    return result;
}

QString importReport(const ImportResult& result)
{
    QString report = QStringLiteral("DONE");
    if (result.refused > 0)
        report += QStringLiteral("\r\nLines with fewer than %1 fields, not stored: %2").arg(FieldCount).arg(result.refused);
    // The description is put in last, so a percent sign with a digit in the database's text is not
    // taken for a place marker.
    for (const ImportResult::Failure& f : result.failures)
        report += QStringLiteral("\r\nLine %1 not stored: %2").arg(f.line).arg(f.description);
    return report;
}

} // namespace quenodel::rignamecsv
