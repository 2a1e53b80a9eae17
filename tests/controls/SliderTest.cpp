#include "controls/SLD60MDL.h"
#include "platform/Errors.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "ui/PictureBox.h"

#include <gtest/gtest.h>
#include <memory>

using ColorMath::RGB;
using SLD60MDL::Sliders;

namespace {

class SliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sliders = {};
        SliderBodyColor = RGB(128, 128, 128);
        SliderThumbColor = RGB(64, 64, 64);
        RigWindowActivated = 0;
        SliderPressed = 0;
    }
    void TearDown() override
    {
        RigWindowActivated = 0;
        SliderPressed = 0;
    }

    // A picture of the given size in twips.
    std::unique_ptr<ui::PictureBox> picture(int widthTwips, int heightTwips)
    {
        auto p = std::make_unique<ui::PictureBox>();
        p->resize(ui::toPixels(widthTwips), ui::toPixels(heightTwips));
        return p;
    }

    static ColorMath::OleColor at(const ui::PictureBox& p, int x, int y)
    {
        return ColorMath::FromQColor(QColor::fromRgb(p.image().pixel(x, y)));
    }
};

TEST_F(SliderTest, SetUpGivesEachSliderItsScale)
{
    auto pic = picture(150, 960);
    Sliders[5].LastY = 123;
    Sliders[5].LastX = 45;
    Sliders[5].Value = 99;
    Sliders[5].Dragging = -1;
    struct Case { int n; float max, min; };
    const Case cases[] = {{1, 5, 50},  {3, 5, 50},  {4, 5, 50},  {5, 5, 50},  {6, 50, 5},  {7, 5, 50},
                          {8, 50, 5},  {9, 5, 50},  {10, 50, 5}, {11, 5, 50}, {12, 5, 50}, {13, 5, 50},
                          {14, 5, 50}, {15, 5, 50}, {16, 5, 50}, {17, 5, 50}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SLD60MDL::InitSlider(c.n, *pic));
        const SliderRecord& r = Sliders[static_cast<size_t>(c.n)];
        EXPECT_EQ(r.Max, c.max) << c.n;
        EXPECT_EQ(r.Min, c.min) << c.n;
        EXPECT_EQ(r.ThumbHeight, 11 * 15) << c.n;
        EXPECT_EQ(r.MinCaption, "Min");
        EXPECT_EQ(r.MaxCaption, "Max");
    }
    EXPECT_FALSE(SLD60MDL::InitSlider(2, *pic));
    EXPECT_EQ(Sliders[2].Steps, 0); // record 2 is never set up

    const SliderRecord& r = Sliders[5];
    EXPECT_EQ(r.Orientation, 2);
    EXPECT_EQ(r.BodyStyle, 1);
    EXPECT_EQ(r.BodyBorder, 30);
    EXPECT_EQ(r.ThumbBorder, 15);
    EXPECT_EQ(r.ThumbWidth, 17 * 15);
    EXPECT_EQ(r.Steps, 4);
    EXPECT_FLOAT_EQ(r.TrackFraction, 0.85f);
    EXPECT_EQ(r.BodyColor, RGB(128, 128, 128));
    EXPECT_EQ(r.ThumbColor, RGB(64, 64, 64));
    EXPECT_EQ(r.Font.Name, "MS Sans Serif");
    EXPECT_EQ(r.Font.Size, 8);
    EXPECT_EQ(r.Value, 0);
    EXPECT_EQ(r.Position, 2);
    EXPECT_EQ(r.Dragging, 0);
    EXPECT_EQ(r.LastY, 123); // the last pointer place survives a new set-up
    EXPECT_EQ(r.LastX, 45);

    SliderBodyColor = RGB(1, 2, 3);
    SLD60MDL::InitPreviewSlider(*pic);
    EXPECT_EQ(Sliders[1].Max, 50);
    EXPECT_EQ(Sliders[1].Min, 5);
    EXPECT_EQ(Sliders[1].ThumbHeight, 27 * 15);
    EXPECT_TRUE(Sliders[1].MinCaption.isEmpty());
    EXPECT_TRUE(Sliders[1].MaxCaption.isEmpty());
    EXPECT_EQ(Sliders[1].BodyColor, RGB(1, 2, 3));
}

// A rig slider picture: 150 x 960 twips, so the margin m is 144 and a step
// s is 168 twips; the default scale runs from 5 at the top to 50 at the
// bottom.
TEST_F(SliderTest, PointerHeightGivesPositionAndValue)
{
    auto pic = picture(150, 960);
    struct Case { float y; bool whole; float yAfter; float position; float value; };
    const Case cases[] = {
        {100, false, 144, 0, 5},            // above the track: the top end
        {158, false, 144, 0, 5},            // less than a pixel past the margin snaps to the end
        {159, false, 159, 15.0f / 168, 5 + 11.25f * 15 / 168},
        {312, false, 312, 1, 16.25f},
        {480, false, 480, 2, 27.5f},
        {816, false, 816, 4, 50},
        {900, false, 816, 4, 50},           // below the track: the bottom end
        {396, true, 396, 2, 27.5f},         // half-way between steps 1 and 2
        {564, true, 564, 2, 27.5f},         // half-way between steps 2 and 3
        {400, true, 400, 2, 27.5f},
        {380, true, 380, 1, 16.25f},
    };
    for (const auto& c : cases) {
        SLD60MDL::InitSlider5(*pic);
        Sliders[5].WholeSteps = c.whole ? -1 : 0;
        float x = 75, y = c.y;
        SLD60MDL::MoveThumb(Sliders[5], *pic, x, y);
        EXPECT_FLOAT_EQ(y, c.yAfter) << c.y;
        EXPECT_FLOAT_EQ(Sliders[5].Position, c.position) << c.y;
        EXPECT_FLOAT_EQ(Sliders[5].Value, c.value) << c.y;
        EXPECT_FLOAT_EQ(Sliders[5].LastY, c.yAfter);
        EXPECT_FLOAT_EQ(Sliders[5].LastX, 75);
    }
    // A reversed scale (Max 50, Min 5): 50 at the top.
    SLD60MDL::InitSlider6(*pic);
    float x = 75, y = 0;
    SLD60MDL::MoveThumb(Sliders[6], *pic, x, y);
    EXPECT_FLOAT_EQ(Sliders[6].Value, 50);
}

TEST_F(SliderTest, HorizontalSliderRunsFromMinAtTheLeft)
{
    auto pic = picture(960, 150);
    SLD60MDL::InitSlider3(*pic);
    Sliders[3].Orientation = 1;
    const std::pair<float, float> cases[] = {{0, 50}, {312, 38.75f}, {816, 5}, {2000, 5}};
    for (const auto& [xIn, value] : cases) {
        float x = xIn, y = 75;
        SLD60MDL::MoveThumb(Sliders[3], *pic, x, y);
        EXPECT_FLOAT_EQ(Sliders[3].Value, value) << xIn;
    }
}

TEST_F(SliderTest, PointerOutsideTheLaneOnlyRecordsThePlace)
{
    auto pic = picture(150, 960);
    SLD60MDL::InitSlider5(*pic);
    float x = 300, y = 900; // right of the lane
    SLD60MDL::MoveThumb(Sliders[5], *pic, x, y);
    EXPECT_EQ(Sliders[5].Position, 2);
    EXPECT_EQ(Sliders[5].Value, 0);
    EXPECT_EQ(y, 900); // not clamped
    EXPECT_EQ(Sliders[5].LastY, 900);
    EXPECT_EQ(Sliders[5].LastX, 300);

    // Other orientations draw nothing and only record the place.
    Sliders[5].Orientation = 3;
    x = 75;
    y = 400;
    SLD60MDL::MoveThumb(Sliders[5], *pic, x, y);
    EXPECT_EQ(Sliders[5].Position, 2);
    EXPECT_EQ(Sliders[5].LastY, 400);
}

TEST_F(SliderTest, GrabbingNeedsThePointerInTheLaneAndNeverLetsGo)
{
    auto pic = picture(150, 960);
    SLD60MDL::InitSlider5(*pic);
    SLD60MDL::HitThumb(Sliders[5], *pic, 75, 20); // in the body's dead zone
    EXPECT_EQ(Sliders[5].Dragging, 0);
    SLD60MDL::HitThumb(Sliders[5], *pic, 75, 480);
    EXPECT_EQ(Sliders[5].Dragging, -1);
    SLD60MDL::HitThumb(Sliders[5], *pic, 300, 480);
    EXPECT_EQ(Sliders[5].Dragging, -1);
}

// A wide vertical picture, 600 x 960 twips (40 x 64 pixels), where the tick
// marks stand clear of the thumb's lane.
TEST_F(SliderTest, DrawingShowsTicksGrooveAndThumbAtItsPosition)
{
    auto pic = picture(600, 960);
    SLD60MDL::InitSlider5(*pic);
    SLD60MDL::DrawSlider(Sliders[5], *pic);
    // Five tick marks, from the margin (144 twips) to 816 twips.
    std::vector<int> tickRows;
    for (int y = 5; y < 60; ++y)
        if (at(*pic, 33, y) == RGB(0, 0, 0))
            tickRows.push_back(y);
    EXPECT_EQ(tickRows, (std::vector<int>{10, 21, 32, 43, 54}));
    // The thumb stands at Position 2.
    EXPECT_EQ(at(*pic, 20, 32), RGB(64, 64, 64));
    EXPECT_EQ(at(*pic, 20, 10), RGB(255, 255, 255)); // the groove
    EXPECT_EQ(at(*pic, 19, 10), RGB(0, 0, 0));
    EXPECT_EQ(at(*pic, 15, 10), RGB(128, 128, 128)); // the lane

    float x = 300, y = 100;
    SLD60MDL::MoveThumb(Sliders[5], *pic, x, y);
    EXPECT_EQ(at(*pic, 20, 10), RGB(64, 64, 64));
    EXPECT_EQ(at(*pic, 20, 32), RGB(255, 255, 255));
    EXPECT_EQ(at(*pic, 15, 32), RGB(128, 128, 128));

    // The thumb is drawn from Position, not Value.
    Sliders[5].Value = 50;
    SLD60MDL::DrawThumb(Sliders[5], *pic);
    EXPECT_EQ(at(*pic, 20, 10), RGB(64, 64, 64));
}

TEST_F(SliderTest, BoxEdgesByStyleAndBorder)
{
    const auto red = RGB(200, 0, 0), white = RGB(255, 255, 255), grey = RGB(92, 92, 92), black = RGB(0, 0, 0);
    struct Case { int style, border, inset; ColorMath::OleColor x0, x1, x2, x3, bottom0, bottom1, bottom2; };
    const Case cases[] = {
        {1, 30, 0, white, white, red, red, grey, grey, red},
        {2, 30, 0, grey, grey, red, red, white, white, red},
        {1, 15, 0, white, red, red, red, grey, red, red},
        {1, 0, 0, red, red, red, red, red, red, red},
        {0, 30, 0, red, red, red, red, red, red, red},
        {1, 30, -1, white, white, black, red, grey, grey, black},
    };
    for (const auto& c : cases) {
        auto pic = picture(300, 300);
        SLD60MDL::DrawBox3D(*pic, 0, 0, 285, 285, red, c.style, c.border, c.inset);
        const std::string what = "style " + std::to_string(c.style) + " border " + std::to_string(c.border);
        EXPECT_EQ(at(*pic, 0, 10), c.x0) << what;
        EXPECT_EQ(at(*pic, 1, 10), c.x1) << what;
        EXPECT_EQ(at(*pic, 2, 10), c.x2) << what;
        EXPECT_EQ(at(*pic, 3, 10), c.x3) << what;
        EXPECT_EQ(at(*pic, 10, 19), c.bottom0) << what;
        EXPECT_EQ(at(*pic, 10, 18), c.bottom1) << what;
        EXPECT_EQ(at(*pic, 10, 17), c.bottom2) << what;
    }
}

TEST_F(SliderTest, ArithmeticFaultsReachTheCallerButNotTheRigUpdate)
{
    auto pic = picture(150, 960);
    try {
        SLD60MDL::DrawBox3D(*pic, 0, 0, 32767, 100, RGB(1, 1, 1), 1, 15, 0);
        ADD_FAILURE() << "no overflow";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::err::Overflow);
    }
    SLD60MDL::InitSlider5(*pic);
    Sliders[5].Steps = 0;
    try {
        SLD60MDL::DrawThumb(Sliders[5], *pic);
        ADD_FAILURE() << "no division error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 11);
    }
}

TEST_F(SliderTest, CaptionsAlignInTheirBox)
{
    auto pic = picture(1500, 300); // 100 x 20 pixels
    pic->setBackColor(Qt::white);
    QFont f = pic->font();
    f.setStyleStrategy(QFont::NoAntialias);
    pic->setFont(f);
    auto inkX = [&] {
        int left = 1000, right = -1;
        for (int y = 0; y < pic->image().height(); ++y)
            for (int x = 0; x < pic->image().width(); ++x)
                if (at(*pic, x, y) != RGB(255, 255, 255)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::make_pair(left, right);
    };
    const double textWidth = pic->TextWidth("IHI") / 15;
    struct Case { const char* alignment; double left; };
    const Case cases[] = {{"left", 10}, {"Right", 90 - textWidth}, {"CENTER", 50 - textWidth / 2}};
    for (const auto& c : cases) {
        pic->Cls();
        SLD60MDL::PrintCaption(*pic, 150, 0, 1350, 300, "IHI", c.alignment, 0.5f);
        const auto [left, right] = inkX();
        EXPECT_GE(left, c.left - 1) << c.alignment;
        EXPECT_LE(left, c.left + 3) << c.alignment;
    }
    // Any other alignment prints where the current position is.
    pic->Cls();
    SLD60MDL::PrintCaption(*pic, 750, 0, 1350, 300, "IHI", "middle", 0.5f);
    EXPECT_LE(inkX().first, 3);
}

class SliderUpdateTest : public SliderTest
{
protected:
    void SetUp() override
    {
        SliderTest::SetUp();
        rig = ui::form<RIGform>();
        SLD60MDL::InitSlider5(*rig->Picture6[5]);
        RigWindowActivated = -1;
    }
    void store(float max, float min, float value)
    {
        Sliders[5].Max = max;
        Sliders[5].Min = min;
        Sliders[5].Value = value;
        Sliders[5].LastY = -7; // marks "no pointer place computed"
    }
    RIGform* rig = nullptr;
};

TEST_F(SliderUpdateTest, StoredValueBecomesAPointerHeight)
{
    struct Case { float max, min, value; float lastY; float position; float valueAfter; };
    const Case cases[] = {
        {255, 0, 255, 144, 0, 255},              // Max and above: the top end
        {255, 0, 300, 144, 0, 255},
        {1000, -1000, 0, 402.5f, 258.5f / 168, 1000 - 500 * 258.5f / 168}, // bipolar
        {805, 0, 7.9f, 798, 654.0f / 168, 805 - 201.25f * 654 / 168},     // whole part only
        {805, 0, -0.5f, 806, 662.0f / 168, 805 - 201.25f * 662 / 168},    // -0.5 counts as -1
    };
    for (const auto& c : cases) {
        store(c.max, c.min, c.value);
        SLD60MDL::UpdateSlider(5);
        EXPECT_FLOAT_EQ(Sliders[5].LastY, c.lastY) << c.value;
        EXPECT_FLOAT_EQ(Sliders[5].LastX, 75);
        EXPECT_FLOAT_EQ(Sliders[5].Position, c.position) << c.value;
        EXPECT_FLOAT_EQ(Sliders[5].Value, c.valueAfter) << c.value;
    }
}

TEST_F(SliderUpdateTest, NothingMovesWhileTheRigIsNotReadyOrASliderIsHeld)
{
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(Sliders[5].Value, 100) << what;
        EXPECT_EQ(Sliders[5].LastY, -7) << what;
        EXPECT_EQ(Sliders[5].Position, 2) << what;
    };
    store(255, 0, 100);
    RigWindowActivated = 0;
    SLD60MDL::UpdateSlider(5);
    unchanged("before the first activation");
    RigWindowActivated = -1;
    SliderPressed = -1;
    SLD60MDL::UpdateSlider(5);
    unchanged("slider pressed");
    SliderPressed = 0;
    store(0, 0, 100);
    SLD60MDL::UpdateSlider(5);
    Sliders[5].Max = 255;
    unchanged("Max 0");
    Sliders[5].Steps = 0;
    SLD60MDL::UpdateSlider(5); // the division fault ends it quietly
    Sliders[5].Steps = 4;
    unchanged("Steps 0");
    for (int n : {0, 2, 18})
        SLD60MDL::UpdateSlider(n); // no picture: nothing, no fault
    ui::unload<RIGform>();
    SLD60MDL::UpdateSlider(5);
    unchanged("rig window closed");
}

} // namespace
