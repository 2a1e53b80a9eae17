// The log's one mode vocabulary and ADIF's modes and submodes, both ways:
// what a typed contact, an older log and another program's file hold, and
// what the export writes for each.
#include "log/Modes.h"

#include <gtest/gtest.h>

TEST(ModesTest, TheLogKeepsOneNameForEachMode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"PH", "PH"},   {"SSB", "PH"},   {" ssb ", "PH"}, {"USB", "PH"},     {"LSB", "PH"},   {"CW", "CW"},
        {"cw", "CW"},   {"RY", "RY"},    {"RTTY", "RY"},  {"PSK", "PSK"},    {"PSK31", "PSK"}, {"BPSK31", "PSK"},
        {"BPSK63", "PSK63"}, {"PSK63", "PSK63"}, {"FT8", "FT8"}, {"ft4", "FT4"}, {"FM", "FM"}, {"", ""},
    };
    for (const auto& [stored, log] : cases)
        EXPECT_EQ(logmodes::normal(QString::fromLatin1(stored)), QLatin1String(log)) << stored;
}

TEST(ModesTest, ExportWritesAdifsModeAndSubmode)
{
    const struct
    {
        const char *log, *mode, *submode;
    } cases[] = {
        {"PH", "SSB", ""},      {"SSB", "SSB", ""},   {"CW", "CW", ""},        {"RY", "RTTY", ""},
        {"PSK", "PSK", "PSK31"}, {"PSK63", "PSK", "PSK63"}, {"QPSK31", "PSK", "QPSK31"}, {"FT8", "FT8", ""},
        {"FT4", "MFSK", "FT4"},  {"JS8", "MFSK", "JS8"},  {"Q65", "MFSK", "Q65"},  {"JT65A", "JT65", "JT65A"},
        {"OLIVIA", "OLIVIA", ""}, {"DSTAR", "DIGITALVOICE", "DSTAR"}, {"AM", "AM", ""},
        // A mode ADIF does not know goes out as the log holds it.
        {"XYZ", "XYZ", ""},      {"", "", ""},
    };
    for (const auto& c : cases) {
        const logmodes::AdifMode m = logmodes::toAdif(QString::fromLatin1(c.log));
        EXPECT_EQ(m.mode, QLatin1String(c.mode)) << c.log;
        EXPECT_EQ(m.submode, QLatin1String(c.submode)) << c.log;
    }
}

TEST(ModesTest, ImportTakesTheSubmodeAndPhoneOnEitherSideband)
{
    const struct
    {
        const char *mode, *submode, *log;
    } cases[] = {
        {"SSB", "", "PH"},     {"SSB", "USB", "PH"},  {"ssb", "lsb", "PH"}, {"USB", "", "PH"},
        {"RTTY", "", "RY"},    {"RTTY", "ASCI", "ASCI"}, {"MFSK", "FT4", "FT4"}, {"FT8", "", "FT8"},
        {"PSK", "PSK31", "PSK"}, {"PSK", "PSK125", "PSK125"}, {"PSK", "", "PSK"},
        // Modes ADIF keeps for import only, as older files wrote them.
        {"PSK31", "", "PSK"},  {"PSK63", "", "PSK63"}, {"JT65B", "", "JT65B"}, {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logmodes::fromAdif(QString::fromLatin1(c.mode), QString::fromLatin1(c.submode)), QLatin1String(c.log))
            << c.mode << "/" << c.submode;
}

TEST(ModesTest, PhoneModesHaveTwoDigitReports)
{
    for (const char* phone : {"PH", "SSB", "usb", "FM", "AM"})
        EXPECT_TRUE(logmodes::isPhone(QString::fromLatin1(phone))) << phone;
    for (const char* other : {"CW", "RY", "FT8", "PSK", ""})
        EXPECT_FALSE(logmodes::isPhone(QString::fromLatin1(other))) << other;
}
