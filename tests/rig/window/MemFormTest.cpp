// The rig memory window: its list entries, the store question and note, a
// delete, and a recall through the rig window's frequency box, mode label
// and mode commands.
#include "rig/RigTestSupport.h"

#include "rig/cat/RigState.h"
#include "station/MemForm.h"
#include "station/RigMemories.h"

#include <QSqlTableModel>

namespace {

class MemFormTest : public rigtest::LoadedRigTest
{
};

TEST_F(MemFormTest, ListEntriesLineUp)
{
    MemFreq[5] = QStringLiteral("14025.00");
    MemMode[5] = QStringLiteral("  CW");
    MemNote[5] = QStringLiteral("A note of twenty-five chr");
    MemFreq[100] = QStringLiteral("0");
    MemNote[100] = QStringLiteral("0");
    EXPECT_EQ(MemListLine(5), QStringLiteral("005 A note of    14025.00 CW"));
    EXPECT_EQ(MemListLine(100), QStringLiteral("100                       "));
    MemForm* m = ui::form<MemForm>();
    ASSERT_EQ(m->List1->count(), 100);
    EXPECT_TRUE(m->List1->item(4)->text().startsWith(QStringLiteral("005")));
    EXPECT_TRUE(m->List1->item(99)->text().startsWith(QStringLiteral("100")));
}

TEST_F(MemFormTest, StoreAsksThenKeepsTheDialModeAndNote)
{
    rig->FreqDisp->setText(QStringLiteral("7025.50"));
    rig->Mode->setCaption(QStringLiteral("  CW"));
    MemForm* m = ui::form<MemForm>();
    m->SetMem(m->List1->item(11)->text());
    ASSERT_EQ(MemLocation, 12);
    MemKnown.fill(false);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        m->Command2_Click();
        EXPECT_EQ(dialogs.prompts(),
                  QStringList{QStringLiteral("Are you sure you want to overwrite memory location  12 with 7025.50?")});
        EXPECT_NE(MemFreq[12], QStringLiteral("7025.50"));
        EXPECT_FALSE(MemKnown[12]);
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).cancel();
        m->Command2_Click();
        EXPECT_EQ(MemFreq[12], QStringLiteral("7025.50"));
        EXPECT_EQ(MemMode[12], QStringLiteral("  CW"));
        EXPECT_TRUE(MemNote[12].isEmpty());
        // Marked, so the next settings rewrite writes it.
        EXPECT_TRUE(MemKnown[12]);
    }
    // The window came back with the new entry.
    m = ui::form<MemForm>();
    EXPECT_TRUE(m->Visible());
    EXPECT_EQ(m->List1->item(11)->text(), QStringLiteral("012               7025.50 CW"));
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes);
        MemNote[12] = QStringLiteral("kept");
        m->Command3_Click();
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Are you sure you want to delete memory location  12")});
        EXPECT_TRUE(MemFreq[12].isEmpty());
        EXPECT_TRUE(MemMode[12].isEmpty());
        EXPECT_EQ(MemNote[12], QStringLiteral("kept"));
    }
    EXPECT_EQ(ui::form<MemForm>()->List1->item(11)->text(), QStringLiteral("012 kept                  "));
}

TEST_F(MemFormTest, RecallSendsTheModeCommand)
{
    const struct
    {
        const char* mode;
        bool narrow;
        const char* caption;
        const char* sent; // nullptr: no mode command
    } cases[] = {{" LSB", false, "LSB", "XLSB"}, {" USB", false, "USB", "XUSB"}, {"  CW", true, "CW", "XCWN"},
                 {"  CW", false, "CW", "XCWW"},  {"  AM", false, "AM", nullptr}};
    for (const auto& c : cases) {
        MemFreq[7] = QStringLiteral("3550.00");
        MemMode[7] = QLatin1String(c.mode);
        NarrowOn = c.narrow;
        MemForm* m = ui::form<MemForm>();
        rig->SentCommands.clear();
        m->UpdateRig(m->List1->item(6)->text());
        EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("3550.00")) << c.mode;
        EXPECT_EQ(rig->Mode->text(), QLatin1String(c.caption)) << c.mode;
        EXPECT_EQ(MemLocation, 7);
        for (const char* mode : {"XLSB", "XUSB", "XCWN", "XCWW"})
            EXPECT_EQ(rig->SentCommands.contains(QLatin1String(mode)), c.sent && QLatin1String(mode) == QLatin1String(c.sent))
                << c.mode << " " << mode << " " << rig->SentCommands.join(u',').toStdString();
        EXPECT_FALSE(ui::isLoaded<MemForm>());
    }
    // A location without a frequency does nothing and the window stays.
    MemFreq[8].clear();
    MemForm* m = ui::form<MemForm>();
    rig->FreqDisp->setText(QStringLiteral("kept"));
    m->UpdateRig(m->List1->item(7)->text());
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("kept"));
    EXPECT_TRUE(ui::isLoaded<MemForm>());
}

TEST_F(MemFormTest, RigWindowItemOpensIt)
{
    rig->Memories->trigger();
    ASSERT_TRUE(ui::isLoaded<MemForm>());
    EXPECT_TRUE(ui::form<MemForm>()->Visible());
}

} // namespace

#include "platform/db/Database.h"
#include "rig/cat/DialSpots.h"
#include "rig/window/StreamForm.h"

namespace {

class StreamFormTest : public rigtest::LoadedRigTest
{
};

TEST_F(StreamFormTest, DoubleClickTunesToTheRowsFrequency)
{
    dialspots::createStreamDatabase(path(QStringLiteral("STREAM.MDB")));
    {
        platform::Database db(path(QStringLiteral("STREAM.MDB")));
        db.execute(QStringLiteral("INSERT INTO Stream (FREQ, URL, DESC) VALUES (?, ?, ?)"),
                   {14230.0, QStringLiteral("https://example.org/sstv"), QStringLiteral("SSTV net")});
        db.close();
    }
    rig->StreamA->trigger();
    StreamForm* s = ui::form<StreamForm>();
    ASSERT_TRUE(s->Visible());
    ASSERT_NE(s->Data1, nullptr);
    ASSERT_EQ(s->Data1->rowCount(), 1);
    EXPECT_EQ(s->Data1->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Frequency"));
    rig->FreqDisp->setText(QStringLiteral("7000.00"));
    s->DBGrid1->setCurrentIndex(s->Data1->index(0, 2));
    s->DBGrid1_DblClick();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14230.00")); // as the rig window shows a dial

    // Enter on the row does the same, for an operator without a mouse.
    rig->FreqDisp->setText(QStringLiteral("7000.00"));
    s->activateWindow();
    QApplication::setActiveWindow(s);
    s->DBGrid1->setFocus();
    QTest::keyClick(s->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14230.00"));
}

} // namespace
