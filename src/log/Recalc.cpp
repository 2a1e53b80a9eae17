#include "log/Recalc.h"

#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"

#include <QFile>
#include <QTextStream>

namespace recalc {

ModeChoice modeChoiceOf(const QString& mode)
{
    const QString m = mode.trimmed();
    const QString two = m.left(2);
    const QString three = m.left(3);
    if (two == QLatin1String("PS"))
        return {ModeChoice::Route::Digital, QStringLiteral("USB")};
    if (two == QLatin1String("RY"))
        return {ModeChoice::Route::Digital, QStringLiteral("LSB")};
    if (two == QLatin1String("CW"))
        return {ModeChoice::Route::Cw, QStringLiteral("CW")};
    if (two == QLatin1String("SS") || two == QLatin1String("PH") || three == QLatin1String("FT4")
        || three == QLatin1String("FT8"))
        return {ModeChoice::Route::Phone, QStringLiteral("USB")};
    return {};
}

std::optional<Record> readRecord(const QString& logPath, int position, const std::array<QString, 4>& exchangeFields)
{
    platform::Database db(platform::resolveCase(logPath));
    platform::Recordset rs = db.openTable(QStringLiteral("LOG"), platform::LockMode::ReadOnly);
    if (rs.eof())
        return std::nullopt;
    rs.MoveFirst();
    for (int i = 1; i < position && !rs.eof(); ++i)
        rs.MoveNext();
    if (rs.eof())
        return std::nullopt;
    auto text = [&rs](const char* name) { return conv::Nz(rs.field(QLatin1String(name))); };
    Record r;
    r.nr = text("NR").trimmed();
    r.address = rs.field(QStringLiteral("Address"));
    r.freq = text("freq");
    r.mode = text("Mode");
    r.band = text("BAND");
    r.call = text("Call");
    r.hisRst = text("HisRST");
    r.myRst = text("MyRST");
    for (size_t i = 0; i < exchangeFields.size(); ++i) {
        const QString name = exchangeFields[i].trimmed();
        // A column without a field of the log counts as empty.
        r.exchange[i] = name.isEmpty() || rs.fieldIndex(name) < 0 ? QVariant() : rs.field(name);
    }
    rs.Close();
    db.close();
    return r;
}

namespace {

// One line per record, however often the record fails in the pass.
void reportMissing(const QString& call)
{
    const QString token = u'@' + RecalcNR + u'^';
    if (RedoErrorList.contains(token))
        return;
    RedoErrorList += token;
    QFile f(QString::fromLatin1(ErrorFile));
    const auto mode = RedoErrorCount == 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append;
    if (f.open(mode | QIODevice::Text)) {
        QTextStream out(&f);
        out << RecalcNR << ' ' << call << " has missing or invalid data" << '\n';
    }
    ++RedoErrorCount;
}

// The exchange columns of one record; true when Enter completed it.
bool enterExchange(const Record& r, Host& host)
{
    for (size_t i = 0; i < ExchangeColumns.size(); ++i) {
        const int column = ExchangeColumns[i];
        if (!host.columnVisible(column))
            continue;
        const QVariant& value = r.exchange[i];
        if (conv::IsNull(value) || value.toString().isEmpty()) {
            reportMissing(QsoCols[4]);
            return false;
        }
        host.setColumn(column, value.toString());
        const bool last = i + 1 == ExchangeColumns.size();
        if (last || !host.columnVisible(ExchangeColumns[i + 1])) {
            host.pressEnter(column);
            return true;
        }
    }
    // No exchange column shown: the Enter in the call field did it all.
    return true;
}

}  // namespace

Result run(const QString& logPath, const std::array<QString, 4>& exchangeFields, Host& host)
{
    Result result;
    RedoErrorList.clear();
    RedoErrorCount = 0;
    int position = 1;
    std::optional<Record> record = readRecord(logPath, position, exchangeFields);
    while (record) {
        if (host.stopRequested()) {
            result.stopped = true;
            break;
        }
        host.clearEntry();
        RecalcNR = record->nr;
        if (!conv::IsNull(record->address))
            host.setAddress(record->address.toString());
        host.setFrequency(record->freq);
        host.setMode(record->mode.trimmed(), modeChoiceOf(record->mode));
        host.setBand(record->band.trimmed());
        host.showEntry();
        host.enterCall(record->call);
        host.setReports(record->hisRst, record->myRst);
        if (enterExchange(*record, host))
            ++result.rescored;
        host.processEvents();
        ++position;
        if (position > host.contactCount())
            break;
        record = readRecord(logPath, position, exchangeFields);
    }
    return result;
}

QString errorQuestion(int count)
{
    const QString head = count == 1 ? QStringLiteral("There was ") + QString::number(count) + QStringLiteral(" error. ")
                                    : QStringLiteral("There were ") + QString::number(count) + QStringLiteral(" errors. ");
    return head + QStringLiteral("Check the error file named REDOPOINTS.ERR in the QVK folder. Shall I open the error file?");
}

}  // namespace recalc
