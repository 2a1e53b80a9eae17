#include "sending/practice/PracticeRandom.h"

#include <QDateTime>
#include <random>

namespace practice {

namespace {
struct Source
{
    std::mt19937 engine{std::random_device{}()};
    std::optional<uint32_t> fixedSeed;
};
Source& source()
{
    static Source s;
    return s;
}
} // namespace

double PracticeRandom::next()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(source().engine);
}

void PracticeRandom::randomize()
{
    if (!source().fixedSeed)
        source().engine.seed(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch() ^ std::random_device{}()));
}

void PracticeRandom::setFixedSeed(std::optional<uint32_t> seed)
{
    source().fixedSeed = seed;
    if (seed)
        source().engine.seed(*seed);
}

} // namespace practice
