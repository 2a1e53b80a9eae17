// The 6 m beacon file 50MeterBeacons.csv, read into the shared beacon table
// as the beacon list and the world map read it, then listed in file order
// and by call. The table holds at most 400 beacons, each with a call, and
// the rest are counted; every listed row is 40 characters and a line end;
// the call order lists every beacon once.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "dialogs/BeaconInfo.h"
#include "maps/SixMetreBeacons.h"

#include <algorithm>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_six_metre_beacons");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    fuzz::writeFile(beacons::FileName, bytes);
    FUZZ_CHECK(beacons::loadTable());
    FUZZ_CHECK(SixMetreBeaconCount >= 0 && SixMetreBeaconCount <= beacons::MaxBeacons);
    FUZZ_CHECK(SixMetreBeaconList[0].Call.isEmpty());
    for (int i = 1; i <= SixMetreBeaconCount; ++i) {
        FUZZ_CHECK(!SixMetreBeaconList[i].Call.isEmpty());
        FUZZ_CHECK(!SixMetreBeaconList[i].Call.contains(u','));
        FUZZ_CHECK(BeaconInfo::row(i).size() == 54);
    }
    if (SixMetreBeaconsLeftOut > 0)
        FUZZ_CHECK(SixMetreBeaconCount == beacons::MaxBeacons);
    std::vector<int> order = beacons::callOrder();
    FUZZ_CHECK(static_cast<int>(order.size()) == SixMetreBeaconCount);
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i)
        FUZZ_CHECK(order[i] == static_cast<int>(i) + 1);
    SixMetreBeaconList = {};
    SixMetreBeaconCount = 0;
    SixMetreBeaconsLeftOut = 0;
    return 0;
}
