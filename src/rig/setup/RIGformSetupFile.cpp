// Rig set-up files (*.SSU): the panel's state saved under a name of the
// operator's choosing, 126 lines whose meaning is their number, and replayed
// onto the panel through its own handlers so the rig hears the same commands.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/Module.h"
#include "interchange/Directory.h"
#include "modes/ModeWindows.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "rig/cat/RigState.h"
#include "rig/window/RigWindowRules.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QPointer>
#include <functional>

namespace {

using rigwindow::setupNumber;

constexpr double StepPause = 0.05;
constexpr double MeterPause = 0.1;
constexpr double KeyRepeatPause = 0.5;

QString flag(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
QString colour(const CandyButton* b) { return setupNumber(static_cast<double>(b->ColorButtonUp())); }
QString slider(int n) { return rigwindow::setupSingle(SLD60MDL::Sliders[static_cast<size_t>(n)].Value); }
bool shown(const QWidget* w) { return !w->isHidden(); }

} // namespace

// ---- Saving ----

void RIGform::SSUP_Click()
{
    if (Shape2->isHidden()) {
        ui::msgBox(QStringLiteral("Please click power on"));
        return;
    }
    // The box stands at the rig window's top-left corner.
    const QString typed = ui::inputBoxAt(pos(), QStringLiteral("Enter setup name to be saved (No Extent)"),
                                         QStringLiteral("Save Setup"));
    if (typed.contains(u'/') || typed.contains(u'\\')) {
        ui::msgBox(QStringLiteral("A setup name cannot contain a folder: the setup is saved in the program folder."));
        return;
    }
    // An empty name (or Cancel) saves nothing.
    const std::optional<QString> name = rigwindow::setupFileName(typed);
    if (!name)
        return;
    if (platform::existsNoCase(*name) &&
        ui::msgBox(QDir::current().absoluteFilePath(*name) + QStringLiteral(" exists. Continue? "), ui::vbYesNo) != ui::vbYes)
        return;

    QStringList lines;
    for (int n = 4; n <= 10; ++n)
        lines << slider(n);
    lines << setupNumber(HScroll2->value()) << flag(shown(PollOn)) << colour(CandyButton1[6]) << colour(Command15)
          << colour(Command42) << flag(shown(SDDe)) << flag(shown(GenDot)) << flag(shown(Nar1))
          << colour(CandyButton1[1]) << colour(CandyButton1[0]) << colour(CandyButton1[4]) << FreqDisp->text()
          << flag(shown(Shape29)) << flag(shown(Shape30)) << flag(shown(Shape23)) << flag(shown(Shape8))
          << Label7[6]->text() << Mode->text();
    // The digital-mode window: whether it is shown, its mode and speed while
    // shown, and the first marked item of each of its sound-device menus
    // (reading the marks loads the window, hidden).
    const bool digitalShown = Module::IsFormVisible<QVKVARIF>();
    QVKVARIF* digital = ui::form<QVKVARIF>();
    auto firstMarked = [](QAction* byDefault, const std::array<QAction*, 21>& items) {
        if (byDefault->isChecked())
            return byDefault->objectName();
        for (size_t d = 0; d < 10; ++d)
            if (items[d]->isChecked())
                return items[d]->objectName();
        return QString();
    };
    lines << (digitalShown ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
          << (digitalShown ? digital->CBMode[0]->Text() : QString())
          << (digitalShown ? digital->CBSpeed[0]->Text() : QString()) << firstMarked(digital->DF, digital->SoundRx)
          << firstMarked(digital->TXDF, digital->SoundTx);
    for (int n = 1; n <= 9; ++n)
        lines << colour(functionKey(n));
    lines << setupNumber(1) << colour(Command58) << Label7[0]->text();
    for (int n = 21; n <= 35; ++n)
        lines << CandyButton1[static_cast<size_t>(n)]->Caption() << colour(CandyButton1[static_cast<size_t>(n)]);
    for (int n = 11; n <= 17; ++n)
        lines << slider(n);
    for (const CandyButton* b : {USB, LSB, CW, Command32, CandyButton1[3], CandyButton1[2], Command8, Command9,
                                 Command10, Command11, Command12, CandyButton1[0], Sixty, Thirty, seventeen, twelve,
                                 Command13, CandyButton1[1]})
        lines << colour(b);
    lines << Label7[7]->text();
    for (const CandyButton* b : {six, two, command47, Command55, Command56, CandyButton1[4], FF[1], FF[2], FF[3], FF[4],
                                 FF[5]})
        lines << colour(b);
    for (const ui::PictureBox* cover : Picture10)
        lines << flag(shown(cover));
    lines << colour(Command57);

    QByteArray out;
    for (const QString& l : lines)
        out += platform::toFileText(l) + "\r\n";
    if (!platform::writeFileAtomic(QDir::current().absoluteFilePath(platform::resolveCase(*name)), out))
        ui::msgBox(QStringLiteral("The setup ") + *name + QStringLiteral(" could not be saved."));
}

// ---- Replaying ----

void RIGform::RSetup_Click()
{
    Directory* chooser = ui::form<Directory>();
    chooser->FSource->setText(QStringLiteral("SAVESET"));
    chooser->Show();
}

bool RIGform::ReplaySetup(const QString& fileName)
{
    if (SetupReplayRunning)
        return false;
    SetupReplayRunning = true;
    QStringList lines;
    if (fileName.isEmpty() || !platform::readLines(platform::resolveCase(fileName), lines)) {
        ui::msgBox(QStringLiteral("File not found"));
        lines.clear();
    }
    qsizetype next = 0;
    auto number = [](const QString& l) { return conv::Val(l); };
    auto lamp = [](const QString& l, const QWidget* light, const std::function<void()>& handler) {
        if (rigwindow::setupLineOn(l) == light->isHidden())
            handler();
    };
    auto button = [&](const QString& l, const CandyButton* b, const std::function<void()>& handler) {
        if (b->isEnabled() && number(l) != static_cast<double>(b->ColorButtonUp()))
            handler();
    };
    auto paint = [&](const QString& l, CandyButton* b) { b->setColorButtonUp(static_cast<ColorMath::OleColor>(number(l))); };
    auto sliderLine = [](const QString& l, int n) {
        if (!conv::IsNumeric(l)) {
            ui::msgBox(QStringLiteral("Type mismatch"));
            return;
        }
        SLD60MDL::Sliders[static_cast<size_t>(n)].Value = static_cast<float>(conv::Val(l));
        SLD60MDL::UpdateSlider(n);
    };
    auto mouse = [this](int index) { return [this, index] { CandyButton1_MouseDown(index); }; };

    // One entry per line: what the line does and the pause after it.
    struct Step
    {
        std::function<void(const QString&)> apply;
        double pause;
    };
    std::vector<Step> steps;
    for (int n = 4; n <= 10; ++n)
        steps.push_back({[=](const QString& l) { sliderLine(l, n); }, StepPause});
    steps.push_back({[this](const QString& l) { HScroll2->setValue(conv::CInt(conv::Val(l))); }, StepPause});
    steps.push_back({[=, this](const QString& l) { lamp(l, PollOn, [this] { Polling_MouseDown(); }); }, StepPause});
    steps.push_back({[=, this](const QString& l) { button(l, CandyButton1[6], mouse(6)); }, StepPause});
    steps.push_back({[=, this](const QString& l) { button(l, Command15, [this] { Command15_Click(); }); }, StepPause});
    steps.push_back({[=, this](const QString& l) { button(l, Command42, [this] { Command42_Click(); }); }, StepPause});
    steps.push_back({[=, this](const QString& l) { lamp(l, SDDe, [this] { Command41_MouseDown(); }); }, StepPause});
    steps.push_back({[=, this](const QString& l) { lamp(l, GenDot, [this] { Command35_Click(); }); }, StepPause});
    steps.push_back({[=, this](const QString& l) { lamp(l, Nar1, [this] { Command39_Click(); }); }, StepPause});
    for (int index : {1, 0, 4})
        steps.push_back({[=, this](const QString& l) { button(l, CandyButton1[static_cast<size_t>(index)], mouse(index)); },
                         StepPause});
    steps.push_back({[this](const QString& l) {
                         FreqDisp->setText(l);
                         ui::PauseWithEvents(StepPause);
                         Command1->setFocus();
                     },
                     0});
    steps.push_back({[this](const QString& l) {
                         if (rigwindow::setupLineOn(l) && static_cast<double>(VFOA->ColorButtonUp()) == ButtonOffColor)
                             VFOA_MouseDown();
                     },
                     StepPause});
    steps.push_back({[this](const QString& l) {
                         if (VFOB->isEnabled() && rigwindow::setupLineOn(l) &&
                             static_cast<double>(VFOB->ColorButtonUp()) != ButtonOnColor)
                             VFOB_MouseDown();
                     },
                     StepPause});
    steps.push_back({[=, this](const QString& l) {
                         if (Command54->isEnabled())
                             lamp(l, Shape23, [this] { Command54_Click(); });
                     },
                     StepPause});
    steps.push_back({[=, this](const QString& l) {
                         if (Command58->isEnabled())
                             lamp(l, Shape8, mouse(8));
                     },
                     StepPause});
    steps.push_back({[this](const QString& l) {
                         static const QStringList meters = {QStringLiteral("ALC"), QStringLiteral("Pwr"),
                                                            QStringLiteral("SWR"), QStringLiteral("ID"),
                                                            QStringLiteral("VDD"), QStringLiteral("Comp")};
                         for (const QString& m : meters)
                             if (l.toUpper() == m.toUpper())
                                 SendData(m);
                     },
                     MeterPause});
    steps.push_back({[this](const QString& l) {
                         const QString mode = l.trimmed();
                         CandyButton* lit = nullptr;
                         if (mode == QLatin1String("USB")) {
                             SetUpper();
                             lit = USB;
                         } else if (mode == QLatin1String("LSB")) {
                             SetLower();
                             lit = LSB;
                         } else if (mode == QLatin1String("CW") || mode == QLatin1String("CW R")) {
                             SetCW();
                             lit = CW;
                         } else if (mode == QLatin1String("FM")) {
                             SetFM();
                             lit = Command32;
                         } else if (mode == QLatin1String("AM")) {
                             SetAM();
                             lit = CandyButton1[3];
                         } else if (mode == QLatin1String("RTTY") || mode == QLatin1String("FSK")) {
                             SetRTTY();
                             lit = CandyButton1[2];
                         }
                         if (!lit)
                             return;
                         for (CandyButton* b : {USB, LSB, CW, Command32, CandyButton1[3], CandyButton1[2]})
                             b->setColorButtonUp(static_cast<ColorMath::OleColor>(b == lit ? ButtonOnColor : ButtonOffColor));
                     },
                     StepPause});
    steps.push_back({[](const QString& l) {
                         if (l == QLatin1String("TRUE"))
                             ui::form<QVKVARIF>()->Show();
                     },
                     StepPause});
    // Lines 27 to 30: the digital-mode window's mode and speed while it is
    // shown, and the one marked item of each sound-device menu.
    steps.push_back({[](const QString& l) {
                         if (Module::IsFormVisible<QVKVARIF>())
                             ui::form<QVKVARIF>()->CBMode[0]->setText(l);
                     },
                     StepPause});
    steps.push_back({[](const QString& l) {
                         if (Module::IsFormVisible<QVKVARIF>())
                             ui::form<QVKVARIF>()->CBSpeed[0]->setText(l);
                     },
                     StepPause});
    auto markOne = [](QAction* byDefault, const std::array<QAction*, 21>& items, const QString& l) {
        byDefault->setChecked(false);
        for (size_t d = 0; d < 10; ++d)
            items[d]->setChecked(false);
        if (l == byDefault->objectName())
            byDefault->setChecked(true);
        for (size_t d = 0; d < 10; ++d)
            if (l == items[d]->objectName())
                items[d]->setChecked(true);
    };
    steps.push_back({[markOne](const QString& l) {
                         QVKVARIF* digital = ui::form<QVKVARIF>();
                         markOne(digital->DF, digital->SoundRx, l);
                     },
                     StepPause});
    steps.push_back({[markOne](const QString& l) {
                         QVKVARIF* digital = ui::form<QVKVARIF>();
                         markOne(digital->TXDF, digital->SoundTx, l);
                     },
                     StepPause});
    for (int n = 1; n <= 8; ++n)
        steps.push_back({[=, this](const QString& l) {
                             CandyButton* key = functionKey(n);
                             if (!key->isEnabled())
                                 return;
                             const double saved = number(l);
                             const double now = static_cast<double>(key->ColorButtonUp());
                             if (saved != now) {
                                 functionKey_Click(n);
                             } else if (saved == ButtonOnColor) {
                                 // A key saved on and on now: its command goes
                                 // to the rig again and the key ends lit.
                                 functionKey_Click(n);
                                 ui::PauseWithEvents(KeyRepeatPause);
                                 functionKey_Click(n);
                             }
                         },
                         StepPause});
    steps.push_back({[=, this](const QString& l) {
                         button(l, Command21, [this] { functionKey_Click(9); });
                         ui::PauseWithEvents(StepPause);
                     },
                     StepPause});
    steps.push_back({[this](const QString& l) {
                         Text8->setText(l.trimmed());
                         ui::form<QVKVARIF>()->SetSound();
                     }, 0});
    steps.push_back({[=, this](const QString& l) { paint(l, Command58); }, 0});
    steps.push_back({[this](const QString& l) { Label7[0]->setText(l); }, 0});
    for (int n = 21; n <= 35; ++n) {
        CandyButton* key = CandyButton1[static_cast<size_t>(n)];
        steps.push_back({[key](const QString& l) { key->setCaption(l); }, 0});
        steps.push_back({[=, this](const QString& l) {
                             if (number(l) != static_cast<double>(key->ColorButtonUp()))
                                 CandyButton1_MouseDown(n);
                         },
                         0});
    }
    for (int n = 11; n <= 17; ++n)
        steps.push_back({[=](const QString& l) { sliderLine(l, n); }, StepPause});
    for (int i = 80; i <= 90; ++i)
        steps.push_back({[](const QString&) {}, 0});
    for (CandyButton* b : {CandyButton1[0], Sixty, Thirty, seventeen, twelve, Command13, CandyButton1[1]})
        steps.push_back({[=](const QString& l) { paint(l, b); }, 0});
    steps.push_back({[this](const QString& l) { Label7[7]->setText(l); }, 0});
    for (CandyButton* b : {six, two, command47, Command55, Command56, CandyButton1[4], FF[1], FF[2], FF[3], FF[4], FF[5]})
        steps.push_back({[=](const QString& l) { paint(l, b); }, 0});
    for (int i = 110; i <= 125; ++i)
        steps.push_back({[](const QString&) {}, 0});
    steps.push_back({[this](const QString& l) {
                         if (conv::Val(l) != static_cast<double>(Command57->ColorButtonUp()))
                             Command57_MouseDown();
                     },
                     0});

    // The window may be closed while the replay pauses: the replay ends then.
    QPointer<RIGform> self(this);
    for (const Step& s : steps) {
        if (next >= lines.size())
            break;
        const QString line = lines[next++];
        try {
            s.apply(line);
        } catch (const std::exception& e) {
            ui::msgBox(QString::fromUtf8(e.what()));
        }
        if (s.pause > 0)
            ui::PauseWithEvents(s.pause);
        if (!self)
            return true;
    }
    FreqDisp->setFocus();
    Command1->setFocus();
    SetupReplayRunning = false;
    return true;
}
