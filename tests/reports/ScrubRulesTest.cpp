// The scrub pass's repairs of one record, rule by rule.
#include "reports/ScrubRules.h"

#include <gtest/gtest.h>

namespace scrubrulestest {

using recount::Field;
using recount::Record;

Field f(const char* s) { return QString::fromLatin1(s); }
const Field kNull;

std::string show(const Field& v) { return v ? '"' + v->toStdString() + '"' : std::string("Null"); }

scrub::Context context()
{
    scrub::Context c;
    c.ownCall = QStringLiteral("K1QVK");
    c.lookups.prefix = [](const QString& call) { return call.startsWith(QLatin1String("DL")) ? QStringLiteral("DL") : QString(); };
    c.lookups.isUsa = [](const QString& call) { return call.startsWith(u'K') || call.startsWith(u'W'); };
    c.lookups.isCanada = [](const QString& call) { return call.startsWith(QLatin1String("VE")); };
    return c;
}

// Only box n ticked.
auto only(int n) { return [n](int b) { return b == n; }; }
auto boxes(std::initializer_list<int> on)
{
    const QList<int> list(on);
    return [list](int b) { return list.contains(b); };
}

TEST(ScrubRules, CallPrefix)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DL1ABC", "DL1"}, {"4X1AB", "4X1"}, {"4XAB", "4X"}, {"ABC1", ""}, {"ABCD", ""},
        {"", ""},          {"W1AW/2", "W1"}, {"3DA0AB", "3DA0"},
    };
    for (const auto& [call, want] : cases)
        EXPECT_EQ(scrub::callPrefix(QString::fromLatin1(call)), QString::fromLatin1(want)) << call;
}

TEST(ScrubRules, EntityRulesChangeOnlyUsAndCanadianCalls)
{
    struct Case
    {
        const char* what;
        std::function<bool(int)> box;
        Field call, prefix, entity, want;
    };
    const Case cases[] = {
        {"Ontario on a Canadian call", only(2), f("VE3AB"), f("ON"), f("X"), f("VE")},
        {"ON prefix on a Belgian call stays", only(2), f("ON4AB"), f("ON"), f("ON"), f("ON")},
        {"PE on a Dutch call stays", only(2), f("PE1AB"), f("PE"), f("PA"), f("PA")},
        {"state on a US call", only(8), f("W1AW"), f("CT"), f("X"), f("K")},
        {"Alaska section", only(8), f("KL7AB"), f("AK"), f("K"), f("KL7")},
        {"LA prefix on a Norwegian call stays", only(8), f("LA1AB"), f("LA"), f("LA"), f("LA")},
        {"SV on a Greek call stays", only(8), f("SV1AB"), f("SV"), f("SV"), f("SV")},
        {"rule 9 renames ON", only(9), f("ON4AB"), f("XX"), f("ON"), f("ON_")},
        {"rule 9 needs a prefix", only(9), f("ON4AB"), kNull, f("ON"), f("ON")},
        {"rule 9 leaves ON_", only(9), f("ON4AB"), f("ON"), f("ON_"), f("ON_")},
        {"CM with prefix CO", only(9), f("CO2AB"), f("CO"), f("CM"), f("CO")},
        {"CM then the state rule on a US call", boxes({8, 9}), f("K0AB"), f("CO"), f("CM"), f("K")},
        {"cm in lower case", only(9), f("CO2AB"), f("CO"), f("cm"), f("cm")},
        {"OH: rule 9 then 8 on a US call", boxes({8, 9}), f("W8AB"), f("OH"), f("OH"), f("K")},
        {"OH: Finnish call keeps OH_", boxes({8, 9}), f("OH2AB"), f("OH"), f("OH"), f("OH_")},
        {"Alaska rule", only(4), f("WL7AB"), f("X"), f(" AK "), f("KL7")},
        {"Alaska rule leaves K", only(4), f("KL7AB"), f("X"), f("K"), f("K")},
        {"no box, no change", boxes({}), f("VE3AB"), f("ON"), f("X"), f("X")},
    };
    for (const Case& c : cases) {
        Record r;
        r.call = c.call;
        r.prefix = c.prefix;
        r.entity = c.entity;
        scrub::repair(r, c.box, context());
        EXPECT_EQ(r.entity, c.want) << c.what << ": " << show(r.entity);
    }
}

TEST(ScrubRules, ZonesModeFrequencyAndBand)
{
    struct Case
    {
        const char* what;
        std::function<bool(int)> box;
        Field entity, cq, mode, freq, band;
        Field wantCq, wantMode, wantFreq, wantBand;
    };
    const Field x = f("X");
    const Case cases[] = {
        {"zone as a number", only(1), x, f(" 07 "), f("CW"), kNull, kNull, f("7"), f("CW"), kNull, kNull},
        {"zone trimmed", only(1), x, f(" 7 "), f("CW"), kNull, kNull, f("7"), f("CW"), kNull, kNull},
        {"zone 40 stays", only(1), x, f("40"), f("CW"), kNull, kNull, f("40"), f("CW"), kNull, kNull},
        {"zone 0 and 7A stay", only(1), x, f("7A"), f("CW"), kNull, kNull, f("7A"), f("CW"), kNull, kNull},
        {"zone 00 stays", only(1), x, f("00"), f("CW"), kNull, kNull, f("00"), f("CW"), kNull, kNull},
        {"Null mode", only(10), x, kNull, kNull, kNull, kNull, kNull, f("PH"), kNull, kNull},
        {"blank mode", only(10), x, kNull, f("   "), kNull, kNull, kNull, f("PH"), kNull, kNull},
        {"SSB", only(10), x, kNull, f("SSB"), kNull, kNull, kNull, f("PH"), kNull, kNull},
        {"ssb in lower case", only(10), x, kNull, f("ssb"), kNull, kNull, kNull, f("PH"), kNull, kNull},
        {"PSK63 stays", only(10), x, kNull, f("PSK63"), kNull, kNull, kNull, f("PSK63"), kNull, kNull},
        {"psk31", only(10), x, kNull, f("psk31"), kNull, kNull, kNull, f("PSK"), kNull, kNull},
        {"Null entity skips the mode", only(10), kNull, kNull, f("SSB"), kNull, kNull, kNull, f("SSB"), kNull, kNull},
        {"440.00 scaled", boxes({5, 7}), x, kNull, f("CW"), f("440.00"), f("B"), kNull, f("CW"), f("440000"), f("440")},
        {"475 kHz stays", boxes({5, 7}), x, kNull, f("CW"), f("475"), f("B"), kNull, f("CW"), f("475"), f("B")},
        {"136 kHz stays", boxes({5, 7}), x, kNull, f("CW"), f("136"), f("B"), kNull, f("CW"), f("136"), f("B")},
        {"band alone: 440.00 is no band", only(5), x, kNull, f("CW"), f("440.00"), f("B"), kNull, f("CW"), f("440.00"), f("B")},
        {"unit alone: no band", only(7), x, kNull, f("CW"), f("14.025"), f("B"), kNull, f("CW"), f("14025"), f("B")},
        {"6 m top edge", only(5), x, kNull, f("CW"), f("54000"), f("B"), kNull, f("CW"), f("54000"), f("6")},
        {"above 6 m", only(5), x, kNull, f("CW"), f("54000.5"), f("B"), kNull, f("CW"), f("54000.5"), f("B")},
        {"12 m", only(5), x, kNull, f("CW"), f("24940"), f("B"), kNull, f("CW"), f("24940"), f("12")},
        {"60 m", only(5), x, kNull, f("CW"), f("5357"), f("B"), kNull, f("CW"), f("5357"), f("60")},
        {"30 m", only(5), x, kNull, f("CW"), f("10100"), f("B"), kNull, f("CW"), f("10100"), f("30")},
        {"2 m", only(5), x, kNull, f("CW"), f("144000"), f("B"), kNull, f("CW"), f("144000"), f("2")},
        {"20 m top edge", only(5), x, kNull, f("CW"), f("14350"), f("B"), kNull, f("CW"), f("14350"), f("20")},
        {"Null freq", boxes({5, 7}), x, kNull, f("CW"), kNull, f("B"), kNull, f("CW"), kNull, f("B")},
    };
    for (const Case& c : cases) {
        Record r;
        r.call = f("DL1ABC");
        r.prefix = f("DL");
        r.entity = c.entity;
        r.cqZone = c.cq;
        r.mode = c.mode;
        r.freq = c.freq;
        r.band = c.band;
        scrub::repair(r, c.box, context());
        EXPECT_EQ(r.cqZone, c.wantCq) << c.what << ": " << show(r.cqZone);
        EXPECT_EQ(r.mode, c.wantMode) << c.what << ": " << show(r.mode);
        EXPECT_EQ(r.freq, c.wantFreq) << c.what << ": " << show(r.freq);
        EXPECT_EQ(r.band, c.wantBand) << c.what << ": " << show(r.band);
    }
}

TEST(ScrubRules, PrefixOperatorAndPref)
{
    Record r;
    r.call = f("DL1ABC");
    r.prefix = f("  ");
    r.op = kNull;
    r.pref = kNull;
    scrub::repair(r, only(6), context());
    EXPECT_EQ(r.prefix, f("DL"));
    EXPECT_EQ(r.pref, f("DL1"));
    EXPECT_EQ(r.op, kNull); // box 3 not ticked

    Record u;
    u.call = f("ZZZ");
    u.prefix = kNull;
    u.pref = kNull;
    u.op = f("  ");
    scrub::repair(u, boxes({3, 6}), context());
    EXPECT_EQ(u.prefix, kNull); // nothing found: Pref as it was
    EXPECT_EQ(u.pref, f(""));
    EXPECT_EQ(u.op, f("K1QVK"));
}

}  // namespace scrubrulestest
