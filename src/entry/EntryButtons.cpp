// The entry screen's function-key buttons and its command bar.
#include "contest/definitions/ContestState.h"
#include "contest/rules/ExchangeMultRules.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryGeometry.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryRules.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "log/DailyLogBinding.h"
#include "lookup/CallCheck.h"
#include "platform/Convert.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "station/QtcRules.h"
#include "station/StationWindows.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "platform/db/Database.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>

namespace {

Kestrion* mainWindow() { return ui::ifLoaded<Kestrion>(); }

// The main window's contest tab with a definition box selected for overtyping.
void editDefinition(int index)
{
    Kestrion* k = mainWindow();
    if (k == nullptr || k->SSTab1->currentIndex() != 2)
        return;
    k->SSTab1->setCurrentIndex(3);
    k->ContestCombo->setFocus();
    QLineEdit* box = k->CF2[index];
    box->setFocus();
    box->setCursorPosition(0);
    box->selectAll();
}

class HoverEvents : public QObject
{
public:
    HoverEvents(InpScreen* s) : QObject(s), s_(s) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched == s_->Text1->viewport()) {
            s_->Text1_Click();
            return false;
        }
        if (event->type() != QEvent::Enter && event->type() != QEvent::MouseMove)
            return false;
        if (watched == s_)
            s_->Form_MouseMove();
        else if (watched == s_->Command2)
            s_->Command2_MouseMove();
        else if (watched == s_->TalkOnOff)
            s_->TalkOnOff_MouseMove();
        else if (auto* b = qobject_cast<QPushButton*>(watched))
            s_->BarButton_MouseMove(b);
        return false;
    }

private:
    InpScreen* s_;
};

} // namespace

void InpScreen::wireHover()
{
    auto* hover = new HoverEvents(this);
    hover->setObjectName(QStringLiteral("entryEvents"));
    installEventFilter(hover);
    setMouseTracking(true);
    Text1->viewport()->installEventFilter(hover);
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command12, Command18, Command2, Command25, Command26,
                                                       Command29, Command3, Command34, Command38, Command4, Command5,
                                                       TalkOnOff})
        w->installEventFilter(hover);
}

// ---- Function-key buttons ---------------------------------------------------------

void InpScreen::ColorBack() { ColorBack({}); }

void InpScreen::ColorBack(std::initializer_list<std::pair<int, ColorMath::OleColor>> marked)
{
    for (int k = 2; k <= 11; ++k) {
        ColorMath::OleColor face = entry::NormalFace;
        for (const auto& [key, colour] : marked)
            if (key == k)
                face = colour;
        static_cast<EntryButton*>(FKeyButton(k))->setBackColor(face);
    }
}

void InpScreen::FKey_Click(int fKey)
{
    if (fKey == 2) {
        MessageSetCheck();
        int code = 113;
        formkeydown(code, 0);
        return;
    }
    if (fKey == 11) {
        ui::msgBox(entry::quickHelpText());
        return;
    }
    Kestrion* k = mainWindow();
    if (k == nullptr)
        return;
    switch (fKey) {
    case 3: k->Command2_Click(); break;
    case 4: k->Command3_Click(); break;
    case 5: k->Command4_Click(); break;
    case 6: k->Command5_Click(); break;
    case 7: k->Command6_Click(); break;
    case 8: k->Command7_Click(); break;
    case 9:
        k->Command8_Click();
        k->CF2[7]->setFocus();
        break;
    case 10: k->Command27_Click(); break;
    default: break;
    }
}

void InpScreen::FKey_RightClick(int fKey)
{
    if (fKey >= 10) {
        if (Kestrion* k = mainWindow())
            k->SSTab1->setCurrentIndex(3);
        return;
    }
    try {
        editDefinition(fKey - 2);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

// ---- The command bar --------------------------------------------------------------

void InpScreen::Command1_Click() { UnloadMe(); }

void InpScreen::Command12_Click()
{
    if (Kestrion* k = mainWindow())
        k->DDit();
}

void InpScreen::Command18_Click() { ABBB(); }

void InpScreen::Command29_Click() { Command29_C(); }

void InpScreen::Command2_Click()
{
    const bool normalShown = entry::twipsHeight(ECall) == 285;
    Kestrion* k = mainWindow();
    RIGform* rig = ui::ifLoaded<RIGform>();
    if (normalShown) {
        if (!Module::IsFormVisible<LDisplay>() && rig)
            rig->DispLarge(MessageText);
        zoomscreen();
        Command2->setColorButtonUp(static_cast<ColorMath::OleColor>(ButtonOnColor));
        if (k) {
            k->Text7->hide();
            k->Text7->setGeometry(ui::toPixels(6140), ui::toPixels(1), k->Text7->width(), ui::toPixels(1024));
            QFont f = k->Text7->font();
            f.setPointSize(18);
            k->Text7->setFont(f);
        }
        PLWaitx* wait = ui::form<PLWaitx>();
        wait->setWidth(4000);
        wait->setTop(Top() - wait->Height() / 2);
        wait->PlWait->setFixedWidth(ui::toPixels(3900));
        wait->setLeft(Left() + 3000);
        wait->PlWait->setStyleSheet(QStringLiteral("color: rgb(0,0,0)"));
        return;
    }
    if (Module::IsFormVisible<LDisplay>() && rig)
        rig->DispLarge(MessageText);
    unzoomscreen();
    Command2->setColorButtonUp(entry::SwitchOff);
    if (k) {
        k->Text7->hide();
        k->Text7->setGeometry(ui::toPixels(2520), ui::toPixels(2040), k->Text7->width(), ui::toPixels(855));
        QFont f = k->Text7->font();
        f.setPointSize(8);
        k->Text7->setFont(f);
    }
    ui::unload<PLWaitx>();
}

void InpScreen::Command2_MouseMove()
{
    if (DisplayPrompts)
        Command2->setToolTip(QStringLiteral("Display large input screen"));
    const bool on = Command2->ColorButtonUp() == static_cast<ColorMath::OleColor>(ButtonOnColor);
    LargeCaption(QStringLiteral("Zoom ") + (on ? QStringLiteral("ON") : QStringLiteral("OFF")));
}

void InpScreen::Command25_Click()
{
    if (ECall->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter a callsign in the call box"));
        return;
    }
    QString call = ECall->text();
    CheckDupe(call);
    // An operator who cannot see the screen hears the answer.
    if (SpeechSetting) {
        const bool dupe = Label3->text().trimmed().toUpper().startsWith(QLatin1String("DUPE"));
        ui::form<TTSSetup>()->Say(ECall->text().trimmed().toUpper() +
                                  (dupe ? QStringLiteral(" is a dupe") : QStringLiteral(" not worked")));
    }
    if (Module::IsFormVisible(this))
        ECall->setFocus();
}

void InpScreen::Command26_Click()
{
    Kestrion* k = mainWindow();
    if (k == nullptr)
        return;
    k->Resend();
    if (k->Practice->Value() == 1)
        k->PracticeMode(QString());
}

void InpScreen::Command3_Click()
{
    if (FieldInFocus >= 7) {
        ui::form<SelectListF>()->Show();
        return;
    }
    ui::msgBox(QStringLiteral("Make sure your cursor is in the field to be populated before you click this button."));
}

void InpScreen::Command34_Click()
{
    if (ECall->text().isEmpty())
        ECall->setText(QApplication::clipboard()->text());
    FindCl(MessageText);
}

void InpScreen::Command38_Click()
{
    if (!ECall->text().isEmpty()) {
        MemoForEntry = -1;
        ui::form<MemoF>()->Show();
        return;
    }
    ui::msgBox(QStringLiteral("Enter the call sign first then click memo. The memo will be stored with the record"));
    ui::unload<MemoF>();
}

void InpScreen::Command4_Click()
{
    try {
        CallForm* add = ui::form<CallForm>();
        if (Module::IsFormVisible(this)) {
            add->setLeft(Left() + 2000);
            add->setTop(Top());
            if (!ECall->text().isEmpty())
                add->Text1->setText(ECall->text());
        }
        add->Show();
        add->Text1->setFocus();
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

bool InpScreen::refuseCall()
{
    const QString call = ECall->text().trimmed();
    const QString problem = call.isEmpty() ? QString() : callcheck::problem(call);
    if (problem.isEmpty())
        return false;
    ui::msgBox(callcheck::refusal(call, problem));
    return true;
}

bool InpScreen::refuseExchange()
{
    Kestrion* k = mainWindow();
    if (k == nullptr)
        return false;
    std::vector<entry::ExchangeBox> boxes;
    for (int column : {7, 10, 11, 12}) {
        const QLineEdit* box = ColField(column);
        if (box->isHidden() || box->text().isEmpty())
            continue;
        const QLabel* caption = ColCaption(column);
        boxes.push_back({caption ? ui::withoutAccessKey(caption->text()) : box->accessibleName(),
                         ExchangeFields[size_t(column)], box->text()});
    }
    if (boxes.empty())
        return false;
    // The sizes the log file itself gives its fields: a log made elsewhere
    // may keep less than a new one. A log that cannot be read now leaves
    // the judgement to the save.
    QList<platform::FieldInfo> fields;
    try {
        fields = platform::Database::keptReader(k->UsingDataBase->text()).fields(QStringLiteral("LOG"));
    } catch (const platform::RuntimeError&) {
        return false;
    }
    const std::optional<QString> refusal =
        entry::exchangeTooLong(boxes, [&fields](const QString& field) { return dailylog::textLimit(fields, field); });
    if (!refusal)
        return false;
    ui::msgBox(*refusal);
    return true;
}

void InpScreen::Command5_Click()
{
    // Scored only as it is logged: a refused call adds nothing to the score.
    if (refuseCall() || refuseExchange())
        return;
    QString stage = QStringLiteral(" ");
    FindPre(stage);
    QString text;
    QString value;
    CalcIt(text, value);
    // The record holds what the Enter path gives it, the contest's Info4
    // included; the multiplier rules have been counted by the scoring above.
    exchmult::fillInfo4();
    if (Kestrion* k = mainWindow())
        SaveAndSay(*k);
}

void InpScreen::SaveAndSay(Kestrion& main)
{
    const QString call = ECall->text().trimmed();
    const double before = main.LastContactNumber();
    main.SaveIt(QString());
    const bool stored = main.LastContactNumber() != before;
    if (stored) {
        if (!CountedOnBand)
            WhatBand(QStringLiteral("HH"), QString());
        CountedOnBand = false;
    }
    if (SpeechSetting && stored)
        ui::form<TTSSetup>()->Say(
            QStringLiteral("Logged %1, next %2").arg(call, conv::Str(main.NextContactNumber()).trimmed()));
}

void InpScreen::labelDual(const QString& contest)
{
    const bool qtc = qtc::exchangesQtcs(contest);
    Dual->setBackColor(qtc ? 0xFFFF80 : 0xE0E0E0);
    Dual->setText(qtc ? QStringLiteral(" QTC Form") : QStringLiteral("Functions"));
}

void InpScreen::Dual_Click()
{
    try {
        if (Dual->text() == QLatin1String("Functions")) {
            if (Kestrion* k = mainWindow())
                k->Command10_Click();
            return;
        }
        ui::form<QTCForm>()->Show();
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::BarButton_MouseMove(QPushButton* button)
{
    struct Hint
    {
        QPushButton* button;
        const char* tip;
        const char* large;
    };
    const Hint hints[] = {
        {Command1, "Close this entry screen. Use VIEW/ENTRY SCREEN to re-open it", ""},
        {Command12, "Delete selected entry in log.", "Delete "},
        {Command18, "Clear the input fields", "Wipe F12"},
        {Command25, "See if entry is a dupe", "Check Dupe"},
        {Command26, "Resend last transmission. F11", "Resend F11"},
        {Command29, "Key the xmtr if in CW mode", ""},
        {Command3, "Build a list that is unique to this contest and this field.", "List"},
        {Command34, "Find contact in QRZ only if you have a membership at Qrz and QRZ is set up in SETUP/CONFIG",
         "Find ]"},
        {Command38, "Edit memo for active line in log", "Memo"},
        {Command4, "Add this call sign to the spot db", "ADD"},
        {Command5,
         "Normally the record will save when you touch the enter key when the cursor is in the last field. To "
         "force save click this button or touch ALT S",
         "Save"},
    };
    for (const Hint& h : hints) {
        if (h.button != button)
            continue;
        const bool tipAllowed = button != Command25 || (EntryDot->isHidden() && EntryDot1->isHidden());
        if (DisplayPrompts && tipAllowed)
            button->setToolTip(QString::fromUtf8(h.tip));
        LargeCaption(QString::fromUtf8(h.large));
        return;
    }
}
