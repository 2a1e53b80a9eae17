// The world map's beacon mode: the Beacon button with the beacon files, the
// one-second tick that follows the HF beacon schedule, and the 6 m draw.
#include "maps/world/WorldMap.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/BeaconInfo.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "maps/SixMetreBeacons.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "station/AntContF.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFile>

namespace {

// The rig window's own frequency box.
class RigWindowLink : public WorldMap::BeaconRigLink
{
public:
    bool loaded() const override { return ui::isLoaded<RIGform>(); }
    bool shown() const override { return Module::IsFormVisible<RIGform>(); }
    QString dial() const override { return ui::form<RIGform>()->FreqDisp->text(); }
    void tune(const QString& khz) override { ui::form<RIGform>()->FreqDisp->setText(khz); }
};

// A step of the tick whose failure is passed over.
template <class F> void step(F&& f)
{
    try {
        f();
    } catch (const platform::RuntimeError&) {
    }
}

} // namespace

std::unique_ptr<WorldMap::BeaconRigLink> WorldMap::rigWindowLink() { return std::make_unique<RigWindowLink>(); }

// ---- The Beacon button ----

void WorldMap::Command8_MouseDown(int button)
{
    if (button == 2) {
        ui::form<BeaconInfo>()->Show();
        return;
    }
    if (button != 1)
        return;
    if (BeaconWatch) {
        CLRALL();
        BeaconWatch = false;
        Shape1->hide();
        return;
    }
    // Beacon mode without a rig would tune a rig window nobody opened: the
    // mode stays off until the rig is up.
    if (!BeaconRig->shown()) {
        ui::msgBox(QStringLiteral("Please start up the rig and select a band"));
        return;
    }
    Shape1->show();
    BeaconWatch = true;
    readBeaconFile();
}

void WorldMap::readBeaconFile()
{
    scheduleMissingShown_ = false;
    if (CurBand == QLatin1String("6")) {
        if (!beacons::loadTable([] { ui::DoEvents(); }))
            ui::msgBox(beacons::FileName + QStringLiteral(" not found"));
        return;
    }
    if (!platform::existsNoCase(mapbeacons::ScheduleFileName)) {
        ui::msgBox(mapbeacons::ScheduleFileName + QStringLiteral(" not found"));
        return;
    }
    QFile file(platform::resolveCase(mapbeacons::ScheduleFileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    // Rows past the file's last line keep what an earlier read left.
    int n = 0;
    for (const mapbeacons::ScheduleRow& row : mapbeacons::parseSchedule(platform::fromFileText(bytes)))
        BeaconSchedule[static_cast<size_t>(++n)] = row;
}

void WorldMap::Command8_MouseMove()
{
    if (DisplayPrompts)
        Command8->setToolTip(QStringLiteral("Left Click - Display beacons at correct time. Right Click for 6 meter "
                                            "list. Display USA map and get only state side beacons."));
}

// ---- The tick ----

void WorldMap::Timer1_Timer()
{
    if (!BeaconRandom)
        beaconEngine_.seed(static_cast<std::mt19937::result_type>(ui::clock().now().toMSecsSinceEpoch()));
    if (BeaconTickBusy)
        return;
    if (!BeaconWatch)
        return;
    BeaconTickBusy = kTrue;
    struct Done
    {
        ~Done() { BeaconTickBusy = kFalse; }
    } done;
    // The rig window closed while beacon mode ran: the mode ends rather than
    // load that window again to read its dial.
    if (!BeaconRig->loaded()) {
        BeaconWatch = false;
        Shape1->hide();
        return;
    }

    QString utc;
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        utc = k->GMT->Caption();
    const QString key = mapbeacons::slotKey(utc);

    const std::optional<mapbeacons::BeaconBand> band = mapbeacons::bandOf(conv::Val(BeaconRig->dial()));
    if (!band) {
        CLRALL();
        ui::msgBox(QStringLiteral("Beacons not supported on this band"));
        BeaconWatch = false;
        Shape1->hide();
        return;
    }
    if (band->band == QLatin1String("20"))
        CurBand = band->band;
    if (!band->beaconKhz.isEmpty())
        step([&] { BeaconRig->tune(band->beaconKhz); });
    CurBand = band->band;

    Beacon beacon;
    QString naText;
    if (!band->column) {
        if (!sixMetreBeacon(beacon))
            return;
        const SixMetreBeacon& pick = SixMetreBeaconList[static_cast<size_t>(SixMetrePick)];
        naText = pick.Call + u' ' + pick.Frequency;
    } else {
        const std::optional<int> row = mapbeacons::findBeacon(BeaconSchedule, *band->column, key);
        if (!row) {
            // Nothing to show: no marker, no bearing, no rotator turn.
            if (!scheduleMissingShown_) {
                scheduleMissingShown_ = true;
                Label24->setCaption(QStringLiteral("No beacon schedule for %1 m in %2")
                                        .arg(band->band, mapbeacons::ScheduleFileName));
            }
            return;
        }
        const mapbeacons::ScheduleRow& r = BeaconSchedule[static_cast<size_t>(*row)];
        beacon = {r.Name, r.Latitude, r.Longitude};
        naText = r.Name + u' ' + band->beaconKhz;
    }
    showBeacon(beacon, naText);
    if (!band->column && BeaconWatch)
        Label24->setCaption(SixMetreBeaconList[static_cast<size_t>(SixMetrePick)].Grid.left(4) + u' ' +
                            Label24->Caption());
}

bool WorldMap::sixMetreBeacon(Beacon& beacon)
{
    ui::DoEvents();
    ++SixMetreTickCount;
    if (SixMetreTickCount >= 5) {
        SixMetreTickCount = 0;
        return false;
    }
    if (SixMetreTickCount != 1)
        return false;
    ui::DoEvents();
    const mapbeacons::Region region =
        mapbeacons::regionOf(View(), USAMapOpen != 0, !Image12->isHidden() && Image2->isHidden());
    const std::function<double()> random = BeaconRandom ? BeaconRandom : std::function<double()>([this] {
        return std::uniform_real_distribution<double>(0.0, 1.0)(beaconEngine_);
    });
    const std::optional<int> pick = mapbeacons::drawSixMetre(SixMetreBeaconList, SixMetreBeaconCount, region, random);
    if (!pick)
        return false;
    SixMetrePick = static_cast<int16_t>(*pick);
    const SixMetreBeacon& entry = SixMetreBeaconList[static_cast<size_t>(*pick)];
    GetGrid(entry.Grid.left(4), QStringLiteral("NOGRID"));
    beacon.Name = entry.Call;
    beacon.Latitude = conv::Str(GridLat).trimmed();
    beacon.Longitude = conv::Str(-GridLon).trimmed();
    step([&] { BeaconRig->tune(entry.Frequency); });
    Label24->setCaption(entry.Description + u' ' + entry.Frequency);
    Lat1->setCaption(mapbeacons::wholeDegrees(GridLat));
    Lon1x->setCaption(mapbeacons::wholeDegrees(-GridLon));
    return true;
}

void WorldMap::showBeacon(const Beacon& beacon, const QString& naText)
{
    if (USAMapOpen) {
        // The North America map shows it in place of this one.
        step([&] {
            USAMap* na = ui::form<USAMap>();
            if (na->Check1->Value() != 1)
                na->Check1->setValue(1);
            na->PutSquare(conv::Val(beacon.Latitude), conv::Val(beacon.Longitude), 1);
            na->Text2->setText(naText);
        });
    } else {
        MarkerIndex = 1;
        if (WorldMapOpen) {
            CLRALL();
            PutIt(beacon.Name, QVariant(beacon.Latitude), QVariant(beacon.Longitude), MarkerIndex, 0);
        }
    }
    // Only a bearing worked out now turns the rotator: without an own
    // position the bearing label holds an older one.
    if (!CalcBearing(conv::Val(beacon.Latitude), conv::Val(beacon.Longitude)))
        return;
    if (AntContF* ant = ui::ifLoaded<AntContF>(); ant && Module::IsFormVisible(ant)) {
        step([&] {
            ant->IBearing->setText(Br->Caption());
            ant->SendIt();
        });
    }
}
