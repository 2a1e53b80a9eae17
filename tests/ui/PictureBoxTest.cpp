#include "ui/PictureBox.h"
#include "ui/Twips.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QRgb at(const ui::PictureBox& p, int x, int y) { return p.image().pixel(x, y) & 0xFFFFFF; }

TEST(PictureBoxTest, LinesLeaveOutTheirEndPointAndBoxesKeepBothCorners)
{
    ui::PictureBox p;
    p.resize(20, 20);
    p.setBackColor(Qt::white);
    p.Line(0, 15, 150, 15, Qt::red); // pixels 0..9 of row 1
    EXPECT_EQ(at(p, 0, 1), 0xFF0000u);
    EXPECT_EQ(at(p, 9, 1), 0xFF0000u);
    EXPECT_EQ(at(p, 10, 1), 0xFFFFFFu);

    p.setFillColor(Qt::blue);
    p.setFillStyle(ui::PictureBox::FillSolid);
    p.Box(45, 45, 150, 150, Qt::green); // pixels 3..10, both corners
    EXPECT_EQ(at(p, 3, 3), 0x00FF00u);
    EXPECT_EQ(at(p, 10, 10), 0x00FF00u);
    EXPECT_EQ(at(p, 6, 6), 0x0000FFu);
    EXPECT_EQ(at(p, 11, 11), 0xFFFFFFu);
    p.setFillStyle(ui::PictureBox::FillTransparent);
    p.Box(45, 45, 150, 150, Qt::black);
    EXPECT_EQ(at(p, 6, 6), 0x0000FFu);

    EXPECT_FALSE(p.Point(-15, 0).isValid());
    EXPECT_FALSE(p.Point(300, 0).isValid());
    EXPECT_EQ(p.Point(90, 90), QColor(0, 0, 255));
}

// A picture inside a window not yet shown has its size at once, and what
// is drawn then is still there when the window comes up.
TEST(PictureBoxTest, DrawingBeforeTheWindowIsShownKeepsItsPlace)
{
    QWidget window;
    auto* p = new ui::PictureBox(&window);
    p->setGeometry(0, 0, 22, 129);
    EXPECT_EQ(p->ScaleWidth(), 330);
    EXPECT_EQ(p->ScaleHeight(), 1935);
    p->Line(0, 1920, 330, 1920, Qt::red); // the bottom row
    EXPECT_EQ(p->image().size(), QSize(22, 129));
    window.show();
    EXPECT_EQ(at(*p, 21, 128), 0xFF0000u);
}

TEST(PictureBoxTest, PrintMovesToTheNextLineAndPointerEventsComeInTwips)
{
    ui::PictureBox p;
    p.resize(100, 60);
    p.setCurrentX(300);
    p.setCurrentY(45);
    p.Print("x");
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_EQ(p.CurrentY(), 45 + p.TextHeight("x"));

    p.show();
    QSignalSpy down(&p, &ui::PictureBox::MouseDown);
    QTest::mousePress(&p, Qt::RightButton, Qt::ShiftModifier, QPoint(4, 6));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][0].value<qint16>(), 2);
    EXPECT_EQ(down[0][1].value<qint16>(), 1);
    EXPECT_EQ(down[0][2].toFloat(), 60.0f);
    EXPECT_EQ(down[0][3].toFloat(), 90.0f);
    // Let go, so no button stays held for QTest's later mouse events.
    QTest::mouseRelease(&p, Qt::RightButton, Qt::ShiftModifier, QPoint(4, 6));
}

} // namespace
