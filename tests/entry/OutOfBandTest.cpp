// The out-of-band notice: above every window and centred when loaded, left
// alone while the program shuts down, kept where the operator moved it while
// only hidden, and centred anew after "Close".
#include "TestSupport.h"

#include "core/startup/StartupState.h"
#include "entry/OutOfBandF.h"
#include "ui/Form.h"
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

class OutOfBandTest : public ::testing::Test
{
protected:
    void TearDown() override { ui::resetForms(); }
    // In pixels, as the window is placed: twips round to whole pixels.
    static QPoint centre(const OutOfBandF& f)
    {
        const QRect area = QGuiApplication::primaryScreen()->geometry();
        return {ui::toPixels(ui::toTwips(area.width()) / 2 - f.Width() / 2),
                ui::toPixels(ui::toTwips(area.height()) / 2 - f.Height() / 2)};
    }
    static QPoint at(const OutOfBandF& f) { return {ui::toPixels(f.Left()), ui::toPixels(f.Top())}; }
};

TEST_F(OutOfBandTest, LoadPutsTheNoticeOnTopInTheCentreAndCloseUnloadsIt)
{
    OutOfBandF* f = ui::form<OutOfBandF>();
    f->Show();
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(at(*f), centre(*f));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("OUT OF BAND FOR YOUR LICENSE"));

    // Hidden by a frequency change and shown again: where the operator put it.
    f->Move(150, 300);
    f->Hide();
    f->Show();
    EXPECT_EQ(QPoint(f->Left(), f->Top()), QPoint(150, 300));

    f->Command1->click();
    EXPECT_FALSE(ui::isLoaded<OutOfBandF>());
    OutOfBandF* again = ui::form<OutOfBandF>();
    again->Show();
    EXPECT_EQ(at(*again), centre(*again));
}

TEST_F(OutOfBandTest, LoadDuringShutdownNeitherRaisesNorMovesIt)
{
    ShuttingDown = -1;
    OutOfBandF* f = ui::form<OutOfBandF>();
    f->Show();
    EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NE(at(*f), centre(*f));
}

} // namespace
