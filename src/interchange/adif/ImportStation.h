#pragma once
// The station's band and frequency while a file's import runs. The scorer
// passes each record through the program's current band and frequency, but
// what happens at the import's turns of the event loop is the station's: a
// contact the operator types meanwhile, a report of the rig's dial. Each
// turn runs with the station's band and frequency in place and gives the
// record's back after it; the import's end gives the station's back.
#include <QString>

#include <functional>

namespace adifimport {

class StationBand
{
public:
    // Takes the station's band and frequency as they stand.
    StationBand();
    ~StationBand();
    StationBand(const StationBand&) = delete;
    StationBand& operator=(const StationBand&) = delete;

    // Runs one turn of the event loop as the station. Without an import
    // running, or inside a turn already, it only runs the turn.
    static void turn(const std::function<void()>& events);

private:
    QString band_;
    QString frequency_;
    StationBand* outer_;
};

} // namespace adifimport
