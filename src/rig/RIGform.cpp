#include "rig/RIGform.h"

#include "core/CandyButton.h"
#include "core/ColorMath.h"
#include "rig/RigState.h"
#include "ui/Twips.h"

#include <cmath>

namespace {
ColorMath::OleColor colourOf(double value) { return static_cast<ColorMath::OleColor>(static_cast<int64_t>(value)); }
} // namespace

RIGform::RIGform()
{
    int left = 0;
    for (int n = 1; n <= 17; ++n) {
        if (n == 2)
            continue;
        auto* picture = new ui::PictureBox(this);
        picture->setObjectName(QStringLiteral("Picture6_%1").arg(n));
        picture->setGeometry(ui::toPixels(left), 0, ui::toPixels(150), ui::toPixels(960));
        Picture6[static_cast<size_t>(n)] = picture;
        left += 150;
    }
}

void RIGform::SetBColor()
{
    if (ButtonBrightColor == 0)
        ButtonBrightColor = ButtonUpColor;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorMath::ToQColor(colourOf(PanelBackColor)));
    setPalette(pal);
    setAutoFillBackground(true);
    for (CandyButton* b : findChildren<CandyButton*>()) {
        b->setColorButtonUp(colourOf(ButtonUpColor));
        b->setColorBright(colourOf(ButtonBrightColor));
        b->setForeColor(colourOf(ButtonTextColor));
        b->setSTYLE(static_cast<int32_t>(ButtonStyle));
    }
}
