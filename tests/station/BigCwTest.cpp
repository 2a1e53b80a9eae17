// The large CW practice window: it pulls the main window's speed and gap,
// hands its bars back to the main window's, and its "Clear" empties the
// practice boxes of both windows.
#include "TestSupport.h"

#include "core/Kestrion.h"
#include "sending/SendingState.h"
#include "station/BigCw.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

namespace {

class BigCwTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
    }
    Kestrion* k = nullptr;
};

TEST_F(BigCwTest, OpeningPullsSpeedAndGapAndBarsGoBack)
{
    k->VScroll2->setValue(20);
    k->VScroll4->setValue(150);
    k->Send_Box->setPlainText(QStringLiteral("CQ"));
    BigCw* big = ui::form<BigCw>();
    big->show();
    big->activate();
    EXPECT_EQ(big->VScroll2->Value(), 20);
    EXPECT_EQ(big->VScroll4->Value(), 150);
    EXPECT_EQ(big->CWspeed2->text(), k->CWspeed2->text());
    EXPECT_EQ(big->Gap->text(), k->Gap->text());
    // The practice text is not copied at opening.
    EXPECT_TRUE(big->Send_Box->toPlainText().isEmpty());
    big->VScroll2->setValue(30);
    EXPECT_EQ(k->VScroll2->Value(), 30);
    EXPECT_EQ(big->CWspeed2->text(), k->CWspeed2->text());
    EXPECT_EQ(big->CWspeed2->text(), QStringLiteral("30"));
}

TEST_F(BigCwTest, ClearEmptiesBothWindowsBoxesAndStops)
{
    BigCw* big = ui::form<BigCw>();
    big->show();
    for (QPlainTextEdit* box : {k->Send_Box, k->Rcv_Box, big->Send_Box, big->Rcv_Box})
        box->setPlainText(QStringLiteral("TEST DE W1AW"));
    StopSend = 0;
    big->Command5_Click();
    for (QPlainTextEdit* box : {k->Send_Box, k->Rcv_Box, big->Send_Box, big->Rcv_Box})
        EXPECT_TRUE(box->toPlainText().isEmpty()) << box->objectName().toStdString();
    EXPECT_TRUE(StopSend);

    // The main window's own "Clear" empties its copy box too.
    k->Rcv_Box->setPlainText(QStringLiteral("EEE"));
    k->Command11_Click(15);
    EXPECT_TRUE(k->Rcv_Box->toPlainText().isEmpty());
}

TEST_F(BigCwTest, VisibleHidesAndShowsTheSentText)
{
    BigCw* big = ui::form<BigCw>();
    big->show();
    big->Command4_Click();
    EXPECT_TRUE(big->Send_Box->isHidden());
    big->Command4_Click();
    EXPECT_FALSE(big->Send_Box->isHidden());
}

TEST_F(BigCwTest, PositionFileReadAndLeftAloneWhileHidden)
{
    writeFile(QStringLiteral("BigCw.Pos"), "0\r\n99999999\r\n");
    ui::form<BigCw>();
    ASSERT_TRUE(ui::unload<BigCw>());
    EXPECT_EQ(readFile(QStringLiteral("BigCw.Pos")), QByteArray("0\r\n99999999\r\n"));
}

} // namespace
