/*
 * Walks the records once, cuts them into runs where the date, clock hour or operator changes, and
 * appends the operators' totals. Walk keeps the open run in its members: startRun sets them,
 * endRun turns them into a line through rateText and adds them to the totals, so endRun has to
 * come first. A record that closes a run is not used up; the loop meets it again as the new run's
 * first contact.
 */
#include "dialogs/RunsReport.h"

#include "platform/Convert.h"

#include <cfenv>
#include <cmath>

namespace runs {

namespace {

const QString kRunsLineEnd = QStringLiteral("\r\n");
constexpr int kMaxOperators = 100;

double round4(double v)
{
    // nearbyint() follows the thread's rounding mode, so it is set to nearest for this call and
    // then put back.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v * 10000.0) / 10000.0;
    std::fesetround(previous);
    return r;
}

// The number as decimal text with a point and no blank in front.
QString plain(double v) { return conv::Str(v).trimmed(); }

// The text up to and with its first decimal digit.
QString cutAfterFirstDecimal(const QString& text)
{
    // Cuts without rounding: in "12.57" the point is at 2, and the first 4 characters give "12.5".
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot + 2);
}

QString cutBeforePoint(const QString& text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? text : text.left(dot);
    return whole.isEmpty() || whole == QLatin1String("-") ? QStringLiteral("0") : whole;
}

QString pad2(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

struct Totals
{
    QString op;
    double rateSum = 0;
    int runs = 0;
    double minutes = 0;
    int contacts = 0;
};

class Walk
{
public:
    Walk(bool includeDupes, const std::function<void(const QString&)>& line) : includeDupes_(includeDupes), line_(line) {}

    QString run(const std::vector<Record>& records)
    {
        size_t i = 0;
        while (i < records.size() && records[i].date.size() <= 2)
            ++i;
        if (i < records.size())
            date_ = records[i].date;
        bool first = true;
        while (i < records.size()) {
            const Record& r = records[i];
            // Tested before the borders, so a skipped duplicate neither counts nor ends a run.
            if (!includeDupes_ && r.pts == 0) {
                ++i;
                continue;
            }
            if (first) {
                op_ = r.op;
                first = false;
            }
            if (r.date != date_) {
                // A run cut off by a new date or hour is rated up to the full hour: one that began
                // at minute 20 counts 40 minutes.
                endRun(60, false);
                date_ = r.date;
                startRun(r, false);
                continue; // the record is taken again as the new run's first contact
            }
            freq_ = r.freq;
            // hour_ starts at -1, so the first record comes through here too: endRun finds no
            // contacts and returns, and startRun opens the first run.
            if (hourOf(r) != hour_) {
                endRun(60, false);
                startRun(r, true);
                continue;
            }
            // Set before the operator is compared, so a change of operator ends the old run at the
            // new operator's first contact. 14:25:30 gives minute 25.5.
            endLabel_ = r.time.left(5);
            endMinute_ = minuteOf(r) + secondsOf(r) / 60.0;
            if (r.op == op_) {
                ++contacts_;
                ++i;
                continue;
            }
            endRun(endMinute_, false);
            startRun(r, false);
        }
        endRun(60, true);
        text_ += QStringLiteral(" ") + kRunsLineEnd + QStringLiteral("TOTAL Active Hours") + kRunsLineEnd + kRunsLineEnd;
        for (const Totals& t : totals_) {
            // The mean of the run rates, not contacts over hours: runs at 60 and 30 give 45. A row
            // is only made together with its first run, so runs is at least 1.
            const QString average = cutAfterFirstDecimal(plain(t.rateSum / t.runs));
            // 100 minutes give 1.6667 + 0.1 = 1.7667, shown as "1.7".
            const QString hours = cutAfterFirstDecimal(plain(t.minutes / 60.0 + 0.1));
            text_ += t.op + QStringLiteral(" ") + QString::number(t.contacts) + QStringLiteral(" Q's ") + average +
                     QStringLiteral("/Hr") + QStringLiteral(" ") + hours + QStringLiteral(" Hrs") + kRunsLineEnd;
        }
        return text_;
    }

private:
    static int hourOf(const Record& r) { return static_cast<int>(conv::Val(r.time.mid(0, 2))); }
    static int minuteOf(const Record& r) { return static_cast<int>(conv::Val(r.time.mid(3, 2))); }
    static double secondsOf(const Record& r) { return conv::Val(r.time.mid(6, 2)); }

    void startRun(const Record& r, bool afterHourChange)
    {
        contacts_ = 0;
        freq_ = r.freq;
        hour_ = hourOf(r);
        op_ = r.op;
        startLabel_ = pad2(hour_) + QStringLiteral(":") + pad2(minuteOf(r));
        // After an hour change the run is timed from the full hour, although its label shows the
        // first contact's minute.
        startMinute_ = afterHourChange ? 0 : minuteOf(r);
    }

    void endRun(double endMinute, bool last)
    {
        if (contacts_ < 1)
            return;
        const double minutes = round4(endMinute) - startMinute_;
        const QString rate = rateText(contacts_, minutes, last);
        // The totals add up the rate as the line shows it, already cut.
        const double shown = conv::Val(rate);
        if (shown <= 0)
            return;
        const QString line = date_ + QStringLiteral(", ") + startLabel_ + QStringLiteral(",") + endLabel_ +
                             QStringLiteral(",") + freq_ + QStringLiteral(" KHZ") + QStringLiteral(",") +
                             QString::number(contacts_) + QStringLiteral(",Q's,") + rate + QStringLiteral(",/Hr,") +
                             op_ + kRunsLineEnd;
        text_ += line;
        if (line_)
            line_(line);
        addToTotals(shown, minutes);
    }

    // Runs without an operator name are listed but have no totals row.
    void addToTotals(double rate, double minutes)
    {
        if (op_.isEmpty())
            return;
        Totals* row = nullptr;
        for (Totals& t : totals_)
            if (t.op == op_)
                row = &t;
        if (!row) {
            // A 101st operator still gets run lines, but no totals row.
            if (totals_.size() >= kMaxOperators)
                return;
            totals_.push_back({op_});
            row = &totals_.back();
        }
        row->rateSum += rate;
        row->runs += 1;
        row->minutes += minutes;
        row->contacts += contacts_;
    }

    bool includeDupes_;
    // A reference, so the function must outlive the Walk; the parameter of report() does.
    const std::function<void(const QString&)>& line_;
    QString text_;
    std::vector<Totals> totals_;
    QString date_, op_, startLabel_, endLabel_, freq_;
    int hour_ = -1;
    double startMinute_ = 0;
    double endMinute_ = 0;
    int contacts_ = 0;
};

} // namespace

QString rateText(int contacts, double minutes, bool lastRun)
{
    // 10 contacts in 45 minutes: 0.2222 a minute, times 60 is 13.332, shown as "13.3", or "13" for
    // the last run. 3 contacts in 0 minutes give 180.
    const double perMinute = minutes == 0 ? contacts : round4(contacts / minutes);
    QString text = plain(perMinute * 60);
    if (lastRun) {
        if (conv::Val(text) == 0)
            text = QStringLiteral("1");
        return cutBeforePoint(text);
    }
    text = cutAfterFirstDecimal(text);
    if (conv::Val(text) == 0)
        text = QStringLiteral("1");
    return text;
}

QString report(const std::vector<Record>& records, bool includeDupes, const std::function<void(const QString&)>& line)
{
    return Walk(includeDupes, line).run(records);
}

} // namespace runs
