// What lies near the rig's dial: the spot at the dial shown over the entry
// screen's call field, the walk to the next chart marker above the dial, the
// Spot button (a band window, or the audio streams on the chart), the chart
// markers' press and hover, the licence-class row's speech and the spot
// added by hand. The rules and the databases are in DialSpots.h.
#include "rig/window/RIGform.h"

#include "cluster/BandWindows.h"
#include "cluster/ClusterState.h"
#include "contest/lookup/PrefixTable.h"
#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "entry/InpScreen.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "rig/cat/DialSpots.h"
#include "rig/cat/DialState.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "rig/scan/StreamPlayer.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

namespace {

QString errorText(const std::exception& e)
{
    const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
    return r ? r->description() : QString::fromLocal8Bit(e.what());
}

void showSpotError(const std::exception& e)
{
    if (ShowErrorDetails)
        ui::msgBox(errorText(e));
}

QString spotDatabase() { return platform::resolveCase(SpotPath + QStringLiteral("DXSPOT.MDB")); }

// The frequency a marker's caption begins with: its text up to and
// including the first blank, read as a number (0 without a blank).
double markerFrequency(const QString& caption)
{
    return conv::Val(caption.left(conv::InStr(caption, QStringLiteral(" "))));
}

int leftTwips(const QWidget* w) { return ui::toTwips(w->x()); }
void moveLeft(QWidget* w, double twips) { w->move(ui::toPixels(twips), w->y()); }

// A label can only stand at whole pixels, so the walk over the chart steps
// one pixel at a time; the dial marker is redrawn about every 101 twips.
constexpr int WalkStep = ui::toTwips(1);
constexpr int MarkerRedrawSteps = 101 / WalkStep;

} // namespace

// ---- the spot at the dial ----

void RIGform::FindSpot()
{
    try {
        const double d = conv::Val(FreqDisp->text());
        const std::optional<QString> call = dialspots::spotCallNear(spotDatabase(), d);
        InpScreen* entry = ui::ifLoaded<InpScreen>();
        if (call && entry && entry->isVisible()) {
            QString verdict = *call;
            QString mode;
            ui::form<Kestrion>()->FindDupe(verdict, CurBand, mode);
            // An empty verdict: the call may be worked on this band.
            if (verdict.isEmpty()) {
                entry->Label1->setCaption(*call);
                SpotShownFreq = d;
            }
        }
        if (d < SpotShownFreq - 0.15 || d > SpotShownFreq + 0.15)
            if (InpScreen* shown = ui::ifLoaded<InpScreen>())
                shown->Label1->setCaption(QString());
    } catch (const std::exception&) {
        // The dial moves on; a spot table that cannot be read shows nothing.
    }
}

// ---- the next marker above or below the dial ----

void RIGform::NXTSpot() { walkSpots(false); }
void RIGform::Command50_Click() { walkSpots(true); }

void RIGform::walkSpots(bool rightwards)
{
    try {
        // In the RTTY set-up with the keyer on the digital route the dial
        // sits 1 kHz above each spot.
        Kestrion* k = ui::ifLoaded<Kestrion>();
        const double offset = k && k->DigiMode->text() == QLatin1String("RY") && k->RttyKeyer->Value() == 1 ? 1 : 0;
        Text1->hide();
        SpotSearchOn = true;
        // The chart runs from the band's top on the left to its bottom on
        // the right: rightwards is down in frequency.
        const int step = rightwards ? WalkStep : -WalkStep;
        moveLeft(Label5, leftTwips(Label5) + step);
        if (StreamingOn)
            rigstream::player().setUrl(QString());
        int steps = 0;
        bool tuned = false;
        for (int x = leftTwips(Label5); x >= 100 && (!rightwards || x <= 7800) && SpotSearchOn && !tuned; x += step) {
            if (++steps % MarkerRedrawSteps == 0)
                moveLeft(Label5, x);
            ui::DoEvents();
            for (int i = 1; i <= 46 && !tuned; ++i) {
                ui::DoEvents();
                ui::Label* marker = gh[static_cast<size_t>(i)];
                // The marker of the spot the dial is on is passed over.
                if (leftTwips(marker) != x || marker->isHidden() ||
                    markerFrequency(marker->text()) == conv::Val(FreqDisp->text()))
                    continue;
                moveLeft(Label5, leftTwips(marker));
                const double f = markerFrequency(marker->text());
                const double dial = conv::Val(FreqDisp->text());
                // The lowest index beyond the dial at this position is taken.
                if (rightwards ? dial - offset > f : dial + offset < f) {
                    // The previous-spot step writes the number without its sign blank.
                    const QString text = conv::Str(f + offset);
                    FreqDisp->setText(rightwards ? text.trimmed() : text);
                    rigpanel::focusIfPossible(FreqDisp);
                    rigpanel::focusIfPossible(Command16);
                    UpdateFreq(i);
                    tuned = true;
                }
            }
        }
        SpotSearchOn = false;
        moveLeft(Label5, markerHome());
        SetMode();
    } catch (const std::exception& e) {
        showSpotError(e);
    }
}

// ---- the Spot button ----

void RIGform::SSpot()
{
    try {
        if (StreamingOn) {
            SpotStream();
            return;
        }
        SpotLogImported = kFalse;
        PageStart = 0;
        const double d = conv::Val(FreqDisp->text());
        struct Range
        {
            double low, high;
            BandWindow* (*window)();
        };
        static const Range ranges[] = {
            {10100, 10150, []() -> BandWindow* { return ui::form<DXDisp30>(); }},
            {18068, 18168, []() -> BandWindow* { return ui::form<DXDisp17>(); }},
            {14000, 14350, []() -> BandWindow* { return ui::form<DXDisp20>(); }},
            {50000, 54000, []() -> BandWindow* { return ui::form<DXDisp6>(); }},
            {28000, 29700, []() -> BandWindow* { return ui::form<DXDisp10>(); }},
            {21000, 21450, []() -> BandWindow* { return ui::form<DXDisp15>(); }},
            {7000, 7300, []() -> BandWindow* { return ui::form<DXDisp40>(); }},
            {3500, 4000, []() -> BandWindow* { return ui::form<DXDisp80>(); }},
            {1800, 2000, []() -> BandWindow* { return ui::form<DXDisp160>(); }},
        };
        for (const Range& r : ranges)
            if (d >= r.low && d <= r.high)
                r.window()->DisplayDX(QStringLiteral(" "));
    } catch (const std::exception& e) {
        showSpotError(e);
    }
}

void RIGform::SpotStream()
{
    for (size_t i = 1; i <= 46; ++i) {
        ui::Label* marker = gh[i];
        marker->setText(QString());
        marker->setToolTip(QString());
        marker->setProperty("comment", QString());
        marker->hide();
        rigpanel::markSpot(marker, 0xFFFFFF, 0xFFFFFF);
        marker->setGeometry(marker->x(), ui::toPixels(3360), ui::toPixels(50), marker->height());
    }
    try {
        dialspots::listStreams(platform::resolveCase(QStringLiteral("STREAM.MDB")), BandCode,
                               [this](const dialspots::StreamMarker& m) {
                                   ui::Label* marker = gh[static_cast<size_t>(m.index)];
                                   marker->setText(m.caption);
                                   marker->setToolTip(m.caption);
                                   marker->setAccessibleName(m.caption);
                                   moveLeft(marker, m.left);
                                   marker->show();
                               });
    } catch (const std::exception& e) {
        showSpotError(e);
    }
}

// ---- the licence-class row ----

void RIGform::Label13_MouseDown(int button)
{
    (void)button;
    if (!rigpanel::speechOpen(*this))
        return;
    rigpanel::speak(Novice->isHidden() ? QStringLiteral("Novice/Tech  = no") : QStringLiteral("Novice/Tech  = yes"));
    ui::PauseWithEvents(2);
    rigpanel::speak(General->isHidden() ? QStringLiteral("general  = no") : QStringLiteral("General  = yes"));
    ui::PauseWithEvents(2);
    rigpanel::speak(Advanced->isHidden() ? QStringLiteral("advanced  = no") : QStringLiteral("Advanced  = yes"));
    ui::PauseWithEvents(2);
    rigpanel::speak(Extra->isHidden() ? QStringLiteral("extra  = no") : QStringLiteral("extra  = yes"));
}

// ---- the chart markers ----

void RIGform::gh_MouseDown(int index, int button)
{
    const ui::Label* marker = gh[static_cast<size_t>(index)];
    const double offset = button == 2 ? 1 : 0;
    FreqDisp->setText(conv::Str(markerFrequency(marker->text()) + offset).trimmed());
    rigpanel::focusIfPossible(FreqDisp);
    rigpanel::focusIfPossible(Command16);
    UpdateFreq(index);
    ChartLines();
    // The spot's comment names its mode (a digital spot takes the rig's
    // data mode); without one the band plan's mode at the dial.
    SpotMode(marker->property("comment").toString());
}

void RIGform::gh_MouseMove(int index)
{
    if (index == HoveredSpotLabel && !Text1->isHidden())
        return;
    ui::Label* marker = gh[static_cast<size_t>(index)];
    const QString caption = marker->text();
    Text1->show();
    Text1->setText(caption);
    if (rigpanel::speechOpen(*this)) {
        // Spelled out: the blanks between frequency and call become one
        // pause, and no pause follows once a comma has been said.
        Kestrion* k = ui::form<Kestrion>();
        QString spoken;
        ForcePhonetic[1] = kTrue;
        for (const QChar c : caption) {
            PronouncedText.clear();
            k->Pronounce1(QString(c).toUpper());
            if (PronouncedText == QLatin1String(" ")) {
                if (!spoken.contains(u','))
                    spoken += QStringLiteral(". ");
            } else if (PronouncedText == QLatin1String(".")) {
                spoken += QStringLiteral("Point ");
            } else {
                spoken += PronouncedText + u' ';
            }
        }
        ForcePhonetic[1] = kFalse;
        rigpanel::speak(spoken);
    }
    HoveredSpotLabel = index;
    moveLeft(Text1, std::min(leftTwips(marker), 6030));
}

// ---- the spot added by hand ----

QString RIGform::GetPref(const QString& msg)
{
    prefix::PrefixTable table;
    table.open(QStringLiteral("PREFIX.MDB"));
    return dialspots::entityOf(table, msg);
}

void RIGform::UpDateCall()
{
    CallForm* add = ui::form<CallForm>();
    const QString typed = add->Text1->text();
    try {
        Kestrion* k = ui::form<Kestrion>();
        dialspots::ManualSpot spot;
        spot.call = typed.isEmpty() ? QStringLiteral("UNKNOWN") : typed.toUpper();
        spot.date = k->GMTdate->Caption();
        spot.time = k->GMT->Caption();
        spot.freq = FreqDisp->text().trimmed();
        spot.entity = GetPref(typed.toUpper()).trimmed();
        dialspots::storeManualSpot(spotDatabase(), spot);
    } catch (const std::exception& e) {
        // The window stays with its call, so the operator can try again.
        ui::msgBox(QStringLiteral("The spot was not stored: ") + errorText(e));
        return;
    }
    ui::unload<CallForm>();
}

void RIGform::connectSpots()
{
    for (int i = 1; i <= 46; ++i)
        new rigpanel::MouseEvents(
            gh[static_cast<size_t>(i)], [this, i](int b, double, double) { gh_MouseDown(i, b); },
            [this, i](int, double, double) { gh_MouseMove(i); }, nullptr);
    new rigpanel::MouseEvents(Label13, [this](int b, double, double) { Label13_MouseDown(b); }, nullptr, nullptr);
}
