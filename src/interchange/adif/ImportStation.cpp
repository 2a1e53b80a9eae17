#include "interchange/adif/ImportStation.h"

#include "entry/MainWindowState.h"
#include "rig/cat/RigState.h"

#include <utility>

namespace adifimport {

namespace {
StationBand* runningStationBand = nullptr;
}

StationBand::StationBand() : band_(CurBand), frequency_(CurrentFreq), outer_(runningStationBand)
{
    runningStationBand = this;
}

StationBand::~StationBand()
{
    runningStationBand = outer_;
    CurBand = band_;
    CurrentFreq = frequency_;
}

void StationBand::turn(const std::function<void()>& events)
{
    StationBand* station = std::exchange(runningStationBand, nullptr);
    if (!station) {
        events();
        return;
    }
    // The station's values and the record's change places for the turn and
    // back after it (the station's as the turn left them): a turn comes at
    // every record, and a swap copies no text. The turn may end in an
    // exception of a handler: the record's values and the running import
    // are given back either way.
    const auto swapValues = [station] {
        std::swap(CurBand, station->band_);
        std::swap(CurrentFreq, station->frequency_);
    };
    swapValues();
    struct Back
    {
        StationBand* station;
        const decltype(swapValues)& swapBack;
        ~Back()
        {
            swapBack();
            runningStationBand = station;
        }
    } back{station, swapValues};
    events();
}

} // namespace adifimport
