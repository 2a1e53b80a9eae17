// The rig link's reader without a window: which messages come out of the
// arrived text, in which order, and what stays for later.
#include "rig/cat/LinkInterpreter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using riglink::Kind;

// A message as "kind:name=value|items" for compact expectations.
QString brief(const riglink::Message& m)
{
    // The table is indexed by the number of the message's Kind, so its fifteen names have to stand
    // in the order of that enumeration. A kind inserted there without its name here would shift
    // the names behind it, and a sixteenth would read past the end.
    static const char* const kinds[] = {"Power", "Freq", "Mixer", "Ant",  "Adjustem", "Slider", "Bare",   "Checked",
                                        "Rtx",   "Rich", "Err",   "Mode", "Lamp",     "Echo",   "Ignored"};
    QString s = QString::fromLatin1(kinds[static_cast<int>(m.kind)]) + u':' + m.name + u'=' + m.value;
    if (!m.items.isEmpty())
        s += u'|' + m.items.join(u',');
    // The number behind the @ is the pass in which the interpreter took the message, counted from
    // 0 within one take, so an expectation fixes the grouping as well as the order.
    return s + u'@' + QString::number(m.pass);
}

// Takes after each chunk and not once at the end, so text cut off in one chunk must survive in the
// buffer until the next completes it. The caller keeps the interpreter and can look at what is
// left.
QStringList run(riglink::Interpreter& in, const QStringList& chunks)
{
    QStringList out;
    for (const QString& c : chunks) {
        in.append(c);
        for (const riglink::Message& m : in.take())
            out << brief(m);
    }
    return out;
}

// A pass works through the kinds of message in a fixed order, which is why //ScreenC comes out
// before the //Group3 that arrived first. It takes one slider message or two spectrum texts at
// most; a further one gets the next pass number, as in "@1". Two frequencies still fit into one
// pass.
TEST(RigLinkInterpreterTest, ArrivalScriptsGiveMessagesInTheirOrderOfApplication)
{
    // Long enough to show that an unfinished message is held in full behind one that was handled,
    // not cut to some shorter length.
    const QString text1500(1500, u'x');
    const struct
    {
        const char* what;
        QStringList chunks;
        QStringList messages;
        // The buffer after the last chunk. It is empty where everything was taken or dropped as
        // noise, and holds the unfinished message where one still waits.
        QString kept;
    } cases[] = {
        {"a frequency split after its first digits waits for the rest",
         {"//Freq140", "10.00@@"},
         {"Freq:=14010.00@0"},
         ""},
        {"two frequencies in one read, in the order they stand",
         {"//Freq14000.00@@//Freq14005.00@@"},
         {"Freq:=14000.00@0", "Freq:=14005.00@0"},
         ""},
        {"the order of the rules, not of arrival",
         {"//Group3//ScreenC"},
         {"Bare://ScreenC=@0", "Bare://Group3=@0"},
         ""},
        {"two sliders one pass apart",
         {"//SliderSlider(3)*20@@//SliderSlider(5)*30@@"},
         {"Slider:Slider(3)=20@0", "Slider:Slider(5)=30@1"},
         ""},
        {"an empty error and a payload split at its separator",
         {"//ERR@@//~Polling,65280@@//^ADD,a,b@@"},
         {"Err:=@0", "Lamp:Polling=65280@0", "Echo:ADD=a,b@0"},
         ""},
        {"a mode caption with blanks is taken as it is", {"//Mode  CW@@"}, {"Mode:=  CW@0"}, ""},
        {"a one-digit sound device followed by a lamp message",
         {"CHECKED//3//~Polling,255@@"},
         {"Checked:=3@0", "Lamp:Polling=255@0"},
         ""},
        {"the tenth sound device", {"CHECKED//10"}, {"Checked:=10@0"}, ""},
        {"a sound-device tick waits for its code", {"CHECKED//"}, {}, "CHECKED//"},
        {"an antenna at the very end has no digit; the late digit is noise",
         {"//Ant", "2"},
         {"Ant:=@0"},
         ""},
        {"an antenna cuts no character of the next message",
         {"//Ant3//Shape2ON"},
         {"Ant:=3@0", "Bare://Shape2ON=@0"},
         ""},
        {"a power answer keeps the messages that came with it",
         {"PS1;//Freq7000.00@@//Shape2ON"},
         {"Power:PS1;=@0", "Freq:=7000.00@0", "Bare://Shape2ON=@0"},
         ""},
        {"a device list ends at the next message",
         {"MIX//Line In,Mic,//Shape2ON"},
         {"Mixer:=|Line In,Mic@0", "Bare://Shape2ON=@0"},
         ""},
        {"a sound-device list stops at its first empty piece, before a mode message",
         {"RTX//Card A,Card B,,Card C,//ModeUSB@@"},
         {"Rtx:=|Card A,Card B@0", "Mode:=USB@0"},
         ""},
        {"the whole rest behind a handled message is kept",
         {"//Shape2ON//ERR" + text1500},
         {"Bare://Shape2ON=@0"},
         "//ERR" + text1500},
        {"words of no message are dropped; the messages among them are kept",
         {"hello //Shape2ON world //Command1OFF again"},
         {"Bare://Shape2ON=@0", "Bare://Command1OFF=@0"},
         ""},
        {"the start of a name at the end waits", {"junk//Sha", "pe2OFF"}, {"Bare://Shape2OFF=@0"}, ""},
        {"the server's port texts and serial echoes do nothing",
         {"//WINBabc@@//SendChar125,65,0,0,0,0@@//SendCxyz@@Invalid port number//shape9ON"},
         {"Bare://shape9ON=@0"},
         ""},
        {"an error around the port text", {"//ERRInvalid port number@@"}, {"Err:=Invalid port number@0"}, ""},
        {"a lamp message without its comma is dropped", {"//~Polling@@//Shape2ON"}, {"Bare://Shape2ON=@0"}, ""},
        {"two spectrum texts in one pass, the third in the next",
         {"//RICHa,1@@//RICHb,2@@//RICHc,3@@"},
         {"Rich:a=1@0", "Rich:b=2@0", "Rich:c=3@1"},
         ""},
    };
    for (const auto& c : cases) {
        // Each case gets its own interpreter, since text kept by one case would otherwise run into
        // the first chunk of the next.
        riglink::Interpreter in;
        EXPECT_EQ(run(in, c.chunks), c.messages) << c.what;
        EXPECT_EQ(in.buffer(), c.kept) << c.what;
    }
}

// A caller that stops in the middle of applying can hand the rest back. The text must then read as
// if it had never been taken, ahead of what stayed behind in the buffer.
TEST(RigLinkInterpreterTest, PutBackRestoresTheUnappliedMessagesInFront)
{
    riglink::Interpreter in;
    in.append(QStringLiteral("//Shape2ON//Mode"));
    // Only //Shape2ON is complete here. "//Mode" lacks its closing @@ and stays in the buffer, so
    // putBack has something to be placed in front of.
    std::vector<riglink::Message> got = in.take();
    ASSERT_EQ(got.size(), 1u);
    in.putBack(got);
    EXPECT_EQ(in.buffer(), QStringLiteral("//Shape2ON//Mode"));
    // Completes the mode that was waiting. The returned message comes out a second time and both
    // are in pass 0, so nothing was lost or doubled on the way.
    in.append(QStringLiteral("CW@@"));
    QStringList names;
    for (const auto& m : in.take())
        names << brief(m);
    EXPECT_EQ(names, (QStringList{"Bare://Shape2ON=@0", "Mode:=CW@0"}));
}

TEST(RigLinkInterpreterTest, RandomBytesNeverGrowTheBufferPastItsBound)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(50);
    std::uniform_int_distribution<int> byte(0, 255);
    riglink::Interpreter in;
    // A payload that never ends keeps at most the bound.
    in.append(QStringLiteral("//ERR"));
    // 400 chunks of 1000 characters make 400,000 in all. The bound is checked after each take, so
    // an overshoot that a later chunk would clear away again also fails.
    for (int chunk = 0; chunk < 400; ++chunk) {
        QString text;
        for (int k = 0; k < 1000; ++k)
            text += QChar(static_cast<char16_t>(byte(random)));
        in.append(text);
        in.take();
        ASSERT_LE(in.buffer().size(), riglink::Interpreter::MaxBuffer);
    }
}

TEST(RigLinkInterpreterTest, ValuesFromTheServerAreCheckedBeforeUse)
{
    // A frequency has to be above zero, in plain digits with at most one point. "1e5" is refused
    // although a general number parser would read it, and so are a sign, a blank within the digits
    // and ten digits before the point.
    const struct
    {
        const char* text;
        bool frequency;
    } frequencies[] = {{"14000.00", true}, {"7000", true},    {"0.5", true},           {"0", false},
                       {"0.00", false},    {"-5", false},     {"14000.00.5", false},   {"", false},
                       {".", false},       {"1e5", false},    {"1234567890.12", false}, {"14 000", false}};
    for (const auto& f : frequencies)
        EXPECT_EQ(riglink::isLinkFrequency(QString::fromLatin1(f.text)), f.frequency) << f.text;

    EXPECT_TRUE(riglink::isModeCaption(QStringLiteral("  CW")));
    // Ten characters are still a caption; "ELEVEN CHAR" with its eleven is not. Blanks in front or
    // between are allowed, but line ends and an empty text are refused.
    EXPECT_TRUE(riglink::isModeCaption(QStringLiteral("RTTY-R LSB")));
    EXPECT_FALSE(riglink::isModeCaption(QStringLiteral("ELEVEN CHAR")));
    EXPECT_FALSE(riglink::isModeCaption(QStringLiteral("CW\r\n")));
    EXPECT_FALSE(riglink::isModeCaption(QString()));

    // This port text gives an empty result, which stands for nothing to show. Longer texts are
    // cut: of 300 characters 200 remain.
    EXPECT_EQ(riglink::errorText(QStringLiteral("Invalid port number")), QString());
    EXPECT_EQ(riglink::errorText(QString(300, u'e')).size(), 200);

    // The numbers run from 1 to 16, and 0 is the answer for anything else, so a caller can tell a
    // bad name before it uses the number as an index.
    const struct
    {
        const char* name;
        int number;
    } sliders[] = {{"Slider(1)", 1}, {"Slider(16)", 16}, {"Slider(0)", 0}, {"Slider(17)", 0},
                   {"Slider(x)", 0}, {"Slider6", 0},     {"Slider()", 0},  {"Slider(-1)", 0},
                   // The names are written without leading zeros.
                   {"Slider(07)", 0}, {"Slider(00)", 0}};
    for (const auto& s : sliders)
        EXPECT_EQ(riglink::sliderNumber(QString::fromLatin1(s.name)), s.number) << s.name;

    // Here 0 is a valid code, so a text that is no number has to be told apart by -1.
    EXPECT_EQ(riglink::checkedCode(QStringLiteral("10")), 10);
    EXPECT_EQ(riglink::checkedCode(QStringLiteral("0")), 0);
    EXPECT_EQ(riglink::checkedCode(QStringLiteral("/")), -1);
}

TEST(RigLinkInterpreterTest, Ft2000rcAnswersGiveTheDialText)
{
    // The prefix "A0:" goes wherever it stands, not just at the start, and the long tail shows
    // that the rest of the text is not shortened.
    EXPECT_EQ(riglink::ft::stripPrefixes(QStringLiteral("A0:VX1;A0:FA14250000;") + QString(400, u'z')),
              QStringLiteral("VX1;FA14250000;") + QString(400, u'z'));
    // The digits are hertz and the dial text is kilohertz with two decimals, padded to eight
    // places before the point: FA14250000 becomes 00014250.00. An answer with too few digits, a
    // letter among them or nothing but zeros gives an empty text, which means no change of the
    // dial.
    const struct
    {
        const char* text;
        const char* tag;
        const char* dial;
    } cases[] = {
        {"IF00014250000     +00000000002000000;", "IF", "00014250.00"},
        {"IF90014250000", "IF", "00014250.00"}, // the first digit is taken as 0
        {"IF;", "IF", ""},
        {"IF0001425", "IF", ""},
        {"AF00014250000", "AF", "00014250.00"},
        {"FA14250000;", "FA", "00014250.00"},
        {"FA00014250000;", "FA", "00014250.00"},
        {"FA;", "FA", ""},
        {"FB07000000;", "FB", "00007000.00"},
        {"FA0000000000;", "FA", ""},
        {"FA1425x000;", "FA", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QString tag = QString::fromLatin1(c.tag);
        // The tag decides the reader: IF and AF answers go through ifFrequency, FA and FB through
        // faFrequency, which also accepts the shorter form with eight digits.
        const QString got = tag == QLatin1String("IF") || tag == QLatin1String("AF") ? riglink::ft::ifFrequency(text, tag)
                                                                                      : riglink::ft::faFrequency(text, tag);
        EXPECT_EQ(got, QString::fromLatin1(c.dial)) << c.text;
    }
    EXPECT_TRUE(riglink::ft::hasMarker(QStringLiteral("Enter CALL MG")));
    EXPECT_FALSE(riglink::ft::hasMarker(QStringLiteral("Enter CALL")));
}

} // namespace
