// The large display: what it copies from the rig window when it loads, the
// rig window's mirrors into it while it is visible, its position file, and
// the VFO entry box of a rig without CAT.
#include "rig/RigTestSupport.h"

#include "rig/window/LDisplay.h"
#include "speech/SpeechState.h"
#include "station/GetVFO.h"

#include <QKeyEvent>

namespace {

class LDisplayTest : public rigtest::LoadedRigTest
{
};

TEST_F(LDisplayTest, OpensOnTheRigsDialModeAndCoverage)
{
    rig->FreqDisp->setText(QStringLiteral("7025.50"));
    rig->Mode->setText(QStringLiteral("  CW"));
    LDisplay* big = ui::form<LDisplay>();
    EXPECT_EQ(big->Screen->text(), QStringLiteral("7025.50"));
    EXPECT_EQ(big->Text1->text(), QStringLiteral("  CW"));
    EXPECT_TRUE(big->Text2->text().isEmpty());
    // While shown the rig window keeps it current.
    big->show();
    rig->FreqDisp->setText(QStringLiteral("14025.00"));
    rig->FChange();
    EXPECT_EQ(big->Screen->text(), QStringLiteral("14025.00"));
    rig->Mode->setCaption(QStringLiteral(" USB"));
    EXPECT_EQ(big->Text1->text(), QStringLiteral(" USB"));
    GenCoverageOn = 0;
    rig->GenClick(QString());
    EXPECT_EQ(big->Text2->text(), QStringLiteral("GEN"));
    rig->MsgArea->setText(QStringLiteral("Phone"));
    EXPECT_EQ(big->Text3->text(), QStringLiteral("Phone"));
}

TEST_F(LDisplayTest, PositionFilesOfTwoAndThreeLines)
{
    const struct
    {
        QByteArray file;
        int front;
    } cases[] = {{"1500\r\n3000\r\n", 0}, {"1500\r\n3000\r\n1\r\n", 1}};
    for (const auto& c : cases) {
        writeFile(QStringLiteral("LDisplay.Pos"), c.file);
        LDisplay* big = ui::form<LDisplay>();
        EXPECT_EQ(big->Front->Value(), c.front) << c.file.constData();
        ASSERT_TRUE(ui::unload<LDisplay>());
        // Hidden at unload: the file stays as it was.
        EXPECT_EQ(readFile(QStringLiteral("LDisplay.Pos")), c.file);
    }
}

TEST_F(LDisplayTest, ClickSpeaksTheBox)
{
    SpeechOn = 1;
    LDisplay* big = ui::form<LDisplay>();
    big->Text2->setText(QStringLiteral("GEN"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(big->Text2, &press);
    EXPECT_EQ(spoken(), QStringLiteral("GEN"));
    // An empty frequency says nothing.
    big->Screen->clear();
    QCoreApplication::sendEvent(big->Screen, &press);
    EXPECT_EQ(spoken(), QStringLiteral("GEN"));
}

TEST_F(LDisplayTest, VfoEntryHandsTheTextOnAsTyped)
{
    GetVFO* vfo = ui::form<GetVFO>();
    vfo->show();
    rig->VFO->setText(QStringLiteral("kept"));
    // Enter on an empty box only hides the window.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(vfo->Text1, &enter);
    EXPECT_FALSE(vfo->Visible());
    EXPECT_EQ(rig->VFO->text(), QStringLiteral("kept"));
    vfo->show();
    vfo->Text1->setText(QStringLiteral("7025.5"));
    QCoreApplication::sendEvent(vfo->Text1, &enter);
    EXPECT_EQ(rig->VFO->text(), QStringLiteral("7025.5"));
    EXPECT_TRUE(vfo->Text1->text().isEmpty());
    EXPECT_FALSE(vfo->Visible());
    EXPECT_TRUE(ui::isLoaded<GetVFO>());
}

} // namespace
