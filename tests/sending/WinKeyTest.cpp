// The WinKey's mode and side-tone bytes and the set-up groups.
#include "sending/WinKey.h"

#include <gtest/gtest.h>

namespace {

TEST(WinKey, ModeByte)
{
    struct Case
    {
        const char* mode;
        bool reverse;
        unsigned char byte;
    };
    // Paddle echo (0x40) is always on.
    const Case cases[] = {{"Iambic B", false, 0x40}, {"Iambic B", true, 0x48},       {"iambic a", false, 0x50},
                          {"Ultimatic", true, 0x68}, {"Semi-Automatic", false, 0x70}, {"", false, 0x40}};
    for (const Case& c : cases)
        EXPECT_EQ(sending::winkey::modeByte(QString::fromLatin1(c.mode), c.reverse), c.byte) << c.mode;
}

TEST(WinKey, PaddleEchoKeepsOnlyCharacters)
{
    const QByteArray received = sending::winkey::bytes({0xC4, 'C', 'Q', 0x85, ' ', 0xC0, '?', 0x0D, 0xFF, '/'});
    EXPECT_EQ(sending::winkey::paddleEchoText(received), QStringLiteral("CQ ?/"));
    EXPECT_TRUE(sending::winkey::paddleEchoText(sending::winkey::bytes({0xC0, 0xC6, 0x9F})).isEmpty());
}

TEST(WinKey, SideToneByte)
{
    struct Case
    {
        const char* hz;
        bool paddleOnly;
        unsigned char byte;
    };
    const Case cases[] = {{"4000", false, 1}, {"1333", false, 3}, {"500", true, 0x88},
                          {"400", false, 0x0A}, {"700", false, 0x00}, {"", true, 0x80}};
    for (const Case& c : cases)
        EXPECT_EQ(sending::winkey::sideToneByte(QString::fromLatin1(c.hz), c.paddleOnly), c.byte) << c.hz;
}

TEST(WinKey, EmptySpeedBoxSendsNoSpeedCommand)
{
    sending::winkey::SetupSettings s;
    const auto first = sending::winkey::setupFirstGroup(s);
    ASSERT_EQ(first.size(), 11u); // three settling waits, six steps, two waits
    EXPECT_TRUE(first[3].isEmpty());
    s.speedText = QStringLiteral("28");
    EXPECT_EQ(sending::winkey::setupFirstGroup(s)[3], sending::winkey::bytes({0x02, 28}));
}

} // namespace
