#pragma once
// The Contest Log page rescans the log the first time it is shown. A pass
// that shows the page and then changes the log, and so has the log rescanned
// after it anyway (the scrub), lets the page leave its rescan to it: the
// first rescan would be of records the pass is about to change.
#include <cstdint>

// Set by the pass while it shows the page: the page takes itself as laid
// out without rescanning, and sets ContestTabRescanOwed.
inline int16_t ContestTabRescanDeferred = 0;
// The page left its rescan to the pass, which runs it whatever it changed.
inline int16_t ContestTabRescanOwed = 0;
