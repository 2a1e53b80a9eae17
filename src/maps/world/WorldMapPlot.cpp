// The world map's contacts plot: "Show Contacts" walks table Country in the
// order of its prefix or entity index and plots what the worked registry
// and the boxes select, a page of markers at a time ("More Contacts"), or
// hands over to the grid listing while "Grid Contacts" is ticked; and step
// mode, which plots the next worked key per click.
#include "maps/world/WorldMap.h"

#include "contest/scoring/MultRegistry.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "maps/MapState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Records walked between two passes of the event loop: the window stays
// responsive without the walk spending its time in the loop.
constexpr int kRecordsPerYield = 32;

// Keeps a plot request from starting inside another.
class PlotGuard
{
public:
    // The destructor clears the flag on every way out of the scope, early returns and exceptions
    // included. The constructor does not look at the old value, so a caller has to test the flag
    // before making a guard; a nested one would clear it while the outer plot still runs.
    explicit PlotGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~PlotGuard() { flag_ = false; }
    PlotGuard(const PlotGuard&) = delete;
    PlotGuard& operator=(const PlotGuard&) = delete;

private:
    bool& flag_;
};

// The first contact of a key with every mode asked for, and a contact on a
// band whose QSL card has come, by bound queries on the log.
mapplot::LogProbe logProbe(const QString& logPath, bool byPrefix)
{
    const QString keyField = byPrefix ? QStringLiteral("Entity") : QStringLiteral("Prefix");
    mapplot::LogProbe probe;
    probe.modeContact = [logPath, keyField](const QString& key, const QStringList& modes) -> std::optional<QString> {
        try {
            QString sql = QStringLiteral("SELECT Band FROM LOG WHERE ") + keyField + QStringLiteral(" = ?");
            QVariantList params{key};
            for (const QString& m : modes) {
                sql += QStringLiteral(" AND mode = ?");
                params << m;
            }
            std::optional<QString> band;
            // Keeps the band of the first row handed over and passes over the rest. An empty
            // optional means no contact, which is not the same as a contact whose band is blank.
            platform::Database::keptReader(logPath).forEachRow(sql, params, [&band](const QVariantList& v) {
                if (!band)
                    band = conv::Nz(v[0]);
            });
            return band;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    probe.qslContact = [logPath, keyField](const QString& key, const QString& band) {
        try {
            bool found = false;
            platform::Database::keptReader(logPath).forEachRow(
                QStringLiteral("SELECT Band FROM LOG WHERE ") + keyField +
                    QStringLiteral(" = ? AND Contest <> 0 AND TRIM(Band) = ?"),
                {key, band}, [&found](const QVariantList&) { found = true; });
            return found;
        } catch (const std::exception&) {
            return false;
        }
    };
    return probe;
}

} // namespace

QString WorldMap::logPath() const
{
    const Kestrion* main = ui::ifLoaded<Kestrion>();
    return main ? main->UsingDataBase->text() : QString();
}

void WorldMap::Command3_Click()
{
    // Running plots let the event loop in, so a click can arrive halfway through one. Without this
    // test CLRALL would wipe the markers of a plot still being drawn.
    if (plotRunning_)
        return;
    // A visible whiteblock means a spot list is on the map, and RefreshSPT ticked ShowIt for it.
    // The tick is taken back before contacts are plotted.
    if (!whiteblock->isHidden())
        ShowIt->setValue(0);
    for (int k = 0; k <= 245; ++k) {
        Dot[static_cast<size_t>(k)]->setBackColor(Qt::white);
        Dot[static_cast<size_t>(k)]->setFillColor(Qt::white);
    }
    // "More Contacts" goes on with the next page: the clear keeps the page
    // position and the caption the runs read.
    const bool more = Command3->text() == QLatin1String("More Contacts");
    const double pageStart = PlotPageStart;
    CLRALL();
    // The caption serves as state: FindST leaves "More Contacts" on the button when it stops at a
    // full page, so the wording has to be the same in both methods.
    if (more) {
        PlotPageStart = pageStart;
        Command3->setText(QStringLiteral("More Contacts"));
    }
    ShwCnt();
}

void WorldMap::Command3_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Show Contacts"));
}

void WorldMap::Command3_MouseMove()
{
    if (DisplayPrompts)
        Command3->setToolTip(QStringLiteral("Will display a max of 245 contacts at a time"));
}

// Picks the worked list the plot goes by and leaves it in MapWorkedList, which Command1_Click
// reads as well: WorkedEntities while ShowAll is ticked, otherwise WorkedMults. FindST then draws;
// with ShowG ticked it stops early and DispGrid does the listing.
void WorldMap::ShwCnt()
{
    if (plotRunning_)
        return;
    MoveLft(QString());
    MapWorkedList = WorkedMults;
    if (ShowAll->Value() == 1) {
        const Kestrion* main = ui::ifLoaded<Kestrion>();
        const double contacts = main ? conv::Val(main->CCount->text()) : 0;
        // Contacts and worked multipliers without a single worked entity mean that the entity list
        // has not been built, so there would be nothing to plot from it.
        if (contacts > 0 && WorkedEntities.isEmpty() && !WorkedMults.isEmpty()) {
            ui::msgBox(QStringLiteral("Since the upgrade you need to run 'Recalculate all entries' in the Tools Menu "));
            return;
        }
        MapWorkedList = WorkedEntities;
    }
    for (size_t k = 1; k <= 300; ++k)
        MarkerHoverText[k].clear();
    QString text = QStringLiteral("1");
    FindST(text);
    if (ShowG->Value() == 1)
        DispGrid();
}

// Draws one page of markers. Records are visited in key order, those before PlotPageStart are
// passed over, and mapplot::select decides on the rest until the page limit or the last key is
// reached. The caption and PlotPageStart then tell the next click whether to go on or begin anew.
void WorldMap::FindST(QString& text)
{
    if (plotRunning_)
        return;
    MarkerIndex = 0;
    if (ShowG->Value() == 1) {
        PutGrid(QStringLiteral(" "));
        return;
    }
    PlotGuard guard(plotRunning_);
    // The event loop can close or destroy this window in mid-plot. self turns null on destruction,
    // and WorldMapOpen falling back to 0 counts as closed if it was set at the start. Once
    // closed() is true, no member may be touched.
    QPointer<WorldMap> self(this);
    const bool wasOpen = WorldMapOpen != 0;
    const auto closed = [&] { return !self || (wasOpen && !WorldMapOpen); };

    Command3->setText(QStringLiteral("Please Wait"));
    Label5->hide();
    whiteblock->hide();
    for (size_t k = 0; k <= 245; ++k) {
        Dot[k]->hide();
        Label1[k]->hide();
        Line1[k]->hide();
        Dot[k]->setFillColor(QColor(255, 0, 0));
        Dot[k]->raise();
    }
    const bool byPrefix = AllPref->Value() == 1;
    for (size_t k = 0; k <= 245; ++k) {
        MarkerText[k].clear();
        Label1[k]->setCaption(QString());
    }
    if (WorkedMults.isEmpty()) {
        if (Kestrion* main = ui::ifLoaded<Kestrion>())
            main->ContestInit(text);
        if (closed())
            return;
        activateWindow();
    }
    text = QStringLiteral("XZXXXXX");

    // The span taken from the table below owns nothing, so the table has to live as long as the
    // records are in use.
    prefix::PrefixTable table;
    try {
        table.open(QStringLiteral("prefix.MDB"));
    } catch (const std::exception&) {
        Command3->setText(QStringLiteral("Show Contacts"));
        return;
    }
    const std::span<const prefix::CountryRecord> rows = table.records();
    if (rows.empty()) {
        Command3->setText(QStringLiteral("Show Contacts"));
        return;
    }
    const auto keyOf = [byPrefix](const prefix::CountryRecord& r) { return byPrefix ? r.Prefix : r.Entity; };
    // The index's order: the key without regard to case.
    std::vector<int> order(rows.size());
    // Sorts positions and leaves the records where they are. Keys b, A, a in rows 0, 1, 2 give the
    // order 1, 2, 0: the two that differ in case alone compare equal and stay in table order.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keyOf(rows[static_cast<size_t>(a)]).compare(keyOf(rows[static_cast<size_t>(b)]), Qt::CaseInsensitive) < 0;
    });
    const auto record = [&](size_t pos) -> const prefix::CountryRecord& { return rows[static_cast<size_t>(order[pos])]; };
    const QString endKey = keyOf(record(order.size() - 1));

    const mapplot::TokenIndex worked(MapWorkedList);
    const bool allPrefixList = registry::isAllPrefixList(DAT);
    const mapplot::TokenIndex prefixes(allPrefixList ? WorkedPrefixes : QString());
    const mapplot::LogProbe probe = logProbe(logPath(), byPrefix);
    const auto place = [this](const QString& label, const prefix::CountryRecord& r) {
        QVariant latitude = std::nearbyint(r.Lat);
        QVariant longitude = std::nearbyint(r.Lng);
        PutIt(label, latitude, longitude, MarkerIndex, 0);
    };

    // The first record is plotted when worked, with no filter.
    {
        const prefix::CountryRecord& first = record(0);
        const QString key = keyOf(first);
        Label5->show();
        if (worked.holds(key)) {
            text = key;
            MarkerHoverText[static_cast<size_t>(std::clamp<int>(MarkerIndex, 0, 300))] = key + u' ' + first.Name;
            if (ShowIt->Value() == 1)
                text += u' ' + first.Name;
            place(text, first);
        }
    }
    QSet<QString> plotted;
    double count = 0;
    bool atEnd = false, pageFull = false;
    QString previous;
    for (size_t pos = 1; pos < order.size(); ++pos) {
        if (pos % kRecordsPerYield == 0) {
            ui::DoEvents();
            if (closed())
                return;
        }
        const prefix::CountryRecord& r = record(pos);
        const QString key = keyOf(r);
        count += 1;
        // atEnd overrides the skip and the duplicate test below, and with pageFull cleared the
        // code after the loop sets the position back to 0.
        if (key == endKey) {
            count = PlotPageStart + 10;
            Command3->setText(QStringLiteral("Show Contacts"));
            pageFull = false;
            atEnd = true;
        }
        if (count < PlotPageStart && !atEnd)
            continue;
        // The position moves on before the test for duplicates, so it counts records and not
        // markers. If it starts at 0 and the page stops at count 100, it is 100, and the next
        // click skips counts 1 to 99 and goes on at 100.
        PlotPageStart += 1;
        if (key == previous && !atEnd)
            continue;
        if (!atEnd)
            previous = key;
        // The boxes are read again for each record, as the event loop may have let the user change
        // them meanwhile.
        const mapplot::ContactBoxes boxes = contactBoxes();
        const mapplot::Selection s = mapplot::select(key, worked, allPrefixList ? &prefixes : nullptr, boxes,
                                                     plotted, probe);
        // Taken before place runs: fill, hover text and info text have to go to the slot the
        // marker is drawn in, even if the call moves MarkerIndex on.
        const int slot = MarkerIndex;
        if (s.colour && slot >= 0 && slot <= 245)
            Dot[static_cast<size_t>(slot)]->setFillColor(*s.colour);
        if (s.plotted) {
            plotted.insert(key);
            const mapplot::MarkerTexts t = mapplot::markerTexts(key, r, s.bandList, boxes);
            text = t.label;
            if (slot >= 0 && slot <= 245) {
                MarkerHoverText[static_cast<size_t>(slot)] = t.hover;
                MarkerText[static_cast<size_t>(slot)] = t.info;
            }
            // A marker sets this, not the limit. Reaching the last key clears it, so a true value
            // after the loop means that the walk broke off early and there are records left to
            // visit.
            if (!atEnd)
                pageFull = true;
            if (key != endKey)
                place(t.label, r);
            // With 50 in NumRecs the page ends once MarkerIndex is 51. The bound of 245 comes from
            // the marker arrays and holds whatever the box says.
            if (conv::Val(NumRecs->text()) < MarkerIndex || atEnd || MarkerIndex > 245)
                break;
        }
        if (atEnd)
            break;
    }
    if (closed())
        return;
    if (pageFull) {
        Command3->setText(QStringLiteral("More Contacts"));
    } else {
        PlotPageStart = 0;
        Command3->setText(QStringLiteral("Show Contacts"));
    }
}

// ---- Step mode ----

void WorldMap::Command1_Click()
{
    prefix::PrefixTable table;
    try {
        table.open(QStringLiteral("prefix.MDB"));
    } catch (const std::exception&) {
        return;
    }
    const std::span<const prefix::CountryRecord> rows = table.records();
    const mapplot::TokenIndex worked(MapWorkedList);
    // Step keeps its place between clicks, so the table can be opened afresh each time. An empty
    // result leaves the map and the counter as they are.
    const std::optional<int> row = mapplot::step(Step, rows, AllPref->Value() != 0, worked);
    if (!row)
        return;
    ui::DoEvents();
    const prefix::CountryRecord& r = rows[static_cast<size_t>(*row)];
    QString label = Step.position;
    if (ShowIt->Value() == 1)
        label += u' ' + r.Name;
    QVariant latitude = std::nearbyint(r.Lat);
    QVariant longitude = std::nearbyint(r.Lng);
    PutIt(label, latitude, longitude, MarkerIndex, 0);
    // From 0, steps 1 to 245 pass without a message; the 246th sets the counter back to 1 and
    // brings it up.
    if (++StepCount > 245) {
        StepCount = 1;
        const QString text = QStringLiteral("Count greater than 245");
        if (SpeechOn)
            SpeechEcho(text);
        ui::msgBox(text);
    }
}
