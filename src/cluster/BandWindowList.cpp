// A band window's list: the SPOT.LOG import, the band's spots read from the
// spot table, the spot pass of bandpainter::paint with the window's rules
// (the log looked up call by call, "No K", the entity labels, the rig
// panel's markers only while asked for) and the "Alpha" order.
#include "cluster/BandWindows.h"
#include "cluster/ShowSpotsF.h"

#include "cluster/CommForm.h"
#include "cluster/SpotWindowSteps.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/BandPainter.h"
#include "entry/InpScreen.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Desktop.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "rig/window/RigPanel.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <algorithm>
#include <QDateTime>
#include <QFont>
#include <utility>

namespace {

int px(double twips) { return ui::toPixels(static_cast<int>(twips)); }

class WindowImport : public spotwindow::SpotLogHost
{
public:
    explicit WindowImport(BandWindow& w) : w_(w) {}
    bool activateTask(qint64 id) override { return platform::Desktop::activateProcess(id); }
    bool typeKeys(const QString& keys) override { return platform::Desktop::typeKeys(keys); }
    void pause(double seconds) override { ui::PauseWithEvents(seconds); }
    void doEvents() override { ui::DoEvents(); }
    bool fromSpotLog() override
    {
        // The box is the first terminal's; without that window open there
        // is no spot file to read.
        CommForm* terminal = ui::ifLoaded<CommForm>();
        return terminal && terminal->From_SpotLog->Value() == 1;
    }
    void message(const QString& text) override { ui::msgBox(text); }
    void toggleImportLabel() override { w_.SpotsImport->setVisible(w_.SpotsImport->isHidden()); }
    void hideImportLabel() override { w_.SpotsImport->hide(); }
    void storeLine(const QString& line) override
    {
        if (CommForm* terminal = ui::ifLoaded<CommForm>())
            terminal->CheckDXSpot(line);
    }
    void focusPageButton() override
    {
        if (bandWindowOpen(w_.band))
            w_.Command4->setFocus();
    }

private:
    BandWindow& w_;
};

} // namespace

void BandWindow::importSpotLog(bool telnetCheck)
{
    WindowImport host(*this);
    spotwindow::importSpotLog(host, telnetCheck);
}

void BandWindow::DisplayDX(const QString& text)
{
    QString entity = text;
    DisplayDX(entity);
}

void BandWindow::DisplayDX(QString& entity)
{
    // The launcher's counts follow what the maps show.
    if (ShowSpotsF* launcher = ui::ifLoaded<ShowSpotsF>())
        launcher->followMaps();
    // A shared log's requested refresh of the 160 m window is the entry
    // screen's pass, which knows the other stations' contacts.
    if (rec.multiUserHandOff && isVisible() && MultiUserLog != 0 && SpotRefreshRequest != 0) {
        SpotRefreshRequest = kFalse;
        ui::form<InpScreen>()->DisplayDX(entity, QStringLiteral("1800"), QStringLiteral("2000"),
                                         QStringLiteral("160"), this, rec.scaleFactor, rec.scaleOffset,
                                         rec.panelScaleFactor);
        for (size_t n = 1; n <= 50; ++n) {
            SpotDates[n] = std::exchange(SpotLabelInfo.date[n], QString());
            SpotTimes[n] = std::exchange(SpotLabelInfo.time[n], QString());
            SpotComments[n] = std::exchange(SpotLabelInfo.comment[n], QString());
        }
        return;
    }
    importSpotLog(rec.telnetCheck);
    listSpots(entity);
}

void BandWindow::listSpots(QString& entity)
{
    Kestrion* main = ui::ifLoaded<Kestrion>();
    try {
        platform::Database spotDb(SpotPath + QStringLiteral("DXSPOT.MDB"));
        const QString order = Descend->Value() == 1 ? QStringLiteral(" ORDER BY SDate DESC, STime DESC")
                                                    : QStringLiteral(" ORDER BY SDate DESC, Freq ASC, STime DESC");
        // The text range on Freq is a loose pre-filter (compared as text);
        // the numeric band edges of the pass decide.
        std::vector<bandpainter::Spot> spots;
        spotDb.forEachRow(
            QStringLiteral("SELECT Call, Freq, SDate, STime, Entity, User1, Manual, CWSkimmer FROM DXspot "
                           "WHERE SDate >= ? AND STime <= ? AND Freq >= ? AND Freq <= ?") +
                order,
            {QDateTime(QDate(rec.dateFloorYear, 1, 1), QTime(0, 0)), QStringLiteral("23:59:59"),
             QLatin1String(rec.sqlFreqLow), QLatin1String(rec.sqlFreqHigh)},
            [&spots](const QVariantList& v) {
                // A row typed into the spot table may lack any field: Null reads as empty.
                bandpainter::Spot s;
                s.call = conv::Nz(v[0]);
                s.freq = conv::Nz(v[1]);
                s.date = v[2];
                s.time = conv::Nz(v[3]);
                s.entity = conv::Nz(v[4]);
                s.user1 = v[5];
                s.manual = v[6].toBool();
                s.skimmer = v[7].toBool();
                spots.push_back(s);
            });
        spotDb.close();

        // Without a log there is nothing to colour by: the list stays.
        if (!main)
            throw platform::RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
        platform::Database& log = platform::Database::keptReader(main->UsingDataBase->text());

        bandpainter::Pass pass;
        pass.bandLow = conv::Str(rec.bandLowKHz);
        pass.bandHigh = conv::Str(rec.bandHighKHz);
        pass.bandName = QLatin1String(rec.bandName);
        pass.scaleStep = rec.scaleFactor;
        pass.scaleTop = rec.scaleOffset;
        pass.stripStep = rec.panelScaleFactor;
        pass.descending = Descend->Value() == 1;
        pass.neededOnly = MOnly->Value() == 1;
        pass.levelFloorOn = TwentyDB->Value() == 1;
        pass.levelFloorCaption = TwentyDB->text();
        pass.rangeFrom = Text1->text();
        pass.rangeTo = Text2->text();
        pass.pageStart = PageStart;
        pass.eachBandMults = Each_Band != 0;
        pass.allPrefixMults = ALLPrefixCopy != 0;
        pass.dupeByBand = DupeEachBand != 0;
        pass.workedMults = WorkedMults;
        pass.rigShown = Module::IsFormVisible<RIGform>();
        RIGform* rig = pass.rigShown ? ui::form<RIGform>() : nullptr;
        if (rig)
            pass.dial = rig->FreqDisp->text();
        pass.firstDigitKey = true;
        pass.levelNeedsLead = true;
        // The chart's markers are laid when the Spot button asks, and kept
        // current while the chart shows this band's spots.
        pass.markersAsked = PanelSpotRequest != 0 || (rig && rig->ChartSpotsBand != 0 && rig->ChartSpotsBand == rig->BandCode);
        pass.manualMarkerPurple = rec.manualMarkerPurple;
        pass.markerWidth = 30;
        pass.skimmerMarkFirst = true;
        pass.trimCall = rec.trimCall;
        pass.trimFreq = rec.trimFreq;
        if (NoK->Value() == 1) {
            pass.leaveOut = [main](const QString& call) {
                SpotTestActive = true;
                const bool usa = main->CheckK(call) == QLatin1String("Yes");
                SpotTestActive = false;
                return usa;
            };
        }
        const QString bandName = pass.bandName;
        pass.logLookup = [&log, &bandName](const QString& call) {
            using Logged = bandpainter::Pass::Logged;
            bool onBand = false;
            log.forEachRow(QStringLiteral("SELECT Band FROM LOG WHERE Call = ? AND Band = ? LIMIT 1"), {call, bandName},
                           [&onBand](const QVariantList&) { onBand = true; });
            if (onBand)
                return Logged::ThisBand;
            std::optional<QString> band;
            log.forEachRow(QStringLiteral("SELECT Band FROM LOG WHERE Call = ? LIMIT 1"), {call},
                           [&band](const QVariantList& v) { band = conv::Nz(v[0]).trimmed(); });
            if (!band)
                return Logged::No;
            return *band == bandName ? Logged::ThisBand : Logged::OtherBand;
        };

        const SpotScanMemoryRecord unused;
        const bandpainter::Painted painted = bandpainter::paint(spots, pass, unused, entity);
        entity = painted.entityText;
        drawPainted(painted, rig, SpotDates, SpotTimes, SpotComments, true);

        if (Alpha->Value() == 1) {
            std::array<bandpainter::Row, bandpainter::Places + 1> rows;
            for (size_t i = 1; i <= bandpainter::Places; ++i)
                rows[i] = {CLabel[i]->text(), DLabel[i]->text(), LLabel[i]->text(),
                           CLabel[i]->property("colour").toInt(), SpotDates[i], SpotTimes[i], SpotComments[i],
                           Line4[i].Y1};
            bandpainter::alphaSort(rows);
            for (size_t i = 1; i <= bandpainter::Places; ++i) {
                const bandpainter::Row& r = rows[i];
                CLabel[i]->setText(r.call);
                CLabel[i]->setProperty("colour", r.colour);
                CLabel[i]->setStyleSheet(bandpainter::styleSheet(r.colour));
                DLabel[i]->setText(r.entity);
                LLabel[i]->setText(r.freq);
                SpotDates[i] = r.date;
                SpotTimes[i] = r.time;
                SpotComments[i] = r.comment;
                Line4[i].Y1 = r.lineY1;
            }
        }
    } catch (const std::exception&) {
        // What was drawn stays; the next rebuild starts afresh.
        SpotsImport->hide();
    }
    update();
}

void BandWindow::drawPainted(const bandpainter::Painted& painted, RIGform* rig, std::array<QString, 51>& dates,
                             std::array<QString, 51>& times, std::array<QString, 51>& comments, bool entityLabels)
{
    for (size_t i = 1; i <= bandpainter::Places; ++i) {
        CLabel[i]->hide();
        Line4[i].Visible = false;
        LLabel[i]->hide();
        if (entityLabels) {
            DLabel[i]->hide();
            CLabel[i]->clear();
            DLabel[i]->clear();
            LLabel[i]->clear();
        }
        if (painted.clearStrip && rig)
            rig->gh[i]->hide();
    }
    if (!painted.labels.empty())
        Line2.Y1 = Line2.Y2 = 320;
    for (const bandpainter::Label& l : painted.labels) {
        const auto n = static_cast<size_t>(l.no);
        if (l.marker.shown && rig) {
            QLabel* m = rig->gh[n];
            // Coloured through its palette: a style sheet would be the tool
            // tip's too, the call then drawn in the marker's colour on it.
            rigpanel::markSpot(m, l.marker.fore, l.marker.back);
            m->setGeometry(px(l.marker.left), px(l.marker.top), px(l.marker.width), m->height());
            m->setText(l.marker.caption);
            // The marker is a few pixels wide: its call is told by its tool
            // tip and its name; its comment chooses the mode when clicked.
            const QString comment = conv::IsNull(l.comment) ? QString() : l.comment.toString().trimmed();
            m->setToolTip(comment.isEmpty() ? l.marker.caption : l.marker.caption + QStringLiteral("  ") + comment);
            m->setAccessibleName(QStringLiteral("Spot ") + l.marker.caption.simplified());
            m->setProperty("comment", comment);
            m->show();
            // Over the dial's marker, so that a spot at the dial is seen.
            m->raise();
            rig->ChartSpotsBand = rig->BandCode;
        }
        QLabel* c = CLabel[n];
        c->setFont(QFont(QStringLiteral("Arial")));
        c->setStyleSheet(bandpainter::styleSheet(l.colour));
        c->setProperty("colour", l.colour);
        c->setText(l.caption);
        c->setGeometry(px(840), px(l.top), px(l.width), px(175));
        c->show();
        if (entityLabels) {
            QLabel* d = DLabel[n];
            d->setFont(QFont(QStringLiteral("Arial")));
            d->setGeometry(px(1700), px(l.top), px(300), px(175));
            d->setText(l.entityCaption);
            d->show();
        }
        Line4[n] = {120, l.lineY1, 800, l.lineY2, true};
        QLabel* f = LLabel[n];
        f->setStyleSheet(bandpainter::styleSheet(bandpainter::FrequencyColour));
        f->setText(l.freq);
        // Wide enough for the whole frequency: five digits of kilohertz and
        // the tenth on the bands from 10 MHz up.
        const int freqWidth = std::max(px(600), f->fontMetrics().horizontalAdvance(l.freq) + px(30));
        f->setGeometry(px(2000), px(l.top), freqWidth, px(bandpainter::LabelHeight));
        dates[n] = l.date.toString();
        if (!conv::IsNull(l.comment))
            comments[n] = l.comment.toString();
        times[n] = l.time;
        f->show();
    }
    if (rig)
        rig->spreadSpotMarkers();
    update();
}
