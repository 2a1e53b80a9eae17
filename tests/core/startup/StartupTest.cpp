// Start-up: the profile rule, the run marker, the left-over settings rewrite,
// a second copy, the position file, the settings load and the first activation.
#include "core/StartupSupport.h"
#include "../../KeyboardWalk.h"

#include "../../ReaderEvents.h"
#include "core/PLWaitx.h"
#include "core/startup/SetDef.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/PgTestServer.h"
#include "contest/lookup/LookupState.h"
#include "entry/InpScreen.h"
#include "platform/Files.h"
#include "reports/ReportWindows.h"
#include "rig/window/RIGform.h"
#include "platform/sound/Speech.h"
#include "speech/TTSSetup.h"

#include <QApplication>
#include <QTest>
#include <QTime>
#include <array>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

namespace {

using qvktest::crlf;

struct KeyerCall
{
    int speed, character, tone, speaker, mode, timing;
    bool operator==(const KeyerCall&) const = default;
};

class StartupTest : public qvktest::StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        Kestrion::KeyingLibrarySendChar = [this](int16_t s, int16_t c, int16_t t, int16_t sp, int16_t m, int16_t ti) {
            keyer_.push_back({s, c, t, sp, m, ti});
        };
    }
    // K1ABC.LG as a log made outside the program: no score file beside it,
    // 3,000 contacts of CQ World Wide from K1ABC, all on 20 m: Germany,
    // Japan and England, three points each (another continent), 9,000
    // points, in two zones (14 and 25).
    void writeCopiedInLog()
    {
        QFile::remove(path(QStringLiteral("K1ABC.LG")));
        logdb::createLog(path(QStringLiteral("K1ABC.LG")));
        platform::Database db(path(QStringLiteral("K1ABC.LG")));
        const std::array<std::pair<const char*, const char*>, 3> stations{{{"DL", "14"}, {"JA", "25"}, {"G", "14"}}};
        db.BeginTrans();
        for (int i = 1; i <= 3000; ++i) {
            const auto& [prefix, zone] = stations[size_t(i) % stations.size()];
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, hisRST, myRST, Prefix, CQzone, Date, Time, "
                                      "contestname) VALUES (?, ?, '20', 'CW', '599', '599', ?, ?, '2026-03-07', ?, ?)"),
                       {i, QLatin1String(prefix) + QString::number(i % 10) + QChar(u'A' + (i / 10) % 26)
                               + QChar(u'A' + (i / 260) % 26) + u'Z',
                        QLatin1String(prefix), QLatin1String(zone),
                        QTime(10, 0).addSecs(i).toString(QStringLiteral("HH:mm:ss")),
                        i == 1 ? QVariant(QStringLiteral("CQ World Wide DX Contest@C")) : QVariant()});
        }
        db.CommitTrans();
        db.close();
        platform::Database::closeAllConnections();
    }
    std::vector<KeyerCall> keyer_;
};

TEST(ProfileRuleTest, SettingsFileAndPrefixOfTheCommandLine)
{
    struct Case { const char* line; const char* ini; const char* prefix; };
    const Case cases[] = {
        {"", "KESTRION.INI", ""},
        {"server", "SERVER.INI", "SERVER"},
        {"SERVER", "SERVER.INI", "SERVER"},
        {"field.ini", "FIELD.INI", "FIELD"},
        {"my.profile.ini", "MY.PROFILE.INI", "MY"},
        {"kestrion", "KESTRION.INI", ""},
    };
    for (const Case& c : cases) {
        Kestrion::Profile p = Kestrion::ProfileFor(QString::fromLatin1(c.line));
        EXPECT_EQ(p.iniPath, QString::fromLatin1(c.ini)) << c.line;
        EXPECT_EQ(p.posPrefix, QString::fromLatin1(c.prefix)) << c.line;
    }
}

TEST_F(StartupTest, NewProfileStartsFromTheDefaultSettings)
{
    writeFile(QStringLiteral("KESTRION.INI"), crlf({"MYCALL=K1ABC"}));
    Kestrion::CommandLine = QStringLiteral("field");
    Kestrion::ChooseProfile();
    EXPECT_EQ(Kestrion::IniPath, QStringLiteral("FIELD.INI"));
    EXPECT_EQ(readFile(QStringLiteral("FIELD.INI")), crlf({"MYCALL=K1ABC"}));
    // An existing profile file is kept; with no default file nothing is made.
    writeFile(QStringLiteral("FIELD.INI"), crlf({"MYCALL=W1AW"}));
    Kestrion::ChooseProfile();
    EXPECT_EQ(readFile(QStringLiteral("FIELD.INI")), crlf({"MYCALL=W1AW"}));
    QFile::remove(path(QStringLiteral("KESTRION.INI")));
    Kestrion::CommandLine = QStringLiteral("other");
    Kestrion::ChooseProfile();
    EXPECT_FALSE(exists(QStringLiteral("OTHER.INI")));
}

TEST_F(StartupTest, RunMarkerWithoutCommandLineEndsTheProgram)
{
    writeSettings();
    writeFile(QStringLiteral("ITSME.LOG"), "51234.56\r\n");
    writeFile(QStringLiteral("Kestrion.Pos"), crlf({"100", "200", "0"}));
    const QByteArray settingsBefore = readFile(QStringLiteral("KESTRION.INI"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbNo);
    Kestrion* k = ui::form<Kestrion>();
    EXPECT_TRUE(Kestrion::ProgramEnded);
    EXPECT_EQ(Kestrion::ExitCode, ExitStartAborted);
    EXPECT_EQ(k->StartAborted, kTrue);
    ASSERT_EQ(dialogs.prompts().size(), 2);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("QVK is loading or was closed abnormally.")))
        << dialogs.prompts()[0].toStdString();
    EXPECT_TRUE(dialogs.prompts()[1].startsWith(QStringLiteral("Should I delete the position files.")));
    // The marker is gone, so the next start is normal; nothing else was written.
    EXPECT_FALSE(exists(QStringLiteral("ITSME.LOG")));
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), settingsBefore);
    EXPECT_EQ(readFile(QStringLiteral("Kestrion.Pos")), crlf({"100", "200", "0"}));
    // The single-copy test came first: only the copy that runs looks at the marker.
    EXPECT_EQ(guard_->asked, QStringList{QStringLiteral("Kestrion")});
}

TEST_F(StartupTest, RunMarkerAnsweredYesDeletesThePositionFiles)
{
    writeSettings();
    writeFile(QStringLiteral("ITSME.LOG"), "51234.56\r\n");
    writeFile(QStringLiteral("Kestrion.Pos"), crlf({"100", "200", "0"}));
    writeFile(QStringLiteral("FIELDRigF.pos"), crlf({"1"}));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbYes);
    ui::form<Kestrion>();
    EXPECT_TRUE(Kestrion::ProgramEnded);
    EXPECT_FALSE(exists(QStringLiteral("Kestrion.Pos")));
    EXPECT_FALSE(exists(QStringLiteral("FIELDRigF.pos")));
    EXPECT_FALSE(exists(QStringLiteral("ITSME.LOG")));
}

TEST_F(StartupTest, RunMarkerIsNotTestedWithACommandLine)
{
    writeSettings();
    writeFile(QStringLiteral("ITSME.LOG"), "1.5\r\n");
    qvktest::writeStartupWavs(dir_.path());
    Kestrion::CommandLine = QStringLiteral("field");
    ui::ScriptedDialogs dialogs;
    Kestrion* k = ui::form<Kestrion>();
    EXPECT_FALSE(Kestrion::ProgramEnded);
    EXPECT_EQ(k->StartAborted, kFalse);
    EXPECT_EQ(Kestrion::IniPath, QStringLiteral("FIELD.INI"));
    EXPECT_EQ(Kestrion::PosPrefix, QStringLiteral("FIELD"));
    EXPECT_TRUE(exists(QStringLiteral("FIELD.INI")));
    // The marker was written afresh: the seconds since midnight at start.
    EXPECT_TRUE(exists(QStringLiteral("ITSME.LOG")));
    EXPECT_NE(readFile(QStringLiteral("ITSME.LOG")), QByteArray("1.5\r\n"));
    EXPECT_TRUE(readFile(QStringLiteral("ITSME.LOG")).startsWith("432"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

TEST_F(StartupTest, DevelopmentMarkerIgnoresALeftOverRunMarker)
{
    writeSettings();
    writeFile(QStringLiteral("ITSME.LOG"), "1.5\r\n");
    writeFile(Kestrion::DevMarkerFile(), "");
    qvktest::writeStartupWavs(dir_.path());
    ui::ScriptedDialogs dialogs;
    ui::form<Kestrion>();
    EXPECT_FALSE(Kestrion::ProgramEnded);
    EXPECT_TRUE(exists(QStringLiteral("ITSME.LOG")));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_F(StartupTest, LeftOverSettingsRewriteBecomesTheOldFile)
{
    writeSettings();
    writeFile(QStringLiteral("KESTRION.$$$"), crlf({"HALF=WRITTEN"}));
    writeFile(QStringLiteral("KESTRION.OLD"), crlf({"OLDER=1"}));
    qvktest::writeStartupWavs(dir_.path());
    const QByteArray settingsBefore = readFile(QStringLiteral("KESTRION.INI"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    ui::form<Kestrion>();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("There might be a problem with your KESTRION.INI file.")));
    EXPECT_FALSE(exists(QStringLiteral("KESTRION.$$$")));
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.OLD")), crlf({"HALF=WRITTEN"}));
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), settingsBefore);
    EXPECT_FALSE(Kestrion::ProgramEnded);
}

TEST_F(StartupTest, SecondCopyLeavesTheRunningCopysMarkerAndFilesAlone)
{
    // Started with and without a profile while the first copy runs.
    for (const char* profile : {"", "field"}) {
        SCOPED_TRACE(profile);
        qvktest::resetProgramState();
        single::setGuard(std::make_unique<qvktest::FakeGuard>(true));
        writeSettings();
        QFile::remove(path(QStringLiteral("FIELD.INI")));
        writeFile(QStringLiteral("ITSME.LOG"), "43100.5\r\n");
        writeFile(QStringLiteral("Kestrion.Pos"), crlf({"100", "200", "1"}));
        writeFile(QStringLiteral("KESTRION.$$$"), "the first copy's rewrite\r\n");
        const QByteArray settings = readFile(QStringLiteral("KESTRION.INI"));
        Kestrion::CommandLine = QString::fromLatin1(profile);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        ui::form<Kestrion>();
        EXPECT_TRUE(Kestrion::ProgramEnded);
        EXPECT_EQ(Kestrion::ExitCode, ExitSecondInstance);
        EXPECT_EQ(SecondInstance, kTrue);
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("There is an instance of QVK already running")});
        EXPECT_EQ(readFile(QStringLiteral("ITSME.LOG")), QByteArray("43100.5\r\n"));
        EXPECT_EQ(readFile(QStringLiteral("Kestrion.Pos")), crlf({"100", "200", "1"}));
        EXPECT_EQ(readFile(QStringLiteral("KESTRION.$$$")), QByteArray("the first copy's rewrite\r\n"));
        EXPECT_FALSE(exists(QStringLiteral("KESTRION.OLD")));
        EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), settings);
        EXPECT_FALSE(exists(QStringLiteral("FIELDKestrion.Pos")));
        ui::resetForms();
    }
    // A profile's settings file is still made from the default one.
    EXPECT_EQ(readFile(QStringLiteral("FIELD.INI")), readFile(QStringLiteral("KESTRION.INI")));
}

TEST_F(StartupTest, FirstStartWithoutASoundDeviceShowsTheEntryScreen)
{
    // No position file, no sound device: the buffers never load, and the
    // first activation still opens the entry screen on the Contest Log page.
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(false));
    writeSettings();
    qvktest::writeStartupWavs(dir_.path());
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    k->activate();
    // The operator is told once, with what will not work; the sound buffers
    // that then fail to load say nothing more.
    const QStringList prompts = dialogs.prompts();
    ASSERT_EQ(prompts.size(), 1) << prompts.join(u'|').toStdString();
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("Error accessing sound card: no sound device was found.")));
    for (const char* named : {"practice pile-up", "PC speaker", "voice keyer", "digital modes"})
        EXPECT_TRUE(prompts[0].contains(QLatin1String(named))) << named;
    // Opening the practice later does not say it again.
    EXPECT_EQ(Module1::LoadSoundBuffer(QStringLiteral("pile.wav"), 5, 39690), nullptr);
    EXPECT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(FirstActivationDone, kTrue);
    EXPECT_EQ(k->SSTab1->currentIndex(), 2);
    ASSERT_TRUE(ui::isLoaded<InpScreen>());
    EXPECT_TRUE(ui::form<InpScreen>()->isVisible());
    EXPECT_TRUE(k->ESCreen->isChecked());
    // The contest page's rescan loads the contest's set-up again: its tone
    // (700) reaches every tone twin.
    EXPECT_EQ(k->VScroll3->Value(), 700);
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(Module1::SoundBufferSlot(slot), nullptr) << slot;
}

// The start ends with the code of a folder that cannot be used, and says
// which folder and what to do.
TEST_F(StartupTest, RunMarkerThatCannotBeWrittenEndsTheStartAndSaysWhy)
{
    writeSettings();
    QDir().mkdir(path(QStringLiteral("ITSME.LOG"))); // a folder in the marker's place
    Kestrion::CommandLine = QStringLiteral("field");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    ui::form<Kestrion>();
    EXPECT_TRUE(Kestrion::ProgramEnded);
    EXPECT_EQ(Kestrion::ExitCode, ExitNoProgramFolder);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("QVK cannot use its folder ") + QDir::currentPath()))
        << dialogs.prompts()[0].toStdString();
    EXPECT_TRUE(dialogs.prompts()[0].contains(QStringLiteral("Make the folder writable"))) << dialogs.prompts()[0].toStdString();
}

TEST_F(StartupTest, InitialSettingsFileIsCopiedWhenMissing)
{
    writeFile(QStringLiteral("Kestrion.III"), crlf({"MYCALL=K9XYZ", "CWOFFSET= 500"}));
    qvktest::writeStartupWavs(dir_.path());
    ui::ScriptedDialogs dialogs;
    // The copy names no log: the operator takes the one offered.
    dialogs.cancel();
    ui::form<Kestrion>();
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), crlf({"MYCALL=K9XYZ", "CWOFFSET= 500"}));
    EXPECT_EQ(OwnCall, QStringLiteral("K9XYZ"));
}

// A station set up without a log of its own (a first start, a set-up saved
// without a log, or one left on the shipped blank log) names its log before
// the first contact; the blank log is never taken for it.
TEST_F(StartupTest, AStationWithoutALogOfItsOwnChoosesOneAtTheStart)
{
    qvktest::writeStartupWavs(dir_.path());
    writeFile(QStringLiteral("BLANK.LG"), "");
    struct Case
    {
        const char* named;  // USEDATABASE=
        const char* typed;  // the answer; nullptr cancels
        const char* log;    // the log in use afterwards
        bool refused;       // the name typed is refused with a message
    };
    const Case cases[] = {
        {"", "Field Day", "FIELD DAY.LG", false},
        {"", nullptr, "K1ABC.LG", false},
        {"BLANK.LG", "cqww", "CQWW.LG", false},
        {"blank.lg", "", "K1ABC.LG", false},
        {"", "my-log", "K1ABC.LG", true},
        {"", "blank", "K1ABC.LG", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.named) + " / " + (c.typed ? c.typed : "cancel"));
        ui::resetForms();
        qvktest::resetProgramState();
        QFile::remove(path(QStringLiteral("ITSME.LOG")));
        writeFile(QStringLiteral("KESTRION.INI"),
                  crlf({"MYCALL=K1ABC", "CWOFFSET= 1000", "PDOFFSET= 1000", (std::string("USEDATABASE=") + c.named).c_str()}));
        ui::ScriptedDialogs dialogs;
        if (c.typed)
            dialogs.answerText(QString::fromLatin1(c.typed));
        else
            dialogs.cancel();
        if (c.refused)
            dialogs.answer(ui::vbOK);
        Kestrion* k = ui::form<Kestrion>();
        ASSERT_FALSE(Kestrion::ProgramEnded);
        ASSERT_GE(dialogs.prompts().size(), 1);
        EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("No log of your own is chosen yet.")));
        EXPECT_EQ(dialogs.prompts().size(), c.refused ? 2 : 1) << dialogs.prompts().join(u'|').toStdString();
        EXPECT_EQ(k->UsingDataBase->text(), QString::fromLatin1(c.log));
        EXPECT_TRUE(exists(QString::fromLatin1(c.log)));
        // The blank log stays as it was shipped: nothing went into it.
        EXPECT_EQ(QFileInfo(path(QStringLiteral("BLANK.LG"))).size(), 0);
        // The next start opens the chosen log without asking.
        ui::unload(k);
        EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI")).contains(QByteArray("USEDATABASE=") + c.log + "\r\n"));
    }
}

// A log made outside the program (copied in, no score file beside it): the
// start shows its figures at once, in "Total Contacts" and in every box of
// the score (while it scores the log its wait window says so), and so does
// a switch back to it from another log by the log box (left by Tab, or ended
// by Enter), as a rescan of the log shows them. 3,000 contacts of CQ World Wide
// from K1ABC, all on 20 m: Germany, Japan and England, three points each
// (another continent), 9,000 points, in two zones (14 and 25).
TEST_F(StartupTest, ALogCopiedInShowsItsFiguresAtTheStartAndOnALogSwitch)
{
    qvktest::writeStartupWavs(dir_.path());
    writeSettings();
    writeCopiedInLog();
    ASSERT_FALSE(exists(QStringLiteral("K1ABC.SCR")));
    ui::ScriptedDialogs dialogs;
    // What the wait window says while the start's events run.
    QStringList said;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&said] {
        if (PLWaitx* wait = ui::ifLoaded<PLWaitx>(); wait && wait->isVisible() && !said.contains(wait->PlWait->Caption()))
            said << wait->PlWait->Caption();
    });
    look.start(0);
    Kestrion* k = ui::form<Kestrion>();
    look.stop();
    ASSERT_FALSE(Kestrion::ProgramEnded) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Scoring the log's contacts, please wait"))) << said.join(u'|').toStdString();
    k->activate();
    auto figures = [&] {
        auto n = [](const QString& t) { return t.trimmed(); };
        return QStringLiteral("contacts %1, points %2, mults %3, zones %4, score %5")
            .arg(n(k->CCount->text()), n(k->TotalPoints->Caption()), n(k->TotalMult->text()), n(k->CQZ->Caption()),
                 n(k->TotalScore->Caption()))
            .toStdString();
    };
    const std::string atStart = figures();
    EXPECT_EQ(atStart.substr(0, 34), "contacts 3000, points 9000, mults ") << dialogs.prompts().join(u'|').toStdString();
    EXPECT_NE(atStart.find("zones 2, "), std::string::npos) << atStart;

    // The operator types another log's name into the log box and leaves
    // it (Tab) or ends it (Enter), then comes back the same way.
    auto openByTheLogBox = [&](const QString& name, Qt::Key end = Qt::Key_Tab) {
        qvktest::bringToFront(k);
        QTest::mouseClick(k->UsingDataBase, Qt::LeftButton);
        k->UsingDataBase->selectAll();
        QTest::keyClicks(k->UsingDataBase, name);
        QTest::keyClick(k->UsingDataBase, end);
        QApplication::processEvents();
    };
    openByTheLogBox(QStringLiteral("OTHER.LG"));
    ASSERT_EQ(k->UsingDataBase->text(), QStringLiteral("OTHER.LG")) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_EQ(k->CCount->text().trimmed(), QString());
    // The score file written when the log was left is taken away, as a log
    // copied in while the program ran has none.
    QFile::remove(path(QStringLiteral("K1ABC.SCR")));
    openByTheLogBox(QStringLiteral("K1ABC.LG"));
    ASSERT_EQ(k->UsingDataBase->text(), QStringLiteral("K1ABC.LG"));
    EXPECT_EQ(figures(), atStart) << dialogs.prompts().join(u'|').toStdString();
    // Enter in the box opens the log named there as leaving the box does.
    openByTheLogBox(QStringLiteral("OTHER.LG"), Qt::Key_Return);
    EXPECT_EQ(k->CCount->text().trimmed(), QString()) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_FALSE(k->UsingDataBase->hasFocus());
    openByTheLogBox(QStringLiteral("K1ABC.LG"), Qt::Key_Return);
    EXPECT_EQ(figures(), atStart) << dialogs.prompts().join(u'|').toStdString();
    // Both are what a rescan of the log shows (Tools, Rescan: Yes, and no
    // to the multiplier columns).
    dialogs.answer(ui::vbYes).answer(ui::vbNo).answer(ui::vbNo);
    k->RRCA_Click();
    EXPECT_EQ(figures(), atStart);
}

// The same log at the start of a station set up for an operator who does not
// see the screen (speech support on): while the start scores the log, the
// wait window says so (the whole text, the window widened for it), a desktop
// reader is told it as an alert, and the
// program's voice says it then, not after the start; nothing cuts the voice
// short as the main window comes up, and the score is the rescan's.
TEST_F(StartupTest, TheScoringOfALogCopiedInIsToldAndSpokenWhileItRuns)
{
    // Every request of every voice the program makes, in order.
    struct HeardVoice : platform::RecordingVoice
    {
        explicit HeardVoice(std::vector<QString>* heard) : heard_(heard) {}
        int speak(const QString& text, int flags) override
        {
            heard_->push_back(text);
            return RecordingVoice::speak(text, flags);
        }
        std::vector<QString>* heard_;
    };
    std::vector<QString> heard;
    platform::SpeechVoice::setFactory([&heard] { return std::make_unique<HeardVoice>(&heard); });
    const auto voiceBack = qScopeGuard([] { platform::SpeechVoice::setFactory({}); });
    qvktest::writeStartupWavs(dir_.path());
    writeFile(QStringLiteral("KESTRION.INI"),
              crlf({"MYCALL=K1ABC", "CWOFFSET= 1000", "PDOFFSET= 1000", "USEDATABASE=K1ABC.LG", "VISUALLY IMPARED=YES"}));
    writeCopiedInLog();
    ui::ScriptedDialogs dialogs;
    qvktest::ReaderEvents reader;
    const QString notice = QStringLiteral("Scoring the log's contacts, please wait");
    // While the wait window shows: what it says, and what the voice and a
    // reader were told by then.
    QStringList shown;
    bool heardWhileShown = false;
    bool alertWhileShown = false;
    bool wholeText = true;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        PLWaitx* wait = ui::ifLoaded<PLWaitx>();
        if (!wait || !wait->isVisible())
            return;
        if (!shown.contains(wait->PlWait->Caption()))
            shown << wait->PlWait->Caption();
        if (wait->PlWait->Caption() != notice)
            return;
        // The whole text fits in the window.
        wholeText = wholeText && wait->PlWait->width() >= wait->PlWait->sizeHint().width() &&
                    wait->PlWait->geometry().right() < wait->width();
        heardWhileShown = heardWhileShown || std::find(heard.begin(), heard.end(), notice.toUpper()) != heard.end();
        for (const qvktest::ReaderEvents::Told& t : reader.of(QAccessible::Alert))
            alertWhileShown = alertWhileShown || (t.object == wait->PlWait && t.name == notice);
    });
    look.start(0);
    Kestrion* k = ui::form<Kestrion>();
    look.stop();
    ASSERT_FALSE(Kestrion::ProgramEnded) << dialogs.prompts().join(u'|').toStdString();
    k->activate();
    QApplication::processEvents();
    EXPECT_TRUE(shown.contains(notice)) << shown.join(u'|').toStdString();
    EXPECT_TRUE(wholeText);
    EXPECT_TRUE(alertWhileShown);
    EXPECT_TRUE(heardWhileShown) << QStringList(heard.begin(), heard.end()).join(u'|').toStdString();
    // Said once, and not cut: no request after it purges the voice.
    ASSERT_EQ(std::count(heard.begin(), heard.end(), notice.toUpper()), 1);
    const auto after = std::find(heard.begin(), heard.end(), notice.toUpper());
    EXPECT_TRUE(std::none_of(after, heard.end(), [](const QString& t) { return t.trimmed().isEmpty(); }))
        << QStringList(heard.begin(), heard.end()).join(u'|').toStdString();
    EXPECT_TRUE(ui::isLoaded<TTSSetup>());
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("3000"));
    EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QStringLiteral("9000"));
    EXPECT_EQ(k->CQZ->Caption().trimmed(), QStringLiteral("2"));
}

// The start's random delay (here its longest, 500 ms) runs from the
// program's beginning as its main marks it: the work since then is spent
// inside it. Begun 0.6 s before the start, the start waits nothing of the
// delay; begun 0.2 s before, what is left of it (0.3 s); with no mark (a
// start not made by the program's main) the whole delay from its own step.
// Read off the program's clock, which the test drives (each reading moves it
// 1 ms): the starts differ by their waits alone.
TEST_F(StartupTest, TheRandomStartDelayRunsFromTheProgramsBeginning)
{
    qvktest::writeStartupWavs(dir_.path());
    clock_->advance(10);
    struct Case
    {
        std::optional<double> begunBefore;  // seconds
        double took = 0;
    };
    std::array<Case, 3> cases{{{0.6}, {0.2}, {std::nullopt}}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.begunBefore.value_or(-1));
        writeSettings();
        Kestrion::Rnd = [] { return 0.999; };
        ProgramBeganAt.reset();
        if (c.begunBefore)
            ProgramBeganAt = ui::monotonicSeconds() - *c.begunBefore;
        const double from = ui::monotonicSeconds();
        Kestrion* k = ui::form<Kestrion>();
        c.took = ui::monotonicSeconds() - from;
        ASSERT_FALSE(Kestrion::ProgramEnded);
        ui::unload(k);
        qvktest::resetProgramState();
    }
    const auto said = [&cases] {
        return std::to_string(cases[0].took) + " " + std::to_string(cases[1].took) + " " + std::to_string(cases[2].took);
    };
    // The work before the delay's step takes a few of the clock's readings.
    EXPECT_NEAR(cases[1].took - cases[0].took, 0.3, 0.05) << said();
    EXPECT_NEAR(cases[2].took - cases[0].took, 0.5, 0.05) << said();
}

// A second station joins a log that another station keeps on a server by
// typing its address into the start's log choice: the log there is opened,
// with the contacts it holds, not made again.
TEST_F(StartupTest, AServerLogTypedAtTheStartIsJoinedNotMade)
{
    QVK_REQUIRE_PG_SERVER(pg);
    qvktest::writeStartupWavs(dir_.path());
    const QString address = pg->freshAddress();
    logdb::createLog(address);
    {
        platform::Database db(address);
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band) VALUES (1, 'DL1ABC', '20')"));
        db.close();
    }
    writeFile(QStringLiteral("KESTRION.INI"), crlf({"MYCALL=K2XYZ", "CWOFFSET= 1000", "PDOFFSET= 1000", "USEDATABASE="}));
    ui::ScriptedDialogs dialogs;
    dialogs.answerText(address);
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.prompts().size(), 1) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_EQ(k->UsingDataBase->text(), address);
    platform::Database db(address);
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 1);
    db.close();
}

// The band of the Setup window (FREQ=: a band or a frequency on it) is the
// band the contacts are logged on after a start, until a rig or the
// operator names another.
TEST_F(StartupTest, TheSetupBandIsTheBandAfterAStart)
{
    writeFile(QStringLiteral("KESTRION.INI"),
              crlf({"MYCALL=K1ABC", "ALPHABRAVO=0", "CWOFFSET= 1000", "PDOFFSET= 1000", "USEDATABASE=K1ABC.LG", "FREQ=7025"}));
    logdb::createLog(QStringLiteral("K1ABC.LG"));
    qvktest::writeStartupWavs(dir_.path());
    ui::ScriptedDialogs dialogs;
    ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    EXPECT_EQ(CurBand, QStringLiteral("40"));
    EXPECT_EQ(CurrentFreq, QStringLiteral("7025"));
}

TEST_F(StartupTest, WholeStartAndCloseWithAStationThatIsSetUp)
{
    writeSettings();
    qvktest::writeStartupWavs(dir_.path());
    // The station has its search-and-pounce message set too, which the entry
    // screen's first focus loads.
    QFile::copy(QStringLiteral("CQ160MEC.SET"), QStringLiteral("CQ160MEW.SET"));
    ui::ScriptedDialogs dialogs;
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();

    // The load.
    EXPECT_EQ(k->windowTitle(), QStringLiteral("QVK"));
    EXPECT_EQ(guard_->asked, QStringList{QStringLiteral("Kestrion")});
    EXPECT_TRUE(exists(QStringLiteral("ITSME.LOG")));
    EXPECT_EQ(readFile(QStringLiteral("CONTEST.SET")), QByteArray("CQ 160 Meter Contest\r\n"));
    EXPECT_EQ(k->Timer2->Interval(), 1000);
    EXPECT_EQ(k->Timer1->Interval(), 10);
    EXPECT_FALSE(k->Timer1->Enabled());
    EXPECT_EQ(CurBand, QStringLiteral("20"));
    EXPECT_EQ(CurrentFreq, QStringLiteral("14000"));
    EXPECT_EQ(k->Op->text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("K1ABC.LG"));
    EXPECT_EQ(ProgramVersion, QStringLiteral(QVK_VERSION)); // the build's own version
    EXPECT_EQ(RunOn, kTrue);
    EXPECT_EQ(KeyerOutputMode, 1);
    EXPECT_EQ(k->SpeakerYN->Value(), 1);
    // The contest's set-up file sets the keyer panel's speed slider to 28,
    // which carries the speed to every twin.
    EXPECT_EQ(k->VScroll2->Value(), 28);
    EXPECT_EQ(k->HScroll3->Value(), 700);
    EXPECT_EQ(CwCalibration, 1000);
    EXPECT_EQ(CwCalibrationText, QStringLiteral(" 1000"));
    // The keyer is initialised once; the callbook is asked at its usual
    // place, then at "C:", and is not open.
    EXPECT_EQ(keyer_, (std::vector<KeyerCall>{{10, 255, 0, 2, 0, 1}}));
    EXPECT_EQ(qvktest::FakeCallbook::calls, (QStringList{QStringLiteral("init:"), QStringLiteral("init:C:")}));
    EXPECT_EQ(CallbookReady, kFalse);
    // The PTT setting is 1 after the main window's settings load, whatever
    // ALPHABRAVO= says (the station defaults window reads that key).
    EXPECT_EQ(PttOnOff, 1);
    // The station defaults window's hidden load does not fill its boxes.
    ASSERT_TRUE(ui::isLoaded<SetDef>());
    EXPECT_FALSE(ui::form<SetDef>()->isVisible());
    EXPECT_TRUE(SetDefHisRst.isEmpty());
    EXPECT_TRUE(SetDefMyCall.isEmpty());
    EXPECT_TRUE(SetDefPower.isEmpty());
    EXPECT_TRUE(k->isVisible());
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());

    // The first activation.
    k->activate();
    EXPECT_EQ(FirstActivationDone, kTrue);
    EXPECT_EQ(RateStartMinute, -1);
    EXPECT_EQ(k->DigiMode->text(), QStringLiteral("RY"));
    EXPECT_EQ(k->SSTab1->currentIndex(), 2);
    ASSERT_TRUE(ui::isLoaded<InpScreen>());
    EXPECT_TRUE(ui::form<InpScreen>()->isVisible());
    EXPECT_TRUE(k->ESCreen->isChecked());
    EXPECT_FALSE(ui::isLoaded<RIGform>());
    for (int slot = 1; slot <= 6; ++slot)
        ASSERT_NE(Module1::SoundBufferSlot(slot), nullptr) << slot;
    EXPECT_EQ(Module1::SoundBufferSlot(1)->frequency(), 39690);
    EXPECT_EQ(Module1::SoundBufferSlot(3)->frequency(), 83790);
    EXPECT_EQ(Module1::SoundBufferSlot(1)->volume(), 0);
    EXPECT_EQ(Module1::SoundBufferSlot(2)->volume(), -10000);
    EXPECT_EQ(Module1::SoundBufferSlot(6)->volume(), -10000);
    EXPECT_EQ(k->VScroll1->Min(), 50);
    EXPECT_EQ(k->VScroll3->Value(), 700); // the set-up's tone, as the rescan loaded it again
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
    // Later activations do nothing.
    ui::form<InpScreen>()->hide();
    k->activate();
    EXPECT_FALSE(ui::form<InpScreen>()->isVisible());
    ui::form<InpScreen>()->show();

    // The close.
    ui::unload(k);
    EXPECT_TRUE(Kestrion::ProgramEnded);
    EXPECT_EQ(Kestrion::ExitCode, ExitNormal);
    EXPECT_FALSE(exists(QStringLiteral("ITSME.LOG")));
    QStringList pos;
    ASSERT_TRUE(platform::readLines(path(QStringLiteral("Kestrion.Pos")), pos));
    ASSERT_EQ(pos.size(), 45); // the 43 lines, then the window's width and height
    EXPECT_EQ(pos[8], QStringLiteral(" 1"));  // line 9: the entry screen was open
    EXPECT_EQ(pos[37], QStringLiteral(" 2")); // line 38: the Contest Log page
    EXPECT_TRUE(ui::loadedForms().empty());
    const QByteArray settings = readFile(QStringLiteral("KESTRION.INI"));
    // The first activation read the settings file's speed (25); the contest
    // page's rescan then loaded the contest's set-up again, whose speed is 28.
    EXPECT_TRUE(settings.contains("CWSPEED= 28\r\n")) << settings.constData();
    // The memories were never loaded in this session: they stay as they were.
    EXPECT_TRUE(settings.contains("MEMORY1=14025.00\r\nMEMMODE1=CW\r\nMEMNOTE1=Net\r\n"));
    EXPECT_FALSE(settings.contains("MEMORY2="));
    EXPECT_EQ(qvktest::FakeCallbook::calls.last(), QStringLiteral("exit"));
    EXPECT_GE(guard_->released, 1);
}

// Without a callbook the first activation runs the call look-up once on a
// made-up call ("VVVVVVV"), for no result. With the callbook look-up ticked
// in the contest's set-up and the shipped prefix table, that look-up finds
// a country ("VV" is one of India's prefixes): none of it is left on the
// main window or for the next contact.
TEST_F(StartupTest, TheFirstActivationsLookUpWithoutACallbookLeavesNoCountry)
{
    writeSettings();
    qvktest::writeStartupWavs(dir_.path());
    ASSERT_TRUE(QFile::link(qvktest::shippedPrefixTable(), QStringLiteral("PREFIX.MDB")));
    // Line 24 of a contest's set-up: the callbook look-up ticked.
    for (const char* name : {"CQ160ME.SET", "CQ160MEC.SET", "CQ160MEW.SET", "CQ160ME1.SET", "CQ160ME2.SET"}) {
        QStringList lines;
        ASSERT_TRUE(platform::readLines(path(QLatin1String(name)), lines)) << name;
        ASSERT_GE(lines.size(), 24) << name;
        lines[23] = QStringLiteral("1");
        QFile::remove(QLatin1String(name));
        writeFile(QLatin1String(name), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    ui::ScriptedDialogs dialogs;
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    k->Show();
    k->activate();
    ASSERT_EQ(FirstActivationDone, kTrue);
    ASSERT_EQ(CallbookReady, kFalse);
    ASSERT_EQ(k->USEQRZ->Value(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(k->CallSign->text().isEmpty()) << k->CallSign->text().toStdString();
    EXPECT_TRUE(k->DispCountry->text().isEmpty()) << k->DispCountry->text().toStdString();
    EXPECT_TRUE(k->Entity->text().isEmpty()) << k->Entity->text().toStdString();
    EXPECT_TRUE(WorkedEntity.isEmpty()) << WorkedEntity.toStdString();
    // A call typed afterwards is looked up as always.
    ASSERT_TRUE(ui::isLoaded<InpScreen>());
    InpScreen* entry = ui::form<InpScreen>();
    entry->ECall->setFocus();
    QTest::keyClicks(entry->ECall, QStringLiteral("JA1ABC"));
    QTest::keyClick(entry->ECall, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(k->DispCountry->text(), QStringLiteral("Japan"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

TEST_F(StartupTest, ReopensTheWindowsThatWereOpen)
{
    writeSettings();
    qvktest::writeStartupWavs(dir_.path());
    QByteArray pos = crlf({"300", "450"});
    for (int line = 3; line <= 43; ++line) {
        const bool open = line == 3 || line == 7 || line == 34 || line == 29;
        pos += QByteArray(line == 38 ? "4" : open ? "1" : "0") + "\r\n";
    }
    writeFile(QStringLiteral("Kestrion.Pos"), pos);
    ui::ScriptedDialogs dialogs;
    Kestrion* k = ui::form<Kestrion>();
    EXPECT_EQ(k->Height(), 6495);
    EXPECT_EQ(SavedTab, QStringLiteral("4"));
    EXPECT_TRUE(Module::IsFormVisible<Stats>());
    EXPECT_TRUE(k->STAT->isChecked());
    EXPECT_TRUE(Module::IsFormVisible<QSORate>());
    EXPECT_TRUE(k->commwindow->isChecked());
    EXPECT_FALSE(ui::isLoaded<RIGform>());
    k->activate();
    // The rig window follows its line at the first activation; the entry
    // screen is loaded but not shown, since the saved tab is not 2.
    EXPECT_TRUE(Module::IsFormVisible<RIGform>());
    EXPECT_TRUE(k->RIG1->isChecked());
    EXPECT_TRUE(ui::isLoaded<InpScreen>());
    EXPECT_FALSE(ui::form<InpScreen>()->isVisible());
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

TEST_F(StartupTest, ShortOrMalformedPositionFileDoesNotStopTheStart)
{
    writeSettings();
    qvktest::writeStartupWavs(dir_.path());
    // Two lines only: the check of all position files reports it, the reading
    // applies what is there.
    writeFile(QStringLiteral("Kestrion.Pos"), crlf({"-300", "junk"}));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0], QStringLiteral("Error 2 = 'Input past end of file'. File Name = Kestrion.Pos. You "
                                                   "can delete this file. It will recreate itself."));
    EXPECT_FALSE(Kestrion::ProgramEnded);
    EXPECT_EQ(k->Height(), 6495);
    // In the top left corner of the screen, with room for the window's frame.
    EXPECT_LE(k->Top(), 45);
    EXPECT_LE(k->Left(), 45);
    EXPECT_EQ(SavedTab, QStringLiteral("2"));

    // A full file with values that do not fit keeps the defaults of those lines.
    ui::resetForms();
    qvktest::resetProgramState();
    QByteArray pos = crlf({"150", "150"});
    for (int line = 3; line <= 43; ++line)
        pos += QByteArray(line == 7 ? "99999" : line == 38 ? "abc" : "0") + "\r\n";
    writeFile(QStringLiteral("Kestrion.Pos"), pos);
    QFile::remove(path(QStringLiteral("ITSME.LOG")));
    ui::ScriptedDialogs second;
    k = ui::form<Kestrion>();
    EXPECT_FALSE(Kestrion::ProgramEnded);
    EXPECT_EQ(Kestrion::OpenMarks.value[7], 0);
    EXPECT_EQ(k->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(second.prompts().isEmpty()) << second.prompts().join(u'|').toStdString();
}

TEST_F(StartupTest, MissingSettingsFileIsMadeByTheCalibration)
{
    qvktest::writeStartupWavs(dir_.path());
    ui::ScriptedDialogs dialogs;
    // The settings load fails (the set-up window is shown), the calibration
    // measures and tells, and its rewrite creates the settings file.
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    ui::form<Kestrion>();
    ASSERT_GE(dialogs.prompts().size(), 2);
    EXPECT_EQ(dialogs.prompts()[0], QStringLiteral("Data base not found. Please complete the \rfollowing setup screen."));
    EXPECT_TRUE(dialogs.prompts()[1].startsWith(QStringLiteral("The CW speed was adjusted to your computer speed.")));
    EXPECT_TRUE(ui::form<SetDef>()->isVisible());
    EXPECT_TRUE(exists(QStringLiteral("KESTRION.INI")));
    EXPECT_EQ(CwCalibration, 50);
}

} // namespace
