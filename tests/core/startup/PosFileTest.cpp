#include "core/Kestrion.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "platform/Files.h"

#include "TestSupport.h"

#include <QDir>

namespace {

class PosFileTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Kestrion::PosPrefix.clear();
        Kestrion::OpenMarks = {};
        SavedTab.clear();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
        ui::setClock(clock_.get());
    }
    void TearDown() override
    {
        Kestrion::PosPrefix.clear();
        ProgramFolderTest::TearDown();
    }
    static QByteArray lines(std::initializer_list<const char*> values)
    {
        QByteArray out;
        for (const char* v : values)
            out += QByteArray(v) + "\r\n";
        return out;
    }
    std::unique_ptr<ui::FakeClock> clock_;
};

TEST_F(PosFileTest, RuleAMovesOffScreenPositionsToOne)
{
    struct Case { const char* top; const char* left; int expectTop; int expectLeft; };
    const int wide = posfile::screenWidthTwips();
    const Case cases[] = {
        {"-300", "40000000", 15, 15}, // 1 twip rounds to the first pixel
        {" 1500 ", " 3000", 1500, 3000},
        {"0", "0", 15, 15},
        // A Top beyond the whole numbers keeps the designed place.
        {"4E+11", " 3000", 7500, 7500},
    };
    for (const Case& c : cases) {
        writeFile(QStringLiteral("Test.Pos"), lines({c.top, c.left}));
        ui::Form form;
        form.Move(7500, 7500);
        posfile::Reader reader(QStringLiteral("Test.Pos"));
        ASSERT_TRUE(posfile::placeByRuleA(form, reader));
        EXPECT_NEAR(form.Top(), c.expectTop, 15) << c.top;
        EXPECT_NEAR(form.Left(), c.expectLeft, 15) << c.left;
    }
    EXPECT_GT(wide, 0);
}

// The main window's size from the two lines after its 43: a file written
// before them, a line that is no number and a size no window could have
// keep the designed size; a size beyond the screen is cut to the screen.
TEST_F(PosFileTest, TheMainWindowSizeComesFromTheLinesAfterItsMarks)
{
    struct Case
    {
        const char* name;
        int marks;
        std::vector<const char*> after;
        posfile::WindowSize expected;
    };
    const posfile::WindowSize designed{11000, 6495};
    const posfile::WindowSize screen{28800, 18000};
    const Case cases[] = {
        {"kept", 43, {"13500", "9000"}, {13500, 9000}},
        {"blanks around", 43, {" 13500 ", " 9000"}, {13500, 9000}},
        {"a file of 43 lines", 43, {}, designed},
        {"only the width", 43, {"13500"}, designed},
        {"a mark line missing", 42, {"13500", "9000"}, designed},
        {"no number", 43, {"wide", "9000"}, designed},
        {"shrunk to its title", 43, {"13500", "450"}, designed},
        {"beyond the screen", 43, {"40000", "30000"}, screen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text;
        for (int line = 1; line <= c.marks; ++line)
            text += "0\r\n";
        for (const char* v : c.after)
            text += QByteArray(v) + "\r\n";
        writeFile(QStringLiteral("Kestrion.Pos"), text);
        posfile::Reader reader(QStringLiteral("Kestrion.Pos"));
        for (int line = 1; line <= std::min(c.marks, 43); ++line)
            reader.text();
        const posfile::WindowSize got = posfile::mainWindowSize(reader, designed, 43, screen);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

TEST_F(PosFileTest, MissingOrEmptyFileKeepsTheDesignedPlace)
{
    ui::Form form;
    form.Move(3000, 4500);
    posfile::Reader missing(QStringLiteral("Nothing.Pos"));
    EXPECT_FALSE(posfile::placeByRuleA(form, missing));
    writeFile(QStringLiteral("Empty.Pos"), "");
    posfile::Reader empty(QStringLiteral("Empty.Pos"));
    EXPECT_FALSE(posfile::placeByRuleA(form, empty));
    EXPECT_EQ(form.Left(), 3000);
    EXPECT_EQ(form.Top(), 4500);
}

TEST_F(PosFileTest, ProfilePrefixAndCaseBlindNames)
{
    Kestrion::PosPrefix = QStringLiteral("SERVER");
    EXPECT_TRUE(posfile::write(QStringLiteral("RigF.pos"), {QStringLiteral(" 10"), QStringLiteral(" 20")}));
    EXPECT_TRUE(exists(QStringLiteral("SERVERRigF.pos")));
    EXPECT_FALSE(exists(QStringLiteral("RigF.pos")));
    EXPECT_EQ(readFile(QStringLiteral("SERVERRigF.pos")), QByteArray(" 10\r\n 20\r\n"));
    Kestrion::PosPrefix.clear();
    writeFile(QStringLiteral("stats.pos"), "1\r\n2\r\n");
    posfile::Reader r(QStringLiteral("Stats.Pos"));
    EXPECT_TRUE(r.exists());
    EXPECT_EQ(r.lineCount(), 2);
}

TEST_F(PosFileTest, CheckReportsTheFirstShortFileAndStops)
{
    writeFile(QStringLiteral("InpScreen.Pos"), lines({"1", "2"}));
    writeFile(QStringLiteral("SpotF.Pos"), "");
    writeFile(QStringLiteral("TunerF.Pos"), lines({"1"})); // also short, never reached
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    Kestrion k;
    k.CheckPOS();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0], QStringLiteral("Error 2 = 'Input past end of file'. File Name = SpotF.Pos. You can "
                                                   "delete this file. It will recreate itself."));
}

TEST_F(PosFileTest, CheckFindsAShortFileWhateverTheCaseOfItsNameAndProfile)
{
    const struct
    {
        const char* prefix;
        const char* file;
        const char* reported;
    } cases[] = {
        {"", "SpotF.Pos", "SpotF.Pos"},
        {"", "spotf.pos", "SpotF.Pos"},
        {"", "SPOTF.POS", "SpotF.Pos"},
        {"SERVER", "SERVERSpotF.Pos", "SERVERSpotF.Pos"},
        {"SERVER", "serverspotf.POS", "SERVERSpotF.Pos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Kestrion::PosPrefix = QLatin1String(c.prefix);
        writeFile(QLatin1String(c.file), lines({"1", "2"}));
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        Kestrion k;
        k.CheckPOS();
        ASSERT_EQ(dialogs.prompts().size(), 1);
        EXPECT_EQ(dialogs.prompts()[0], QStringLiteral("Error 2 = 'Input past end of file'. File Name = %1. You can "
                                                       "delete this file. It will recreate itself.")
                                            .arg(QLatin1String(c.reported)));
        // Complete, it is accepted.
        writeFile(QLatin1String(c.file), lines({"1", "2", "3"}));
        ui::ScriptedDialogs none;
        Kestrion again;
        again.CheckPOS();
        EXPECT_TRUE(none.prompts().isEmpty());
        QFile::remove(QLatin1String(c.file));
    }
    Kestrion::PosPrefix.clear();
}

TEST_F(PosFileTest, CheckAcceptsCompleteAndMissingFiles)
{
    writeFile(QStringLiteral("RigF.pos"), lines({"1", "2", "3", "4", "5", "6", "7"}));
    writeFile(QStringLiteral("lcall.pos"), lines({"1"}));
    ui::ScriptedDialogs dialogs;
    Kestrion k;
    k.CheckPOS();
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_F(PosFileTest, DeletingPositionFilesTakesEveryProfileAndKeepsOtherFiles)
{
    for (const char* name : {"Kestrion.Pos", "SERVERKestrion.Pos", "rigf.POS", "KESTRION.INI", "Field.LG"})
        writeFile(QString::fromLatin1(name), "1\r\n");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes);
    PosDeletePending = kTrue;
    Kestrion k;
    k.DelPosStuff();
    EXPECT_EQ(PosDeletePending, kFalse);
    QStringList left = QDir::current().entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left, (QStringList{"DelPos.bat", "DelPos.txt", "Field.LG", "KESTRION.INI"}));
    EXPECT_EQ(readFile(QStringLiteral("DelPos.bat")), QByteArray("Dir /B *.Pos > DelPos.txt\r\n"));
    EXPECT_TRUE(readFile(QStringLiteral("DelPos.txt")).contains("SERVERKestrion.Pos"));
}

TEST_F(PosFileTest, DeletingAnsweredNoChangesNothing)
{
    writeFile(QStringLiteral("Kestrion.Pos"), "1\r\n");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo);
    PosDeletePending = kTrue;
    Kestrion k;
    k.DelPosStuff();
    EXPECT_EQ(PosDeletePending, kFalse);
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList{"Kestrion.Pos"});
}

TEST_F(PosFileTest, MainWindowFileSetsHeightAndMarks)
{
    QByteArray content = lines({"-300", "40000000"});
    for (int line = 3; line <= 42; ++line)
        content += (line == 38 ? QByteArray("2") : line == 11 ? QByteArray("1") : QByteArray("0")) + "\r\n";
    writeFile(QStringLiteral("Kestrion.Pos"), content); // 42 lines: one short of complete
    Kestrion k;
    k.ReadPosFile();
    EXPECT_EQ(k.Height(), 6495);
    EXPECT_NEAR(k.Top(), 1, 15);
    EXPECT_NEAR(k.Left(), 1, 15);
    EXPECT_EQ(Kestrion::OpenMarks.value[11], 1);
    EXPECT_EQ(SavedTab, QStringLiteral("2"));
    EXPECT_EQ(Kestrion::OpenMarks.linesRead, 42);
}

TEST_F(PosFileTest, MainWindowFileRoundTripAndMinimisedWindowWritesNothing)
{
    Kestrion k;
    k.Move(1500, 3000);
    k.setHeight(6495);
    k.WritePosFile();
    QStringList written;
    ASSERT_TRUE(platform::readLines(path(QStringLiteral("Kestrion.Pos")), written));
    // The 43 lines, then the window's width and height.
    ASSERT_EQ(written.size(), 45);
    EXPECT_EQ(written[0], QStringLiteral(" 3000"));
    EXPECT_EQ(written[1], QStringLiteral(" 1500"));
    EXPECT_EQ(written[43], posfile::singleText(k.Width()));
    EXPECT_EQ(written[44], QStringLiteral(" 6495"));

    const QByteArray before = readFile(QStringLiteral("Kestrion.Pos"));
    Kestrion small;
    small.setHeight(600);
    small.Move(0, 0);
    small.WritePosFile();
    EXPECT_EQ(readFile(QStringLiteral("Kestrion.Pos")), before);
}

} // namespace
