#pragma once
// How the digital-mode window's controls follow its size. H and W are the
// window's outer height and width in twips (its frame, title bar and menu
// bar included); control places are below the menu bar.
#include <functional>
#include <optional>

namespace digitallayout {

// The frame the window system adds around the window's inside (borders and
// title bar), in twips, so that H and W mean the same on every desktop.
inline constexpr int kFrameWidth = 120;
inline constexpr int kFrameHeight = 435;
inline constexpr int kMinHeight = 2900;     // any window
inline constexpr int kMinDualHeight = 4600; // with the sub channel's panel
inline constexpr int kSingleHeight = 4800;  // after leaving dual receive
inline constexpr int kDualHeight = 6335;    // after entering it (5535 + 800)
inline constexpr int kRowAllowance = 1935;  // taken off below the sub channel's row

// What the rule reads.
struct Now
{
    int H = 0;
    int W = 0;
    bool dual = false;         // the sub channel's panel is shown
    int rx0Height = 0;         // the receive windows' heights as they stand
    int rx1Height = 0;
};

// What it sets. Empty fields keep what the control has.
struct Placed
{
    int H = 0;                      // the window's height, raised to its minimum
    int txTop = 0;
    int rxWidth = 0;                // both receive windows and the transmit window
    std::optional<int> viewWidth;   // the spectrum view
    std::optional<int> rx0Height;
    std::optional<int> rx1Height;
    std::optional<int> rowTop;      // the sub channel's row
    std::optional<int> rx1Top;
};

// The rule. `asPlaced` gives the top a control reports once it is set to a
// twips value (whole screen pixels); a receive window lower than 100 is only
// raised to 100 in that pass.
Placed resize(const Now& now, const std::function<int(int)>& asPlaced);

} // namespace digitallayout
