// The band chart's ticks for the current band.
#include "rig/window/RIGform.h"

#include "rig/window/RigPanel.h"
#include "ui/Twips.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Scale
{
    double spacing;
    int ticks;
};

// Spacing in twips and tick count by band; any other band takes 40 and 200.
Scale scaleOf(int16_t band)
{
    switch (band) {
    case 160: return {38.25, 200};
    case 80: return {30.55, 250};
    case 60: return {0, 5};
    case 40: return {25.47, 300};
    case 30: return {153, 50};
    case 20: return {21.85, 350};
    case 17: return {76.5, 100};
    case 15: return {34, 225};
    case 12: return {76.5, 100};
    case 10: return {38.25, 200};
    case 6: return {38.2, 200};
    case 2: return {38.2, 200};
    default: return {40, 200};
    }
}

constexpr int LongTop = 3450;
constexpr int ShortTop = 3550;
constexpr float SixtyLefts[5] = {7850, 6200, 4100, 3600, 240};

// Shows a tick at its place; the place in twips is kept in the tick's
// "Left" and "Top" properties, since a pixel cannot hold it exactly.
void place(ui::Label* tick, float left, int top)
{
    if (tick->isHidden())
        tick->show();
    if (tick->property("BackColor").toUInt() != 0xFFFFFF || tick->property("ForeColor").toUInt() != 0xFFFFFF) {
        rigpanel::setFore(tick, 0xFFFFFF);
        rigpanel::setBack(tick, 0xFFFFFF);
    }
    tick->setProperty("Left", left);
    tick->setProperty("Top", top);
    const QRect at(ui::toPixels(left), ui::toPixels(top), 1, ui::toPixels(150));
    if (tick->geometry() != at)
        tick->setGeometry(at);
}

} // namespace

void RIGform::ChartLines()
{
    try {
        // The spots stay while the chart is the band they were laid on (a
        // spot clicked there tunes within it); another band takes them off.
        if (ChartSpotsBand == 0 || ChartSpotsBand != BandCode) {
            ChartSpotsBand = 0;
            for (size_t i = 1; i <= 46; ++i)
                gh[i]->hide();
        }
        // Ticks the band does not use are hidden; the others are placed
        // (a tick that stays is not hidden and shown again).
        const Scale s = scaleOf(BandCode);
        for (size_t i = static_cast<size_t>(s.ticks) + 1; i <= 400; ++i)
            Label6[i]->hide();
        if (s.ticks == 5) {
            for (size_t i = 1; i <= 5; ++i)
                place(Label6[i], SixtyLefts[i - 1], LongTop);
            return;
        }
        int k = 0;
        for (int i = 1; i <= s.ticks; ++i) {
            ++k;
            const bool tenth = k == 10;
            if (tenth)
                k = 0;
            place(Label6[static_cast<size_t>(i)], static_cast<float>(200 + i * s.spacing), tenth ? LongTop : ShortTop);
        }
    } catch (const std::exception& e) {
        rigpanel::showError(e);
    }
}

void RIGform::spreadSpotMarkers()
{
    // A marker's place across is its frequency; its strip is 270 twips high.
    const int top = ui::toPixels(3360);
    const int full = ui::toPixels(270);
    const int maxLanes = std::max(1, full / 3);
    std::vector<ui::Label*> shown;
    for (size_t i = 1; i <= 46; ++i)
        if (gh[i] && !gh[i]->isHidden())
            shown.push_back(gh[i]);
    std::stable_sort(shown.begin(), shown.end(), [](const ui::Label* a, const ui::Label* b) { return a->x() < b->x(); });
    // Runs of markers that touch or overlap, each laid out on its own.
    for (size_t from = 0; from < shown.size();) {
        size_t to = from + 1;
        int end = shown[from]->x() + shown[from]->width();
        while (to < shown.size() && shown[to]->x() <= end) {
            end = std::max(end, shown[to]->x() + shown[to]->width());
            ++to;
        }
        // Each marker takes the first lane whose last marker it clears by a
        // pixel; with every lane taken, the lane that ends first.
        std::vector<int> laneEnd;
        std::vector<size_t> lane(to - from);
        for (size_t i = from; i < to; ++i) {
            const int x = shown[i]->x();
            auto free = std::find_if(laneEnd.begin(), laneEnd.end(), [x](int e) { return x > e; });
            if (free == laneEnd.end() && static_cast<int>(laneEnd.size()) < maxLanes)
                free = laneEnd.insert(laneEnd.end(), x - 1);
            if (free == laneEnd.end())
                free = std::min_element(laneEnd.begin(), laneEnd.end());
            *free = x + shown[i]->width();
            lane[i - from] = static_cast<size_t>(free - laneEnd.begin());
        }
        const int height = full / static_cast<int>(laneEnd.size());
        for (size_t i = from; i < to; ++i) {
            ui::Label* m = shown[i];
            const QRect at(m->x(), top + static_cast<int>(lane[i - from]) * height, m->width(),
                           laneEnd.size() == 1 ? full : height);
            if (m->geometry() != at)
                m->setGeometry(at);
        }
        from = to;
    }
}
