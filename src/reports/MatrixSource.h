#pragma once
// What both multiplier displays read for their matrix: the contest's list
// registries, the worked registries with their token indexes, and table
// Country of PREFIX.MDB in the order of its index "Entity".
#include "reports/MultMatrix.h"

#include "contest/lookup/PrefixTable.h"

#include <vector>

class Kestrion;

namespace multmatrix {

// One display's copy of what its builds read. The indexes and the table's
// order are kept between builds and brought up to date with what they were
// made from; the input read() fills stays valid until its next call, so a
// display keeps a source of its own.
class MatrixSource
{
public:
    // Fills the input and the options the contest decides (prefix mode,
    // entity keys) from the program's registries.
    void read(Input& in, Options& options);

private:
    IndexedRegistry list_;
    IndexedRegistry table_;
    prefix::PrefixTable country_;
    std::vector<const prefix::CountryRecord*> ordered_;
    const prefix::CountryRecord* orderedFrom_ = nullptr;
    qsizetype orderedSize_ = -1;
};

// When the main multiplier registry is empty, asks the contest once per log
// and contest to refresh itself (Kestrion.ContestInit "REFRESH").
void refreshOnce(Kestrion& k);

} // namespace multmatrix
