// The rules of a rig load that stand apart from the window: the power pair of
// Memo5, the range text of a slider template, and the slider descriptions.
#include "platform/Convert.h"
#include "rig/setup/RigLoadRules.h"

#include <gtest/gtest.h>

namespace {

using rigload::Range;

TEST(RigLoadRulesTest, Memo5SplitsIntoThePowerPairAtItsFirstSlash)
{
    const QString longOff(1100, u'x');
    const struct
    {
        QString memo5, on, off;
    } cases[] = {
        {QStringLiteral("A/B"), {}, {}},                   // three characters: too short
        {QStringLiteral("PS1;PS0;"), {}, {}},              // no slash
        {QStringLiteral("/FEFD"), {}, QStringLiteral("FEFD")},
        {QStringLiteral("AA/BB/CC"), QStringLiteral("AA"), QStringLiteral("BB/CC")},
        {QStringLiteral("ON;/"), QStringLiteral("ON;"), {}},
        {QStringLiteral("ON/") + longOff, QStringLiteral("ON"), longOff.left(1024)},
    };
    for (const auto& c : cases) {
        const rigload::PowerPair p = rigload::powerPair(c.memo5);
        EXPECT_EQ(p.on, c.on) << c.memo5.left(20).toStdString();
        EXPECT_EQ(p.off, c.off) << c.memo5.left(20).toStdString();
    }
}

TEST(RigLoadRulesTest, RangeTextGivesTopAndBottomOrTheFallback)
{
    const Range wide{255, 0};
    const Range tone{15, 0};
    const struct
    {
        QVariant text;
        Range fallback, expected;
    } cases[] = {
        {QStringLiteral("SH<NOTCH>{20-0}"), wide, {20, 0}},
        {QStringLiteral("EX0{1000-(1000)}"), wide, {1000, -1000}},
        {QStringLiteral("X{(5-(10}"), wide, {-5, -10}},
        {QStringLiteral("{0-255}"), wide, {0, 255}},
        // b is read after the first "-" of the whole text: here from "B{20-0}".
        {QStringLiteral("A-B{20-0}"), wide, {20, 0}},
        {QStringLiteral("A{20-0}B-(7)"), wide, {20, 0}},
        // Without a "-", b is read from the start of the text.
        {QStringLiteral("SH<NOTCH>{20}"), wide, {20, 0}},
        {QStringLiteral("12{20}"), wide, {20, 12}},
        {QStringLiteral("KS{"), wide, {0, 0}},
        // Halves round to even; blanks inside a number are skipped.
        {QStringLiteral("X{20.5-0}"), wide, {20, 0}},
        {QStringLiteral("X{21.5-0}"), wide, {22, 0}},
        {QStringLiteral("X{ 2 0 - 0 }"), wide, {20, 0}},
        // No range text at all.
        {QStringLiteral("SH<NOTCH>"), wide, wide},
        {QStringLiteral(""), wide, wide},
        {QVariant(), wide, wide},
        {QStringLiteral("KS<VAL>"), tone, tone},
        {QVariant(), tone, tone},
        // A bound beyond 16 bits gives the fallback pair.
        {QStringLiteral("X{40000-0}"), wide, wide},
        {QStringLiteral("X{20-(32769)}"), wide, wide},
    };
    for (const auto& c : cases) {
        const Range r = rigload::sliderRange(c.text, c.fallback);
        EXPECT_EQ(r.top, c.expected.top) << c.text.toString().toStdString();
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.text.toString().toStdString();
    }
}

TEST(RigLoadRulesTest, SliderDescriptionsAreTidiedFromTheDescriptionText)
{
    const QStringList defaults = {"Cw tone", "N/a", "N/a", "N/a", "N/a", "Audio gain", "Rf gain", "Power",
                                  "Filter", "Notch", "N/a", "N/a", "N/a", "N/a", "N/a"};
    const QString tail250 = QStringLiteral("Aa,") + QString(247, u'b');
    const struct
    {
        QString text;
        QStringList list;
        QString kept; // the description text afterwards
    } cases[] = {
        // Fewer than ten characters: the default text.
        {QStringLiteral("Tone,Gain"), defaults, rigload::DefaultSliderDescriptions},
        {QString(), defaults, rigload::DefaultSliderDescriptions},
        // A leading speed title is dropped with its comma.
        {QStringLiteral("CW Speed,CW Tone,Gain"), {"Cw tone", "Gain"}, QStringLiteral("CW Tone,Gain")},
        {QStringLiteral("cw speed,CW Tone"), {"Cw speed", "Cw tone"}, QStringLiteral("cw speed,CW Tone")},
        {QStringLiteral("CW Speed only"), {"Cw speed only"}, QStringLiteral("CW Speed only")},
        // Only 200 characters after the comma are kept.
        {QStringLiteral("CW Speed,") + tail250, {"Aa", QStringLiteral("B") + QString(196, u'b')}, tail250.left(200)},
        // Leading blanks go, trailing ones stay; empty entries keep their places.
        {QStringLiteral("  AUDIO GAIN,,rf gain  ,"), {"Audio gain", "", "Rf gain  ", ""},
         QStringLiteral("  AUDIO GAIN,,rf gain  ,")},
        {QStringLiteral("A text without commas"), {"A text without commas"}, QStringLiteral("A text without commas")},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        EXPECT_EQ(rigload::sliderDescriptions(text), c.list) << c.text.left(30).toStdString();
        EXPECT_EQ(text, c.kept) << c.text.left(30).toStdString();
    }
}

} // namespace
