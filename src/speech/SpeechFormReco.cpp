// The handling of one recognition result: normalisation, the confirmation
// dialogue, dictation, the look-up and the execution of the entry found.
#include "speech/SpeechForm.h"

#include "core/startup/StartupState.h"
#include "platform/Desktop.h"
#include "platform/Errors.h"
#include "speech/DebugForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "speech/VoiceCommand.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace {

void waitUntilIdle()
{
    ui::DoEvents();
    QPointer<TTSSetup> tts = ui::ifLoaded<TTSSetup>();
    while (tts && tts->StopBtn->isEnabled()) {
        ui::clock().waitForEvents(0.1);
        ui::DoEvents();
    }
}

void removeOuterQuote(QString& text, bool front, bool back)
{
    if (front && text.startsWith(u'"'))
        text.remove(0, 1);
    if (back && text.endsWith(u'"'))
        text.chop(1);
}

bool programExists(const QString& program)
{
    if (program.isEmpty())
        return false;
    if (program.contains(u'/'))
        return QFileInfo(program).isFile();
    return QFileInfo(program).isFile() || !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

void SpeechForm::RecoIt()
{
    try {
        DebugForm* debug = ui::form<DebugForm>();
        for (;;) {
            ComParam.clear();
            const bool confirming = debug->ConfirmationCB->Value() == 1;
            const bool yes = voicecmd::isYesWord(RecoText);
            // A fresh phrase is normalised only once it is confirmed.
            if (!confirming || yes) {
                if (yes) {
                    RecoText = QStringLiteral("YES");
                    LastResp = voicecmd::normalise(LastResp, ComParam);
                } else {
                    RecoText = voicecmd::normalise(RecoText, ComParam);
                }
            }
            // Full stops and the word SPACE: each change starts again.
            if (!voicecmd::cleanUpOnce(RecoText))
                break;
        }

        if (DictationArmed) {
            DictationArmed = false;
            if (!SelAction.isEmpty())
                Desktop->sendKeys(SelAction.toUpper(), true);
            const qsizetype spell = RecoText.indexOf(QLatin1String("SPELL IT"), 0, Qt::CaseInsensitive);
            if (spell >= 0)
                RecoText = RecoText.mid(spell + 9, 1024);
            if (!RecoText.isEmpty())
                Desktop->sendKeys(RecoText, true);
            return;
        }

        const bool confirming = debug->ConfirmationCB->Value() == 1;
        const bool yes = voicecmd::isYesWord(RecoText);
        const bool no = voicecmd::isNoWord(RecoText);
        if (RecoText != QLatin1String(".") && !yes && !no && confirming)
            SayReply(debug->DidYouSay->text() + QStringLiteral(" ") + RecoText);

        LblStatus->setText(QStringLiteral("Finished Dictating"));
        BtnStop->setEnabled(true);
        if (!confirming)
            LastResp = RecoText;

        if (yes || !confirming) {
            if (!execute())
                return;
        }

        if (voicecmd::isNoWord(RecoText))
            SayReply(debug->SayAgain->text());
        else if (!RecoText.isEmpty())
            LastResp = RecoText;
    } catch (const platform::RuntimeError& e) {
        if (e.description().contains(QLatin1String("Path")))
            ui::msgBox(e.description());
    } catch (const std::exception& e) {
        const QString message = QString::fromStdString(e.what());
        if (message.contains(QLatin1String("Path")))
            ui::msgBox(message);
    }
}

bool SpeechForm::execute()
{
    DebugForm* debug = ui::form<DebugForm>();
    WordPhrase = LastResp;
    FindIt();
    if (!WordFound)
        return false;
    if (SelParent == QLatin1String("QVK")) {
        RecoText = LastResp;
        CheckQVK();
        if (FoundQVK)
            return false;
    }
    if (SelType.trimmed().toUpper() == QLatin1String("TEXT")) {
        waitUntilIdle();
        DictationArmed = true;
        return false;
    }
    if (debug->ExecutingCB->Value() == 1)
        SayReply(debug->Executing->text() + QStringLiteral(" ") + LastResp);

    QString action = SelAction;
    bool stoppedListening = false;
    const qsizetype stop = action.indexOf(QLatin1String("{STOP RECOGNITION}"));
    if (stop >= 0) {
        action.remove(stop, 18);
        StopListening();
        stoppedListening = true;
    }
    if (SelType.toUpper() == QLatin1String("OPEN") && !startProgram(action, stoppedListening))
        return false;
    if (LastResp.toUpper() == QLatin1String("CONFIRMATION")) {
        debug->ConfirmationCB->setValue(debug->ConfirmationCB->Value() == 1 ? 0 : 1);
        return false;
    }
    const QString entry = SelWordPhrase.toUpper();
    if (action.isEmpty() && !entry.contains(QLatin1String("SELECT")) && !entry.contains(QLatin1String("QUIT")) &&
        !entry.contains(QLatin1String("STOP RECOGNITION")))
        return true;
    if (entry.contains(QLatin1String("QUIT"))) {
        endProgramByVoice();
        return false;
    }
    if (entry.contains(QLatin1String("STOP RECOGNITION"))) {
        StopListening();
        return false;
    }
    int slot = 0;
    for (int i = 1; i <= SearchedSlots && slot == 0; ++i) {
        const QString& phrase = StartupPhrase[static_cast<size_t>(i)];
        if (SelParent.isEmpty() ||
            (phrase != QLatin1String("NULL") && phrase.trimmed().compare(SelParent.trimmed(), Qt::CaseInsensitive) == 0))
            slot = i;
    }
    if (slot == 0) {
        // Nothing is sent to a program that is not running.
        if (LastResp.toUpper() != QLatin1String("CONFIRMATION"))
            waitUntilIdle();
        return true;
    }
    const auto s = static_cast<size_t>(slot);
    if (!SelParent.isEmpty() && StartupAppId[s] != 0)
        platform::Desktop::activateProcess(StartupAppId[s]);
    if (voicecmd::mouseVoiceCommand(LastResp, SelWordPhrase, *Desktop))
        return false;
    voicecmd::playActionMacro(action, *Desktop);
    if (SelType.toUpper() == QLatin1String("CLOSE")) {
        StartupAppId[s] = 0;
        StartupPhrase[s] = QStringLiteral("NULL");
    }
    return true;
}

bool SpeechForm::startProgram(QString& action, bool stoppedListening)
{
    // Program text, then the keys to send once it runs.
    QString program;
    const qsizetype bar = action.indexOf(u'|', 2);
    if (bar >= 0) {
        program = action.left(bar);
        action = action.mid(bar + 1, 1024);
    } else {
        program = action;
        action.clear();
    }
    removeOuterQuote(program, true, true);

    // A program this phrase started before is brought to the front again.
    XCount = 0;
    for (int i = 1; i <= SearchedSlots; ++i) {
        if (StartupPhrase[static_cast<size_t>(i)] == WordPhrase && StartupAppId[static_cast<size_t>(i)] != 0) {
            XCount = static_cast<int16_t>(i);
            break;
        }
    }
    if (XCount != 0) {
        const auto s = static_cast<size_t>(XCount);
        action.clear();
        if (!platform::Desktop::activateProcess(StartupAppId[s])) {
            StartupAppId[s] = 0;
            StartupPhrase[s] = QStringLiteral("NULL");
            return false;
        }
        return true;
    }
    for (int i = 1; i <= SearchedSlots && XCount == 0; ++i)
        if (StartupPhrase[static_cast<size_t>(i)] == QLatin1String("NULL"))
            XCount = static_cast<int16_t>(i);
    if (XCount == 0)
        return false;

    QString folder;
    const qsizetype comma = program.indexOf(u',');
    if (comma >= 0) {
        folder = program.mid(comma + 1);
        program = program.left(comma);
        removeOuterQuote(folder, true, true);
    }
    removeOuterQuote(program, false, true);
    if (!programExists(program)) {
        ui::msgBox(QStringLiteral("Could not find the program named ") + program);
        return false;
    }
    if (!folder.isEmpty() && !QDir(folder).exists()) {
        ui::msgBox(QStringLiteral("Path ") + folder + QStringLiteral(" does not exist"));
        return false;
    }
    APPID = platform::Desktop::startProgram(program, {}, folder);
    if (APPID <= 0)
        return false;
    StopListening();
    // Waits up to about 44 seconds for the program's window to come up.
    for (int tick = 1; tick < 45; ++tick) {
        if (platform::Desktop::activateProcess(APPID))
            break;
        ui::PauseWithEvents(1);
    }
    if (!stoppedListening)
        StartListening();
    StartupAppId[static_cast<size_t>(XCount)] = APPID;
    StartupPhrase[static_cast<size_t>(XCount)] = WordPhrase;
    return true;
}
