// The main menu's commands that open, close or bring up other windows, start
// a text viewer on the key-stroke journal or open a web page, and "Hide All" /
// "Show All".
#include "core/Kestrion.h"

#include "contest/scoring/MultRegistry.h"
#include "contest/scoring/ScoringState.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "core/PLWaitx.h"
#include "dialogs/HelpForm.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/adif/ADIF.h"
#include "interchange/Directory.h"
#include "interchange/LogToolWindows.h"
#include "log/KeyStrokeJournal.h"
#include "lookup/LookupWindows.h"
#include "maps/MapWindows.h"
#include "modes/ModeWindows.h"
#include "platform/Desktop.h"
#include "platform/Errors.h"
#include "reports/ReportWindows.h"
#include "reports/ReportsF.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "dialogs/RunsF.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/AccessoryWindows.h"
#include "station/LinkForm.h"
#include "station/NetworkState.h"
#include "station/StationWindows.h"
#include "cluster/SpotWindows.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QPointer>
#include <QTabWidget>

namespace {

void speak(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
}

// How a ticked item closes its window.
struct Closing
{
    bool restoreFirst = true;  // bring every window back to normal first
    bool hideOnly = false;     // the window stays loaded, only hidden
};

// A window the item opened clears the item's tick when it goes, however it
// is closed, so the next click opens it again; a window of the same kind
// opened since keeps the tick.
template <class T> void untickWhenGone(QAction* item, T* window)
{
    QObject::connect(window, &QObject::destroyed, item, [item] {
        if (!ui::isLoaded<T>())
            item->setChecked(false);
    });
}

// Toggle by the item's tick. A tick whose window is no longer open (closed by
// its own close button or by Esc) counts as no tick.
template <class T> void toggleByMark(Kestrion& k, QAction* item, Closing how)
{
    // A window closed by Esc or its close button may stay loaded, hidden:
    // it is not open, and the pick shows it again.
    T* open = ui::ifLoaded<T>();
    const bool isOpen = open && open->isVisible();
    if (item->isChecked() && isOpen) {
        if (how.restoreFirst)
            k.MaxAllForms();
        if (how.hideOnly)
            open->Hide();
        else
            ui::unload<T>();
        item->setChecked(false);
        return;
    }
    T* w = ui::form<T>();
    w->Show();
    item->setChecked(true);
    untickWhenGone(item, w);
}

void fileButtonHelp(Kestrion& k, QPushButton* button, const char* help)
{
    if (DisplayPrompts)
        button->setToolTip(QString::fromLatin1(help));
    if (Module::IsFormVisible<LDisplay>()) {
        k.Text7->setText(button->text());
        k.Text7->setVisible(true);
    }
}

template <class T> void openWindow()
{
    ui::form<T>()->Show();
}

} // namespace

void Kestrion::AutoExport_Click() { openWindow<AutoADIFOutput>(); }

void Kestrion::AutoImp_Click() { openWindow<AutoADIFImport>(); }

void Kestrion::DupeSheet_Click()
{
    speak(QStringLiteral("Dupe Sheet"));
    openWindow<DupeShF>();
}

void Kestrion::ECSV_Click() { ExportCsv(); }

void Kestrion::ExportCsv() { openWindow<CreateCSV>(); }

void Kestrion::Export_ADIF_Click()
{
    speak(QStringLiteral("Export A D I F"));
    openWindow<ADIF>();
}

void Kestrion::KeyS_Click()
{
    // The journal opens in the desktop's own viewer for text files.
    if (platform::Desktop::openInEditor(QString::fromLatin1(journal::FileName), TextEditorProgram) == 0)
        ui::msgBox(QStringLiteral("Could not open ") + QString::fromLatin1(journal::FileName));
}

void Kestrion::RB_Click() { Module::OpenURL(ReverseBeaconAddress); }

void Kestrion::RptProb_Click()
{
    if (ProblemReportAddress.isEmpty()) {
        ui::msgBox(QStringLiteral("No problem-report page is set (PROBLEMREPORT= in KESTRION.INI)."));
        return;
    }
    Module::OpenURL(ProblemReportAddress);
}

void Kestrion::Scrub_Click() { openWindow<ScrubF>(); }

void Kestrion::Rpts_Click()
{
    speak(QStringLiteral("Reports"));
    ReportsF* r = ui::form<ReportsF>();
    r->Show();
    r->activateWindow();
    r->setFocus();
}

void Kestrion::Help_Click()
{
    try {
        speak(QStringLiteral("Display Help"));
        VideoHelp* h = ui::form<VideoHelp>();
        h->Show();
        h->activateWindow();
        h->setFocus();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 6 ") + e.description() + QStringLiteral(" HC"));
    }
}

void Kestrion::MX_Click() { openWindow<MixerWin>(); }

void Kestrion::DirectP_Click()
{
    speak(QStringLiteral("View Direct Port Control"));
    toggleByMark<DirectPF>(*this, DirectP, {true, true});
}

void Kestrion::ESCreen_Click()
{
    // A minimised entry screen is out of the operator's sight: the menu
    // brings it back to work in rather than putting it away.
    if (InpScreen* shown = ui::ifLoaded<InpScreen>(); shown && shown->isVisible() && shown->isMinimized()) {
        EntryScreenOn = true;
        ESCreen->setChecked(true);
        shown->showNormal();
        shown->raise();
        shown->activateWindow();
        shown->ECall->setFocus();
        return;
    }
    if (Module::IsFormVisible<InpScreen>()) {
        EntryScreenOn = false;
        ESCreen->setChecked(false);
        ui::unload<InpScreen>();
        return;
    }
    EntryActive = kFalse;
    EntryScreenOn = true;
    ui::form<InpScreen>()->Show();
    ESCreen->setChecked(true);
    SSTab1->setCurrentIndex(2);
    ContSetup(QString());
    GetContestSetup(ContestCombo->currentText(), QString());
    DAT = registry::listFileOfSetup(DAT);
}

void Kestrion::GraphDisp_Click()
{
    if (!GraphDisp->isChecked() || !ui::isLoaded<ShowSpotsF>())
        speak(QStringLiteral("View Band Maps"));
    toggleByMark<ShowSpotsF>(*this, GraphDisp, {});
}

void Kestrion::LCDtime_Click() { toggleByMark<TimeF>(*this, LCDtime, {}); }

void Kestrion::SendIP(QString& text)
{
    if (RecalcRunning)
        return;
    LinkForm* link = ui::ifLoaded<LinkForm>();
    if (!link || !link->isVisible() || !link->Shape1Lit()) {
        PendingSend.clear();
        return;
    }
    // A batch is running: it sends the waiting record as its fourteenth.
    if (link->Shape2Lit())
        return;
    QString error;
    if (!link->sendRecord(text, error)) {
        ui::msgBox(error);
        return;
    }
    PendingSend.clear();
}

void Kestrion::LWM_Click() { toggleByMark<LinkForm>(*this, LWM, {}); }

void Kestrion::Multx_Click()
{
    if (Multx->isChecked() && ui::isLoaded<MultipliersF>()) {
        toggleByMark<MultipliersF>(*this, Multx, {});
        return;
    }
    // Building the table takes a while: the wait window first.
    PLWaitx* wait = ui::form<PLWaitx>();
    wait->PlWait->setStyleSheet(QStringLiteral("color: red;"));
    wait->PlWait->setCaption(QStringLiteral("      Please Wait"));
    wait->Show();
    ui::DoEvents();
    toggleByMark<MultipliersF>(*this, Multx, {});
}

void Kestrion::USMAP_Click()
{
    speak(QStringLiteral("View U S A Map"));
    toggleByMark<USAMap>(*this, USMAP, {});
}

void Kestrion::USMAP1_Click()
{
    speak(QStringLiteral("View U S A Map 1"));
    toggleByMark<USAMap1>(*this, USMAP1, {});
}

void Kestrion::master_Click()
{
    speak(QStringLiteral("View Partial List"));
    toggleByMark<MasterF>(*this, master, {false, true});
}

void Kestrion::QSORate_Menu_Click()
{
    speak(QStringLiteral("View Q S O Rate"));
    toggleByMark<QSORate>(*this, QSORate_Menu, {});
}

void Kestrion::QSORate1_Menu_Click()
{
    speak(QStringLiteral("View Q S O 1 Rate"));
    toggleByMark<QSORate1>(*this, QSORate1_Menu, {false, false});
}

void Kestrion::RIG1_Click() { toggleByMark<RIGform>(*this, RIG1, {false, false}); }

void Kestrion::RNS_Click()
{
    if (Module::IsFormVisible<RunsF>()) {
        RNS->setChecked(false);
        ui::unload<RunsF>();
        return;
    }
    RNS->setChecked(true);
    RunsF* r = ui::form<RunsF>();
    r->Show();
    untickWhenGone(RNS, r);
}

void Kestrion::VCMD_Click() { toggleByMark<SpeechForm>(*this, VCMD, {}); }

void Kestrion::STAT_Click() { toggleByMark<Stats>(*this, STAT, {}); }

void Kestrion::TxtToSpeech_Click() { toggleByMark<TTSSetup>(*this, TxtToSpeech, {}); }

void Kestrion::Display_Map_Click()
{
    speak(QStringLiteral("View World Map"));
    toggleByMark<WorldMap>(*this, Display_Map, {});
}

void Kestrion::ZipCT_Click() { toggleByMark<ZipCode>(*this, ZipCT, {}); }

void Kestrion::Load_File_Click()
{
    speak(QStringLiteral("Load File"));
    Directory* d = ui::form<Directory>();
    d->Show();
    d->FSource->setText(QStringLiteral("txt"));
}

// The file buttons speak on a right press and explain themselves under the
// mouse; the large-display echo shows their caption.
void Kestrion::Load_File_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("Load file"));
}

void Kestrion::Load_File_MouseMove() { fileButtonHelp(*this, Load_File, "Load a text file (one with .txt as the extent)"); }

void Kestrion::Save_File_MouseDown(int button)
{
    if (button == 2)
        speak(QStringLiteral("Save File"));
}

void Kestrion::Save_File_MouseMove() { fileButtonHelp(*this, Save_File, "Save as a .txt file"); }

void Kestrion::Save_File_Click()
{
    speak(QStringLiteral("Save File"));
    openWindow<SaveAS>();
}

void Kestrion::MaxAll_Click()
{
    if (ui::withoutAccessKey(MaxAll->text()) == QLatin1String("Hide All")) {
        MaxAll->setText(QStringLiteral("Show All"));
        MinAllForms();
    } else {
        MaxAll->setText(QStringLiteral("Hide All"));
        MaxAllForms();
    }
}

void Kestrion::New_Click() {}
