/*
 * Turns the records of table LOG into quoted CSV text, collects it in memory and writes it in one
 * go at the end. The table in columns() drives both titleLine and writeLog, so titles and cells
 * follow the same order whatever order the ticked positions come in. Each cell brings its own
 * trailing comma, and an empty quoted cell closes every line. valueText keeps commas and double
 * quotes out of text cells, so the quoting around them holds.
 */
#include "dialogs/CsvExport.h"

#include "log/LogDate.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/db/Database.h"

namespace csvexport {

namespace {

const QString kCsvLineEnd = QStringLiteral("\r\n");

} // namespace

const std::vector<Column>& columns()
{
    // The order here is the order in the file. Field names can differ from titles: "QSLRcvd" is
    // read from Contest and "SendQSL" from qsl. A position is also an index into the window's 44
    // boxes, so a new one must stay below 44 and be unique.
    static const std::vector<Column> table = {
        {0, "Call", "Call", "Call", 1, 1},
        {1, "Name", "Name", "name", 1, 2},
        {2, "QTH", "QTH", "QTH", 1, 3},
        {3, "Date", "Date", "Date", 1, 4},
        {4, "Time", "Time", "Time", 1, 5},
        {5, "HisRST", "HisRST", "hisRST", 1, 6},
        {6, "MyRST", "MyRST", "myRST", 1, 7},
        {7, "Freq", "Freq", "Freq", 1, 8},
        {8, "Power", "Power", "power", 1, 9},
        {9, "SendQSL", "SendQSL", "qsl", 1, 10},
        {10, "Memo", "Memo", "memo", 1, 11},
        {11, "QSLRcvd", "QSLRcvd", "Contest", 1, 12},
        {12, "ContestName", "ContestName", "contestname", 1, 13},
        {13, "Count", "Count", "Count", 1, 14},
        {14, "ContestNO", "ContestNO", nullptr, 2, 1},
        {15, "Band", "Band", "Band", 2, 2},
        {16, "Multiplier", "Multiplier", "Multiplier", 2, 3},
        {17, "Mode", "Mode", "mode", 2, 4},
        {19, "PTS", "PTS", "pts", 2, 5},
        {20, "Dupe", "Dupe", "dupe", 2, 6},
        {21, "Invalid", "Invalid", "invalid", 2, 7},
        {22, "HisNR", "HisNR", nullptr, 2, 8},
        {23, "Address", "Address", "Address", 2, 9},
        {24, "Prefix", "Prefix", "Prefix", 2, 10},
        {25, "Cont", "Cont", "Cont", 2, 11},
        {26, "Info", "Info", "info", 2, 12},
        {27, "NPrefix", "NPrefix", "nprefix", 2, 13},
        {28, "Info1", "Info1", "Info1", 2, 14},
        {29, "Info2", "Info2", "Info2", 3, 1},
        {30, "Info3", "Info3", "Info3", 3, 2},
        {31, "Info4", "Info4", "Info4", 3, 3},
        {32, "Info5", "Info5", "Info5", 3, 4},
        {33, "County", "County", "County", 3, 5},
        {34, "Zone", "Zone", "Zone", 3, 6},
        {35, "Grid", "Grid", "Grid", 3, 7},
        {36, "CQZone", "CQZone", "CQzone", 3, 8},
        {37, "Entity", "Entity", "Entity", 3, 9},
        {38, "QSLSent", "QSLSent", "QSLSent", 3, 10},
        {39, "Operator", "Operator", "Operator", 3, 11},
        {40, "Pref", "Pref", "Pref", 3, 12},
        {41, "NR", "NR", "NR", 3, 13},
        {42, "Antenna", "Antenna", "Antenna", 3, 14},
        {43, "AntennaHeight", "AntenanHeight", "AntennaHeight", 3, 15},
    };
    return table;
}

QString valueText(const QVariant& value)
{
    if (conv::IsNull(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return conv::Str(value.toDouble()) + QStringLiteral(" ");
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // A plain date converts to midnight of that day, so the test below catches it and no time
        // is added.
        const QDateTime when = value.toDateTime();
        if (when.time() == QTime(0, 0) || !when.time().isValid())
            return logdate::dateText(value);
        // Day zero of the OLE date count marks a time without a date: 1899-12-30 14:05 gives
        // "14:05:00".
        if (when.date() == QDate(1899, 12, 30))
            return when.time().toString(QStringLiteral("HH:mm:ss"));
        return logdate::dateText(value) + QStringLiteral(" ") + when.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default:
        break;
    }
    QString text = value.toString();
    // The cell is quoted without escaping, so these characters are replaced: 5,9 "ok" becomes 5 9
    // 'ok'.
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    return text;
}

QString titleLine(const std::vector<int>& ticked)
{
    QString line;
    // Walks the table and not the ticks, so {3, 0} gives "Call","Date","" and an unknown or
    // repeated position adds nothing.
    for (const Column& c : columns())
        if (std::find(ticked.begin(), ticked.end(), c.position) != ticked.end())
            line += QLatin1Char('"') + QLatin1String(c.title) + QStringLiteral("\",");
    return line + QStringLiteral("\"\"") + kCsvLineEnd;
}

QString writeLog(const QString& logPath, const QString& csvPath, const std::function<std::vector<int>()>& ticked,
                 const std::function<void()>& events)
{
    // Declared outside the try block so that the lines gathered before a database error can still
    // be written.
    QString text;
    QString failure;
    try {
        platform::Database db(platform::resolveCase(logPath));
        platform::Recordset rs = db.openTable(QStringLiteral("LOG"), platform::LockMode::ReadOnly);
        // This first set decides the title line; sets read later affect the records alone.
        std::vector<int> boxes = ticked();
        text = titleLine(boxes);
        for (; !rs.eof(); rs.MoveNext()) {
            QString line;
            for (const Column& c : columns()) {
                if (std::find(boxes.begin(), boxes.end(), c.position) == boxes.end())
                    continue;
                // A column without a field, or one whose field this log lacks, gives an empty cell
                // and no error.
                const QVariant value =
                    c.field && rs.fieldIndex(QLatin1String(c.field)) >= 0 ? rs.field(QLatin1String(c.field)) : QVariant();
                line += QLatin1Char('"') + valueText(value) + QStringLiteral("\",");
            }
            text += line + QStringLiteral("\"\"") + kCsvLineEnd;
            // Events run before the boxes are read again, so a click handled here already counts
            // for the next record.
            if (events)
                events();
            boxes = ticked();
        }
    } catch (const platform::RuntimeError& e) {
        failure = e.description();
    }
    QString writeError;
    // The write stands first in the condition because it must run even when reading failed.
    // Swapped, the && would skip it after a database error. The database's message is kept over a
    // write error.
    if (!platform::writeFileAtomic(csvPath, platform::toFileText(text), &writeError) && failure.isEmpty())
        failure = writeError.isEmpty() ? QStringLiteral("The file could not be written.") : writeError;
    return failure;
}

} // namespace csvexport
