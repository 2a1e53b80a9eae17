// One log record as one ADIF line: the field order, the counts in bytes, the
// band, mode, date and time forms, the window's filters, and the section,
// state and county fields that only US (and Canadian section) calls get.
#include "interchange/AdifTestRecord.h"
#include "interchange/adif/AdifWriter.h"

#include <QDateTime>
#include <QHash>
#include <gtest/gtest.h>

namespace {

using adiftest::Fields;
using adiftest::MapRecord;

MapRecord reader(const Fields& fields) { return MapRecord(fields); }

// The record every case starts from: call, band, mode, date, time, NR 1.
Fields plain()
{
    return {{"Call", "DL1ABC"},
            {"Band", "20"},
            {"mode", "CW"},
            {"Date", QDateTime(QDate(2024, 1, 5), QTime(0, 0), Qt::UTC)},
            {"Time", "14:05"},
            {"NR", 1},
            {"QSLSent", 0},
            {"Contest", 0},
            {"Operator", ""}};
}

adif::Lookups lookups()
{
    adif::Lookups l;
    l.dxccOf = [](const QString& p) { return p == QLatin1String("DL") ? QStringLiteral("230") : QString(); };
    l.longCountyOf = [](const QVariant&, const QVariant&) { return QStringLiteral("Hartford"); };
    l.isUs = [](const QString& call) { return call.startsWith(u'K') || call.startsWith(u'W'); };
    l.isCanada = [](const QString& call) { return call.startsWith(QLatin1String("VE")); };
    return l;
}

QString line(const Fields& f, const adif::Options& o = {})
{
    const adif::Built b = adif::buildRecord(reader(f), o, lookups());
    return b.outcome == adif::Outcome::Written ? b.line : QStringLiteral("<not written>");
}

Fields with(Fields f, const Fields& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

} // namespace

TEST(AdifWriterTest, PlainRecordIsTheShortLineInItsOrder)
{
    EXPECT_EQ(line(plain()), QStringLiteral("<CALL:6>DL1ABC<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20240105<OP:0>"
                                            "<TIME_ON:4>1405<STX:1>1<QSL_SENT:1>N<QSL_RCVD:1>N<EOR>"));
}

TEST(AdifWriterTest, EveryFieldStandsInItsPlace)
{
    Fields f = with(plain(), {{"Call", "K1ABC"},
                              {"Prefix", "CT"},
                              {"County", "HART"},
                              {"info", "123"},
                              {"info1", "a"},
                              {"info2", "b"},
                              {"info3", "c"},
                              {"Info4", "d"},
                              {"Info5", "e"},
                              {"Antenna", "Yagi"},
                              {"AntennaHeight", "20"},
                              {"NPrefix", "K1"},
                              {"Pref", "K"},
                              {"Cont", "NA"},
                              {"CQzone", "5"},
                              {"Freq", "14025.5"},
                              {"Grid", "FN31"},
                              {"name", "Bob"},
                              {"memo", "a > b"},
                              {"QTH", "Hartford, CT 06101"},
                              {"Address", "12 Main St"},
                              {"hisRST", "599"},
                              {"myRST", "579"},
                              {"Entity", "K"},
                              {"power", "100"},
                              {"PTS", 2.5},
                              {"Zone", "8"},
                              {"Operator", "W1XYZ"},
                              {"QSLSent", -1},
                              {"Contest", 1}});
    adif::Options o;
    o.infoSerial = true;
    o.pairs[0] = {QStringLiteral("PTS"), QStringLiteral("<APP_N1MM_POINTS:")};
    o.pairs[1] = {QStringLiteral("name"), QStringLiteral("<APP_X_NAME:")};
    EXPECT_EQ(line(f, o),
              QStringLiteral("<CALL:5>K1ABC<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20240105<OP:5>W1XYZ<CNTY:7>CT,HART"
                             "<APP_QVK_INFO:3>123<APP_QVK_INFO1:1>a<APP_QVK_INFO2:1>b<APP_QVK_INFO3:1>c"
                             "<APP_QVK_INFO4:1>d<APP_QVK_INFO5:1>e<APP_QVK_ANTENNA:4>Yagi<APP_QVK_ANTENNAHEIGHT:2>20"
                             "<STATE:2>CT<APP_QVK_NPREFIX:2>K1<ARRL_SECT:2>CT<TIME_ON:4>1405<PFX:1>K"
                             "<APP_N1MM_POINTS:3>2.5<APP_X_NAME:3>Bob<CONT:2>NA<CQZONE:1>5<FREQ:7>14.0255"
                             "<GRIDSQUARE:4>FN31<NAME:3>Bob<NOTES:5>a > b<QTH:29>Hartford, CT 06101@12 Main St"
                             "<SRX:3>123<STX:1>1<RST_SENT:3>599<RST_RCVD:3>579<PREFIX:2>CT<ENTITY:1>K<POWER:3>100"
                             "<POINTS:3>2.5<ZONE:1>8<OPERATOR:5>W1XYZ<COMMENT:5>a > b<QSL_SENT:1>Y<QSL_RCVD:1>Y<EOR>"));
}

// Golden lines of the edge cases: each expected text must stand in the line.
TEST(AdifWriterTest, EdgeCasesAsWritten)
{
    struct Case
    {
        const char* what;
        Fields changes;
        const char* contains;
    };
    const Case cases[] = {
        {"time kept without colon", {{"Time", "0930"}}, "<TIME_ON:4>0930"},
        {"time with seconds", {{"Time", "09:30:12"}}, "<TIME_ON:4>0930"},
        {"440 is 70 cm", {{"Band", "440"}}, "<BAND:4>70cm"},
        {"220 is 1.25 m", {{"Band", "220"}}, "<BAND:5>1.25m"},
        {"902 is 33 cm", {{"Band", "35"}}, "<BAND:4>33cm"},
        {"23 cm", {{"Band", "23"}}, "<BAND:4>23cm"},
        {"band trimmed", {{"Band", " 40 "}}, "<BAND:3>40M"},
        {"phone", {{"mode", " PH "}}, "<MODE:3>SSB"},
        {"RTTY", {{"mode", "RY"}}, "<MODE:4>RTTY"},
        {"PSK", {{"mode", "PSK"}}, "<MODE:5>PSK31"},
        {"mode case kept", {{"mode", "ph"}}, "<MODE:2>ph"},
        {"name with accent counts bytes", {{"name", "José"}}, "<NAME:4>José"},
        {"character the code page lacks", {{"name", "Jo\u0142"}}, "<NAME:3>Jo\u0142"},
        {"note holding >", {{"memo", "S9 > S7"}}, "<NOTES:7>S9 > S7"},
        {"QTH of an address only", {{"QTH", ""}, {"Address", "Box 7"}}, "<QTH:6>@Box 7"},
        {"QTH cut at 40", {{"QTH", QString(45, u'x')}}, "<QTH:40>"},
        {"entity without its mark", {{"Entity", "OH_"}}, "<ENTITY:2>OH"},
        {"entity LA_", {{"Entity", "LA_"}}, "<ENTITY:2>LA"},
        {"frequency below 1 MHz", {{"Freq", "475"}}, "<FREQ:4>.475"},
        {"frequency 0", {{"Freq", "0"}}, "<FREQ:1>0"},
        {"DXCC of the prefix", {{"Prefix", "DL"}}, "<DXCC:3>230<STX"},
        {"prefix trimmed", {{"Prefix", " DL "}}, "<PREFIX:2>DL"},
        {"NR 12", {{"NR", 12}}, "<STX:2>12"},
        {"empty call", {{"Call", ""}}, "<CALL:0><BAND"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(line(with(plain(), c.changes)).contains(QString::fromUtf8(c.contains)))
            << c.what << ": " << line(with(plain(), c.changes)).toStdString();
}

TEST(AdifWriterTest, FieldsLeftOut)
{
    struct Case
    {
        const char* what;
        Fields changes;
        const char* absent;
    };
    const Case cases[] = {
        {"no band", {{"Band", QVariant()}}, "<BAND"},
        {"no time", {{"Time", QVariant()}}, "<TIME_ON"},
        {"time that is none", {{"Time", "2599"}}, "<TIME_ON"},
        {"NR 0", {{"NR", 0}}, "<STX"},
        {"points 0", {{"PTS", 0}}, "<POINTS"},
        {"prefix blank", {{"Prefix", "  "}}, "<PREFIX"},
        {"prefix not found", {{"Prefix", "ZZ"}}, "<DXCC"},
        {"blank memo", {{"memo", "  "}}, "<NOTES"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(line(with(plain(), c.changes)).contains(QLatin1String(c.absent))) << c.what;
}

// Section, state and county only for a US call (and the Canadian sections
// for a Canadian call): a Finnish station with Prefix "OH" gets neither.
TEST(AdifWriterTest, SectionStateAndCountyOnlyForTheirCountry)
{
    struct Case
    {
        const char* call;
        const char* prefix;
        const char* county;
        bool longName;
        const char* expected; // section, state, county fields in the line's order
    };
    const Case cases[] = {
        {"K1ABC", "NH", "", false, "<STATE:2>NH<ARRL_SECT:2>NH"},
        {"OH2ABC", "OH", "", false, ""},
        {"K1ABC", "nh", "", false, ""},
        {"K1ABC", "NH ", "", false, ""},
        {"K1ABC", "EMA", "MID", false, "<ARRL_SECT:3>EMA"},
        {"K1ABC", "MA", "", false, "<STATE:2>MA"},
        {"K1ABC", "CT", "  ", false, "<STATE:2>CT<ARRL_SECT:2>CT"},
        {"K1ABC", "CT", "HART", false, "<CNTY:7>CT,HART<STATE:2>CT<ARRL_SECT:2>CT"},
        {"K1ABC", "CT", "HART", true, "<CNTY:11>CT,Hartford<STATE:2>CT<ARRL_SECT:2>CT"},
        {"K1ABC", "CT", "", true, "<CNTY:11>CT,Hartford<STATE:2>CT<ARRL_SECT:2>CT"},
        {"VE3ABC", "ONE", "", false, "<ARRL_SECT:3>ONE"},
        {"K1ABC", "ONE", "", false, ""},
        {"VE3ABC", "NH", "", false, ""},
    };
    for (const Case& c : cases) {
        adif::Options o;
        o.longCounty = c.longName;
        QString got;
        const QString l = line(with(plain(), {{"Call", c.call}, {"Prefix", c.prefix}, {"County", c.county}}), o);
        for (const char* tag : {"<CNTY:", "<STATE:", "<ARRL_SECT:"}) {
            const qsizetype at = l.indexOf(QLatin1String(tag));
            if (at >= 0)
                got += l.mid(at, l.indexOf(u'<', at + 1) - at);
        }
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.call << " " << c.prefix;
    }
}

TEST(AdifWriterTest, FieldDayAddsTheContestLoggersFields)
{
    adif::Options o;
    o.contestUpper = QStringLiteral("ARRL FIELD DAY");
    const QString dx = line(with(plain(), {{"Cont", "EU"}, {"info", "2A"}, {"PTS", 2}}), o);
    EXPECT_TRUE(dx.contains(QLatin1String("<OP:0><APP_N1MM_EXCHANGE1:2>2A<APP_N1MM_POINTS:1>2<APP_N1MM_RADIO_NR:1>0"
                                          "<APP_N1MM_RUN1RUN2:1>0<APP_N1MM_RADIOINTERFACED:1>0")))
        << dx.toStdString();
    EXPECT_TRUE(dx.contains(QLatin1String("<ARRL_SECT:2>DX<TIME_ON"))) << dx.toStdString();
    const QString na = line(with(plain(), {{"Call", "K1ABC"}, {"Cont", "NA"}, {"Prefix", "CT"}}), o);
    EXPECT_TRUE(na.contains(QLatin1String("<ARRL_SECT:2>CT"))) << na.toStdString();
    EXPECT_FALSE(line(plain()).contains(QLatin1String("APP_N1MM")));
}

TEST(AdifWriterTest, WindowFiltersAndTheUndatedRecord)
{
    struct Case
    {
        const char* what;
        Fields changes;
        adif::Options options;
        adif::Outcome expected;
    };
    adif::Options qsl;
    qsl.qslOnly = true;
    adif::Options cw;
    cw.modeOnly = true;
    cw.modeEquals = QStringLiteral("cw");
    adif::Options c;
    c.modeOnly = true;
    c.modeEquals = QStringLiteral("C");
    adif::Options from;
    from.start = QDate(2024, 1, 15);
    adif::Options until;
    until.end = QDate(2024, 1, 4);
    adif::Options op;
    op.operatorFilter = QStringLiteral(" abc ");
    adif::Options blanks;
    blanks.operatorFilter = QStringLiteral("   ");
    using O = adif::Outcome;
    const Case cases[] = {
        {"call with a blank", {{"Call", " DL1ABC"}}, {}, O::Skipped},
        {"call with -", {{"Call", "-DL1ABC"}}, {}, O::Skipped},
        {"invalid", {{"Invalid", true}}, {}, O::Skipped},
        {"not for QSL", {{"QSL", 0}}, qsl, O::Skipped},
        {"for QSL", {{"QSL", -1}}, qsl, O::Written},
        {"QSL missing", {}, qsl, O::Written},
        {"mode CW wanted", {}, cw, O::Written},
        {"phone not wanted", {{"mode", "PH"}}, cw, O::Skipped},
        {"C lets CW through", {}, c, O::Written},
        {"before the start", {{"Date", QDate(2024, 1, 14)}}, from, O::Skipped},
        {"on the start", {{"Date", QDate(2024, 1, 15)}}, from, O::Written},
        {"after the end", {}, until, O::Skipped},
        {"operator ABC", {{"Operator", "ABC"}}, op, O::Written},
        {"operator with a blank", {{"Operator", " ABC"}}, op, O::Written},
        {"operator in lower case", {{"Operator", "abc"}}, op, O::Skipped},
        {"operator missing", {{"Operator", QVariant()}}, op, O::Written},
        {"operator empty", {{"Operator", ""}}, op, O::Skipped},
        {"filter of blanks, empty operator", {{"Operator", ""}}, blanks, O::Written},
        {"filter of blanks, operator ABC", {{"Operator", "ABC"}}, blanks, O::Skipped},
        {"no date", {{"Date", QVariant()}}, {}, O::NoDate},
        {"no date, filtered", {{"Date", QVariant()}, {"Invalid", true}}, {}, O::Skipped},
    };
    for (const Case& k : cases)
        EXPECT_EQ(adif::buildRecord(reader(with(plain(), k.changes)), k.options, lookups()).outcome, k.expected)
            << k.what;
}

TEST(AdifWriterTest, UserPairs)
{
    struct Case
    {
        const char* what;
        adif::UserPair pair;
        Fields changes;
        const char* expected; // "" : nothing for the pair
    };
    const Case cases[] = {
        {"points", {"PTS", "<P:"}, {{"PTS", 2.5}}, "<P:3>2.5"},
        {"number", {"NR", "<P:"}, {{"NR", 12}}, "<P:2>12"},
        {"trimmed name", {"name", "<P:"}, {{"name", " Bob "}}, "<P:3>Bob<NAME:3>Bob"},
        {"empty text", {"name", "<P:"}, {{"name", ""}}, "<P:0>"},
        {"Null field", {"name", "<P:"}, {{"name", QVariant()}}, ""},
        {"Blank", {"Blank", "<P:"}, {}, ""},
        {"no such field", {"MyCall", "<P:"}, {}, ""},
        {"count that is no number", {"Count", "<P:"}, {{"Count", "abc"}}, ""},
    };
    for (const Case& c : cases) {
        adif::Options o;
        o.pairs[2] = c.pair;
        const QString l = line(with(plain(), c.changes), o);
        if (*c.expected)
            EXPECT_TRUE(l.contains(QString::fromLatin1(c.expected) + QLatin1String("<STX"))) << c.what << ": "
                                                                                               << l.toStdString();
        else
            EXPECT_FALSE(l.contains(QLatin1String("<P:"))) << c.what;
    }
}

TEST(AdifWriterTest, FieldOpenings)
{
    for (const char* good : {"<APP_N1MM_EXCHANGE1:", "<X:", "<app_qvk_a1:"})
        EXPECT_TRUE(adif::isFieldOpening(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "APP_X:", "<APP_X", "<APP X:", "<1X:", "<:", "<APP_X:>", "<APP_X:4>"})
        EXPECT_FALSE(adif::isFieldOpening(QString::fromLatin1(bad))) << bad;
}
