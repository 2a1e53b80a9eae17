// The display's colour: background, the thirteen display fields and, on a
// dark display, the lamps and the power, link and polling buttons.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "rig/window/RigWindowRules.h"

#include <QLineEdit>

void RIGform::ScreenC(const QString& text)
{
    (void)text;
    const double d = DisplaySchemeActive;
    try {
        QWidget* const fields[] = {Text4,   VFOBText, MsgArea,  Label13, Mode,   Label3, VFO,
                                   RIGGMT,  Channel,  FreqDisp, FromF,   Label4, ToF};
        const double textColour = d == 1 ? 0xC0C000 : 0;
        for (QWidget* f : fields)
            rigpanel::setFore(f, textColour);
        if (d == 0) {
            Shape2->hide();
            Command1->setColorButtonUp(rigpanel::ole(ButtonOffColor));
            CandyButton2->setColorButtonUp(rigpanel::ole(ButtonOffColor));
            PollOn->hide();
            Polling->setColorButtonUp(rigpanel::ole(ButtonOffColor));
            for (QFrame* lamp : {Novice, General, Advanced, Extra})
                lamp->hide();
        }
        // 16 shows as near-black; every other value is its own colour.
        const double back = d == 16 ? 0x000010 : d;
        QWidget* const backs[] = {Text4,  VFOBText, MsgArea, Shape1,  Label13, Novice, Mode,   Label3, VFO,
                                  RIGGMT, Channel,  FreqDisp, FromF,  Label4,  ToF,    Shape1, Shape4, Extra};
        for (QWidget* w : backs)
            rigpanel::setBack(w, back);
        Shape1->setProperty("FillColor", rigpanel::ole(back));
        rigpanel::setBack(Extra, back);
        Shape4->setProperty("FillColor", rigpanel::ole(back));
        if (d == 16) {
            for (QFrame* lamp : {Novice, General, Extra, Advanced})
                lamp->hide();
            for (QWidget* f : fields)
                rigpanel::setFore(f, 0xFFFF80);
        }
        // A rig switched off shows a dark display; with no rig set up at
        // all its message line says so, readable, and where one is chosen.
        if (d == 0 && rigwindow::noRigNamed(RigDef.RigName)) {
            MsgArea->setText(rigwindow::NoRigNotice);
            // The narrow line shows the notice from its start.
            MsgArea->setCursorPosition(0);
            MsgArea->setToolTip(rigwindow::NoRigTip);
            rigpanel::setFore(MsgArea, 0xFFFFFF);
        } else if (MsgArea->text() == rigwindow::NoRigNotice) {
            MsgArea->clear();
            MsgArea->setToolTip(QString());
        }
    } catch (const std::exception& e) {
        rigpanel::showError(e);
    }
}
