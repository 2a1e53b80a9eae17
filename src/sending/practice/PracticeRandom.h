#pragma once
// The practice simulator's random numbers. The program re-seeds them from
// the clock before its draws; a fixed seed makes every run draw the same
// callers (tests, and repeatable practice runs).
#include <cstdint>
#include <optional>

namespace practice {

class PracticeRandom
{
public:
    // Uniform in [0, 1).
    static double next();
    // Re-seeds from the clock; with a fixed seed it does nothing, so that a
    // run is one reproducible sequence.
    static void randomize();
    // Fixes the seed (the sequence starts afresh) or, with nullopt, returns
    // to clock seeding.
    static void setFixedSeed(std::optional<uint32_t> seed);
};

} // namespace practice
