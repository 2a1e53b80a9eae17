// The rules behind the fields' echoes: spelling, the check-box sentence, the
// per-band names and the tool tips of the report and exchange boxes.
#include "core/ControlEcho.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlEchoTest, SpellingPutsABlankAfterEveryCharacter)
{
    EXPECT_EQ(controlecho::spelled(QStringLiteral("FN42")), QStringLiteral("F N 4 2 "));
    EXPECT_EQ(controlecho::spelled(QStringLiteral("K1 AB")), QStringLiteral("K 1   A B "));
    EXPECT_EQ(controlecho::spelled(QString()), QString());
}

TEST(ControlEchoTest, CheckBoxSentenceTellsTheStateOrTheStateAClickGives)
{
    const QString on = QStringLiteral("on"), off = QStringLiteral("off");
    struct Case
    {
        int value, button;
        std::optional<QString> sentence;
    };
    const Case cases[] = {
        {1, 2, on}, {0, 2, off},           // the right button states the present value
        {1, 1, off}, {0, 1, on},           // another button the value after the click
        {0, 4, on}, {1, 4, off},           //
        {2, 2, std::nullopt}, {2, 1, std::nullopt}, // a greyed box says nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(controlecho::checkBoxSentence(c.value, c.button, on, off), c.sentence)
            << "value " << c.value << ", button " << c.button;
}

TEST(ControlEchoTest, BandNamesCoverTheSixElementsOnly)
{
    EXPECT_EQ(controlecho::bandName(0), QStringLiteral("160"));
    EXPECT_EQ(controlecho::bandName(2), QStringLiteral("40"));
    EXPECT_EQ(controlecho::bandName(5), QStringLiteral("10"));
    EXPECT_TRUE(controlecho::bandName(-1).isEmpty());
    EXPECT_TRUE(controlecho::bandName(6).isEmpty());
    EXPECT_EQ(controlecho::bandTotalToolTip(2),
              QStringLiteral("Double click here to set band to 40 if RIG is not displayed"));
}

TEST(ControlEchoTest, ReportAndExchangeBoxesNameTheirLogField)
{
    const QString field = QStringLiteral("This field is stored in the field named info");
    const QString title = QStringLiteral("Enter the title for this field. The data will be stored in a field named info");
    const std::pair<int, QString> cases[] = {
        {0, QString()},          {1, field},       {2, field + "1"}, {3, field + "2"}, {4, field + "3"},
        {5, title},              {6, title + "1"}, {7, title + "2"}, {8, title + "3"}, {9, QString()},
    };
    for (const auto& [element, tip] : cases)
        EXPECT_EQ(controlecho::rstToolTip(element), tip) << "element " << element;
}

TEST(ControlEchoTest, CheckBoxEchoIsOnOnlyWhenTicked)
{
    EXPECT_EQ(controlecho::onOff(1), QStringLiteral("ON"));
    EXPECT_EQ(controlecho::onOff(0), QStringLiteral("OFF"));
    EXPECT_EQ(controlecho::onOff(2), QStringLiteral("OFF"));
}

} // namespace
