#include "controls/PropertyBag.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyBagTest, DefaultsAreLeftOutAndNamesIgnoreCase)
{
    PropertyBag bag;
    bag.WriteProperty("Caption", "Tune", "CandyButton");
    bag.WriteProperty("Style", 0, 0);        // the default: left out
    bag.WriteProperty("Checked", false);     // no default: always kept
    bag.WriteProperty("ForeColor", 255u, 0u);
    EXPECT_EQ(bag.names(), QStringList({"Caption", "Checked", "ForeColor"}));
    EXPECT_EQ(bag.ReadProperty("caption", "none").toString(), "Tune");
    EXPECT_EQ(bag.ReadProperty("Style", 7).toInt(), 7);

    // Writing again replaces the value in its place, or removes it when the
    // new value is the default.
    bag.WriteProperty("CAPTION", "Band", "CandyButton");
    EXPECT_EQ(bag.names().first(), "Caption");
    EXPECT_EQ(bag.ReadProperty("Caption").toString(), "Band");
    bag.WriteProperty("ForeColor", 0u, 0u);
    EXPECT_FALSE(bag.contains("ForeColor"));
    EXPECT_EQ(bag.count(), 2);
}

} // namespace
