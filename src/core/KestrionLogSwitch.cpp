// Switching the log: the log name box's events, the "Open" command, the
// per-log reset that every change of the box causes, the record of the
// previous contest, and opening or creating the log itself.
#include "core/Kestrion.h"
#include "contest/rules/RuleBookScoring.h"
#include "log/RecordStore.h"

#include "cluster/BandWindows.h"
#include "cluster/ClusterState.h"
#include "cluster/CommForm.h"
#include "core/Module.h"
#include "speech/SpeechState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "entry/Sequencer.h"
#include "interchange/Directory.h"
#include "interchange/LCALL.h"
#include "contest/scoring/MultRegistry.h"
#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/ContestState.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "log/LogOperations.h"
#include "log/LogState.h"
#include "log/LogSwitch.h"
#include "log/LogView.h"
#include "contest/scoring/ScoreFile.h"
#include "contest/scoring/ScoringState.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/db/PostgresAddress.h"
#include "reports/ReportWindows.h"
#include "rig/window/RIGform.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QStorageInfo>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

void say(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
    ui::msgBox(text);
}

// Redraws a band window's spot list when the window is open.
template <class W> void redrawIfOpen(Band band)
{
    if (bandWindowOpen(band))
        ui::form<W>()->DisplayDX(QString());
}


} // namespace

// Whether the contest in force is the one the open log belongs to: the log
// keeps no contest stamp (a new or empty log), or its stamp names the
// contest chosen and that contest is defined. Only then may the log's
// stored scores be rescored.
bool Kestrion::ContestInForce()
{
    QString stamp;
    try {
        platform::Database log(platform::resolveCase(UsingDataBase->text()));
        stamp = logdb::contestStamp(log);
    } catch (const platform::RuntimeError&) {
        return true; // nothing stored can be read, so nothing is rewritten
    }
    const QString name = stamp.section(u'@', 0, 0).trimmed();
    if (name.isEmpty())
        return true;
    if (name.compare(ContestCombo->Text().trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    try {
        platform::Database contests = contest::openContestDatabase(contest::contestDatabaseName());
        return contest::contestNames(contests).contains(name, Qt::CaseInsensitive);
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

void Kestrion::UsingDataBase_Change()
{
    const QString text = UsingDataBase->text();
    if (PrevContest.isEmpty()) {
        PrevSetup.clear();
        PrevContest = text;
        if (const auto folder = logswitch::lockFolderOf(text))
            LockFolder = *folder;
        logstore::clearRecordCheck(text);
        PrevSetup = logswitch::prevSetup(logswitch::openStationSetup());
    }
    RescanDone = kTrue;
    if (Module::IsFormVisible<QTCForm>())
        ui::unload<QTCForm>();
    SpotScanMemory = {};
    MultTotal = 1;
    // The score boxes PPower and PMult arrive with the scoring work.
    SpeechOn = SpeechSetting;
    if (Module::IsFormVisible<InpScreen>()) {
        InpScreen* entry = ui::form<InpScreen>();
        if (entry->EntryDot->isVisible() || entry->EntryDot1->isVisible()) {
            EntryActive = kFalse;
            entry->EntryDot->hide();
            entry->EntryDot1->hide();
            entry->StartE->setText(QStringLiteral("&Run"));
            entry->SANDP->setText(QStringLiteral("S and &P"));
        }
    }
}

void Kestrion::UsingDataBase_GotFocus() { ChooserPending = kFalse; }

void Kestrion::UsingDataBase_LostFocus()
{
    if (rescoreRunning_) {
        logSwitchOwed_ = true;
        return;
    }
    ui::unload<LCALL>();
    const bool switched = UseDB(MessageText);
    NewLogCreated = kFalse;
    // The log's contest comes with the set of the mode its set-up shows,
    // so that the marks, the F-key row and the title agree.
    if (switched)
        GetSetOfMode();
}

void Kestrion::UsingDataBase_DblClick()
{
    ChooserPending = kTrue;
    ui::form<Directory>()->Show();
}

void Kestrion::UsingDataBase_MouseDown(int button, int shift, double x, double y)
{
    (void)shift;
    (void)x;
    (void)y;
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Log = ") + UsingDataBase->text());
}

void Kestrion::GetFile_Click()
{
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Open"));
    SaveScore(QString());
    // The chooser's delete-log and copy-log purposes arrive with the log tools.
    ChooserPending = kTrue;
    ui::form<Directory>()->Show();
}

bool Kestrion::UseDB(QString& msg)
{
    if (ChooserPending || ShuttingDown)
        return true;
    // A log chosen is opened, also one that could not be opened before.
    logNotOpened_.clear();
    // The entry screen's kept connection belongs to the log left behind.
    platform::Database::releaseKeptReader();
    logstore::releaseKeptLogWriter();

    // Run-time errors of the switch: the first offers the blank log and runs
    // the failed step again, the second ends the switch.
    int errors = 0;
    bool stop = false;
    auto step = [&](const std::function<void()>& work) {
        if (stop)
            return;
        for (;;) {
            try {
                work();
                return;
            } catch (const platform::RuntimeError& e) {
                if (++errors == 1) {
                    if (ui::msgBox(QStringLiteral("There was an error loading ") + UsingDataBase->text()
                                       + QStringLiteral(" Do you want to switch to the blank log?"),
                                   ui::vbYesNo)
                        == ui::vbYes)
                        UsingDataBase->setText(QStringLiteral("blank.lg"));
                    continue;
                }
                say(QStringLiteral("ERR 19 ") + e.description() + QStringLiteral(" Error Loading Log."));
                stop = true;
                return;
            }
        }
    };

    const std::optional<QString> name = logdb::logFileName(UsingDataBase->text());
    if (!name) {
        say(QStringLiteral("You can only use Alpha and Numeric characters for the log name and no special characters."));
        UsingDataBase->clear();
        UsingDataBase->setFocus();
        return true;
    }
    // A log on a server is reached before anything of the log left behind
    // is let go: an address the server refuses (a misspelt role or
    // database, a server that is down) leaves the log, the box and the
    // settings as they were, and the operator reads what the server said.
    std::optional<bool> serverLogHasTables;
    if (platform::pg::isServerAddress(*name)) {
        try {
            platform::Database server(*name, platform::OpenOptions{.create = true});
            serverLogHasTables = !server.tableNames().isEmpty();
        } catch (const platform::RuntimeError& e) {
            QString left = Data1->databaseName();
            if (!platform::pg::isServerAddress(left) && QFileInfo(left).absolutePath() == QDir::current().absolutePath())
                left = QFileInfo(left).fileName();
            say(QStringLiteral("The log ") + *name + QStringLiteral(" could not be opened. ") + e.description());
            UsingDataBase->setText(left);
            return false;
        }
    }
    // A log file that is there is opened before the log left behind is let
    // go: a file the disk cannot give (a full disk, an input/output error, a
    // file that may not be read) leaves the log, the box and the settings as
    // they were. A file that is no database goes on to the repair.
    if (!platform::pg::isServerAddress(*name) && QFileInfo::exists(platform::resolveCase(*name))) {
        const QString chosen = platform::resolveCase(*name);
        try {
            // A file that holds no log yet (the blank log's copy of 0 bytes)
            // becomes one before the switch reads its contest and its table.
            logdb::makeLogOfEmptyFile(chosen);
            platform::Database probe(chosen);
            (void)probe.tableNames();
            probe.close();
        } catch (const platform::RuntimeError& e) {
            if (e.number() == platform::dberr::UnrecognizedFormat) {
                // A file that is no database: its question (the repair, a new
                // log of its name, another log) comes first, before anything
                // of the switch reads it and says so once more.
                if (UsingDataBase->text() != *name)
                    UsingDataBase->setText(*name);
                SetDataBase(QString());
                if (!Data1->holdsListing())
                    return false;
            } else {
                QString left = Data1->databaseName();
                if (!platform::pg::isServerAddress(left) && QFileInfo(left).absolutePath() == QDir::current().absolutePath())
                    left = QFileInfo(left).fileName();
                const QStorageInfo disk(QFileInfo(chosen).absolutePath());
                const bool full = e.number() == platform::dberr::DiskFull
                                  || (disk.isValid() && disk.bytesAvailable() == 0);
                say(logswitch::cannotOpenMessage(*name, e.description(), left, full));
                UsingDataBase->setText(left);
                return false;
            }
        }
    }
    if (UsingDataBase->text() != *name)
        UsingDataBase->setText(*name);

    auto reload = [&] {
        // The score line still holds the score of the log left behind (the
        // one bound to the grid): it goes into that log's score file first,
        // so that log shows its whole score when it is opened again.
        saveScoreOf(Data1->databaseName());
        // A serial announced for the log left behind numbers nothing here,
        // and the Daily Log page shows none of that log's records.
        ReservedSerial = 0;
        QString none;
        ClearScreen(none);
        // Nor does the country box name the country of a contact of that log.
        DispCountry->clear();
        // Nothing of the previous log's score stays: the score file or the
        // rescan of this log fills the line.
        CCount->clear();
        ClearScoreLine();
        SaveInit(msg);
        GetSet(QStringLiteral("FORCE"));
        ContSetup(msg);
        GetContestSetup(ContestCombo->Text(), QString());
        DAT = registry::listFileOfSetup(DAT);
    };

    const QString existing = platform::resolveCase(UsingDataBase->text());
    if (serverLogHasTables)
        msg = *serverLogHasTables ? *name : QString();
    else
        msg = QFileInfo::exists(existing) ? QFileInfo(existing).fileName() : QString();
    if (msg.isEmpty()) {
        // A new log, made from the program's own schema. A score file left
        // by an earlier log of the same name belongs to that log: its count
        // would number the new log's contacts on from the old one's.
        try {
            logdb::createLog(UsingDataBase->text());
            const QString staleScore = scorefile::fileNameFor(UsingDataBase->text());
            if (!staleScore.isEmpty())
                QFile::remove(platform::resolveCase(staleScore));
        } catch (const platform::RuntimeError&) {
            // Reported when the log view is bound.
        }
        NewLogCreated = kTrue;
        reload();
        NewLogCreated = kTrue;
    } else if (!NewLogCreated) {
        // An existing log brings its own contest, whatever contest the
        // set-up windows chose for the log left behind.
        ContestFromSetup = kFalse;
        step(reload);
    }
    step([&] { SetDataBase(QString()); });
    // "Total Contacts" counts the log's own contacts (a score file, of this
    // log or one left by another log of its name, may count otherwise), and
    // the next contact numbers on from the log's own highest number: a new
    // or empty log starts at 1.
    std::optional<double> top;
    auto countFromLog = [&] {
        try {
            top = logops::highestNumber(platform::resolveCase(UsingDataBase->text()));
            ShowContactCount();
        } catch (const platform::RuntimeError&) {
        }
    };
    countFromLog();
    step([&] { GetSet(QString()); });
    if (SSTab1->currentIndex() == 2) {
        step([&] {
            // No worked key of the previous log may survive into this one.
            registry::clearWorked();
            // A log without contacts has no score: a score file beside it was
            // left by another log of its name.
            if (!top || *top > 0)
                GetScore(msg);
            countFromLog();
            // The stored scores are rescored only by the log's own contest.
            if (ContestInForce())
                ContestInit(WorkedMults.isEmpty() ? QString() : QStringLiteral("DBONLY"));
        });
    } else {
        // On the other pages the score line still shows the log's score, as
        // at start-up: from its score file, and for a contest of the rule
        // book from its contacts.
        step([&] {
            if (!top || *top > 0)
                GetScore(msg);
            countFromLog();
            rulebook::followLog(*this);
        });
    }
    if (stop)
        return true;
    // The contact being entered numbers on in this log, and the number over
    // the grid says so before the next key: the save gives it the same.
    QsoCols[0] = conv::Str(NextContactNumber());
    if (Label58)
        Label58->setCaption(sequencer::rulerWithEntryNumber(Label58->text(), QsoCols[0]));
    if (RttyKeyer->Value() == 1) {
        try {
            const QString mode = conv::Nz(Data1->recordset().field(QStringLiteral("mode")));
            if (!mode.isEmpty())
                DigiMode->setText(mode);
        } catch (const platform::RuntimeError&) {
        }
    }
    // The maps draw the switched log's worked multipliers.
    if (USAMapOpen || USAMap1Open)
        MapRegistry = WorkedMults;
    if (USAMapOpen)
        ui::form<USAMap>()->SIT(QStringLiteral("1"));
    if (USAMap1Open)
        ui::form<USAMap1>()->SIT(QStringLiteral("1"));
    if (RateWindowShown)
        ui::form<QSORate>()->DrawIt(msg);
    if (Rate2WindowShown)
        ui::form<QSORate1>()->DrawIt(msg);
    redrawIfOpen<DXDisp10>(Band::B10);
    redrawIfOpen<DXDisp15>(Band::B15);
    redrawIfOpen<DXDisp12>(Band::B12);
    redrawIfOpen<DXDisp160>(Band::B160);
    redrawIfOpen<DXDisp17>(Band::B17);
    redrawIfOpen<DXDisp20>(Band::B20);
    redrawIfOpen<DXDisp30>(Band::B30);
    redrawIfOpen<DXDisp40>(Band::B40);
    redrawIfOpen<DXDisp6>(Band::B6);
    redrawIfOpen<DXDisp80>(Band::B80);
    ReFresh2(QString());
    return true;
}

logswitch::StationSetup logswitch::openStationSetup()
{
    logswitch::StationSetup s;
    s.digitalWindow = VariWindowShown != 0;
    const Band order[] = {Band::B10, Band::B12, Band::B15, Band::B160, Band::B17,
                          Band::B80, Band::B30, Band::B40, Band::B6,   Band::B20};
    for (size_t i = 0; i < 10; ++i)
        s.bandWindows[i] = bandWindowOpen(order[i]) != 0;
    s.cluster1 = Module::IsFormVisible<CommForm>();
    s.cluster2 = Module::IsFormVisible<commformxx>();
    if (RIGform* rig = ui::ifLoaded<RIGform>()) {
        for (int n = 1; n <= 7 && s.redRigSlot == 0; ++n)
            if (rig->xRig[size_t(n)] &&
                rig->xRig[size_t(n)]->palette().color(QPalette::WindowText) == QColor(255, 0, 0))
                s.redRigSlot = n;
        s.modeCaption = rig->Mode->text();
        s.bandCode = QString::number(rig->BandCode);
    }
    return s;
}
