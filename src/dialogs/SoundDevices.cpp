#include "dialogs/SoundDevices.h"

#include "core/startup/StartupState.h"
#include "dialogs/DialogsState.h"
#include "lookup/LookupControls.h"
#include "modes/ModeWindows.h"
#include "modes/digital/DigitalOptions.h"
#include "rig/scan/SoundMeter.h"
#include "ui/Twips.h"

#include <QEvent>

SoundDevices::SoundDevices()
{
    using lookupui::place;
    setObjectName(QStringLiteral("SoundDevices"));
    setWindowTitle(QStringLiteral("Sound Devices"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Receive Devices"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Transmit Devices"));
    cmbDevices = new ui::ComboBox(this);
    cmbDevices->setObjectName(QStringLiteral("cmbDevices"));
    cmbDevices->setEditable(false);
    Cmb1Devices = new ui::ComboBox(this);
    Cmb1Devices->setObjectName(QStringLiteral("Cmb1Devices"));
    Cmb1Devices->setEditable(false);
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Apply"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    nameLists();
    place(Label1, 570, 270, 3225, 255);
    place(cmbDevices, 570, 570, 3225, 315);
    place(Label2, 4260, 270, 3225, 255);
    place(Cmb1Devices, 4260, 585, 3225, 315);
    place(Command2, 1920, 1560, 795, 450);
    place(Command1, 3000, 1560, 795, 450);
    resize(ui::toPixels(7665), ui::toPixels(2220));
    setCancelButton(Command1);
    Cmb1Devices->installEventFilter(this);
    connect(cmbDevices, &ui::ComboBox::Click, this, &SoundDevices::cmbDevices_Click);
    connect(Cmb1Devices, &ui::ComboBox::Click, this, &SoundDevices::Cmb1Devices_Click);
    connect(Command1, &QPushButton::clicked, this, &SoundDevices::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SoundDevices::Command2_Click);
}

SoundDevices::~SoundDevices() { Cmb1Devices->removeEventFilter(this); }

void SoundDevices::sendPair()
{
    ui::form<QVKVARIF>()->MMVARI.SetProperty(ModemControl::kSoundDevices, digitalopts::devicePair(VariRxIndex, VariTxIndex));
}

void SoundDevices::nameLists()
{
    // The lists are read by the headings above them, which the openers set.
    cmbDevices->setAccessibleName(Label1->text());
    Cmb1Devices->setAccessibleName(Label2->text());
}

void SoundDevices::Form_Activate() { nameLists(); }

void SoundDevices::Form_Load()
{
    if (ShuttingDown)
        return;
    SoundMeter::FillCmb1Devices(this);
    SoundMeter::FillCmbDevices(this);
    if (SoundDevicesMode == 1)
        sendPair();
}

void SoundDevices::Form_Unload(int& cancel)
{
    (void)cancel;
    Cmb1Focused = 0;
    if (SoundDevicesMode == 1) {
        sendPair();
        SoundDevicesMode = 0;
    } else {
        SoundMeter::FillCmbDevices(this);
    }
}

void SoundDevices::cmbDevices_Click()
{
    // Emptying the list before a fill chooses nothing: the saved position stays.
    const int at = cmbDevices->ListIndex();
    if (at < 0)
        return;
    (SoundDevicesMode == 1 ? VariRxIndex : PgmInIndex) = static_cast<int16_t>(at);
}

void SoundDevices::Cmb1Devices_Click()
{
    const int at = Cmb1Devices->ListIndex();
    if (!Cmb1Focused || at < 0)
        return;
    (SoundDevicesMode == 1 ? VariTxIndex : PgmOutIndex) = static_cast<int16_t>(at);
}

void SoundDevices::Cmb1Devices_GotFocus() { Cmb1Focused = -1; }
void SoundDevices::Cmb1Devices_LostFocus() { Cmb1Focused = 0; }

void SoundDevices::Command1_Click() { ui::unload(this); }

void SoundDevices::Command2_Click()
{
    if (SoundDevicesMode == 1)
        sendPair();
    else
        SoundMeter::FillCmbDevices(this);
}

bool SoundDevices::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Cmb1Devices) {
        if (event->type() == QEvent::FocusIn)
            Cmb1Devices_GotFocus();
        else if (event->type() == QEvent::FocusOut)
            Cmb1Devices_LostFocus();
    }
    return false;
}
