#pragma once
// Program-wide values of the contest definitions and rescoring.
#include <cstdint>

// The entry screen's automatic report switch; starts from AutoRstSetting.
inline int16_t AutoRSTOn = 0;
