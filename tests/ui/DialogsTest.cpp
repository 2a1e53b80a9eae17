// The Qt dialogs open in front of every window: a message shown while a
// window that stays on top is open (the set-up window) is not hidden behind it.
#include "ui/Dialogs.h"

#include <QApplication>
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

// Two windows that stay on top (the entry screen and a set-up window over
// it): a dialog asked from the one the operator works in opens over that
// one, so the other is not brought up over it.
TEST(DialogsInFrontTest, ADialogBelongsToTheWindowKeptOnTopThatIsActive)
{
    QWidget entry;
    entry.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    entry.show();
    QWidget setup;
    setup.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setup.show();
    for (QWidget* working : {&setup, &entry}) {
        QApplication::setActiveWindow(working);
        ASSERT_EQ(QApplication::activeWindow(), working);
        QMessageBox box(ui::dialogParent());
        ui::keepDialogInFront(&box);
        EXPECT_EQ(box.parentWidget(), working);
        EXPECT_TRUE(onTop(box));
    }
}

} // namespace
