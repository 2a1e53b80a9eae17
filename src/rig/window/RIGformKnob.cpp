// The tuning knob's dot: one step round its ring per call, the shadow
// following 30 twips above and 60 to the left.
#include "rig/window/RIGform.h"

#include "ui/Twips.h"

const std::array<std::array<int, 2>, 19> RIGform::KnobDotRing = {{
    {2100, 4980}, {2175, 4920}, {2295, 4875}, {2400, 4875}, {2565, 4935}, {2685, 5040}, {2745, 5190},
    {2760, 5340}, {2745, 5475}, {2700, 5565}, {2610, 5655}, {2460, 5730}, {2295, 5745}, {2145, 5700},
    {2040, 5625}, {1935, 5520}, {1890, 5355}, {1905, 5190}, {1980, 5085},
}};

namespace {

// Moves the dot from the first ring position (in the order given) that it
// stands on to that position's neighbour; off the ring nothing moves.
void stepDot(RIGform& r, bool clockwise)
{
    constexpr int N = 19;
    const int top = ui::toTwips(r.Shape15->y());
    const int left = ui::toTwips(r.Shape15->x());
    for (int k = 0; k < N; ++k) {
        // Anticlockwise looks from position 1 upwards; clockwise from 1, then 19 downwards.
        const int at = clockwise ? (N - k) % N : k;
        if (RIGform::KnobDotRing[at][0] != top || RIGform::KnobDotRing[at][1] != left)
            continue;
        const auto& next = RIGform::KnobDotRing[(at + (clockwise ? N - 1 : 1)) % N];
        r.Shape15->move(ui::toPixels(next[1]), ui::toPixels(next[0]));
        r.Shape12->move(ui::toPixels(next[1] - 60), ui::toPixels(next[0] - 30));
        return;
    }
}

} // namespace

void RIGform::CircleLeft(const QString& text)
{
    (void)text;
    stepDot(*this, false);
}

void RIGform::CircleRight(const QString& text)
{
    (void)text;
    stepDot(*this, true);
}
