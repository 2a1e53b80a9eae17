// The clock windows: "Time" with its two clocks, its position file and its
// menu tick, the focus speech, and "UTC Time" filled from the main window's
// clock.
#include "TestSupport.h"

#include "core/Kestrion.h"
#include "core/startup/PosFile.h"
#include "platform/Files.h"
#include "segdial/SegdialAX.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/ClockWindows.h"
#include "ui/Pause.h"

namespace {

class ClockWindowsTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        previous = ui::setClock(&clock);
    }
    void TearDown() override
    {
        ui::setClock(previous);
        ProgramFolderTest::TearDown();
    }
    static QString spoken() { return ui::form<TTSSetup>()->SPKBX->text(); }
    Kestrion* main = nullptr;
    ui::FakeClock clock{QDateTime(QDate(2024, 7, 3), QTime(14, 5, 9))};
    ui::Clock* previous = nullptr;
};

TEST_F(ClockWindowsTest, TimeShowsUtcAndLocalClocks)
{
    TimeF* w = ui::form<TimeF>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Time"));
    EXPECT_TRUE(w->SegdialAX2->UTCtime());
    EXPECT_FALSE(w->SegdialAX1->UTCtime());
    EXPECT_EQ(w->SegdialAX1->size(), QSize(160, 29));
    // The clocks read the program's clock.
    w->SegdialAX1->DrawClock();
    const QImage local = w->SegdialAX1->surface();
    clock.advance(3600);
    w->SegdialAX1->DrawClock();
    w->SegdialAX1->DrawClock();
    EXPECT_NE(w->SegdialAX1->surface(), local);
}

TEST_F(ClockWindowsTest, ThePositionFileWithItsLimits)
{
    const struct
    {
        QByteArray file;
        int top, left, height;
    } cases[] = {
        {"300\r\n600\r\n900\r\n", 300, 600, 900},
        {"0\r\n999999\r\n0\r\n", 1, 1, 1}, // a Top of 0, a Left beyond the screen, no height
    };
    for (const auto& c : cases) {
        writeFile(QStringLiteral("TimeF.Pos"), c.file);
        TimeF* w = ui::form<TimeF>();
        EXPECT_NEAR(w->Top(), c.top, 15) << c.file.constData();
        EXPECT_NEAR(w->Left(), c.left, 15) << c.file.constData();
        EXPECT_NEAR(w->Height(), c.height, 15) << c.file.constData();
        ui::unload<TimeF>();
        QStringList lines;
        ASSERT_TRUE(platform::readLines(QStringLiteral("TimeF.Pos"), lines));
        EXPECT_EQ(lines.size(), 3);
    }
}

TEST_F(ClockWindowsTest, ClosingByTheCloseBoxUnticksLcdClock)
{
    main->LCDtime->trigger();
    TimeF* w = ui::ifLoaded<TimeF>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(main->LCDtime->isChecked());
    w->close();
    EXPECT_FALSE(ui::isLoaded<TimeF>());
    EXPECT_FALSE(main->LCDtime->isChecked());
}

TEST_F(ClockWindowsTest, TheClocksSpeakTheTimeWhenTheyTakeTheFocus)
{
    main->GMT->setCaption(QStringLiteral("12:05:09"));
    TimeF* w = ui::form<TimeF>();
    w->SegdialAX1_GotFocus();
    EXPECT_TRUE(spoken().isEmpty());
    SpeechOn = true;
    w->SegdialAX1_GotFocus();
    EXPECT_EQ(spoken(), QStringLiteral("Local time = 14:05:09"));
    w->SegdialAX2_GotFocus();
    EXPECT_EQ(spoken(), QStringLiteral("U T C time = 12:05:09"));
    SpeechOn = false;
}

TEST_F(ClockWindowsTest, UtcTimeOpensWithTheMainClock)
{
    main->GMTdate->setCaption(QStringLiteral("07/03/2024"));
    main->GMT->setCaption(QStringLiteral("09:05:41"));
    UTCForm* f = ui::form<UTCForm>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("UTC Time"));
    EXPECT_EQ(f->UTCMonth->Text(), QStringLiteral("07"));
    EXPECT_EQ(f->UTCDay->Text(), QStringLiteral("03"));
    EXPECT_EQ(f->UTCYear->Text(), QStringLiteral("2024"));
    EXPECT_EQ(f->UTCHour->Text(), QStringLiteral("09"));
    EXPECT_EQ(f->UTCMin->Text(), QStringLiteral("05"));
    EXPECT_EQ(f->DateText(), QStringLiteral("07/03/2024"));
    EXPECT_EQ(f->TimeText(), QStringLiteral("09:05"));
    EXPECT_EQ(f->UTCMonth->ListCount(), 12);
    EXPECT_EQ(f->UTCDay->ListCount(), 31);
    EXPECT_EQ(f->UTCYear->ListCount(), 33);
    EXPECT_EQ(f->UTCYear->List(32), QStringLiteral("2050"));
    EXPECT_EQ(f->UTCHour->ListCount(), 24);
    EXPECT_EQ(f->UTCMin->ListCount(), 60);
    // A year not in the list is shown all the same.
    f->UTCYear->setText(QStringLiteral("2035"));
    EXPECT_EQ(f->UTCYear->Text(), QStringLiteral("2035"));
    ui::unload<UTCForm>();

    // One-digit parts get their leading zero.
    main->GMTdate->setCaption(QStringLiteral("7/3/2024"));
    main->GMT->setCaption(QStringLiteral("9:5:41"));
    f = ui::form<UTCForm>();
    EXPECT_EQ(f->DateText(), QStringLiteral("07/03/2024"));
    EXPECT_EQ(f->TimeText(), QStringLiteral("09:05"));
}

TEST_F(ClockWindowsTest, UtcTimeSpeaksItsListsAndButtons)
{
    UTCForm* f = ui::form<UTCForm>();
    SpeechOn = true;
    f->UTCDay->setListIndex(4);
    EXPECT_EQ(spoken(), QStringLiteral("Day = 05"));
    f->List_GotFocus(f->UTCMin);
    EXPECT_EQ(spoken(), QStringLiteral("Minute = ") + f->UTCMin->Text());
    ui::form<TTSSetup>()->SPKBX->clear();
    f->List_GotFocus(f->UTCYear);
    EXPECT_TRUE(spoken().isEmpty());
    f->UTCYear->setListIndex(1);
    EXPECT_EQ(spoken(), QStringLiteral("Year = 2001"));
    f->Command_MouseDown(f->Command2, 2);
    EXPECT_EQ(spoken(), QStringLiteral("Gray Line"));
    f->Command_MouseDown(f->Command1, 2);
    EXPECT_EQ(spoken(), QStringLiteral("Close"));
    SpeechOn = false;
}

} // namespace
