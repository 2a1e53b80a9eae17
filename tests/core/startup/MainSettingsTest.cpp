// The main window's settings: the reader's key table and the writer's rules.
#include "core/StartupSupport.h"

#include "core/startup/SetDef.h"
#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "rig/setup/PortConfig.h"
#include "ui/Dialogs.h"
#include "interchange/Directory.h"
#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestKeys.h"
#include "contest/definitions/ContestState.h"
#include "platform/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <sys/stat.h>

namespace {

using qvktest::crlf;

class MainSettingsTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(12, 0)), 0.25);
        ui::setClock(clock_.get());
        k = qvktest::mainWindowWithoutStartup();
    }
    // Reads the lines as the main window's settings file.
    void read(const QByteArray& content, const QString& mode = QStringLiteral("SPEED"))
    {
        writeFile(QStringLiteral("KESTRION.INI"), content);
        k->Initialize(mode);
    }

    std::unique_ptr<ui::FakeClock> clock_;
    Kestrion* k = nullptr;
};

TEST_F(MainSettingsTest, FlagsReadByTheirWidthAndForm)
{
    ui::ScriptedDialogs dialogs;
    DisplayPrompts = kTrue;
    AutoRefresh = kTrue;
    read(crlf({"MYCALL=K1ABC", "DISPLAY PROMPTS=NO", "AUTOREFRESH=NO", "SO2R=YES ", "REVERSECONNECT=YES",
               "NETWORKED=Yes", "SHOWXY=YES", "SIDETONE2=true", "AUTOHSCROLL1=TRUE"}));
    // "Set only" leaves the earlier value; "cleared first" clears it.
    EXPECT_EQ(DisplayPrompts, kTrue);
    EXPECT_EQ(AutoRefresh, kFalse);
    // Compared over 255 characters a trailing blank makes the flag false.
    EXPECT_EQ(So2rMode, kFalse);
    EXPECT_EQ(ReverseConnect, kFalse);
    EXPECT_EQ(NetworkedLog, kFalse);
    EXPECT_EQ(ShowXY, kTrue);
    EXPECT_EQ(WinKey2Sidetone, kTrue);
    EXPECT_EQ(AutoHScroll1, kTrue);

    DisplayPrompts = kFalse;
    read(crlf({"MYCALL=K1ABC", "DISPLAY PROMPTS=YES ", "REVERSECONNECT=yes", "NETWORKED=yes", "SO2R=YES"}));
    EXPECT_EQ(DisplayPrompts, kTrue); // only three characters are compared
    EXPECT_EQ(ReverseConnect, kTrue);
    EXPECT_EQ(NetworkedLog, kTrue);
    EXPECT_EQ(So2rMode, kTrue);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_F(MainSettingsTest, ValuesWithTheirOwnBehaviour)
{
    ui::ScriptedDialogs dialogs;
    read(crlf({"MYCALL=K1ABC", "LONGITUDE=-83.123456", "LPTPORTSEL=2", "KEYINGCOMPX=5", "RIGSPEED=9600", "CWOFFSET=12.7",
               "PDOFFSET=20.5", "XPADJUST=yes", "AUTORST=1", "SENDLF=1", "GETSERIAL=YES", "MYTITLE2=Field Day",
               "ZEROBEAT4=33", "FREQ=40", "LAGTIMEMS=12.5"}));
    EXPECT_EQ(OwnLongitudeWest, QStringLiteral("83.12"));
    EXPECT_EQ(LptPort, 2);
    EXPECT_EQ(WinKeyComp, QStringLiteral("5"));
    EXPECT_TRUE(RttyPause.isEmpty());
    EXPECT_EQ(CwOffset, 13);
    EXPECT_EQ(CwOffsetText, QStringLiteral(" 13"));
    EXPECT_EQ(PaddleOffsetText, QStringLiteral(" 20"));
    EXPECT_EQ(XpAdjust, kTrue);
    EXPECT_EQ(KeyingPaddleFlag, 1);
    EXPECT_EQ(AutoRSTOn, kTrue);
    EXPECT_EQ(AutoRstSetting, kTrue);
    EXPECT_EQ(SendCROnly, kTrue);
    EXPECT_EQ(MultiUserLog, kTrue);
    EXPECT_TRUE(k->Label18[1]->isVisibleTo(k));
    EXPECT_TRUE(k->Command11[7]->isVisibleTo(k));
    EXPECT_EQ(k->myRST[6]->text(), QStringLiteral("Field Day"));
    EXPECT_EQ(ZeroBeat[4], QStringLiteral("33"));
    EXPECT_EQ(CurBand, QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(LagTimeMs, 12.5);

    read(crlf({"MYCALL=K1ABC", "LONGITUDE=12.5", "SPEED=20", "GETSERIAL=NO", "KYMODE=2"}));
    EXPECT_EQ(OwnLongitudeWest, QStringLiteral("-12.5"));
    EXPECT_EQ(RttyPause, QStringLiteral("20"));
    EXPECT_EQ(MultiUserLog, kFalse);
    EXPECT_FALSE(k->Label18[1]->isVisibleTo(k));
    // KYMODE= also holds MODE=: the value is taken from the sixth character on.
    EXPECT_EQ(DefaultMode, QStringLiteral("E=2"));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_F(MainSettingsTest, ABadValueSkipsOnlyItsKey)
{
    ui::ScriptedDialogs dialogs;
    WinKeyKey1Port = 7;
    read(crlf({"WINKEY1=40000", "WINKEY2=3", "MYCALL=K1ABC", "LPTRUNBIT=99999999", "GRID=FN42"}));
    EXPECT_EQ(WinKeyKey1Port, 7);
    EXPECT_EQ(WinKeyKey2Port, 3);
    EXPECT_EQ(OwnCall, QStringLiteral("K1ABC"));
    EXPECT_EQ(OwnGrid, QStringLiteral("FN42"));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_F(MainSettingsTest, RealTimeAdifFileFromTheLogName)
{
    ui::ScriptedDialogs dialogs;
    writeFile(QStringLiteral("CONTEST.LG"), "");
    dialogs.answer(ui::vbNo);
    read(crlf({"USEDATABASE=CONTEST.LG", "USEADIF=YES", "MYCALL=K1ABC"}));
    EXPECT_EQ(RealTimeAdifFile, QStringLiteral("CONTEST.ADI"));
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral(
                                     "You are set to append records to an ADIF file namedCONTEST.ADI. Do you want to turn this off.")});
    ui::ScriptedDialogs again;
    again.answer(ui::vbYes).answer(ui::vbOK);
    read(crlf({"USEDATABASE=CONTEST.LG", "usEADIF=yes", "MYCALL=K1ABC"}));
    EXPECT_TRUE(RealTimeAdifFile.isEmpty());
    EXPECT_EQ(again.prompts().last(), QStringLiteral("That function is now turned off"));
}

TEST_F(MainSettingsTest, RealTimeAdifFileKeepsADottedFolder)
{
    ui::ScriptedDialogs dialogs;
    QDir().mkdir(QStringLiteral("MY.LOGS"));
    writeFile(QStringLiteral("MY.LOGS/CONTEST.LG"), "");
    dialogs.answer(ui::vbNo);
    read(crlf({"USEDATABASE=MY.LOGS/CONTEST.LG", "USEADIF=YES", "MYCALL=K1ABC"}));
    EXPECT_EQ(RealTimeAdifFile, QStringLiteral("MY.LOGS/CONTEST.ADI"));
}

TEST_F(MainSettingsTest, PttSettingIsOneAfterTheLoad)
{
    ui::ScriptedDialogs dialogs;
    PttOnOff = 0;
    read(crlf({"MYCALL=K1ABC", "ALPHABRAVO=0"}), QString());
    EXPECT_EQ(PttOnOff, 1);
}

TEST_F(MainSettingsTest, ContestPointerFileExceptInSpeedMode)
{
    ui::ScriptedDialogs dialogs;
    read(crlf({"MYCALL=K1ABC"}), QStringLiteral("SPEED"));
    EXPECT_FALSE(exists(QStringLiteral("CONTEST.SET")));
    read(crlf({"MYCALL=K1ABC"}), QString());
    EXPECT_EQ(readFile(QStringLiteral("CONTEST.SET")), QByteArray("CQ 160 Meter Contest\r\n"));
    writeFile(QStringLiteral("CONTEST.SET"), "ARRL DX\r\n");
    read(crlf({"MYCALL=K1ABC"}), QString());
    EXPECT_EQ(readFile(QStringLiteral("CONTEST.SET")), QByteArray("ARRL DX\r\n"));
}

TEST_F(MainSettingsTest, NoCallSignAsksForTheSetUp)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    read(crlf({"CQZONE=5", "USEDATABASE="}));
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please complete the setup screen.")});
    EXPECT_TRUE(ui::form<SetDef>()->isVisible());
    EXPECT_TRUE(k->UsingDataBase->text().isEmpty());
    // With the set-up window already up no message is shown.
    read(crlf({"CQZONE=5"}));
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

TEST_F(MainSettingsTest, MissingSettingsFileTakesTheFailurePath)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->Initialize(QString());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Data base not found. Please complete the \rfollowing setup screen.")});
    EXPECT_TRUE(ui::form<SetDef>()->isVisible());
}

// The zone points table belongs to the contest that scores zone pairs: the
// settings load reads the own zone's row only while that contest is loaded,
// and a missing table or zone is told once a run.
TEST_F(MainSettingsTest, ZoneRowOnlyForTheContestThatScoresZonePairs)
{
    ui::ScriptedDialogs dialogs;
    QByteArray zones;
    for (int zone : {3, 5}) {
        zones += "x," + QByteArray::number(zone);
        for (int z = 1; z <= 40; ++z)
            zones += "," + QByteArray::number(zone * 100 + z);
        zones += "\r\n";
    }
    writeFile(QStringLiteral("CQZONE.CSV"), zones);
    UseCQTable = kFalse;
    read(crlf({"MYCALL=K1ABC", "CQZONE=5", "USEDATABASE="}), QString());
    EXPECT_TRUE(CqZonePoints[1].isEmpty());
    // No log named: the box stays empty (the start-up has the operator choose one).
    EXPECT_TRUE(k->UsingDataBase->text().isEmpty());

    UseCQTable = kTrue;
    read(crlf({"MYCALL=K1ABC", "CQZONE=5"}), QString());
    EXPECT_EQ(CqZonePoints[1], QStringLiteral("501"));
    EXPECT_EQ(CqZonePoints[40], QStringLiteral("540"));
    EXPECT_TRUE(dialogs.prompts().isEmpty());

    dialogs.answer(ui::vbOK);
    read(crlf({"MYCALL=K1ABC", "CQZONE=14"}), QString());
    read(crlf({"MYCALL=K1ABC", "CQZONE=14"}), QString());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Could not find your zone in the CQZONE.CSV file.")});
    EXPECT_TRUE(CqZonePoints[1].isEmpty());

    // Without the table: nothing is said for the other contests, and once
    // for the contest that needs it.
    QFile::remove(path(QStringLiteral("CQZONE.CSV")));
    ui::resetForms();
    k = qvktest::mainWindowWithoutStartup();
    ui::ScriptedDialogs second;
    UseCQTable = kFalse;
    read(crlf({"MYCALL=K1ABC", "CQZONE=5"}), QString());
    EXPECT_TRUE(second.prompts().isEmpty());
    second.answer(ui::vbOK);
    UseCQTable = kTrue;
    read(crlf({"MYCALL=K1ABC", "CQZONE=5"}), QString());
    read(crlf({"MYCALL=K1ABC", "CQZONE=5"}), QString());
    EXPECT_EQ(second.prompts(), QStringList{QStringLiteral("Could not find CQZONE.CSV")});
}

TEST_F(MainSettingsTest, MissingLogBecomesTheBlankLogWhenTheMarkerFileExists)
{
    // A missing log is replaced by Blank.lg when Blankxxxx.lg exists.
    ui::ScriptedDialogs dialogs;
    writeFile(QStringLiteral("Blankxxxx.lg"), "");
    read(crlf({"MYCALL=K1ABC", "USEDATABASE=GONE.LG"}), QString());
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("Blank.lg"));
}

TEST_F(MainSettingsTest, AServerLogIsTakenAsNamedWithoutLookingForAFile)
{
    // No file of that name exists, nor ever will: the log is on a server,
    // reached when the log is opened.
    const QString address = QStringLiteral("postgresql://op@%2Fvar%2Frun%2Fpostgresql:5432/cq160");
    ui::ScriptedDialogs dialogs;
    read(crlf({"MYCALL=K1ABC"}) + "USEDATABASE=" + address.toUtf8() + "\r\n", QString());
    EXPECT_EQ(dialogs.prompts(), QStringList());
    EXPECT_EQ(k->UsingDataBase->text(), address);
    EXPECT_EQ(LogChoiceAtStart, kFalse);
    EXPECT_FALSE(ui::isLoaded<Directory>());
}

TEST_F(MainSettingsTest, MissingLogWaitsForAnotherChoice)
{
    writeFile(QStringLiteral("OTHER.LG"), "");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    // The operator picks a log in the chooser while the reader waits.
    QTimer::singleShot(0, [] {
        Directory* d = ui::form<Directory>();
        ASSERT_EQ(d->File1->count(), 1);
        d->File1->setCurrentRow(0);
        d->Command2_Click();
    });
    read(crlf({"USEDATABASE=GONE.LG", "MYCALL=K1ABC"}), QString());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("GONE.LG not found. Please select a different log.")});
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("OTHER.LG"));
    EXPECT_EQ(LogChoiceAtStart, kFalse);
    EXPECT_FALSE(ui::isLoaded<Directory>());
    EXPECT_EQ(OwnCall, QStringLiteral("K1ABC"));
    EXPECT_FALSE(Kestrion::ProgramEnded);
}

TEST_F(MainSettingsTest, NoChoiceEndsTheProgramThroughTheShutdown)
{
    writeFile(QStringLiteral("ITSME.LOG"), "1\r\n");
    k->RunMarkerWritten = true;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    read(crlf({"USEDATABASE=GONE.LG", "MYCALL=K1ABC"}), QString());
    ASSERT_EQ(dialogs.prompts().size(), 2);
    EXPECT_EQ(dialogs.prompts()[1], QStringLiteral("Can not proceed with this file name. Closing QVK"));
    EXPECT_TRUE(Kestrion::ProgramEnded);
    EXPECT_EQ(Kestrion::ExitCode, ExitNoLog);
    EXPECT_FALSE(exists(QStringLiteral("ITSME.LOG")));
    // The keys after the line were not read.
    EXPECT_TRUE(OwnCall.isEmpty());
}

TEST_F(MainSettingsTest, CallbookKeyAndProtectedPassword)
{
    ui::ScriptedDialogs dialogs;
    writeFile(QStringLiteral("QRZKEY.XML"),
              "<?xml version=\"1.0\"?><QRZDatabase><Session><Key>abc123</Key><Count>5</Count></Session></QRZDatabase>");
    read(crlf({"MYCALL=K1ABC", "FT2000RCPASS=plain"}));
    EXPECT_EQ(QrzKey, QStringLiteral("abc123"));
    EXPECT_EQ(RemoteLoginPassword, QStringLiteral("plain"));
    ASSERT_TRUE(platform::secrets::set(QStringLiteral("FT2000RCPASS"), QStringLiteral("hidden")));
    read(crlf({"MYCALL=K1ABC", "FT2000RCPASS={protected}"}));
    EXPECT_EQ(RemoteLoginPassword, QStringLiteral("hidden"));
}

TEST_F(MainSettingsTest, VisuallyImpairedSwitchesSpeechOn)
{
    ui::ScriptedDialogs dialogs;
    read(crlf({"MYCALL=K1ABC", "VISUALLY IMPARED=YES", "VOICEREC=YES"}));
    EXPECT_EQ(SpeechOn, kTrue);
    EXPECT_EQ(SpeechSetting, kTrue);
    EXPECT_EQ(VoiceRecOn, kTrue);
    ButtonOnColor = 0xFF00;
    read(crlf({"MYCALL=K1ABC", "VISUALLY IMPARED=YES"}));
    EXPECT_EQ(ui::form<InpScreen>()->TalkOnOff->ColorButtonUp(), 0xFF00u);
    EXPECT_EQ(ui::form<InpScreen>()->Command2->ColorButtonUp(), 0xFF00u);
}

class SaveInitTest : public MainSettingsTest
{
protected:
    void setState()
    {
        k->VScroll2->setValue(24);
        k->VScroll4->setValue(3);
        k->myRST[5]->setText(QStringLiteral("New Title"));
        k->myRST[8]->setText(QStringLiteral("Fourth"));
        ShowWaterfall = kTrue;
        PrevContest = QStringLiteral("CQWW");
        PrevSetup = QStringLiteral("100000000000138");
        AutoStartApp1 = kTrue;
        KeyerInvert = -1;
        ZeroBeat[3] = QStringLiteral("15");
        k->UsingDataBase->setText(QStringLiteral("FIELD.LG"));
        CwOffsetText = QStringLiteral(" 1000");
        PaddleOffsetText = QStringLiteral(" 1000");
    }
};

TEST_F(SaveInitTest, RewritesTheChangedKeysAndKeepsEverythingElse)
{
    QFile in(qvktest::fixture(QStringLiteral("settings/saveinit-input.ini")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("KESTRION.INI"), in.readAll());
    writeFile(QStringLiteral("FIELD.LG"), "");
    setState();
    k->SaveInit(QString());
    QFile expected(qvktest::fixture(QStringLiteral("settings/saveinit-expected.ini")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(readFile(QStringLiteral("KESTRION.INI"))), QString::fromLatin1(expected.readAll()));
    EXPECT_FALSE(exists(QStringLiteral("KESTRION.$$$")));
    // The password went into the owner-only store.
    EXPECT_EQ(platform::secrets::get(QStringLiteral("FT2000RCPASS")), QStringLiteral("secret"));
    struct stat st{};
    ASSERT_EQ(::stat(path(platform::secrets::storeFile()).toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Read back, every value is as it was.
    k->myRST[5]->clear();
    OwnCall.clear();
    k->Initialize(QStringLiteral("SPEED"));
    EXPECT_EQ(k->myRST[5]->text(), QStringLiteral("New Title"));
    EXPECT_EQ(RemoteLoginPassword, QStringLiteral("secret"));
    EXPECT_EQ(CwOffsetText, QStringLiteral(" 1000"));
}

TEST_F(SaveInitTest, KeysNeitherReadNorChangedAreLeftAsTheyAre)
{
    // A start that ended before the settings were read: the window's
    // defaults must not replace the operator's settings.
    const QByteArray settings = crlf({"MYCALL=K1ABC", "USEDATABASE=FIELD.LG", "PREVCONTEST=CQWW", "PREVSETUP=1000",
                                      "ZEROBEAT1=12", "CWOFFSET= 1000", "PDOFFSET= 1000", "SHOWXY=YES", "USEADIF=YES",
                                      "AUTOSTART=YES", "MYTITLE1=Field Day"});
    writeFile(QStringLiteral("KESTRION.INI"), settings);
    k->SaveInit(QString());
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), settings);
}

TEST_F(SaveInitTest, KeysReadAreWrittenBackWithTheirValues)
{
    writeFile(QStringLiteral("FIELD.LG"), "");
    read(crlf({"MYCALL=K1ABC", "SHOWXY=YES", "usedatabase=FIELD.LG", "ZEROBEAT2=7", "AUTOSTARTFT=NO", "KYMODE=1"}));
    k->SaveInit(QString());
    // (The keys that opening the log changed follow.)
    EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI"))
                    .startsWith(crlf({"MYCALL=K1ABC", "SHOWXY=YES", "USEDATABASE=FIELD.LG", "ZEROBEAT2=7", "AUTOSTARTFT=NO"})))
        << readFile(QStringLiteral("KESTRION.INI")).toStdString();
}

// The main window read afresh from its settings file, as at the next start.
class SettingsRestartTest : public SaveInitTest
{
protected:
    void restart()
    {
        ui::resetForms();
        qvktest::resetProgramState();
        k = qvktest::mainWindowWithoutStartup();
        k->Initialize(QStringLiteral("SPEED"));
    }
};

TEST_F(SettingsRestartTest, AKeyLineWithTextBeforeTheKeyKeepsTheChange)
{
    writeFile(QStringLiteral("TEST.LG"), "");
    const char* lines[] = {" PREVCONTEST=CQWW", "\tPREVCONTEST=CQWW", "; PREVCONTEST=CQWW"};
    for (const char* line : lines) {
        read(crlf({"MYCALL=K1ABC", line, "POWER=5", "USEDATABASE=TEST.LG"}));
        PrevContest = QStringLiteral("ARRL DX");
        k->SaveInit(QString());
        // The line read is the line rewritten: no second line for the key.
        EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI"))
                        .startsWith(crlf({"MYCALL=K1ABC", "PREVCONTEST=ARRL DX", "POWER=5", "USEDATABASE=TEST.LG"})))
            << line;
        EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")).count("PREVCONTEST="), 1) << line;
        restart();
        EXPECT_EQ(PrevContest, QStringLiteral("ARRL DX")) << line;
    }
}

TEST_F(SettingsRestartTest, ATitleWithTypographicCharactersSurvivesASaveAndARestart)
{
    writeFile(QStringLiteral("BLANK.LG"), "");
    read(crlf({"MYCALL=K1ABC", "MYTITLE1=Old"}));
    const QString title = QStringLiteral("Station\u2019s log \u2013 \u201CField Day\u201D \u20AC5");
    k->myRST[5]->setText(title);
    k->SaveInit(QString());
    // Written in the Windows code page, one byte a character.
    EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI"))
                    .startsWith(crlf({"MYCALL=K1ABC", "MYTITLE1=Station\x92s log \x96 \x93" "Field Day\x94 \x80" "5"})))
        << readFile(QStringLiteral("KESTRION.INI")).toStdString();
    restart();
    EXPECT_EQ(k->myRST[5]->text(), title);
}

TEST_F(SaveInitTest, LoadedMemoriesMoveToTheEnd)
{
    writeFile(QStringLiteral("KESTRION.INI"), crlf({"MEMORY1=14025.00", "MEMMODE1=CW", "MYCALL=K1ABC", "AUTOSTART=NO"}));
    setState();
    MemFreq[1] = QStringLiteral("7025.00");
    MemMode[1] = QStringLiteral("CW");
    markMemoriesLoaded();
    k->SaveInit(QString());
    QStringList lines = QString::fromLatin1(readFile(QStringLiteral("KESTRION.INI"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString());
    EXPECT_EQ(lines[0], QStringLiteral("MYCALL=K1ABC"));
    EXPECT_EQ(lines[1], QStringLiteral("AUTOSTART=YES"));
    ASSERT_GE(lines.size(), 300);
    // The 300 memory lines close the file (AUTOSTARTFT= was neither read nor
    // changed, so it is not added).
    EXPECT_EQ(lines.last(), QStringLiteral("MEMNOTE100="));
    const qsizetype first = lines.indexOf(QStringLiteral("MEMORY1=7025.00"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines[first + 99], QStringLiteral("MEMORY100="));
    EXPECT_EQ(lines[first + 100], QStringLiteral("MEMMODE1=CW"));
    EXPECT_EQ(lines[first + 299], QStringLiteral("MEMNOTE100="));
    EXPECT_EQ(first + 300, lines.size());
    EXPECT_EQ(lines.count(QStringLiteral("MEMORY1=14025.00")), 0);
}

TEST_F(SaveInitTest, MissingFileIsCreatedWithTheMainWindowKeys)
{
    setState();
    k->SaveInit(QString());
    const QString text = QString::fromLatin1(readFile(QStringLiteral("KESTRION.INI")));
    // The keys changed in this run, in the order of the appended lines.
    EXPECT_EQ(text, QStringLiteral("USEDATABASE=FIELD.LG\r\nINVERT=-1\r\nZEROBEAT3=15\r\nSHOWWATERFALL=YES\r\n"
                                   "CWSPEED= 24\r\nCWGAP= 3\r\nMYTITLE1=New Title\r\nMYTITLE4=Fourth\r\n"
                                   "PREVCONTEST=CQWW\r\nPREVSETUP=100000000000138\r\nPDOFFSET= 1000\r\nAUTOSTART=YES\r\n"));
    EXPECT_FALSE(text.contains(QStringLiteral("MEMORY")));
}

} // namespace

namespace {

// The keys of a settings text: each line's text up to and including its "=".
QStringList keysOf(const QByteArray& text)
{
    QStringList keys;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            keys << QString::fromLatin1(line.left(eq + 1)).toUpper();
    }
    return keys;
}

TEST_F(SaveInitTest, ShippedInitialSettingsHoldEveryMainWindowKey)
{
    QFile shipped(QStringLiteral(QVK_DATA_DIR "/Kestrion.III"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray initial = shipped.readAll();
    // CR LF line ends, one key a line, no key twice.
    EXPECT_EQ(initial.count("\r\n"), initial.count('\n'));
    const QStringList keys = keysOf(initial);
    EXPECT_EQ(keys.size(), static_cast<qsizetype>(QSet<QString>(keys.begin(), keys.end()).size()));
    for (const char* key : {"MYCALL=", "CWOFFSET=", "PDOFFSET=", "USEDATABASE=", "SPEED=", "UPDATESERVER=", "VISUALLY IMPARED="})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    // Read and written back, no key of the main window is missing from it.
    writeFile(QStringLiteral("KESTRION.INI"), initial);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->Initialize(QString());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please complete the setup screen.")});
    k->SaveInit(QString());
    EXPECT_EQ(keysOf(readFile(QStringLiteral("KESTRION.INI"))), keys);
    EXPECT_TRUE(UpdateServer.isEmpty());
}

// A key read from the settings file replaces the built-in text, upper-cased
// and trimmed; an empty value keeps it (an empty key would match every
// contest), and keys without a line keep theirs.
TEST_F(MainSettingsTest, ContestKeysReplaceTheBuiltInTexts)
{
    read(crlf({"MYCALL=K1ABC", "CONTESTKEY VHF MEMORIAL= sk memorial ", "CONTESTKEY CLUB=",
               "CONTESTKEY RADIO CLUB=W9ABC CLUB", "CONTESTKEY CALL ONE=k0xyz"}));
    EXPECT_EQ(contestkeys::MemorialContestKey, QStringLiteral("SK MEMORIAL"));
    EXPECT_EQ(contestkeys::RadioClubContestKey, QStringLiteral("W9ABC CLUB"));
    EXPECT_EQ(contestkeys::CallKeyOne, QStringLiteral("K0XYZ"));
    // An empty value keeps the built-in text; a key without a line too.
    EXPECT_EQ(contestkeys::ClubContestKey, QStringLiteral("(CLUB CONTEST)"));
    EXPECT_EQ(contestkeys::DistanceMemorialKey, QStringLiteral("DISTANCE MEMORIAL"));
    // The per-contest names and the rules read the same key.
    EXPECT_EQ(contestcalls::RadioClubContestKey, QStringLiteral("W9ABC CLUB"));
}

// The contests' yearly stations come from their settings lines; a line left
// empty empties the station (it then matches no call).
TEST_F(MainSettingsTest, ContestStationsComeFromTheirSettingsLines)
{
    read(crlf({"MYCALL=K1ABC", "BONUSCALL CVA DX=pp5aa", "BONUSCALLS AWA AM=w1aw, k2bb", "DUPEFREECALL HAWAII=kh6xx",
               "CONTESTKEY ONCE PER DAY=w3abc", "BONUSCALL TENNESSEE QSO="}));
    EXPECT_EQ(contestcalls::CvaBonusCall, QStringLiteral("PP5AA"));
    EXPECT_EQ(contestcalls::AwaBonusCalls, (QStringList{"W1AW", "K2BB"}));
    EXPECT_EQ(contestcalls::DupeFreeHawaiiCall, QStringLiteral("KH6XX"));
    EXPECT_EQ(contestcalls::OncePerDayContestCall, QStringLiteral("W3ABC"));
    EXPECT_TRUE(contestcalls::StatePartyBonusCalls[5].call.isEmpty());
}

// The menus' web pages and the call-book service are settings; an empty
// line keeps the program's own address, and "Report a Problem" with none set
// says where to set it.
TEST_F(MainSettingsTest, WebPagesAndTheCallbookServiceAreSettings)
{
    const QString callbook = CallbookServiceAddress;
    ASSERT_FALSE(callbook.isEmpty());
    ASSERT_FALSE(ReverseBeaconAddress.isEmpty());
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        ui::form<Kestrion>()->RptProb_Click();
        EXPECT_EQ(dialogs.prompts(),
                  QStringList{QStringLiteral("No problem-report page is set (PROBLEMREPORT= in KESTRION.INI).")});
    }
    read(crlf({"MYCALL=K1ABC", "REVERSEBEACON= https://rbn.example.org/srch.php ",
               "PROBLEMREPORT=https://example.org/problem.html", "CALLBOOKSERVICE="}));
    EXPECT_EQ(ReverseBeaconAddress, QStringLiteral("https://rbn.example.org/srch.php"));
    EXPECT_EQ(ProblemReportAddress, QStringLiteral("https://example.org/problem.html"));
    EXPECT_EQ(CallbookServiceAddress, callbook);
}

} // namespace
