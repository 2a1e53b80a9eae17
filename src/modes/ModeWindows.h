#pragma once
// The SSTV window and the digital-mode window.
#include "core/PlaceholderForm.h"
#include "modes/ModemControl.h"

#include <QLabel>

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
    QVKVARIF() : PlaceholderForm(QStringLiteral("QVKVARIF"), QStringLiteral("PSK and RTTY")) {}
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // The modem control; touching it through ui::form<QVKVARIF>() loads the
    // window (it stays hidden).
    ModemControl MMVARI;
    // Voice commands: tune the modem to the next signal down or up (arrive
    // with the digital-mode window; until then the modem stays).
    void MoveLft() {}
    void MoveRgt() {}
};

// The sound mixer.
class MixerWin : public PlaceholderForm
{
    Q_OBJECT
public:
    MixerWin() : PlaceholderForm(QStringLiteral("MixerWin"), QStringLiteral("Mixer")) {}
};
