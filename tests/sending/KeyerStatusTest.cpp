// The keyer port's status bytes: which set and which clear the busy flag, and
// how much of a long input is kept.
#include "sending/KeyerStatus.h"

#include <gtest/gtest.h>

namespace {

// Each value becomes one QChar with the same code, so a status byte above 127 reaches scan()
// unchanged, with no text decoding in between.
QString bytes(std::initializer_list<int> values)
{
    QString s;
    for (int v : values)
        s += QChar(v);
    return s;
}

TEST(KeyerStatusTest, StatusBytesSetAndClearBusyInOrder)
{
    // The flag is -1 for busy and 0 for free. Bytes are taken in order and the last status byte
    // decides: 0xC0 then 0xC4 ends at -1, the reverse at 0.
    const struct
    {
        const char* what;
        QString input;
        int16_t before, after;
    } cases[] = {
        {"busy then idle", bytes({0xC4, 0xC0}), 0, 0},
        {"idle then busy", bytes({0xC0, 0xC4}), 0, -1},
        {"191 reports free", bytes({191}), -1, 0},
        {"190 reports free", bytes({190}), -1, 0},
        {"189 leaves busy", bytes({189}), -1, -1},
        {"189 leaves free", bytes({189}), 0, 0},
        {"echoed text leaves the flag", QStringLiteral("CQ TEST"), -1, -1},
        {"nothing received", QString(), -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keyerstatus::scan(c.input, c.before), c.after);
    }
}

TEST(KeyerStatusTest, LongInputKeepsWhatFollowsItsFirst255Characters)
{
    // 300 - 255 leaves 45. Exactly 255 already counts as long and leaves nothing, while 254 is
    // kept whole.
    EXPECT_EQ(keyerstatus::trimmed(QString(300, u'x')).size(), 45);
    EXPECT_EQ(keyerstatus::trimmed(QString(255, u'x')).size(), 0);
    EXPECT_EQ(keyerstatus::trimmed(QString(254, u'x')).size(), 254);
}

} // namespace
