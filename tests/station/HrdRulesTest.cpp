// The DDE rig service's values and commands.
#include "station/HrdRules.h"

#include <gtest/gtest.h>

namespace {

TEST(HrdRules, HertzItem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"14000.00", "14000000"}, {"14000", "14000000"},  {"7025.5", "07025500"}, {" 7025.50 ", "07025500"},
        {"3500.129", "03500120"}, {"1000.00", "01000000"}, {"98999.99", "98999990"},
        {"999.99", nullptr},      {"99000.00", nullptr},  {"144200.00", nullptr}, {"", nullptr},
        {"abc", nullptr},         {"14000.0x", nullptr},
    };
    for (const auto& [box, want] : cases) {
        const auto got = hrd::hertzReply(QString::fromLatin1(box));
        if (want)
            EXPECT_EQ(got.value_or(QStringLiteral("none")), QString::fromLatin1(want)) << box;
        else
            EXPECT_FALSE(got) << box << " gave " << got->toStdString();
    }
}

TEST(HrdRules, ModeAndRadioItems)
{
    EXPECT_EQ(hrd::modeReply(QStringLiteral("  CW")).value_or(QString()), QStringLiteral("CW"));
    EXPECT_EQ(hrd::modeReply(QStringLiteral("RTTY")).value_or(QString()), QStringLiteral("FSK"));
    EXPECT_EQ(hrd::modeReply(QStringLiteral("LSB")).value_or(QString()), QStringLiteral("LSB"));
    EXPECT_FALSE(hrd::modeReply(QStringLiteral("  FM")));
    EXPECT_EQ(hrd::radioReply(QStringLiteral("  ft-1000mp ")), QStringLiteral("FT-1000MP"));
    EXPECT_EQ(hrd::itemOf(QStringLiteral("hrd_hertz")), hrd::Item::Hertz);
    EXPECT_EQ(hrd::itemOf(QStringLiteral("X HRD_RADIO")), hrd::Item::Radio);
    EXPECT_EQ(hrd::itemOf(QStringLiteral("HRD_MODE")), hrd::Item::Mode);
    EXPECT_EQ(hrd::itemOf(QStringLiteral("POKE")), hrd::Item::None);
}

TEST(HrdRules, ExecuteCommands)
{
    using M = hrd::Mode;
    struct Case
    {
        const char* text;
        std::optional<M> mode;
        std::optional<QString> khz;
    };
    const Case cases[] = {
        {"FREQ 14000000", {}, QStringLiteral("14000.00")},
        {"freq=14000000", {}, QStringLiteral("14000.00")},
        {"FREQ 14025017", {}, QStringLiteral("14025.01")},
        {"FREQ 12", {}, {}},
        {"FREQ 14000000; rm -rf", {}, {}},
        {"MODE USB", M::Upper, {}},
        {"MODE CW-R", M::Cw, {}},
        {"MODE CW R", M::Cw, {}},
        {"MODE PKTLSB", M::Lower, {}},
        {"MODE FSK", M::Rtty, {}},
        {"MODE DIGU", {}, {}},
        {"MODE LSB FREQ 7025000", M::Lower, QStringLiteral("7025.00")},
    };
    for (const Case& c : cases) {
        const hrd::Execute e = hrd::parseExecute(QString::fromLatin1(c.text));
        EXPECT_EQ(e.mode, c.mode) << c.text;
        EXPECT_EQ(e.khz, c.khz) << c.text;
    }
}

} // namespace
