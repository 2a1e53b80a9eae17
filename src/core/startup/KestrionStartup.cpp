// Start-up: the main window's load handler runs the whole start-up in one
// fixed order; its first activation finishes it.
#include "rig/setup/SerialDevices.h"
#include "core/Kestrion.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/definitions/ContestEdition.h"
#include "contest/definitions/ContestRecord.h"
#include "contest/lookup/PrefixTable.h"
#include "platform/ProgramHome.h"
#include "log/Bands.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/PostgresAddress.h"

#include "cluster/BandWindows.h"
#include "cluster/ClusterState.h"
#include "cluster/CommForm.h"
#include "cluster/SpotWindows.h"
#include "core/Module.h"
#include "rig/window/LDisplay.h"
#include "core/PLWaitx.h"
#include "core/startup/AbnormalEnd.h"
#include "core/startup/SetDef.h"
#include "core/startup/SingleInstance.h"
#include "controls/SLD60MDL.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "core/startup/StationSettings.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "dialogs/SWDataF.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/LCALL.h"
#include "interchange/adif/ImportMarker.h"
#include "contest/scoring/ScoreFile.h"
#include "contest/scoring/ScoringState.h"
#include "lookup/LookupWindows.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "platform/comms/Callbook.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "reports/ReportWindows.h"
#include "log/LogOperations.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SoundMeter.h"
#include "sending/Phrases.h"
#include "sending/SendingState.h"
#include "station/StationWindows.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "dialogs/AboutFrm.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// While the start runs, what it sets by itself is not said.
struct StartSpeechHold
{
    StartSpeechHold() { ++StartSpeechHeld; }
    ~StartSpeechHold() { --StartSpeechHeld; }
    StartSpeechHold(const StartSpeechHold&) = delete;
    StartSpeechHold& operator=(const StartSpeechHold&) = delete;
};

} // namespace

namespace {

const QString RunMarker = QStringLiteral("ITSME.LOG");

// Runs one start-up step; a step that fails is skipped and the sequence goes on.
template <class F> void skipOnError(F&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}


void setFKeyButtonsVisible(Kestrion& k, bool visible)
{
    for (QPushButton* b : {k.Command1, k.Command2, k.Command3, k.Command4, k.Command5, k.Command6, k.Command7, k.Command8,
                           k.Command10, k.Command27})
        b->setVisible(visible);
}

bool markIsOne(int line) { return Kestrion::OpenMarks.value[line] == 1; }

// A step of the start that makes the operator wait is told: in the wait
// window, to a desktop reader as an alert (as a warning on the entry screen
// is), and with speech support on by the program's voice at once, not at the
// speak box's next pick-up: the step may be over before that. What the start
// sets by itself is held back from the voice; this is said to the operator.
// True when the speech window was loaded for it.
bool tellWhatTheStartDoes(const QString& text)
{
    WaitWindow(text);
    if (PLWaitx* wait = ui::ifLoaded<PLWaitx>())
        ui::announceWarning(wait->PlWait, true);
    if (!SpeechOn)
        return false;
    const bool loaded = !ui::isLoaded<TTSSetup>();
    TTSSetup* voice = ui::form<TTSSetup>();
    voice->Say(text);
    voice->Timer1_Timer();
    return loaded;
}

// The inputs of the log's tally that a start on these settings arrives at
// when nothing changes meanwhile: the log, the own station and the contest
// as the settings name them (a key's value taken as the settings are read,
// the last line holding it counting), the contest by the stamp the log
// keeps, with its record's Cabrillo identifier and exchange fields.
// Nothing for a start that will not show a tally of a log file. Only a
// guess: the start shows the tally made from it only when it is the tally
// of what the start arrives at.
std::optional<rulebook::TallyInputs> expectedTallyInputs(const QString& iniPath)
{
    QStringList lines;
    if (!platform::readLines(iniPath, lines))
        return std::nullopt;
    auto setting = [&lines](const QString& key, int width, const QString& otherwise) {
        QString value = otherwise;
        for (const QString& line : lines)
            if (line.contains(key, Qt::CaseInsensitive))
                value = line.mid(key.size(), width);
        return value;
    };
    rulebook::TallyInputs in;
    in.logPath = setting(QStringLiteral("USEDATABASE="), 1024, QString());
    const QString named = in.logPath.trimmed();
    if (named.isEmpty() || platform::pg::isServerAddress(named) || !platform::existsNoCase(named) ||
        !platform::existsNoCase(contest::contestDatabaseName()))
        return std::nullopt;
    // A log without its score file is scored whole by its rescan instead.
    const QString scoreName = scorefile::fileNameFor(named);
    if (scoreName.isEmpty() || !platform::existsNoCase(scoreName))
        return std::nullopt;
    in.ownCall = setting(QStringLiteral("MYCALL="), 255, OwnCall);
    in.myEntity = MyEntity;
    in.myContinent = setting(QStringLiteral("CONTINENT="), 255, MyContinent);
    in.ownItuZone = setting(QStringLiteral("ITUZONE="), 255, OwnItuZone);
    in.ownCqZone = setting(QStringLiteral("CQZONE="), 255, OwnCqZone);
    in.ownState = setting(QStringLiteral("STATE="), 255, OwnState);
    in.ownCounty = setting(QStringLiteral("COUNTY="), 255, OwnCounty);
    in.ownGrid = setting(QStringLiteral("GRID="), 255, OwnGrid);
    const platform::OpenOptions readOnly{false, false, true};
    QString name;
    {
        platform::Database log(platform::resolveCase(named), readOnly);
        name = logdb::contestStamp(log);
        log.close();
    }
    while (name.endsWith(u' '))
        name.chop(1);
    if (const qsizetype at = name.indexOf(u'@'); at >= 0)
        name = name.left(at);
    if (name.isEmpty())
        return std::nullopt;
    in.contestName = in.loadedContest = name;
    platform::Database contests(platform::resolveCase(contest::contestDatabaseName()), readOnly);
    {
        platform::Recordset rs = contests.openTable(QStringLiteral("Contest"), platform::LockMode::ReadOnly);
        rs.setIndex(QStringLiteral("Contest"));
        rs.seek(QStringLiteral("="), name);
        if (rs.noMatch())
            return std::nullopt;
        // A field that is Null leaves what the loading keeps.
        auto text = [&rs](const QString& field, const QString& otherwise) {
            if (rs.fieldIndex(field) < 0)
                return otherwise;
            const QVariant v = rs.field(field);
            return conv::IsNull(v) ? otherwise : v.toString();
        };
        in.loadedCabrilloName = text(QStringLiteral("ContestName"), QString());
        const int columns[] = {7, 10, 11, 12};
        for (size_t i = 0; i < in.exchangeFields.size(); ++i)
            in.exchangeFields[i] = text(QStringLiteral("Col%1Field").arg(columns[i]), ExchangeFields[size_t(columns[i])]);
    }
    contests.close();
    return in;
}

} // namespace

Kestrion::Profile Kestrion::ProfileFor(const QString& commandLine)
{
    Profile p;
    if (commandLine.isEmpty()) {
        p.iniPath = QStringLiteral("KESTRION.INI");
    } else {
        p.iniPath = commandLine.toUpper();
        if (!p.iniPath.contains(QLatin1String(".INI")))
            p.iniPath += QStringLiteral(".INI");
    }
    const qsizetype dot = p.iniPath.indexOf(u'.');
    if (p.iniPath != QLatin1String("KESTRION.INI") && dot >= 0)
        p.posPrefix = p.iniPath.left(dot);
    return p;
}

void Kestrion::ChooseProfile()
{
    Profile p = ProfileFor(CommandLine);
    IniPath = p.iniPath;
    PosPrefix = p.posPrefix;
    // A new profile starts from the default profile's settings.
    if (!CommandLine.isEmpty() && !platform::existsNoCase(IniPath)) {
        const QString source = platform::resolveCase(QStringLiteral("KESTRION.INI"));
        if (QFile::exists(source))
            QFile::copy(source, IniPath);
    }
}

void Kestrion::EndProgram(int code)
{
    ProgramEnded = true;
    ExitCode = code;
    // Every end that comes here is a normal one, also a start that ends with
    // its reason given: the run marker of this copy goes, so that the next
    // start is a normal one.
    if (Kestrion* k = ui::ifLoaded<Kestrion>(); k && k->RunMarkerWritten && platform::existsNoCase(RunMarker)) {
        QFile::remove(platform::resolveCase(RunMarker));
        k->RunMarkerWritten = false;
    }
    rulebook::endTallyAhead();
    single::guard().release();
    if (ProcessEnder)
        ProcessEnder(code);
}

template <class T> T* Kestrion::Reopen(QAction* menuItem)
{
    T* f = ui::form<T>();
    f->Show();
    if (menuItem)
        menuItem->setChecked(true);
    return f;
}

void Kestrion::Form_Load()
{
    // The values the main window starts with: a settings key whose value is
    // still this one at shutdown, and that was not read, is not written.
    RememberSettingsBaseline();
    if (ShuttingDown)
        return;
    loadRunning_ = true;
    try {
        const StartSpeechHold hold;
        RunStartup();
    } catch (const std::exception&) {
        // A failure that start-up does not handle: once the run marker is
        // written the program ends through the shutdown sequence, so the
        // next start is a normal one.
        if (!ProgramEnded) {
            if (RunMarkerWritten)
                AbortStartup(ExitStartAborted);
            else
                throw;
        }
    }
    loadRunning_ = false;
    // A start that took another way than to the tally made for it.
    rulebook::endTallyAhead();
    if (activationPending_ && !ProgramEnded && !ShuttingDown) {
        activationPending_ = false;
        Form_Activate();
    }
}

void Kestrion::AbortStartup(int code)
{
    StartAborted = kTrue;
    ui::unload(this);
    EndProgram(code);
}

void Kestrion::EndOnRequest()
{
    if (ShuttingDown || ProgramEnded)
        return;
    endRequested_ = true;
    // During the load (a start-up question open, a pause) the settings are
    // only partly read: the start ends as an aborted start, which writes no
    // settings and no position file.
    if (loadRunning_)
        AbortStartup(ExitStartAborted);
    else
        ui::unload(this);
}

void Kestrion::RunStartup()
{
    ResetStartState();
    if (!CopyInitialSettings())
        return;
    PrepareStart();
    const QString markerText = WaitStartDelay();
    // A second copy ends before it looks at the run marker, which belongs to
    // the copy that runs.
    if (!ClaimSingleCopy())
        return;
    if (!CheckLeftOverRunMarker())
        return;
    if (!WriteRunMarker(markerText))
        return;
    CheckLeftOverFiles();
    LoadStationDefaults();
    if (!LoadWindowsAndSettings())
        return;
    SetMainControls();
    StartServices();
    if (!platform::existsNoCase(IniPath))
        return;
    ShowMainWindow();
}

void Kestrion::ResetStartState()
{
    // L-1, L-2.
    ConnectTimeout = 2;
    SavedTab = QStringLiteral("2");
    BonusRecalcOn = kTrue;
    QVKRTTYRunning = kFalse;
    OpenMarks = PosMarks{};
}

bool Kestrion::CopyInitialSettings()
{
    // L-3: the settings file from its initial copy.
    try {
        if (!platform::existsNoCase(QStringLiteral("KESTRION.INI")) && platform::existsNoCase(QStringLiteral("Kestrion.III"))) {
            QFile initial(platform::resolveCase(QStringLiteral("Kestrion.III")));
            if (!initial.copy(QStringLiteral("KESTRION.INI"))) {
                const bool denied = initial.error() == QFileDevice::CopyError || initial.error() == QFileDevice::PermissionsError ||
                                    initial.error() == QFileDevice::OpenError;
                throw platform::RuntimeError(denied ? platform::err::PermissionDenied : 75, initial.errorString());
            }
            QFile::setPermissions(QStringLiteral("KESTRION.INI"),
                                  QFile::permissions(QStringLiteral("KESTRION.INI")) | QFileDevice::WriteOwner);
        }
    } catch (const platform::RuntimeError& e) {
        // Failure path 1.
        if (e.number() == 70 || e.number() == 75)
            ui::msgBox(QStringLiteral("You do not have permission to write to ") + QDir::currentPath() +
                       QStringLiteral(". You could try changing the icon properties so that it is being run by admin. "
                                      "Right click on properties, click on advanced, then click on run as admin."));
        else
            ui::msgBox(QStringLiteral("Error 5 ") + QString::number(e.number()) + QStringLiteral(" ") + e.description());
        AbortStartup(ExitStartAborted);
        return false;
    }
    return true;
}

void Kestrion::PrepareStart()
{
    // L-4: the wave-output volume is kept by the sound layer itself.
    skipOnError([&] { HScroll4->setValue(0); });
    // L-5 to L-7.
    WaitWindow(QStringLiteral("Loading Please Wait"));
    ProgramVersion = QStringLiteral(QVK_VERSION);
    ChooseProfile();
    // L-8.
    if (!Module::HasSoundCard())
        Module1::TellNoSoundDevice();
}

QString Kestrion::WaitStartDelay()
{
    // L-9: a random start delay of 5 to 500 ms.
    const int n = static_cast<int>(std::floor(Rnd() * 100 + 1));
    // The delay runs from the program's beginning: what the start has done
    // since (the toolkit, the main window) is spent inside it, and so is the
    // prefix table's read, which the start does soon after in any case (the
    // own station's place, the log's tally) and then finds done. The wait is
    // what is left of the delay. The moment the start goes on is as random
    // as before: n * 5 ms after the program began, or at once when the work
    // took longer.
    const double began = ProgramBeganAt.value_or(ui::monotonicSeconds());
    try {
        prefix::PrefixTable table;
        table.open(QStringLiteral("PREFIX.MDB"));
        // The tally of the log that the start shows once it has loaded the
        // log and its contest is made meanwhile, on a thread of its own.
        skipOnError([&] {
            if (const std::optional<rulebook::TallyInputs> expected = expectedTallyInputs(IniPath))
                rulebook::startTallyAhead(*expected, std::move(table));
        });
    } catch (const std::exception&) {
        // The start reads it again where it needs it, and says so there.
    }
    QElapsedTimer waited;
    waited.start();
    ui::PauseWithEvents(std::max(0.0, n * 0.005 - (ui::monotonicSeconds() - began)));
    StartDelayWaited = waited.nsecsElapsed() / 1e9;
    // L-10: the run marker's text.
    return conv::Str(static_cast<float>(ui::secondsSinceMidnight()), 7).trimmed();
}

bool Kestrion::ClaimSingleCopy()
{
    // L-16: one running copy.
    single::guard().onActivateRequest = [this] {
        if (WindowState() == 1)
            setWindowStateValue(0);
        raise();
        activateWindow();
    };
    if (!single::guard().activateOther(QStringLiteral("Kestrion")))
        return true;
    SecondInstance = kTrue;
    ui::unload(this);
    // The running copy has come to the front; the box of this one does not
    // wait for an answer that nobody may give (a start from a menu twice).
    ui::timedMsgBox(QStringLiteral("There is an instance of QVK already running"), SecondCopyNoticeSeconds);
    EndProgram(ExitSecondInstance);
    return false;
}

bool Kestrion::CheckLeftOverRunMarker()
{
    // L-11: the run marker of a run that did not end normally.
    if (!CommandLine.isEmpty() || !platform::existsNoCase(RunMarker) || platform::existsNoCase(DevMarkerFile()))
        return true;
    // The start ends, as it always has; what the operator needs to know is
    // whether the log came through and that the next start will work.
    ui::msgBox(abnormalend::notice(IniPath));
    // An import that the abnormal end broke off is told of now.
    skipOnError([] {
        const QString notice = importmark::unfinishedNotice();
        if (!notice.isEmpty())
            ui::msgBox(notice);
    });
    QFile::remove(platform::resolveCase(RunMarker));
    StartAborted = kTrue;
    PosDeletePending = kTrue;
    DelPosStuff();
    while (PosDeletePending)
        ui::DoEvents();
    AbortStartup(ExitStartAborted);
    return false;
}

bool Kestrion::WriteRunMarker(const QString& markerText)
{
    // L-12: the run marker; failure path 2 when it cannot be written.
    QFile::remove(platform::resolveCase(RunMarker));
    QFile marker(RunMarker);
    QByteArray line = platform::toFileText(markerText) + "\r\n";
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write(line) != line.size() || !marker.flush()) {
        // Nothing the program writes would be kept: the start ends, and says
        // why where the operator looks.
        const QString text = QStringLiteral("QVK cannot use its folder %1: its run marker %2 cannot be written (%3). QVK "
                                            "keeps its logs, settings and files there, so it ends now. Make the folder "
                                            "writable, or start QVK with QVK_HOME set to a folder it may write.")
                                 .arg(QDir::currentPath(), RunMarker, marker.errorString());
        QTextStream(stderr) << text << Qt::endl;
        marker.close();
        QFile::remove(RunMarker);
        ui::msgBox(text);
        AbortStartup(ExitNoProgramFolder);
        return false;
    }
    RunMarkerWritten = true;
    return true;
}

void Kestrion::CheckLeftOverFiles()
{
    // L-13.
    skipOnError([&] { CheckPOS(); });
    StartFolder = QDir::currentPath();
    // L-14: a settings rewrite that did not finish.
    skipOnError([&] {
        if (!platform::existsNoCase(QStringLiteral("KESTRION.$$$")))
            return;
        if (platform::existsNoCase(QStringLiteral("KESTRION.OLD")))
            QFile::remove(platform::resolveCase(QStringLiteral("KESTRION.OLD")));
        QFile::rename(platform::resolveCase(QStringLiteral("KESTRION.$$$")), QStringLiteral("KESTRION.OLD"));
        ui::msgBox(QStringLiteral(
            "There might be a problem with your KESTRION.INI file. If you experience problems you might be able to fix "
            "them by copying KESTRION.OLD to KESTRION.INI. If KESTRION.INI exists then you should copy it off to another "
            "location before you do this so that you can get it back if need be. Also check the task manager and see if "
            "there is another QVK32.exe running. If QVK32.exe is listed you should kill the process or reboot your "
            "system."));
    });
    // The contest definitions an earlier version left here are brought up
    // to this version's, keeping what the operator changed.
    // A file that is no database (another file under its name) cannot be
    // brought up to date nor listed: the contest load names it, once, with
    // what to do.
    contestFileUnreadable_ = false;
    skipOnError([this] {
        try {
            platform::Database db(contest::contestDatabaseName(), platform::OpenOptions{.readOnly = true});
            contest::contestNames(db);
            db.close();
        } catch (const platform::RuntimeError& e) {
            contestFileUnreadable_ = e.number() == platform::dberr::UnrecognizedFormat;
        }
    });
    skipOnError([this] {
        if (contestFileUnreadable_)
            return;
        const contest::EditionUpgrade u = contest::upgradeContestDatabase(
            contest::contestDatabaseName(), home::dataFolder() + u'/' + contest::contestDatabaseName());
        const QString text = contest::upgradeMessage(u);
        if (!text.isEmpty())
            ui::msgBox(text);
    });
    // L-15.
    CurBand = QStringLiteral("20");
    CurrentFreq = QStringLiteral("14200");
}

void Kestrion::LoadStationDefaults()
{
    // L-17: the station defaults window, hidden.
    skipOnError([&] {
        SetDef* d = ui::form<SetDef>();
        SetDefHisRst = d->DHisRST->text();
        SetDefMyCall = d->MCall->text();
        SetDefPower = d->DPower->text();
    });
    // The program's own name, as the desktop and a screen reader show it.
    setWindowTitle(QStringLiteral("QVK"));
}

bool Kestrion::LoadWindowsAndSettings()
{
    // The devices chosen for the COM numbers, before any port opens.
    skipOnError([&] { serialdevices::loadMappings(IniPath); });
    // L-18, L-19.
    skipOnError([&] { ReadPosFile(); });
    ReopenGroup1();
    // L-20 to L-23.
    skipOnError([&] {
        if (contestFileUnreadable_)
            ContestCombo->Clear();
        else
            FillCombo();
    });
    skipOnError([&] { SSTab1->setCurrentIndex(0); });
    GetSpeed(QString());
    if (ProgramEnded)
        return false;
    Initialize(QString());
    if (ProgramEnded)
        return false;
    // A station set up without a log of its own chooses one before the
    // first contact.
    if (!OwnCall.isEmpty() && NoOwnLog(UsingDataBase->text()))
        ChooseOwnLog();
    return !ProgramEnded;
}

void Kestrion::SetMainControls()
{
    // L-24.
    ReopenGroup2();
    // L-25, L-26.
    HScroll2->hide();
    RcvMax->hide();
    Label19->hide();
    KeyPreview = true;
    Timer1->setInterval(10);
    Timer1->setEnabled(false);
    Timer2->setInterval(1000);
    // L-27 to L-30.
    RunOn = kTrue;
    skipOnError([&] {
        VScroll1->setValue(28);
        HScroll1->setValue(28);
        HScroll2->setValue(30);
        HScroll3->setValue(700);
        VScroll2->setValue(24);
    });
    NotFound[0]->hide();
    skipOnError([&] { SpeakerYN->setValue(1); });
    KeyerOutputMode = 1;
}

void Kestrion::StartServices()
{
    // L-31, L-32.
    skipOnError([&] { SetDataBase(QString()); });
    skipOnError([&] { GetScore(QString()); });
    const double scoredContacts = conv::Val(CCount->text());
    // "Total Contacts" counts the log's contacts, whatever the score file
    // (perhaps written by an earlier version, which kept the last number
    // there) says.
    skipOnError([&] { ShowContactCount(); });
    // A log with contacts but without a score file that could be read (it
    // was removed, or the log was copied in alone) shows its score from its
    // contacts once the start has loaded its contest. So does a log whose
    // score file counts other contacts than it holds: the log was written
    // after the file was kept (worked elsewhere and copied over this one).
    skipOnError([&] {
        const double contacts = conv::Val(CCount->text());
        scoreOwedAtStart_ =
            contacts > 0 && (!ScoreFileRead() || ScoreFileOfAnotherContest() || scoredContacts != contacts);
    });
    // L-33: the callbook library.
    skipOnError([&] {
        int r = QRZInit(QString());
        if (r == -1)
            r = QRZInit(QStringLiteral("C:"));
        CallbookReady = r > 0 ? kTrue : kFalse;
    });
    // L-34: the keyer.
    skipOnError([&] {
        if (QRN->Value() != 1)
            SendChar1(10, 255, 0, 2, 0, 1);
    });
    // L-35, L-36: the band of the Setup window (FREQ=, read into CurBand)
    // is the band of the contacts until a rig or the operator names
    // another; 20 m when it names none.
    skipOnError([&] { GetSet(QString()); });
    if (scoreOwedAtStart_) {
        // No score file of this log's contest: the log's contacts are
        // scored now, by the contest just loaded, and a contest of the rule
        // book shows its line of them.
        scoreOwedAtStart_ = false;
        // Scoring a big log takes a while: the wait window says what the
        // start is doing meanwhile, and the operator who does not see it
        // hears it.
        skipOnError([&] {
            speechLoadedToTell_ = tellWhatTheStartDoes(QStringLiteral("Scoring the log's contacts, please wait"));
        });
        // The rescan reads the log whole itself.
        rulebook::endTallyAhead();
        // The rescan turns to the contest log page to show its walk; the
        // start goes back to the page it is on (the one the operator left)
        // once the log is scored. Left on the contest page,
        // the look-up at the end of the load would open the address window
        // as if the operator had, and the next exit would keep it open for
        // every start after: a start after a kill (its score file counts
        // fewer contacts than the log) would open it for good.
        const int page = SSTab1->currentIndex();
        skipOnError([&] { ContestInit(QString()); });
        // The rescan has just tallied the whole log by the rules: its tally
        // is shown, not built a second time.
        skipOnError([&] { rulebook::followTalliedLog(*this); });
        // The score file is this log's again.
        skipOnError([&] { SaveScore(QString()); });
        skipOnError([&] {
            if (SSTab1->currentIndex() != page)
                SSTab1->setCurrentIndex(page);
        });
    } else {
        // The score file gave the score boxes; with the contest now loaded,
        // a contest of the rule book shows its line of the log, with what
        // its multipliers are.
        skipOnError([&] { rulebook::followLogAtStart(*this); });
    }
    const bands::Choice band = bands::choose(CurBand);
    CurBand = band.band.isEmpty() ? QStringLiteral("20") : band.band;
    CurrentFreq = band.band.isEmpty() ? QStringLiteral("14000") : band.frequency;
    // A start goes on where the log left off: on the band and frequency of
    // its last contact, until a rig or the operator names others.
    skipOnError([&] {
        const QString log = UsingDataBase->text().trimmed();
        if (log.isEmpty())
            return;
        if (const QString last = logops::lastContactFrequency(platform::resolveCase(log)); !last.isEmpty())
            LastFreq = last;
    });
    if (const QString lastBand = bands::bandOfText(LastFreq); !lastBand.isEmpty()) {
        CurBand = lastBand;
        CurrentFreq = LastFreq.trimmed();
    }
    Op->setText(OwnCall);
}

void Kestrion::ShowMainWindow()
{
    // L-37.
    CloseWaitWindow();
    Show();
    // L-38 to L-40.
    skipOnError([&] {
        // The speech window is not reopened from the position file; with
        // speech support on it is loaded hidden and speaks from its box. The
        // one the start loaded hidden to say what it was doing is that
        // window: unloading it would cut its voice short.
        const bool keep = SpeechOn && speechLoadedToTell_ && ui::isLoaded<TTSSetup>() &&
                          !ui::form<TTSSetup>()->isVisible();
        speechLoadedToTell_ = false;
        if (!keep)
            ui::unload<TTSSetup>();
        if (SpeechOn)
            ui::form<TTSSetup>();
    });
    skipOnError([&] {
        if (VoiceRecOn)
            ui::form<SpeechForm>();
        if (!SpeechFormShown && markIsOne(13)) {
            VCMD->setChecked(true);
            ui::form<SpeechForm>()->Show();
        }
    });
    if (OpenMarks.value[11] == 0)
        VariWindowShown = kFalse;
    if (OpenMarks.value[12] == 0)
        SSTVWindowActive = kFalse;
    // L-41, L-42.
    ReopenGroup3();
    skipOnError([&] { INITDDE(); });
    // L-43: the update check, on one start in four, when a server is set.
    skipOnError([&] {
        const int r = static_cast<int>(std::floor(Rnd() * 4)) + 1;
        if (r == 4 && !UpdateServer.trimmed().isEmpty() && Module::IsOnline())
            ui::form<AboutFrm>()->DownloadFile(UpdateServer.trimmed() + QStringLiteral("/VERSION.TXT"),
                                               QStringLiteral("VERSION.TXT"));
    });
    // L-44.
    skipOnError([&] {
        UsingDataBase->setFocus();
        ui::form<InpScreen>()->FindCl(MessageText);
    });
    // An import that an end of the program broke off (the marker of the run
    // was not left, as with a profile's own settings file).
    skipOnError([] {
        const QString notice = importmark::unfinishedNotice();
        if (!notice.isEmpty())
            ui::msgBox(notice);
    });
    // A re-score that an end of the program broke off runs to its end.
    skipOnError([this] { FinishUnfinishedRescore(); });
}

void Kestrion::ReopenGroup1()
{
    skipOnError([&] {
        if (markIsOne(7) && !Module::IsFormVisible<CommForm>())
            Reopen<CommForm>(commwindow);
    });
    skipOnError([&] {
        if (markIsOne(36) && !Module::IsFormVisible<commformxx>())
            Reopen<commformxx>();
    });
    skipOnError([&] {
        if (markIsOne(8) && !ui::form<AntContF>()->Visible())
            Reopen<AntContF>(AntCont);
    });
    skipOnError([&] {
        if (markIsOne(5) && !Module::IsFormVisible<PartialF>())
            Reopen<PartialF>(PLookup);
    });
    skipOnError([&] {
        if (markIsOne(6) && !ui::form<AddressF>()->Visible() && SSTab1->currentIndex() != 0)
            Reopen<AddressF>(QRZW);
    });
}

void Kestrion::ReopenGroup2()
{
    skipOnError([&] {
        if (markIsOne(12) && !SSTVWindowActive) {
            SSTVX->setChecked(true);
            Reopen<QVKSSTVF>();
        }
    });
    skipOnError([&] {
        if (markIsOne(11) && !VariWindowShown) {
            RTTYP->setChecked(true);
            Reopen<QVKVARIF>();
        }
    });
    skipOnError([&] { if (markIsOne(18)) Reopen<USAMap>(USMAP); });
    skipOnError([&] { if (markIsOne(32)) Reopen<USAMap1>(USMAP1); });
    skipOnError([&] { if (markIsOne(17)) Reopen<SpotF>(SpotLog); });
    skipOnError([&] { if (markIsOne(37)) Reopen<LCALL>(); });
    skipOnError([&] { if (markIsOne(19)) Reopen<WorldMap>(Display_Map); });
    skipOnError([&] { if (markIsOne(29)) Reopen<QSORate>(QSORate_Menu); });
    skipOnError([&] { if (markIsOne(33)) Reopen<QSORate1>(QSORate1_Menu); });
}

void Kestrion::ReopenGroup3()
{
    skipOnError([&] { if (markIsOne(20)) Reopen<DXDisp10>(); });
    skipOnError([&] { if (markIsOne(21)) Reopen<DXDisp15>(); });
    skipOnError([&] { if (markIsOne(22)) Reopen<DXDisp160>(); });
    skipOnError([&] { if (markIsOne(23)) Reopen<DXDisp17>(); });
    skipOnError([&] { if (markIsOne(24)) Reopen<DXDisp20>(); });
    skipOnError([&] { if (markIsOne(25)) Reopen<DXDisp30>(); });
    skipOnError([&] { if (markIsOne(26)) Reopen<DXDisp40>(); });
    skipOnError([&] { if (markIsOne(27)) Reopen<DXDisp6>(); });
    skipOnError([&] { if (markIsOne(28)) Reopen<DXDisp80>(); });
    skipOnError([&] { if (markIsOne(31)) Reopen<ShowSpotsF>(GraphDisp); });
    skipOnError([&] {
        if (markIsOne(34)) {
            Reopen<Stats>()->RunQuery();
            STAT->setChecked(true);
        }
    });
    skipOnError([&] {
        if (markIsOne(35)) {
            auto* m = Reopen<MultipliersF>(Multx);
            QString empty;
            m->DisplayResults(empty);
        }
    });
    skipOnError([&] { if (markIsOne(39)) Reopen<AutoADIFImport>(); });
}

void Kestrion::Form_Activate()
{
    if (loadRunning_) {
        // The first activation comes after the load, as the window system
        // would deliver it.
        activationPending_ = true;
        return;
    }
    if (FirstActivationDone || ShuttingDown || ProgramEnded)
        return;
    try {
        const StartSpeechHold hold;
        FirstActivation();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Err 103-") + QString::number(e.number()) + QStringLiteral(" ") + e.description());
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Err 103-0 ") + QString::fromLocal8Bit(e.what()));
    }
}

void Kestrion::FirstActivation()
{
    // F-2 to F-8.
    if (UseP[1]->Value() == 1)
        Module1::SetTopMost(this, kTrue);
    RateStartMinute = -1;
    CloseWaitWindow();
    if (SSTab1->currentIndex() != 0)
        setFKeyButtonsVisible(*this, false);
    if (USAMapOpen) {
        USAMap* map = ui::form<USAMap>();
        MapRegistry = WorkedMults;
        map->SIT(QStringLiteral("1"));
        USMAP->setChecked(true);
    }
    if (USAMap1Open) {
        USAMap1* map = ui::form<USAMap1>();
        MapRegistry = WorkedMults;
        map->SIT(QStringLiteral("1"));
        USMAP1->setChecked(true);
    }
    if (RateWindowShown)
        QSORate_Menu->setChecked(true);
    if (Rate2WindowShown)
        QSORate1_Menu->setChecked(true);
    FirstActivationDone = kTrue;

    // F-9 to F-11: the sound buffers.
    SoundMeter::FillCmbDevices(this);
    if (DigiMode->text().trimmed().isEmpty())
        DigiMode->setText(QStringLiteral("RY"));
    Module1::LoadSoundBuffer(QStringLiteral("cw.WAV"), 1, 39690);
    Module1::LoadSoundBuffer(QStringLiteral("cw1.WAV"), 2, 39690);
    Module1::LoadSoundBuffer(QStringLiteral("CW2.wav"), 3, 83790);
    Module1::LoadSoundBuffer(QStringLiteral("qrn.wav"), 4, 39690);
    Module1::LoadSoundBuffer(QStringLiteral("pile.wav"), 5, 39690);
    Module1::LoadSoundBuffer(QStringLiteral("test_wave.wav"), 6, 39690);
    // A buffer that did not load (no sound device) has no volume to set;
    // the start goes on without sound.
    for (int slot : {2, 3, 5, 6})
        if (platform::SoundBuffer* b = Module1::SoundBufferSlot(slot))
            b->setVolume(-10000);

    // F-12, F-13.
    if (!CallbookReady) {
        // The look-up of a made-up call, for no result: the country it finds
        // ("VV" is one of India's prefixes), which the contact fields' clear
        // leaves, goes back to what it was.
        const QString country = DispCountry->text();
        const QString worked = WorkedEntity;
        CallSign->setText(QStringLiteral("VVVVVVV"));
        GetQrz(MessageText);
        ClearScreen(MessageText);
        CallSign->clear();
        if (DispCountry->text() != country)
            DispCountry->setText(country);
        WorkedEntity = worked;
    }
    InitRig(MessageText);
    // F-14, F-15.
    VScroll1->setMin(50);
    VScroll1->setMax(5);
    SLD60MDL::Sliders[4].Max = 50;
    SLD60MDL::Sliders[4].Min = 5;
    HScroll1->setMin(5);
    HScroll1->setMax(50);
    HScroll2->setMin(5);
    HScroll2->setMax(50);
    HScroll3->setMin(300);
    HScroll3->setMax(800);
    if (conv::Val(CwOffsetText) < 10)
        GetSpeed(MessageText);
    VScroll3->setValue(500);

    // F-16, F-17: the entry screen.
    if (!Module::IsFormVisible<InpScreen>()) {
        const bool onContestPage = conv::Val(SavedTab) == 2;
        if (onContestPage) {
            SSTab1->setCurrentIndex(1);
            SSTab1->setCurrentIndex(2);
        }
        InpScreen* entry = ui::form<InpScreen>();
        EntryScreenOn = true;
        if (onContestPage)
            entry->Show();
        ESCreen->setChecked(entry->isVisible());
    }
    if (!SpeechFormShown && !VoiceRecOn)
        ui::unload<SpeechForm>();

    // F-18, F-19: the rig window and the phrase window.
    if (CommandLine == QLatin1String("SERVER") || (markIsOne(3) && !Module::IsFormVisible<RIGform>())) {
        OpenMarks.value[3] = 0;
        Reopen<RIGform>(RIG1);
        // The large display switches on unless the rig window's activation
        // has switched it on already.
        if (markIsOne(4) && !Module::IsFormVisible<LDisplay>())
            ui::form<RIGform>()->DispLarge(QStringLiteral(" "));
    }
    if (markIsOne(30)) {
        Phrases* p = Reopen<Phrases>();
        MessageText.clear();
        p->RetIt(MessageText);
    }
    // F-20, F-21.
    if (AutoStartApp1)
        funf1start_Click();
    if (AutoStartApp2)
        Starttwo_Click();
    // The window that asks for input keeps the focus: the set-up window
    // left open for the own call is in front of the entry screen.
    if (Module::IsFormVisible<SetDef>()) {
        SetDef* setup = ui::form<SetDef>();
        setup->raise();
        setup->activateWindow();
    } else if (Module::IsFormVisible<InpScreen>()) {
        ui::form<InpScreen>()->activateWindow();
        ui::form<InpScreen>()->setFocus();
    }
    if (CommandLine == QLatin1String("SERVER") && WindowState() == 0)
        setWindowStateValue(1);
}

void Kestrion::Form_Resize()
{
    if (WindowState() == 1)
        MinAllForms();
}
