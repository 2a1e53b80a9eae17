#include "decoder/SetupF.h"

#include "decoder/DecoderState.h"
#include "decoder/MtrForm.h"
#include "decoder/SoundMeter.h"
#include "decoder/StreamCapture.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quenodel {

namespace {

bool& viewFlag(int mode)
{
    switch (mode) {
    case 1:
        return Run.ViewMD1;
    case 2:
        return Run.ViewMD2;
    case 3:
        return Run.ViewMD3;
    case 4:
        return Run.ViewMD4;
    default:
        return Run.ViewMD5;
    }
}

} // namespace

SetupF::SetupF()
{
    setObjectName(QStringLiteral("SetupF"));
    setCaption(QStringLiteral("Setup"));
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Mode 5 Scroll Speed:"), this);
    Mode5Speed = new QLineEdit(this);
    Mode5Speed->setObjectName(QStringLiteral("Mode5Speed"));
    Mode5Speed->setAccessibleName(QStringLiteral("Mode 5 Scroll Speed:"));
    Mode5Speed->setToolTip(QStringLiteral("higher number is slower"));
    Label1->setBuddy(Mode5Speed);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Mode5Speed, 0, 1);
    auto* views = new QVBoxLayout;
    for (int i = 1; i <= 5; ++i) {
        auto* box = new ui::CheckBox(QStringLiteral("View Mode %1").arg(i), this);
        box->setObjectName(QStringLiteral("ViewM%1").arg(i));
        connect(box, &ui::CheckBox::Click, this, [this, i] { ViewM_Click(i); });
        views->addWidget(box);
        ViewM[static_cast<size_t>(i)] = box;
    }
    grid->addLayout(views, 1, 0);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    grid->addWidget(Picture1, 1, 1);
    auto option = [this, grid](ui::CheckBox*& box, const char* name, const char* caption, int row) {
        box = new ui::CheckBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        grid->addWidget(box, row, 0, 1, 2);
    };
    option(Check1, "Check1", "Auto Update Xmt Speed With Rcv Speed", 2);
    Check1->setToolTip(QStringLiteral(
        "This checkbox will force the system to auto change the send speed to match the receive speed"));
    option(Check2, "Check2", "Keep Decoder always on top of other screens", 3);
    option(AutoHold, "AutoHold", "Auto hold from mode to mode", 4);
    AutoHold->setToolTip(QStringLiteral("If checked system will keep the hold button on going from mode to mode"));
    option(Check3, "Check3", "Set Mode 3 to Hi Res. Limits the speed to 22 wpm", 5);
    Check3->setToolTip(
        QStringLiteral("If checked mode 3 will have higher resolution but will be limited to 22 wpm or below"));
    option(Check4, "Check4", "Turn off prompts", 6);
    Command1 = new QPushButton(QStringLiteral("Restore Defaults"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(Command1->text());
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(QStringLiteral("Close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(Command2->text());
    Command2->setAutoDefault(false);
    grid->addWidget(Command1, 7, 0);
    grid->addWidget(Command2, 7, 1);
    connect(Mode5Speed, &QLineEdit::textChanged, this, [this] { Mode5Speed_Change(); });
    connect(Check1, &ui::CheckBox::Click, this, [this] { Check1_Click(); });
    connect(Check2, &ui::CheckBox::Click, this, [this] { Check2_Click(); });
    connect(AutoHold, &ui::CheckBox::Click, this, [this] { AutoHold_Click(); });
    connect(Check3, &ui::CheckBox::Click, this, [this] { Check3_Click(); });
    connect(Check4, &ui::CheckBox::Click, this, [this] { Check4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void SetupF::Form_Load()
{
    loading_ = true;
    if (Run.Mode5SP == 0)
        Run.Mode5SP = 2;
    Mode5Speed->setText(QString::number(Run.Mode5SP));
    for (int i = 1; i <= 5; ++i)
        ViewM[static_cast<size_t>(i)]->setValue(viewFlag(i) ? 1 : 0);
    Check1->setValue(Run.AutoXMT ? 1 : 0);
    Check2->setValue(Run.OnTop ? 1 : 0);
    AutoHold->setValue(Run.AutoH ? 1 : 0);
    Check3->setValue(Run.WideMode ? 1 : 0);
    Check4->setValue(Run.NoPrompts ? 1 : 0);
    loading_ = false;
}

void SetupF::Mode5Speed_Change()
{
    Run.Mode5SP = conv::CInt(std::clamp(conv::Val(Mode5Speed->text()), -32768.0, 32767.0));
}

void SetupF::ViewM_Click(int mode) { viewFlag(mode) = ViewM[static_cast<size_t>(mode)]->Value() == 1; }

void SetupF::Check1_Click() { Run.AutoXMT = Check1->Value() == 1; }

void SetupF::Check2_Click()
{
    if (Check2->Value() == 1) {
        if (MtrForm* w = ui::ifLoaded<MtrForm>())
            SoundMeter::SetTopMost(w, true);
        Run.OnTop = true;
    } else {
        // The window stays on top until the program starts again.
        Run.OnTop = false;
    }
}

void SetupF::AutoHold_Click() { Run.AutoH = AutoHold->Value() == 1; }

void SetupF::Check3_Click()
{
    if (loading_)
        return;
    if (!SoundMeter::WaveInOpen())
        capture::close();
    Run.WideMode = Check3->Value() == 1;
    Spec.FftValues.assign(Run.WideMode && Run.ViewMode == 2 ? 1025 : 257, 0.0f);
    ui::msgBox(QStringLiteral("You will need to restart the decoder. "));
}

void SetupF::Check4_Click() { Run.NoPrompts = Check4->Value() == 1; }

void SetupF::Command1_Click()
{
    Mode5Speed->setText(QStringLiteral("3"));
    for (int i = 1; i <= 5; ++i)
        ViewM[static_cast<size_t>(i)]->setValue(1);
    Check1->setValue(0);
    Check2->setValue(0);
    Check3->setValue(0);
    AutoHold->setValue(0);
}

void SetupF::Command2_Click() { ui::unload(this); }

} // namespace quenodel
