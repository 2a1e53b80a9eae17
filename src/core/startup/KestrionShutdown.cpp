// Shutdown: the main window's unload handler runs one fixed sequence and
// ends the process; every other window saves its own position file as it
// is unloaded.
#include "core/Kestrion.h"

#include "cluster/CommForm.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "entry/InpScreen.h"
#include "modes/ModesState.h"
#include "platform/comms/Callbook.h"
#include "platform/Convert.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/SettingsRewrite.h"
#include "rig/setup/PortConfig.h"
#include "rig/window/RIGform.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFile>
#include <QPointer>

namespace {

template <class F> void ignoreErrors(F&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The windows of the program in the order the fallback unloads them.
const char* const FallbackOrder[] = {
    "CreateCSV", "RIGform", "LastDel", "SetScanF", "SpeechForm", "RunsF", "ZipCode", "QVKSSTVF", "SoundDevices",
    "AutoADIFImport", "AutoADIFOutput", "Wizard", "DXDisp17", "DXDisp12", "StreamForm", "CallForm", "QTCForm",
    "DecisionF", "GetVFO", "BigCw", "DXDisp30", "SpotF", "TimeF", "InpScreen", "FNForm", "ImpExp", "Directory",
    "MemForm", "PosForm", "LDisplay", "LDigitalDisplay", "TTSSetup", "DebugForm", "Stats", "CommForm", "commformxx",
    "MultipliersF", "QVKVARIF", "PartialF", "ContestS", "ResultsF", "SummaryF", "MemoF", "NewContestF", "ImpADIF",
    "CountryF", "ShowSpotsF", "WorldMap", "UTCForm", "HelpForm", "BeaconInfo", "LinkForm", "SelectListF", "DXDisp6",
    "AddressF", "GetPath", "LCALL", "SaveAS", "SETCOLOR", "SetDef", "ScrubF", "PictureF", "SetSpeed", "setspeedx",
    "VoiceKey", "MergeC", "Phrases", "QSORate", "QSORate1", "CabrilloF", "CmdSetupF", "DupeShF", "SelRig", "DirectPF",
    "RigSpeedF", "DebugFormF", "MasterF", "DXDisp10", "DXDisp20", "DXDisp40", "DXDisp80", "DXDisp160", "DXDisp15",
    "SWDataF", "USAMap", "USAMap1", "ReportsF", "AntContF", "AuditSMeter", "TunerF", "AntSpeedF", "AboutFrm",
    "LDigitalDisplay", "OutOfBandF",
};

bool activateWindowByTitle(const QString& title) { return platform::Desktop::activateWindow(title); }
void sendKeys(const QString& keys) { platform::Desktop::typeKeys(keys); }

} // namespace

int WinKeyClosePort(const QString& keyerPortEntry)
{
    int port = static_cast<int>(conv::Val(conv::Mid(keyerPortEntry, 4, 2)));
    return port == 0 ? 9 : port;
}

void Kestrion::Form_Unload(int& cancel)
{
    // The operator closes the program with a contact typed on the entry
    // screen that is not in the log (its save failed, or it was never
    // logged): it is not dropped without a word. A termination request (the
    // session ending) asks nothing.
    if (!endRequested_ && !StartAborted && !ShuttingDown) {
        const InpScreen* entry = ui::ifLoaded<InpScreen>();
        const QString call = entry ? entry->ECall->text().trimmed() : QString();
        if (!call.isEmpty()) {
            // Spoken wherever speech support is on, also while a run has
            // the speech of the entry screen paused: an operator who cannot
            // see the screen hears what the program waits for.
            const int16_t speech = SpeechOn;
            if (SpeechSetting)
                SpeechOn = SpeechSetting;
            const int answer =
                ui::msgBox(QStringLiteral("The contact with ") + call
                               + QStringLiteral(" on the entry screen is not in the log. Close QVK anyway and lose it? "
                                                "(No keeps QVK open with the contact.)"),
                           ui::vbYesNo | ui::vbDefaultButton2);
            SpeechOn = speech;
            if (answer != ui::vbYes) {
                cancel = 1;
                return;
            }
        }
    }
    closingMinimised_ = WindowState() == 1;
    // 1.
    ShuttingDown = kTrue;
    // The main window and the windows after it save into one settings
    // file: a file that cannot be written is told once.
    const settings::OneReportWhileClosing oneReportPerFile;
    // The feeds stop first: spots that a cluster or a skimmer keeps sending
    // would otherwise be read and stored at every turn of events the close
    // gives the windows.
    ignoreErrors([] {
        for (ui::Form* f : ui::loadedForms())
            if (auto* terminal = qobject_cast<ClusterTerminal*>(f))
                terminal->StopFeed();
    });
    // 3 to 7: the clocks stop.
    ignoreErrors([] {
        if (Module::IsFormVisible<CommForm>())
            ui::form<CommForm>()->Timer1->setEnabled(false);
    });
    ignoreErrors([] {
        if (Module::IsFormVisible<RIGform>())
            ui::form<RIGform>()->Timer1->setEnabled(false);
    });
    ignoreErrors([this] { Practice->setValue(0); });
    ignoreErrors([this] {
        Timer2->setInterval(0);
        Timer1->setInterval(0);
    });
    ignoreErrors([this] { MaxAllForms(); });
    // 8 to 10.
    ProgramClosing = kTrue;
    ignoreErrors([this] { SaveScore(QString()); });
    ignoreErrors([this] {
        ui::form<PLWaitx>();
        DDEUnload();
        WaitWindow(QStringLiteral("Unloading Please Wait"));
    });
    // 11, 12: the run marker, when this copy wrote it: a second copy leaves
    // the marker of the copy that runs alone.
    ignoreErrors([this] {
        if (RunMarkerWritten && platform::existsNoCase(QStringLiteral("ITSME.LOG")))
            QFile::remove(platform::resolveCase(QStringLiteral("ITSME.LOG")));
    });
    if (StartAborted)
        return;
    // 13: the WinKey's host-close command on the active rig slot's keyer port.
    ignoreErrors([this] {
        RIGform* rig = ui::ifLoaded<RIGform>();
        const int slot = rig ? static_cast<int>(conv::Val(rig->Rport->text())) : 0;
        if (slot < 0 || slot > 8)
            return;
        CloseWinKey(WinKeyClosePort(PortKeyerPort[static_cast<size_t>(slot)]));
    });
    // 14, 15.
    ignoreErrors([this] {
        if (QRN->Value() == 1)
            QRN->setValue(0);
    });
    if (SecondInstance)
        return;
    // 16 to 19.
    ignoreErrors([this] { WritePosFile(); });
    ignoreErrors([] { QRZExit(); });
    ignoreErrors([this] {
        Paddle->setValue(0);
        SKey->setValue(0);
    });
    StopSend = kTrue;
    // 20 to 22: ask the outside RTTY program to close.
    try {
        if (activateWindowByTitle(QStringLiteral("QVKRTTY")))
            sendKeys(QStringLiteral("%F E"));
    } catch (const std::exception&) {
    }
    // 23 to 27.
    SaveInit(QString());
    UnloadStuff();
    CloseWaitWindow();
    // What the windows' unloads left queued runs once; nothing is waited for
    // beyond it, so that the program ends at once.
    ui::DoEvents();
    EndProgram(exitCode_);
}

void Kestrion::UnloadStuff()
{
    QString lastError;
    try {
        std::vector<QPointer<ui::Form>> snapshot;
        for (ui::Form* f : ui::loadedForms())
            snapshot.emplace_back(f);
        for (const QPointer<ui::Form>& f : snapshot) {
            if (f.isNull() || f->objectName() == objectName() || f->objectName() == QLatin1String("PLWaitx"))
                continue;
            const bool wasVisible = f->isVisible();
            ui::unload(f.data());
            // A window closed on the screen has its events (its last paint,
            // a port's closing) run before the next one goes; no fixed wait,
            // which with many windows open kept the close going for seconds.
            if (wasVisible)
                ui::DoEvents();
        }
        ui::unload<PLWaitx>();
        return;
    } catch (const std::exception& e) {
        lastError = QString::fromLocal8Bit(e.what());
    }
    // Fallback: the windows one by one from the fixed list, every error ignored.
    SpectrumStop = kTrue;
    for (const char* name : FallbackOrder) {
        try {
            for (ui::Form* f : ui::loadedForms())
                if (f->objectName() == QLatin1String(name) && f != this)
                    ui::unload(f);
        } catch (const std::exception& e) {
            lastError = QString::fromLocal8Bit(e.what());
        }
        ui::PauseWithEvents(0.01);
    }
    ui::msgBox(lastError);
}
