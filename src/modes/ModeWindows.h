#pragma once
// The SSTV window and the digital-mode window.
#include "core/PlaceholderForm.h"
#include "modes/ModemControl.h"

#include "ui/Controls.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <array>

class QVKSSTVF : public PlaceholderForm
{
    Q_OBJECT
public:
    QVKSSTVF() : PlaceholderForm(QStringLiteral("QVKSSTVF"), QStringLiteral("Slow Scan TV")) {}
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // Composes the transmit picture with the overlay lines of PictureF, and
    // transmits it (SSTVSending while it goes out). Both arrive with the SSTV
    // window's own work; until then no picture is made or sent.
    void PutPic() {}
    void XMITIT() {}
};

// The SSTV picture editor; Label1 is the overlay text line of the picture.
class PictureF : public PlaceholderForm
{
    Q_OBJECT
public:
    PictureF() : PlaceholderForm(QStringLiteral("PictureF"), QStringLiteral("Picture"))
    {
        Label1 = new QLabel(this);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label1->setAccessibleName(QStringLiteral("Overlay text"));
        Body->addWidget(Label1);
    }
    QLabel* Label1;
};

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
