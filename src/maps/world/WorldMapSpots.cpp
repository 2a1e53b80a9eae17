// The world map's spot plot: the spots of table DXspot listed in pages
// down the right edge (with a dot and a leader line each) or placed on the
// map, filtered by band and prefix, in call or time order; the page buttons;
// and what a click, a double click, a right click and the pointer do on a
// plotted label.
#include "maps/world/WorldMap.h"

#include "cluster/BandWindows.h"
#include "cluster/CommForm.h"
#include "cluster/SpotStats.h"
#include "cluster/SpotTable.h"
#include "cluster/SpotWindowSteps.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "lookup/AddressF.h"
#include "maps/MapState.h"
#include "maps/world/MapGeometry.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/db/Database.h"
#include "rig/window/RIGform.h"
#include "speech/SpeechState.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QTextStream>
#include <cmath>

namespace {

// A copy of one row of DXspot, so that the database can be closed before the plot loop lets events
// in. comment stays a QVariant because a null has to be told apart from a text later.
struct SpotRow
{
    QString call, freq, date, time, entity;
    QVariant comment;
    bool manual = false;
};

// A spot's date as the tool tip shows it.
QString spotDateText(const QVariant& v)
{
    if (conv::IsNull(v))
        return QString();
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    // Text dates are cut to 19 characters, the length of the date and time pattern, which drops
    // fractions of a second. If that fails, the first 10 are tried as a plain date, and a text
    // that fits neither is shown as it came.
    const QDateTime d = QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (d.isValid())
        return d.date().toString(QStringLiteral("MM/dd/yyyy"));
    const QDate day = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.toString(QStringLiteral("MM/dd/yyyy")) : v.toString();
}

// Lets the shared steps of spotwindow::deleteSpot run for the map: pauses, messages and events go
// to the ui helpers, and the rebuild is a fresh RefreshSPT. It holds a reference, so the map has
// to outlive it.
class MapSpotDelete : public spotwindow::DeleteHost
{
public:
    explicit MapSpotDelete(WorldMap& map) : map_(map) {}
    double secondsOfDay() override { return ui::secondsSinceMidnight(); }
    void pause(double seconds) override { ui::PauseWithEvents(seconds); }
    void doEvents() override { ui::DoEvents(); }
    void showWait(const QString& caption) override { WaitWindow(caption); }
    void closeWait() override { CloseWaitWindow(); }
    void message(const QString& text) override { ui::msgBox(text); }
    void showLastDeleted() override {}
    void rebuild() override { map_.RefreshSPT(); }

private:
    WorldMap& map_;
};

} // namespace

// ---- The spot plot ----

void WorldMap::readSpotLog()
{
    // Feeds SPOT.LOG line by line to CommForm while From_SpotLog is ticked; otherwise, or without
    // the file, nothing happens. The file is read from its start on each call.
    CommForm* comm = ui::ifLoaded<CommForm>();
    if (!comm || comm->From_SpotLog->Value() != 1)
        return;
    const QString path = platform::resolveCase(QStringLiteral("SPOT.LOG"));
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // The event pass in the loop may close CommForm, so the pointer is tested after it and before
    // the line is handed on.
    QPointer<CommForm> alive(comm);
    while (!f.atEnd()) {
        ui::DoEvents();
        QString line = QString::fromLatin1(f.readLine());
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (!alive)
            return;
        alive->CheckDXSpot(line);
    }
}

// Clears the map, reads the spots into memory, then gives each spot that passes the filters a
// slot: PutSpot draws it for the paged list, PutIt for the map. PageStart and SpotCount carry the
// paging, and the slot's texts are left for the click and hover methods.
void WorldMap::RefreshSPT()
{
    if (plotRunning_)
        return;
    MoveLft(QString());
    for (mapui::MapPicture* p : continentPictures())
        p->hide();
    Picture1->hide();
    CLRALL();
    const mapplot::BandBoxes bands = bandBoxes();
    if (std::none_of(bands.ticked.begin(), bands.ticked.end(), [](bool b) { return b; }))
        return;
    plotRunning_ = true;
    QPointer<WorldMap> self(this);
    // Clears plotRunning_ on every later return, through the QPointer since the window may be gone
    // by then. Without it one early return would block further plots.
    struct Release
    {
        QPointer<WorldMap>& map;
        ~Release()
        {
            if (map)
                map->plotRunning_ = false;
        }
    } release{self};

    const bool page = Last1->Value() == 1;
    whiteblock->setVisible(page);
    readSpotLog();
    if (!self)
        return;
    // Label1_MouseDown tells a list label from one on the map by this same 10550, so the two
    // numbers have to agree.
    SpotListLeft = 10550;
    SpotListTop = 250;
    // PageKeep is good for one run: the page buttons set it, and a refresh without it starts from
    // the first page again.
    if (!PageKeep)
        PageStart = 0;
    PageKeep = false;
    SpotCount = 0;
    Label5->hide();
    ShowIt->setValue(1);
    for (ui::CheckBox* b : {ShowBand, ITU, CQ})
        b->setValue(0);
    for (size_t k = 0; k <= 245; ++k) {
        MarkerHoverText[k].clear();
        MarkerText[k].clear();
        Dot[k]->hide();
        Label1[k]->hide();
        Line1[k]->hide();
    }

    // Time order decides when both are ticked, and stands in when neither is.
    const QString sql = SCALL->Value() == 1 && STIME->Value() != 1
                            ? QStringLiteral("SELECT * FROM DXspot ORDER BY Call, SDate DESC, STime DESC")
                            : QStringLiteral("SELECT * FROM DXspot ORDER BY SDate DESC, STime DESC");
    std::vector<SpotRow> spots;
    try {
        platform::Database db(SpotPath + QStringLiteral("DXSPOT.MDB"));
        platform::Recordset rs = db.openSnapshot(sql);
        for (; !rs.eof(); rs.MoveNext()) {
            SpotRow s;
            s.call = conv::Nz(rs.field(QStringLiteral("Call")));
            s.freq = conv::Nz(rs.field(QStringLiteral("Freq")));
            s.date = spotDateText(rs.field(QStringLiteral("SDate")));
            s.time = conv::Nz(rs.field(QStringLiteral("STime")));
            s.entity = conv::Nz(rs.field(QStringLiteral("Entity"))).trimmed();
            s.comment = rs.field(QStringLiteral("User1"));
            s.manual = rs.field(QStringLiteral("Manual")).toBool();
            spots.push_back(s);
        }
        rs.Close();
    } catch (const std::exception&) {
        // No spot table: nothing to plot.
        return;
    }
    prefix::PrefixTable table;
    try {
        table.open(QStringLiteral("prefix.MDB"));
    } catch (const std::exception&) {
        // Without the prefix table every spot stands at the stand-by place.
    }
    // The log once, for the colours of the list labels.
    auto worked = std::make_shared<spotstats::WorkedLog>();
    if (page) {
        try {
            platform::Database::keptReader(logPath()).forEachRow(
                QStringLiteral("SELECT Call, Band FROM LOG"), {},
                [&worked](const QVariantList& v) { worked->add(v[0], conv::Nz(v[1]).trimmed()); });
        } catch (const std::exception&) {
            // No log: every call counts as new.
        }
    }
    // PutSpot takes spotLog_ when it is set, instead of querying the log for each call. ForgetLog
    // drops it at the end of the run, so a later call outside a plot does not go by an outdated
    // copy.
    spotLog_ = worked;
    struct ForgetLog
    {
        QPointer<WorldMap>& map;
        ~ForgetLog()
        {
            if (map)
                map->spotLog_.reset();
        }
    } forget{self};
    int j = 0;
    const QString filter = PRF->text();
    for (size_t n = 0; n < spots.size(); ++n) {
        if (n > 0) {
            ui::DoEvents();
            if (!self)
                return;
        }
        const SpotRow& s = spots[n];
        if (!filter.isEmpty() && !s.call.startsWith(filter))
            continue;
        // Tries the longest piece first: XY1AB is looked up as XY1AB, XY1A, XY1, XY and X, and the
        // first one that seek finds wins. The pointer is used while the table is still in scope.
        const prefix::CountryRecord* where = nullptr;
        if (table.isOpen())
            for (int len = 10; len >= 1 && !where; --len)
                if (len <= s.call.size())
                    where = table.seek(s.call.left(len));
        // PutSpot reads this member and leaves out the dot and the line when it is set, so it has
        // to be right before the call.
        PrefixNotFound = where == nullptr;
        const mapplot::SpotBand band = mapplot::spotBand(conv::Val(s.freq));
        // A negative box means that the spot's band has no tick box; such a spot passes whatever
        // is ticked.
        if (band.box >= 0 && !bands.ticked[static_cast<size_t>(band.box)])
            continue;
        // Counted ahead of the page test, so SpotCount gives the place among the matching spots
        // and not the place on the page.
        ++SpotCount;
        if (page && SpotCount <= PageStart)
            continue;
        const QString label = ShowIt->Value() == 1 ? s.call : QString();
        QVariant latitude = PrefixNotFound ? 0.0 : where->Lat;
        QVariant longitude = PrefixNotFound ? -153.0 : where->Lng;
        CalcBearing(latitude, longitude);
        const auto slot = static_cast<size_t>(j);
        Dot[slot]->setFillColor(band.colour);
        if (page) {
            PutSpot(label, latitude, longitude, j, 0, s.call, band.text, s.entity, s.manual);
        } else {
            MarkerIndex = static_cast<int16_t>(j);
            PutIt(label, latitude, longitude, j, 0);
        }
        if (!self)
            return;
        // spotLabelClick recognises a spot by "X-" and splits the text at the hyphens, taking the
        // call as part 1 and the frequency as part 2, so the order here has to stay.
        MarkerText[slot] = QStringLiteral("X-") + s.call + u'-' + s.freq + u'-' + Br->text();
        SpotDate[slot] = s.date;
        if (!conv::IsNull(s.comment))
            SpotComment[slot] = s.comment.toString();
        SpotTime[slot] = s.time;
        SpotFreq[slot] = s.freq;
        ++j;
        if (j > 245)
            break;
        // From PageStart 0 the page ends when SpotCount reaches 36, and PageStart becomes 35. The
        // next page passes over 35 spots and begins with the 36th, so the last spot of one page
        // heads the next.
        if (page && SpotCount > PageStart + 35) {
            PageStart = SpotCount - 1;
            break;
        }
    }
}

// Puts one spot in the list: a dot on the map, a label at SpotListLeft and SpotListTop, and a line
// between them. Missing coordinates end it without a label; an unknown prefix leaves just the
// label.
void WorldMap::PutSpot(const QString& text, QVariant& latitude, QVariant& longitude, int slot, int mode,
                       const QString& call, const QString& band, const QString& entity, bool manual)
{
    if (slot < 0 || slot > 245)
        return;
    const auto k = static_cast<size_t>(slot);
    // Outside a spot plot the call is looked up on its own.
    std::shared_ptr<const spotstats::WorkedLog> worked = spotLog_;
    if (!worked) {
        auto own = std::make_shared<spotstats::WorkedLog>();
        try {
            platform::Database::keptReader(logPath()).forEachRow(
                QStringLiteral("SELECT Call, Band FROM LOG WHERE Call = ?"), {call},
                [&own](const QVariantList& v) { own->add(v[0], conv::Nz(v[1]).trimmed()); });
        } catch (const std::exception&) {
            // No log: the call counts as new.
        }
        worked = own;
    }
    const auto empty = [](const QVariant& v) {
        return conv::IsNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    if (empty(latitude) || empty(longitude))
        return;
    double lat = conv::Val(latitude.toString());
    double lon = conv::Val(longitude.toString());
    if (lon > 180) {
        lon -= 360;
        longitude = lon;
    }
    // A point the picture shows twice (the Pacific between its edges) gets
    // a dot at each place; the line to the list goes from the first.
    const std::vector<mapgeo::Twips> places = mapgeo::placesOnWorld({lat, lon});
    const mapgeo::Twips at = places.front();
    // The dot is held inside fixed bounds: an x of 100 becomes 360, and a y of 6000 becomes 5865.
    const double X = std::clamp(std::nearbyint(at.x), 360.0, 11460.0);
    const double Y = std::clamp(std::nearbyint(at.y), 240.0, 5865.0);
    if ((mode == 0 || (mode == 1 && slot == 1)) && !PrefixNotFound) {
        mapui::setLeft(Dot[k], X);
        mapui::setTop(Dot[k], Y);
        Dot[k]->show();
        if (k < DotTwin.size()) {
            showMarkerTwin(k, places.size() > 1 ? std::optional<mapgeo::Twips>(places[1]) : std::nullopt);
            LabelTwin[k]->hide();
        }
    }
    const mapplot::SpotLook look = mapplot::spotLook(call, band, entity, manual, *worked, WorkedMults,
                                                     Mneeded->Value() == 1, DupeEachBand != 0);
    if (look.dropped) {
        // RefreshSPT has counted the spot already. Taking it back lets another one fill its place
        // on the page, and SpotListTop stays where it is, so the list has no gap.
        --SpotCount;
        return;
    }
    mapui::MapLabel* label = Label1[k];
    mapui::setLeft(label, SpotListLeft);
    mapui::setTop(label, SpotListTop);
    mapui::setWidth(label, 125.0 * text.size());
    label->setForeColor(look.colour);
    label->setCaption(text);
    label->show();
    label->raise();
    if (!PrefixNotFound) {
        Line1[k]->setEnds(X + 80, Y + 100, SpotListLeft, SpotListTop + 100);
        Line1[k]->setBorderColor(Qt::black);
        Line1[k]->show();
        ui::DoEvents();
    }
    // Rows stand at 250, 410, 570 and so on; the 36th of a page is at 250 + 35 * 160 = 5850.
    SpotListTop += 160;
}

// ---- Buttons ----

void WorldMap::Command5_Click() { RefreshSPT(); }

void WorldMap::NXT_Click()
{
    if (Last1->Value() != 1 || plotRunning_)
        return;
    PageKeep = true;
    readSpotLog();
    // After the second full page PageStart is 70, so taking off 70 gives 0 and shows the first;
    // after the third it is 105 and gives 35. The lower bound covers the first page, where 35 - 70
    // would be negative.
    PageStart = std::max(0, PageStart - 70);
    RefreshSPT();
}

void WorldMap::PRV_Click()
{
    if (Last1->Value() != 1 || plotRunning_)
        return;
    // A full page has already left PageStart at the start of the following one, so keeping it is
    // enough to move on.
    PageKeep = true;
    readSpotLog();
    RefreshSPT();
}

void WorldMap::PageButton_MouseDown(QWidget* w, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (w == Command5)
        SpeechEcho(QStringLiteral("Refresh"));
    else if (w == NXT)
        SpeechEcho(QStringLiteral("Page Right"));
    else if (w == PRV)
        SpeechEcho(QStringLiteral("Page left"));
    else if (w == PRF)
        SpeechEcho(QStringLiteral("prefix = ") + PRF->text());
    else if (w == NumRecs)
        SpeechEcho(QStringLiteral("Display recs = ") + NumRecs->text());
}

void WorldMap::PageButton_MouseMove(QWidget* w)
{
    if (!DisplayPrompts)
        return;
    const struct
    {
        QWidget* control;
        const char* tip;
    } tips[] = {{Command5, "Display spots sorted by time or call"},
                {NXT, "Show next list of 50"},
                {PRV, "Display previous list of 50"},
                {PRF, "Display spots that have this prefix"},
                {SCALL, "Display spots sorted by call"},
                {STIME, "Display spots in date/time order"}};
    for (const auto& t : tips)
        if (t.control == w)
            w->setToolTip(QString::fromLatin1(t.tip));
}

// ---- Actions on plotted labels ----

void WorldMap::Label1_Click(int index) { spotLabelClick(index, false); }

void WorldMap::Label1_DblClick(int index) { spotLabelClick(index, true); }

void WorldMap::spotLabelClick(int index, bool doubleClick)
{
    if (index < 0 || index > 245)
        return;
    const auto i = static_cast<size_t>(index);
    const QString text = MarkerText[i];
    if (text.isEmpty())
        return;
    if (text.startsWith(QLatin1String("X-"))) {
        if (Module::IsFormVisible<AntContF>())
            beamToCall(Label1[i]->text());
        // "X-XY1AB-14025-90" gives the call XY1AB and 14025 kHz. value() returns an empty string
        // for a part that is not there.
        const QStringList parts = text.split(u'-');
        const QString call = parts.value(1);
        const double kHz = conv::Val(parts.value(2));
        if (!Module::IsFormVisible<RIGform>())
            return;
        RIGform* rig = ui::form<RIGform>();
        if (!doubleClick) {
            const Kestrion* main = ui::ifLoaded<Kestrion>();
            if (main && main->RttyKeyer->Value() == 1 && main->DigiMode->text() == QLatin1String("RY"))
                RttyOffset = spottable::rttyOffset(rig->Mode->text());
        }
        rig->FreqDisp->setText(conv::Str(kHz + RttyOffset));
        rig->FreqDisp->setFocus();
        rig->ChartLines();
        rig->Command16->setFocus();
        rig->SetMode();
        // A single click goes on to fill the entry window; a double click does so just while
        // EntryActive is set.
        if (doubleClick && !EntryActive)
            return;
        InpScreen* entry = ui::form<InpScreen>();
        QString none;
        entry->ClearIt(none);
        // Set after ClearIt, so that the clearing cannot take the new call with it.
        entry->ECall->setText(call.trimmed());
        if (Module::IsFormVisible(entry)) {
            entry->activateWindow();
            entry->ECall->setFocus();
            if (Module::IsFormVisible<AddressF>())
                if (Kestrion* main = ui::ifLoaded<Kestrion>()) {
                    QString unused;
                    main->FindCl(unused);
                }
        }
        return;
    }
    // Markers can lie on top of one another. The clicked label is hidden and moved to top 0 so
    // that it gives up its place; the first other label at the noted position comes up instead,
    // and repeated clicks go down through the pile.
    mapui::MapLabel* label = Label1[i];
    label->hide();
    const double noted = mapui::top(label);
    mapui::setTop(label, 0);
    for (size_t j = 0; j <= 245; ++j) {
        if (j == i)
            continue;
        if (mapui::top(Label1[j]) == noted && mapui::left(Label1[j]) == mapui::left(label)) {
            Label1[j]->show();
            Label1[j]->raise();
            Dot[j]->show();
            Dot[j]->raise();
            ui::DoEvents();
            break;
        }
    }
    if (SpeechOn)
        SpeechEcho(text);
    ui::msgBox(text);
}

void WorldMap::Label1_MouseDown(int index, int button)
{
    if (index < 0 || index > 245 || button != 2)
        return;
    const auto i = static_cast<size_t>(index);
    if (mapui::left(Label1[i]) != 10550)
        return;
    const QString call = Label1[i]->text().trimmed();
    if (PromptSpotDelete && ui::msgBox(QStringLiteral("Do you want to delete ") + call, ui::vbYesNo) != ui::vbYes)
        return;
    MapSpotDelete host(*this);
    // Call, frequency and time of the slot together tell which record is meant, as one call can
    // have several spots.
    spotwindow::deleteSpot(host, {SpotPath + QStringLiteral("DXSPOT.MDB"), call, SpotFreq[i], SpotTime[i]});
}

void WorldMap::Label1_MouseMove(int index)
{
    if (index < 0 || index > 245)
        return;
    // Bold marks the label under the pointer, so the one left behind is set back first. A negative
    // HoverLabelIndex means there is none.
    if (HoverLabelIndex >= 0 && HoverLabelIndex != index && HoverLabelIndex <= 295)
        Label1[static_cast<size_t>(HoverLabelIndex)]->setFontBold(false);
    const auto i = static_cast<size_t>(index);
    HoverLabelIndex = static_cast<int16_t>(index);
    Label24->setCaption(MarkerHoverText[i]);
    Label1[i]->setFontBold(true);
    Label1[i]->setToolTip(SpotFreq[i] + u' ' + SpotDate[i] + u' ' + SpotTime[i]);
}
