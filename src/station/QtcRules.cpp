#include "station/QtcRules.h"

#include "log/LogDate.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"

#include <QDate>

namespace qtc {

using platform::Database;
using platform::Recordset;

namespace {

QString upper(const QString& s) { return s.toUpper(); }

QString text(const Recordset& rs, const char* field) { return conv::Nz(rs.field(QLatin1String(field))); }

// The serial number a contact gave: its info2, or, where the contest's
// exchange column keeps the received serial in Count (the shipped WAE
// definition does), that.
QString serialGiven(const Recordset& rs)
{
    const QString nr = text(rs, "info2").trimmed();
    return nr.isEmpty() ? text(rs, "Count").trimmed() : nr;
}

} // namespace

bool exchangesQtcs(const QString& contest)
{
    const QString c = upper(contest);
    return c.contains(QLatin1String("WAEDX")) || c.contains(QLatin1String("HELL-CONTEST")) ||
           c.contains(QLatin1String("DARC HF-HELL"));
}

bool digitalContest(const QString& contest, bool rttyKeyer)
{
    const QString c = upper(contest);
    return rttyKeyer || c.contains(QLatin1String("RTTY")) || c.contains(QLatin1String("HELL-CONTEST")) ||
           c.contains(QLatin1String("DARC HF-HELL"));
}

bool wideDigital(const QString& contest, bool rttyKeyer)
{
    const QString c = upper(contest);
    return rttyKeyer || c.contains(QLatin1String("RTTY")) || c.contains(QLatin1String("HELL"));
}

Route route(const QString& contest, bool rttyKeyer, bool cwKeyer)
{
    if (digitalContest(contest, rttyKeyer))
        return Route::Digital;
    return cwKeyer ? Route::Cw : Route::None;
}

int maxEntries(const QString& contest) { return upper(contest).contains(QLatin1String("HELL-CONTEST")) ? 5 : 10; }

int headerCount(const QString& header)
{
    const qsizetype slash = header.indexOf(u'/');
    const QString rest = slash < 0 ? header : header.mid(slash + 1);
    const double v = conv::Val(rest);
    return v > 0 && v < 1e6 ? static_cast<int>(v) : 0;
}

bool isQtcRow(const QVariant& prefix)
{
    const QString p = conv::Nz(prefix).trimmed().toUpper();
    return p == QLatin1String("SQTC") || p == QLatin1String("RQTC");
}

bool headerHasCount(const QString& header)
{
    const qsizetype slash = header.indexOf(u'/');
    if (slash < 0)
        return false;
    const QString rest = header.mid(slash + 1).trimmed();
    return !rest.isEmpty() && rest.at(0).isDigit();
}

QString fourDigitTime(int hour, int minute)
{
    return QStringLiteral("%1%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

QString lineTime(const QString& logged) { return logged.trimmed().remove(u':').left(4); }

Sides sides(const QString& contest, bool digital, const QString& ownContinent)
{
    const QString continent = ownContinent.trimmed().toUpper();
    if (!upper(contest).contains(QLatin1String("WAEDX")) || digital || continent.isEmpty())
        return {};
    const bool european = continent == QLatin1String("EU");
    return {!european, european};
}

std::pair<int, int> repeatedLine(const std::vector<QtcLine>& lines)
{
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j) {
            const QString call = lines[i].call.trimmed().toUpper();
            if (!call.isEmpty() && call == lines[j].call.trimmed().toUpper() &&
                lines[i].nr.trimmed() == lines[j].nr.trimmed())
                return {static_cast<int>(i), static_cast<int>(j)};
        }
    return {-1, -1};
}


QString checkLog(const QString& logPath, const QString& ownCall, const QString& station)
{
    Database db(logPath);
    Recordset sent = db.openSnapshot(
        QStringLiteral("SELECT NR FROM log WHERE Call = ? AND user3 = ? AND Prefix = 'SQTC'"), {ownCall, station});
    if (!sent.eof())
        return QStringLiteral("YES");
    Recordset received = db.openSnapshot(
        QStringLiteral("SELECT NR FROM log WHERE user3 = ? AND Call = ? AND Prefix = 'RQTC'"), {ownCall, station});
    return received.eof() ? QStringLiteral("No") : QStringLiteral("YES");
}

SeriesList getCalls(const QString& logPath, const QString& ownCall, const QString& partner, const QString& contest,
                    int keptSerial)
{
    SeriesList out;
    out.serial = keptSerial;
    Database db(logPath);
    {
        Recordset rs = db.openSnapshot(QStringLiteral("SELECT hisRST FROM log WHERE user3 <> ? ORDER BY NR"), {ownCall});
        if (!rs.eof()) {
            rs.MoveLast();
            const QString header = text(rs, "hisRST");
            if (header.contains(u'/'))
                out.serial = static_cast<int>(conv::Val(header)) + 1;
        }
    }
    if (out.serial == 0)
        out.serial = 1;
    Recordset given = db.openSnapshot(QStringLiteral("SELECT COUNT(*) AS N FROM log WHERE user2 = ?"), {partner});
    const int reported = given.eof() ? 0 : given.field(QStringLiteral("N")).toInt();
    const int remaining = maxEntries(contest) - reported;
    bool ranOut = true;
    if (remaining > 0) {
        // Contacts that counted: no dupe, and points given.
        Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT Time, Call, info2, Count, Freq, Band FROM log WHERE user2 = ? AND Call <> ? "
                           "AND (dupe IS NULL OR dupe = 0) AND pts > 0 ORDER BY NR"),
            {ownCall, partner});
        for (; !rs.eof(); rs.MoveNext()) {
            if (static_cast<int>(out.lines.size()) >= remaining) {
                ranOut = false;
                break;
            }
            out.lines.push_back({lineTime(text(rs, "Time")), text(rs, "Call"), serialGiven(rs), text(rs, "Freq"),
                                 text(rs, "Band")});
        }
    } else {
        ranOut = false;
    }
    out.headerCount = static_cast<int>(out.lines.size());
    if (ranOut) {
        int timed = 0;
        for (const QtcLine& l : out.lines)
            timed += l.time.isEmpty() ? 0 : 1;
        out.headerCount = timed;
    }
    return out;
}

SaveResult saveSeries(const SaveRequest& r)
{
    SaveResult result;
    Database db(r.logPath);
    db.BeginTrans();
    double last = r.contactCount;
    try {
        if (r.sent) {
            for (const QtcLine& l : r.lines) {
                Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE Call = ? AND user2 = ? "
                                                             "AND (dupe IS NULL OR dupe = 0) ORDER BY NR"),
                                              {l.call, r.ownCall});
                while (!rs.eof() && serialGiven(rs) != l.nr.trimmed())
                    rs.MoveNext();
                if (rs.eof())
                    continue;
                rs.Edit();
                rs.setField(QStringLiteral("user2"), r.partner);
                rs.Update();
                ++result.contactsMarked;
            }
        }
        if (r.sharedLog) {
            Recordset top = db.openSnapshot(QStringLiteral("SELECT MAX(NR) AS M FROM log"));
            if (!top.eof() && !conv::IsNull(top.field(QStringLiteral("M"))))
                last = std::max(last, top.field(QStringLiteral("M")).toDouble());
        }
        Recordset rs = db.openTable(QStringLiteral("LOG"));
        const QVariant date = logdate::storedDate(r.date, QDate::currentDate());
        for (const QtcLine& l : r.lines) {
            rs.AddNew();
            rs.setField(QStringLiteral("NR"), ++last);
            rs.setField(QStringLiteral("hisRST"), r.header.trimmed());
            rs.setField(QStringLiteral("user3"), r.sent ? r.partner.trimmed() : r.ownCall);
            rs.setField(QStringLiteral("Prefix"), r.sent ? QStringLiteral("SQTC") : QStringLiteral("RQTC"));
            rs.setField(QStringLiteral("Call"), r.sent ? r.ownCall : r.partner.trimmed());
            rs.setField(QStringLiteral("mode"), r.mode);
            rs.setField(QStringLiteral("Date"), date);
            rs.setField(QStringLiteral("Time"), r.time);
            rs.setField(QStringLiteral("info2"), l.call.trimmed());
            rs.setField(QStringLiteral("info3"), l.nr.trimmed());
            rs.setField(QStringLiteral("myRST"), l.time.trimmed());
            rs.setField(QStringLiteral("Freq"), r.freq.trimmed());
            rs.setField(QStringLiteral("Band"), r.band.trimmed());
            rs.setField(QStringLiteral("Operator"), r.op.left(10));
            rs.setField(QStringLiteral("Invalid"), false);
            rs.setField(QStringLiteral("PTS"), 1);
            rs.Update();
            ++result.rowsStored;
        }
        rs.Close();
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
    result.lastNr = last;
    return result;
}

int startHour(const QString& gmt, const Draw& draw)
{
    const int hour = static_cast<int>(conv::Val(gmt.left(2))) - draw(3);
    return hour < 1 ? 1 : hour;
}

void clockStep(int16_t& hour, int16_t& minute, int step)
{
    minute = static_cast<int16_t>(minute + step);
    if (minute >= 60) {
        minute = static_cast<int16_t>(minute - 60);
        hour = static_cast<int16_t>(hour + 1);
        if (hour > 24)
            hour = static_cast<int16_t>(hour - 24);
    }
}

QString madeUpCall(const Draw& draw)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    auto letter = [&] { return alphabet.at(draw(24) - 1); };
    QString call(QStringLiteral("KWN").at(draw(3) - 1));
    if (draw(2) == 1)
        call += letter();
    call += QString::number(draw(9));
    call += letter();
    call += letter();
    if (draw(2) == 1)
        call += letter();
    return call;
}

} // namespace qtc
