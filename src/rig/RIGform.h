#pragma once
// The rig window. So far it holds what the button and slider controls use of
// it: the slider pictures and the routine that applies the panel colours.
#include "ui/Form.h"
#include "ui/PictureBox.h"

#include <array>

class RIGform : public ui::Form
{
    Q_OBJECT
public:
    RIGform();

    // Slider pictures, elements 1 and 3 to 17 (there is no element 2), each
    // 150 x 960 twips, side by side in one row.
    std::array<ui::PictureBox*, 18> Picture6{};

    // Applies the panel colours: the window's background takes
    // PanelBackColor, and every button of the window its face, bright,
    // caption colour and look (a bright colour of 0 first becomes the face
    // colour).
    void SetBColor();
};
