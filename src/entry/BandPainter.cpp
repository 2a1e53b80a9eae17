#include "entry/BandPainter.h"

#include "contest/lookup/CallEntity.h"
#include "entry/EntryBand.h"
#include "platform/Convert.h"

#include <algorithm>
#include <array>

namespace bandpainter {

namespace {

constexpr double Spacing = LabelSpacing;

// The signal level a spot comment reports before " DB" ("CW 15 DB 22 WPM"
// gives 15), or 0 when it reports none. The six characters that start three
// before " DB" are read; when " DB" starts earlier than that, from the first.
int spotLevel(const QString& comment, bool needsLead)
{
    const int p = conv::InStr(comment, QStringLiteral(" DB"));
    if (p == 0 || (needsLead && p <= 3))
        return 0;
    return conv::CInt(conv::Val(conv::Mid(comment, std::max(1, p - 3), 6)));
}

// The multiplier key of a spot: its entity, or with prefix multipliers the
// call's WPX prefix, the key the scoring counts; the band windows take the
// call up to its first digit.
QString multiplierKey(const Spot& spot, const QString& call, const Pass& pass)
{
    if (pass.allPrefixMults && !pass.firstDigitKey)
        return callentity::wpxPrefix(call);
    QString key = spot.entity.trimmed();
    if (pass.allPrefixMults) {
        for (int i = 10; i >= 2; --i)
            if (i <= spot.call.size() && spot.call.at(i - 2).isDigit() && spot.call.at(i - 2) <= u'9')
                key = spot.call.left(i - 1);
    }
    return key;
}

} // namespace

bool dialInBand(const Pass& pass)
{
    if (!pass.rigShown)
        return false;
    const double dial = conv::Val(pass.dial);
    return dial >= conv::Val(pass.bandLow) && dial <= conv::Val(pass.bandHigh);
}

Painted paint(const std::vector<Spot>& spots, const Pass& pass, const SpotScanMemoryRecord& worked,
              const QString& entityText)
{
    Painted out;
    out.entityText = entityText;
    const bool inBand = dialInBand(pass);
    out.clearStrip = inBand;

    std::array<double, Places + 1> slotTop{};
    std::array<bool, Places + 1> slotUsed{};
    for (int i = 1; i <= Places; ++i)
        slotTop[static_cast<size_t>(i)] = FirstLabelTop + Spacing * (i - 1);
    double listY = 45;
    int labelNo = 0;
    int spotCount = 0;
    double labelTop = 0;
    double stripX = 0;
    const double low = conv::Val(pass.bandLow);
    const double high = conv::Val(pass.bandHigh);
    const double from = conv::Val(pass.rangeFrom);
    const double to = conv::Val(pass.rangeTo);

    auto takeSlot = [&](double atOrBelow) {
        for (int i = 1; i <= Places; ++i) {
            const auto s = static_cast<size_t>(i);
            if (slotTop[s] >= atOrBelow && !slotUsed[s]) {
                slotUsed[s] = true;
                labelTop = slotTop[s];
                return true;
            }
        }
        return false;
    };

    for (const Spot& spot : spots) {
        if (pass.leaveOut && pass.leaveOut(spot.call))
            continue;
        const double f = conv::Val(spot.freq);
        if (from > 0 && to > 0 && (f < from || f > to))
            continue;
        if (f < low || f > high)
            continue;
        ++spotCount;
        if (spotCount < pass.pageStart)
            continue;
        listY += Spacing;
        ++labelNo;
        if (labelNo > Places)
            break;
        auto drop = [&] {
            --spotCount;
            listY -= Spacing;
            --labelNo;
        };

        const QString call = spot.call.trimmed();
        int inBandPos = 0;
        int workedPos = 0;
        if (pass.logLookup) {
            const Pass::Logged logged = pass.logLookup(call);
            inBandPos = logged == Pass::Logged::ThisBand ? 1 : 0;
            workedPos = logged == Pass::Logged::OtherBand ? 1 : 0;
        } else {
            inBandPos = conv::InStr(worked.bands,
                                    QLatin1Char(',') + call + QLatin1Char(' ') + pass.bandName + QLatin1Char(','));
            workedPos = inBandPos == 0 ? conv::InStr(worked.calls, QLatin1Char(',') + call + QLatin1Char(',')) : 0;
        }
        const double scaleY = pass.scaleTop + pass.scaleStep * (high - f);
        if (inBand)
            stripX = pass.stripStep * (high - f);

        if (!takeSlot(scaleY)) {
            for (int d = 1; d <= Places; ++d)
                if (takeSlot(scaleY - Spacing * d))
                    break;
        }
        if (pass.descending)
            labelTop = listY;

        int32_t colour = inBandPos > 0 ? Blue : workedPos > 0 ? Green : Black;
        const QString entity = multiplierKey(spot, call, pass);
        out.entityText = entity;

        if (pass.levelFloorOn && !conv::IsNull(spot.user1)) {
            const int level = spotLevel(spot.user1.toString(), pass.levelNeedsLead);
            if (level >= 1 && conv::Val(pass.levelFloorCaption) > level) {
                drop();
                continue;
            }
        }
        if (!((inBandPos > 0 || workedPos > 0) && !pass.neededOnly)) {
            const QString key = QLatin1Char('@') + (pass.eachBandMults ? pass.bandName : QString()) + entity +
                                QLatin1Char('^');
            const int multPos = conv::InStr(pass.workedMults, key);
            if (inBandPos == 0 && multPos == 0 && workedPos == 0)
                colour = Red;
            if (spot.manual || pass.neededOnly) {
                const bool keep = colour == Black || colour == Red || (colour == Green && pass.dupeByBand);
                if (!keep) {
                    drop();
                    continue;
                }
            }
        }
        if (entity.isEmpty() && inBandPos == 0 && workedPos == 0)
            colour = Grey;
        if (spot.manual)
            colour = Purple;

        Label label;
        label.no = labelNo;
        if (inBand && pass.markersAsked && colour != Blue) {
            StripMarker& m = label.marker;
            m.shown = true;
            m.width = pass.markerWidth;
            m.back = m.fore = colour;
            if (m.back == 0)
                m.back = m.fore = White;
            if (spot.manual && pass.manualMarkerPurple) {
                m.fore = Purple;
                m.back = m.fore;
                colour = m.back;
            }
            m.left = stripX + 200;
            m.caption = spot.freq.trimmed() + QStringLiteral("    ") + call;
        }
        label.colour = colour;
        label.top = labelTop;
        label.width = 120.0 * (call.size() + 1);
        const QString shown = pass.trimCall ? call : spot.call;
        if (!spot.skimmer)
            label.caption = shown;
        else
            label.caption = pass.skimmerMarkFirst ? QLatin1Char('#') + shown : shown + QLatin1Char('#');
        label.entityCaption = spot.entity.left(3);
        label.lineY1 = scaleY + 90;
        label.lineY2 = labelTop + 90;
        label.freq = pass.trimFreq ? spot.freq.trimmed() : spot.freq;
        label.date = spot.date;
        label.time = spot.time;
        label.comment = spot.user1;
        out.labels.push_back(label);
    }
    return out;
}

void alphaSort(std::array<Row, Places + 1>& rows)
{
    // An exchange sort: row i trades places with every row j whose caption
    // is not below its own (equal captions trade too), which leaves the
    // captions in ascending order.
    for (size_t i = 1; i <= Places; ++i) {
        for (size_t j = 1; j <= Places; ++j) {
            if (rows[j].call.isEmpty())
                break;
            const QString& a = rows[i].entity;
            const QString& b = rows[j].entity;
            if (!a.isEmpty() && !b.isEmpty() && b >= a) {
                Row& ri = rows[i];
                Row& rj = rows[j];
                std::swap(ri, rj);
            }
        }
    }
}

QString styleSheet(int32_t fore, int32_t back)
{
    auto css = [](int32_t c) {
        return QStringLiteral("#%1%2%3")
            .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
            .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
            .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
    };
    QString s = QStringLiteral("color: ") + css(fore) + QLatin1Char(';');
    if (back >= 0)
        s += QStringLiteral(" background-color: ") + css(back) + QLatin1Char(';');
    return s;
}

void addLogRecord(SpotScanMemoryRecord& worked, const QVariant& nr, const QVariant& call, const QVariant& band,
                  const QVariant& freq)
{
    if (worked.calls.isEmpty())
        worked.calls = QStringLiteral(",");
    if (worked.bands.isEmpty())
        worked.bands = QStringLiteral(",");
    if (conv::IsNull(nr))
        return;
    // A record without a call adds nothing but is not read again.
    if (!conv::IsNull(call)) {
        const QString c = call.toString().trimmed();
        const QString b = !conv::IsNull(band) && conv::Val(band.toString()) != 0
                              ? band.toString().trimmed()
                              : entryband::bandOfFrequency(freq);
        worked.calls += c + QLatin1Char(',');
        worked.bands += c + QLatin1Char(' ') + b + QLatin1Char(',');
    }
    worked.lastRecord = nr.toDouble();
}

} // namespace bandpainter

// ---- the window side: tables in, labels out ----

#include "cluster/BandWindows.h"
#include "cluster/ClusterState.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "rig/window/RIGform.h"

#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QTabWidget>


void InpScreen::DisplayDX(QString& EntityText, const QString& BandLow, const QString& BandHigh,
                          const QString& BandName, BandWindow* Window, double ScaleStep, double ScaleTop,
                          double StripStep)
{
    if (!Window)
        return;
    bool waitShown = false;
    Window->importSpotLog(true);
    try {
        platform::Database spotDb(platform::resolveCase(SpotPath + QStringLiteral("DXSPOT.MDB")));
        const QString order = Window->Descend->Value() == 1 ? QStringLiteral(" ORDER BY SDate DESC, STime DESC")
                                                            : QStringLiteral(" ORDER BY SDate DESC, Freq ASC, STime DESC");
        // Freq is text: the range is a text comparison, and the numeric edge
        // test of the pass removes other bands' frequencies that sort between.
        platform::Recordset spots = spotDb.openDynaset(
            QStringLiteral("SELECT * FROM DXspot WHERE SDate >= ? AND STime <= ? AND Freq >= ? AND Freq <= ?") + order,
            {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QStringLiteral("23:59:59"), BandLow, BandHigh});

        platform::Database logDb(ui::form<Kestrion>()->UsingDataBase->text());
        platform::Recordset log = logDb.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR > ?"),
                                                    {SpotScanMemory.lastRecord}, platform::LockMode::ReadOnly);
        if (SpotScanMemory.lastRecord == 0) {
            waitShown = true;
            QApplication::processEvents();
            auto* wait = ui::form<PLWaitx>();
            wait->PlWait->setCaption(QStringLiteral("One Time Intializing Wait"));
            wait->PlWait->setStyleSheet(bandpainter::styleSheet(0x0000FF));
            wait->Show();
            QApplication::processEvents();
        }
        if (SpotScanMemory.calls.isEmpty())
            SpotScanMemory.calls = QStringLiteral(",");
        if (SpotScanMemory.bands.isEmpty())
            SpotScanMemory.bands = QStringLiteral(",");
        for (; !log.eof(); log.MoveNext()) {
            bandpainter::addLogRecord(SpotScanMemory, log.field(QStringLiteral("NR")), log.field(QStringLiteral("Call")),
                                      log.field(QStringLiteral("Band")), log.field(QStringLiteral("Freq")));
            QApplication::processEvents();
        }
        log.Close();
        logDb.close();
        if (ui::isLoaded<PLWaitx>()) {
            auto* wait = ui::form<PLWaitx>();
            wait->PlWait->setCaption(QStringLiteral("Please Wait"));
            wait->PlWait->setStyleSheet(QString());
            wait->hide();
        }

        bandpainter::Pass pass;
        pass.bandLow = BandLow;
        pass.bandHigh = BandHigh;
        pass.bandName = BandName;
        pass.scaleStep = ScaleStep;
        pass.scaleTop = ScaleTop;
        pass.stripStep = StripStep;
        pass.descending = Window->Descend->Value() == 1;
        pass.neededOnly = Window->MOnly->Value() == 1;
        pass.levelFloorOn = Window->TwentyDB->Value() == 1;
        pass.levelFloorCaption = Window->TwentyDB->text();
        pass.rangeFrom = Window->Text1->text();
        pass.rangeTo = Window->Text2->text();
        pass.pageStart = PageStart;
        pass.eachBandMults = Each_Band != 0;
        pass.allPrefixMults = ALLPrefixCopy != 0;
        pass.dupeByBand = DupeEachBand != 0;
        pass.workedMults = WorkedMults;
        // This pass clears the chart's markers of its band but draws none:
        // the rig window's Spot button has the band windows draw them.
        pass.markersAsked = false;
        pass.rigShown = Module::IsFormVisible<RIGform>();
        RIGform* rig = pass.rigShown ? ui::form<RIGform>() : nullptr;
        if (rig)
            pass.dial = rig->FreqDisp->text();

        std::vector<bandpainter::Spot> rows;
        for (; !spots.eof(); spots.MoveNext()) {
            bandpainter::Spot s;
            s.call = conv::Nz(spots.field(QStringLiteral("Call")));
            s.freq = conv::Nz(spots.field(QStringLiteral("Freq")));
            s.date = spots.field(QStringLiteral("SDate"));
            s.time = conv::Nz(spots.field(QStringLiteral("STime")));
            s.entity = conv::Nz(spots.field(QStringLiteral("Entity")));
            s.user1 = spots.field(QStringLiteral("User1"));
            s.manual = spots.field(QStringLiteral("Manual")).toBool();
            s.skimmer = spots.field(QStringLiteral("CWSkimmer")).toBool();
            rows.push_back(s);
        }
        spots.Close();
        spotDb.close();

        const bandpainter::Painted painted = bandpainter::paint(rows, pass, SpotScanMemory, EntityText);
        EntityText = painted.entityText;
        Window->drawPainted(painted, rig, SpotLabelInfo.date, SpotLabelInfo.time, SpotLabelInfo.comment, false);
    } catch (const std::exception&) {
        // The pass ends without a message; what was drawn stays.
    }
    try {
        if (waitShown) {
            auto* tabs = ui::form<Kestrion>()->SSTab1;
            const int tab = tabs->currentIndex();
            tabs->setCurrentIndex(4);
            tabs->setCurrentIndex(tab);
        }
    } catch (const std::exception&) {
    }
}
