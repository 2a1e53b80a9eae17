// The ASCII form of the texts an .ADI file carries: names and notes of
// several languages as they go out, what has no ASCII form left out
// without leaving a blank doubled, and ASCII text untouched.
#include "interchange/adif/AsciiText.h"

#include <gtest/gtest.h>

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
