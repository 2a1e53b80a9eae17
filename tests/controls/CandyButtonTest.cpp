/*
 * Checks an owner-drawn button widget from outside: its outline, painted pixels, properties, saved
 * state, events and accessibility. The fixture places a button on a magenta window, feeds it
 * hand-made mouse, key and focus events, and then looks at rendered pixels, at lastLook() or at a
 * recorded list of signals. Much of the behaviour depends on state carried from one event to the
 * next (pointer over, focus, checked, enabled), so the order of the sends inside a test is part of
 * what is tested. The shape functions are static and are tested without a window.
 */
#include "controls/CandyButton.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using ColorMath::OleColor;
using ColorMath::RGB;

namespace {

// Pixels equal to this colour are read as "the button painted nothing here", so a test that relies
// on it must not give the button this colour.
constexpr OleColor kHostColour = RGB(255, 0, 255);
// Position of the button in its window. Events sent to the button use its own coordinates; events
// sent through the window handle must add this offset, as the double-click tests do.
const QPoint kAt(10, 10);

// Drops the alpha byte, so that a pixel compares equal to a plain RGB() value.
OleColor colourOf(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }

// A window with a magenta background holding buttons at (10, 10), so that
// whatever the button's outline leaves out shows magenta when rendered.
class CandyButtonTest : public ::testing::Test
{
protected:
    // The window is shown before it has any button. Qt does not show children added to a visible
    // window by itself, which is why make() calls show() on the button.
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        QPalette pal = host->palette();
        pal.setColor(QPalette::Window, ColorMath::ToQColor(kHostColour));
        host->setPalette(pal);
        host->setAutoFillBackground(true);
        host->resize(240, 120);
        host->show();
    }

    // The properties are read in the constructor, before the size is set, so the outline and
    // radius that tests see must come from the later resize. The window owns the button; tests
    // that loop over cases delete it themselves, because the next one is placed on the same spot.
    CandyButton* make(const PropertyBag& bag, QSize size = QSize(40, 23))
    {
        auto* b = new CandyButton(bag, host.get());
        b->setGeometry(QRect(kAt, size));
        b->show();
        return b;
    }

    // The button as it shows inside its window, pixel (x, y) of the button
    // at (x, y) of the image.
    QImage shot(const CandyButton* b) const
    {
        // The whole window is rendered and then cut to the button, because only this way do the
        // mask and the background behind it show. The black fill keeps an area that nobody painted
        // from passing as magenta.
        QImage img(host->size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        host->render(&img);
        return img.copy(b->geometry());
    }

    // Delivers the event directly and synchronously, without looking up which widget lies under
    // the point. Positions outside the button therefore still reach it, as in a drag with the
    // button held. `button` is the one that caused the event, `buttons` those held afterwards: a
    // left press passes Left and Left, its release Left and NoButton.
    static void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
        QApplication::sendEvent(w, &e);
    }
    static void move(QWidget* w, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton,
                     Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(w, QEvent::MouseMove, pos, Qt::NoButton, buttons, mods);
    }
    static void leave(QWidget* w)
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
    // Only the widget's handler runs; the application's real focus widget stays as it was. Tests
    // read the button's own HasFocus() for this reason.
    static void focus(QWidget* w, bool in)
    {
        QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(w, &e);
    }
    // A held key arrives as repeated press and release pairs with autoRepeat set; only the last
    // release comes without it.
    static void key(QWidget* w, QEvent::Type type, int keyCode, bool autoRepeat = false)
    {
        QKeyEvent e(type, keyCode, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(w, &e);
    }

    // Destroying the window at the end of a test also destroys the buttons still parented to it.
    std::unique_ptr<QWidget> host;
};

// Records the button's events in the order they come.
struct EventLog
{
    // The connections capture `this` and have no context object, so Qt does not cut them when the
    // log goes away. The log must stay at its address for as long as the button may still emit.
    explicit EventLog(CandyButton* b)
    {
        QObject::connect(b, &CandyButton::Click, [this] { events.push_back("Click"); });
        QObject::connect(b, &CandyButton::DblClick, [this] { events.push_back("DblClick"); });
        QObject::connect(b, &CandyButton::MouseEnter, [this] { events.push_back("Enter"); });
        QObject::connect(b, &CandyButton::MouseLeave, [this] { events.push_back("Leave"); });
        // Arguments are written as button, shift state, x, y: a left press with Shift held at (5,
        // 6) becomes "Down 1 1 5 6".
        QObject::connect(b, &CandyButton::MouseDown, [this](qint16 btn, qint16 shift, float x, float y) {
            events.push_back(QStringLiteral("Down %1 %2 %3 %4").arg(btn).arg(shift).arg(x).arg(y).toStdString());
        });
        QObject::connect(b, &CandyButton::MouseUp, [this](qint16 btn, qint16 shift, float x, float y) {
            events.push_back(QStringLiteral("Up %1 %2 %3 %4").arg(btn).arg(shift).arg(x).arg(y).toStdString());
        });
        // Moves are recorded without their arguments, since the tests compare only their number
        // and their place among the other events.
        QObject::connect(b, &CandyButton::MouseMove, [this](qint16, qint16, float, float) { events.push_back("Move"); });
    }
    std::vector<std::string> events;
};

// --- Shape --------------------------------------------------------------

TEST_F(CandyButtonTest, CornerRadiusFollowsTheStyleAndSize)
{
    // STYLE 5 is held to half the width: 10 wide gives 5. STYLE 3 is not: 20 wide keeps 12. STYLE
    // 6 follows the shorter side, a third of it in these cases: 90x24 gives 24 / 3 = 8 and 12x60
    // gives 12 / 3 = 4.
    struct Case { int style; QSize size; int radius; };
    const Case cases[] = {
        {2, {40, 23}, 12}, {4, {40, 23}, 12}, {5, {40, 23}, 12}, {5, {10, 23}, 5},
        {3, {20, 23}, 12}, {3, {90, 60}, 12}, {6, {90, 24}, 8},  {7, {90, 24}, 7},
        {6, {12, 60}, 4},  {7, {2, 2}, 1},
    };
    for (const auto& c : cases) {
        CandyButton* b = make({{"Style", c.style}}, c.size);
        EXPECT_EQ(b->CornerRadius(), c.radius) << "STYLE " << c.style << " " << c.size.width() << "x" << c.size.height();
        EXPECT_TRUE(b->InnerShape().has_value());
        delete b;
    }
}

TEST_F(CandyButtonTest, ClassicAndFlatLooksHaveNoOutlineAndKeepTheLastRadius)
{
    CandyButton* b = make({{"Style", 2}});
    ASSERT_EQ(b->CornerRadius(), 12);
    ASSERT_FALSE(b->mask().isEmpty());
    // Leaving the rounded looks clears the mask and the inner shape but not the radius.
    // CornerRadius() alone therefore does not tell whether the button is rounded now; InnerShape()
    // does.
    b->setSTYLE(0);
    EXPECT_TRUE(b->mask().isEmpty());
    EXPECT_FALSE(b->InnerShape().has_value());
    EXPECT_EQ(b->CornerRadius(), 12);
    // A new button that never had a rounded look has no radius yet.
    EXPECT_EQ(make({{"Style", 1}})->CornerRadius(), 0);
}

TEST_F(CandyButtonTest, RoundedOutlineLeavesTheCornersOut)
{
    // The outline is shifted by one pixel: column 0 and row 0 are outside even at the middle of a
    // side, while the last column (39) and the last row (22) are inside.
    CandyButton* b = make({{"Style", 2}}, QSize(40, 23));
    const QRegion outline = b->mask();
    for (QPoint out : {QPoint(0, 11), QPoint(20, 0), QPoint(0, 0), QPoint(39, 0)})
        EXPECT_FALSE(outline.contains(out)) << out.x() << "," << out.y();
    for (QPoint in : {QPoint(1, 11), QPoint(39, 11), QPoint(20, 22), QPoint(20, 1)})
        EXPECT_TRUE(outline.contains(in)) << in.x() << "," << in.y();

    // What is outside shows the window behind the button.
    const QImage img = shot(b);
    EXPECT_EQ(colourOf(img.pixel(0, 11)), kHostColour);
    EXPECT_EQ(colourOf(img.pixel(20, 0)), kHostColour);
    EXPECT_NE(colourOf(img.pixel(1, 11)), kHostColour);
    EXPECT_NE(colourOf(img.pixel(20, 22)), kHostColour);
}

// The scanned outline holds exactly the pixels the rounded test admits,
// for every size where the radius is at most half the width.
TEST(CandyButtonShapeTest, ScannedRegionMatchesThePixelTest)
{
    struct Case { int w, h, r; };
    const Case cases[] = {{40, 23, 12}, {41, 23, 12}, {90, 24, 8}, {90, 24, 7}, {20, 10, 5},
                          {24, 60, 12}, {3, 3, 1},    {120, 33, 17}, {25, 25, 12}};
    for (const auto& c : cases) {
        // The scan runs from -1 to the width and height inclusive, so a one-pixel frame around the
        // rectangle is compared too and the region may not spill over. Mismatches are counted,
        // giving one message per size instead of one per pixel.
        const QRegion region = CandyButton::RoundRegion(0, 0, c.w, c.h, c.r);
        int mismatches = 0;
        for (int y = -1; y <= c.h; ++y)
            for (int x = -1; x <= c.w; ++x) {
                // The bounds are tested here first, so that a pixel outside the rectangle is
                // expected to be absent whatever InShape answers for it.
                const bool test = x >= 0 && y >= 0 && x < c.w && y < c.h && CandyButton::InShape(x, y, 0, 0, c.w, c.h, c.r);
                if (region.contains(QPoint(x, y)) != test)
                    ++mismatches;
            }
        EXPECT_EQ(mismatches, 0) << c.w << "x" << c.h << " r " << c.r;
    }
}

TEST(CandyButtonShapeTest, PixelTestEdges)
{
    // The first column and row are never inside, the last ones are.
    EXPECT_FALSE(CandyButton::InShape(0, 11, 0, 0, 40, 23, 12));
    EXPECT_FALSE(CandyButton::InShape(20, 0, 0, 0, 40, 23, 12));
    EXPECT_TRUE(CandyButton::InShape(39, 11, 0, 0, 40, 23, 12));
    EXPECT_TRUE(CandyButton::InShape(20, 22, 0, 0, 40, 23, 12));
    EXPECT_FALSE(CandyButton::InShape(40, 11, 0, 0, 40, 23, 12));
    EXPECT_FALSE(CandyButton::InShape(20, 23, 0, 0, 40, 23, 12));
    // The arc: |b - r| < rnd(sqrt(r*r - a*a)).
    EXPECT_TRUE(CandyButton::InCorner(0, 12, 12));
    // With a = 0 and r = 12 the limit is 12. b = 0 gives |0 - 12| = 12, which is not less than 12,
    // so it is out; b = 1 gives 11 and is in.
    EXPECT_FALSE(CandyButton::InCorner(0, 0, 12));
    EXPECT_TRUE(CandyButton::InCorner(0, 1, 12));
    // Here a is greater than r: 12 * 12 - 13 * 13 = -25 has no real root, and the answer must
    // still be a plain false.
    EXPECT_FALSE(CandyButton::InCorner(13, 12, 12));
    EXPECT_FALSE(CandyButton::InCorner(12, 12, 12)); // rnd(0) = 0
}

TEST(CandyButtonShapeTest, ToggleFlipsPixelsWithCornersInAnyOrder)
{
    QRegion r(0, 0, 10, 10);
    CandyButton::ToggleRect(r, 8, 6, 2, 4); // the rectangle 2..7 x 4..5
    EXPECT_FALSE(r.contains(QPoint(2, 4)));
    EXPECT_FALSE(r.contains(QPoint(7, 5)));
    EXPECT_TRUE(r.contains(QPoint(8, 5)));
    EXPECT_TRUE(r.contains(QPoint(2, 6)));
    // The same rectangle named from its other corner. Toggling is its own inverse, so the region
    // is whole again only if both calls covered exactly the same pixels.
    CandyButton::ToggleRect(r, 2, 4, 8, 6);
    EXPECT_EQ(r, QRegion(0, 0, 10, 10));
    CandyButton::ToggleRect(r, 3, 3, 3, 9); // empty: nothing changes
    EXPECT_EQ(r, QRegion(0, 0, 10, 10));
}

// --- Painting -------------------------------------------------------------

// The border ring of the rounded looks: face colour moved towards white or
// black by BorderBrightness; pixel (1, 11) lies on it.
TEST_F(CandyButtonTest, BorderRingTakesTheFaceColourByLookAndBrightness)
{
    // Three different colours, so that the ring pixel tells which of them the face was painted
    // with. At brightness 50 each channel goes half the way to white: (80 + 255) / 2 = 167, (153 +
    // 255) / 2 = 204, (233 + 255) / 2 = 244.
    const OleColor up = RGB(80, 153, 233), down = RGB(16, 103, 160), hover = RGB(144, 192, 255);
    struct Case { int style; int brightness; OleColor expected; };
    const Case cases[] = {
        {2, 0, up}, {2, 100, RGB(255, 255, 255)}, {2, -100, RGB(0, 0, 0)}, {7, 50, RGB(167, 204, 244)},
        {4, 0, up}, {5, 0, up},
    };
    for (const auto& c : cases) {
        CandyButton* b = make({{"Style", c.style},
                               {"Caption", ""},
                               {"ColorButtonUp", up},
                               {"ColorButtonDown", down},
                               {"ColorButtonHover", hover},
                               {"BorderBrightness", c.brightness}});
        EXPECT_EQ(colourOf(shot(b).pixel(1, 11)), c.expected) << "STYLE " << c.style << " " << c.brightness;
        delete b;
    }
    // Pressed and checked show the down colour, the pointer over the hover colour.
    CandyButton* b = make({{"Style", 2}, {"Caption", ""}, {"ColorButtonUp", up}, {"ColorButtonDown", down},
                           {"ColorButtonHover", hover}});
    send(b, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(colourOf(shot(b).pixel(1, 11)), down);
    send(b, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    move(b, {5, 5});
    EXPECT_EQ(colourOf(shot(b).pixel(1, 11)), hover);
    // The pointer is still over the button here, so this also shows that the checked face wins
    // over the hover face.
    b->setChecked(true);
    EXPECT_EQ(colourOf(shot(b).pixel(1, 11)), down);
}

TEST_F(CandyButtonTest, DisabledCandyFaceIsGreyWhateverItsColours)
{
    CandyButton* b = make({{"Style", 3}, {"Caption", ""}, {"ColorButtonUp", RGB(200, 0, 0)}, {"Enabled", false}},
                          QSize(60, 23));
    const QImage img = shot(b);
    EXPECT_EQ(colourOf(img.pixel(1, 11)), RGB(192, 192, 176));
    // Nothing of the stored face colour is left anywhere.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_NE(colourOf(img.pixel(x, y)), RGB(200, 0, 0)) << x << "," << y;
    // The grey is only how the disabled face is painted. The stored colour is untouched and
    // returns at the same pixel once the button is enabled.
    b->setEnabled(true);
    EXPECT_EQ(colourOf(shot(b).pixel(1, 11)), RGB(200, 0, 0));
}

TEST_F(CandyButtonTest, GlassLookHasADarkRing)
{
    const OleColor face = RGB(100, 60, 200);
    // ColorBright is not given, so its default RGB(176, 237, 255) applies; it is the colour
    // blended into the middle row below.
    CandyButton* b = make({{"Style", 6}, {"Caption", ""}, {"ColorButtonUp", face}, {"Enabled", false}}, QSize(90, 24));
    const QImage img = shot(b);
    // (45, 22) is inside the outer rounded rectangle but not the inner one.
    EXPECT_EQ(colourOf(img.pixel(45, 22)), ColorMath::Blend(ColorMath::Black, face, 50));
    // The middle row keeps the face colour: a disabled glass button keeps its colours.
    EXPECT_EQ(colourOf(img.pixel(45, 12)), ColorMath::Blend(face, RGB(176, 237, 255), 4));
}

TEST_F(CandyButtonTest, ClassicLookByState)
{
    CandyButton* b = make({{"Style", 0}, {"Caption", ""}}, QSize(60, 23));
    // Last column and last row of the 60x23 button. The light gradient has h1 - 3 = 19 steps: red
    // falls from 255 to 236, exactly 1 a row, and green and blue fall by 20 / 19 and 25 / 19,
    // which also round to 254 on row 1.
    const int w1 = 59, h1 = 22;
    QImage img = shot(b);
    const QImage normal = img;
    // Chamfered blue frame; the very corner shows the window behind.
    EXPECT_EQ(colourOf(img.pixel(0, 0)), kHostColour);
    EXPECT_EQ(colourOf(img.pixel(1, 0)), RGB(122, 149, 168));
    EXPECT_EQ(colourOf(img.pixel(1, 1)), RGB(37, 87, 131));
    EXPECT_EQ(colourOf(img.pixel(0, 11)), RGB(0, 60, 116));
    EXPECT_EQ(colourOf(img.pixel(w1, 11)), RGB(0, 60, 116));
    EXPECT_EQ(colourOf(img.pixel(30, h1)), RGB(0, 60, 116));
    // Row 1 of the light gradient: white to (236, 235, 230) over H1 - 3 rows.
    EXPECT_EQ(colourOf(img.pixel(30, 1)), RGB(254, 254, 254));
    // The gradient of the other looks ends one row above the bottom row.
    EXPECT_EQ(colourOf(img.pixel(0, h1)), kHostColour);
    // Focused and pointer-over add their inner edges on row 1.
    focus(b, true);
    EXPECT_EQ(colourOf(shot(b).pixel(30, 1)), RGB(206, 231, 255));
    // The focus is still on, so row 1 now shows that the pointer-over edge takes the place of the
    // focus edge instead of mixing with it.
    move(b, {5, 5});
    EXPECT_EQ(colourOf(shot(b).pixel(30, 1)), RGB(255, 240, 202));
    EXPECT_EQ(colourOf(shot(b).pixel(30, h1 - 1)), RGB(229, 151, 0));
    // Both the pointer and the focus must be gone before the comparison below: it covers the whole
    // image, and either inner edge would make it differ from the first shot.
    leave(b);
    focus(b, false);
    // Checked looks exactly like normal.
    b->setChecked(true);
    EXPECT_EQ(shot(b), normal);
    b->setChecked(false);
    // Pressed: the last gradient row is the bottom row, under the frame.
    send(b, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    img = shot(b);
    EXPECT_EQ(colourOf(img.pixel(30, 1)), RGB(209, 204, 193));
    EXPECT_EQ(colourOf(img.pixel(0, h1)), RGB(247, 246, 245)); // 4/3 of the way from (226, 226, 218)
}

TEST_F(CandyButtonTest, FlatLookShowsOnlyTheWindowUntilPressedHoveredOrChecked)
{
    CandyButton* b = make({{"Style", 1}, {"Caption", ""}}, QSize(50, 20));
    // Renders anew on each call, so it can be asked again after every change of state.
    auto allHost = [&] {
        const QImage img = shot(b);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (colourOf(img.pixel(x, y)) != kHostColour)
                    return false;
        return true;
    };
    EXPECT_TRUE(allHost());
    focus(b, true);
    // The flat look paints nothing for focus, so the picture alone could not show that the event
    // arrived; lastLook() does.
    EXPECT_EQ(b->lastLook(), CandyButton::LookFocused);
    EXPECT_TRUE(allHost());
    move(b, {5, 5});
    EXPECT_FALSE(allHost());
    EXPECT_EQ(colourOf(shot(b).pixel(0, 10)), RGB(206, 206, 195));
    leave(b);
    b->setChecked(true);
    const QImage img = shot(b);
    EXPECT_EQ(colourOf(img.pixel(25, 10)), RGB(255, 255, 255));
    EXPECT_EQ(colourOf(img.pixel(0, 10)), RGB(122, 152, 175));
    EXPECT_EQ(colourOf(img.pixel(1, 0)), RGB(203, 213, 214));
}

TEST_F(CandyButtonTest, StyleOutsideTheLooksPaintsNoFace)
{
    // A STYLE without a look of its own still paints its caption and icon. The tests below use 9
    // for this reason: whatever is not magenta then belongs to the caption or the icon.
    CandyButton* b = make({{"Style", 9}, {"Caption", ""}}, QSize(30, 15));
    const QImage img = shot(b);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(colourOf(img.pixel(x, y)), kHostColour) << x << "," << y;
}

// --- Caption and icon -------------------------------------------------------

class CandyButtonFaceTest : public CandyButtonTest
{
protected:
    // Without antialiasing the glyph pixels have exactly the caption colour. Smoothed edges would
    // be blends, which boxOf() does not match.
    static QFont sharpFont()
    {
        QFont f = QApplication::font();
        f.setPointSize(10);
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    }
    static PicturePtr square(QColor colour, int size = 10)
    {
        QImage img(size, size, QImage::Format_ARGB32);
        img.fill(colour);
        return std::make_shared<ButtonPicture>(ButtonPicture::Icon, img);
    }
    // Bounding box of the pixels of one colour.
    static QRect boxOf(const QImage& img, OleColor colour)
    {
        // A null rectangle joined with another gives the other, so the box starts at the first
        // match. If the colour does not occur, the result stays null.
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (colourOf(img.pixel(x, y)) == colour)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // Answers 1 if the colour occurs at all and 0 if it does not; it is not a number of pixels.
    static int count(const QImage& img, OleColor colour) { return boxOf(img, colour).isNull() ? 0 : 1; }
};

TEST_F(CandyButtonFaceTest, IconPlacesByAlignment)
{
    const OleColor red = RGB(255, 0, 0);
    // Alignment 0 lands one pixel right of the exact centre: (60 - 10) / 2 + 1 = 26, while
    // alignment 1 gives 25. Right alignment is 60 - 10 - 8 = 42, or 60 - 10 - 12 = 38 with the
    // radius as margin. Pressing moves the icon by one pixel both ways: (26, 11) becomes (27, 12).
    // Alignments 7 and -1 fall back to the top left corner.
    struct Case { int style; int alignment; bool pressed; QPoint at; };
    // 60 x 30 button, 10 x 10 icon, no caption; margin 8 without a rounded
    // look, the corner radius (12) on STYLE 3.
    const Case cases[] = {
        {9, 0, false, {26, 11}}, {9, 1, false, {25, 11}}, {9, 2, false, {8, 11}}, {9, 3, false, {42, 11}},
        {9, 7, false, {0, 0}},   {9, 0, true, {27, 12}},  {9, -1, true, {1, 1}},  {3, 2, false, {12, 11}},
        {3, 3, false, {38, 11}},
    };
    for (const auto& c : cases) {
        CandyButton* b = make({{"Style", c.style}, {"Caption", ""}, {"PictureAlignment", c.alignment},
                               {"Picture", QVariant::fromValue(square(Qt::red))}},
                              QSize(60, 30));
        if (c.pressed)
            send(b, QEvent::MouseButtonPress, {30, 15}, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(boxOf(shot(b), red), QRect(c.at, QSize(10, 10)))
            << "STYLE " << c.style << " alignment " << c.alignment << (c.pressed ? " pressed" : "");
        delete b;
    }
}

TEST_F(CandyButtonFaceTest, CaptionColourByStateAndEnabled)
{
    const OleColor fore = RGB(200, 0, 0), high = RGB(0, 0, 200);
    CandyButton* b = make({{"Style", 9}, {"Caption", "WWW"}, {"Font", sharpFont()}, {"ForeColor", fore},
                           {"CaptionHighLite", true}, {"CaptionHighLiteColor", high}},
                          QSize(80, 30));
    QImage img = shot(b);
    const QRect text = boxOf(img, fore);
    ASSERT_FALSE(text.isNull());
    // Centred: the caption starts at |SW / 2 - tw / 2| (its first glyph may
    // start a pixel or two further in).
    const int tw = QFontMetrics(sharpFont()).size(Qt::TextShowMnemonic, "WWW").width();
    EXPECT_GE(text.left(), std::abs(40 - tw / 2));
    EXPECT_LE(text.left(), std::abs(40 - tw / 2) + 2);
    EXPECT_EQ(count(img, high), 0);

    move(b, {5, 5});
    img = shot(b);
    EXPECT_EQ(count(img, fore), 0);
    // An equal box means that the highlight changes the colour of the caption but does not move
    // it.
    EXPECT_EQ(boxOf(img, high), text);
    leave(b);

    // Disabled: embossed in the light and shadow colours, never the own colours.
    b->setEnabled(false);
    move(b, {5, 5});
    img = shot(b);
    EXPECT_EQ(count(img, fore), 0);
    EXPECT_EQ(count(img, high), 0);
    // A system colour is an index and not a pixel value. Going to QColor and back resolves it to
    // the plain RGB that colourOf() gives.
    const OleColor shadow = ColorMath::FromQColor(ColorMath::ToQColor(ColorMath::sys::ButtonShadow));
    EXPECT_EQ(boxOf(img, shadow), text);
}

TEST_F(CandyButtonFaceTest, IconHighlightAndDisabledIcon)
{
    const OleColor tint = RGB(0, 255, 0);
    CandyButton* b = make({{"Style", 9}, {"Caption", ""}, {"IconHighLite", true}, {"IconHighLiteColor", tint},
                           {"Picture", QVariant::fromValue(square(Qt::red))}},
                          QSize(60, 30));
    move(b, {5, 5});
    QImage img = shot(b);
    EXPECT_EQ(boxOf(img, tint), QRect(26, 11, 10, 10));
    EXPECT_EQ(count(img, RGB(255, 0, 0)), 0);
    b->setEnabled(false);
    // A fresh move with the pointer inside gives the button the chance to paint its highlight, so
    // the missing tint is due to the disabled state and not to a missing event.
    move(b, {6, 6});
    img = shot(b);
    EXPECT_EQ(count(img, tint), 0);
    EXPECT_EQ(count(img, RGB(255, 0, 0)), 0);
    const OleColor shadow = ColorMath::FromQColor(ColorMath::ToQColor(ColorMath::sys::ButtonShadow));
    EXPECT_EQ(boxOf(img, shadow), QRect(26, 11, 10, 10));
}

// --- Properties -------------------------------------------------------------

TEST_F(CandyButtonTest, HandWrittenColourEndsTheSchemeAndSchemesSetFourColours)
{
    CandyButton* b = make({{"ColorScheme", 3}});
    QSignalSpy changed(b, &CandyButton::PropertyChanged);
    // Two signals come from one call, in this order: the scheme drops to 0 first, then the colour
    // changes. The signals carry the "m_" names, not those of the properties.
    b->setColorButtonUp(RGB(1, 2, 3));
    EXPECT_EQ(b->ColorScheme(), 0);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toString(), "m_ColorScheme");
    EXPECT_EQ(changed[1][0].toString(), "m_ColorButtonUp");

    for (int scheme = 1; scheme <= 6; ++scheme) {
        b->setColorScheme(scheme);
        const auto s = CandyButton::SchemeColors(scheme);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(b->ColorScheme(), scheme);
        EXPECT_EQ(b->ColorButtonUp(), s->up);
        EXPECT_EQ(b->ColorButtonHover(), s->hover);
        EXPECT_EQ(b->ColorButtonDown(), s->down);
        EXPECT_EQ(b->ColorBright(), s->bright);
    }
    EXPECT_EQ(CandyButton::SchemeColors(3)->down, RGB(0, 0, 240));
    EXPECT_EQ(CandyButton::SchemeColors(5)->down, RGB(0, 192, 0));
    // Holds the colour of scheme 6, the last one set. A number outside 1 to 6 is stored as it is
    // and leaves the colours alone.
    const OleColor up = b->ColorButtonUp();
    for (int none : {0, 7, -1}) {
        b->setColorScheme(none);
        EXPECT_EQ(b->ColorScheme(), none);
        EXPECT_EQ(b->ColorButtonUp(), up);
    }
}

TEST_F(CandyButtonTest, ColoursReadBackExactly)
{
    CandyButton* b = make({});
    // Values with the high bit set denote system colours and must come back unresolved; the setter
    // may neither mask nor convert what it is given.
    for (OleColor c : {0x80000005u, 0x00123456u, 0xFFFFFFFFu, 0u}) {
        b->setColorButtonUp(c);
        EXPECT_EQ(b->ColorButtonUp(), c);
    }
}

TEST_F(CandyButtonTest, UnchangedStyleOrAlignmentDoesNothing)
{
    CandyButton* b = make({{"Style", 2}, {"PictureAlignment", 1}});
    // Serves as a marker: a repaint caused by a property resets the look to normal even with the
    // focus on. If LookFocused is still there after the setters, nothing was repainted.
    focus(b, true);
    QSignalSpy changed(b, &CandyButton::PropertyChanged);
    b->setSTYLE(2);
    b->setPictureAlignment(1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(b->lastLook(), CandyButton::LookFocused); // not repainted
    b->setSTYLE(3);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(b->lastLook(), CandyButton::LookNormal);
}

TEST_F(CandyButtonTest, BorderBrightnessClampsOnlyThroughItsSetter)
{
    // A saved value is taken without a limit. The first case then writes 250 over the stored 250
    // and must still end at 100, so the setter may not skip a value merely because it equals the
    // current one.
    CandyButton* b = make({{"BorderBrightness", 250}});
    EXPECT_EQ(b->BorderBrightness(), 250);
    const std::pair<int, int> cases[] = {{250, 100}, {-300, -100}, {50, 50}, {-100, -100}};
    for (const auto& [in, out] : cases) {
        b->setBorderBrightness(in);
        EXPECT_EQ(b->BorderBrightness(), out) << in;
    }
}

TEST_F(CandyButtonTest, CheckedLookDependsOnThePointer)
{
    CandyButton* b = make({{"Style", 2}});
    focus(b, true);
    move(b, {5, 5});
    b->setChecked(true);
    EXPECT_EQ(b->lastLook(), CandyButton::LookChecked);
    b->setChecked(false);
    EXPECT_EQ(b->lastLook(), CandyButton::LookOver);
    // With the focus on, leaving shows the focused look. Checking and unchecking afterwards loses
    // it: unchecking chooses only between pointer-over and normal.
    leave(b);
    b->setChecked(true);
    b->setChecked(false);
    EXPECT_EQ(b->lastLook(), CandyButton::LookNormal); // although it has the focus
    // A repainting property shows the normal face, even with the pointer over it.
    move(b, {5, 5});
    b->setCaption("Other");
    EXPECT_EQ(b->lastLook(), CandyButton::LookNormal);
}

TEST_F(CandyButtonTest, NothingIsPaintedBeforeThePropertiesAreRead)
{
    // This constructor takes no saved properties. Until ReadProperties() or InitProperties() has
    // run, setters store their values but paint nothing: lastLook() stays -1 and the surface null.
    auto* b = new CandyButton(host.get());
    b->setGeometry(QRect(kAt, QSize(40, 23)));
    b->show();
    b->setCaption("Early");
    b->setSTYLE(2);
    b->setChecked(true);
    EXPECT_FALSE(b->Ready());
    EXPECT_EQ(b->lastLook(), -1);
    EXPECT_TRUE(b->surface().isNull());
    b->ReadProperties({{"Caption", "Early"}});
    EXPECT_TRUE(b->Checked()); // a missing "Checked" keeps the current value
    // The button is ready now, so a property change paints. The face it takes is the checked one
    // here, because the early setChecked(true) was kept.
    b->setCaption("Now");
    EXPECT_EQ(b->lastLook(), CandyButton::LookChecked);
    EXPECT_FALSE(b->surface().isNull());
}

// --- Saved properties -------------------------------------------------------

TEST_F(CandyButtonTest, DefaultsAreLeftOutWhenSaving)
{
    CandyButton* b = make({});
    PropertyBag bag;
    b->WriteProperties(bag);
    // These eight are written even at their default values, and in this order; the other
    // properties appear only when they differ from their defaults.
    EXPECT_EQ(bag.names(), QStringList({"Checked", "ColorButtonHover", "ColorButtonUp", "ColorButtonDown",
                                        "BorderBrightness", "ColorBright", "DisplayHand", "ColorScheme"}));
    EXPECT_EQ(b->Caption(), "CandyButton");
    EXPECT_EQ(b->ColorButtonUp(), RGB(80, 153, 233));
    EXPECT_EQ(b->ColorButtonDown(), RGB(80, 153, 233));
    EXPECT_EQ(b->ColorButtonHover(), RGB(144, 192, 255));
    EXPECT_EQ(b->ColorBright(), RGB(176, 237, 255));
    EXPECT_EQ(b->IconHighLiteColor(), RGB(0, 255, 0));
    EXPECT_EQ(b->CaptionHighLiteColor(), RGB(0, 255, 0));
    EXPECT_TRUE(b->Enabled());
    EXPECT_EQ(b->font(), host->font());
}

TEST_F(CandyButtonTest, SavedPropertiesComeBackInAFreshButton)
{
    QFont f = host->font();
    f.setBold(true);
    auto pic = std::make_shared<ButtonPicture>(ButtonPicture::Bitmap, QImage(8, 8, QImage::Format_RGB32));
    CandyButton* a = make({});
    a->setEnabled(false);
    a->setFont(f);
    a->setCaption("&Tune");
    a->setIconHighLite(true);
    a->setIconHighLiteColor(RGB(1, 1, 1));
    a->setCaptionHighLite(true);
    a->setCaptionHighLiteColor(RGB(2, 2, 2));
    a->setForeColor(RGB(3, 3, 3));
    a->setPicture(pic);
    a->setPictureAlignment(2);
    a->setSTYLE(5);
    a->setChecked(true);
    a->setBorderBrightness(-40);
    a->setDisplayHand(true);
    // Comes last on purpose of the check: writing a button colour by hand after it would set the
    // scheme back to 0.
    a->setColorScheme(4);
    PropertyBag bag;
    a->WriteProperties(bag);
    // The 8 names that are always written plus the 11 set above to something other than their
    // defaults, from Enabled to Style.
    EXPECT_EQ(bag.count(), 19);

    CandyButton* b = make(bag);
    PropertyBag again;
    b->WriteProperties(again);
    for (const QString& name : bag.names())
        EXPECT_EQ(again.ReadProperty(name), bag.ReadProperty(name)) << name.toStdString();
    EXPECT_EQ(b->Picture(), pic); // the same object, shared
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    // The bag holds the scheme and its colours side by side. Reading the colours must not end the
    // scheme, as setting one through its setter does.
    EXPECT_EQ(b->ColorScheme(), 4);
    EXPECT_EQ(b->ColorButtonUp(), CandyButton::SchemeColors(4)->up);
}

TEST_F(CandyButtonTest, MissingSavedValuesTakeTheirDefaults)
{
    CandyButton* b = make({{"Caption", "CandyButton"}, {"ColorButtonDown", RGB(9, 9, 9)}});
    EXPECT_EQ(b->ColorButtonUp(), RGB(80, 153, 233));
    EXPECT_EQ(b->ColorButtonDown(), RGB(9, 9, 9));
    PropertyBag bag;
    b->WriteProperties(bag);
    EXPECT_FALSE(bag.contains("Caption")); // indistinguishable from no caption saved
    EXPECT_EQ(b->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CandyButtonTest, NewButtonWithoutSavedPropertiesTakesItsName)
{
    auto* b = new CandyButton(host.get());
    // The name has to be set before InitProperties(), which takes the caption from it.
    b->setObjectName("CandyButton7");
    b->setGeometry(QRect(kAt, QSize(40, 23)));
    b->InitProperties();
    EXPECT_TRUE(b->Ready());
    EXPECT_EQ(b->Caption(), "CandyButton7");
    // No defaults are filled in on this path: the colour is 0 and the button is disabled, whereas
    // reading an empty bag gives RGB(80, 153, 233) and an enabled button.
    EXPECT_EQ(b->ColorButtonUp(), 0u);
    EXPECT_FALSE(b->TrackingOn());
    EXPECT_FALSE(b->Enabled());
}

// --- Events ---------------------------------------------------------------

TEST_F(CandyButtonTest, ClickGivesDownUpClick)
{
    CandyButton* b = make({});
    EventLog log(b);
    QTest::mouseClick(b, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    std::vector<std::string> presses;
    for (const auto& e : log.events)
        if (e != "Move" && e != "Enter")
            presses.push_back(e);
    EXPECT_EQ(presses, (std::vector<std::string>{"Down 1 1 5 6", "Up 1 1 5 6", "Click"}));
    EXPECT_TRUE(b->HasFocus());
}

TEST_F(CandyButtonTest, RightButtonPressesButDoesNotClick)
{
    CandyButton* b = make({});
    EventLog log(b);
    // A right press shows the pressed face and reports Down and Up with button 2, but its release
    // adds no Click.
    send(b, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(b->lastLook(), CandyButton::LookPressed);
    send(b, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Down 2 0 5 5", "Up 2 0 5 5"}));
}

TEST_F(CandyButtonTest, DoubleClickGivesOneClickThenDblClick)
{
    CandyButton* b = make({});
    EventLog log(b);
    // Goes through the window, hence the offset by kAt. The second press is reported as DblClick
    // in place of a Down, and the second release gives an Up without another Click.
    QTest::mouseDClick(host->windowHandle(), Qt::LeftButton, Qt::NoModifier, kAt + QPoint(5, 5));
    std::vector<std::string> presses;
    for (const auto& e : log.events)
        if (e != "Move" && e != "Enter" && e != "Leave")
            presses.push_back(e);
    EXPECT_EQ(presses, (std::vector<std::string>{"Down 1 0 5 5", "Up 1 0 5 5", "Click", "DblClick", "Up 1 0 5 5"}));
}

TEST_F(CandyButtonTest, DisabledButtonRaisesOnlyEnterAndLeave)
{
    CandyButton* b = make({{"Enabled", false}});
    EventLog log(b);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseDClick(host->windowHandle(), Qt::LeftButton, Qt::NoModifier, kAt + QPoint(5, 5));
    key(b, QEvent::KeyPress, Qt::Key_Return);
    key(b, QEvent::KeyRelease, Qt::Key_Return);
    leave(b);
    // A disabled button still follows the pointer and shows the pointer-over look, though it
    // reports no Move.
    move(b, {6, 6});
    EXPECT_EQ(b->lastLook(), CandyButton::LookOver);
    leave(b);
    // A set, because only the kinds of events matter here, not how often the pointer came and
    // went.
    std::set<std::string> kinds(log.events.begin(), log.events.end());
    EXPECT_EQ(kinds, (std::set<std::string>{"Enter", "Leave"}));
}

TEST_F(CandyButtonTest, EnterKeyPressesOnEveryRepeatAndClicksOnRelease)
{
    CandyButton* b = make({});
    EventLog log(b);
    // Three presses, the first and two repeats, give three Downs; the two repeated releases are
    // ignored, and the final one gives Up and Click. Return and Enter count as the same key, and
    // both are reported as the left button at (0, 0).
    key(b, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(b->lastLook(), CandyButton::LookPressed);
    key(b, QEvent::KeyRelease, Qt::Key_Return, true);
    key(b, QEvent::KeyPress, Qt::Key_Return, true);
    key(b, QEvent::KeyRelease, Qt::Key_Return, true);
    key(b, QEvent::KeyPress, Qt::Key_Enter, true);
    key(b, QEvent::KeyRelease, Qt::Key_Enter);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Down 1 0 0 0", "Down 1 0 0 0", "Down 1 0 0 0", "Up 1 0 0 0",
                                                    "Click"}));
    EXPECT_EQ(b->lastLook(), CandyButton::LookFocused);
    // No other key acts on the button.
    log.events.clear();
    key(b, QEvent::KeyPress, Qt::Key_Space);
    key(b, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(CandyButtonTest, PointerEntersStrictlyInsideAndLeavesOnce)
{
    CandyButton* b = make({});
    EventLog log(b);
    // Both x and y must be greater than 0 to count as inside, so these two moves are reported as
    // Move only. At (1, 1) the Move comes first and then the Enter.
    move(b, {0, 5});
    move(b, {5, 0});
    EXPECT_FALSE(b->MouseIsOver());
    move(b, {1, 1});
    EXPECT_TRUE(b->MouseIsOver());
    EXPECT_EQ(b->lastLook(), CandyButton::LookOver);
    move(b, {2, 2});
    move(b, {3, 3});
    leave(b);
    leave(b); // a second leave without a new entry is not reported
    EXPECT_EQ(log.events, (std::vector<std::string>{"Move", "Move", "Move", "Enter", "Move", "Move", "Leave"}));
    EXPECT_EQ(b->lastLook(), CandyButton::LookNormal);
    focus(b, true);
    move(b, {4, 4});
    leave(b);
    EXPECT_EQ(b->lastLook(), CandyButton::LookFocused);
}

TEST_F(CandyButtonTest, DraggingInDoesNotEnter)
{
    CandyButton* b = make({});
    QSignalSpy enter(b, &CandyButton::MouseEnter);
    // With only the left button held, the pointer may have been pressed elsewhere and dragged in,
    // and no entry is reported.
    move(b, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(enter.count(), 0);
    // Another key held with the button is no drag of the primary button alone.
    move(b, {5, 5}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(enter.count(), 1);
    // Without this the button would still count as entered, and the move with the right button
    // could not raise a second MouseEnter.
    leave(b);
    move(b, {6, 6}, Qt::RightButton);
    EXPECT_EQ(enter.count(), 2);
}

TEST_F(CandyButtonTest, DraggingOutDropsTheHoverLookAndReleaseOutsideShowsFocus)
{
    CandyButton* b = make({});
    EventLog log(b);
    move(b, {5, 5});
    send(b, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // x = 60 lies beyond the 40-pixel width. This ends the pointer-over state without raising
    // MouseLeave; that signal waits for the real leave event below, so code listening for it hears
    // of the exit later than MouseIsOver() does.
    move(b, {60, 5}, Qt::LeftButton);
    EXPECT_FALSE(b->MouseIsOver());
    EXPECT_EQ(b->lastLook(), CandyButton::LookNormal);
    send(b, QEvent::MouseButtonRelease, {60, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(b->lastLook(), CandyButton::LookFocused);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "Click"), 0);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "Leave"), 0);
    leave(b); // the leave notice still comes
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "Leave"), 1);
}

TEST_F(CandyButtonTest, CheckedButtonKeepsItsLookWhenThePointerComesAndGoes)
{
    CandyButton* b = make({{"Checked", true}});
    move(b, {5, 5});
    EXPECT_EQ(b->lastLook(), CandyButton::LookChecked);
    leave(b);
    EXPECT_EQ(b->lastLook(), CandyButton::LookChecked);
    // Gaining and losing the focus must not replace the checked face either.
    focus(b, true);
    focus(b, false);
    EXPECT_EQ(b->lastLook(), CandyButton::LookChecked);
}

TEST_F(CandyButtonTest, FocusLooks)
{
    CandyButton* b = make({});
    focus(b, true);
    EXPECT_TRUE(b->HasFocus());
    EXPECT_EQ(b->lastLook(), CandyButton::LookFocused);
    focus(b, false);
    EXPECT_FALSE(b->HasFocus());
    EXPECT_EQ(b->lastLook(), CandyButton::LookNormal);
    // Disabled: the flag follows, the look does not change.
    b->setEnabled(false);
    // Puts the disabled button into the pointer-over look first, so that a change caused by the
    // focus event would be noticed.
    move(b, {5, 5});
    focus(b, true);
    EXPECT_TRUE(b->HasFocus());
    EXPECT_EQ(b->lastLook(), CandyButton::LookOver);
}

TEST_F(CandyButtonTest, ScreenReadersSeeTheCaptionAndState)
{
    // A single & marks the shortcut letter and is left out of the spoken name; a doubled && stands
    // for one real &.
    CandyButton* b = make({{"Caption", "&Tune && Go"}});
    // Qt keeps and owns this interface, so the test does not delete it. It reads the button live:
    // the state asked after setEnabled(false) is the new one.
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->role(), QAccessible::Button);
    EXPECT_EQ(acc->text(QAccessible::Name), "Tune & Go");
    EXPECT_FALSE(acc->state().disabled);
    QSignalSpy click(b, &CandyButton::Click);
    // The press action raises Click without any mouse events. On the disabled button below the
    // same action must do nothing, so the count stays at 1.
    acc->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(click.count(), 1);
    b->setEnabled(false);
    EXPECT_TRUE(acc->state().disabled);
    acc->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(click.count(), 1);
}

} // namespace
