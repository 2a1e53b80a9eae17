// The Qt dialogs open in front of every window: a message shown while a
// window that stays on top is open (the set-up window) is not hidden behind it.
#include "ui/Dialogs.h"

#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

bool onTop(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

TEST(DialogsInFrontTest, ADialogOpensOverAShownWindowThatStaysOnTop)
{
    QWidget plain;
    plain.show();
    QWidget setup;
    setup.setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // Nothing stays on top: the dialog is left as it is.
    QMessageBox first(ui::dialogParent());
    ui::keepDialogInFront(&first);
    EXPECT_FALSE(onTop(first));
    EXPECT_NE(ui::dialogParent(), &setup);

    // While the window that stays on top is shown, the dialog opens over it
    // and stays on top itself.
    setup.show();
    ASSERT_EQ(ui::dialogParent(), &setup);
    QMessageBox second(ui::dialogParent());
    ui::keepDialogInFront(&second);
    EXPECT_TRUE(onTop(second));
    EXPECT_EQ(second.parentWidget(), &setup);

    setup.hide();
    EXPECT_NE(ui::dialogParent(), &setup);
}

} // namespace
