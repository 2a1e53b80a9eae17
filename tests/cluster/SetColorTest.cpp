// The colour windows of the two cluster terminals.
#include "core/SetDefSupport.h"

#include "cluster/CommForm.h"
#include "cluster/SETCOLOR.h"
#include "speech/TTSSetup.h"

namespace {

class SetColorTest : public qvktest::StationFolderTest
{
};

TEST_F(SetColorTest, OpeningShowsTestTextOnTheReceivePane)
{
    ui::form<CommForm>()->PacketRCV->setPlainText(QStringLiteral("DX de K1ABC: 14025.0 W1AW"));
    SETCOLOR* w = ui::form<SETCOLOR>();
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(ui::form<CommForm>()->PacketRCV->toPlainText(), QStringLiteral("This is a test"));
}

TEST_F(SetColorTest, ForegroundRedColoursBothPanesAndIsWrittenAtClose)
{
    SETCOLOR* w = ui::form<SETCOLOR>();
    w->Text_Click(2); // background black
    w->Option2->setChecked(true);
    w->Text_Click(3); // text red
    w->Command2_Click();
    EXPECT_FALSE(ui::isLoaded<SETCOLOR>());
    EXPECT_EQ(lines(QStringLiteral("Colors.Dat")), (QStringList{"0", "255", "0", "255"}));
}

TEST_F(SetColorTest, ClosingWithoutAChoiceWritesThePanesColours)
{
    CommForm* terminal = ui::form<CommForm>();
    QPalette pal = terminal->Packetxmt->palette();
    pal.setColor(QPalette::Base, QColor(0, 0, 255)); // blue: 16711680
    terminal->Packetxmt->setPalette(pal);
    ui::form<SETCOLOR>()->UnloadMe();
    const QStringList written = lines(QStringLiteral("Colors.Dat"));
    ASSERT_EQ(written.size(), 4);
    EXPECT_EQ(written[0], QStringLiteral("16711680"));
}

TEST_F(SetColorTest, TheSecondTerminalHasItsOwnWindowAndFile)
{
    setcolorx* w = ui::form<setcolorx>();
    EXPECT_EQ(w->Caption(), QStringLiteral("Set Color 1"));
    w->Text_Click(11); // background green
    EXPECT_EQ(ui::form<commformxx>()->PacketRCV->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_FALSE(ui::isLoaded<CommForm>());
    w->UnloadMe();
    EXPECT_EQ(lines(QStringLiteral("colorsx.dat")).value(0), QStringLiteral("65280"));
    EXPECT_FALSE(exists(QStringLiteral("Colors.Dat")));
}

TEST_F(SetColorTest, RightClickSpeaksTheOptionState)
{
    SpeechOn = kTrue;
    SETCOLOR* w = ui::form<SETCOLOR>();
    w->Option2_MouseDown(2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Foreground off"));
    w->Option1_MouseDown(2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Background on"));
}

TEST_F(SetColorTest, LoadingWhileShuttingDownLeavesThePaneAlone)
{
    ui::form<CommForm>()->PacketRCV->setPlainText(QStringLiteral("spots"));
    ShuttingDown = kTrue;
    ui::form<SETCOLOR>();
    ShuttingDown = kFalse;
    EXPECT_EQ(ui::form<CommForm>()->PacketRCV->toPlainText(), QStringLiteral("spots"));
}

} // namespace
