#pragma once
// Shared pieces of the start-up, shutdown, clock and settings tests.
#include "TestSupport.h"

#include "cluster/ClusterState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/SingleInstance.h"
#include "speech/SpeechState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/DialogsState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "platform/db/Database.h"
#include "maps/MapState.h"
#include "modes/ModesState.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/comms/Callbook.h"
#include "rig/setup/PortConfig.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "station/RigMemories.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <memory>
#include <vector>

namespace qvktest {

// A clock that moves on by a fixed step every time it is read, so loops that
// watch the clock without letting events run (the CW timing calibration)
// end in a test as they do on a real machine.
class TickingClock : public ui::Clock
{
public:
    explicit TickingClock(QDateTime start, double stepSeconds) : now_(std::move(start)), step_(stepSeconds) {}
    QDateTime now() const override
    {
        nanos_ += static_cast<qint64>(step_ * 1e9);
        const qint64 ms = nanos_ / 1000000;
        nanos_ -= ms * 1000000;
        now_ = now_.addMSecs(ms);
        return now_;
    }
    QDateTime utcNow() const override { return now().toUTC(); }
    void waitForEvents(double) override { QCoreApplication::processEvents(); }
    // Time passes as the test says (seconds).
    void advance(double seconds) { now_ = now_.addMSecs(static_cast<qint64>(seconds * 1000.0)); }

private:
    mutable QDateTime now_;
    mutable qint64 nanos_ = 0;
    double step_;
};

// The single-instance test: another copy runs or not, as the test says.
class FakeGuard : public single::InstanceGuard
{
public:
    explicit FakeGuard(bool otherRuns) : otherRuns_(otherRuns) {}
    bool activateOther(const QString& title) override
    {
        asked << title;
        return otherRuns_;
    }
    void release() override { ++released; }
    QStringList asked;
    int released = 0;

private:
    bool otherRuns_;
};

// A callbook library that answers from a list and records its calls.
class FakeCallbook : public platform::CallbookLibrary
{
public:
    explicit FakeCallbook(std::vector<int> answers) : answers_(std::move(answers)) {}
    int init(const QString& path) override
    {
        calls << QStringLiteral("init:") + path;
        int a = answers_.empty() ? -1 : answers_.front();
        if (!answers_.empty())
            answers_.erase(answers_.begin());
        return a;
    }
    int exit() override
    {
        calls << QStringLiteral("exit");
        return 0;
    }
    static inline QStringList calls;

private:
    std::vector<int> answers_;
};

// Copies the shipped contest definitions, set-up files and multiplier
// lists (the award database's counties among them) into the current
// program folder, as the first start seeds them.
inline void seedContestData()
{
    for (const char* name : {"CONTEST.MDB", "CQ160ME.SET", "CQ160MEW.SET", "CQ160MEC.SET", "CQ160ME1.SET", "CQ160ME2.SET",
                             "cq160C.Set", "cq1601.Set", "cq160W.Set", "cq1602.Set", "STATE.DAT", "PAQP.DAT",
                             "NEQP.DAT", "OHQP.DAT", "SECTIONS.DAT", "ALLPREF.DAT", "BLANK.DAT", "AWARDS.MDB"})
        QFile::copy(QStringLiteral(QVK_DATA_DIR "/") + QLatin1String(name), QLatin1String(name));
}

// The program-wide values that start-up, the clock and the settings touch,
// back to the state of a program that has not started.
inline void resetProgramState()
{
    ShuttingDown = ProgramClosing = SecondInstance = PosDeletePending = FirstActivationDone = kFalse;
    SavedTab.clear();
    MessageText.clear();
    Kestrion::ProgramEnded = false;
    Kestrion::ExitCode = 0;
    Kestrion::ProcessEnder = nullptr;
    Kestrion::CommandLine.clear();
    Kestrion::IniPath = QStringLiteral("KESTRION.INI");
    Kestrion::PosPrefix.clear();
    Kestrion::OpenMarks = {};
    Kestrion::Rnd = [] { return 0.0; };
    Kestrion::KeyingLibrarySendChar = nullptr;
    CwOffsetText.clear();
    PaddleOffsetText.clear();
    CwCalibrationText.clear();
    CwOffset = PaddleOffset = CwCalibration = 0;
    OwnCall.clear();
    OwnCqZone.clear();
    OwnLongitudeWest.clear();
    SpeechOn = VoiceRecOn = SpeechSetting = kFalse;
    SpeechFormShown = SpeechWindowShown = RateWindowShown = Rate2WindowShown = kFalse;
    RealTimeAdifFile.clear();
    DisplayPrompts = AutoRefresh = So2rMode = ReverseConnect = NetworkedLog = MultiUserLog = kFalse;
    RefreshTimeText.clear();
    AutoRefreshCount = 0;
    AutoStartApp1 = AutoStartApp2 = kFalse;
    ShowXY = ShowWaterfall = kFalse;
    PrevContest.clear();
    PrevSetup.clear();
    ZeroBeat.fill(QString());
    KeyerInvert = 0;
    MemFreq.fill(QString());
    MemMode.fill(QString());
    MemNote.fill(QString());
    MemKnown.fill(false);
    RttyPause.clear();
    DefaultMode.clear();
    PttOnOff = 0;
    CallbookReady = kFalse;
    CQLoopOn = kFalse;
    CQLoopCount = 0;
    RateStartMinute = 0;
    HourOperator.clear();
    ClearLockDelay = 0;
    LockFileWritten = kFalse;
    LockFolder.clear();
    BandRefreshTicks = 3;
    NoticeTicks = 4;
    QVKRTTYRunning = kFalse;
    KeyerOutputMode = 0;
    USAMapOpen = USAMap1Open = WorldMapOpen = SSTVWindowActive = VariWindowShown = kFalse;
    LogChoiceAtStart = kFalse;
    UpdateServer.clear();
    FKeyMessages.fill(QString());
    QrzKey.clear();
    SetDefHisRst.clear();
    SetDefMyCall.clear();
    SetDefPower.clear();
    Module1::ClearSoundBuffers();
}

// The main window loaded without running the start-up (its load returns at
// once while ShuttingDown is set), for tests of single operations.
inline Kestrion* mainWindowWithoutStartup()
{
    ShuttingDown = kTrue;
    Kestrion* k = ui::form<Kestrion>();
    ShuttingDown = kFalse;
    return k;
}

inline QByteArray crlf(std::initializer_list<const char*> values)
{
    QByteArray out;
    for (const char* v : values)
        out += QByteArray(v) + "\r\n";
    return out;
}

// The six sound files of the first activation.
inline void writeStartupWavs(const QString& folder)
{
    for (const char* name : {"cw.WAV", "cw1.WAV", "CW2.wav", "qrn.wav", "pile.wav", "test_wave.wav"})
        platform::makeToneWav(folder + u'/' + QString::fromLatin1(name), 600, 50, 8000, 0.5);
}

// A program folder seeded with the shipped contest data, a clock that moves
// on as it is read, no other copy running, a silent sound device and no
// callbook: the whole start-up runs as on a station.
class StartupFixture : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        resetProgramState();
        seedContestData();
        clock_ = std::make_unique<TickingClock>(QDateTime(QDate(2026, 3, 7), QTime(12, 0, 0)), 0.001);
        ui::setClock(clock_.get());
        auto guard = std::make_unique<FakeGuard>(false);
        guard_ = guard.get();
        single::setGuard(std::move(guard));
        platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true));
        FakeCallbook::calls.clear();
        platform::CallbookLibrary::setInstance(std::make_unique<FakeCallbook>(std::vector<int>{-1, -1}));
    }
    void TearDown() override
    {
        platform::CallbookLibrary::setInstance(nullptr);
        platform::AudioDevice::setInstance(nullptr);
        ProgramFolderTest::TearDown();
    }
    // A station that is set up, with a calibrated keyer and its own log.
    void writeSettings(const QString& name = QStringLiteral("KESTRION.INI"))
    {
        writeFile(name, crlf({"MYCALL=K1ABC", "HISRST=579", "POWER=5", "ALPHABRAVO=0", "CWOFFSET= 1000",
                              "PDOFFSET= 1000", "USEDATABASE=K1ABC.LG", "CWSPEED= 25", "MEMORY1=14025.00",
                              "MEMMODE1=CW", "MEMNOTE1=Net"}));
        if (!exists(QStringLiteral("K1ABC.LG")))
            logdb::createLog(QStringLiteral("K1ABC.LG"));
    }

    std::unique_ptr<TickingClock> clock_;
    FakeGuard* guard_ = nullptr;
};

// The started station as an operator meets it: the keyer keys into nothing,
// and any dialog not scripted fails the test.
class OperatedStationFixture : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
    }
    // The station set up (writeSettings), started and first activated.
    Kestrion* startStation()
    {
        writeSettings();
        writeStartupWavs(dir_.path());
        Kestrion* k = ui::form<Kestrion>();
        EXPECT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        return k;
    }
    // The calls of the log in the order of their numbers, read through a
    // connection of their own (as another program reads it).
    static QStringList storedCalls(const QString& log = QStringLiteral("K1ABC.LG"))
    {
        QStringList calls;
        platform::Database db(log, platform::OpenOptions{.readOnly = true});
        db.forEachRow(QStringLiteral("SELECT Call FROM LOG ORDER BY NR"), {},
                      [&](const QVariantList& row) { calls << row.value(0).toString(); });
        return calls;
    }
    // The entry screen made the active window, as the operator clicks it.
    static InpScreen* entryInFront()
    {
        InpScreen* e = ui::form<InpScreen>();
        e->activateWindow();
        QApplication::setActiveWindow(e);
        QApplication::processEvents();
        return e;
    }
};

} // namespace qvktest
