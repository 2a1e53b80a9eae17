// The rig window's function keys and FF keys, the split follow-up, the
// function memory buttons, and the Auto Info, noise reduction and meter face
// buttons.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/startup/StationSettings.h"
#include "platform/comms/Socket.h"
#include "rig/window/PanelWindows.h"
#include "rig/window/RigPanel.h"
#include "rig/window/RigPanelRules.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QPointer>

namespace {

// A button without an on/off pair switches its own lamp: the off colour
// lights it, any other colour puts it out.
void toggleUnlessPair(CandyButton* b, const QString& templ)
{
    if (!templ.contains(u'/'))
        rigpanel::light(b, rigpanel::isUnlit(b));
}

} // namespace

// ---- split ----

void RIGform::Switch()
{
    bool split = false;
    for (int n = 1; n <= 9 && !split; ++n) {
        const CandyButton* key = functionKey(n);
        split = key->Caption().toUpper() == QLatin1String("SPLT") && rigpanel::isLit(key);
    }
    if (!split)
        return;
    if (!VFOBText->text().isEmpty() && !XmitDot1->isHidden()) {
        FreqFromRig = 1;
        SplitSavedFreq = FreqDisp->text();
        FreqDisp->setText(VFOBText->text());
        FreqFromRig = 0;
    } else if (!SplitSavedFreq.isEmpty()) {
        FreqFromRig = 1;
        PendingRequestTag = QStringLiteral("F");
        SendData(QStringLiteral("XGETFREQ"));
        FreqFromRig = 0;
    }
}

// ---- function keys ----

void RIGform::functionKey_Click(int n)
{
    if (n >= 1 && n <= 9)
        SendData(QStringLiteral("XFN%1").arg(n));
}

void RIGform::functionKey_MouseDown(int n, int button)
{
    if (n < 1 || n > 9)
        return;
    rigpanel::speakName(*this, button, QStringLiteral("Function %1").arg(n));
    if (button != 2)
        return;
    // The key's note box opens in front of the panel.
    QLineEdit* note = Text5[static_cast<size_t>(n - 1)];
    note->setVisible(true);
    note->raise();
    note->setFocus();
}

void RIGform::functionKey_MouseMove(int n)
{
    if (n < 1 || n > 9)
        return;
    SwitchColor(QString());
    const QString desc = RigDef.Fdesc[static_cast<size_t>(n)];
    rigpanel::tip(functionKey(n), desc);
    rigpanel::mirror(*this, desc);
}

void RIGform::functionKey_MouseUp(int n)
{
    if (n < 1 || n > 9 || !rigpanel::speechOpen(*this))
        return;
    const CandyButton* key = functionKey(n);
    rigpanel::speak(key->Caption() + (rigpanel::isLit(key) ? QStringLiteral(" is off") : QStringLiteral(" is On")));
}

void RIGform::FF_Click(int n)
{
    if (n >= 1 && n <= 5)
        SendData(QStringLiteral("XFF%1").arg(n));
}

void RIGform::FF_MouseMove(int n)
{
    if (n < 1 || n > 5)
        return;
    CandyButton* key = FF[static_cast<size_t>(n)];
    const QString tip = RigDef.FFT[static_cast<size_t>(n)];
    rigpanel::tip(key, tip.isEmpty() ? QStringLiteral("FF%1 Tooltip for this button has not been defined in COMMAND. "
                                                      "Right click on Field to set tooltip")
                                           .arg(n)
                                     : tip);
    rigpanel::mirror(*this, key->toolTip());
}

// ---- function memories ----

void RIGform::Command23_Click()
{
    for (;;) {
        FnDesc = ui::inputBox(QStringLiteral("Enter a note for this memory location."));
        if (!FnDesc.contains(u'"'))
            break;
        ui::msgBox(QStringLiteral("Please do not include the 'QUOTE' sign in the text"));
    }
    // The note is the memory's description; no function key is marked on,
    // so a note that is a digit does not make the memory send that key.
    if (!FnDesc.isEmpty())
        UpdateRig(QString());
}

void RIGform::Command23_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Memory Set")); }

void RIGform::Command23_MouseMove()
{
    rigpanel::tip(Command23, QStringLiteral("Create an entry in the function definition log for this memory location"));
    rigpanel::mirror(*this, QStringLiteral("Memory Entry"));
}

void RIGform::Command31_MouseDown(int button)
{
    rigpanel::speakName(*this, button, QStringLiteral("Clear functions"));
    if (button == 1)
        DelFN();
    else
        ui::form<FNForm>()->Show();
}

void RIGform::Command31_MouseMove()
{
    rigpanel::tip(Command31, QStringLiteral("Left click to clear all function keys for this frequency. Right click for "
                                            "list of stored functions."));
    rigpanel::mirror(*this, QStringLiteral("Clear Fn"));
}

void RIGform::Command25_MouseDown(int button)
{
    rigpanel::speakName(*this, button, QStringLiteral("Display functions"));
    if (button != 1) {
        ui::form<ImpExp>()->Show();
        return;
    }
    std::array<QString, 10> captions;
    for (int n = 1; n <= 9; ++n)
        captions[static_cast<size_t>(n)] = functionKey(n)->Caption();
    ui::msgBox(RigPanelRules::functionList(captions, RigDef.Fdesc));
}

void RIGform::Command25_MouseMove()
{
    SwitchColor(QString());
    rigpanel::tip(Command25, QStringLiteral("Left click to see the function definitions. Right click to Import or "
                                            "Export function definitions."));
    rigpanel::mirror(*this, QStringLiteral("Function Definition"));
}

// ---- Auto Info, noise reduction, meter face ----

void RIGform::Command15_Click()
{
    toggleUnlessPair(Command15, RigDef.GENOFF);
    SendData(QStringLiteral("XAUTOINFO"));
    if (!rigpanel::speechOpen(*this))
        return;
    if (rigpanel::isLit(Command15))
        rigpanel::speak(QStringLiteral("Auto Info ON"));
    if (rigpanel::isUnlit(Command15))
        rigpanel::speak(QStringLiteral("Auto Info Off"));
}

void RIGform::Command15_MouseMove()
{
    // This tip is set whether prompts are wanted or not.
    const QString tip = RigDef.tooltip[9];
    Command15->setToolTip(tip.isEmpty() ? QStringLiteral("KENWOOD only AI, (Automatic Information) on/off") : tip);
    rigpanel::mirror(*this, Command15->toolTip());
}

void RIGform::Command15_MouseUp()
{
    QPointer<RIGform> self(this);
    ui::DoEvents();
    if (!self || !rigpanel::speechOpen(*this))
        return;
    rigpanel::speak(rigpanel::isLit(Command15) ? QStringLiteral("Auto Information is OFF")
                                               : QStringLiteral("Auto Information Is ON"));
}

void RIGform::Command42_Click()
{
    toggleUnlessPair(Command42, RigDef.User8);
    SendData(QStringLiteral("xUSER8"));
    if (ClientMode && !RemoteServerMode && !Shape9->isHidden())
        Winsock2->SendData(QStringLiteral("//Command42=%1@@").arg(static_cast<qint64>(Command42->ColorButtonUp())));
}

void RIGform::Command42_MouseMove()
{
    const QString tip = RigDef.tooltip[3];
    rigpanel::tip(Command42, tip.isEmpty() ? QStringLiteral("Turn on/off Noise Reduction") : tip);
}

void RIGform::Command42_MouseUp()
{
    QPointer<RIGform> self(this);
    ui::DoEvents();
    if (!self || !rigpanel::speechOpen(*this))
        return;
    rigpanel::speak(rigpanel::isLit(Command42) ? QStringLiteral("Noise Reduction is Off")
                                               : QStringLiteral("Noise Reduction is On"));
}

void RIGform::Command24_Click()
{
    if (MeterFaceChoice < 0 || MeterFaceChoice > 4)
        return;
    MeterFaceChoice = MeterFaceChoice == 4 ? 0 : static_cast<int16_t>(MeterFaceChoice + 1);
    ScreenM(QString());
}

void RIGform::Command24_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Change SWR Meter")); }

void RIGform::Command24_MouseMove()
{
    rigpanel::tip(Command24, QStringLiteral("Change type of SWR meter"));
    rigpanel::mirror(*this, QStringLiteral("Change SWR Meter"));
}
