/*
 * Switches single bits of a parallel port through the shared keyer object and shows the port's
 * byte on eight lights. A click sets its light first, but SetClearPort then redraws all eight from
 * the keyer's reply, so the reply has the last word. Bits 2 to 5 are left to AntContF while that
 * window is visible on the same port. Headings, inversion and the chosen port are kept in the
 * program's settings file, the place and the Front box in DirectPF.Pos; loading reads the
 * position, then asks the port, then applies the settings, and unloading writes both files.
 */
#include "station/DirectPF.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/comms/KeyerLibrary.h"
#include "rig/setup/PortConfig.h"
#include "speech/SpeechState.h"
#include "station/AntContF.h"
#include "ui/MouseCodes.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>

using lookupui::place;

namespace {

const QString kDirectPos = QStringLiteral("DirectPF.Pos");

// Button names and spoken prefixes by data bit.
const char* const kBitButton[8] = {"Command2", "Command3", "Command4", "Command5",
                                   "Command8", "Command7", "Command6", "Command1"};
const char* const kBitDot[8] = {"Ant1Dot", "Ant2Dot", "Ant3Dot", "Ant4Dot", "Ant5dot", "Ant6Dot", "Ant7Dot", "Ant8Dot"};
const char* const kBitSpoken[8] = {"Button Zero. Light is ",  "Button One. Light is ",  "Button Two. Light is ",
                                   "Button Three. Light is ", "Button Four. Light is ", "Button Five. Light is ",
                                   "Button Six. Light is ",   "Button Seven. Light is "};

// Leaves a blank where a minus sign would stand, so 1 is written as a blank and 1, and -1 as it
// is.
QString blankSigned(int n) { return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n); }

// A truth value as stored: the words True and False in any case, or a number.
std::optional<bool> truth(const QString& v)
{
    const QString t = v.trimmed().toUpper();
    if (t == QLatin1String("TRUE"))
        return true;
    if (t == QLatin1String("FALSE"))
        return false;
    // Any number but zero is true, so 1 and -1 both count. Text that is neither word nor number
    // gives nullopt, and readSettings then leaves the option as it was.
    if (conv::IsNumeric(t))
        return conv::Val(t) != 0;
    return std::nullopt;
}

} // namespace

DirectPF::DirectPF()
{
    setObjectName(QStringLiteral("DirectPF"));
    setWindowTitle(QStringLiteral("Direct Port Control"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Label1 = lookupui::label(this, "Label1",
                             QStringLiteral("This screen will toggle bits on the parallel port on and off and in turn can "
                                            "control external devices. See the help file for details on how to build "
                                            "the interface."));
    Label1->setWordWrap(true);
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Headings for port 1"));
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("Headings for port 2"));
    // Both headings share one place, so only one may be visible at a time; showHeading swaps them
    // with the port.
    Text2->hide();
    place(Label1, 120, 60, 5400, 615);
    place(Text1, 120, 720, 5400, 315);
    place(Text2, 120, 720, 5400, 315);
    // Left to right: bit 7 down to bit 0, as the headings read.
    for (int bit = 0; bit < 8; ++bit) {
        const auto i = static_cast<size_t>(bit);
        BitButton[i] = lookupui::button(this, kBitButton[i], QString::number(bit));
        BitButton[i]->setAccessibleName(QStringLiteral("Bit %1").arg(bit));
        BitDot[i] = lookupui::label(this, kBitDot[i], QString());
        BitDot[i]->setAccessibleName(QStringLiteral("Bit %1 light").arg(bit));
        // Bit 0 starts at 120 and each further bit 675 twips more to the right, which puts bit 7
        // at 4845, its 555 wide button ending at 5400.
        const int left = 120 + bit * 675;
        place(BitButton[i], left, 1140, 555, 375);
        place(BitDot[i], left + 180, 1620, 195, 195);
        setLight(bit, false);
        connect(BitButton[i], &QPushButton::clicked, this, [this, bit] { bitButton_Click(bit); });
    }
    Option1 = new QRadioButton(QStringLiteral("Port 1"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Port 2"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    // The group makes the ports exclusive: checking one unchecks the other. Only setOption leaves
    // both off.
    auto* ports = new QButtonGroup(this);
    ports->addButton(Option1);
    ports->addButton(Option2);
    portGroup_ = ports;
    // Checked before the toggled signals are connected below, so building the form does not reach
    // for the port.
    Option1->setChecked(true);
    Check1 = lookupui::checkBox(this, "Check1", QStringLiteral("Invert Signal"));
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    Close = lookupui::button(this, "Close", QStringLiteral("Close"));
    place(Option1, 120, 1980, 1095, 255);
    place(Option2, 1320, 1980, 1095, 255);
    place(Check1, 2520, 1980, 1575, 255);
    place(Front, 4200, 1980, 495, 255);
    place(Close, 4560, 2340, 975, 375);
    resize(ui::toPixels(5700), ui::toPixels(2880));

    // Choosing a port, by a click or from code, runs its click.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(Front, &ui::CheckBox::Click, this, &DirectPF::Front_Click);
    connect(Close, &QPushButton::clicked, this, &DirectPF::Close_Click);

    // The destructor walks this same list, so a widget added here also has its filter taken off
    // there.
    watched_ = {Option1, Option2, Check1, Text2, Close};
    watched_.insert(watched_.end(), BitButton.begin(), BitButton.end());
    for (QWidget* w : watched_) {
        // Without tracking, mouse moves arrive only while a button is held, and the tool tips set
        // in eventFilter depend on them.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

DirectPF::~DirectPF()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

// Gives 1 or 2 for the chosen port and 0 when neither is chosen, a state that stored settings can
// bring about.
int DirectPF::portCode() const
{
    if (Option2->isChecked())
        return 2;
    return Option1->isChecked() ? 1 : 0;
}

// Changes the display and the remembered state only; the port itself is never touched here.
void DirectPF::setLight(int bit, bool on)
{
    const auto i = static_cast<size_t>(bit);
    lit_[i] = on;
    BitDot[i]->setStyleSheet(on ? QStringLiteral("background: #ff0000; border-radius: 6px;")
                                : QStringLiteral("background: transparent;"));
    BitDot[i]->setAccessibleDescription(on ? QStringLiteral("on") : QStringLiteral("off"));
}

void DirectPF::SetLights(const QString& BN)
{
    // The text has bit 7 first, so bit 0 is read at position 7: 00000101 lights bits 0 and 2. A
    // text shorter than eight characters leaves the missing low bits dark.
    for (int bit = 0; bit < 8; ++bit) {
        const qsizetype pos = 7 - bit;
        setLight(bit, BN.size() > pos && BN[pos] == u'1');
    }
}

// STCLR is 1 to set the bit and 2 to clear it. BIT goes out raised by 2, so bit 0 is sent as 2 and
// bit 7 as 9. The callers that pass 8 name none of the eight buttons; what they use is the reply,
// which refreshes the lights.
void DirectPF::SetClearPort(int BIT, int STCLR)
{
    const int16_t result = antennactl::portBitKeyer().sendChar(
        700, 10, 255, static_cast<int16_t>(portCode()), static_cast<int16_t>(BIT + 2), 5000,
        static_cast<int16_t>(STCLR), Check1->Value() == 1 ? 1 : 0, PaddleComPort, KeyingPaddleFlag, 0);
    SetLights(antennactl::bitsOfByte(result));
}

void DirectPF::bitButton_Click(int bit)
{
    // Only these four bits are shared with the antenna window, which knows them as 1 to 4: bit 2
    // is its 1, bit 5 its 4. If it is loaded, visible and on the same port, it does the switching
    // and this method leaves the port alone.
    if (bit >= 2 && bit <= 5) {
        if (AntContF* ant = ui::ifLoaded<AntContF>(); ant && Module::IsFormVisible(ant)) {
            const int theirs = static_cast<int>(conv::Val(ant->PPort->text()));
            if (samePort(theirs)) {
                // With any other MSec value the click has no effect, since the return below holds
                // for both cases.
                if (conv::Val(ant->MSec->text()) == 0) {
                    ant->lightOnly(bit - 1);
                    ant->SendChar1(10, 255, 0, bit + 2, 0);
                }
                return;
            }
        }
    }
    if (lightOn(bit)) {
        // A first guess at the outcome. SetClearPort replaces it with the port's reply, so the
        // state spoken afterwards is the reported one, not the one asked for.
        setLight(bit, false);
        SetClearPort(bit, 2);
        if (SpeechOn)
            SpeechEcho(QString::fromLatin1(kBitSpoken[bit]) + (lightOn(bit) ? QStringLiteral("ON") : QStringLiteral("OFF")));
    } else {
        setLight(bit, true);
        SetClearPort(bit, 1);
    }
}

void DirectPF::setOption(QRadioButton* option, bool on)
{
    if (on) {
        // If this changes the option, toggled fires and the option's click asks the port; if it
        // was checked already, no signal comes and nothing is sent.
        option->setChecked(true);
        return;
    }
    // Neither port may be chosen (both stored False).
    ui::uncheck(option);
}

void DirectPF::showHeading()
{
    // With neither port chosen (code 0) the heading of port 1 is the one shown.
    Text1->setVisible(portCode() != 2);
    Text2->setVisible(portCode() == 2);
}

void DirectPF::Option1_Click()
{
    // By the time toggled arrives the new choice is in place, so portCode already names this port
    // and the lights become those of the port just chosen.
    SetClearPort(8, 2);
    showHeading();
}

void DirectPF::Option2_Click()
{
    SetClearPort(8, 2);
    showHeading();
}

void DirectPF::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void DirectPF::Close_Click() { ui::unload(this); }
void DirectPF::UnloadMe() { ui::unload(this); }

void DirectPF::Form_Load()
{
    if (ShuttingDown)
        return;
    posfile::Reader pos(kDirectPos);
    try {
        // The numbers come in the order Form_Unload wrote them: Top and Left for the placing, then
        // Front. If the file ends early, Front keeps its value.
        if (posfile::placeByRuleA(*this, pos) && !pos.atEnd())
            Front->setValue(conv::CInt(pos.number()) == 1 ? 1 : 0);
    } catch (const std::exception&) {
    }
    try {
        // Asks port 1, the choice made in the constructor, since the settings are not read yet. A
        // stored choice of port 2 asks again through Option2_Click. A failure here must not keep
        // the window from opening; the lights then stay dark.
        SetClearPort(8, 2);
    } catch (const std::exception&) {
    }
    readSettings();
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void DirectPF::readSettings()
{
    settings::Reader file(platform::resolveCase(Kestrion::IniPath));
    for (const settings::Line& line : file.lines()) {
        // The guard is around a single line, so a value that cannot be converted costs only that
        // setting and the reading goes on.
        try {
            // The equals sign belongs to the key and keeps DIRECTTEXT= from matching a
            // DIRECTTEXT1= line.
            if (auto v = settings::valueOf(line, QStringLiteral("DIRECTTEXT=")))
                Text1->setText(*v);
            if (auto v = settings::valueOf(line, QStringLiteral("DIRECTTEXT1=")))
                Text2->setText(*v);
            if (auto v = settings::valueOf(line, QStringLiteral("DIRECTINVERT="), 10))
                Check1->setValue(conv::Val(*v) == 1 ? 1 : 0);
            // Lines take effect in file order. With False here and True for DIRECTOPT2, port 1 is
            // unchecked first, for a moment neither is chosen, and then port 2 is checked and
            // asked.
            if (auto v = settings::valueOf(line, QStringLiteral("DIRECTOPT1=")); v && truth(*v))
                setOption(Option1, *truth(*v));
            if (auto v = settings::valueOf(line, QStringLiteral("DIRECTOPT2=")); v && truth(*v))
                setOption(Option2, *truth(*v));
        } catch (const std::exception&) {
        }
    }
    // Needed even though the option clicks do the same: an option that was already checked gives
    // no signal, and unchecking one runs no click.
    showHeading();
}

void DirectPF::Form_Unload(int& cancel)
{
    (void)cancel;
    // The test holds back the position file only; the settings below are written in either case.
    if (posfile::passesWriteTest(*this))
        posfile::write(kDirectPos, {posfile::singleText(Top()), posfile::singleText(Left()),
                                    posfile::wholeText(Front->Value())});
    writeSettings();
    lookupui::setMenuTick("DirectP", false);
}

void DirectPF::writeSettings()
{
    auto trueFalse = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    // One table of keys and value functions feeds both the rewritten and the appended lines, so
    // the two cannot drift apart.
    const std::vector<std::pair<QString, std::function<QString()>>> keys = {
        {QStringLiteral("DIRECTTEXT="), [this] { return Text1->text(); }},
        {QStringLiteral("DIRECTTEXT1="), [this] { return Text2->text(); }},
        {QStringLiteral("DIRECTINVERT="), [this] { return blankSigned(Check1->Value() == 1 ? 1 : 0); }},
        {QStringLiteral("DIRECTOPT1="), [this, trueFalse] { return trueFalse(Option1->isChecked()); }},
        {QStringLiteral("DIRECTOPT2="), [this, trueFalse] { return trueFalse(Option2->isChecked()); }},
    };
    std::vector<settings::LineRule> rules;
    std::vector<settings::AppendLine> appends;
    for (const auto& [key, value] : keys) {
        // Named copies, because a lambda in C++17 cannot capture a structured binding. The lambdas
        // own them, so they may run after this pass of the loop is over.
        const QString k = key;
        const auto v = value;
        // Rule and append build the same text: with port 1 chosen both give DIRECTOPT1=True.
        rules.push_back({{}, [k, v](const QString&) { return k + v(); }, false, k, k});
        appends.push_back({k, [k, v] { return k + v(); }});
    }
    settings::SettingsRewrite(platform::resolveCase(Kestrion::IniPath), rules, appends);
}

bool DirectPF::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Such a press only speaks the state of the control under the pointer; no bit is switched and
    // no option changed.
    if (w && event->type() == QEvent::MouseButtonPress &&
        ui::buttonCode(static_cast<QMouseEvent*>(event)->button()) == 2 && SpeechOn) {
        for (int bit = 0; bit < 8; ++bit)
            if (watched == BitButton[static_cast<size_t>(bit)])
                SpeechEcho(QString::fromLatin1(kBitSpoken[bit]) + (lightOn(bit) ? QStringLiteral("ON") : QStringLiteral("OFF")));
        if (watched == Option1)
            SpeechEcho(Option1->isChecked() ? QStringLiteral("Port 1 on") : QStringLiteral("Port 1 off"));
        else if (watched == Option2)
            SpeechEcho(Option2->isChecked() ? QStringLiteral("Port 2 on") : QStringLiteral("Port 2 off"));
        else if (watched == Check1 && Check1->Value() != 2)
            SpeechEcho(Check1->Value() == 1 ? QStringLiteral("Invert signal on") : QStringLiteral("Invert signal off"));
        else if (watched == Text2 && !Text2->text().isEmpty())
            SpeechEcho(Text2->text());
        else if (watched == Close)
            SpeechEcho(QStringLiteral("Close"));
    } else if (w && event->type() == QEvent::MouseMove && DisplayPrompts) {
        // Tips are set as the pointer moves over a control, so switching DisplayPrompts on takes
        // effect while the window is open.
        for (QPushButton* b : BitButton)
            if (watched == b)
                b->setToolTip(QStringLiteral("Toggle bit high or low. See interface help for details"));
        if (watched == Option1)
            Option1->setToolTip(QStringLiteral("Select LPT1"));
        else if (watched == Option2)
            Option2->setToolTip(QStringLiteral("Select LPT2"));
        else if (watched == Text2)
            Text2->setToolTip(QStringLiteral("Free form. Enter a heading for each button"));
    }
    return ui::Form::eventFilter(watched, event);
}
