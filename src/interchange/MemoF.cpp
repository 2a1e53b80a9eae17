#include "interchange/MemoF.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "interchange/LCALL.h"
#include "log/LogGridEditing.h"
#include "log/LogView.h"
#include "speech/SpeechState.h"

#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int kEntryMemoColumn = 24; // the memo column of the main window's log grid
constexpr int kMemoElement = 24;     // the memo of the contact being entered
} // namespace

MemoF::MemoF()
{
    setObjectName(QStringLiteral("MemoF"));
    setCaption(QStringLiteral("Memo"));
    auto* layout = new QVBoxLayout(this);
    MemoText = new QPlainTextEdit(this);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    MemoText->setAccessibleName(QStringLiteral("Memo"));
    MemoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(MemoText, 1);
    Label1 = new QLabel(QStringLiteral("Ctl K will take you to the CW send box then enter will return you to this screen"),
                        this);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("Update F2"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(QStringLiteral("Update F2"));
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Close"));
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &MemoF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MemoF::Command2_Click);
    for (QWidget* w : std::initializer_list<QWidget*>{MemoText, MemoText->viewport(), Command1, Command2})
        w->installEventFilter(this);
    resize(ui::toPixels(6000), ui::toPixels(3600));
}

MemoF::~MemoF()
{
    for (QWidget* w : std::initializer_list<QWidget*>{MemoText, MemoText->viewport(), Command1, Command2})
        w->removeEventFilter(this);
}

void MemoF::Form_Load()
{
    if (ShuttingDown)
        return;
    try {
        posfile::Reader pos(QStringLiteral("MemoF.Pos"));
        posfile::placeByRuleA(*this, pos);
    } catch (const std::exception&) {
    }
    // The memo of the log grid's current contact (none without a main window).
    if (Kestrion* k = ui::ifLoaded<Kestrion>(); MemoForEntry && k) {
        const int row = k->TDBgrids1->currentIndex().row();
        MemoText->setPlainText(gridedit::cellText(*k->Data1, row, kEntryMemoColumn));
    }
}

void MemoF::Form_Unload(int& cancel)
{
    (void)cancel;
    try {
        if (posfile::passesWriteTest(*this))
            posfile::write(QStringLiteral("MemoF.Pos"), {posfile::wholeText(Top()), posfile::wholeText(Left())});
    } catch (const std::exception&) {
    }
    MemoForEntry = 0;
}

void MemoF::UnloadMe() { ui::unload(this); }

void MemoF::Command1_Click() { ui::unload(this); }

void MemoF::Command2_Click()
{
    if (MemoForEntry) {
        if (Module::IsFormVisible<InpScreen>()) {
            QsoCols[size_t(kMemoElement)] = MemoText->toPlainText();
        } else if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
            const int row = k->TDBgrids1->currentIndex().row();
            const int column = gridedit::modelColumn(*k->Data1, kEntryMemoColumn);
            if (row >= 0 && column >= 0) {
                k->Data1->setData(k->Data1->index(row, column), MemoText->toPlainText());
                k->Data1->UpdateRecord();
            }
        }
        ui::unload(this);
        return;
    }
    LCALL* browser = ui::ifLoaded<LCALL>();
    if (browser)
        browser->UpdateingMemo = -1;
    UpIt(QString());
    if ((browser = ui::ifLoaded<LCALL>()))
        browser->UpdateingMemo = 0;
}

void MemoF::UpIt(const QString& text)
{
    (void)text;
    LCALL* browser = ui::ifLoaded<LCALL>();
    if (!browser || !Module::IsFormVisible(browser))
        return;
    browser->activateWindow();
    const QString memo = MemoText->toPlainText();
    if (memo.isEmpty())
        return;
    browser->DBGrid1->setFocus();
    browser->writeCell(LCALL::kMemoColumn, memo);
}

bool MemoF::MemoText_KeyDown(int key, bool control)
{
    if (key == Qt::Key_Control) {
        controlPending_ = true;
        return false;
    }
    if (key == Qt::Key_K && (controlPending_ || control)) {
        controlPending_ = false;
        FieldInFocus = 12;
        if (InpScreen* entry = ui::form<InpScreen>()) {
            entry->activateWindow();
            entry->SendBox->setFocus();
        }
        return true; // Ctrl+K is never typed into the memo
    }
    if (key == Qt::Key_F2) {
        // For the entry screen F2 stores the memo as Update does; it never
        // reaches the browser's contact.
        if (MemoForEntry)
            Command2_Click();
        else
            UpIt(QString());
        return true;
    }
    controlPending_ = false;
    return false;
}

void MemoF::Control_MouseDown(QWidget* control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (control == Command1)
        SpeechEcho(QStringLiteral("Close"));
    else if (control == Command2)
        SpeechEcho(QStringLiteral("Update F2"));
    else if (control == MemoText && !MemoText->toPlainText().isEmpty())
        SpeechEcho(MemoText->toPlainText());
}

bool MemoF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == MemoText) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (MemoText_KeyDown(key->key(), key->modifiers().testFlag(Qt::ControlModifier)))
            return true;
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        Control_MouseDown(watched == MemoText->viewport() ? MemoText : qobject_cast<QWidget*>(watched), 2);
    return ui::Form::eventFilter(watched, event);
}
