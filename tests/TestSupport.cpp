/*
 * Gives the tests their temporary folders, obstacles such as an unwritable folder or a file size
 * limit, and a reset of the whole program's state. The reset works in two halves:
 * programState::remember() copies the variables, current folder, environment and dialog provider
 * once, and restore() closes the windows and puts those copies back after each test. Whatever
 * main() wants to hold in every test must therefore be set before remember(). The variables are
 * listed by hand in variables(), and a test near the end reads the headers under src to find one
 * that is not in the list. The prefix table is shared between tests as one copy, which is made
 * anew once a test has changed it.
 */
#include "TestSupport.h"
#include "platform/ProgramHome.h"
#include "StateScan.h"

#include "cluster/ClusterState.h"
#include "cluster/SpotStore.h"
#include "platform/CurrentFolder.h"
#include "rig/scan/StreamPlayer.h"
#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestKeys.h"
#include "contest/definitions/ContestS.h"
#include "contest/rules/RuleBookScoring.h"
#include "interchange/adif/ADIF.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "lookup/LookupWindows.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/scoring/ScoringState.h"
#include "controls/SLD60MDL.h"
#include "controls/SelButF.h"
#include "core/Kestrion.h"
#include "core/Launchers.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/DialogsState.h"
#include "dialogs/KeyScreen.h"
#include "entry/EntryState.h"
#include "entry/ContestTabState.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "log/RecordStore.h"
#include "maps/MapState.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "platform/comms/CommPort.h"
#include "reports/ReportsState.h"
#include "rig/cat/DialState.h"
#include "rig/setup/PortConfig.h"
#include "rig/scan/AuditSMeter.h"
#include "rig/scan/SendMailStuff.h"
#include "rig/scan/FNForm.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SoundMeter.h"
#include "sending/SendingState.h"
#include "speech/DebugForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/NetworkState.h"
#include "station/QtcState.h"
#include "station/RigMemories.h"
#include "station/AntContF.h"
#include "core/Module.h"
#include "core/startup/SingleInstance.h"
#include "platform/sound/Audio.h"
#include "platform/sound/Mixer.h"
#include "platform/sstv/SstvEngine.h"
#include "modes/SstvWindow.h"
#include "platform/comms/Callbook.h"
#include "platform/db/Database.h"
#include "platform/Printing.h"
#include "platform/sound/Speech.h"
#include "ui/Dialogs.h"
#include "ui/Accessibility.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QProcess>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QTextStream>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace qvktest {

namespace {

// How a file stands: which file it is (its device and inode), its size and
// the time of its last write.
using FileStanding = std::tuple<dev_t, ino_t, off_t, time_t, long>;
// Yields nullopt when the file cannot be examined, for instance because it is missing. Two
// standings are compared as whole tuples, so a difference in any one part counts as a change.
// Device and inode notice another file put under the same name, and the nanoseconds notice a
// second write within the same second.
std::optional<FileStanding> standingOf(const QString& path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStanding{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

} // namespace

// Hands out one copy per process and makes it again only when it no longer stands as it did when
// copied. The path stays the same each time, so a link that a test made to it also leads to the
// new copy. A caller that writes to the copy needs no clean-up, as the next call sees the change.
QString shippedPrefixTable()
{
    // Both statics live until the process ends, and the folder is then removed with its content.
    // The folder is created at the first call, so a run that never asks for the table makes none.
    static std::unique_ptr<QTemporaryDir> folder;
    static std::optional<FileStanding> made;
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->filePath(QStringLiteral("PREFIX.MDB"));
    // The size of a file that does not exist is reported as 0, so the check below accepts a
    // missing log as well as an empty one. A log with content means a change that the main file's
    // own size and time need not show yet.
    const QString wal = path + QStringLiteral("-wal");
    // A write goes into the write-ahead log first, and into the file when
    // the log is folded back.
    if (made && standingOf(path) == made && QFileInfo(wal).size() == 0)
        return path;
    // The side files have to go together with the database: SQLite would take a log or journal
    // left under these names as belonging to the new copy and could play old changes into it. The
    // main file must go too, since QFile::copy() does not overwrite an existing file.
    for (const QString& name : {path, wal, path + QStringLiteral("-shm"), path + QStringLiteral("-journal")})
        QFile::remove(name);
    // The failure is recorded but does not end the function, which has a value to return; the path
    // is then handed out without a usable table behind it.
    if (!QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), path))
        ADD_FAILURE() << "could not copy the shipped PREFIX.MDB to " << path.toStdString();
    // Taken after the copy, so it describes the file as delivered. If the copy failed and no file
    // is there, this becomes nullopt, and the next call tries again instead of trusting the path.
    made = standingOf(path);
    return path;
}

// The current folder belongs to the whole process, so the old one is noted before the change. From
// here on a bare file name in a test, such as PREFIX.MDB in the shared table test below, means a
// file in this test's own folder.
void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    previousDir_ = QDir::currentPath();
    platform::setCurrentFolder(dir_.path());
}

// Runs before the fixture object is destroyed, so the process has left the temporary folder by the
// time dir_ goes.
void ProgramFolderTest::TearDown()
{
    platform::setCurrentFolder(previousDir_);
}

QString ProgramFolderTest::path(const QString& name) const { return dir_.filePath(name); }

// Replaces the whole content of an existing file. The assertion returns from this helper only: the
// test is marked as failed, but its body goes on after the call. The content is written out at the
// latest when the local file object is destroyed on return, so the file can be read as soon as the
// call is over.
void ProgramFolderTest::writeFile(const QString& name, const QByteArray& content) const
{
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// A missing or unreadable file and an empty one both give an empty array. A test that has to tell
// them apart must ask exists() as well.
QByteArray ProgramFolderTest::readFile(const QString& name) const
{
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Follows links: a link whose target is gone counts as not existing.
bool ProgramFolderTest::exists(const QString& name) const { return QFile::exists(path(name)); }

QString fixture(const QString& relative) { return QStringLiteral(QVK_FIXTURES_DIR "/") + relative; }

// Takes the names from the section lines of the contest files: a trimmed line "[ABC]" has five
// characters, and mid(1, 3) leaves "ABC". The files are read in the order of their names and the
// sections in the order they stand, so the result is the same on each run. A name found twice is
// listed twice, and a file that cannot be opened adds nothing.
QStringList shippedContestNames()
{
    QStringList names;
    const QDir dir(QStringLiteral(QVK_SOURCE_DIR "/data/contests"));
    for (const QString& file : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']'))
                names << line.mid(1, line.size() - 2);
        }
    }
    return names;
}

// Tries the mild way first and measures whether it worked. Write permission is taken from the
// folder and the files directly in it; if writing is still possible, as it is for root, whom
// permission bits do not stop, the files are made immutable instead. made_ holds the measured
// result, so it stays false where neither way works.
UnwritableFolder::UnwritableFolder(const QString& folder) : folder_(folder)
{
    // The folder itself belongs in the list: its write permission governs creating, renaming and
    // deleting entries, while that of a file governs only changing its content. Subfolders and
    // what is in them are not touched.
    entries_ << folder;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        entries_ << f.absoluteFilePath();
    // Only the write bits are cleared and the others kept, so the folder can still be entered and
    // its files read while the obstacle stands.
    for (const QString& e : std::as_const(entries_))
        QFile::setPermissions(e, QFile::permissions(e) & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser
                                                              | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    made_ = !home::canWriteIn(folder);
    if (!made_) {
        // The immutable flag stops root as well, but setting it needs the privilege and a file
        // system that knows it. A missing chattr, a refusal or a wait of more than 30 seconds
        // leaves immutable_ false.
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), QStringList{QStringLiteral("+i")} + entries_);
        immutable_ = chattr.waitForFinished(30000) && chattr.exitCode() == 0;
        // Writing is tried once more even after chattr reports success. immutable_ keeps its own
        // value whatever this finds, since the destructor must take the flag off again in either
        // case.
        made_ = immutable_ && !home::canWriteIn(folder);
    }
}

// The flag has to come off first: the permissions of an immutable file cannot be changed, so the
// loop after it would have no effect.
UnwritableFolder::~UnwritableFolder()
{
    if (immutable_) {
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), QStringList{QStringLiteral("-i")} + entries_);
        chattr.waitForFinished(30000);
    }
    // Gives the owner read and write permission again, enough for the folder and its files to be
    // changed and deleted. Write permission for the group and others is not given back.
    for (const QString& e : std::as_const(entries_))
        QFile::setPermissions(e, QFile::permissions(e) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

// Makes writes fail once a file would grow past the given number of bytes, which lets a test see
// what the program does when a write is refused. The limit holds for the whole process, not for
// one file, so keep the object's life short: any other file written meanwhile is bound by it too.
FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    oldCurrent_ = limit.rlim_cur;
    // A write past the limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write call returns an error instead. This has to be in place before the
    // limit is lowered.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is changed. The hard limit stays where it was, which is what allows an
    // ordinary user to raise the soft one again in the destructor.
    limit.rlim_cur = bytes;
    made_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Undoes the steps in reverse order: the limit is lifted while the signal is still ignored, and
// only then does the old handler return. The other way round, a write in between could end the
// process.
FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    // The limits are read again so that the hard limit is passed back as it stands now; only the
    // soft one gets its old value.
    if (made_ && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = oldCurrent_;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, oldHandler_);
}

// Sends one key click per UTF-16 unit. For ASCII, keyClick() finds the key that belongs to the
// character; for anything else, such as é (233), there is no such key, so the event carries the
// text alone with an unknown key code. Code that reacts to key codes will not recognise these, but
// a field that takes the event's text will.
void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Runs the external tool pdftotext, with "-" sending the text to standard output and -layout
// keeping it placed as on the page, so that columns stay side by side. If the tool is not
// installed or cannot read the file, the result is whatever it wrote, usually an empty string, and
// no failure is recorded here.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Builds a log of an older shape from today's table definition, so the fields before Count follow
// any change made there. The statements run in the given order after both tables exist and can
// therefore fill either of them.
void makeLogWithoutCount(const QString& path, const QStringList& statements)
{
    // Count and the fields added after it.
    platform::TableDef older = logdb::logTable();
    const auto count = std::find_if(older.fields.begin(), older.fields.end(),
                                    [](const platform::FieldDef& f) { return f.name == QLatin1String("Count"); });
    // Erases from Count to the end: fields A, B, Count, C leave A, B. The order of the fields in
    // logTable() thus decides what the older log has. Without a field of that name, find_if()
    // gives end() and nothing is erased.
    older.fields.erase(count, older.fields.end());
    platform::Database db(path, platform::OpenOptions{.create = true});
    db.createTable(older);
    db.createTable(logdb::offtimeTable());
    for (const QString& sql : statements)
        db.execute(sql);
}

namespace programState {

namespace {

// One variable of the reset. The type of the value is hidden inside the function, which is what
// lets variables of quite different types stand in one list.
struct Kept
{
    QString name;
    std::function<void()> restore;
};

// Keeps a copy of the variable's value now and puts it back on restore().
template <class T> Kept keep(const char* qualifiedName, T& variable)
{
    // The copy is shared, not held in the lambda itself: building the vector from a braced list
    // copies each entry, and so only the pointer is copied and not, say, a whole table. It is
    // const, so no restore can alter it. For a variable that is a pointer, the address is kept and
    // not the object behind it.
    auto initial = std::make_shared<const T>(variable);
    QString name = QString::fromLatin1(qualifiedName);
    // Cuts off the class or namespace: in "SLD60MDL::Sliders" the last colon is at index 9, so the
    // name starts at 10. Without a colon lastIndexOf() gives -1 and the whole text stays. The
    // header scan also yields bare names, and the two must agree; ADIF::Running and
    // CabrilloF::Running both stand in the list as Running.
    name = name.mid(name.lastIndexOf(u':') + 1);
    // The variable is captured by reference and so must live as long as the list does, which
    // globals and class statics do. Never pass a local variable or a temporary.
    return {name, [&variable, initial] { variable = *initial; }};
}
// Takes the name from the same text as the variable, so the two cannot drift apart.
#define QVK_KEEP(variable) keep(#variable, variable)

// The values are copied while this list is being built, so the moment of the call decides what
// each test starts from. To add a variable, include its header above and give it a QVK_KEEP line,
// with its class or namespace where it has one; its type must allow copying and assignment. A
// variable listed twice does no harm, as both entries hold the same value. The headings only group
// the entries: neither the reset nor its check reads them.
std::vector<Kept> variables()
{
    // Every program-wide variable of src/ (the state headers and the class
    // statics); the test ProgramStateTest.EveryProgramWideVariableIsReset
    // finds any that is missing here.
    return {
        // cluster/ClusterState.h
        QVK_KEEP(SendCROnly),
        QVK_KEEP(ConnectTimeout),
        QVK_KEEP(SpotRefreshRequest),
        QVK_KEEP(BandWindowOpen),
        // contest/ContestState.h
        QVK_KEEP(AutoRSTOn),
        QVK_KEEP(NewLogCreated),
        QVK_KEEP(RescanDone),
        QVK_KEEP(ContestFromSetup),
        QVK_KEEP(KeyerHintPending),
        QVK_KEEP(SavingSetup),
        QVK_KEEP(SkipContSetup),
        QVK_KEEP(LoadedContest),
        QVK_KEEP(LoadedCabrilloName),
        QVK_KEEP(StateColumn),
        QVK_KEEP(InfoCol),
        QVK_KEEP(ExchCol),
        QVK_KEEP(ExchangeFields),
        QVK_KEEP(LastExchangeColumn),
        QVK_KEEP(UseK),
        QVK_KEEP(UseVe),
        QVK_KEEP(HasCountyColumn),
        QVK_KEEP(CountyColumn),
        // contest/ScoringState.h
        QVK_KEEP(WorkedMults),
        QVK_KEEP(RuleBookTally),
        QVK_KEEP(WpxPrefix),
        // The contest keys of the settings.
        QVK_KEEP(contestkeys::MemorialContestKey),
        QVK_KEEP(contestkeys::GridMemorialKey),
        QVK_KEEP(contestkeys::DailyMemorialKey),
        QVK_KEEP(contestkeys::MemberCallMemorialKey),
        QVK_KEEP(contestkeys::SharedMultMemorialKey),
        QVK_KEEP(contestkeys::SprintMemorialKey),
        QVK_KEEP(contestkeys::NameMemorialKey),
        QVK_KEEP(contestkeys::CallKeyOne),
        QVK_KEEP(contestkeys::CallKeyTwo),
        QVK_KEEP(contestkeys::DistanceMemorialKey),
        QVK_KEEP(contestkeys::QsoPartyMemorialKey),
        QVK_KEEP(contestkeys::MemorialContestCall),
        QVK_KEEP(contestkeys::AwardContestKey),
        QVK_KEEP(contestkeys::DistrictContestKey),
        QVK_KEEP(contestkeys::ClubContestKey),
        QVK_KEEP(contestkeys::CoordinateContestKey),
        QVK_KEEP(contestkeys::RadioClubContestKey),
        // contest/definitions/ContestCalls.h
        QVK_KEEP(contestcalls::CvaBonusCall),
        QVK_KEEP(contestcalls::ClubStationCalls),
        QVK_KEEP(contestcalls::ArrBonusCalls),
        QVK_KEEP(contestcalls::BpskBonusCalls),
        QVK_KEEP(contestcalls::ClubContestCalls),
        QVK_KEEP(contestcalls::DswStationCalls),
        QVK_KEEP(contestcalls::StatePartyBonusCalls),
        QVK_KEEP(contestcalls::NewHampshireBonusCalls),
        QVK_KEEP(contestcalls::SnowshoeBonusCall),
        QVK_KEEP(contestcalls::GtcBonusCall),
        QVK_KEEP(contestcalls::FistsClubCalls),
        QVK_KEEP(contestcalls::RadioClubStationCall),
        QVK_KEEP(contestcalls::FracapBonusCalls),
        QVK_KEEP(contestcalls::LionsClubCall),
        QVK_KEEP(contestcalls::DupeFreeHawaiiCall),
        QVK_KEEP(contestcalls::DupeFreeWestVirginiaCall),
        QVK_KEEP(contestcalls::OncePerDayContestCall),
        QVK_KEEP(contestcalls::QcwaBonusCall),
        QVK_KEEP(contestcalls::AwaBonusCalls),
        QVK_KEEP(contestcalls::AutumnSprintBonusCall),
        // controls/SLD60MDL.h
        QVK_KEEP(SliderBodyColor),
        QVK_KEEP(SliderThumbColor),
        QVK_KEEP(SLD60MDL::Sliders),
        QVK_KEEP(SLD60MDL::TwipsPerPixel),
        QVK_KEEP(SLD60MDL::TwoPixels),
        QVK_KEEP(SLD60MDL::ThreePixels),
        // controls/SelButF.h
        QVK_KEEP(SelButF::TypeChosen),
        QVK_KEEP(SelButF::ColorChosen),
        QVK_KEEP(SelButF::BackgroundChosen),
        QVK_KEEP(SelButF::PickedColor),
        // core/Kestrion.h
        QVK_KEEP(Kestrion::CommandLine),
        QVK_KEEP(Kestrion::IniPath),
        QVK_KEEP(Kestrion::PosPrefix),
        QVK_KEEP(Kestrion::ProcessEnder),
        QVK_KEEP(Kestrion::ProgramEnded),
        QVK_KEEP(Kestrion::ExitCode),
        QVK_KEEP(Kestrion::Rnd),
        QVK_KEEP(Kestrion::OpenMarks),
        QVK_KEEP(Kestrion::KeyingLibrarySendChar),
        // core/StartupState.h
        QVK_KEEP(ShuttingDown),
        QVK_KEEP(ProgramClosing),
        QVK_KEEP(ShowErrorDetails),
        QVK_KEEP(MessageText),
        QVK_KEEP(SecondInstance),
        QVK_KEEP(PosDeletePending),
        QVK_KEEP(SavedTab),
        QVK_KEEP(ProgramVersion),
        QVK_KEEP(StartFolder),
        QVK_KEEP(FirstActivationDone),
        QVK_KEEP(ProgramBeganAt),
        QVK_KEEP(NoSoundDeviceTold),
        QVK_KEEP(SetDefHisRst),
        QVK_KEEP(SetDefMyCall),
        QVK_KEEP(SetDefPower),
        QVK_KEEP(SpeechWindowShown),
        QVK_KEEP(SpeechFormShown),
        QVK_KEEP(RateWindowShown),
        QVK_KEEP(Rate2WindowShown),
        QVK_KEEP(MatrixRefreshAskedFor),
        QVK_KEEP(CwOffsetText),
        QVK_KEEP(PaddleOffsetText),
        QVK_KEEP(CwOffset),
        QVK_KEEP(PaddleOffset),
        QVK_KEEP(CwCalibrationText),
        QVK_KEEP(CwCalibration),
        QVK_KEEP(FKeyMessages),
        QVK_KEEP(PrevContest),
        QVK_KEEP(PrevSetup),
        QVK_KEEP(RateStartMinute),
        QVK_KEEP(HourOperator),
        QVK_KEEP(UtcSecondsOfDay),
        QVK_KEEP(NoticeTicks),
        QVK_KEEP(BandRefreshTicks),
        QVK_KEEP(SendingRunMessage),
        QVK_KEEP(ClearLockDelay),
        QVK_KEEP(AutoRefreshCount),
        QVK_KEEP(CqZonePoints),
        QVK_KEEP(LogChoiceAtStart),
        QVK_KEEP(UpdateServer),
        QVK_KEEP(ChooserPending),
        // core/StationSettings.h
        QVK_KEEP(OwnCall),
        QVK_KEEP(LicenseClass),
        QVK_KEEP(OwnLatitude),
        QVK_KEEP(OwnLongitudeWest),
        QVK_KEEP(OwnItuZone),
        QVK_KEEP(OwnCqZone),
        QVK_KEEP(MyContinent),
        QVK_KEEP(OwnState),
        QVK_KEEP(OwnSection),
        QVK_KEEP(OwnFirstName),
        QVK_KEEP(OwnLastName),
        QVK_KEEP(OwnAddress1),
        QVK_KEEP(OwnAddress2),
        QVK_KEEP(OwnAddress3),
        QVK_KEEP(OwnAddress4),
        QVK_KEEP(OwnCity),
        QVK_KEEP(OwnZipCode),
        QVK_KEEP(OwnCounty),
        QVK_KEEP(OwnGrid),
        QVK_KEEP(AntennaText),
        QVK_KEEP(AntennaHeightText),
        QVK_KEEP(DefaultHisRst),
        QVK_KEEP(DefaultMyRst),
        QVK_KEEP(DefaultPower),
        QVK_KEEP(DefaultMode),
        QVK_KEEP(DisplayPrompts),
        QVK_KEEP(AutoHScroll1),
        QVK_KEEP(RfRelayCompensate),
        QVK_KEEP(AutoRefresh),
        QVK_KEEP(RefreshTimeText),
        QVK_KEEP(NoSpaceAdvance),
        QVK_KEEP(NoPrevCheck),
        QVK_KEEP(RealTimeAdifFile),
        QVK_KEEP(TextEditorProgram),
        QVK_KEEP(TqslProgram),
        QVK_KEEP(AutoStartApp1),
        QVK_KEEP(AutoStartApp2),
        QVK_KEEP(ShowXY),
        QVK_KEEP(ShowWaterfall),
        QVK_KEEP(LagTimeMs),
        QVK_KEEP(So2rMode),
        QVK_KEEP(So2vMode),
        QVK_KEEP(PromptSpotDelete),
        QVK_KEEP(ReverseConnect),
        QVK_KEEP(RemoteServerMode),
        QVK_KEEP(NetworkedLog),
        QVK_KEEP(RemoteLoginCall),
        QVK_KEEP(RemoteLoginPassword),
        QVK_KEEP(ChatPort),
        QVK_KEEP(RemoteAudioClientPath),
        QVK_KEEP(Ft8Port),
        QVK_KEEP(Ft8QrzLookup),
        QVK_KEEP(StutterFix),
        QVK_KEEP(AutoSwitchSandP),
        QVK_KEEP(NotifyOutOfBand),
        QVK_KEEP(RttyCrAfterPick),
        QVK_KEEP(PracticeFromMaster),
        QVK_KEEP(MultiUserLog),
        QVK_KEEP(AutoRstSetting),
        QVK_KEEP(PracticeSpeedText),
        QVK_KEEP(LptRunBit),
        QVK_KEEP(LptPort),
        QVK_KEEP(RunComPort),
        QVK_KEEP(SandPComPort),
        QVK_KEEP(ZeroBeat),
        QVK_KEEP(RttyAppName),
        QVK_KEEP(RttyPrefix),
        QVK_KEEP(RttyStartXmt),
        QVK_KEEP(RttyEndXmt),
        QVK_KEEP(RttySuffix),
        QVK_KEEP(RttyCharMs),
        QVK_KEEP(UseDde),
        QVK_KEEP(DelayKeyOff),
        QVK_KEEP(DelayKeySeconds),
        QVK_KEEP(SendLowerCase),
        QVK_KEEP(RttyPause),
        QVK_KEEP(PttOnOff),
        QVK_KEEP(SpotPath),
        // platform/Printing.h
        QVK_KEEP(platform::PrintToFile),
        QVK_KEEP(AutoDeleteWorkedSpots),
        // dialogs/DialogsState.h
        QVK_KEEP(SwScanPeriod),
        QVK_KEEP(ScanCount),
        QVK_KEEP(SwScanStartFreq),
        QVK_KEEP(SwScanEndFreq),
        QVK_KEEP(PgmInIndex),
        QVK_KEEP(VariRxIndex),
        QVK_KEEP(PgmOutIndex),
        QVK_KEEP(VariTxIndex),
        QVK_KEEP(SoundDevicesMode),
        QVK_KEEP(Cmb1Focused),
        QVK_KEEP(KeyerTexts),
        // entry/EntryState.h
        QVK_KEEP(CQLoopOn),
        QVK_KEEP(CQLoopCount),
        QVK_KEEP(RunOn),
        QVK_KEEP(SandPOn),
        QVK_KEEP(QsoCols),
        QVK_KEEP(EntryActive),
        QVK_KEEP(EntryScored),
        QVK_KEEP(LargeEntryLayout),
        QVK_KEEP(SpotScanMemory),
        // entry/MainWindowState.h
        QVK_KEEP(BonusRecalcOn),
        QVK_KEEP(CallbookReady),
        QVK_KEEP(CurrentFreq),
        QVK_KEEP(RecalcRunning),
        QVK_KEEP(RecalcNR),
        QVK_KEEP(RedoErrorList),
        QVK_KEEP(RedoErrorCount),
        QVK_KEEP(MultGain),
        QVK_KEEP(MultTotal),
        QVK_KEEP(ContestTabReady),
        QVK_KEEP(ContestTabRescanDeferred),
        QVK_KEEP(ContestTabRescanOwed),
        QVK_KEEP(DailyLogResetPending),
        QVK_KEEP(LookupCall),
        QVK_KEEP(LookupDate),
        QVK_KEEP(LookupTime),
        QVK_KEEP(EditingFKeys),
        // log/LogState.h
        QVK_KEEP(ReservedSerial),
        QVK_KEEP(WriteFailed),
        QVK_KEEP(LogViewStale),
        QVK_KEEP(EditingRecord),
        QVK_KEEP(LockFolder),
        QVK_KEEP(LockFileWritten),
        QVK_KEEP(QtcAvailable),
        QVK_KEEP(LockOwner),
        QVK_KEEP(SaveInProgress),
        QVK_KEEP(SaveStopRequested),
        QVK_KEEP(LastLoggedCall),
        // maps/MapState.h
        QVK_KEEP(WorldMapOpen),
        QVK_KEEP(USAMapOpen),
        QVK_KEEP(USAMap1Open),
        QVK_KEEP(MapRegistry),
        QVK_KEEP(MarkerIndex),
        QVK_KEEP(MarkerText),
        QVK_KEEP(MarkerHoverText),
        QVK_KEEP(GridLat),
        QVK_KEEP(SixMetreBeaconList),
        QVK_KEEP(SixMetreBeaconCount),
        QVK_KEEP(SixMetreBeaconsLeftOut),
        QVK_KEEP(BeaconTickBusy),
        QVK_KEEP(SixMetrePick),
        QVK_KEEP(SixMetreTickCount),
        QVK_KEEP(GridLon),
        // modes/ModesState.h
        QVK_KEEP(SSTVWindowActive),
        QVK_KEEP(VariWindowShown),
        QVK_KEEP(SpectrumStop),
        QVK_KEEP(OverlaySettings),
        QVK_KEEP(OverlayEditing),
        QVK_KEEP(PresetSizeA),
        QVK_KEEP(PresetSizeB),
        QVK_KEEP(PictureF::DialogFontName),
        QVK_KEEP(PictureF::DialogFontSize),
        QVK_KEEP(PictureF::DialogColour),
        QVK_KEEP(PictureF::DialogFlags),
        // the spectrum window and its CW decoder
        QVK_KEEP(SpecReady),
        QVK_KEEP(FirstTickPending),
        QVK_KEEP(DecodeActive),
        QVK_KEEP(CaptureDevice),
        QVK_KEEP(CaptureBytes),
        QVK_KEEP(SampleRate),
        QVK_KEEP(CaptureOpen),
        QVK_KEEP(SpecSoundFile),
        QVK_KEEP(StreamClockMs),
        QVK_KEEP(DictLine),
        QVK_KEEP(FreqLock),
        QVK_KEEP(AgcOn),
        QVK_KEEP(FilterOn),
        QVK_KEEP(PeakHold),
        QVK_KEEP(StripLevel),
        QVK_KEEP(StripCount),
        QVK_KEEP(BinFreq),
        QVK_KEEP(SpecTone),
        QVK_KEEP(SpecTiming),
        QVK_KEEP(PassLow),
        QVK_KEEP(PassHigh),
        QVK_KEEP(ToneOn),
        QVK_KEEP(ToneLevel),
        QVK_KEEP(KeyDownTime),
        QVK_KEEP(SpaceStart),
        QVK_KEEP(CharEnded),
        QVK_KEEP(HeldPeakBin),
        QVK_KEEP(LastMark),
        QVK_KEEP(DahAvg),
        QVK_KEEP(DitLen),
        QVK_KEEP(DahLen),
        QVK_KEEP(CodeBuffer),
        QVK_KEEP(FirstCharShown),
        QVK_KEEP(MorseChars),
        QVK_KEEP(MorseCodes),
        QVK_KEEP(Word0),
        QVK_KEEP(Word1),
        QVK_KEEP(Word2),
        QVK_KEEP(Word3),
        // rig/PortConfig.h
        QVK_KEEP(UseQrzXml),
        QVK_KEEP(QrzKey),
        QVK_KEEP(KeyerInvert),
        QVK_KEEP(PortKeyerPort),
        QVK_KEEP(WinKeyMode),
        QVK_KEEP(WinKeySideTone),
        QVK_KEEP(WinKeyComp),
        QVK_KEEP(WinKeyPttLead),
        QVK_KEEP(WinKeyPttTail),
        QVK_KEEP(WinKeyPin5),
        QVK_KEEP(WinKey2Sidetone),
        QVK_KEEP(WinKey2PaddleOnlySidetone),
        QVK_KEEP(WinKeyReversePaddle),
        QVK_KEEP(WinKeyKey1Port),
        QVK_KEEP(WinKeyKey2Port),
        QVK_KEEP(XpAdjust),
        QVK_KEEP(KeyingPaddleFlag),
        QVK_KEEP(QrzXmlFailed),
        QVK_KEEP(QrzKeyRenewed),
        QVK_KEEP(CallbookServiceAddress),
        QVK_KEEP(WinKeyPotTwoLeads),
        QVK_KEEP(ConfigWindow),
        // rig/RigState.h
        QVK_KEEP(PanelBackColor),
        QVK_KEEP(ButtonUpColor),
        QVK_KEEP(ButtonBrightColor),
        QVK_KEEP(ButtonTextColor),
        QVK_KEEP(ButtonOnColor),
        QVK_KEEP(ButtonOffColor),
        QVK_KEEP(FreqFromRig),
        QVK_KEEP(ButtonStyle),
        QVK_KEEP(SliderPressed),
        QVK_KEEP(RigWindowActivated),
        QVK_KEEP(RigCallRecording),
        QVK_KEEP(CurBand),
        QVK_KEEP(CurrentMode),
        QVK_KEEP(ScanOn),
        QVK_KEEP(ScanWindowInit),
        QVK_KEEP(PanelSpotRequest),
        QVK_KEEP(PanelSpectrumOn),
        // sending/SendingState.h
        QVK_KEEP(StopSend),
        QVK_KEEP(KeyerOutputMode),
        QVK_KEEP(QVKRTTYRunning),
        QVK_KEEP(KeyerBusy),
        QVK_KEEP(XmitLampPending),
        // speech/SpeechState.h
        QVK_KEEP(SpeechOn),
        QVK_KEEP(SpeechSetting),
        QVK_KEEP(VoiceRecOn),
        QVK_KEEP(ClipboardReread),
        QVK_KEEP(RecoText),
        QVK_KEEP(NoVoiceTold),
        QVK_KEEP(StartSpeechHeld),
        // speech/DebugForm.h (speech recognition set-up window)
        QVK_KEEP(DebugFormShown),
        // speech/TTSSetup.h
        QVK_KEEP(TTSSetup::WasListening),
        // station/NetworkState.h
        QVK_KEEP(NetFields),
        QVK_KEEP(WsjtxMode),
        QVK_KEEP(AdviseActive),
        QVK_KEEP(NOTME),
        QVK_KEEP(PendingSend),
        QVK_KEEP(FeedTicks),
        QVK_KEEP(BatchBusy),
        QVK_KEEP(NoDBUpdate),
        QVK_KEEP(RelayPassBusy),
        QVK_KEEP(StopRequested),
        QVK_KEEP(SetByDde),
        QVK_KEEP(InDdeCallback),
        // station/RigMemories.h
        QVK_KEEP(MemFreq),
        QVK_KEEP(MemMode),
        QVK_KEEP(MemNote),
        QVK_KEEP(MemKnown),
        QVK_KEEP(MemLocation),
        // station/AntContF.h
        QVK_KEEP(LastBearingText),
        QVK_KEEP(PortBitKeyer),
        // contest/ContestState.h (added with the look-up, contest and station work)
        QVK_KEEP(ALLPrefixCB),
        QVK_KEEP(ALLPrefixCopy),
        QVK_KEEP(ARRLRAC),
        QVK_KEEP(AdvanceCol),
        QVK_KEEP(CPrefixCB),
        QVK_KEEP(CQZoneCB),
        QVK_KEEP(Col10A),
        QVK_KEEP(Col10Field),
        QVK_KEEP(Col10Label),
        QVK_KEEP(Col11A),
        QVK_KEEP(Col11Field),
        QVK_KEEP(Col11Label),
        QVK_KEEP(Col12A),
        QVK_KEEP(Col12Field),
        QVK_KEEP(Col12Label),
        QVK_KEEP(Col7A),
        QVK_KEEP(Col7Field),
        QVK_KEEP(Col7Label),
        QVK_KEEP(Col8Field),
        QVK_KEEP(Col8Label),
        QVK_KEEP(Col9Field),
        QVK_KEEP(Col9Label),
        QVK_KEEP(ContestLoading),
        QVK_KEEP(ContestType),
        QVK_KEEP(CountyCB),
        QVK_KEEP(DCisMult),
        QVK_KEEP(DXPrefixCB),
        QVK_KEEP(DXRnd),
        QVK_KEEP(DupeEachBand),
        QVK_KEEP(Each_Band),
        QVK_KEEP(FirstCountry),
        QVK_KEEP(FirstW),
        QVK_KEEP(GridCB),
        QVK_KEEP(GridColumn),
        QVK_KEEP(GridHF),
        QVK_KEEP(GridLength),
        QVK_KEEP(ITUZoneCB),
        QVK_KEEP(Info4Column),
        QVK_KEEP(JACall),
        QVK_KEEP(LogGridColumns),
        QVK_KEEP(MContains),
        QVK_KEEP(MTMobileCB),
        QVK_KEEP(MYCounty),
        QVK_KEEP(Member),
        QVK_KEEP(MemberIsCall),
        QVK_KEEP(MemberIsCountry),
        QVK_KEEP(MemberIsEntity),
        QVK_KEEP(NAPoints),
        QVK_KEEP(NAPoints0),
        QVK_KEEP(NAPoints2),
        QVK_KEEP(NAPoints4),
        QVK_KEEP(NAPoints5),
        QVK_KEEP(NAPoints8),
        QVK_KEEP(NTMult),
        QVK_KEEP(NewContestPending),
        QVK_KEEP(NoMult),
        QVK_KEEP(OnlyContinent),
        QVK_KEEP(PerMode),
        QVK_KEEP(PowerHigh),
        QVK_KEEP(PowerLow),
        QVK_KEEP(PowerM),
        QVK_KEEP(PowerMed),
        QVK_KEEP(Practice1),
        QVK_KEEP(Practice2),
        QVK_KEEP(Practice3),
        QVK_KEEP(PutCell),
        QVK_KEEP(QSOMult),
        QVK_KEEP(QSOPoints),
        QVK_KEEP(QSOPoints0),
        QVK_KEEP(QSOPoints2),
        QVK_KEEP(QSOPoints4),
        QVK_KEEP(QSOPoints5),
        QVK_KEEP(QSOPoints8),
        QVK_KEEP(QSOPointsSC),
        QVK_KEEP(QSOPointsSC0),
        QVK_KEEP(QSOPointsSC2),
        QVK_KEEP(QSOPointsSC4),
        QVK_KEEP(QSOPointsSC5),
        QVK_KEEP(QSOPointsSC8),
        QVK_KEEP(RAArea),
        QVK_KEEP(RescanRunning),
        QVK_KEEP(RescanInterrupted),
        QVK_KEEP(WaeOwnCallCount),
        QVK_KEEP(LastFreq),
        QVK_KEEP(FirstCountryMults),
        QVK_KEEP(SCDCisMult),
        QVK_KEEP(SCSCisMult),
        QVK_KEEP(SET),
        QVK_KEEP(SPisMult),
        QVK_KEEP(SetupKey),
        QVK_KEEP(SprintMode),
        QVK_KEEP(SumMult),
        QVK_KEEP(TMode),
        QVK_KEEP(TotalQSOs),
        QVK_KEEP(USAPrefixCB),
        QVK_KEEP(USAStateCB),
        QVK_KEEP(UseCQTable),
        QVK_KEEP(UseEntity),
        QVK_KEEP(UseMember),
        QVK_KEEP(User2),
        QVK_KEEP(User4),
        QVK_KEEP(User5),
        QVK_KEEP(VECall),
        QVK_KEEP(VEPoints),
        QVK_KEEP(VEPoints0),
        QVK_KEEP(VEPoints2),
        QVK_KEEP(VEPoints4),
        QVK_KEEP(VEPoints5),
        QVK_KEEP(VEPoints8),
        QVK_KEEP(VEProv),
        QVK_KEEP(VKCall),
        QVK_KEEP(WCall),
        QVK_KEEP(ZLCall),
        // core/StationSettings.h (added with the look-up, contest and station work)
        QVK_KEEP(AutoFillFromSpot),
        QVK_KEEP(LptSandPBit),
        QVK_KEEP(PendingAdifFileName),
        QVK_KEEP(RelayPortText),
        QVK_KEEP(RunKeyerKey),
        QVK_KEEP(SandPKeyerKey),
        QVK_KEEP(SavedSpotFolder),
        QVK_KEEP(SetupEditing),
        QVK_KEEP(SkimmerHeader),
        QVK_KEEP(RigFollowsSkimmer),
        QVK_KEEP(EmulatedRigPortNumber),
        QVK_KEEP(GMT),
        QVK_KEEP(AppPath),
        QVK_KEEP(AppTitle),
        // core/Launchers.h
        QVK_KEEP(TelnetTaskId),
        QVK_KEEP(PropTaskId),
        QVK_KEEP(PropMarker),
        // modes/ModesState.h (digital-mode menu command)
        QVK_KEEP(ModemDownloadPage),
        QVK_KEEP(TalkLine),
        QVK_KEEP(RxMouseHeld),
        QVK_KEEP(LvlSetting),
        QVK_KEEP(LvlCursorX),
        QVK_KEEP(LvlCursorY),
        QVK_KEEP(LargeTextOn),
        QVK_KEEP(SearchStop),
        QVK_KEEP(QVKVARIF::CallWord),
        QVK_KEEP(QVKVARIF::TalkWord),
        QVK_KEEP(QVKVARIF::TalkPending),
        QVK_KEEP(QVKVARIF::LastListCall),
        QVK_KEEP(KeyScreen::HostFactory),
        // sending/SendingState.h (keyer port input)
        QVK_KEEP(KeyerReplyScanning),
        // log/LogState.h (operator field)
        QVK_KEEP(LastOperator),
        QVK_KEEP(UpdateSkimmerOnClick),
        // contest/ScoringState.h (added with the look-up, contest and station work)
        QVK_KEEP(DAT),
        QVK_KEEP(FirstLetters),
        QVK_KEEP(KnownMultNames),
        QVK_KEEP(MultListLines),
        QVK_KEEP(MultListNames),
        QVK_KEEP(PhraseLetters),
        QVK_KEEP(PhraseTarget),
        QVK_KEEP(MemberValue1),
        QVK_KEEP(MemberValue2),
        QVK_KEEP(MemberCall),
        QVK_KEEP(PrefixOnly),
        QVK_KEEP(WorkedCQZones),
        QVK_KEEP(WorkedContinents),
        QVK_KEEP(WorkedEntities),
        QVK_KEEP(WorkedPrefixes),
        // contest/LookupState.h (added with the look-up, contest and station work)
        QVK_KEEP(WorkingDupe),
        QVK_KEEP(DupeMessage),
        QVK_KEEP(EntryBand),
        QVK_KEEP(LastMultKey),
        QVK_KEEP(LookCall),
        QVK_KEEP(LookKey),
        QVK_KEEP(LookupFound),
        QVK_KEEP(MultDone),
        QVK_KEEP(MultKey),
        QVK_KEEP(MyEntity),
        QVK_KEEP(MyPrefix),
        QVK_KEEP(NameWord),
        QVK_KEEP(NewPrefixSeen),
        QVK_KEEP(NotDupe),
        QVK_KEEP(PointsDX),
        QVK_KEEP(PointsHome),
        QVK_KEEP(PointsNear),
        QVK_KEEP(PowerBonus),
        QVK_KEEP(PowerBonusGiven),
        QVK_KEEP(SavedCallSign),
        QVK_KEEP(ScoreBefore),
        QVK_KEEP(StationContinent),
        QVK_KEEP(WorkedEntity),
        QVK_KEEP(WpxKey),
        QVK_KEEP(ZoneColumn),
        // entry/EntryState.h (added with the look-up, contest and station work)
        QVK_KEEP(EntryColumn),
        // rig/RigState.h (added with the look-up, contest and station work)
        QVK_KEEP(ForcePoll),
        QVK_KEEP(LargeDisplayOn),
        QVK_KEEP(RigRttyOffset),
        // contest/ContestS.h (added with the look-up, contest and station work)
        QVK_KEEP(ContestS::SectionListUrl),
        QVK_KEEP(ContestS::SetupHintShown),
        QVK_KEEP(ContestS::FullLayout),
        // lookup/ (the look-up windows)
        QVK_KEEP(CountryF::ImportRunning),
        QVK_KEEP(MasterF::EmptyListWarned),
        QVK_KEEP(MasterF::Busy),
        QVK_KEEP(ADIF::Running),
        QVK_KEEP(ADIF::PendingRealAppends),
        QVK_KEEP(CabrilloF::Running),
        QVK_KEEP(ZipCode::MissingTold),
        // rig/RigState.h (added with the message senders)
        QVK_KEEP(ClientMode),
        // rig/RigState.h (added with the rig definition database)
        QVK_KEEP(RigDef),
        QVK_KEEP(SliderDesc),
        // rig/RigState.h, rig/PortConfig.h (added with the rig settings and definition load)
        QVK_KEEP(DisplaySchemeSetting),
        QVK_KEEP(DisplaySchemeActive),
        QVK_KEEP(MeterFaceChoice),
        QVK_KEEP(RigStart),
        QVK_KEEP(RigNumber),
        QVK_KEEP(BandFreqMemory),
        QVK_KEEP(BandModeMemory),
        QVK_KEEP(FnDesc),
        QVK_KEEP(RigPortSlots),
        // rig/RigState.h, rig/PortConfig.h (added with the rig window's life and port slots)
        QVK_KEEP(StreamingOn),
        QVK_KEEP(LinkHost),
        QVK_KEEP(LinkPort),
        QVK_KEEP(ScrollSlidersShown),
        QVK_KEEP(MemorySlot),
        QVK_KEEP(AutoPowerDone),
        QVK_KEEP(ClientLinkStarted),
        QVK_KEEP(EmulatedPortOn),
        QVK_KEEP(VfoASelected),
        QVK_KEEP(ServerStartCountdown),
        QVK_KEEP(PendingRequestTag),
        QVK_KEEP(ManualPowerOff),
        QVK_KEEP(PowerOnReplySeen),
        QVK_KEEP(GetDataBusy),
        QVK_KEEP(InitSent),
        QVK_KEEP(GenCoverageOn),
        QVK_KEEP(RigPttPort),
        QVK_KEEP(PttOpenedFor),
        // rig/RigState.h (added with the CAT command sender)
        QVK_KEEP(RcvBuffer),
        QVK_KEEP(TenTecReplyText),
        QVK_KEEP(ExpectedReply),
        QVK_KEEP(ReplyFieldStart),
        QVK_KEEP(ReplyFieldLength),
        QVK_KEEP(ReplyLength),
        QVK_KEEP(MeterNumber),
        QVK_KEEP(NotchSigned),
        QVK_KEEP(SplitSavedFreq),
        QVK_KEEP(SplitCheckPending),
        QVK_KEEP(BandKeyOn),
        QVK_KEEP(FnKeyOn),
        QVK_KEEP(UserKeyOn),
        QVK_KEEP(LinkFreqTag1),
        QVK_KEEP(LinkFreqTag2),
        QVK_KEEP(ReplyHold),
        QVK_KEEP(ReplyHoldTicks),
        QVK_KEEP(QuietTicks),
        QVK_KEEP(ManualCommand),
        QVK_KEEP(EmulatedPortReady),
        QVK_KEEP(EmulatedPortFailed),
        QVK_KEEP(EmulatedPortRxBuffer),
        QVK_KEEP(EmulatedPortBusy),
        QVK_KEEP(EmulatedPortTransmitting),
        // rig/RigState.h (added with rig polling and the reply reader)
        QVK_KEEP(SMeterReading),
        QVK_KEEP(NarrowOn),
        QVK_KEEP(SlidersFromRig),
        QVK_KEEP(SliderHold),
        QVK_KEEP(IcomSliderPressed),
        QVK_KEEP(SliderMoving),
        QVK_KEEP(SlidersInitialising),
        QVK_KEEP(RitXitRepeat),
        QVK_KEEP(VfoStatusPending),
        QVK_KEEP(AcceptFreqReply),
        QVK_KEEP(BandScan),
        QVK_KEEP(PowerOffHoldOff),
        QVK_KEEP(PowerButtonUsed),
        QVK_KEEP(PowerSwitching),
        QVK_KEEP(PowerReportReplay),
        QVK_KEEP(FT2000RCLoggedIn),
        QVK_KEEP(PollBusy),
        QVK_KEEP(PollBusyCountdown),
        QVK_KEEP(VuOn),
        QVK_KEEP(CaptureBufferSize),
        QVK_KEEP(CaptureDeviceId),
        QVK_KEEP(FNForm::ScanTicks),
        QVK_KEEP(FNForm::ScanRestart),
        QVK_KEEP(FNForm::ScanHold),
        QVK_KEEP(AuditSMeter::AuditFile),
        QVK_KEEP(AuditSMeter::startViewer),
        QVK_KEEP(SendMailStuff::Transport),
        QVK_KEEP(platform::mail::MailCaFile),
        QVK_KEEP(BeaconWatch),
        QVK_KEEP(ScanStepping),
        // rig/DialState.h (added with the dial, band switching and tuning)
        QVK_KEEP(FreqFromLink),
        QVK_KEEP(PrevDialFreq),
        QVK_KEEP(DialMovedSwitch),
        QVK_KEEP(BaseFreqTable),
        QVK_KEEP(KnobTick),
        QVK_KEEP(LastKnobFreq),
        QVK_KEEP(LastBandText),
        QVK_KEEP(SpotShownFreq),
        // entry/EntryState.h (added with the entry screen window)
        QVK_KEEP(FieldInFocus),
        QVK_KEEP(PrevFieldInFocus),
        QVK_KEEP(DigiTarget),
        QVK_KEEP(ClickFocus),
        QVK_KEEP(CallFieldLeft),
        QVK_KEEP(BackFromSendBox),
        QVK_KEEP(CallAndReportFilled),
        QVK_KEEP(ZoomAtStart),
        QVK_KEEP(EntryInputSeen),
        QVK_KEEP(SPModeInitDone),
        QVK_KEEP(CallFieldFocused),
        QVK_KEEP(EntryScreenTop),
        QVK_KEEP(EntryActivations),
        QVK_KEEP(LocalCwStarted),
        QVK_KEEP(CallOnLeave),
        QVK_KEEP(QsoScored),
        QVK_KEEP(ExchangeCopied),
        QVK_KEEP(GridCounted),
        QVK_KEEP(SilentAdvance),
        QVK_KEEP(FkeySentInEntry),
        QVK_KEEP(GridCallCorrected),
        QVK_KEEP(XmtrKeyed),
        QVK_KEEP(FreqBeforeTransmit),
        QVK_KEEP(RepeatRequestCount),
        QVK_KEEP(RepeatRequested),
        QVK_KEEP(PracticeExchangeSent),
        QVK_KEEP(MemoForEntry),
        QVK_KEEP(KeyerHotKey),
        // entry/EntryState.h (added with the message senders)
        QVK_KEEP(CurrentCall),
        QVK_KEEP(HisRstText),
        QVK_KEEP(LocalAudioCodes),
        QVK_KEEP(LagCountdown),
        QVK_KEEP(LagStarted),
        QVK_KEEP(LocalAudioBusy),
        QVK_KEEP(SavedVolume),
        // sending/SendingState.h (added with the message senders)
        QVK_KEEP(CwCalValue),
        QVK_KEEP(CwTagDigits),
        QVK_KEEP(CwTagMode),
        QVK_KEEP(DigitalSendingOn),
        QVK_KEEP(KeyText),
        QVK_KEEP(KeyerPortType),
        QVK_KEEP(KeyerReply),
        QVK_KEEP(LastMsg),
        QVK_KEEP(LptLineOffset),
        QVK_KEEP(PracticeState),
        QVK_KEEP(PronouncedText),
        QVK_KEEP(VoiceFileForPlay),
        QVK_KEEP(PttEndFlag),
        QVK_KEEP(PttStartFlag),
        QVK_KEEP(RunRadioIndex),
        QVK_KEEP(SendingOn),
        QVK_KEEP(SynthSpeechLimitSeconds),
        // CW as sound, run start and the digital routes.
        QVK_KEEP(SoundTagMode),
        QVK_KEEP(SoundTagDigits),
        QVK_KEEP(SoundPatternText),
        QVK_KEEP(CqSending),
        QVK_KEEP(TelnetTask),
        QVK_KEEP(LaunchedTaskId),
        QVK_KEEP(RigModeCaption),
        QVK_KEEP(SendBoxWaitLimitSeconds),
        QVK_KEEP(DigitalStateLimitSeconds),
        // The keyer panel and the paddle input.
        QVK_KEEP(PaddleTimerBusy),
        QVK_KEEP(PracticeTonePlaying),
        QVK_KEEP(PracticeToneRequested),
        QVK_KEEP(PracticeToneDeadline),
        // The keyer panel's commands and launchers.
        QVK_KEEP(LogNavCopy),
        QVK_KEEP(DeleteLogRequest),
        QVK_KEEP(OpenLogRequest),
        QVK_KEEP(ChooserCopyMode),
        QVK_KEEP(ChooserRepairMode),
        QVK_KEEP(ChooserSendTarget),
        QVK_KEEP(ReverseBeaconAddress),
        QVK_KEEP(ProblemReportAddress),
        QVK_KEEP(CwSetupVideoAddress),
        QVK_KEEP(PhoneSetupVideoAddress),
        QVK_KEEP(StartupVideoAddress),
        QVK_KEEP(DemoVideosAddress),
        QVK_KEEP(DonationAddress),
        QVK_KEEP(CountryFileAddress),
        QVK_KEEP(MasterFileAddress),
        QVK_KEEP(SSTVSending),
        QVK_KEEP(QVKSSTVF::PicPath),
        QVK_KEEP(WinKeyKeyDown),
        QVK_KEEP(WorkedFirstName),
        // rig/PortConfig.h (added with the message senders)
        QVK_KEEP(PaddleComPort),
        QVK_KEEP(PaddleKind),
        QVK_KEEP(PttInvert),
        // contest/ScoringState.h (added with the scoring work)
        QVK_KEEP(SpotTestActive),
        // practice simulator (sending/SendingState.h, contest/ContestState.h, entry/EntryState.h)
        QVK_KEEP(ReplyParts),
        QVK_KEEP(QtcOffered),
        // station/QtcState.h
        QVK_KEEP(QtcSerial),
        QVK_KEEP(QtcListLines),
        QVK_KEEP(PracticeAnswered),
        QVK_KEEP(PracticeHour),
        QVK_KEEP(PracticeMinute),
        QVK_KEEP(PracticeLineCount),
        QVK_KEEP(QtcLineTime),
        QVK_KEEP(QtcLineCall),
        QVK_KEEP(QtcLineSerial),
        QVK_KEEP(Practice4),
        QVK_KEEP(EntryHoldFlags),
        // contest/ScoringState.h (multiplier registry and score formula)
        QVK_KEEP(WorkedNPrefixes),
        QVK_KEEP(MultMarkCall),
        QVK_KEEP(MultMarkTotal),
        QVK_KEEP(MultMarkShown),
        QVK_KEEP(OwnAreaCode),
        // entry/MainWindowState.h (multiplier marks)
        QVK_KEEP(MultColumnsOn),
        // Record fill, main-window look-up and locator scoring.
        QVK_KEEP(LastLocator),
        QVK_KEEP(BonusSquaresSeen),
        QVK_KEEP(VhfBand),
        QVK_KEEP(LookupKey),
        QVK_KEEP(LookupPrefix),
        QVK_KEEP(LookupEntity),
        QVK_KEEP(LookupCQZone),
        QVK_KEEP(LookupITUZone),
        QVK_KEEP(LookupMulAbrev),
        // ---- entry screen keys ----
        QVK_KEEP(ClickFocus),
        QVK_KEEP(FieldInFocus),
        QVK_KEEP(FkeySentInEntry),
        QVK_KEEP(SilentAdvance),
        QVK_KEEP(PracticeExchangeSent),
        QVK_KEEP(RepeatRequestCount),
        QVK_KEEP(RepeatRequested),
        QVK_KEEP(SendingExchange),
        QVK_KEEP(CqSent),
        QVK_KEEP(TS520Mode),
        QVK_KEEP(PageStart),
        QVK_KEEP(SpotLogImported),
        QVK_KEEP(SpotLabelInfo),
        QVK_KEEP(TelnetCommands),
        // Whole-log commands and call-book look-ups.
        QVK_KEEP(RecalcPosition),
        QVK_KEEP(GridRefreshOff),
        QVK_KEEP(CallbookAnswer),
        QVK_KEEP(CallbookAnswerLength),
        QVK_KEEP(CallbookEntry),
        QVK_KEEP(FillLookupBusy),
        QVK_KEEP(FillAddressMode),
        QVK_KEEP(UpdatePrefixAnyway),
        // Main-window message buttons and the memo pad.
        QVK_KEEP(KeyerStop),
        QVK_KEEP(KeyerTabPending),
        // Speech echo of the main window's fields.
        QVK_KEEP(EchoDeadline),
        // The entry screen's grid-locator scoring.
        QVK_KEEP(GridLatitude),
        QVK_KEEP(GridLongitude),
    };
}

// Nothing in a test opens a web page unless the test installs its own opener.
void installFailingUrlOpener()
{
    // ADD_FAILURE marks the running test as failed and lets it go on, and false is then returned
    // to the code that asked for the page. The opener is installed by remember() and again by each
    // restore(), which removes one that a test put in its place.
    Module::setUrlOpener([](const QString& address) {
        ADD_FAILURE() << "a web page was opened: " << address.toStdString();
        return false;
    });
}

// What restore() goes back to. It is filled once by remember() and only read afterwards; the
// dialog provider is a plain pointer that is never deleted here, so the provider has to outlive
// the last test.
struct Remembered
{
    std::vector<Kept> variables;
    QString folder;
    QProcessEnvironment environment;
    ui::DialogProvider* dialogs = nullptr;
};
// A local static is created at its first use, so it does not depend on the order in which the
// globals of different source files are set up. Until remember() has run it is empty, and names()
// then gives an empty list.
Remembered& remembered()
{
    static Remembered r;
    return r;
}

// Works in two passes, since a test can add variables as well as change or remove them: the first
// removes those that were not there at the start, the second writes back those that differ. Both
// compare with one snapshot taken before anything is changed.
void restoreEnvironment(const QProcessEnvironment& initial)
{
    const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
    for (const QString& key : now.keys())
        if (!initial.contains(key))
            qunsetenv(key.toLocal8Bit().constData());
    // A missing variable reads as an empty string, so comparing values is not enough. If X was set
    // but empty at the start and a test removed it, both values are "" and only the contains()
    // check brings it back.
    for (const QString& key : initial.keys())
        if (now.value(key) != initial.value(key) || !now.contains(key))
            qputenv(key.toLocal8Bit().constData(), initial.value(key).toLocal8Bit());
}

} // namespace

// Has to run before remember(), as it does in main(): the calls set here then count as the
// starting values, and a test that changes one gets it back at the next reset. Called later, they
// would be lost after the first test.
void fillContestCalls()
{
    // Test stations that no real contest names: the rules' tests work them.
    const struct
    {
        // The key by which the setting is found. It must equal the line text of an entry in
        // callSettings() to the letter, including the equals sign at the end.
        const char* line;
        // One call, or several separated by commas, passed on as a single text.
        const char* value;
    } stations[] = {
        {"BONUSCALL CVA DX=", "CVA-BONUS"},
        {"CLUBCALLS GOLD RUSH=", "CLUB-STATION1, CLUB-STATION2"},
        {"BONUSCALLS ARR PSK63=", "ARR-BONUS1, ARR-BONUS2, ARR-BONUS3"},
        {"BONUSCALLS FRANCE BPSK=", "BPSK-BONUS1, BPSK-BONUS2, BPSK-BONUS3, BPSK-BONUS4"},
        {"MEMBERCALLS CLUB CONTEST=", "CLUB-01, CLUB-02, CLUB-03, CLUB-04, CLUB-05, CLUB-06, CLUB-07, CLUB-08, "
                                      "CLUB-09, CLUB-10, CLUB-11, CLUB-12, CLUB-13, CLUB-14, CLUB-15, CLUB-16, "
                                      "CLUB-17, CLUB-18, CLUB-19, CLUB-20, CLUB-21"},
        {"CLUBCALLS DSW CONTEST=", "DSW-STATION1, DSW-STATION2, DSW-STATION3, DSW-STATION4"},
        {"BONUSCALL NEW JERSEY QSO=", "NJ-BONUS"},
        {"BONUSCALL NEBRASKA QSO=", "NE-BONUS"},
        {"BONUSCALL WV QSO=", "WV-BONUS"},
        {"BONUSCALL SOUTH DAKOTA=", "SD-BONUS"},
        {"BONUSCALL HAWAII QSO=", "HI-BONUS"},
        {"BONUSCALLS NEW HAMPSHIRE=", "NH-BONUS1, NH-BONUS2, NH-BONUS3, NH-BONUS4, NH-BONUS5, NH-BONUS6, NH-BONUS7, "
                                      "NH-BONUS8, NH-BONUS9"},
        {"BONUSCALL SNOWSHOE=", "SNOWSHOE-BONUS"},
        {"BONUSCALL GTC CW CUP=", "GTC-BONUS"},
        {"CLUBCALLS FISTS LADDER=", "FISTS-CLUB1, FISTS-CLUB2, FISTS-CLUB3, FISTS-CLUB4, FISTS-CLUB5, FISTS-CLUB6, "
                                    "FISTS-CLUB7"},
        {"CLUBCALL RADIO CLUB CONTEST=", "RADIO-CLUB"},
        {"BONUSCALLS FRACAP=", "FRACAP-BONUS1, FRACAP-BONUS2"},
        {"CLUBCALL HUNTINGTON LIONS=", "LIONS-CLUB/L"},
        {"BONUSCALL QCWA QSO=", "QCWA-BONUS-CALL"},
        {"BONUSCALLS AWA AM=", "AWA-BONUS-CALL-1, AWA-BONUS-CALL-2"},
        {"BONUSCALL AUTUMN SPRINT=", "AUTUMN-SPRINT-BONUS-CALL"},
        {"DUPEFREECALL HAWAII=", "HI-DUPEFREE"},
        {"DUPEFREECALL WV QSO=", "WV-DUPEFREE"},
    };
    // Looks for each station's setting by comparing the texts; comparing the two char pointers
    // would only compare addresses. A key that matches no setting is passed over without a
    // message, so after renaming a setting check that its line here still agrees.
    for (const auto& s : stations)
        for (const contestcalls::CallSetting& c : contestcalls::callSettings())
            if (QLatin1String(c.line) == QLatin1String(s.line))
                contestcalls::setCalls(c, QString::fromLatin1(s.value));
}

// Call it once, after the starting values are set and before the first test. A second call during
// the run would take whatever state the tests have left as the new starting point.
void remember()
{
    Remembered& r = remembered();
    r.variables = variables();
    r.folder = QDir::currentPath();
    r.environment = QProcessEnvironment::systemEnvironment();
    // The provider is learned by swapping: setting null hands back the one in use, and the next
    // line puts it in again. No dialog can be asked for between the two lines, so the gap has no
    // effect.
    r.dialogs = ui::setDialogProvider(nullptr);
    ui::setDialogProvider(r.dialogs);
    installFailingUrlOpener();
}

namespace {
// Holds a request for the next reset only. It lives in a function because the reset is run by the
// test listener after the test has ended, where the test itself cannot pass an argument.
bool& prefixTablesKeptOnce()
{
    static bool kept = false;
    return kept;
}
} // namespace

// For a test that wants the prefix tables read so far to stay for the one after it. It must be
// called again in each test that wants this.
void keepPrefixTablesAtNextRestore() { prefixTablesKeptOnce() = true; }

// Brings the program back to the state that remember() noted. The order matters at the start:
// windows are closed, their pending deletions carried out, and only then are the variables
// written, so that nothing an unloading window changes survives into the next test. It runs after
// the test object is destroyed, so any fake that lived in the test is already gone.
void restore(PrefixTables prefixTables)
{
    // exchange() reads the request and clears it in one step, so it holds for this reset and no
    // longer. It can only turn the argument towards keeping: without a request the caller's choice
    // stands.
    if (std::exchange(prefixTablesKeptOnce(), false))
        prefixTables = PrefixTables::KeptWhileUnchanged;
    Remembered& r = remembered();
    // Windows first: their unload may still read program-wide values.
    ui::resetForms();
    // Objects given to deleteLater() are normally deleted by the event loop, but none need be
    // running between tests. Sending the events here, for all objects because the receiver is
    // null, destroys them now, before the variables get their values back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const Kept& k : r.variables)
        k.restore();

    // Sound buffers, devices and services that tests replace.
    Module1::ClearSoundBuffers();
    SoundMeter::StopCapture();
    // From here on null or an empty factory takes out what a test may have installed. A pointer to
    // a fake must not stay registered, since a fake made inside the test's body no longer exists
    // at this point.
    platform::sstv::setEngine(nullptr);
    platform::AudioDevice::setInstance(nullptr);
    platform::CallbookLibrary::setInstance(nullptr);
    ModemControl::setBackendFactory({});
    platform::setMixerBackendFactory({});
    // A tally made ahead by a start that did not come to show it.
    rulebook::endTallyAhead();
    platform::Database::releaseKeptReader();
    platform::Database::forgetServerCatalogues();
    logstore::releaseKeptLogWriter();
    logdb::forgetContestStampLook();
    spotstore::releaseConnections();
    rigstream::installPlayer(nullptr);
    platform::SpeechVoice::setFactory({});
    // Serial devices that tests put behind port numbers.
    platform::CommPort::clearMappings();
    single::setGuard(nullptr);
    // The prefix tables read so far and the connections kept to their files.
    if (prefixTables == PrefixTables::Dropped)
        prefix::PrefixTable::clearCache();
    ui::setClock(nullptr);
    // Unlike its neighbours this goes back to the provider noted by remember() and not to null, so
    // that what main() set up for unexpected dialogs is in force again for the next test.
    ui::setDialogProvider(r.dialogs);
    ui::setDialogEcho(nullptr);
    ui::setRepeatGuard(false);
    ui::setAccessibilityOutlet(nullptr);
    installFailingUrlOpener();

    platform::setCurrentFolder(r.folder);
    // Comes after everything above, so a variable that the closing steps might set or remove is
    // put right as well.
    restoreEnvironment(r.environment);
    // The clipboard is shared by all tests of the process; text copied in one would otherwise be
    // there to paste in the next.
    QGuiApplication::clipboard()->clear();

    // Qt takes a press soon after the last one at the same place for the
    // second press of a double click, and the simulated clock of QTest's
    // mouse events runs on from test to test: move it on by more than any
    // double-click interval, and let go of any button a test left pressed.
    QTest::lastMouseTimestamp += 10 * QTest::mouseDoubleClickInterval + 10000;
    // QTest keeps the pressed buttons in this internal variable between simulated events. It
    // belongs to Qt's private test namespace, as the name says, so a new Qt version may move or
    // rename it.
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
}

// The bare names in the order of the list, with repeats kept. The check below uses it to compare
// the list with the headers.
QStringList names()
{
    QStringList out;
    for (const Kept& k : remembered().variables)
        out << k.name;
    return out;
}

} // namespace programState

} // namespace qvktest

// --- The reset's own check --------------------------------------------------

namespace {

TEST(ProgramStateTest, EveryProgramWideVariableIsReset)
{
    const QDir src(QStringLiteral(QVK_FIXTURES_DIR "/../../src"));
    ASSERT_TRUE(src.exists());
    const QStringList reset = qvktest::programState::names();
    // Counted so that the test cannot pass by finding nothing: with a wrong folder or a scan that
    // no longer matches, there would be no name to complain about.
    int found = 0;
    QDirIterator it(src.path(), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString header = it.next();
        // The slashes on both sides make this match whole folder names only, so a file called
        // decoder.h elsewhere is still read.
        if (header.contains(QLatin1String("/keyerlib/")) || header.contains(QLatin1String("/decoder/")))
            continue; // a library or program of its own, with a reset of its own
        QFile f(header);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << header.toStdString();
        for (const QString& name : qvktest::programWideVariablesOf(QString::fromUtf8(f.readAll()))) {
            ++found;
            // An expectation, not an assertion: one run names all the variables that are lacking,
            // each with its header.
            EXPECT_TRUE(reset.contains(name)) << name.toStdString() << " of " << src.relativeFilePath(header).toStdString()
                                              << " is not in the test main's reset (TestSupport.cpp)";
        }
    }
    EXPECT_GT(found, 0);
}

// Guards the scan on which the test above rests: if it overlooked a kind of definition, that test
// would pass without having seen it.
TEST(ProgramStateTest, FindsTheVariablesOfAHeader)
{
    // Each line stands for one way to be taken or passed over. The commas in the array and in the
    // two-argument function type lie inside brackets and must not split the definition, so Array
    // and Wrapped come out whole, the latter across three lines. Element and test end in a closing
    // parenthesis before their brace and so are functions. The member a of Record has no inline,
    // while Braced ends at its opening brace.
    const QString header = QStringLiteral(
        "#pragma once\n"
        "// inline int InComment = 0;\n"
        "inline int16_t Plain = 0;\n"
        "inline std::array<QString, 9> Array;\n"
        "inline std::function<void(int)> Callback;\n"
        "inline const QString Constant = QStringLiteral(\"x\");\n"
        "constexpr int16_t kTrue = -1;\n"
        "inline constexpr int Fixed = 3;\n"
        "inline QString& Element(int i) { return Array[i]; }\n"
        "inline bool test(double s)\n{\n    return s > 1;\n}\n"
        "struct Record { int a = 0; };\n"
        "inline Record Braced{};\n"
        "class Window {\n    static inline bool Member = false;\n"
        "    static inline std::function<void(int16_t a,\n                              int16_t b)>\n        Wrapped;\n};\n");
    // The names are expected in the order in which the header defines them, and the comparison
    // includes that order.
    EXPECT_EQ(qvktest::programWideVariablesOf(header),
              (QStringList{"Plain", "Array", "Callback", "Braced", "Member", "Wrapped"}));
}

// The prefix table the tests that only read it share: a test that changes
// it through the link in its folder (as the country window would) leaves
// the next asking a copy made anew, which the program's table, opened
// through the link, reads as shipped; the change may still wait in the
// write-ahead log, or be folded into the file once every connection closed.
class SharedPrefixTableTest : public qvktest::ProgramFolderTest
{
};

// Goes through both ways in which shippedPrefixTable() can notice a change. In the first round the
// change may still be in the log, where the log's size gives it away; in the second the log is
// empty and the file's own standing has to differ.
TEST_F(SharedPrefixTableTest, AChangedCopyIsMadeAnewAndTheProgramReadsItAsShipped)
{
    for (const bool foldedIntoTheFile : {false, true}) {
        SCOPED_TRACE(foldedIntoTheFile ? "folded into the file" : "in the write-ahead log");
        const QString shared = qvktest::shippedPrefixTable();
        // Removes the link left by the first round, without which link() would fail. Only the link
        // is deleted, not the shared copy behind it; in the first round there is nothing to
        // remove, and the result is ignored.
        QFile::remove(QStringLiteral("PREFIX.MDB"));
        ASSERT_TRUE(QFile::link(shared, QStringLiteral("PREFIX.MDB")));
        prefix::PrefixTable table;
        table.open(QStringLiteral("PREFIX.MDB"));
        ASSERT_NE(table.seek(QStringLiteral("DL")), nullptr);
        // The expected name is read from the untouched copy and not written into the test, so a
        // newer country table does not break it.
        const QString shippedName = table.seek(QStringLiteral("DL"))->Name;
        ASSERT_FALSE(shippedName.isEmpty());
        table.close();
        {
            // The inner block ends the life of this database object before the table is opened
            // again. execute() is expected to give 1, the number of rows changed, which shows that
            // DL stands in the table exactly once.
            platform::Database db(QStringLiteral("PREFIX.MDB"));
            EXPECT_EQ(db.execute(QStringLiteral("UPDATE Country SET Name = ? WHERE Prefix = ?"),
                                 {QStringLiteral("CHANGED HERE"), QStringLiteral("DL")}),
                      1);
        }
        table.open(QStringLiteral("PREFIX.MDB"));
        ASSERT_EQ(table.seek(QStringLiteral("DL"))->Name, QStringLiteral("CHANGED HERE")) << "the change reached the copy";
        table.close();
        if (foldedIntoTheFile) {
            // SQLite folds the log into the file when the last connection closes, so every
            // connection has to go, including those kept with the prefix tables that were read.
            // The check then looks at the log beside the shared copy, the same one that
            // shippedPrefixTable() looks at; a log deleted on closing also counts as size 0.
            prefix::PrefixTable::clearCache();
            platform::Database::closeAllConnections();
            ASSERT_EQ(QFileInfo(shared + QStringLiteral("-wal")).size(), 0) << "the log was folded into the file";
        }

        // The same path must come back, because the link in the test's folder is not made again:
        // the table opened next reaches the new copy only through it.
        EXPECT_EQ(qvktest::shippedPrefixTable(), shared);
        table.open(QStringLiteral("PREFIX.MDB"));
        EXPECT_EQ(table.seek(QStringLiteral("DL"))->Name, shippedName);
    }
}

} // namespace
