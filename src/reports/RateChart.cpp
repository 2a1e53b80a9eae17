/*
 * Sorts log records into hour slots per band series and turns the counts into bars, scale and
 * text. Counter takes the records one by one and relies on their date order, since it recognises a
 * new day only by a change of date. layout() and rateLines() both read the resulting Counts and
 * change nothing, so chart and text show the same numbers.
 */
#include "reports/RateChart.h"

#include "log/LogDate.h"
#include "platform/Convert.h"

#include <algorithm>
#include <cmath>

namespace ratechart {

// The position in the first list is the Series value, so its order must follow the enum. The match
// is exact after trimming: "20" gives 2, "6" gives SOther, "20m" gives -1.
int seriesOf(const QString& band)
{
    const QString b = band.trimmed();
    static const char* const named[] = {"10", "15", "20", "40", "80", "160"};
    for (int s = 0; s < 6; ++s)
        if (b == QLatin1String(named[s]))
            return s;
    static const char* const other[] = {"2", "6", "220", "440", "35", "60", "30", "12", "17", "23"};
    for (const char* o : other)
        if (b == QLatin1String(o))
            return SOther;
    return -1;
}

QStringList rateLines(const Counts& counts, const Span& span)
{
    static const char* const bands[SeriesCount] = {"10 m", "15 m", "20 m", "40 m", "80 m", "160 m", "other bands"};
    QStringList lines;
    for (int slot = 0; slot < span.slotsDrawn; ++slot) {
        // A Counts that no Counter has sized holds empty vectors; the size test keeps total() from
        // indexing into them.
        const int total = counts.bySeries[0].size() > size_t(slot) ? counts.total(slot) : 0;
        if (total <= 0)
            continue;
        QStringList parts;
        for (int s = 0; s < SeriesCount; ++s)
            if (const int n = counts.bySeries[size_t(s)][size_t(slot)]; n > 0)
                parts << QLatin1String(bands[s]) + u' ' + QString::number(n);
        // Slots run on across the days: slot 37 is day 37 / 24 + 1 = 2, hour 37 % 24 = 13.
        lines << QStringLiteral("Day %1, %2 UTC: %3 %4: %5")
                     .arg(slot / 24 + 1)
                     .arg(slot % 24, 2, 10, QChar(u'0'))
                     .arg(total)
                     .arg(total == 1 ? QStringLiteral("contact") : QStringLiteral("contacts"))
                     .arg(parts.join(QStringLiteral(", ")));
    }
    if (lines.isEmpty())
        lines << QStringLiteral("No contacts");
    return lines;
}

// Does no range check: the slot must lie within the vectors.
int Counts::total(int slot) const
{
    int sum = 0;
    for (const auto& series : bySeries)
        sum += series[size_t(slot)];
    return sum;
}

Counter::Counter(const Span& span, const Filters& filters) : span_(span), filters_(filters)
{
    // A start day that is no number counts as 0: every day.
    startDay_ = static_cast<int>(std::clamp(std::nearbyint(conv::Val(filters.startDay)), -32768.0, 32767.0));
    opWanted_ = filters.op.toUpper().trimmed();
    for (auto& series : counts_.bySeries)
        series.assign(size_t(span.lastSlot + 2), 0);
}

// "1342" and "13:42" both give 13; "9:05" gives -1 because its second character is no digit.
int Counter::hourOf(const QVariant& time)
{
    if (conv::IsNull(time))
        return -1;
    const QString t = time.toString();
    if (t.size() < 2)
        return -1;
    const QString lead = t.trimmed().left(2);
    // A time that does not start with two digits names no hour: the record
    // is skipped rather than counted in the hour of the record before it.
    if (lead.size() < 2 || !lead[0].isDigit() || !lead[1].isDigit())
        return -1;
    return lead.toInt();
}

void Counter::add(const Record& record)
{
    // Records of one date come together: its text is made once.
    if (!(record.date == lastDate_) || lastDate_.isNull()) {
        lastDate_ = record.date;
        lastDateText_ = logdate::dateText(record.date);
    }
    const QString& date = lastDateText_;
    // Records before the first dated one are passed over; so is a record
    // without a date later on, which belongs to no day.
    if (date.size() <= 2)
        return;
    // Set before the filters are applied, so day 1 is the first dated day of the log even when
    // none of its records is counted.
    if (!started_) {
        started_ = true;
        start_ = current_ = date;
        day_ = 1;
        counts_.startDate = start_;
    }
    // The second chart keeps one date for both.
    QString& current = span_.separateCurrent ? current_ : start_;

    // A filter keeps out a record without the value it asks for.
    if (!opWanted_.isEmpty() && (conv::IsNull(record.op) || record.op.toString().trimmed() != opWanted_))
        return;
    // A record without a mode counts as not CW: the CW filter drops it and the non-CW filter lets
    // it through.
    const bool isCw = !conv::IsNull(record.mode) && record.mode.toString().trimmed() == QLatin1String("CW");
    if (filters_.cwOnly && !isCw)
        return;
    if (filters_.nonCw && isCw)
        return;

    // Days are changes of date among records that pass the filters, not calendar days; a date
    // without such records takes no number.
    if (date != current)
        day_ += 1;
    const int D = startDay_;
    // With start day 3 and three days, 3 + 2 = 5 is the last day let in.
    if (D != 0 && D + (span_.days - 1) < day_)
        return;
    const int hour = hourOf(record.time);
    if (hour < 0)
        return;
    if (D < day_ && date != current) {
        if (span_.separateCurrent) {
            current = date;
            page_ = page_ == 24 ? 48 : 24;
        } else {
            page_ = 24;
        }
    }
    // With a start day set, the start date moves along with the log. For start day 3 it reaches
    // the third date while page_ is still 0, and that date becomes the start caption.
    if (D != 0 && !start_.isEmpty() && date != start_) {
        start_ = date;
        current = date;
    }
    if (D != 0 && D > day_)
        return;
    if (page_ == 0)
        counts_.startDate = start_;
    else
        counts_.endDate = date;

    // Hour 13 on the second day is slot 13 + 24 = 37.
    const int slot = hour + page_;
    if (slot > span_.lastSlot || slot < 0)
        return;
    const int series = seriesOf(conv::Nz(record.band));
    if (series >= 0)
        counts_.bySeries[size_t(series)][size_t(slot)] += 1;
    // Only this slot has grown, so comparing its total is enough to keep the peak right.
    counts_.peak = std::max(counts_.peak, double(counts_.total(slot)));
}

Drawing layout(const Counts& counts, const Span& span)
{
    Drawing d;
    const double peak = counts.peak;
    // The peak of a chart under 11 contacts has a line of its own at the top
    // of the scale.
    if (peak < 11) {
        d.scaleLines.push_back({2, {1080, 840, 1200, 840}});
        d.scaleLabels.push_back({2, {700, 760, 395, 255}, conv::Str(peak)});
    }
    if (peak > 0) {
        const double step = ScaleSpan / (peak / 10);
        for (int k = 0; k <= span.lastScaleLine; ++k) {
            const double y = 1 + k * step;
            if (y > ScaleSpan)
                break;
            d.scaleLines.push_back({k, {1080, 3120 - y, 1200, 3120 - y}});
            d.scaleLabels.push_back({k, {700, 3020 - y, 395, 255}, conv::Str(10 * k)});
        }
    }
    const double unit = peak > 0 ? ScaleSpan / peak : 0;
    for (int i = 0; i < span.slotsDrawn; ++i) {
        int below = 0;
        for (int s = 0; s < SeriesCount; ++s) {
            const int n = counts.bySeries[size_t(s)][size_t(i)];
            if (n <= 0)
                continue;
            // Added before placing, because a bar is given by its top. At a peak of 12 the unit is
            // 190: a bar of 8 runs from 3119 up to 1599, and 4 more stand on it up to 839.
            below += n;
            d.bars[size_t(s)].push_back({i, {130.0 * i + 1250, ZeroLine - unit * below, 100, n * unit}, {}});
        }
        const double x = 130.0 * i;
        d.ticks.push_back({i, {x + 1290, 3120, x + 1290, 3240}});
        const int hour = i % 24;
        // Two-digit hours are written downwards: 13 is a 1 here with a 3 below it, while 7 stands
        // alone.
        d.hourLabels.push_back({i, {x + 1220, 3280, 250, 355}, conv::Str(hour < 10 ? hour : hour / 10)});
        if (hour >= 10)
            d.hourUnits.push_back({i, {x + 1220, 3450, 450, 355}, conv::Str(hour % 10)});
    }
    return d;
}

} // namespace ratechart
