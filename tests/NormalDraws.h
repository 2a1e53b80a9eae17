#pragma once
// The noise of the tests' generated sounds: draws of a normal distribution
// from a Mersenne twister of a given seed, the same numbers as
// std::normal_distribution gives drawing from std::mt19937 in turn. Built
// optimised beside the unoptimised test program (a long sound takes
// hundreds of thousands of draws).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qvktest {

std::vector<double> normalDraws(uint32_t seed, double mean, double stddev, size_t count);

} // namespace qvktest
