#include "dialogs/MMVariSet.h"

#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "modes/ModeWindows.h"
#include "modes/digital/DigitalOptions.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

namespace mmvariset {

using digitalopts::kExclusiveKey;
using digitalopts::kInvertKey;
using digitalopts::kOutputKey;
using digitalopts::kPortKey;

Read readLines(const QStringList& lines)
{
    Read r;
    for (const QString& line : lines) {
        if (const auto port = digitalopts::portFromLine(line))
            r.port = port->left(20);
        if (const auto on = digitalopts::optionFromLine(line, kOutputKey))
            r.output = on;
        if (const auto on = digitalopts::optionFromLine(line, kInvertKey))
            r.invert = on;
        if (const auto on = digitalopts::optionFromLine(line, kExclusiveKey))
            r.exclusive = on;
    }
    return r;
}

QStringList rewriteLines(const QStringList& lines, const Setup& setup)
{
    const QString keys[4] = {kPortKey, kOutputKey, kInvertKey, kExclusiveKey};
    const QString written[4] = {kPortKey + setup.port, digitalopts::optionLine(kOutputKey, setup.output),
                                digitalopts::optionLine(kInvertKey, setup.invert),
                                digitalopts::optionLine(kExclusiveKey, setup.exclusive)};
    bool met[4] = {false, false, false, false};
    QStringList out;
    for (QString line : lines) {
        // A replaced line is the one the later keys are tested against.
        for (int k = 0; k < 4; ++k)
            if (line.contains(keys[k])) {
                line = written[k];
                met[k] = true;
            }
        out << line;
    }
    for (int k = 0; k < 4; ++k)
        if (!met[k])
            out << written[k];
    return out;
}

} // namespace mmvariset

namespace {

ModemControl& modem() { return ui::form<QVKVARIF>()->MMVARI; }

// A step of a port change that fails is passed over.
template <class F> void portStep(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

MMVariSet::MMVariSet()
{
    using lookupui::place;
    setObjectName(QStringLiteral("MMVariSet"));
    setWindowTitle(QStringLiteral("Setup"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Label1 = lookupui::label(this, "Label1", QStringLiteral("PTT "));
    Combo3 = new ui::ComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setAccessibleName(QStringLiteral("PTT port"));
    Combo3->AddItem(QStringLiteral("NONE"));
    for (int n = 1; n <= 16; ++n)
        Combo3->AddItem(QStringLiteral("COM%1").arg(n));
    Combo3->AddItem(QStringLiteral("EXTFSK"));
    Combo3->AddItem(QStringLiteral("fsk8250"));
    Combo3->setText(QStringLiteral("NONE"));
    Check3 = lookupui::checkBox(this, "Check3", QStringLiteral("Exclusive"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("FSK(RTTY)"));
    Check1 = lookupui::checkBox(this, "Check1", QStringLiteral("Output"));
    Check1->setAccessibleName(QStringLiteral("FSK Output"));
    Check2 = lookupui::checkBox(this, "Check2", QStringLiteral("Invert Signal"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Help"));
    place(Label1, 120, 120, 1500, 255);
    place(Combo3, 120, 390, 2160, 315);
    place(Check3, 120, 810, 1800, 255);
    place(Label2, 2520, 120, 1800, 255);
    place(Check1, 2520, 390, 1800, 255);
    place(Check2, 2520, 690, 1800, 255);
    place(Command1, 2520, 1740, 900, 420);
    place(Command2, 3540, 1740, 900, 420);
    resize(ui::toPixels(4560), ui::toPixels(2340));
    setCancelButton(Command1);

    connect(Combo3, qOverload<int>(&QComboBox::activated), this, &MMVariSet::Combo3_Click);
    connect(Check1, &ui::CheckBox::Click, this, &MMVariSet::Check1_Click);
    connect(Check2, &ui::CheckBox::Click, this, &MMVariSet::Check2_Click);
    connect(Check3, &ui::CheckBox::Click, this, &MMVariSet::Check3_Click);
    connect(Command1, &QPushButton::clicked, this, &MMVariSet::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MMVariSet::Command2_Click);
}

void MMVariSet::Form_Load()
{
    if (ShuttingDown)
        return;
    GetINI();
}

void MMVariSet::GetINI()
{
    QStringList lines;
    if (!platform::readLines(posfile::path(digitalopts::kFile), lines))
        return;
    for (const QString& line : lines) {
        const mmvariset::Read r = mmvariset::readLines({line});
        // Each value set is followed by a short pause, as the modem takes it.
        if (r.port) {
            Combo3->setText(*r.port);
            Module1::WaitSeconds(0.1);
        }
        if (r.output) {
            Check1->setValue(*r.output ? 1 : 0);
            Module1::WaitSeconds(0.1);
        }
        if (r.invert) {
            Check2->setValue(*r.invert ? 1 : 0);
            Module1::WaitSeconds(0.1);
        }
        if (r.exclusive) {
            Check3->setValue(*r.exclusive ? 1 : 0);
            Module1::WaitSeconds(0.1);
        }
    }
}

void MMVariSet::SaveIt()
{
    if (!isVisible())
        return;
    const QString path = posfile::path(digitalopts::kFile);
    QStringList lines;
    // A missing file is made with the four set-up lines.
    platform::readLines(path, lines);
    const mmvariset::Setup setup{Combo3->Text(), Check1->Value() == 1, Check2->Value() == 1, Check3->Value() == 1};
    posfile::write(digitalopts::kFile, mmvariset::rewriteLines(lines, setup));
}

void MMVariSet::Form_Unload(int& cancel)
{
    (void)cancel;
    SaveIt();
}

void MMVariSet::Check1_Click() { modem().SetProperty(ModemControl::kOutputOption, Check1->Value() == 1); }
void MMVariSet::Check2_Click() { modem().SetProperty(ModemControl::kInvertOption, Check2->Value() == 1); }
void MMVariSet::Check3_Click() { modem().SetProperty(ModemControl::kExclusiveOption, Check3->Value() == 1); }

void MMVariSet::Combo3_Click()
{
    const QString port = Combo3->Text();
    portStep([] { modem().SetProperty(ModemControl::kRun, false); });
    Module1::WaitSeconds(0.2);
    portStep([&] { modem().SetProperty(ModemControl::kPttPort, port); });
    portStep([] {
        QVKVARIF* digital = ui::form<QVKVARIF>();
        digital->CPE->setText(QStringLiteral("COM Port = ") + digital->MMVARI.Property(ModemControl::kPttPort).toString());
    });
    Module1::WaitSeconds(0.2);
    portStep([] { modem().SetProperty(ModemControl::kRun, true); });
    Module1::WaitSeconds(0.2);
    bool open = true;
    portStep([&] { open = modem().Property(ModemControl::kPttPortState).toInt() == 1; });
    if (port.left(3) == QLatin1String("COM") && !open)
        ui::msgBox(port + QStringLiteral(" failed to open"));
}

void MMVariSet::Command1_Click() { ui::unload(this); }

void MMVariSet::Command2_Click()
{
    ui::msgBox(QStringLiteral(
        "If you are using AFSK with the soundcard then these setups do not apply. For PTT select the Com port that will be "
        "used from the drop down. If you are using a USB port for your com or FSK port then select extfsk or fsk8250. If "
        "want to be able to select 75 baud or are using a hardware serial port then select fsk8250. Once extfsk or fsk8250 "
        "is selected you will be presented with a small window the next time you start the digital interface. You should "
        "select the com port from this window. If you do not check the Exclusive checkbox the comport will only be used when "
        "transmitting.  If you are using FSK instead of AFKS then check the output checkbox. Check the invert checkbox to "
        "invert the rtty signal. If you are not using FSK then most of the time you do not need to designate a PTT port since "
        "keying the transmitter is handled by the Cat interface. "));
}
