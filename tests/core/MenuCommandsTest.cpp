// The main window's transmit check box and its digital-mode menu command.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "modes/FldigiModem.h"
#include "modes/ModeWindows.h"
#include "ui/Dialogs.h"
#include "modes/SpecDisplay.h"
#include "rig/window/RIGform.h"
#include "sending/SendingState.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class MenuCommandsTest : public qvktest::MainWindowTest
{
};

TEST_F(MenuCommandsTest, TransmitBoxLightsTheRigLampOnlyWithTheSpectrumWindowShown)
{
    {
        SCOPED_TRACE("spectrum window closed: nothing lit, the keyer is not busy");
        KeyerBusy = kTrue;
        main_->XMTing->setValue(1);
        EXPECT_EQ(XmitLampPending, 0);
        EXPECT_EQ(KeyerBusy, 0);
    }
    {
        SCOPED_TRACE("spectrum and rig windows shown: the lamp is lit until the clock puts it out");
        ui::form<SpecDisplay>()->Show();
        RIGform* rig = ui::form<RIGform>();
        rig->Show();
        main_->XMTing->setValue(0);
        main_->XMTing->setValue(1);
        EXPECT_EQ(XmitLampPending, kTrue);
        EXPECT_EQ(KeyerBusy, kTrue);
        EXPECT_TRUE(rig->XmitDot1->isVisible());
    }
    {
        SCOPED_TRACE("unticked: the keyer is free, the lamp waits for the clock");
        main_->XMTing->setValue(0);
        EXPECT_EQ(KeyerBusy, 0);
        EXPECT_EQ(XmitLampPending, kTrue);
    }
}

TEST_F(MenuCommandsTest, DigitalInterfaceOpensAndClosesTheDigitalModeWindow)
{
    main_->RTTYP->trigger();
    EXPECT_TRUE(main_->RTTYP->isChecked());
    ASSERT_TRUE(ui::isLoaded<QVKVARIF>());
    EXPECT_TRUE(ui::form<QVKVARIF>()->isVisible());

    main_->RTTYP->trigger();
    EXPECT_FALSE(main_->RTTYP->isChecked());
    EXPECT_FALSE(ui::isLoaded<QVKVARIF>());
}

// With no modem program answering, the operator is told where to get one.
TEST_F(MenuCommandsTest, AModemThatDoesNotAnswerIsToldWithWhereToGetIt)
{
    // An address nobody listens on: a port just let go.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    ModemControl::setBackendFactory([port] { return std::make_unique<FldigiModem>(QStringLiteral("127.0.0.1"), port); });
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    main_->RTTYP->trigger();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    const QString told = dialogs.prompts().first();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The modem program does not answer: "))) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("You can get it from Debian's fldigi package (apt install fldigi)")))
        << told.toStdString();
}

} // namespace

namespace {

TEST_F(MenuCommandsTest, WheelTurnWithTheRigWindowClosedDoesNotOpenIt)
{
    QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(main_, &turn);
    EXPECT_FALSE(ui::isLoaded<RIGform>());
}

} // namespace
