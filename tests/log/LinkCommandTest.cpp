#include "log/LinkCommand.h"

#include <gtest/gtest.h>

using linkcmd::RigMode;

namespace {

TEST(LinkCommand, ModeNamesAreMatchedExactly)
{
    const std::pair<const char*, std::optional<RigMode>> cases[] = {
        {"MODE USB", RigMode::Upper}, {"mode=usb", RigMode::Upper}, {"MODE:CW R", RigMode::Cw},
        {"MODE LSB", RigMode::Lower}, {"MODE FM", RigMode::Fm},     {"MODE AM", RigMode::Am},
        {"MODE FSK", RigMode::Rtty},  {"MODE  RTTY ", RigMode::Rtty}, {"MODE LSB]", std::nullopt},
        {"MODE", std::nullopt},       {"MODEUSB", std::nullopt},    {"FREQ 14025000", std::nullopt},
    };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(linkcmd::parse(QString::fromLatin1(text)).mode, mode) << text;
}

TEST(LinkCommand, OnlyAWholeNumberOfHertzTunesTheRig)
{
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"FREQ 14025000", QStringLiteral("14025.000")},
        {"FREQ=7001500", QStringLiteral("7001.500")},
        {"freq 1000", QStringLiteral("1.000")},
        {"FREQ 0014025000", QStringLiteral("14025.000")},
        {"FREQ 999", std::nullopt},
        {"FREQ 14,025,000", std::nullopt},
        {"FREQ 14025000;XKEY", std::nullopt},
        {"FREQ -14025000", std::nullopt},
        {"FREQ 14025.000", std::nullopt},
        {"FREQ 0000", std::nullopt},
        {"FREQ 123456789012", std::nullopt},
        {"FREQ", std::nullopt},
        {"MODE USB", std::nullopt},
    };
    for (const auto& [text, kHz] : cases)
        EXPECT_EQ(linkcmd::parse(QString::fromLatin1(text)).freqKHz, kHz) << text;
}

} // namespace
