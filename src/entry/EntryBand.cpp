#include "entry/EntryBand.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "log/Bands.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <algorithm>
#include <cmath>

namespace entryband {

QString bandOfFrequency(const QVariant& kHz, bool* notNumber)
{
    if (notNumber)
        *notNumber = false;
    if (conv::IsNull(kHz))
        return {};
    const auto type = kHz.typeId();
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        const QString text = kHz.toString();
        if (!conv::IsNumeric(text)) {
            if (notNumber)
                *notNumber = true;
            return {};
        }
        return bands::bandOf(conv::Val(text));
    }
    bool ok = false;
    const double value = kHz.toDouble(&ok);
    if (!ok) {
        if (notNumber)
            *notNumber = true;
        return {};
    }
    return bands::bandOf(value);
}

int counterRow(const QString& band)
{
    static const char* const rows[] = {"160", "80", "40", "20", "15"};
    for (int i = 0; i < 5; ++i)
        if (band == QLatin1String(rows[i]))
            return i;
    return 5;
}

namespace {

// A count as the boxes show it: a whole number, no leading blank. The import
// counts every record, so an ordinary count is written straight as its
// digits, as the general form writes it.
QString plain(double value)
{
    const double whole = std::round(value);
    if (std::fabs(whole) < 1e15)
        return QString::number(qint64(whole));
    return conv::Str(whole).trimmed();
}

} // namespace

QString countAndRate(double count, double elapsedMinutes)
{
    const double rate = elapsedMinutes > 0 ? count / elapsedMinutes * 60 : 0;
    return plain(count) + QLatin1Char('/') + plain(rate);
}

void countContact(CounterBoxes& boxes, int16_t& rateStartMinute, const QString& band, const QString& utc, bool back,
                  bool rescanning)
{
    ContactCounter counter(boxes, utc);
    counter.count(rateStartMinute, band, back, rescanning);
    counter.writeTo(boxes);
}

namespace {

// The number a box's text reads once plain(value) or countAndRate(value, ..)
// has made it: the whole number before the '/'.
double readBack(double value)
{
    const double whole = std::round(value);
    if (std::fabs(whole) < 1e15)
        return double(qint64(whole));
    return conv::Val(plain(value));
}

} // namespace

ContactCounter::ContactCounter(const CounterBoxes& boxes, const QString& utc)
    : minute_(conv::Val(conv::Mid(utc, 4, 2))), second_(conv::Val(conv::Mid(utc, 7, 2)))
{
    for (size_t i = 0; i < 6; ++i) {
        hourly_[i].value = conv::Val(boxes.hourly[i]);
        hourly_[i].empty = boxes.hourly[i].isEmpty();
        totals_[i].value = conv::Val(boxes.totals[i]);
    }
}

void ContactCounter::count(int16_t& rateStartMinute, const QString& band, bool back, bool rescanning)
{
    const auto make = [](Box& box, double count, double minutes) {
        box.count = count;
        box.minutes = minutes;
        box.value = readBack(count);
        box.empty = false;
        box.written = true;
    };
    const double step = back ? -1 : 1;
    if (minute_ < rateStartMinute)
        rateStartMinute = conv::CInt(minute_ + second_ / 60);
    const double now = std::round((minute_ + second_ / 60) * 10000) / 10000;
    const double elapsed = now - rateStartMinute;

    const auto row = static_cast<size_t>(counterRow(band));
    const double hourly = std::max(0.0, hourly_[row].value + step);
    make(totals_[row], std::max(0.0, totals_[row].value + step), 0);
    if (!rescanning) {
        make(hourly_[row], hourly, elapsed);
        // Every band's rate is of the same moment.
        for (Box& box : hourly_)
            if (!box.empty)
                make(box, box.value, elapsed);
    }
    double sum = 0;
    for (const Box& box : hourly_)
        sum += box.value;
    make(hourTotal_, sum, elapsed);
}

void ContactCounter::writeTo(CounterBoxes& boxes) const
{
    for (size_t i = 0; i < 6; ++i) {
        if (hourly_[i].written)
            boxes.hourly[i] = countAndRate(hourly_[i].count, hourly_[i].minutes);
        if (totals_[i].written)
            boxes.totals[i] = plain(totals_[i].count);
    }
    if (hourTotal_.written)
        boxes.hourTotal = countAndRate(hourTotal_.count, hourTotal_.minutes);
}

} // namespace entryband

QString InpScreen::WhatBandx(const QVariant& kHz)
{
    bool notNumber = false;
    const QString band = entryband::bandOfFrequency(kHz, &notNumber);
    if (notNumber)
        ui::msgBox(platform::RuntimeError(platform::err::TypeMismatch, QStringLiteral("Type mismatch")).description());
    return band;
}

void InpScreen::WhatBand(const QString& request, const QString& band)
{
    if (!band.isEmpty())
        CurBand = band;
    if (request == QLatin1String("HH"))
        CountedOnBand = true;
    else if (request == QLatin1String("BACK"))
        CountedOnBand = false;
    auto* main = ui::form<Kestrion>();
    entryband::CounterBoxes boxes;
    for (size_t i = 0; i < 6; ++i) {
        boxes.hourly[i] = main->HrCnt[static_cast<int>(i)]->text();
        if (main->ContTotal[i])
            boxes.totals[i] = main->ContTotal[i]->text();
    }
    boxes.hourTotal = main->HrTot->text();
    entryband::countContact(boxes, RateStartMinute, CurBand, main->GMT->text(), request == QLatin1String("BACK"),
                            RescanRunning != 0);
    // Only the boxes whose count changed are written: a rescan counts every
    // record here, and a line edit lays its text out anew on every write.
    const auto show = [](auto* box, const QString& text) {
        if (box && box->text() != text)
            box->setText(text);
    };
    for (size_t i = 0; i < 6; ++i) {
        show(main->HrCnt[static_cast<int>(i)], boxes.hourly[i]);
        show(main->ContTotal[i], boxes.totals[i]);
    }
    show(main->HrTot, boxes.hourTotal);
}
