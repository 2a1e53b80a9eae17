// The reply decoders, family by family: tables of reply bytes against the
// panel state they must produce, and a seeded run of cut and garbled replies.
#include "controls/SLD60MDL.h"
#include "core/startup/StationSettings.h"
#include "rig/cat/RigReplies.h"
#include "rig/cat/RigState.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using RigReplies::ReplyPanel;

namespace {

// Blanks between the byte pairs are for the reader alone: "41 0D" becomes the two bytes 0x41 and
// 0x0D.
QByteArray bytes(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

// The panel the decoders start from unless a test passes its own: Shape2 and Shape29 lit, Shape30
// and XmitDot1 dark, and the named bars at value 0 and not yet written. The 255 gives a bar room
// for a level such as 200, while one of 300 falls outside. Lamps and buttons not listed here are
// absent, so a test can tell "set to off" from "not touched".
ReplyPanel freshPanel()
{
    ReplyPanel p;
    p.lamps = {{"Shape2", true}, {"Shape29", true}, {"Shape30", false}, {"XmitDot1", false}};
    for (const char* bar : {"AFGain", "RFGain", "PGain", "Filter", "KNotch", "VOX", "VScroll4", "VScroll1(1)", "VScroll1(2)"})
        p.bars[QLatin1String(bar)] = {255, 0, 0, false};
    return p;
}

// The panel comes in by value and goes back changed, so a panel a test holds on to can be used for
// several calls. The globals are another matter: RcvBuffer, ExpectedReply, PendingRequestTag and
// the sliders carry over from one call to the next, and tests reset them where that matters.
ReplyPanel decode(const QByteArray& input, ReplyPanel p = freshPanel())
{
    RigReplies::readReply(input, p);
    return p;
}

// A member left at its default is a claim too: the reply must leave that part of the panel unset.
// An empty {} in a table therefore means that no dial, no mode and no gauge came out of the reply.
struct Expect
{
    const char* dial = nullptr;
    const char* mode = nullptr;
    int gauge = -1;
};

// Compares dial, mode and gauge with the expected ones in both directions, so a reply that sets
// too much fails as well as one that sets too little.
void check(const ReplyPanel& p, const Expect& e)
{
    if (e.dial)
        EXPECT_EQ(p.dial.value_or("<none>"), QLatin1String(e.dial));
    else
        EXPECT_FALSE(p.dial) << p.dial->toStdString();
    if (e.mode)
        EXPECT_EQ(p.mode.value_or("<none>"), QLatin1String(e.mode));
    else
        EXPECT_FALSE(p.mode);
    // The gauge needs no branch, since -1 stands for "none" on both sides.
    EXPECT_EQ(p.gauge.value_or(-1), e.gauge);
}

// ---- Ten-Tec ----

void useTenTec()
{
    // The requests are hex text, and the replies are told apart by their first byte: 41, 4D and 53
    // answer the requests that carry the same byte after 3F.
    RigDef.RigType = QStringLiteral("Ten-Tec");
    RigDef.SendAsHex = true;
    RigDef.GetFreq = QStringLiteral("3F410D");
    RigDef.ReadMode = QStringLiteral("3F4D0D");
    RigDef.GetSMeter = QStringLiteral("3F530D");
}

TEST(RigRepliesTest, TenTecFrequencyModeAndMeter)
{
    useTenTec();
    // The four bytes after 41 are hertz in binary, high byte first: 00 D9 70 10 is 14250000 Hz and
    // shows as 14250, 00 6B 94 C8 is 7050440 Hz and shows as 7050.44. A reply without its closing
    // 0D sets nothing. The reading column is the value left in SMeterReading, which is not the
    // same number as the gauge.
    struct Case
    {
        const char* reply;
        Expect expect;
        int reading;
    } cases[] = {
        {"41 00 D9 70 10 0D", {"14250"}, 0},
        {"41 00 6B 94 C8 0D", {"7050.44"}, 0},         // 7050440 Hz
        {"41 00 00 05 DC 0D", {}, 0},                   // 1.5 kHz: below 1800 kHz
        {"42 00 D9 70 10 0D", {}, 0},                   // not the frequency letter
        {"41 00 D9", {}, 0},                            // cut short
        {"4D 33 33 0D", {nullptr, "  CW"}, 0},
        {"4D 35 35 0D", {nullptr, "  CW"}, 0},
        {"4D 31 31 0D", {nullptr, " USB"}, 0},
        {"4D 32 32 0D", {nullptr, " LSB"}, 0},
        {"53 09 07 0D", {nullptr, nullptr, 175}, 146},  // 135, then 145.5 to the even 146
        {"53 09 00 0D", {nullptr, nullptr, 166}, 135},
        {"53 09", {}, 0},                               // no CR yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // SMeterReading is a global that replies other than the meter's leave alone. Without the
        // reset a reading of 146 would still be there when a later row expects 0.
        SMeterReading = 0;
        check(decode(bytes(c.reply)), c.expect);
        EXPECT_EQ(SMeterReading, c.reading);
        // Holds for the cut rows too: with SendAsHex set, an incomplete reply is dropped and not
        // kept for the next call.
        EXPECT_TRUE(RcvBuffer.isEmpty());
    }
}

// ---- Icom ----

void useIcom()
{
    // The rig's address is 58 and the controller's E0, so requests start FE FE 58 E0 and answers
    // FE FE E0 58. The mode templates are set commands (06), yet a mode answer (04) is matched
    // with them through the two bytes behind the command: 01 01 is USB, 00 01 is LSB.
    RigDef.RigType = QStringLiteral("ICOM");
    RigDef.SendAsHex = true;
    RigDef.Add[1] = QStringLiteral("58");
    RigDef.GetFreq = QStringLiteral("FEFE58E003FD");
    RigDef.ReadMode = QStringLiteral("FEFE58E004FD");
    RigDef.GetSMeter = QStringLiteral("FEFE58E01502FD");
    RigDef.USB = QStringLiteral("FEFE58E0060101FD");
    RigDef.LSB = QStringLiteral("FEFE58E0060001FD");
    RigDef.CWw = QStringLiteral("FEFE58E0060301FD");
    RigDef.AM = QStringLiteral("FEFE58E0060201FD");
    RigDef.GSLIDER[6] = QStringLiteral("FEFE58E01401FD");
}

TEST(RigRepliesTest, IcomFramesReadWholeFrequenciesAndCutAtByteBoundaries)
{
    useIcom();
    // Frequencies are BCD with the lowest byte first. 00 00 25 14 00 turned round is 00 14 25 00
    // 00, that is 14250000 Hz or 14250 kHz; 50 12 25 14 00 gives 14251250 Hz, shown as 14251.250.
    // The meter value is BCD with the high byte first, so 01 20 is 120.
    struct Case
    {
        const char* expectedReply;
        const char* reply;
        Expect expect;
    } cases[] = {
        {"", "FE FE E0 58 03 00 00 25 14 00 FD", {"14250"}},
        {"", "FE FE E0 58 03 00 00 20 44 01 FD", {"144200"}},   // the fifth byte holds 100 MHz
        {"", "FE FE E0 58 03 00 00 00 96 12 FD", {"1296000"}},
        {"", "FE FE E0 58 03 50 12 25 14 00 FD", {"14251.250"}},
        {"", "FE FE E0 58 03 00 00 25 1F 00 FD", {}},           // a digit F: cut in the wrong place
        // The echo of the request comes first; the answer behind it is read.
        {"F", "FE FE 58 E0 03 FD FE FE E0 58 03 00 00 25 14 00 FD", {"14250"}},
        // Another command byte is a frequency while one is awaited.
        {"F", "FE FE E0 58 05 00 00 25 14 00 FD", {"14250"}},
        {"", "FE FE E0 58 05 00 00 25 14 00 FD", {}},
        {"", "FE FE E0 58 04 01 01 FD", {nullptr, " USB"}},
        {"", "FE FE E0 58 04 02 01 FD", {nullptr, "  AM"}},
        {"", "FE FE E0 58 15 02 01 20 FD", {nullptr, nullptr, 154}},
        // The bytes 0F D0 inside a frame do not end it.
        {"", "FE FE E0 58 14 05 0F D0 FD FE FE E0 58 15 02 01 20 FD", {nullptr, nullptr, 154}},
        // A batch: mode, then the frequency, which ends the call.
        {"", "FE FE E0 58 04 00 01 FD FE FE E0 58 03 00 00 25 14 00 FD", {"14250", " LSB"}},
        {"", "FE FE E0 58 03 00 00 25", {}},                    // no FD yet
        // With transceive on the rig reports a turn of its dial and a new
        // mode by itself (to every controller, address 00).
        {"", "FE FE 00 58 00 00 20 01 07 00 FD", {"7012"}},
        {"", "FE FE 00 58 01 01 01 FD", {nullptr, " USB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Set for each row, as an "F" left from an earlier row would let the command byte 05 pass
        // for a frequency where the next row expects nothing.
        ExpectedReply = QLatin1String(c.expectedReply);
        check(decode(bytes(c.reply)), c.expect);
        EXPECT_TRUE(RcvBuffer.isEmpty());
    }
}

TEST(RigRepliesTest, IcomStatusSplitAndSliderAnswers)
{
    useIcom();
    // The tag makes the decoder take the bare byte 0B as a status byte: 0B is 1 + 2 + 8. The tag
    // is used up by the answer, so the next frame is read in the ordinary way.
    PendingRequestTag = QStringLiteral("STAT");
    ReplyPanel p = decode(bytes("FE FE 58 E0 0B FD")); // bits 0, 1 and 3
    EXPECT_TRUE(PendingRequestTag.isEmpty());
    EXPECT_TRUE(p.buttons.value("Command21"));
    EXPECT_TRUE(p.buttons.value("VFOB"));
    // The default of true matters: a button the decoder never touched would come back as true and
    // fail, so this proves that VFOA was switched off and not merely left out. The same device is
    // used for lamps and buttons further down.
    EXPECT_FALSE(p.buttons.value("VFOA", true));
    EXPECT_TRUE(p.lamps.value("Shape30"));
    EXPECT_TRUE(p.lamps.value("Shape23"));
    EXPECT_FALSE(p.lamps.value("XmitDot1", true));

    // Command 0F reports split without any tag: 01 switches Command21 on, 00 switches it off.
    p = decode(bytes("FE FE E0 58 0F 01 FD"));
    EXPECT_TRUE(p.buttons.value("Command21"));
    p = decode(bytes("FE FE E0 58 0F 00 FD"));
    EXPECT_FALSE(p.buttons.value("Command21", true));

    // A starting value other than 128 shows that the frame made the change. The frame matches
    // GSLIDER[6] up to 14 01, and the BCD bytes 01 28 behind it are the level 128.
    SLD60MDL::Sliders[6].Value = 7;
    p = decode(bytes("FE FE E0 58 14 01 01 28 FD"));
    EXPECT_EQ(SLD60MDL::Sliders[6].Value, 128);
    EXPECT_EQ(p.sliderRedraws, QList<int>{6});
    // A level above 255 keeps the value but still redraws.
    p = decode(bytes("FE FE E0 58 14 01 03 00 FD"));
    EXPECT_EQ(SLD60MDL::Sliders[6].Value, 128);
    EXPECT_EQ(p.sliderRedraws, QList<int>{6});
    // While this flag is set the answer is not taken over: 00 50 would be level 80, but the slider
    // stays at 128.
    IcomSliderPressed = true;
    decode(bytes("FE FE E0 58 14 01 00 50 FD"));
    EXPECT_EQ(SLD60MDL::Sliders[6].Value, 128);
}

TEST(RigRepliesTest, HexMarksOfSplitAndVfoCountOnlyAtByteBoundaries)
{
    RigDef.RigType = QStringLiteral("YAESU");
    RigDef.SendAsHex = true;
    // In the last two rows the digits 8040 do occur, but from the second digit on: 18 04 00 is
    // 1|8040|0 and 08 04 01 is 0|8040|1. A plain text search in the hex string would find them
    // there and switch split on.
    struct Case
    {
        const char* reply;
        bool splitLit;
        bool splitTouched;
    } cases[] = {{"80 40 00", true, true}, {"00 40", false, true}, {"18 04 00", false, false}, {"08 04 01", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Set again for each row so that no row depends on what the reply before it did to the
        // flag.
        SplitCheckPending = true;
        const ReplyPanel p = decode(bytes(c.reply));
        // Two checks are needed because value() gives false both for a button switched off and for
        // one not in the map; contains() separates the row 00 40 (off) from the last two
        // (untouched).
        EXPECT_EQ(p.buttons.contains("Command21"), c.splitTouched);
        EXPECT_EQ(p.buttons.value("Command21"), c.splitLit);
    }
    SplitCheckPending = false;
    // The VFO answer is recognised while this flag is set, clears it, and queues the command for
    // the split check that follows. In 08 10 00 the digits 8100 again begin in the middle of a
    // byte, so the VFO buttons must stay untouched.
    VfoStatusPending = true;
    ReplyPanel p = decode(bytes("81 00"));
    EXPECT_FALSE(VfoStatusPending);
    EXPECT_EQ(p.commands, QStringList{"XCHKSPLIT"});
    EXPECT_TRUE(p.lamps.value("Shape30"));
    VfoStatusPending = true;
    p = decode(bytes("08 10 00"));
    EXPECT_FALSE(p.buttons.contains("VFOB"));
}

// ---- Yaesu binary ----

TEST(RigRepliesTest, YaesuBinaryFrequencyLayouts)
{
    RigDef.RigType = QStringLiteral("YAESU");
    RigDef.SendAsHex = true;
    // Filler of zeros for the long replies; each row takes as many digits as its total length
    // needs.
    const QString pad = QString(60, u'0');
    // In the brackets of getFreq stand the first digit and the number of digits, not first and
    // last: [5-6] takes six digits from the fifth on. In 0000ADF34000 that is ADF340, or 11400000
    // steps of 1.25 Hz, which makes 14250000 Hz. The revData rows read the field as a binary
    // number, the others as BCD in units of 10 Hz: 01425000 is 14250 kHz. The FT-100 field
    // 00504201 has its lowest byte first and reads as 01425000.
    struct Case
    {
        const char* rigName;
        bool revData;
        const char* getFreq;
        QString reply; // hex text
        const char* dial;
    } cases[] = {
        {"FT-817", false, "0000000003[1-8]10", "0142500001", "14250"},
        {"FT-817", false, "0000000003[1-8]10", "1443000001", "144300"},
        {"FT-817", false, "0000000003[1-8]10", "01425000", nullptr},  // cut: 4 bytes
        // A BCD byte holding a hex letter is garbled, not a number to read.
        {"FT-817", false, "0000000003[1-8]10", "3D00670000", nullptr},
        {"FT-817", false, "0000000003[1-8]10", "120D030001", nullptr},
        {"FT-100", false, "0000000010[3-8]150", "0000504201", "14250"},
        {"FT-X", true, "00000000F7[1-8]8", "015BE680", "14250"},       // 22800000 steps of 0.625 Hz
        {"FT-X", true, "0000000002010[5-6]12", "0000ADF34000", "14250"}, // steps of 1.25 Hz
        {"FT-X", true, "000000000210[3-8]56", "00" "00D97010" + pad.left(46), "14250"},
        {"FT-X", true, "000000000210[5-6]38", "0000" "0AC1E8" + pad.left(28), "7050"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getFreq);
        RigDef.RigName = QLatin1String(c.rigName);
        RigDef.RevData = c.revData;
        RigDef.GetFreq = QLatin1String(c.getFreq);
        // Says that a frequency is awaited; it is set for each row because a decoded answer may
        // use it up.
        ExpectedReply = QStringLiteral("F");
        const ReplyPanel p = decode(QByteArray::fromHex(c.reply.toLatin1()));
        // A row without a dial compares the empty string with an empty string, so nullptr in the
        // table means that no frequency may be shown.
        EXPECT_EQ(p.dial.value_or(QString()), c.dial ? QLatin1String(c.dial) : QLatin1String(""));
    }
}

TEST(RigRepliesTest, YaesuBinaryModesMetersAndSliders)
{
    RigDef.RigType = QStringLiteral("YAESU");
    RigDef.SendAsHex = true;
    RigDef.RevData = false;
    // The brackets name the reply field here as well: the meter is two digits from the first on,
    // the mode two digits from the ninth on, that is the fifth byte.
    RigDef.GetSMeter = QStringLiteral("00000000F7[1-2]1");
    RigDef.ReadMode = QStringLiteral("0000000003[9-2]10");
    // The first byte of a template is the mode code looked for in the reply: 01 finds USB, 06
    // finds AM. No template starts with 04, so that code gives no mode on the FT-817.
    RigDef.USB = QStringLiteral("0100000007");
    RigDef.LSB = QStringLiteral("0000000007");
    RigDef.CWw = QStringLiteral("0200000007");
    RigDef.AM = QStringLiteral("0600000007");
    struct Case
    {
        const char* rigName;
        const char* expected;
        const char* reply;
        Expect expect;
        const char* left; // ExpectedReply afterwards
    } cases[] = {
        {"FT-817", "M", "01 42 50 00 01", {nullptr, " USB"}, ""},
        {"FT-817", "M", "01 42 50 00 04", {}, ""},                // no template: the text section goes on
        {"FT-990", "M", "01 42 50 00 04", {nullptr, "  AM"}, ""},  // 04 reads as 06 on the older rigs
        {"FT-990", "M", "01 42 50 00 03", {}, ""},                // 03 reads as 04
        {"FT-817", "M", "01 42 50", {}, "M"},                     // short of the ten characters
        {"FT-817", "S", "80", {nullptr, nullptr, 160}, ""},
        {"FT-817", "S", "00", {}, "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rigName) + " " + c.reply);
        RigDef.RigName = QLatin1String(c.rigName);
        ExpectedReply = QLatin1String(c.expected);
        // These globals must agree with the brackets of the two requests above: field 9, length 2
        // for the mode and field 1, length 2 for the meter. The decoder is called directly here,
        // so the test has to fill them in itself.
        ReplyFieldStart = QLatin1String(c.expected) == QLatin1String("M") ? 9 : 1;
        ReplyFieldLength = 2;
        check(decode(bytes(c.reply)), c.expect);
        // What is left shows whether the wait goes on. A complete mode answer ends it even if no
        // mode was found, while a cut one and a meter byte of 00 leave it standing.
        EXPECT_EQ(ExpectedReply, QLatin1String(c.left));
    }

    // The four-bit meter of the FT-817 read: the last digit, or the chosen
    // transmit meter's while transmitting; at least 3.
    RigDef.GetSMeter = QStringLiteral("00000000E7[5-4]8");
    // The gauge is 20 times the digit chosen. Receiving, 09 gives 9 and 180, and 01 is raised to 3
    // and gives 60. Transmitting, Pwr takes the first digit (A1: 10, so 200), SWR the third and
    // Mod the fourth (12 34: 3 and 4, so 60 and 80).
    struct Meter
    {
        bool transmitting;
        const char* choice;
        const char* reply;
        int gauge;
    } meters[] = {{false, "", "09", 180}, {false, "", "01", 60}, {true, "Pwr", "A1", 200}, {true, "Pwr", "1F", 60},
                  {true, "SWR", "12 34", 60}, {true, "Mod", "12 34", 80}};
    for (const Meter& m : meters) {
        SCOPED_TRACE(m.reply);
        ExpectedReply = QStringLiteral("S");
        ReplyPanel panel = freshPanel();
        // The lamp is what tells the decoder that the rig is transmitting; the meter choice counts
        // only then.
        panel.lamps["XmitDot1"] = m.transmitting;
        panel.meterChoice = QLatin1String(m.choice);
        panel = decode(bytes(m.reply), panel);
        EXPECT_EQ(panel.gauge.value_or(-1), m.gauge);
        EXPECT_TRUE(ExpectedReply.isEmpty());
    }

    // Slider answers by the tag the slider set-up left.
    ExpectedReply.clear();
    // The reply is a single byte with nothing to say which slider it is for, so the tag alone
    // decides: SL5 leads to KNotch, and C8 is 200. The tag is cleared afterwards.
    PendingRequestTag = QStringLiteral("SL5");
    ReplyPanel panel = decode(bytes("C8"));
    EXPECT_EQ(panel.bars.value("KNotch").value, 200);
    EXPECT_TRUE(PendingRequestTag.isEmpty());
    panel = freshPanel();
    panel.bars["KNotch"].min = 100; // the top of the bar
    PendingRequestTag = QStringLiteral("SL5");
    EXPECT_EQ(decode(bytes("C8"), panel).bars.value("KNotch").value, 100);
    // Above the maximum the echo is the limit in decimal (C8 is 200, so "100"). Within the range
    // it is the reply's own hex text with &H in front: 1F is 31 and is echoed as "&H1F". The tag
    // has to be set anew for the second answer because the first one used it up.
    SLD60MDL::Sliders[11].Max = 100;
    PendingRequestTag = QStringLiteral("SL11a");
    panel = decode(bytes("C8"));
    EXPECT_EQ(SLD60MDL::Sliders[11].Value, 100);
    EXPECT_EQ(panel.echoes, (QList<QPair<QString, QString>>{{"Slider11", "100"}}));
    PendingRequestTag = QStringLiteral("SL11a");
    panel = decode(bytes("1F"));
    EXPECT_EQ(panel.echoes, (QList<QPair<QString, QString>>{{"Slider11", "&H1F"}}));
}

// ---- Kenwood and Yaesu text ----

void useKenwood(const char* name = "TS-2000", const char* setFreq = "FA<FREQ11>;")
{
    // Sets up a rig that answers in text. SendAsHex must be switched off explicitly, because it
    // decides whether an unfinished answer stays in RcvBuffer.
    RigDef.RigType = QStringLiteral("Kenwood");
    RigDef.RigName = QLatin1String(name);
    RigDef.SendAsHex = false;
    RigDef.SetFreq = QLatin1String(setFreq);
}

// Builds a 38-character IF answer. Counted from 1, the frequency fills places 3 to 13, rit is at
// 24, xit at 25, mode at 30 and split at 33. hz must have exactly 11 digits, or all the places
// behind it shift.
QString ifAnswer(const char* hz, char mode = '2', char rit = '0', char xit = '0', char split = '0')
{
    QString s = QStringLiteral("IF") + QLatin1String(hz) + QStringLiteral("     +0000") + QChar(rit) + QChar(xit) +
                QStringLiteral("0000") + QChar(mode) + QStringLiteral("00") + QChar(split) + QStringLiteral("0000;");
    return s;
}

TEST(RigRepliesTest, KenwoodFrequencyModeAndMeterAnswers)
{
    // Frequencies are in hertz: 00014025670 shows as 14025.67. Below 1800 kHz the dial stays
    // unset, but the mode of the same IF answer is still taken. Mode 7 gives CW in an MD answer
    // and nothing in an IF answer. Of two FA answers in one read the first one sets the dial.
    struct Case
    {
        const char* name;
        const char* type;
        QString reply;
        Expect expect;
    } cases[] = {
        {"TS-2000", "Kenwood", ifAnswer("00014025670"), {"14025.67", " USB"}},
        {"TS-2000", "Kenwood", ifAnswer("00001825000", '3'), {"1825", "  CW"}},
        {"TS-2000", "Kenwood", ifAnswer("00144300000"), {"144300", " USB"}},
        {"TS-2000", "Kenwood", ifAnswer("00144200000"), {"144200", " USB"}},
        {"TS-2000", "Kenwood", ifAnswer("01296000000"), {"1296000", " USB"}},
        {"TS-2000", "Kenwood", ifAnswer("00001500000"), {nullptr, " USB"}},
        {"TS-2000", "Kenwood", ifAnswer("00014025670", '7'), {"14025.67"}},
        {"TS-2000", "Kenwood", "SM0015;", {nullptr, nullptr, 171}},
        {"TS-2000", "Kenwood", "SM00009;", {nullptr, nullptr, 127}},
        {"FT-DX3000", "Kenwood", "SM0015;", {nullptr, nullptr, 72}},
        {"TS-2000", "Kenwood", "SM0;", {}},
        // A negative reading shows as none.
        {"TS-2000", "Kenwood", "SM0-005;", {nullptr, nullptr, 60}},
        {"FT-DX3000", "Kenwood", "SM0-005;", {nullptr, nullptr, 60}},
        {"FT-950", "Kenwood", "RM1050;", {nullptr, nullptr, 99}},
        {"TS-2000", "Kenwood", "RM1050;", {nullptr, nullptr, 217}},
        {"TS-2000", "Kenwood", "FA00014025000;", {"14025"}},
        {"TS-2000", "Kenwood", "FA00144300000;", {"144300"}},
        {"TS-2000", "Kenwood", "FA01296000000;", {"1296000"}},
        {"TS-2000", "Kenwood", "FA00001500000;", {}},
        {"TS-2000", "Kenwood", "FA00014025000;FA00007000000;", {"14025"}},
        // Yaesu text answers, told by their length whatever the rig's name.
        {"FT-950", "Yaesu", "FA14025000;", {"14025"}},
        {"MY YAESU", "Yaesu", "FA14025000;", {"14025"}},
        {"FT-991A", "Yaesu", "FA014250000;", {"14250"}},
        {"FT-991A", "Yaesu", "FA144300000;", {"144300"}},
        {"FT-DX5000", "Kenwood", "FA07025670;", {"7025.67"}},
        {"TS-2000", "Kenwood", "FA0001402", {}},                  // not arrived yet
        {"TS-2000", "Kenwood", "FB00014025000;", {"14025"}},
        {"TS-2000", "Kenwood", "FB00001700000;", {}},
        // Mode answers: one Kenwood digit, or the Yaesu receiver and mode digits.
        {"TS-2000", "Kenwood", "MD2;", {nullptr, " USB"}},
        {"TS-2000", "Kenwood", "MD1;", {nullptr, " LSB"}},
        {"TS-2000", "Kenwood", "MD7;", {nullptr, "  CW"}},
        {"TS-2000", "Kenwood", "MD9;", {nullptr, "RTTY"}},
        {"TS-2000", "Kenwood", "MD8;", {}},
        {"TS-2000", "Kenwood", "MD;", {}},
        {"TS-2000", "Kenwood", "MD2", {}},                        // not arrived yet
        {"FT-950", "Yaesu", "MD02;", {nullptr, " USB"}},
        {"FT-DX5000", "Yaesu", "MD03;", {nullptr, "  CW"}},
        {"FT-991A", "Yaesu", "MD0C;", {nullptr, "DATA"}},                 // DATA-USB
        {"FT-991A", "Yaesu", "MD08;", {nullptr, "DATA"}},                 // DATA-LSB
        {"FT-991A", "Yaesu", "MD06;", {nullptr, "RTTY"}},                 // RTTY-LSB
        {"FT-991A", "Yaesu", "MD0F;", {}},
        // A poll's three answers in one read: meter, mode and dial.
        {"TS-2000", "Kenwood", "SM00009;MD2;FA00007012000;", {"7012", " USB", 127}},
        {"TS-2000", "Kenwood", "FA00007012000;MD3;SM00009;", {"7012", "  CW", 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.reply.toStdString());
        useKenwood(c.name);
        RigDef.RigType = QLatin1String(c.type);
        // Rows such as "FA0001402" leave their text waiting in the buffer, and it would otherwise
        // be put in front of the next row's reply.
        RcvBuffer.clear();
        ExpectedReply = QStringLiteral("F");
        const ReplyPanel p = decode(c.reply.toLatin1());
        check(p, c.expect);
        // A finished FA answer ends the wait even if its frequency is refused, as 1500 kHz is.
        if (c.reply.startsWith(QLatin1String("FA")) && c.reply.endsWith(u';')) {
            EXPECT_TRUE(ExpectedReply.isEmpty());
        }
    }
}

TEST(RigRepliesTest, KenwoodIfLampsAndYaesuLayout)
{
    useKenwood();
    // With rit, xit and split all at '1' both lamps and both buttons must come on.
    ReplyPanel p = decode(ifAnswer("00014025670", '2', '1', '1', '1').toLatin1());
    EXPECT_TRUE(p.lamps.value("Shape23"));
    EXPECT_TRUE(p.lamps.value("Shape8"));
    EXPECT_TRUE(p.buttons.value("CandyButton1(8)"));
    EXPECT_TRUE(p.buttons.value("Command21"));
    // Only '1' counts as on: an xit of '2' must switch Shape8 off. The default of true makes an
    // untouched lamp fail.
    p = decode(ifAnswer("00014025670", '2', '0', '2').toLatin1());
    EXPECT_FALSE(p.lamps.value("Shape8", true));
    EXPECT_FALSE(p.lamps.value("Shape23", true));

    // The Yaesu IF layout: frequency only while VFO A is in use, and the
    // pass ends there (an FB answer behind it waits).
    useKenwood("FT-DX5000", "FA<FREQ8>;");
    RigDef.RigType = QStringLiteral("Yaesu");
    // Behind IF come three digits, then eight digits of hertz: 001 and 07025670, or 7025.67 kHz.
    // The digit 2 after the offset and the two zeros is the mode, USB.
    p = decode("IF00107025670+000000200000;FB07000000;");
    EXPECT_EQ(p.dial.value_or(""), "7025.67");
    EXPECT_EQ(p.mode.value_or(""), " USB");
    EXPECT_FALSE(p.lamps.value("Shape23", true));
    EXPECT_FALSE(p.lamps.value("Shape8", true));
    EXPECT_FALSE(p.vfoB);
    ReplyPanel onB = freshPanel();
    // A dark Shape29 means that VFO A is not in use, so the same answer must leave the dial unset.
    onB.lamps["Shape29"] = false;
    // The FB answer of the call before is still in the buffer and would be read ahead of this IF
    // answer.
    RcvBuffer.clear();
    EXPECT_FALSE(decode("IF00107025670+000000200000;", onB).dial);
}

TEST(RigRepliesTest, KenwoodFunctionStatesWithAndWithoutSlotTemplates)
{
    useKenwood();
    // PA and PR work the other way round from the rest: PA00 and PR0 light their buttons, PA01 and
    // PR1 put them out. A template in SONOFF[3] sends NR1 to CandyButton1(23) in place of
    // Command42. NR2 and an NR1 without its semicolon change nothing.
    struct Case
    {
        const char* s3onoff;
        const char* reply;
        const char* button;
        int lit; // -1: untouched
    } cases[] = {
        {"", "PA00;", "Command15", 1},        {"", "PA01;", "Command15", 0},
        {"", "RA01;", "CandyButton1(4)", 1},  {"", "RA00;", "CandyButton1(4)", 0},
        {"NR1;/NR0;", "NR1;", "CandyButton1(23)", 1}, {"NR1;/NR0;", "NR1;", "Command42", -1},
        {"", "NR1;", "Command42", 1},         {"", "NR0;", "Command42", 0},
        {"", "NR2;", "Command42", -1},        {"", "NR1", "Command42", -1},
        {"", "PR1;", "CandyButton1(11)", 0},  {"", "PR0;", "CandyButton1(11)", 1},
        {"", "NB1;", "CandyButton1(0)", 1},   {"", "FT1;", "Command21", 1},
        {"", "FT0;", "Command21", 0},         {"", "DS000000000B;", "CandyButton1(11)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // All slots are emptied first, so the template of one row cannot claim the NR answers of
        // the next.
        RigDef.SONOFF = {};
        RigDef.SONOFF[3] = QLatin1String(c.s3onoff);
        RcvBuffer.clear();
        // The XX; in front makes sure that an answer is found behind another one and not just at
        // the start of the buffer.
        const ReplyPanel p = decode(QByteArray("XX;") + c.reply);
        // For -1 the button must be missing from the map. Otherwise the default handed to value()
        // is the opposite of what is expected, so a button that was never set fails.
        if (c.lit < 0)
            EXPECT_FALSE(p.buttons.contains(QLatin1String(c.button)));
        else
            EXPECT_EQ(p.buttons.value(QLatin1String(c.button), !c.lit), c.lit == 1);
    }
    // NR without its ";" stays for the next call.
    RigDef.SONOFF = {};
    RcvBuffer.clear();
    decode("NR1");
    EXPECT_EQ(RcvBuffer, "NR1");
}

TEST(RigRepliesTest, KenwoodIconMarkerMenuPowerAndSliderAnswers)
{
    useKenwood();
    // Compared with DS000000000B; in the test before, one digit differs. CandyButton1(11) is lit
    // by both answers, so it does not hang on that digit.
    ReplyPanel p = decode("DS000000008B;");
    EXPECT_TRUE(p.buttons.value("CandyButton1(8)"));
    EXPECT_TRUE(p.buttons.value("Command54"));
    EXPECT_TRUE(p.buttons.value("CandyButton1(11)"));
    EXPECT_FALSE(p.buttons.value("VFOA", true));
    EXPECT_TRUE(p.buttons.value("VFOB"));
    EXPECT_EQ(p.antenna.value_or(""), "2");

    // The marker is set for 205 and not for 225 or 105: the first digit has to fit and the two
    // behind it have to stay in range.
    EXPECT_EQ(decode("BG205;").barMarkerLeft.value_or(-1), 540);
    EXPECT_FALSE(decode("BG225;").barMarkerLeft);
    EXPECT_FALSE(decode("BG105;").barMarkerLeft);

    RigDef.SONOFF[4] = QStringLiteral("EXT0431;/EXT0430;");
    RigDef.Function[2] = QStringLiteral("EXT1141;");
    p = decode("EXT0431;");
    EXPECT_TRUE(p.buttons.value("CandyButton1(24)"));
    EXPECT_TRUE(p.buttons.value("Command3"));

    RigDef.PowerOn = QStringLiteral("PS1");
    RigDef.PowerOff = QStringLiteral("PS0");
    // Shape2 is the panel's power lamp: PS1 calls for a press while it is dark, PS0 while it is
    // lit. The second PS1 gets the same dark panel and yet asks for no press, so the decoder
    // remembers the first one outside the panel.
    ReplyPanel off = freshPanel();
    off.lamps["Shape2"] = false;
    EXPECT_EQ(decode("PS1;", off).powerPresses, 1);
    EXPECT_EQ(decode("PS1;", off).powerPresses, 0);
    EXPECT_EQ(decode("PS0;").powerPresses, 1);
    // State answers behind it start the pass again: still one press.
    EXPECT_EQ(decode("PS0;NR1;NB0;PR0;").powerPresses, 1);
    // Once the power was switched off by hand, PS0 must not press the button a second time.
    ManualPowerOff = 1;
    EXPECT_EQ(decode("PS0;").powerPresses, 0);

    // The level is what follows the template without its semicolon: AG0120; is AG0 and 120. The
    // meter answer behind it is read in the same call.
    RigDef.GSLIDER[6] = QStringLiteral("AG0;");
    PendingRequestTag = QStringLiteral("S");
    p = decode("AG0120;SM0005;");
    EXPECT_EQ(p.bars.value("AFGain").value, 120);
    EXPECT_TRUE(p.bars.value("AFGain").written);
    EXPECT_TRUE(PendingRequestTag.isEmpty());
    EXPECT_EQ(p.gauge.value_or(-1), 98);
    EXPECT_FALSE(decode("AG0300;").bars.value("AFGain").written); // outside the bar's range
    // Mind the index: the answer to GSLIDER[11] goes to Sliders[12]. SL1150; is SL1 and 150, and
    // 150 is held at the maximum of 100. A level too high is limited here, whereas the AFGain bar
    // above ignores it.
    RigDef.GSLIDER[11] = QStringLiteral("SL1;");
    SLD60MDL::Sliders[12].Max = 100;
    p = decode("SL1150;");
    EXPECT_EQ(SLD60MDL::Sliders[12].Value, 100);
    EXPECT_EQ(p.sliderRedraws, QList<int>{12});
}

TEST(RigRepliesTest, TheEndStepsKeepOnlyAnAnswerStillArriving)
{
    useKenwood();
    // Without a semicolon, 300 characters are cut down to 101. With one at place 280 just the 20
    // behind it stay, since what ends in a semicolon is finished and is thrown away even when
    // nobody knew it (ZZ1;).
    struct Case
    {
        QString buffer;
        QString left;
    } cases[] = {
        {QString(300, u'x'), QString(101, u'x')},
        {QString(279, u'x') + u';' + QString(20, u'y'), QString(20, u'y')},
        {"ZZ1;FA0001", "FA0001"},
        {"ZZ1;", ""},
    };
    for (const Case& c : cases) {
        RcvBuffer.clear();
        decode(c.buffer.toLatin1());
        EXPECT_EQ(RcvBuffer, c.left);
    }
    // A hex rig never keeps anything.
    useIcom();
    decode(bytes("FE FE E0"));
    EXPECT_TRUE(RcvBuffer.isEmpty());
}

TEST(RigRepliesTest, NothingIsDecodedDuringTheQuietTime)
{
    useKenwood();
    // The answer is complete and would give 14025 at any other time. It is dropped and not saved
    // up, as the empty buffer shows, so it cannot appear late when the quiet time is over.
    QuietTicks = 3;
    const ReplyPanel p = decode("FA00014025000;");
    EXPECT_FALSE(p.dial);
    EXPECT_TRUE(RcvBuffer.isEmpty());
}

TEST(RigRepliesTest, ServerTextOfAnFt2000rcClient)
{
    // An IF answer of full length (2 + 35 + 1 = 38 characters) is passed on and the text behind it
    // becomes the input; with forcePoll the IF answer itself is the input and nothing is passed
    // on. A short IF answer drops the whole text. Text that starts with something else goes
    // through unchanged.
    struct Case
    {
        bool forcePoll;
        QString text;
        QString input;
        QStringList passOn;
    } cases[] = {
        {false, "IF" + QString(35, u'0') + ";FA14025000;", "FA14025000;", {"IF" + QString(35, u'0') + ";"}},
        {true, "IF" + QString(35, u'0') + ";FA14025000;", "IF" + QString(35, u'0') + ";", {}},
        {false, "IF0000;FA14025000;", "", {}},
        {false, "FA14025000;", "FA14025000;", {}},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        QStringList passOn;
        EXPECT_EQ(RigReplies::ft2000rcInput(text, c.forcePoll, passOn), c.input);
        EXPECT_EQ(passOn, c.passOn);
    }
}

TEST(RigRepliesTest, NumberHelpers)
{
    // Twelve hex digits, 2 to the power of 48 less 1, still convert, and thirteen give 0. A
    // character that is no hex digit counts as 0 in its place: "1G" is 16 + 0.
    EXPECT_EQ(RigReplies::ConvertDec("FFFFFFFFFFFF"), 281474976710655.0);
    EXPECT_EQ(RigReplies::ConvertDec("FFFFFFFFFFFFF"), 0);
    EXPECT_EQ(RigReplies::ConvertDec(""), 0);
    EXPECT_EQ(RigReplies::ConvertDec("1G"), 16);
    // In spite of its name the function takes the four bytes as one binary number: 0x00D97010 is
    // 14250000.
    EXPECT_EQ(RigReplies::GetDecFromBCD("00", "D9", "70", "10"), 14250000);
    // The field is in hertz and the length decides the form: 8 or 9 digits lose the last one and
    // keep two decimals, 11 digits keep three. Any other length and a stray letter give an empty
    // text.
    EXPECT_EQ(RigReplies::frequencyFieldKhz("14025000"), "14025.00");
    EXPECT_EQ(RigReplies::frequencyFieldKhz("014250000"), "014250.00");
    EXPECT_EQ(RigReplies::frequencyFieldKhz("00014025000"), "00014025.000");
    EXPECT_EQ(RigReplies::frequencyFieldKhz("1402500"), "");
    EXPECT_EQ(RigReplies::frequencyFieldKhz("1402500x"), "");
    // XX has no semicolon behind it and is left out.
    EXPECT_EQ(RigReplies::startupCommands("AI0;PS1;XX"), (QStringList{"AI0;", "PS1;"}));
    // Ten hex digits make a block of five bytes. The 25 digits hold two blocks, and the five left
    // over are dropped. With true as the second argument the bytes of a block are turned round.
    const auto blocks = RigReplies::startupBlocks("0102030405060708090A0B0C0", false, {});
    EXPECT_EQ(blocks, (QList<QByteArray>{bytes("0102030405"), bytes("060708090A")}));
    EXPECT_EQ(RigReplies::startupBlocks("0102030405", true, {}), QList<QByteArray>{bytes("0504030201")});
}

// Replies of every family cut short or garbled: a cut one changes nothing,
// a garbled one never reads outside the buffer.
TEST(RigRepliesTest, CutAndGarbledRepliesOfEveryFamily)
{
    // The seed is fixed, so a failing round comes back in the next run.
    QRandomGenerator rng(20240301);
    struct Family
    {
        // A plain function pointer: the lambdas below convert to it because they capture nothing.
        void (*use)();
        QList<QByteArray> replies;
    };
    const Family families[] = {
        {useTenTec, {bytes("41 00 D9 70 10 0D"), bytes("4D 33 33 0D"), bytes("53 09 07 0D")}},
        {useIcom, {bytes("FE FE E0 58 03 00 00 25 14 00 FD"), bytes("FE FE E0 58 04 01 01 FD"), bytes("FE FE E0 58 15 02 01 20 FD")}},
        {[] {
             RigDef.RigType = QStringLiteral("YAESU");
             RigDef.RigName = QStringLiteral("FT-817");
             RigDef.SendAsHex = true;
             RigDef.GetFreq = QStringLiteral("0000000003[1-8]10");
         },
         {bytes("01 42 50 00 01")}},
        {[] { useKenwood(); }, {ifAnswer("00014025670").toLatin1(), "SM0015;", "FA00014025000;", "FB00014025000;", "DS000000008B;"}},
    };
    for (const Family& f : families) {
        for (int round = 0; round < 400; ++round) {
            // Repeated in each round, since the garbled reply of the round before may have left
            // text in the buffer and used up the awaited reply.
            f.use();
            ExpectedReply = QStringLiteral("F");
            RcvBuffer.clear();
            const QByteArray& whole = f.replies[rng.bounded(static_cast<int>(f.replies.size()))];
            // bounded() stays below its argument, so the cut takes off at least one byte and may
            // leave nothing. A whole reply never gets in here, which is why dial and mode must
            // both stay unset.
            const auto cut = static_cast<qsizetype>(rng.bounded(static_cast<int>(whole.size())));
            const ReplyPanel p = decode(whole.left(cut));
            EXPECT_FALSE(p.dial) << whole.left(cut).toHex().toStdString();
            EXPECT_FALSE(p.mode) << whole.left(cut).toHex().toStdString();
            // Garbled: random bytes put into a valid reply.
            QByteArray garbled = whole;
            // One to four bytes are replaced; n is drawn once, before the loop, and the same place
            // may be hit twice.
            for (int i = 0, n = 1 + rng.bounded(4); i < n; ++i)
                garbled[rng.bounded(static_cast<int>(garbled.size()))] = static_cast<char>(rng.bounded(256));
            // In about half of the rounds the beginning of the garbled reply is added again, so
            // that a second, unfinished reply follows the first.
            if (rng.bounded(2))
                garbled += garbled.left(rng.bounded(static_cast<int>(garbled.size())));
            // The panel is not checked, as a garbled reply can still happen to be a valid one.
            // What must hold is that the call returns and the buffer stays within its limit.
            decode(garbled);
            EXPECT_LE(RcvBuffer.size(), 255);
        }
    }
}

} // namespace
