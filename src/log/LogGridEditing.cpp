#include "log/LogGridEditing.h"

#include "log/LogDate.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "station/RelayLink.h"

#include <QAbstractItemModel>

namespace gridedit {

const std::array<Column, kColumnCount>& logColumns()
{
    static const std::array<Column, kColumnCount> columns{{
        {"    Nr", "NR"},         {"Band", "Band"},          {"Freq", "Freq"},         {"Mode", "Mode"},
        {"Call", "call"},         {"Time", "time"},          {"HisRST", "hisrst"},     {"Prefix", "Prefix"},
        {"Pst", "PTS"},           {"No", "Invalid"},         {"", "Prefix"},           {"Other Info", "Info"},
        {"Cont", "Cont"},         {"Date", "date"},          {"P", "NPrefix"},         {"Info1", "Info1"},
        {"Info2", "Info2"},       {"Info3", "Info3"},        {"Info4", "Info4"},       {"Info5", "Info5"},
        {"Op", "Operator"},       {"ContestName", "ContestName"}, {"Dupe", "Dupe"},    {"Pref", "Pref"},
        {"Memo", "memo"},         {"Entity", "Entity"},      {"Name", "name"},         {"Address", "Address"},
        {"QTH", "qth"},           {"County", "County"},      {"Grid", "Grid"},         {"MyRST", "myRST"},
        {"Info", "Info"},         {"Prefix", "Prefix"},      {"Cont", "Cont"},         {"Mult", "Multiplier"},
    }};
    return columns;
}

int modelColumn(const QAbstractItemModel& model, int gridColumn)
{
    if (gridColumn < 0 || gridColumn >= kColumnCount)
        return -1;
    const QString field = QString::fromLatin1(logColumns()[size_t(gridColumn)].field);
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString cellText(const QAbstractItemModel& model, int row, int gridColumn)
{
    const int column = modelColumn(model, gridColumn);
    if (column < 0 || row < 0 || row >= model.rowCount())
        return {};
    return model.index(row, column).data(Qt::DisplayRole).toString();
}

namespace {

// Writes the value into the record being edited or added, and stores it.
void store(platform::Recordset& rs, int field, const QVariant& value, const QDate& todayUtc)
{
    try {
        QVariant stored = value;
        if (rs.fields().at(field).type == platform::FieldType::DateTime && value.typeId() == QMetaType::QString)
            stored = logdate::storedDate(value.toString(), todayUtc);
        rs.setField(field, stored);
        rs.Update();
    } catch (...) {
        rs.CancelUpdate();
        throw;
    }
}

} // namespace

void writeCell(platform::Recordset& rs, int position, int field, const QVariant& value, const QDate& todayUtc)
{
    rs.setAbsolutePosition(position);
    rs.Edit();
    store(rs, field, value, todayUtc);
}

void addRecord(platform::Recordset& rs, int field, const QVariant& value, const QDate& todayUtc)
{
    rs.AddNew();
    store(rs, field, value, todayUtc);
}

QString lockReport(int number, const QString& description)
{
    return QStringLiteral("Error 8 ") + QString::number(number) + u' ' + description
           + QStringLiteral(" Try changing it later or restart QVK and then make changes. TOUCH ESC TO REVERT TO OLD "
                            "VALUE");
}

QString rowSentence(const QString& nr, const QString& freq, const QString& call)
{
    return QStringLiteral("Serial ") + nr + QStringLiteral(", Frequency = ") + freq + QStringLiteral(", Call sign = ")
           + call;
}

QString rowEcho(const QStringList& cells)
{
    QStringList trimmed;
    for (const QString& c : cells)
        trimmed << c.trimmed();
    return trimmed.join(u' ');
}

bool marksCallFirst(int column, bool entryActive, const QString& call, const QString& f3Message)
{
    return column == kCall && entryActive && !call.isEmpty() && !f3Message.contains(QStringLiteral("<CALL>"));
}

std::optional<QString> fixedNr(const QString& nr)
{
    if (nr.trimmed() == QLatin1String("0"))
        return QStringLiteral("1");
    return std::nullopt;
}


std::optional<OffTimeProblem> checkOffTimeRow(const QStringList& cells)
{
    auto cell = [&](int i) { return i < cells.size() ? cells.at(i) : QString(); };
    const QString dateMessage = QStringLiteral("Format date as YYYY-MM-DD");
    const QString colonMessage = QStringLiteral("Please do not include the colon in your time");
    if (!cell(1).isEmpty() && !cell(1).contains(u'-'))
        return OffTimeProblem{dateMessage, 1};
    if (cell(2).contains(u':'))
        return OffTimeProblem{colonMessage, 2};
    if (!cell(3).isEmpty() && !cell(3).contains(u'-'))
        return OffTimeProblem{dateMessage, 3};
    if (cell(4).contains(u':'))
        return OffTimeProblem{colonMessage, 4};
    return std::nullopt;
}

logops::Query editedRecord(const QString& call, const QString& freq, const QString& op)
{
    return {QStringLiteral("SELECT * FROM log WHERE Call = ? AND Freq = ? AND Operator = ?"), {call, freq, op}};
}

QString recordMessage(const platform::Recordset& rs, const QString& prefix, const QString& endMark)
{
    auto text = [&](const char* field) {
        const QVariant v = rs.field(QLatin1StringView(field));
        return conv::IsNull(v) ? QString() : v.toString();
    };
    auto number = [&](const char* field) {
        const QVariant v = rs.field(QLatin1StringView(field));
        if (conv::IsNull(v))
            return QString();
        return conv::Str(v.typeId() == QMetaType::QString ? conv::Val(v.toString()) : v.toDouble()).trimmed();
    };
    QString m = prefix + QStringLiteral("//DBUPDATE://Call:") + relaylink::safeValue(text("Call").trimmed()) + u'^';
    const QStringList values{
        text("Info5"),  text("Entity"), text("Prefix"), logdate::dateText(rs.field(QStringLiteral("Date"))),
        text("Time"),   text("hisRST"), text("myRST"),  text("info").trimmed(),
        text("mode").trimmed(), text("Operator"), text("Cont"), text("Info1"),
        text("Info2"),  text("Info3"),  text("Info4"),  text("Info5"),
        text("contestname"), text("Grid"), text("Zone"), text("Pref"),
        text("County"), text("CQzone"), number("Freq"), number("Band"),
    };
    for (const QString& v : values)
        m += relaylink::safeValue(v) + u'^';
    return m + QStringLiteral("//PTS:") + number("pts") + u'^' + endMark + QStringLiteral("^;");
}

} // namespace gridedit
