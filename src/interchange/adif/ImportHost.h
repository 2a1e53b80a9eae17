#pragma once
// What every pass over an ADIF file asks of the window that runs it.
#include "interchange/adif/AdifProfile.h"

namespace adif {

class PassHost
{
public:
    virtual ~PassHost() = default;
    // Lets pending events run.
    virtual void processEvents() = 0;
    // The import window was closed: stop before the record in hand.
    virtual bool stopRequested() = 0;
    // Escape in the main window ("ESC" in its send box, which this clears
    // together with the rescan-busy flag).
    virtual bool escapeRequested() = 0;
    // The count of records dealt with, for the window.
    virtual void showCount(int records) = 0;
    // The special import pairs as the window holds them now: asked at every
    // record, and held by the host until it is asked again.
    virtual const ImportPairs& pairs() = 0;
};

// No special import pairs, for a host that has none.
inline const ImportPairs& noImportPairs()
{
    static const ImportPairs none;
    return none;
}

} // namespace adif
