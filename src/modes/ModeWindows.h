#pragma once
// The digital-mode window and the mixer; the SSTV window is in SstvWindow.h.
#include "core/PlaceholderForm.h"
#include "modes/ModemControl.h"
#include "modes/SstvWindow.h"

#include "ui/Controls.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <array>

class QVKVARIF : public PlaceholderForm
{
    Q_OBJECT
public:
    QVKVARIF();
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // The modem control; touching it through ui::form<QVKVARIF>() loads the
    // window (it stays hidden).
    ModemControl MMVARI;
    // Voice commands: tune the modem to the next signal down or up (arrive
    // with the digital-mode window; until then the modem stays).
    void MoveLft() {}
    void MoveRgt() {}
    // The remote station's sound devices (checked items): its default
    // device and devices 1 to 10; a link client's server names and ticks them.
    QAction* RDEFAULT;
    std::array<QAction*, 10> RTXS{};
    // The receive windows; element 0 is the main one.
    std::array<QPlainTextEdit*, 1> RxWindow{};
};

// The sound mixer.
class MixerWin : public PlaceholderForm
{
    Q_OBJECT
public:
    MixerWin();
    // The mixer devices (a link client's list comes from its server).
    ui::ComboBox* cboDev;
};
