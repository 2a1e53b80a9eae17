// The Runs window over a real log: the report at load, "Include Dupes" and
// Refresh, the menu tick, the position file (a negative top not applied),
// and a log that cannot be read.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "dialogs/RunsF.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"

#include <QDate>

namespace {

// Every test starts from a log of three contacts in one hour: A at 14:00, B at 14:10 and A at
// 14:30, with B's worth no points and so a duplicate.
class RunsFTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        logdb::createLog(path(QStringLiteral("K1ABC.LG")));
        // The window finds its log through this control, so it has to be filled before the window
        // loads.
        main_->UsingDataBase->setText(path(QStringLiteral("K1ABC.LG")));
        platform::Database db(path(QStringLiteral("K1ABC.LG")));
        int nr = 0;
        // The blanks around B are there to be trimmed by the report. The numbers start at 1, since
        // `nr` is raised before use.
        for (const auto& [time, op, pts] : {std::tuple{"14:00:00", "A", 1.0}, {"14:10:00", " B ", 0.0}, {"14:30:00", "A", 1.0}})
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, Time, Freq, Operator, pts) VALUES (?,?,?,?,?,?,?)"),
                       {++nr, QStringLiteral("W1AW"), QDate(2024, 3, 2), QLatin1String(time), QStringLiteral("14025"),
                        QLatin1String(op), pts});
    }
};

TEST_F(RunsFTest, ReportsAtLoadAndOnRefresh)
{
    // The menu opens the window, and the ui::form call below then returns that same one.
    main_->RNS_Click();
    RunsF* w = ui::form<RunsF>();
    EXPECT_TRUE(main_->RNS->isChecked());
    EXPECT_EQ(w->Check1->Value(), 1);
    // Dupes included: B's duplicate (its name trimmed) ends A's run.
    EXPECT_TRUE(w->Text1->toPlainText().startsWith(
        QStringLiteral("03/02/2024, 14:00,14:10,14025 KHZ,1,Q's,6,/Hr,A\n"
                       "03/02/2024, 14:10,14:30,14025 KHZ,1,Q's,3,/Hr,B\n")))
        << w->Text1->toPlainText().toStdString();
    // Unticking is followed by Refresh, which builds the report again. Without B's contact A's run
    // goes on to 14:30 with two contacts.
    w->Check1->setValue(0);
    w->Command2_Click();
    // The report's CR LF ends come back from the text box as plain line feeds.
    EXPECT_EQ(w->Text1->toPlainText(), QStringLiteral("03/02/2024, 14:00,14:30,14025 KHZ,2,Q's,1,/Hr,A\n \n"
                                                      "TOTAL Active Hours\n\nA 2 Q's 1/Hr 1.1 Hrs\n"));
    // Closing takes the tick off the menu entry and writes the position file.
    w->Command1_Click();
    EXPECT_FALSE(main_->RNS->isChecked());
    EXPECT_TRUE(exists(QStringLiteral("RUNSF.POS")));
}

TEST_F(RunsFTest, PositionFileAppliesWhatItMay)
{
    // The lines are top, left, height, width, font name, size and bold. Blanks around the size and
    // a small "true" are accepted.
    writeFile(QStringLiteral("RUNSF.POS"), "-300\r\n1200\r\n5010\r\n8010\r\nCourier New\r\n 12 \r\ntrue\r\n");
    RunsF* w = ui::form<RunsF>();
    // A window built directly, not through ui::form, gives the designed top that must survive the
    // -300.
    const int designedTop = RunsF().Top();
    EXPECT_EQ(w->Top(), designedTop);
    EXPECT_EQ(w->Left(), 1200);
    EXPECT_EQ(w->Width(), 8010);
    EXPECT_EQ(w->Height(), 5010);
    EXPECT_EQ(w->Text1->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(w->Text1->font().pointSizeF(), 12);
    EXPECT_TRUE(w->Text1->font().bold());
    // The text box is fitted to the width from the file, less 400 units, and not to the designed
    // width.
    EXPECT_EQ(w->Text1->width(), ui::toPixels(8010 - 400));
}

TEST_F(RunsFTest, AnUnreadableLogSaysSo)
{
    // Changed before the window loads, because the log is read at load. The failure is told in the
    // text box and not in a dialog.
    main_->UsingDataBase->setText(path(QStringLiteral("NONE.LG")));
    RunsF* w = ui::form<RunsF>();
    EXPECT_TRUE(w->Text1->toPlainText().startsWith(QStringLiteral("The log could not be read: ")));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command3_Click();
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("This screen will display each operators contact")));
}

} // namespace
