// The main window's "Wipe Log" and "Restore Last Deleted Record".
#include "log/WipeRestore.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "entry/MainWindowState.h"
#include "log/LogView.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <exception>

namespace {

// A failing step of the reset is passed over.
template <class Work> void step(const Work& work)
{
    try {
        work();
    } catch (const std::exception&) {
    }
}

}  // namespace

void Kestrion::WipeL_Click()
{
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete all records in this log? "), ui::vbYesNo)
        != ui::vbYes)
        return;
    try {
        // The log view lets go of the log while its records go.
        Data1->releaseRecordset();
        // Nothing of the wiped contacts stays in the rule book's tally of the
        // log (it is counted afresh from the log): the next contact is no
        // dupe of them.
        RuleBookTally.clear();
        wiperestore::wipeLog(UsingDataBase->text(), [] { ui::DoEvents(); });
        RescanRunning = kTrue;
        QString none;
        ReloadIt(none);
        ReFresh2(QString());
        RescanRunning = 0;
        MessageText = QStringLiteral("Done");
    } catch (const platform::RuntimeError& e) {
        RescanRunning = 0;
        ui::msgBox(QStringLiteral("Error 333-") + QString::number(e.number()) + u' ' + e.description());
        return;
    }
    step([&] {
        for (QLabel* box : ContTotal)
            if (box)
                box->clear();
    });
    step([&] {
        for (const auto& [index, box] : HrCnt.items())
            box->clear();
    });
    step([&] { CCount->clear(); });
    step([&] { HrTot->clear(); });
    // The worked registries that the score file carries.
    for (QString* s : {&WorkedMults, &WorkedEntities, &WorkedPrefixes, &WorkedNPrefixes, &WorkedCQZones,
                       &WorkedContinents, &FirstCountryMults})
        s->clear();
    step([&] {
        PPower->setText(conv::Str(0));
        PMult->setText(conv::Str(0));
        MCont->setCaption(conv::Str(0));
        NovTec->setCaption(conv::Str(NTMult));
        CQZ->setCaption(conv::Str(0));
        ITUZ->setCaption(conv::Str(0));
        Bonus->setText(conv::Str(0));
        TotalScore->setCaption(conv::Str(0));
        TotalPoints->setCaption(conv::Str(0));
        TotalMult->setText(conv::Str(NoMult ? 1 : 0));
    });
    step([&] { SaveScore(QString()); });
    if (SpeechOn)
        SpeechEcho(MessageText);
    ui::msgBox(QStringLiteral("Done"));
}

void Kestrion::ResLast_Click()
{
    const QStringList lines = wiperestore::readBackup();
    if (ui::msgBox(wiperestore::restoreQuestion(lines), ui::vbYesNo) == ui::vbYes) {
        if (!platform::existsNoCase(QString::fromLatin1(wiperestore::BackupFile))) {
            ui::msgBox(QStringLiteral("Can not restore the record."));
            return;
        }
        SSTab1->setCurrentIndex(2);
        try {
            Data1->releaseRecordset();
            wiperestore::restoreRecord(UsingDataBase->text(), wiperestore::readBackup());
            // The rule book counts the log afresh, the record restored too.
            RuleBookTally.clear();
            Data1->Refresh();
            RescanRunning = kTrue;
            QString none;
            ReloadIt(none);
            RescanRunning = 0;
            ui::msgBox(QStringLiteral("Record Restored"));
        } catch (const platform::RuntimeError& e) {
            RescanRunning = 0;
            ui::msgBox(QStringLiteral("Error loading record ") + e.description());
            return;
        }
    }
    ReFresh2(QString());
    CycleSharedLogTab();
}
