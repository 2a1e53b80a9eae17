#include "log/Recalc.h"

#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "station/QtcRules.h"

#include <QDateTime>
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

// Whether every shown exchange column of the record has a value; the first
// one without is reported.
bool exchangeComplete(const Record& r, Host& host)
{
    for (size_t i = 0; i < ExchangeColumns.size(); ++i) {
        if (!host.columnVisible(ExchangeColumns[i]))
            continue;
        const QVariant& value = r.exchange[i];
        if (conv::IsNull(value) || value.toString().isEmpty()) {
            reportMissing(r.call);
            return false;
        }
    }
    return true;
}

Record recordOf(const platform::Recordset& rs, const std::array<QString, 4>& exchangeFields)
{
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
    const QVariant date = rs.field(QStringLiteral("Date"));
    r.date = date.canConvert<QDateTime>() && date.toDateTime().isValid() ? date.toDateTime().toString(QStringLiteral("MM/dd/yyyy"))
                                                                        : conv::Nz(date);
    r.time = text("Time");
    r.prefix = text("Prefix");
    for (size_t i = 0; i < exchangeFields.size(); ++i) {
        const QString name = exchangeFields[i].trimmed();
        // A column without a field of the log counts as empty.
        r.exchange[i] = name.isEmpty() || rs.fieldIndex(name) < 0 ? QVariant() : rs.field(name);
    }
    return r;
}

// A group of records between two turns of the events: short enough that the
// operator's keys wait no longer than a save does.
constexpr int GroupSize = 250;

}  // namespace

Result run(const QString& logPath, const std::array<QString, 4>& exchangeFields, Host& host)
{
    Result result;
    RedoErrorList.clear();
    RedoErrorCount = 0;
    platform::Database db(platform::resolveCase(logPath));
    platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.setIndex(QStringLiteral("NR"));
    if (rs.eof())
        return result;
    rs.MoveFirst();
    while (!rs.eof()) {
        if (host.stopRequested()) {
            result.stopped = true;
            break;
        }
        host.beginGroup();
        db.BeginTrans();
        try {
            for (int n = 0; n < GroupSize && !rs.eof(); ++n, rs.MoveNext()) {
                if (qtc::isQtcRow(rs.field(QStringLiteral("Prefix")))) {
                    ++result.qtcRows;
                    if (!rs.field(QStringLiteral("invalid")).toBool())
                        result.qtcPoints += conv::Val(conv::Nz(rs.field(QStringLiteral("pts"))));
                    continue;
                }
                const Record r = recordOf(rs, exchangeFields);
                RecalcNR = r.nr;
                if (!exchangeComplete(r, host))
                    continue;
                const logstore::FieldWrites writes = host.score(r);
                rs.Edit();
                for (const logstore::FieldWrite& w : writes) {
                    try {
                        rs.setField(w.field, w.value);
                    } catch (const platform::RuntimeError&) {
                        if (!w.ignoreErrors)
                            throw;
                    }
                }
                rs.Update();
                ++result.rescored;
            }
            db.CommitTrans();
        } catch (...) {
            db.Rollback();
            host.endGroup();
            throw;
        }
        host.endGroup();
        host.processEvents();
    }
    rs.Close();
    db.close();
    return result;
}

QString errorQuestion(int count)
{
    const QString head = count == 1 ? QStringLiteral("There was ") + QString::number(count) + QStringLiteral(" error. ")
                                    : QStringLiteral("There were ") + QString::number(count) + QStringLiteral(" errors. ");
    return head + QStringLiteral("Check the error file named REDOPOINTS.ERR in the QVK folder. Shall I open the error file?");
}

}  // namespace recalc
