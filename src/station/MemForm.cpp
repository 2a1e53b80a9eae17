#include "station/MemForm.h"

#include "controls/CandyButton.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "station/RigMemories.h"
#include "ui/ChooseOnEnter.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

using lookupui::place;

namespace {

RIGform* rigWindow() { return ui::form<RIGform>(); }

// A location number as the program writes a number: a blank in front.
QString spacedNumber(int n) { return QStringLiteral(" ") + QString::number(n); }

int entryNumber(const QString& entry) { return static_cast<int>(conv::Val(entry.left(3))); }

bool inRange(int n) { return n >= 1 && n <= 100; }

} // namespace

QString MemListLine(int n)
{
    const auto i = static_cast<size_t>(n);
    const QString note = MemNote[i] == QLatin1String("0") ? QString() : MemNote[i];
    const QString freq = MemFreq[i] == QLatin1String("0") ? QString() : MemFreq[i];
    return QStringLiteral("%1 %2 %3 %4")
        .arg(n, 3, 10, QLatin1Char('0'))
        .arg(note.left(10).leftJustified(10))
        .arg(freq.rightJustified(10))
        .arg(MemMode[i].trimmed());
}

MemForm::MemForm()
{
    setObjectName(QStringLiteral("MemForm"));
    setWindowTitle(QStringLiteral("Memory"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Click on location to select"));
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Double click on entry to retrieve"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Memories"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(8.25);
    List1->setFont(fixed);
    Command2 = lookupui::button(this, "Command2", QStringLiteral("VFO to Memory"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Delete"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    place(Label2, 120, 60, 3975, 255);
    place(Label1, 120, 330, 3975, 255);
    place(List1, 120, 630, 3975, 3375);
    place(Command2, 120, 4080, 3975, 375);
    place(Command3, 120, 4530, 1455, 375);
    place(Command1, 2640, 4530, 1455, 375);
    resize(ui::toPixels(4215), ui::toPixels(5010));
    connect(List1, &QListWidget::itemClicked, this, &MemForm::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &MemForm::List1_DblClick);
    // Enter is the click and the double click together, as a mouse makes them.
    ui::chooseOnEnter(List1, [this] {
        List1_Click();
        List1_DblClick();
    });
    connect(Command1, &QPushButton::clicked, this, &MemForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MemForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &MemForm::Command3_Click);
}

void MemForm::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    if (RIGform* rig = ui::ifLoaded<RIGform>()) {
        setLeft(rig->Left() + 1500);
        setTop(rig->Top() - 800);
    }
    for (int n = 1; n <= 100; ++n)
        List1->addItem(MemListLine(n));
}

void MemForm::UnloadMe() { ui::unload(this); }

void MemForm::SetMem(const QString& entry)
{
    const int n = entryNumber(entry);
    if (inRange(n))
        MemLocation = static_cast<int16_t>(n);
}

void MemForm::List1_Click()
{
    if (QListWidgetItem* item = List1->currentItem())
        SetMem(item->text());
}

void MemForm::List1_DblClick()
{
    if (QListWidgetItem* item = List1->currentItem())
        UpdateRig(item->text());
}

void MemForm::Command1_Click() { ui::unload(this); }

void MemForm::reload()
{
    ui::unload(this);
    MemForm* again = ui::form<MemForm>();
    again->Show();
    again->setFocus();
}

void MemForm::Command2_Click()
{
    RIGform* rig = rigWindow();
    const int n = MemLocation;
    if (!inRange(n))
        return;
    if (ui::msgBox(QStringLiteral("Are you sure you want to overwrite memory location ") + spacedNumber(n) +
                       QStringLiteral(" with ") + rig->FreqDisp->text() + QStringLiteral("?"),
                   ui::vbYesNo) != ui::vbYes)
        return;
    const auto i = static_cast<size_t>(n);
    MemFreq[i] = rig->FreqDisp->text().trimmed();
    MemMode[i] = rig->Mode->text();
    MemNote[i] = ui::inputBox(QStringLiteral("Enter a note for this memory location (Max 10 chr)"));
    MemKnown[i] = true;
    reload();
}

void MemForm::Command3_Click()
{
    const int n = MemLocation;
    if (!inRange(n))
        return;
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete memory location ") + spacedNumber(n), ui::vbYesNo) !=
        ui::vbYes)
        return;
    const auto i = static_cast<size_t>(n);
    MemFreq[i].clear();
    MemMode[i].clear();
    MemKnown[i] = true;
    reload();
}

void MemForm::UpdateRig(const QString& entry)
{
    const QString freq = entry.mid(15, 10).trimmed();
    if (freq.isEmpty())
        return;
    const int n = entryNumber(entry);
    if (!inRange(n))
        return;
    RIGform* rig = rigWindow();
    auto step = [](auto action) {
        try {
            action();
        } catch (const std::exception&) {
        }
    };
    step([&] { rig->FreqDisp->setText(freq); });
    step([&] { rig->Mode->setCaption(MemMode[static_cast<size_t>(n)].trimmed()); });
    MemLocation = static_cast<int16_t>(n);
    step([&] {
        rig->FreqDisp->setFocus();
        rig->Command1->setFocus();
    });
    step([&] { rig->SetPriv(QString()); });
    step([&] { rig->Calculate(QString()); });
    step([&] { rig->SetLimits(QString()); });
    step([&] { rig->ChartLines(); });
    step([&] {
        if (rig->Mode->text().contains(QLatin1String("LSB"))) {
            rig->Mode->setCaption(QStringLiteral("LSB"));
            ui::DoEvents();
            rig->Calculate(QString());
            ui::DoEvents();
            rig->SendData(QStringLiteral("XLSB"));
            ui::DoEvents();
        }
        if (rig->Mode->text().contains(QLatin1String("USB"))) {
            ui::DoEvents();
            rig->Calculate(QString());
            ui::DoEvents();
            rig->SendData(QStringLiteral("XUSB"));
            ui::DoEvents();
        }
        if (rig->Mode->text().contains(QLatin1String("CW"))) {
            rig->Calculate(QString());
            rig->SendData(NarrowOn ? QStringLiteral("XCWN") : QStringLiteral("XCWW"));
        }
    });
    ui::unload(this);
}
