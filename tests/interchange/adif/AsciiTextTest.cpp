// The ASCII form of the texts an .ADI file carries: names and notes of
// several languages as they go out, what has no ASCII form left out
// without leaving a blank doubled, and ASCII text untouched.
#include "interchange/adif/AsciiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(AsciiTextTest, TextsOfManyLanguagesInTheirAsciiForm)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* ascii;
    };
    const Case cases[] = {
        {"Polish", "Łukasz Żółć-Źdźbło, Kraków", "Lukasz Zolc-Zdzblo, Krakow"},
        {"Polish capitals", "ŁÓDŹ", "LODZ"},
        {"Spanish", "José Peñalver, Ávila ¿sí? ¡olé!", "Jose Penalver, Avila ?si? !ole!"},
        {"German", "Jürgen Groß aus München, Grüße", "Jurgen Gross aus Munchen, Grusse"},
        {"Czech", "Jiří Šťastný, Dvůr Králové", "Jiri Stastny, Dvur Kralove"},
        {"German in capitals", "GRÜßE AUS MÜNCHEN", "GRUSSE AUS MUNCHEN"},
        {"Nordic and Icelandic", "Søren Ærø, Þórður, ÆRØ", "Soren Aero, Thordur, AERO"},
        {"French ligatures", "Cœur Œuvre", "Coeur Oeuvre"},
        {"Japanese has no ASCII form", "山田太郎", ""},
        {"Japanese beside a Latin name", "山田 Taro", "Taro"},
        {"a word of no ASCII form between two", "Taro 山田 Yamada", "Taro Yamada"},
        {"en and em dash", "tnx fer FT4 – 73 — gl", "tnx fer FT4 - 73 - gl"},
        {"quotation marks", "„Gut“ ‘ok’ «oui» “yes”", "\"Gut\" 'ok' \"oui\" \"yes\""},
        {"ellipsis and no-break blank", "wait…\u00a0ok", "wait... ok"},
        {"Russian", "Андрей Щукин, Москва", "Andrei Shchukin, Moskva"},
        {"Russian capitals", "ЖУКОВ", "ZHUKOV"},
        {"Ukrainian", "Київ, Євген", "Kiiv, Yevgen"},
        {"Greek", "Γιώργος Θεοδώρου", "Giorgos Theodorou"},
        {"wide forms and ligatures", "ＦＴ８ ﬁne", "FT8 fine"},
        {"fractions and signs", "½ 5×2 °", "1/2 5x2 "},
        {"emoji", "73 😀 gl", "73 gl"},
        {"ASCII untouched, controls and all", "a <b> \r\n\tc", "a <b> \r\n\tc"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString ascii = adif::asciiForm(text);
        EXPECT_EQ(ascii.toStdString(), c.ascii) << c.what;
        EXPECT_TRUE(adif::isAscii(ascii)) << c.what;
        EXPECT_EQ(adif::isAscii(text), ascii == text) << c.what;
    }
}

// Every letter of the Latin blocks comes out the same alone and beside a
// character that has the whole text decomposed (an en dash), and Latin
// letters of the extended block take their bare letter or spelling.
TEST(AsciiTextTest, LatinLettersAloneAndBesideOtherCharacters)
{
    for (char16_t u = 0x00C0; u <= 0x024F; ++u) {
        const QString letter(QChar{u});
        EXPECT_EQ(adif::asciiForm(letter + QChar(u'\u2013')), adif::asciiForm(letter) + u'-') << int(u);
    }
    EXPECT_EQ(adif::asciiForm(QString::fromUtf8("Ŕíša ſ Ĳssel ŀ Đorđe")).toStdString(), "Risa s IJssel l. Dorde");
}

// The form written straight from UTF-8 bytes is the text's form, and any
// bytes it does not take (other letters, other scripts, broken UTF-8) are
// left to the text.
TEST(AsciiTextTest, BareLatinLettersFromTheirUtf8Bytes)
{
    char out[64];
    for (char16_t u = 0x00C0; u <= 0x017F; ++u) {
        const QString text = QStringLiteral("a") + QChar{u} + QStringLiteral("b");
        const QByteArray utf8 = text.toUtf8();
        const qsizetype n = adif::bareLatinAscii(utf8, out);
        if (n >= 0)
            EXPECT_EQ(QString::fromLatin1(out, n), adif::asciiForm(text)) << int(u);
    }
    struct Case
    {
        const char* what;
        const char* utf8;
        const char* ascii; // nullptr: left to the text
    };
    const Case cases[] = {
        {"Spanish name", "José Peñalver", "Jose Penalver"},
        {"Czech name", "Jiří Šťastný", "Jiri Stastny"},
        {"ASCII", "K1ABC 599", "K1ABC 599"},
        {"a letter of its own spelling", "Łukasz", nullptr},
        {"a sign of its own spelling", "Groß", nullptr},
        {"Cyrillic", "Андрей", nullptr},
        {"an en dash", "a – b", nullptr},
        {"a lead byte cut off", "Jos\xC3", nullptr},
        {"an overlong form of an ASCII letter", "\xC1\x81", nullptr},
        {"a lead byte before ASCII", "\xC3" "A", nullptr},
    };
    for (const Case& c : cases) {
        const qsizetype n = adif::bareLatinAscii(QByteArrayView(c.utf8), out);
        if (c.ascii)
            EXPECT_EQ(std::string(out, size_t(std::max<qsizetype>(n, 0))), c.ascii) << c.what;
        else
            EXPECT_EQ(n, -1) << c.what;
    }
}
