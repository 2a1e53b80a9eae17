// The File and Tools menus' log and contest commands: new log, new contest,
// retrieve, copy and repair a log through the file chooser, and the paper
// work (suspected problems, summary sheet, Cabrillo file).
#include "core/Kestrion.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/Directory.h"
#include "interchange/LCALL.h"
#include "interchange/LogToolWindows.h"
#include "interchange/NewContestF.h"
#include "reports/ReportWindows.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QTabWidget>

namespace {

void speak(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
}

void practiceOff(Kestrion& k)
{
    if (k.Practice->Value() == 1)
        k.Practice->setValue(0);
}

bool yes(const QString& question) { return ui::msgBox(question, ui::vbYesNo) == ui::vbYes; }

} // namespace

void Kestrion::NewF_Click()
{
    practiceOff(*this);
    speak(QStringLiteral("New Log"));
    SSTab1->setCurrentIndex(0);
    NewLogF* f = ui::form<NewLogF>();
    f->Show();
    f->Text1->setFocus();
}

void Kestrion::NewC_Click()
{
    practiceOff(*this);
    speak(QStringLiteral("New Contest"));
    SSTab1->setCurrentIndex(3);
    ui::form<NewContestF>()->Show();
    NewLogCreated = kFalse;
    ContestFromSetup = kTrue;
}

void Kestrion::RLG_Click()
{
    practiceOff(*this);
    SaveScore(QString());
    ui::unload<LCALL>();
    ChooserPending = kFalse;
    ChooserCopyMode = kFalse;
    ChooserRepairMode = kFalse;
    DeleteLogRequest = kFalse;
    ui::form<Directory>()->Show();
    if (QRN->Value() == 1)
        QRN->setValue(0);
    if (Module::IsFormVisible<InpScreen>()) {
        InpScreen* e = ui::form<InpScreen>();
        EntryActive = kFalse;
        e->EntryDot->hide();
        e->EntryDot1->hide();
        e->StartE->setText(QStringLiteral("&Run"));
        e->SANDP->setText(QStringLiteral("S and &P"));
    }
}

void Kestrion::BackLog_Click()
{
    speak(QStringLiteral("Copy a Log"));
    ChooserPending = kFalse;
    DeleteLogRequest = kFalse;
    ChooserCopyMode = kTrue;
    ui::form<Directory>()->Show();
}

void Kestrion::RPR_Click()
{
    ChooserPending = kFalse;
    DeleteLogRequest = kFalse;
    ChooserCopyMode = kFalse;
    ChooserRepairMode = kTrue;
    ui::form<Directory>()->Show();
}

void Kestrion::SusProb_Click()
{
    if (SusProb->isChecked() && ui::isLoaded<ProblemsF>()) {
        SusProb->setChecked(false);
        ui::unload<ProblemsF>();
        return;
    }
    SusProb->setChecked(true);
    ProblemsF* p = ui::form<ProblemsF>();
    p->Show();
    connect(p, &QObject::destroyed, SusProb, [this] {
        if (!ui::isLoaded<ProblemsF>())
            SusProb->setChecked(false);
    });
}

namespace {

// The problems window asked for before a summary or a Cabrillo file, when
// it is open: brought to the front with the focus, so that a reader is told
// of it before the next question, which then opens over it and hands the
// focus back to it.
QWidget* problemsInFront() { return ui::bringToFrontForReading(ui::ifLoaded<ProblemsF>()); }

} // namespace

void Kestrion::SumSheet_Click()
{
    if (SumSheet->isChecked() && ui::isLoaded<SummaryF>()) {
        SumSheet->setChecked(false);
        ui::unload<SummaryF>();
        return;
    }
    // The problems window is shown beside the summary, which is still made.
    if (yes(QStringLiteral("Do you want to check for suspected problems before creating the Summary"))
        && !(SusProb->isChecked() && ui::isLoaded<ProblemsF>()))
        SusProb_Click();
    {
        ui::DialogsOver over(problemsInFront());
        if (yes(QStringLiteral("Do you want to re-calculate your score before running the Summary")))
            RRCA_Click();
    }
    SumSheet->setChecked(true);
    SummaryF* s = ui::form<SummaryF>();
    // Beside the problems window, so that both are read.
    if (ProblemsF* problems = ui::ifLoaded<ProblemsF>(); problems && problems->isVisible() && !s->isVisible())
        s->openClearOf(problems);
    s->Show();
    connect(s, &QObject::destroyed, SumSheet, [this] {
        if (!ui::isLoaded<SummaryF>())
            SumSheet->setChecked(false);
    });
}

void Kestrion::Cabrillo_File_Click()
{
    speak(QStringLiteral("Cabrillo"));
    if (WorkedMults.isEmpty())
        ContestInit(QStringLiteral("REFRESH"));
    // The problems window is shown beside the Cabrillo window, which still
    // opens, as it does beside the summary.
    if (yes(QStringLiteral("Do you want to check for suspected problems before creating the Cabrilo file")) &&
        !(SusProb->isChecked() && ui::isLoaded<ProblemsF>()))
        SusProb_Click();
    {
        ui::DialogsOver over(problemsInFront());
        if (yes(QStringLiteral("Do you want to re-calculate score before creating the Cabrilo file")))
            RRCA_Click();
    }
    // Beside the problems window, so that both are read.
    CabrilloF* cabrillo = ui::form<CabrilloF>();
    if (ProblemsF* problems = ui::ifLoaded<ProblemsF>(); problems && problems->isVisible() && !cabrillo->isVisible())
        cabrillo->openClearOf(problems);
    cabrillo->Show();
}
