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
    QString recordBand = std::exchange(CurBand, station->band_);
    QString recordFrequency = std::exchange(CurrentFreq, station->frequency_);
    // The turn may end in an exception of a handler: the record's values
    // and the running import are given back either way.
    struct Back
    {
        StationBand* station;
        QString& band;
        QString& frequency;
        ~Back()
        {
            station->band_ = std::exchange(CurBand, std::move(band));
            station->frequency_ = std::exchange(CurrentFreq, std::move(frequency));
            runningStationBand = station;
        }
    } back{station, recordBand, recordFrequency};
    events();
}

} // namespace adifimport
