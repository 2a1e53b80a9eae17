#include "modes/digital/WindowLayout.h"

namespace digitallayout {

Placed resize(const Now& now, const std::function<int(int)>& asPlaced)
{
    Placed p;
    p.H = now.H < kMinHeight ? kMinHeight : now.H;
    if (now.dual && p.H < kMinDualHeight)
        p.H = kMinDualHeight;
    p.txTop = p.H - 1200;
    p.rxWidth = now.W - 200;
    if (now.W - 4100 > 0)
        p.viewWidth = now.W - 4100;
    if (now.rx0Height < 100) {
        p.rx0Height = 100;
        return p;
    }
    if (now.dual && now.rx1Height < 100) {
        p.rx1Height = 100;
        return p;
    }
    const int rowTop = asPlaced(static_cast<int>(p.H / 1.9));
    p.rowTop = rowTop;
    int rx0 = now.rx0Height;
    if (now.dual)
        rx0 = p.H - rowTop - kRowAllowance + 250;
    else if (p.H - 3200 > 100)
        rx0 = p.H - 3200;
    p.rx0Height = rx0;
    p.rx1Top = rowTop + 400;
    p.rx1Height = rx0;
    return p;
}

} // namespace digitallayout
