// The CAT command rules as tables: frequency digits per family, the template
// filler with its reply field, address, slider values and split, the option
// bytes of the Yaesu memory writes, the hex converter and the link framing.
#include "rig/cat/CatRules.h"
#include "rig/scan/SoundMeter.h"

#include <gtest/gtest.h>

namespace {

QString hexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

// The bytes or text a frequency template gives, as the rig window sends it.
QString freqCommand(const char* family, bool hex, bool rev, const char* templ, double khz, const char* address = "")
{
    const CatRules::FreqInput in{QLatin1String(templ), khz, QLatin1String(family), rev, QLatin1String(address)};
    const auto filled = CatRules::fillFreqTemplate(in);
    if (!filled)
        return QStringLiteral("<nothing>");
    if (!hex)
        return *filled;
    return hexOf(CatRules::hexTextToBytes(CatRules::freqHexCommand(*filled, QLatin1String(family)), QLatin1String(family)));
}

TEST(CatFrequencyTest, EveryFamilyGivesTheDigitsItsLayoutAsks)
{
    struct Case
    {
        const char* family;
        bool hex, rev;
        const char* templ;
        double khz;
        const char* address;
        const char* sent;
    };
    const Case cases[] = {
        {"KENWOOD", false, false, "FA<FREQ11>;", 14025.50, "", "FA00014025500;"},
        {"KENWOOD", false, false, "FA<FREQ11>;", 7000.00, "", "FA00007000000;"},
        {"KENWOOD", false, false, "FA<FREQ11>;", 144200.50, "", "FA00144200500;"},
        {"KENWOOD", false, false, "FA<FREQ11>;", 475.00, "", "FA00000475000;"},
        {"KENWOOD", false, false, "FA<FREQ11>;", 1800.00, "", "FA00001800000;"},
        {"KENWOOD", false, false, "FA<FREQ11>;", 14025.555, "", "FA00014025555;"},
        {"KENWOOD", false, false, "FA<FREQ8>;", 14025.55, "", "FA14025550;"},
        {"YAESU", true, false, "<FREQ8>01", 14025.50, "", "01 40 25 50 01"},
        {"YAESU", true, false, "<FREQ8>01", 430125.00, "", "43 01 25 00 01"},
        {"YAESU", true, false, "<FREQ8>01", 144200.50, "", "14 42 00 50 01"},
        {"YAESU", true, false, "<FREQ8>01", 14000.00, "", "01 40 00 00 01"},
        {"YAESU", true, false, "<FREQ7>01", 14025.555, "", "01 40 25 55 01"},
        {"YAESU", true, true, "<FREQ8>0A", 14025.50, "", "50 25 40 01 0A"},
        {"ICOM", true, true, "FEFE<ADDR>E005<FREQ10>FD", 14025.50, "5E", "FE FE 5E E0 05 00 55 02 14 00 FD"},
        {"ICOM", true, true, "FEFE<ADDR>E005<FREQ10>FD", 144200.50, "5E", "FE FE 5E E0 05 00 05 20 44 01 FD"},
        {"TEN-TEC", true, false, "2A41<FREQ10>", 14025.50, "", "2A 41 00 D6 03 1C 0D"},
        {"TEN-TEC", true, false, "2A41<FREQ10>", 14336.00, "", "2A 41 00 DA C0 00 0D"},
        // The rig window's own 1240 MHz band: eleven and ten digits hold it,
        // eight do not.
        {"KENWOOD", false, false, "FA<FREQ11>;", 1240000.00, "", "FA01240000000;"},
        {"ICOM", true, true, "FEFE<ADDR>E005<FREQ10>FD", 1240000.00, "5E", "FE FE 5E E0 05 00 00 00 40 12 FD"},
        {"YAESU", true, false, "<FREQ8>01", 1240000.00, "", "<nothing>"},
        {"KENWOOD", false, false, "FA<FREQ8>;", 144200.00, "", "<nothing>"},
        // A dial that is no frequency above 0 sends nothing.
        {"KENWOOD", false, false, "FA<FREQ11>;", 0, "", "<nothing>"},
        {"KENWOOD", false, false, "FA<FREQ11>;", -14025, "", "<nothing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " " + std::to_string(c.khz));
        EXPECT_EQ(freqCommand(c.family, c.hex, c.rev, c.templ, c.khz, c.address), QLatin1String(c.sent));
    }
}

TEST(CatFrequencyTest, DigitsAreACountPaddedToThePlaceholdersWidth)
{
    EXPECT_EQ(CatRules::freqDigits(14000.00, 8, false, false), QStringLiteral("14000000"));
    EXPECT_EQ(CatRules::freqDigits(14000.00, 8, true, false), QStringLiteral("01400000"));
    EXPECT_EQ(CatRules::freqDigits(14025.50, 11, false, false), QStringLiteral("00014025500"));
    EXPECT_EQ(CatRules::freqDigits(99999999.999, 8, false, false), std::nullopt);
}

TEST(CatFrequencyTest, EmulatedRigAnswersCarryTheDialInHz)
{
    struct Case
    {
        const char* templ;
        double khz;
        const char* answer;
    };
    const Case cases[] = {
        {"FA<FREQ11>;", 14025.50, "FA00014025500;"},
        {"FB<FREQ11>;", 14025.50, "FB00014025500;"},
        {"IF<FREQ11>0001+0000000000030000000;", 14025.50, "IF000140255000001+0000000000030000000;"},
        {"FA<FREQ11>;", 144200.00, "FA00144200000;"},
        {"FB<FREQ11>;", 7000.00, "FB00007000000;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        // The answers use the Kenwood layout whatever rig is selected.
        const auto filled = CatRules::fillFreqTemplate({QLatin1String(c.templ), c.khz, QStringLiteral("KENWOOD"), false, {}});
        EXPECT_EQ(filled, QLatin1String(c.answer));
    }
    // The IF answer is the 38 characters a Kenwood rig sends.
    EXPECT_EQ(QStringLiteral("IF000140255000001+0000000000030000000;").size(), 38);
}

TEST(CatFrequencyTest, ByteHelpers)
{
    EXPECT_EQ(CatRules::HiByte(0x1234), 0x12);
    EXPECT_EQ(CatRules::LoByte(0x1234), 0x34);
    const auto b = CatRules::byteArrayFromDec(14025500);
    EXPECT_EQ(QStringList({b[4], b[3], b[2], b[1]}).join(' '), QStringLiteral("00 D6 03 1C"));
    const auto zero = CatRules::byteArrayFromDec(-5);
    EXPECT_EQ(QStringList({zero[4], zero[3], zero[2], zero[1]}).join(' '), QStringLiteral("00 00 00 00"));
    EXPECT_EQ(hexOf(CatRules::hexTextToBytes(QStringLiteral("FEF"), QStringLiteral("ICOM"))), QStringLiteral("FE 0F"));
    EXPECT_EQ(hexOf(CatRules::hexTextToBytes(QStringLiteral("FE.;0A"), QStringLiteral("ICOM"))), QStringLiteral("FE 0A"));
}

TEST(CatFrequencyTest, PegasusTuningFactors)
{
    // 14025.50 kHz USB: 14025500 - 1250 + 2200 = 14026450 Hz; 5610 steps of
    // 2500 Hz and 1450 Hz over; BFO (1500 + 700 + 8000) x 2.73.
    const QByteArray rx = CatRules::pegasusTuning(14025.50, QStringLiteral(" usb "), false);
    ASSERT_EQ(rx.size(), 8);
    EXPECT_EQ(rx[0], 'N');
    auto word = [](const QByteArray& b, int at) { return (static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]); };
    EXPECT_EQ(word(rx, 1), 5610 + 18000);
    EXPECT_EQ(word(rx, 3), static_cast<int>(1450 * 5.46));
    EXPECT_EQ(word(rx, 5), 27846);
    EXPECT_EQ(rx[7], '\r');
    const QByteArray cw = CatRules::pegasusTuning(7025.00, QStringLiteral("CW"), true);
    EXPECT_EQ(cw[0], 'T');
    EXPECT_EQ(word(cw, 5), 34125);
    EXPECT_EQ(CatRules::pegasusStartup().size(), 109);
}

// ---- the filler ----

CatRules::FillInput kenwoodInput(const char* name = "X")
{
    CatRules::FillInput in;
    in.name = QLatin1String(name);
    in.rigType = QStringLiteral("KENWOOD");
    return in;
}

TEST(CatFillerTest, ReplyFieldAddressBlanksAndSplit)
{
    struct Case
    {
        const char* name;
        const char* working;
        const char* address;
        QStringList parts;
        int start, length, total;
        const char* expected;
    };
    const Case cases[] = {
        {"XGETFREQ", "FA;[3-11]14", "", {"FA;"}, 3, 11, 14, "F"},
        {"XGETSMETER", "00000000E7[5-4]8", "", {"00000000E7"}, 5, 4, 8, "S"},
        {"XREADMODE", "MD;[3-1]4", "", {"MD;"}, 3, 1, 4, "M"},
        {"XGETAF", "AG0;", "", {"AG0;"}, 0, 0, 0, ""},
        // No "]": cut at "[", the field and the answer kind stay.
        {"XGETFREQ", "AB[3-2", "", {"AB"}, 7, 7, 7, "Q"},
        {"X", "FE FE <ADDR> E0 03 FD", "88", {"FEFE88E003FD"}, 0, 0, 0, ""},
        {"X", "<ADDR><ADDR>", "88", {"8888"}, 0, 0, 0, ""},
        {"X", "<addr>", "88", {"<addr>"}, 0, 0, 0, ""},
        {"X", "FR0;+FT1;", "", {"FR0;", "FT1;"}, 0, 0, 0, ""},
        {"X", "+FT1;", "", {"", "FT1;"}, 0, 0, 0, ""},
        {"X", "A+0123456789AB", "", {"A", "0123456789"}, 0, 0, 0, ""},
        {"X", "A+B+C", "", {"A", "B+C"}, 0, 0, 0, ""},
        {"X", "FA;[3-11]14+FT1;", "", {"FA;"}, 3, 11, 14, "Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.working);
        CatRules::FillInput in = kenwoodInput(c.name);
        in.address = QLatin1String(c.address);
        CatRules::FillState st{7, 7, 7, QStringLiteral("Q"), QStringLiteral("0"), false};
        EXPECT_EQ(CatRules::fillTemplate(QLatin1String(c.working), in, st), c.parts);
        EXPECT_EQ(st.replyStart, c.start);
        EXPECT_EQ(st.replyLength, c.length);
        EXPECT_EQ(st.replyTotal, c.total);
        EXPECT_EQ(st.expectedReply, QLatin1String(c.expected));
    }
}

TEST(CatFillerTest, FunctionKeyReplyKindByItsTemplate)
{
    CatRules::FillInput in = kenwoodInput("XFN2");
    in.function[2] = QStringLiteral("0000000003[9-2]10");
    CatRules::FillState st;
    EXPECT_EQ(CatRules::fillTemplate(in.function[2], in, st), QStringList{"0000000003"});
    EXPECT_EQ(st.expectedReply, QStringLiteral("M"));
    EXPECT_EQ(st.replyStart, 9);
    EXPECT_EQ(st.replyLength, 2);
    in.name = QStringLiteral("XFN9");
    st.expectedReply = QStringLiteral("Q");
    CatRules::fillTemplate(in.function[2], in, st);
    EXPECT_EQ(st.expectedReply, QStringLiteral("Q"));
}

TEST(CatFillerTest, AgcAndMeterNamesTakeTheirOwnTemplates)
{
    CatRules::FillInput in = kenwoodInput();
    in.agc[3] = QStringLiteral("GT 002;");
    in.meter[1] = QStringLiteral("RM1;{1}");
    in.meter[3] = QStringLiteral("RM3;");
    struct Case
    {
        const char* name;
        const char* sent;
        const char* meter;
    };
    const Case cases[] = {{"AGCFAST", "GT 002;", "5"}, {"agcfast", "", "5"}, {"ALC", "RM1;", "1"}, {"SWR", "RM3;", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.name = QLatin1String(c.name);
        CatRules::FillState st;
        st.meterNumber = QStringLiteral("5");
        EXPECT_EQ(CatRules::fillTemplate(QString(), in, st), QStringList{QLatin1String(c.sent)});
        EXPECT_EQ(st.meterNumber, QLatin1String(c.meter));
    }
}

TEST(CatFillerTest, SliderValuesTakeTheFamilysForm)
{
    struct Case
    {
        const char* family;
        const char* rigName;
        bool hex;
        const char* templ;
        int slider;
        double value, max, min;
        int scroll;
        QStringList parts;
    };
    const Case cases[] = {
        {"KENWOOD", "TS-2000", false, "AG0<AFGAIN>;", 6, 45.6, 255, 0, 0, {"AG0045;"}},
        {"KENWOOD", "TS-2000", false, "AG0<AFGAIN>;", 6, 7, 255, 0, 0, {"AG0007;"}},
        {"ICOM", "IC-7300", true, "FEFE<ADDR>E01401<AFGAIN>FD", 6, 128, 255, 0, 0, {"FEFE88E014010128FD"}},
        {"ICOM", "IC-7300", true, "FEFE<ADDR>E01401<AFGAIN>FD", 6, 5, 255, 0, 0, {"FEFE88E014010005FD"}},
        {"YAESU", "FT-1000", true, "<RFGAIN>", 7, 200, 255, 0, 0, {"C8"}},
        {"YAESU", "FT-1000", true, "<RFGAIN>", 7, 10, 255, 0, 0, {"0A"}},
        {"TEN-TEC", "TT-538", true, "<AFGAIN>", 6, 200, 255, 0, 0, {"64"}},
        {"TEN-TEC", "TT-538", true, "<FILTER>", 9, 200, 255, 0, 0, {"1C"}},
        // The filter scroll bar without braces: a signed offset, whose "+" splits.
        {"KENWOOD", "TS-850", false, "IS<FILTER>;", 9, 0, 0, 0, 200, {"IS", "0625;"}},
        {"KENWOOD", "TS-850", false, "+IS<FILTER>;", 9, 0, 0, 0, 200, {"", "IS+0625;"}},
        {"KENWOOD", "TS-850", false, "IS<FILTER>;", 9, 0, 0, 0, 127, {"IS-0004;"}},
        {"KENWOOD", "TS-850", false, "IS<FILTER>;", 9, 0, 0, 0, 255, {"IS", "1100;"}},
        {"KENWOOD", "TS-850", false, "IS<FILTER>;{0-255}", 9, 7, 255, 0, 200, {"IS007;"}},
        // Widths: without braces at least three digits, with small bounds two.
        {"KENWOOD", "TS-2000", false, "AG<AFGAIN>;", 6, 7, 50, 0, 0, {"AG007;"}},
        {"KENWOOD", "TS-2000", false, "AG<AFGAIN>;{50-0}", 6, 7, 50, 0, 0, {"AG07;"}},
        {"KENWOOD", "TS-2000", false, "AG<AFGAIN>;{2000-0}", 6, 7, 2000, 0, 0, {"AG0007;"}},
        {"KENWOOD", "TS-2000", false, "KS<TONE>;", 4, 7, 50, 0, 0, {"KS07;"}},
        {"KENWOOD", "TS-2000", false, "XX<ALPHA>;", 11, 7, 50, 0, 0, {"XX07;"}},
        {"KENWOOD", "FT-DX3000", false, "PC<POWER>;{0-50}", 8, 7, 50, 0, 0, {"PC007;"}},
        {"KENWOOD", "TS-2000", false, "XY<AFGAIN><RFGAIN>;{0-255}", 6, 7, 50, 0, 0, {"XY07000;"}},
        {"KENWOOD", "TS-2000", false, "AB{0-9}<AFGAIN>", 6, 7, 50, 0, 0, {"AB07"}},
        {"KENWOOD", "TS-2000", false, "AB<AFGAIN><AFGAIN>", 6, 7, 50, 0, 0, {"AB007<AFGAIN>"}},
        {"ICOM", "IC-7300", false, "<MISC>", 5, 5, 50, 0, 0, {"0005"}},
        {"ICOM", "IC-7300", false, "<MISC>", 5, 5, 255, 0, 0, {"00005"}},
        // Slider 4's key word in either spelling.
        {"KENWOOD", "TS-2000", false, "CH<CHARLIE>;", 1, 7, 50, 0, 0, {"CH07;"}},
        {"KENWOOD", "TS-2000", false, "CH<CHAR>;", 1, 7, 50, 0, 0, {"CH07;"}},
        {"CI-V", "X", true, "<AFGAIN>", 6, 200, 255, 0, 0, {"C8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        CatRules::FillInput in;
        in.name = QStringLiteral("X");
        in.rigType = QLatin1String(c.family);
        in.rigName = QLatin1String(c.rigName);
        in.sendAsHex = c.hex;
        in.address = QStringLiteral("88");
        in.sliders[static_cast<size_t>(c.slider)] = {c.value, c.max, c.min};
        in.filterScroll = c.scroll;
        CatRules::FillState st;
        EXPECT_EQ(CatRules::fillTemplate(QLatin1String(c.templ), in, st), c.parts);
    }
}

TEST(CatFillerTest, ANotchTemplateWithAParenthesisLatchesSignedNotchValues)
{
    CatRules::FillInput in = kenwoodInput();
    in.sliders[10] = {25, 999, 0};
    CatRules::FillState st;
    EXPECT_EQ(CatRules::fillTemplate(QStringLiteral("BP<NOTCH>;"), in, st), QStringList{"BP25;"});
    EXPECT_FALSE(st.notchSigned);
    CatRules::fillTemplate(QStringLiteral("BP<NOTCH>;{(999-999}"), in, st);
    EXPECT_TRUE(st.notchSigned);
    // From then on every notch value is signed, templates without "(" too.
    EXPECT_EQ(CatRules::fillTemplate(QStringLiteral("BP<NOTCH>;"), in, st), (QStringList{"BP", "0025;"}));
    in.sliders[10].value = -25;
    EXPECT_EQ(CatRules::fillTemplate(QStringLiteral("BP<NOTCH>;"), in, st), QStringList{"BP-0025;"});
}

TEST(CatFillerTest, OnOffHalves)
{
    struct Case
    {
        const char* templ;
        bool twoForm;
        const char* on;
        const char* off;
    };
    const Case cases[] = {{"AB1;/AB0;", true, "AB1;", "AB0;"},
                          {"A/B/C", true, "A", "B/C"},
                          {"A/", true, "A", ""},
                          {"/B", true, "", "B"},
                          {"AB;", false, "AB;", ""},
                          {"", false, "", ""}};
    for (const Case& c : cases) {
        const CatRules::OnOff t = CatRules::splitOnOff(QLatin1String(c.templ));
        EXPECT_EQ(t.twoForm, c.twoForm) << c.templ;
        EXPECT_EQ(t.on, QLatin1String(c.on)) << c.templ;
        EXPECT_EQ(t.off, QLatin1String(c.off)) << c.templ;
    }
    EXPECT_EQ(CatRules::splitOnOff(QStringLiteral("A/") + QString(300, u'x')).off.size(), 255);
}

// ---- option bytes ----

TEST(CatOptionBitsTest, MemoryWritesCarryThePanelsOtherOptions)
{
    const double on = 65280, off = 8421504;
    struct Case
    {
        const char* command;
        const char* source;
        bool u7, rx, f6, band, sl2, nr;
        const char* meter;
        int bandCode;
        const char* vfoB;
        const char* result;
        QStringList lamps;
    };
    const Case cases[] = {
        {"00A80000BC", "XFN6", true, false, false, false, false, false, "", 0, "", "00A80100BC",
         {"Command7=8421504", "Command7=8421504", "CandyButton1(4)=8421504"}},
        {"00A80800BC", "xband", true, true, false, false, false, false, "", 0, "", "00A80B00BC", {"Command7=65280"}},
        {"00A82000BC", "xband", false, false, true, false, false, false, "", 0, "", "00A82C00BC", {}},
        {"00A82000BC", "xband", true, true, false, false, false, false, "", 0, "", "00A82100BC", {}},
        {"00580000BC", "xband", false, false, false, true, false, false, "SWR", 20, "7050.00", "00582235BC", {}},
        {"00580000BC", "xband", false, false, false, true, false, false, "SWR", 220, "", "005822" "00BC", {}},
        {"00580000BC", "xband", false, false, false, false, false, false, "Mod", 0, "", "00580000BC", {}},
        {"00580000BC", "xband", false, false, false, false, false, true, "Mod", 0, "", "00588000BC", {}},
        {"00580000BC", "xband", false, false, false, false, false, false, "Mod", 10, "", "00580089BC", {}},
        {"00580000BC", "xband", false, false, false, false, false, true, "Mod", 10, "", "00588089BC", {}},
        {"0000000003", "xband", true, true, true, true, true, true, "", 20, "", "0000000003", {}},
        {"00680000BB", "INIT", true, true, true, true, true, true, "", 20, "", "00680000BB", {}},
        {"00A8000BC", "XFN6", true, true, true, true, true, true, "", 20, "", "00A8000BC", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CatRules::OptionPanel p;
        p.userKey7 = c.u7;
        p.receive = c.rx;
        p.fnKey6 = c.f6;
        p.bandKey = c.band;
        p.slider2 = c.sl2;
        p.userKey8 = c.nr;
        p.fnKey6Colour = c.f6 ? on : off;
        p.onColour = on;
        p.offColour = off;
        p.meterCaption = QLatin1String(c.meter);
        p.bandCode = c.bandCode;
        p.vfoBText = QLatin1String(c.vfoB);
        const CatRules::OptionResult r = CatRules::setBits(QLatin1String(c.command), QLatin1String(c.source), p);
        EXPECT_EQ(r.command, QLatin1String(c.result));
        QStringList lamps;
        for (const auto& l : r.lamps)
            lamps << QStringLiteral("%1=%2").arg(l.first).arg(static_cast<qint64>(l.second));
        EXPECT_EQ(lamps, c.lamps);
    }
}

// ---- hex text and link texts ----

TEST(CatHexToBytesTest, SoundMeterHexToBytes)
{
    struct Case
    {
        const char* family;
        const char* text;
        std::optional<QByteArray> bytes;
        const char* after;
    };
    const Case cases[] = {
        {"Kenwood", "FA 1;.", QByteArray("FA 1;."), "FA 1;."},
        {"KENWOOD", "zz", QByteArray("zz"), "zz"},
        {"YAESU", "a 3;", std::nullopt, "a 3;"},
        {"YAESU", "1.5", std::nullopt, "1.5"},
        {"YAESU", " a ", QByteArray("\x0A", 1), "0a"},
        {"YAESU", "0B 01", QByteArray("\x01\x0B", 2), "0B01"},
        // An odd length takes its missing leading zero: "0168", last pair first.
        {"YAESU", "168", QByteArray("\x68\x01", 2), "0168"},
        {"YAESU", "ZZ", std::nullopt, "ZZ"},
        {"ICOM", "FE", QByteArray("\xFE", 1), "FE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QLatin1String(c.text);
        EXPECT_EQ(SoundMeter::HexToBytes(text, QLatin1String(c.family)), c.bytes);
        EXPECT_EQ(text, QLatin1String(c.after));
    }
}

TEST(CatLinkTextTest, Ft2000rcPiecesAndSliderNumbers)
{
    struct Case
    {
        const char* output;
        QStringList pieces;
    };
    const Case cases[] = {
        {"FA14250000;FB14200000;", {"A0:FA14250000;\r\n", "A0:FB14200000;\r\n"}},
        {"TX1;", {"A0:MX1;\r\n"}},
        {"FA14250000;TX0;", {"A0:FA14250000;\r\n", "A0:MX0;\r\n"}},
        {"FA14250000", {}},
        {"FA1;rest", {"A0:FA1;\r\n"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatRules::ft2000rcPieces(QLatin1String(c.output)), c.pieces) << c.output;
    EXPECT_EQ(CatRules::linkNumber(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(CatRules::linkNumber(-3), QStringLiteral("-3"));
    EXPECT_EQ(CatRules::linkNumber(0.5), QStringLiteral(".5"));
    EXPECT_EQ(CatRules::linkNumber(-0.25), QStringLiteral("-.25"));
}

} // namespace
