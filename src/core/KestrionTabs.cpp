// The main window's pages: what each page shows and does when it becomes
// the current page.
#include "core/Kestrion.h"

#include "core/Module.h"
#include "speech/SpeechState.h"
#include "core/startup/StationSettings.h"
#include "entry/ContestTabState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "contest/definitions/ContestState.h"
#include "log/LogView.h"
#include "contest/scoring/ScoringState.h"
#include "platform/Convert.h"
#include "station/AccessoryWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

namespace {

void speak(const char* sentence)
{
    if (SpeechOn)
        SpeechEcho(QString::fromLatin1(sentence));
}

void captions(Kestrion& k, const QStringList& texts)
{
    QPushButton* buttons[] = {k.Command1, k.Command2, k.Command3, k.Command4,
                              k.Command5, k.Command6, k.Command7, k.Command8};
    // A reader names each button as it reads on the screen.
    for (int i = 0; i < texts.size() && i < 8; ++i) {
        buttons[i]->setText(texts[i]);
        buttons[i]->setAccessibleName(texts[i]);
    }
}

} // namespace

void Kestrion::SSTab1_Click(int previousTab)
{
    const int page = SSTab1->currentIndex();
    if (Command11.has(15))
        Command11[15]->setVisible(page == 5);
    if (page == 5 && LargeEntryLayout && !Module::IsFormVisible<BigCw>())
        ui::form<BigCw>()->Show();
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8, Command10,
                           Command27})
        b->setVisible(page != 2);
    if (page != 4 && EntryScreenOn && ui::isLoaded<InpScreen>())
        ui::form<InpScreen>()->Hide();
    if (page == 2 && EntryScreenOn)
        ui::form<InpScreen>()->Show();

    switch (page) {
    case 0:
        speak("Daily Log Tab");
        if (DailyLogResetPending) {
            DailyLogResetPending = kFalse;
            F4(MessageText);
        }
        captions(*this, {"Save F2", "New F3", "Clear F4", "Delete F5", "CQ F6", "Memo F7"});
        CallSign->setFocus();
        break;
    case 1: {
        QString call;
        if (previousTab == 0) {
            call = CallSign->text();
        } else {
            call = ui::form<InpScreen>()->ECall->text();
            if (call.isEmpty()) {
                try {
                    call = conv::Nz(Data1->recordset().field(QStringLiteral("Call")));
                } catch (const platform::RuntimeError&) {
                }
            }
        }
        MemoCall->setText(call);
        speak("Memo Pad Tab");
        captions(*this, {"Save F2", "New F3", "Clear F4", "Delete F5", "F6", "F7"});
        MemoPad->setFocus();
        break;
    }
    case 2:
        speak("Contest Log Tab");
        ReFresh2(QString());
        if (ContestFromSetup) {
            SaveSet(QString());
            ContSetup(QString());
            InitC(QString());
            USEQRZ->setValue(1);
            if (DisplayPrompts && KeyerHintPending) {
                const QString hint = QStringLiteral(
                    "Now select the keyer type and then click on 'Run' to initate the run mode and F2 to send the "
                    "CQ or 'S and P' to search and pounce. ");
                if (SpeechOn)
                    SpeechEcho(hint);
                ui::msgBox(hint);
                KeyerHintPending = kFalse;
            }
        }
        if (EntryActive)
            break;
        DailyLogResetPending = kTrue;
        if (!ContestTabReady) {
            LoadingFile->setText(QStringLiteral("Touch Esc to interrupt"));
            LoadingFile->show();
            for (int i = 0; i < 100; ++i)
                ui::DoEvents();
            ContSetup(QString());
        }
        LoadingFile->hide();
        captions(*this, {"F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"});
        if (conv::Val(CCount->text()) != 0 && WorkedMults.isEmpty())
            GetScore(MessageText);
        if (!WorkedMults.isEmpty())
            ContestTabReady = kTrue;
        if (!ContestTabReady) {
            ContestTabReady = kTrue;
            if (ContestTabRescanDeferred)
                ContestTabRescanOwed = kTrue;
            else
                ContestInit(MessageText);
        }
        ui::DoEvents();
        LoadingFile->hide();
        if (Module::IsFormVisible<InpScreen>())
            ui::form<InpScreen>()->ReturnToTheEntry();
        else
            TDBgrids1->setFocus();
        ReFresh2(MessageText);
        break;
    case 3:
        speak("Select Con test Tab");
        break;
    case 4:
        speak("Results tab");
        DispResults(MessageText);
        break;
    case 5:
        speak("C W Practice Tab");
        break;
    case 6:
        speak("Off Hours Tab");
        break;
    default:
        break;
    }
}
