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
    const double step = back ? -1 : 1;
    const double minute = conv::Val(conv::Mid(utc, 4, 2));
    const double second = conv::Val(conv::Mid(utc, 7, 2));
    if (minute < rateStartMinute)
        rateStartMinute = conv::CInt(minute + second / 60);
    const double now = std::round((minute + second / 60) * 10000) / 10000;
    const double elapsed = now - rateStartMinute;

    const auto row = static_cast<size_t>(counterRow(band));
    const double hourly = std::max(0.0, conv::Val(boxes.hourly[row]) + step);
    boxes.totals[row] = plain(std::max(0.0, conv::Val(boxes.totals[row]) + step));
    if (!rescanning) {
        boxes.hourly[row] = countAndRate(hourly, elapsed);
        // Every band's rate is of the same moment.
        for (QString& box : boxes.hourly)
            if (!box.isEmpty())
                box = countAndRate(conv::Val(box), elapsed);
    }
    double sum = 0;
    for (const QString& box : boxes.hourly)
        sum += conv::Val(box);
    boxes.hourTotal = countAndRate(sum, elapsed);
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
