// The main window's transmit check box and its digital-mode menu command.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "modes/ModeWindows.h"
#include "modes/SpecDisplay.h"
#include "rig/window/RIGform.h"
#include "sending/SendingState.h"
#include "ui/Form.h"

#include <QCoreApplication>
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
