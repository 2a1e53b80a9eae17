#include "modes/MixerWin.h"

#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QSignalBlocker>

MixerWin::MixerWin()
{
    using lookupui::place;
    setObjectName(QStringLiteral("MixerWin"));
    setWindowTitle(QStringLiteral("QVK Mixer"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    cboDevMode = new ui::ComboBox(this);
    cboDevMode->setObjectName(QStringLiteral("cboDevMode"));
    cboDevMode->setEditable(false);
    cboDevMode->setAccessibleName(QStringLiteral("Device kind"));
    for (const char* kind : {"WaveIn", "WaveOut", "MidiIn", "MidiOut", "Mixer"})
        cboDevMode->AddItem(QString::fromLatin1(kind));
    cboDev = new ui::ComboBox(this);
    cboDev->setObjectName(QStringLiteral("cboDev"));
    cboDev->setEditable(false);
    cboDev->setAccessibleName(QStringLiteral("Mixer device"));
    HScroll1 = new ui::ScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(QStringLiteral("Volume"));
    HScroll1->setMin(0);
    HScroll1->setMax(100);
    HScroll1->setLargeChange(10);
    {
        const QSignalBlocker block(HScroll1);
        HScroll1->setValue(50);
    }
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Local or remote mixer"));
    Option1[0] = new QRadioButton(QStringLiteral("Local"), Frame1);
    Option1[1] = new QRadioButton(QStringLiteral("Remote"), Frame1);
    for (size_t i = 0; i < Option1.size(); ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setAccessibleName(Option1[i]->text());
    }
    Option1[0]->setChecked(true);
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Help"));
    place(cboDevMode, 120, 120, 1800, 315);
    place(cboDev, 2040, 120, 3600, 315);
    place(HScroll1, 120, 600, 5520, 255);
    place(Frame1, 120, 1020, 2400, 480);
    place(Option1[0], 60, 120, 1050, 255);
    place(Option1[1], 1200, 120, 1050, 255);
    place(Command1, 3720, 1080, 900, 420);
    place(Command2, 4740, 1080, 900, 420);
    resize(ui::toPixels(5760), ui::toPixels(1620));
    setCancelButton(Command1);

    connect(cboDevMode, &ui::ComboBox::Click, this, &MixerWin::cboDevMode_Click);
    connect(cboDev, &ui::ComboBox::Click, this, &MixerWin::cboDev_Click);
    connect(HScroll1, &ui::ScrollBar::Change, this, &MixerWin::HScroll1_Change);
    for (int i = 0; i < 2; ++i)
        connect(Option1[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(Command1, &QPushButton::clicked, this, &MixerWin::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MixerWin::Command2_Click);
}

int32_t MixerWin::kindOfPosition(int position)
{
    static constexpr int32_t kinds[5] = {clsWinMixer::kWaveIn, clsWinMixer::kWaveOut, clsWinMixer::kMidiIn,
                                         clsWinMixer::kMidiOut, clsWinMixer::kMixer};
    return position >= 0 && position < 5 ? kinds[position] : -1;
}

bool MixerWin::remote() const { return Option1[1]->isChecked() && ClientMode; }

void MixerWin::request(const QString& name, int value)
{
    if (RIGform* rig = ui::ifLoaded<RIGform>())
        rig->EchoBack1(name, QString::number(value));
}

void MixerWin::Form_Load()
{
    if (ShuttingDown)
        return;
    Mixer = std::make_unique<clsWinMixer>();
    cboDevMode->setListIndex(4);
}

void MixerWin::Form_Unload(int& cancel)
{
    (void)cancel;
    Mixer.reset();
}

void MixerWin::listKind()
{
    DeviceKind = kindOfPosition(cboDevMode->ListIndex());
    if (Mixer)
        Mixer->DeviceClose();
    cboDev->Clear();
    const int32_t count = Mixer ? Mixer->DeviceCount(DeviceKind) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const QString name = Mixer->DeviceName(i, DeviceKind);
        cboDev->AddItem(name.left(name.indexOf(QChar(0)) < 0 ? name.size() : name.indexOf(QChar(0))));
    }
}

void MixerWin::cboDevMode_Click()
{
    if (remote()) {
        request(QStringLiteral("CBODEVMODE"), cboDevMode->ListIndex());
        return;
    }
    listKind();
    // The first device, whose level the slider then shows.
    if (cboDev->ListCount() > 0)
        cboDev->setListIndex(0);
}

void MixerWin::cboDev_Click()
{
    // Emptying the list chooses no device.
    const int at = cboDev->ListIndex();
    if (at < 0)
        return;
    if (remote()) {
        request(QStringLiteral("CBODEV"), at);
        HScroll1->setValue(50);
        return;
    }
    if (!Mixer)
        return;
    Mixer->DeviceClose();
    if (!Mixer->DeviceOpen(at, DeviceKind)) {
        ui::msgBox(QStringLiteral("Couldn't open the device!"), ui::vbExclamation);
        return;
    }
    // The slider shows the device's level as it stands; a device without
    // one starts at the middle.
    const int32_t level = levelLine() >= 0 ? Mixer->DestinationVolume(levelLine(), -1) : -1;
    const QSignalBlocker quiet(HScroll1);
    HScroll1->setValue(level >= 0 ? level : 50);
}

int32_t MixerWin::levelLine() const
{
    if (DeviceKind == clsWinMixer::kWaveIn)
        return 1;
    if (DeviceKind == clsWinMixer::kWaveOut || DeviceKind == clsWinMixer::kMixer)
        return 0;
    return -1;
}

void MixerWin::HScroll1_Change()
{
    if (remote()) {
        request(QStringLiteral("MIXSCROLL"), HScroll1->Value());
        return;
    }
    if (!Mixer)
        return;
    // The chosen device's own level; a line that is not there is passed over.
    try {
        if (levelLine() >= 0)
            Mixer->setDestinationVolume(levelLine(), -1, HScroll1->Value());
    } catch (const std::exception&) {
    }
}

void MixerWin::Option1_Click(int index)
{
    if (index == 1) {
        cboDev->Clear();
        request(QStringLiteral("MIXER"), cboDevMode->ListIndex());
    } else {
        cboDevMode_Click();
    }
}

void MixerWin::Command1_Click()
{
    if (remote())
        request(QStringLiteral("MIXCLOSE"), 1);
    ui::unload(this);
}

void MixerWin::Command2_Click()
{
    ui::msgBox(QStringLiteral(
        "If 'LOCAL' is selected all operations are performed on local devices. If 'REMOTE' is selected then the combo boxes "
        "will be populated from the server and any selection made will be sent back to the Server. You simply select the "
        "driver that you want to control and then move the slider left or right to control the Volume/Record level of the "
        "device."));
}

QString MixerWin::GetCombo(int position)
{
    if (!isVisible())
        Show();
    cboDevMode->setListIndex(position);
    if (kindOfPosition(position) >= 0)
        DeviceKind = kindOfPosition(position);
    if (Mixer)
        Mixer->DeviceClose();
    cboDev->Clear();
    QString reply = QStringLiteral("MIX//");
    const int32_t count = Mixer ? Mixer->DeviceCount(DeviceKind) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const QString name = Mixer->DeviceName(i, DeviceKind);
        const qsizetype nul = name.indexOf(QChar(0));
        cboDev->AddItem(nul < 0 ? name : name.left(nul));
        reply += name + u',';
    }
    return reply;
}
