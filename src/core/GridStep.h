#pragma once
// The grid longitude step: from a whole-degree west longitude and a locator
// field's western edge to the tens digit of the locator square number.

namespace gridstep {

// first := second - first; the result is 10 x the number of the thresholds
// 2, 4 ... 18 that the new first exceeds (0 to 90).
int LonStep(double& first, double second);

} // namespace gridstep
