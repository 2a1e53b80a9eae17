// The rescan's pass tests: which records each station group leaves out of
// the crediting, and what AACC remembers in the worked multipliers.
#include "contest/rescan/RescanPassTests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace passteststest {

using namespace rescanpass;

Field f(const char* v) { return v ? Field(QString::fromLatin1(v)) : Field(); }

PassContext ctx(const char* contest, const char* ownEntity = "DL", const char* ownPrefix = "DL")
{
    return {QString::fromLatin1(contest), QString::fromLatin1(ownEntity), QString::fromLatin1(ownPrefix)};
}

// Country answers by the leading letters of the call.
QString answer(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }
const CallTest isK = [](const QString& c) { return answer(c.startsWith(QLatin1Char('W')) || c.startsWith(QLatin1Char('K'))); };
const CallTest isVe = [](const QString& c) { return answer(c.startsWith(QLatin1String("VE"))); };
const CallTest isXe = [](const QString& c) { return answer(c.startsWith(QLatin1String("XE"))); };

struct Row
{
    const char* contest;
    const char* ownEntity;
    const char* entity;
    const char* cont;
    const char* call;
    const char* prefix;
    const char* info;
    const char* expected;
};

PassRecord rec(const Row& r)
{
    PassRecord p;
    p.entity = f(r.entity);
    p.cont = f(r.cont);
    p.call = f(r.call);
    p.prefix = f(r.prefix);
    p.info = f(r.info);
    p.pts = 1;
    return p;
}

TEST(RescanPassTests, UsGroupPassIT)
{
    const Row rows[] = {
        {"Ukrainian DX Contest", "DL", nullptr, nullptr, nullptr, nullptr, nullptr, "Yes"},
        {"MICHIGAN QSO PARTY", "DL", "K", "NA", "W8AA", "W8", "", "Yes"},
        {"MICHIGAN QSO PARTY (MI)", "DL", "K", "NA", "W8AA", "W8", "", "NO"},
        {"WAB HF Phone", "G", "K", "NA", "W1AW", "W1", "", "NO"},
        {"WAB HF Phone", "DL", "K", "NA", "W1AW", "W1", "", "Yes"},
        {"WAB HF Phone", "DL", "GM", "EU", "GM3AA", "GM", "", "NO"},
        {"Pennsylvania QSO Party", "DL", "K", "NA", "W3AA", "W3", "", "Yes"},
        {"Pennsylvania QSO Party", "DL", "K", "", "W3AA", "W3", "", "NO"},
        {"Pennsylvania QSO Party", "DL", "K", nullptr, "W3AA", "W3", "", "NO"},
        {"ARRL DX Contest DX (non DX)", "DL", "K", "NA", "W1AW", "W1", "", "Yes"},
        {"ARRL DX Contest DX (non DX)", "DL", "VE", "NA", "VE3AA", "VE3", "", "NO"},
        {"Harvest Moon Sprint", "DL", "K", "NA", "W1AW", "W1", "", "Yes"},
        {"XSRRX", "DL", "K", "NA", "W1AW", "W1", "", "Yes"},
        {"CQ WW", "DL", "K", "NA", "W1AW", "W1", "", "NO"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(passIT(ctx(r.contest, r.ownEntity), rec(r)), QLatin1String(r.expected)) << r.contest;
}

TEST(RescanPassTests, UsGroupCheckAA)
{
    struct R
    {
        const char* contest;
        const char* ownPrefix;
        const char* prefix;
        const char* info;
        const char* expected;
    };
    const R rows[] = {
        {"MINI-CWT TEST", "K", "W1", "", "Yes"},
        {"SEANET Contest", "JA", "W1", "", "No"},
        {"SEANET Contest", "K", "BV", "", "No"},
        {"SEANET Contest", "K", "JA1", "", "Yes"},
        // A record without a prefix cannot meet the row.
        {"SEANET Contest", "K", nullptr, "", "No"},
        {"QRP ARCI Fall Sprint", "K", "W1", "5W", "Yes"},
        {"QRP ARCI Fall Sprint", "K", "W1", "5w", "No"},
        // An exchange without a value is no "W": the row fails.
        {"QRP ARCI Fall Sprint", "K", "W1", nullptr, "No"},
        {"CQ WW", "K", "W1", "W", "No"},
    };
    for (const R& r : rows) {
        PassRecord p;
        p.prefix = f(r.prefix);
        p.info = f(r.info);
        EXPECT_EQ(checkAA(ctx(r.contest, "K", r.ownPrefix), p), QLatin1String(r.expected)) << r.contest << r.ownPrefix;
    }
}

TEST(RescanPassTests, NorthAmericaGGAAWantsWholeNames)
{
    const std::pair<const char*, const char*> rows[] = {
        {"UBA DX CONTEST", "Yes"},
        {"UBA DX CONTEST 2024", "No"},
        {"West Verginia QSO Party (WV)", "Yes"},
        {"CQ World-Wide DX", "Yes"},
        {"ARRL DX", "No"},
    };
    for (const auto& [contest, expected] : rows)
        EXPECT_EQ(ggaa(ctx(contest)), QLatin1String(expected)) << contest;
}

TEST(RescanPassTests, DxGroupDoPass)
{
    const Row rows[] = {
        {"Any Contest", "DL", "F", "EU", "F5AA", "F", "", "No"},
        {"UBA DX Contest", "ON_", "JA", "AS", "JA1AA", "JA", "", "No"},
        {"UBA DX Contest", "DL", "JA", "AS", "JA1AA", "JA", "", "Yes"},
        {"UBA DX Contest", "DL", "F", "EU", "F5AA", "F", "", "No"},
        {"California QSO Party", "DL", "VE", "NA", "VE3AA", "VE3", "", "Yes"},
        {"California QSO Party (CA)", "DL", "VE", "NA", "VE3AA", "VE3", "", "No"},
        {"QRP HF RTTY CONTEST", "DL", "F", "EU", "F5AA", "F", "", "Yes"},
        {"UK DX RTTY", "DL", "GM", "EU", "GM3AA", "GM", "", "No"},
        {"UK DX RTTY", "DL", "F", "EU", "F5AA", "F", "", "Yes"},
        {"UK DX RTTY", "DL", nullptr, "EU", "F5AA", "F", "", "No"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(doPass(ctx(r.contest, r.ownEntity), rec(r)), QLatin1String(r.expected)) << r.contest << r.entity;
    PassRecord zero;
    zero.pts = 0;
    EXPECT_EQ(doPass(ctx("Any Contest"), zero), QLatin1String("Yes"));
}

TEST(RescanPassTests, AaccRemembersMexicanStatesByBand)
{
    QString worked;
    PassRecord r;
    r.call = f("XE1AA");
    r.band = f(" 10 ");
    r.info = f("JAL");
    const PassContext c = ctx("ARRL Ten Meter Contest");
    EXPECT_EQ(aacc(c, r, worked, isK, isVe, isXe), QLatin1String("No"));
    EXPECT_EQ(worked, QLatin1String("@10JAL^"));
    EXPECT_EQ(aacc(c, r, worked, isK, isVe, isXe), QLatin1String("Yes"));
    r.info = f("QQQ");
    EXPECT_EQ(aacc(c, r, worked, isK, isVe, isXe), QLatin1String("Yes"));
    r.info.reset();
    EXPECT_EQ(aacc(c, r, worked, isK, isVe, isXe), QLatin1String("No"));
    EXPECT_EQ(worked, QLatin1String("@10JAL^"));
    // A station that is not Mexican is left to the later rows.
    r.call = f("W1AW");
    r.info = f("JAL");
    EXPECT_EQ(aacc(c, r, worked, isK, isVe, isXe), QLatin1String("No"));
    EXPECT_EQ(worked, QLatin1String("@10JAL^"));
}

TEST(RescanPassTests, AaccRookieCallAreasAndTheDxMark)
{
    QString worked = QStringLiteral("@XE^");
    const PassContext c = ctx("ARRL Rookie Roundup");
    PassRecord r;
    const auto ask = [&](const char* call) {
        r.call = f(call);
        return aacc(c, r, worked, isK, isVe, isXe);
    };
    EXPECT_EQ(ask("XE1AB"), QLatin1String("No"));
    EXPECT_EQ(worked, QLatin1String("@XX^@XE1^"));
    EXPECT_EQ(ask("XE1ZZ"), QLatin1String("Yes"));
    EXPECT_EQ(ask("CO2AA"), QLatin1String("No"));
    EXPECT_EQ(ask("CO8ZZ"), QLatin1String("No"));
    EXPECT_EQ(ask("W1AW"), QLatin1String("No"));
    EXPECT_EQ(worked, QLatin1String("@XX^@XE1^@DX^"));
}

TEST(RescanPassTests, AaccFixedRowsAndSeanet)
{
    QString worked;
    PassRecord r;
    r.prefix = f("JA1");
    EXPECT_EQ(aacc(ctx("QRP HF RTTY CONTEST"), r, worked, isK, isVe, isXe), QLatin1String("Yes"));
    EXPECT_EQ(aacc(ctx("SEANET", "K", "K"), r, worked, isK, isVe, isXe), QLatin1String("Yes"));
    r.prefix = f("BV");
    EXPECT_EQ(aacc(ctx("SEANET", "K", "K"), r, worked, isK, isVe, isXe), QLatin1String("No"));
    EXPECT_EQ(aacc(ctx("CQ WW"), r, worked, isK, isVe, isXe), QLatin1String("No"));
    EXPECT_TRUE(worked.isEmpty());
}

// The kept answers for the contest name's keys are the plain search's,
// whatever was asked before: another name (a contest chosen between two
// runs) with the same key, the same name again in a copy of its own, other
// letters at a key's place, an empty key or name, and more keys than the
// memo keeps.
TEST(RescanPassTests, UpperNameHasAnswersAsThePlainSearch)
{
    static const char kFracap[] = "FRACAP";
    static const char kWorld[] = "WORLD WIDE";
    char place[16] = {};
    struct Ask
    {
        const char* name;
        const char* key; // nullptr: the letters below, written into `place`
        const char* placed;
        bool holds;
    };
    const Ask asks[] = {
        {"CQ WORLD WIDE DX CONTEST", kWorld, nullptr, true},
        {"CQ WORLD WIDE DX CONTEST", kFracap, nullptr, false},
        {"ARRL FRACAP TEST", kFracap, nullptr, true},
        {"ARRL FRACAP TEST", kWorld, nullptr, false},
        {"CQ WORLD WIDE DX CONTEST", kFracap, nullptr, false},
        {"CQ WORLD WIDE DX CONTEST", kWorld, nullptr, true},
        {"CQ WORLD WIDE DX CONTEST", nullptr, "CQ WORLD", true},
        {"CQ WORLD WIDE DX CONTEST", nullptr, "CQ WORLF", false},
        {"CQ WORLD WIDE DX CONTEST", nullptr, "DX CONTEST", true},
        {"CQ WORLD WIDE DX CONTEST", "", nullptr, true},
        {"", kWorld, nullptr, false},
        {"", "", nullptr, true},
    };
    for (const Ask& a : asks) {
        QLatin1StringView key(a.key);
        if (!a.key) {
            std::snprintf(place, sizeof place, "%s", a.placed);
            key = QLatin1StringView(place);
        }
        const QString name = QString::fromLatin1(a.name);
        EXPECT_EQ(upperNameHas(name, key), a.holds) << a.name << " / " << (a.key ? a.key : a.placed);
    }

    // Many more keys than are kept, of one name held in one string, asked
    // twice over.
    const QString name = QStringLiteral("KEY 7 KEY 70 KEY 170 KEY 299");
    std::vector<std::string> keys;
    for (int n = 0; n < 300; ++n)
        keys.push_back("KEY " + std::to_string(n));
    for (int round = 0; round < 2; ++round)
        for (const std::string& k : keys) {
            const QLatin1StringView key(k.data(), qsizetype(k.size()));
            EXPECT_EQ(upperNameHas(name, key), name.contains(key)) << k << " round " << round;
        }
}

// The contest name as typed has kept answers of its own, in its own case,
// while the name in capitals is asked about in between: each answer is the
// plain search's, also when the typed name changes (a contest chosen between
// two runs) and when other letters lie at a key's place.
TEST(RescanPassTests, TypedNameHasAnswersAsThePlainSearchBesideTheCapitals)
{
    static const char kWorldTyped[] = "World Wide";
    static const char kWorldUpper[] = "WORLD WIDE";
    static const char kMhz[] = "50MHz";
    char place[16] = {};
    const QString names[] = {QStringLiteral("CQ World Wide DX Contest"), QStringLiteral("50MHz Sprint"),
                             QStringLiteral("CQ World Wide DX Contest")};
    for (const QString& typed : names) {
        const QString upper = typed.toUpper();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(typed.toStdString() + " round " + std::to_string(round));
            for (const char* k : {kWorldTyped, kWorldUpper, kMhz, "", "Sprint"}) {
                const QLatin1StringView key(k);
                EXPECT_EQ(typedNameHas(typed, key), typed.contains(key)) << k;
                EXPECT_EQ(upperNameHas(upper, key), upper.contains(key)) << k;
            }
            for (const char* letters : {"DX Contest", "DX CONTEST"}) {
                std::snprintf(place, sizeof place, "%s", letters);
                const QLatin1StringView key(place);
                EXPECT_EQ(typedNameHas(typed, key), typed.contains(key)) << letters;
                EXPECT_EQ(upperNameHas(upper, key), upper.contains(key)) << letters;
            }
        }
    }
}

// The name in capitals is the asked name's, whatever was asked before: the
// same letters in copies of their own, another name, a copy changed in
// place after it was asked, and no name at all.
TEST(RescanPassTests, UpperContestNameIsTheAskedNamesCapitals)
{
    const QString typed = QStringLiteral("cq World Wide DX Contest");
    QString copy(typed.constData(), typed.size()); // letters of its own
    const QString other = QStringLiteral("ARRL 10 Meter Contest");
    QString changed = copy;
    changed[0] = u'x'; // no longer the kept copy's letters
    const QString* asks[] = {&typed, &copy, &other, &copy, &typed, &changed, &other, &typed, &copy};
    for (const QString* name : asks)
        EXPECT_EQ(upperContestName(*name), name->toUpper()) << name->toStdString();
    copy[1] = u'Z'; // the copy asked last, changed in place
    EXPECT_EQ(upperContestName(copy), QStringLiteral("CZ WORLD WIDE DX CONTEST"));
    EXPECT_EQ(upperContestName(QString()), QString());
    EXPECT_EQ(upperContestName(typed), QStringLiteral("CQ WORLD WIDE DX CONTEST"));
}

}  // namespace passteststest
