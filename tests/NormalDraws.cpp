#include "NormalDraws.h"

#include <random>

namespace qvktest {

std::vector<double> normalDraws(uint32_t seed, double mean, double stddev, size_t count)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> draw(mean, stddev);
    std::vector<double> out(count);
    for (double& v : out)
        v = draw(random);
    return out;
}

} // namespace qvktest
