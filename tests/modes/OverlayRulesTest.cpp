// The overlay editor's plain rules: places and sizes accepted, the fit of
// line 1, the practice pictures, the saved pictures' names.
#include "modes/OverlayRules.h"

#include <QDateTime>
#include <QSet>
#include <gtest/gtest.h>

TEST(OverlayRules, StoredPlacesApplyOnlyInRange)
{
    const struct
    {
        const char* text;
        int top, left;
    } cases[] = {
        {"99", 3240, 99}, {"100", 100, 100}, {"3480", 3480, 3480}, {"3481", 3240, 3481},
        {"-1", 3240, 0},  {"0", 3240, 0},    {"4500", 3240, 4500}, {"4501", 3240, 0},
        {" 250 ", 250, 250}, {"", 3240, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(overlay::topOr(QLatin1String(c.text), 3240), c.top);
        EXPECT_EQ(overlay::leftOr(QLatin1String(c.text), 0), c.left);
    }
}

TEST(OverlayRules, DragsAreClampedAndBoxHeightsFollowTheSize)
{
    EXPECT_EQ(overlay::clampTop(3600), 3480);
    EXPECT_EQ(overlay::clampTop(50), 100);
    EXPECT_EQ(overlay::clampLeft(-300), 0);
    EXPECT_EQ(overlay::clampLeft(4700), 4500);
    EXPECT_EQ(overlay::clampLeft(2000), 2000);
    EXPECT_EQ(overlay::boxHeight(12), 360);
    EXPECT_EQ(overlay::boxHeight(12.5), 750);
}

TEST(OverlayRules, LineOneFitsItsWrappedRows)
{
    // 30 characters of an "M" 200 twips wide in a window 5100 wide at Left 0
    overlay::LineFit f = overlay::fitLine1(5100, 0, 4920, 30 * 200, 300);
    EXPECT_TRUE(f.ok);
    EXPECT_EQ(f.width, 5100);
    EXPECT_EQ(f.height, 2 * 300);
    // an empty caption is one row
    f = overlay::fitLine1(5100, 0, 4920, 0, 300);
    EXPECT_EQ(f.height, 300);
    // a Left that leaves no room keeps the width; a zero width changes nothing
    f = overlay::fitLine1(4950, 2470, 1000, 2500, 300);
    EXPECT_EQ(f.width, 1000);
    EXPECT_EQ(f.height, 3 * 300);
    EXPECT_FALSE(overlay::fitLine1(4950, 2475, 0, 2500, 300).ok);
}

TEST(OverlayRules, PracticePicturesComeOneTimeInThree)
{
    EXPECT_EQ(overlay::practicePicture(0.0), QStringLiteral("him.jpg"));
    EXPECT_EQ(overlay::practicePicture(0.25), QStringLiteral("him1.jpg")); // 2.5 halves to 2
    EXPECT_EQ(overlay::practicePicture(0.4), QStringLiteral("him2.jpg"));
    EXPECT_EQ(overlay::practicePicture(0.999), QStringLiteral("him.jpg")); // 7
    std::map<QString, int> seen;
    const int n = 6000;
    for (int i = 0; i < n; ++i)
        ++seen[overlay::practicePicture((i + 0.5) / n)];
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [name, count] : seen)
        EXPECT_NEAR(count, n / 3, n / 50) << name.toStdString();
}

TEST(OverlayRules, SavedPictureNamesFollowTheFormats)
{
    const QDateTime t(QDate(2026, 12, 15), QTime(22, 23, 45));
    const struct
    {
        const char* time;
        const char* date;
        const char* name;
    } cases[] = {
        {"h:mm:ss AP", "M/d/yyyy", "102345PM12152026.BMP"},
        {"HH:mm:ss", "M/d/yyyy", "22234512152026.BMP"},
        {"HH:mm:ss", "dd.MM.yyyy", "22234515.12.2026.BMP"},
        {"HH:mm:ss", "yyyy-MM-dd", "2223452026-12-15.BMP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(overlay::savedPictureName(t, QLatin1String(c.time), QLatin1String(c.date)), QLatin1String(c.name));
    QSet<QString> taken;
    auto exists = [&](const QString& n) { return taken.contains(n); };
    EXPECT_EQ(overlay::uniqueName(QStringLiteral("A.BMP"), exists), QStringLiteral("A.BMP"));
    taken << QStringLiteral("A.BMP");
    EXPECT_EQ(overlay::uniqueName(QStringLiteral("A.BMP"), exists), QStringLiteral("A_2.BMP"));
    taken << QStringLiteral("A_2.BMP");
    EXPECT_EQ(overlay::uniqueName(QStringLiteral("A.BMP"), exists), QStringLiteral("A_3.BMP"));
}

TEST(OverlayRules, OffsetsCentreAndTruncateTowardZero)
{
    EXPECT_EQ(overlay::centredOffset(325, 320), 2);
    EXPECT_EQ(overlay::centredOffset(320, 325), -2);
    EXPECT_EQ(overlay::centredOffset(320, 320), 0);
}

TEST(OverlayRules, QuickHelpHasItsFourteenLinesExactly)
{
    const QStringList l = overlay::quickHelp().split(QLatin1Char('\n'));
    ASSERT_EQ(l.size(), 14);
    EXPECT_EQ(l[3], QStringLiteral("TX button - click to xmit "));
    EXPECT_EQ(l[10], QString(25, QLatin1Char(' ')) + QStringLiteral("right will be xmited with the picture "));
    EXPECT_FALSE(overlay::quickHelp().endsWith(QLatin1Char('\n')));
}
