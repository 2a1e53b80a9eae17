// The message macro tags: the check, each value tag, the file pair, the
// tails that replacements keep, the spoken forms and the strip of sender
// pairs; and the spoken spelling itself.
#include "sending/MessageTags.h"
#include "sending/Pronounce.h"

#include <gtest/gtest.h>
#include <map>

using sending::TagValues;

namespace {

TagValues station()
{
    TagValues v;
    v.currentCall = QStringLiteral("W1AW");
    v.ownCall = QStringLiteral("K1ABC");
    v.ownGrid = QStringLiteral("FN42ab");
    v.ownCounty = QStringLiteral("MIDD");
    v.ownState = QStringLiteral("MA");
    v.ownFirstName = QStringLiteral("Ann");
    v.ownCqZone = QStringLiteral("5");
    v.ownItuZone = QStringLiteral("8");
    v.antenna = QStringLiteral("Yagi");
    v.antennaHeight = QStringLiteral("20m");
    v.report = QStringLiteral("599");
    v.workedFirstName = QStringLiteral("Bob");
    v.clockCaption = QStringLiteral("14:07:33");
    return v;
}

QString expand(const QString& m, const TagValues& v = station()) { return sending::expandTags(m, v).text; }

TEST(MessageTags, ValueTags)
{
    struct Case
    {
        const char* message;
        const char* expected;
    };
    const Case cases[] = {
        {"<CALL> DE <MYCALL>", "W1AW DE K1ABC"},
        {"<MYGRID>", "FN42"},
        {"<COUNTY> <STATE> <MYNAME> <NAME>", "MIDD MA Ann Bob"},
        {"<CQZONE>/<ITUZONE>", "5/8"},
        {"<HISRST> <HISRST> <ANT> <ANTH>", "599 599 Yagi 20m"},
        {"<TIME>", "1407"},
        {"  TU  ", "TU"},
        {"<CW>25</CW>CQ", "<CW>25</CW>CQ"}, // sender pairs stay
        {"<S>hi</S><P>1</P><V>x</V>", "<S>hi</S><P>1</P><V>x</V>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expand(QString::fromLatin1(c.message)), QString::fromLatin1(c.expected)) << c.message;
}

// The tags of a contest's sent exchange that its Cabrillo layout uses: the
// section, the precedence, the exchange given per entry column (the serial
// where the answer says so) and the side of an alternative the station's
// place takes.
TEST(MessageTags, ContestExchangeTags)
{
    struct Case
    {
        const char* message;
        bool northAmerican;
        const char* expected;
        double serial;
    };
    const Case cases[] = {
        {"<ZCOUNT> <PREC> <MYCALL> <SENT11> <SECTION>", true, "8 B K1ABC 85 EMA", 8},
        {"<CALL> 5NN <SENT10> <SENT12>", false, "W1AW 5NN 100 JOE", 0},
        {"5NN <SENT7>", true, "5NN 8", 8}, // "(serial number)"
        {"<CALL> 5NN <STATE>|<CQZONE>", true, "W1AW 5NN MA", 0},
        {"<CALL> 5NN <STATE>|<CQZONE>", false, "W1AW 5NN 5", 0},
        {"5NN <SECTION>|DX", false, "5NN DX", 0},
        {"5NN <STATE>|<ZCOUNT>", false, "5NN 8", 8},
        {"TU 5NN <STATE>|<ZCOUNT>", true, "TU 5NN MA", 0},
        {"A|B <MYCALL>", true, "A|B K1ABC", 0}, // no tag: plain text
    };
    for (const Case& c : cases) {
        TagValues v = station();
        v.callBeingEntered = QStringLiteral("W1AW");
        v.contactCount = QStringLiteral("7");
        v.section = QStringLiteral("ema");
        v.precedence = QStringLiteral("B");
        v.sent = {{7, QStringLiteral("(serial number)")}, {10, QStringLiteral("100")}, {11, QStringLiteral("85")},
                  {12, QStringLiteral("JOE")}};
        v.northAmerican = c.northAmerican;
        const QString message = QString::fromLatin1(c.message);
        EXPECT_TRUE(sending::usesContestExchange(message)) << c.message;
        const sending::TagResult r = sending::expandTags(message, v);
        EXPECT_EQ(r.error, QString()) << c.message;
        EXPECT_EQ(r.text, QString::fromLatin1(c.expected)) << c.message;
        EXPECT_EQ(r.sentSerial, c.serial) << c.message;
    }
    EXPECT_FALSE(sending::usesContestExchange(QStringLiteral("<CALL> 5NN <CQZONE>")));
}

TEST(MessageTags, CheckRejectsUnknownAndUnclosedTags)
{
    struct Case
    {
        const char* message;
        const char* error;
    };
    const Case cases[] = {
        {"TU <call>", "<call> is not a valid insert."},
        {"<F>a.txt<F/>", "<F/> is not a valid insert."},
        {"CQ <CALL", "Could not find '>' for insert <CALL"},
        {"<CW>25 CQ", "Could not find the </CW> to match the <CW>"},
    };
    for (const Case& c : cases) {
        const sending::TagResult r = sending::expandTags(QString::fromLatin1(c.message), station());
        EXPECT_EQ(r.error, QString::fromLatin1(c.error)) << c.message;
        EXPECT_TRUE(r.text.isEmpty()) << c.message;
    }
}

TEST(MessageTags, SerialNumbersByRouteAndContest)
{
    struct Case
    {
        const char* count;
        const char* call;
        bool rtty, synth;
        const char* contest;
        const char* message;
        const char* expected;
        double stored;
    };
    const Case cases[] = {
        {"7", "DL1X", true, false, "", "<ZCOUNT>", "008", 8},
        {"7", "DL1X", false, false, "", "<ZCOUNT>", "8", 8},
        {"123", "DL1X", true, false, "", "<ZCOUNT>", "124", 124},
        {"123", "DL1X", false, false, "", "<ZCOUNT>", "124", 124},
        {"", "", false, false, "", "<COUNT>", "1", 1},
        {"41", "", false, false, "", "<COUNT> <CNT>", "41 41", 41},
        {"41", "", false, false, "", "<CNT>", "41", 0},
        {"9", "", false, false, "LZ Open Contest", "<ZCOUNT>", "009 000", 9},
    };
    for (const Case& c : cases) {
        TagValues v = station();
        v.contactCount = QString::fromLatin1(c.count);
        v.callBeingEntered = QString::fromLatin1(c.call);
        v.rttyOn = c.rtty;
        v.synthOn = c.synth;
        v.contestName = QString::fromLatin1(c.contest);
        const sending::TagResult r = sending::expandTags(QString::fromLatin1(c.message), v);
        EXPECT_EQ(r.text, QString::fromLatin1(c.expected)) << c.message << " " << c.count;
        EXPECT_EQ(r.sentSerial, c.stored) << c.message << " " << c.count;
    }
    TagValues lz = station();
    lz.contactCount = QStringLiteral("12");
    lz.contestName = QStringLiteral("LZ OPEN");
    lz.gridColumn7 = QStringLiteral("7");
    EXPECT_EQ(expand(QStringLiteral("<ZCOUNT>"), lz), QStringLiteral("012 007"));
}

TEST(MessageTags, SuffixAndPostcodeFromTheLog)
{
    TagValues v = station();
    v.callBeingEntered = QStringLiteral("K5XYZ");
    EXPECT_EQ(expand(QStringLiteral("<SUFIX>"), v), QStringLiteral("QRP")); // nothing logged yet
    v.gridCall = QStringLiteral("N7AB");
    EXPECT_EQ(expand(QStringLiteral("<SUFIX> <SUFIX>"), v), QStringLiteral("XYZ <SUFIX>"));
    v.contestName = QStringLiteral("Wake-Up QRP Sprint");
    EXPECT_EQ(expand(QStringLiteral("<SUFIX>"), v), QStringLiteral("AB"));
    v.contestName = QStringLiteral("Stew Perry Topband");
    v.gridColumn10 = QStringLiteral(" EM12 ");
    EXPECT_EQ(expand(QStringLiteral("<SUFIX>"), v), QStringLiteral("EM12"));

    TagValues p = station();
    p.f6Message = QStringLiteral("2201 TU");
    EXPECT_EQ(expand(QStringLiteral("<POSTCODE>"), p), QStringLiteral("2201"));
    p.f6Message = QStringLiteral("2201");
    EXPECT_EQ(expand(QStringLiteral("X<POSTCODE>"), p), QStringLiteral("X"));
    p.gridColumn10 = QStringLiteral("1000");
    EXPECT_EQ(expand(QStringLiteral("<POSTCODE>"), p), QStringLiteral("1000"));
}

TEST(MessageTags, RandomLettersAreFiveDifferentOnes)
{
    TagValues v = station();
    // A generator that repeats itself: duplicates are skipped.
    const double draws[] = {0.0, 0.0, 0.99, 0.5, 0.5, 0.04, 0.2};
    int i = 0;
    v.random = [&] { return draws[i++ % 7]; };
    EXPECT_EQ(expand(QStringLiteral("<RNDTXT>"), v), QStringLiteral("AZNBF"));
}

TEST(MessageTags, ReplacedTagKeeps255CharactersBehindIt)
{
    const QString tail(300, u'x');
    const QString out = expand(QStringLiteral("<CALL>") + tail);
    EXPECT_EQ(out, QStringLiteral("W1AW") + QString(255, u'x'));
}

TEST(MessageTags, ValueHoldingItsOwnTagEnds)
{
    TagValues v = station();
    v.workedFirstName = QStringLiteral("<NAME>");
    EXPECT_EQ(expand(QStringLiteral("HI <NAME>"), v), QStringLiteral("HI <NAME>"));
}

TEST(MessageTags, FilePair)
{
    std::map<QString, QStringList> files{
        {QStringLiteral("info.txt"), {QStringLiteral("RIG <MYCALL>"), QStringLiteral("<CALL> <F>info.txt</F>")}},
        {QStringLiteral("bio.doc"), {QStringLiteral("never")}},
    };
    TagValues v = station();
    v.readTextFile = [&](const QString& name) -> std::optional<QStringList> {
        auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<QStringList>(it->second);
    };
    // "<MYCALL>" in the file is expanded (its step comes later), "<CALL>"
    // stays, and the file naming itself is not read again.
    EXPECT_EQ(expand(QStringLiteral("A <F>info.txt</F>B"), v),
              QStringLiteral("A RIG K1ABC\r\n<CALL> <F>info.txt</F>\r\nB"));
    EXPECT_EQ(expand(QStringLiteral("A<F>bio.doc</F>B"), v), QStringLiteral("AB"));
    EXPECT_EQ(expand(QStringLiteral("A<F>gone.txt</F>B"), v), QStringLiteral("AB"));
    // A "<F>" without its closing half is left as written.
    EXPECT_EQ(expand(QStringLiteral("</F>A<F>x.txt"), v), QStringLiteral("</F>A<F>x.txt"));
}

TEST(MessageTags, SpokenFormsOnTheSynthesiserRoute)
{
    TagValues v = station();
    v.synthOn = true;
    v.contactCount = QStringLiteral("4");
    EXPECT_EQ(expand(QStringLiteral("<CALL> <NAME> <ZCOUNT>"), v),
              QStringLiteral("W one ay W  Bob zero, zero, four"));
}

TEST(MessageTags, ValuesForKeyNotationAreEscaped)
{
    TagValues v = station();
    v.forKeyNotation = true;
    v.workedFirstName = QStringLiteral("Al+{ENTER}~");
    v.currentCall = QStringLiteral("W1(AW)");
    // The operator's own text keeps its key notation.
    EXPECT_EQ(expand(QStringLiteral("<CALL> <NAME>~"), v), QStringLiteral("W1{(}AW{)} Al{+}{{}ENTER{}}{~}~"));
    EXPECT_EQ(sending::escapeKeyNotation(QStringLiteral("^%[]")), QStringLiteral("{^}{%}{[}{]}"));
}

TEST(ClearTags, StripsSenderPairs)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<CW>25</CW> CQ TEST", "CQ TEST"},
        {"A<V>f.wav</V>xB", "AB"},
        {"<S>hello</S>,TU", "TU"},
        {"QRL<P>500</P>", "QRL500"},
        {"<CW>30 CQ", "30 CQ"},
        {"no tags", "no tags"},
    };
    for (const Case& c : cases) {
        QString t = QString::fromLatin1(c.in);
        EXPECT_EQ(sending::clearTags(t), QString::fromLatin1(c.out)) << c.in;
        EXPECT_EQ(t, QString::fromLatin1(c.out)) << c.in;
    }
    QString question = QStringLiteral("?");
    EXPECT_EQ(sending::clearTags(question), QStringLiteral("AGAIN"));
    EXPECT_EQ(question, QStringLiteral("?"));
}

TEST(ClearTags, StopsAfterTwentyPasses)
{
    QString t;
    for (int i = 0; i < 25; ++i)
        t += QStringLiteral("<X>");
    EXPECT_EQ(sending::clearTags(t), QString(QStringLiteral("<X>")).repeated(8));
}

TEST(Pronounce, LetterNamesAndPhonetics)
{
    struct Case
    {
        const char* text;
        bool phonetic;
        const char* spoken;
    };
    const Case cases[] = {
        {"Q1/P", false, "q one slash, p "},
        {"q1/p", false, "q one slash, p "},
        {"L8", true, "Lima  Eight, "},
        {"AB C", true, " alpha  bravo   charlie "},
        {"890", false, "Eight, nine, zero, "},
        {"890", true, " Eight,  nine  zero "},
        {"", false, ""},
        {"A-", false, "ay -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sending::pronounce(QString::fromLatin1(c.text), c.phonetic), QString::fromLatin1(c.spoken))
            << c.text << " " << c.phonetic;
}

} // namespace
