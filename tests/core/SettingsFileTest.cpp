#include "core/SettingsFile.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include "TestSupport.h"

#include <QFile>
#include <sys/stat.h>

namespace {

using qvktest::ProgramFolderTest;

settings::Line line(const QString& t) { return {t, t.toUpper()}; }

TEST(SettingsReadTest, KeyFoundAnywhereValueTakenFromKeyLength)
{
    struct Case { const char* text; const char* key; int width; std::optional<QString> value; };
    const Case cases[] = {
        {"CWSPEED= 25", "CWSPEED=", 255, QStringLiteral(" 25")},
        {"usedatabase=Field.LG", "USEDATABASE=", 255, QStringLiteral("Field.LG")},
        // The key found inside a longer key: the value is still cut at the key's length from the line's start.
        {"DIRECTINVERT=1", "INVERT=", 255, QStringLiteral("NVERT=1")},
        {"RIGSPEED=9600", "SPEED=", 255, QStringLiteral("ED=9600")},
        {"SPEED==20", "SPEED=", 255, QStringLiteral("=20")},
        {"SHOWXY=YESPLEASE", "SHOWXY=", 3, QStringLiteral("YES")},
        {"MYTITLE1=Field Day", "MYTITLE1=", 255, QStringLiteral("Field Day")},
        {"MYCALL=K1ABC", "CWSPEED=", 255, std::nullopt},
        {"VALUE=A=B", "VALUE=", 255, QStringLiteral("A=B")},
    };
    for (const Case& c : cases) {
        auto v = settings::valueOf(line(QString::fromLatin1(c.text)), QString::fromLatin1(c.key), c.width);
        EXPECT_EQ(v, c.value) << c.text;
    }
    // A value beginning with "=" reads as the number 0.
    EXPECT_EQ(conv::Val(*settings::valueOf(line(QStringLiteral("SPEED==20")), QStringLiteral("SPEED="))), 0);
}

TEST(SettingsReadTest, KeyTestsTellAKeyFromTheTailOfALongerOne)
{
    EXPECT_TRUE(settings::containsKey(QStringLiteral("INVERT=0"), QStringLiteral("INVERT=")));
    EXPECT_FALSE(settings::containsKey(QStringLiteral("DIRECTINVERT=0"), QStringLiteral("INVERT=")));
    EXPECT_TRUE(settings::containsKey(QStringLiteral("X DIRECTINVERT=0 INVERT=1"), QStringLiteral("INVERT=")));
    EXPECT_TRUE(settings::startsWithKey(QStringLiteral("MEMORY1=7"), QStringLiteral("MEMORY")));
    EXPECT_FALSE(settings::startsWithKey(QStringLiteral("MYTITLE1=MEMORY"), QStringLiteral("MEMORY")));
}

class SettingsRewriteTest : public ProgramFolderTest
{
protected:
    // A small writer with the shapes of the program's writers: a dropped key,
    // replaced keys, appended keys and lines written in every rewrite.
    bool rewrite()
    {
        using settings::LineRule;
        std::vector<LineRule> rules = {
            {[](const QString& u) { return u.contains(QLatin1String("KYMODE=")); }, nullptr, true, {}},
            {[](const QString& u) { return settings::startsWithKey(u, QStringLiteral("CWSPEED=")); },
             [](const QString&) { return QStringLiteral("CWSPEED=") + conv::Str(25); }, false, QStringLiteral("CWSPEED")},
            {[](const QString& u) { return settings::startsWithKey(u, QStringLiteral("CWGAP=")); },
             [](const QString&) { return QStringLiteral("CWGAP=") + conv::Str(3); }, false, QStringLiteral("CWGAP")},
            {[](const QString& u) { return settings::containsKey(u, QStringLiteral("INVERT=")); },
             [](const QString&) { return QStringLiteral("INVERT=") + conv::Str(-1); }, false, QStringLiteral("INVERT")},
            {[](const QString& u) { return settings::startsWithKey(u, QStringLiteral("MEMORY")); }, nullptr, true, {}},
            {[](const QString& u) { return settings::startsWithKey(u, QStringLiteral("MEMMODE")); }, nullptr, true, {}},
        };
        std::vector<settings::AppendLine> appends = {
            {QStringLiteral("CWSPEED"), [] { return QStringLiteral("CWSPEED=") + conv::Str(25); }},
            {QStringLiteral("CWGAP"), [] { return QStringLiteral("CWGAP=") + conv::Str(3); }},
            {QStringLiteral("INVERT"), [] { return QStringLiteral("INVERT=") + conv::Str(-1); }},
            {QString(), [] { return QStringLiteral("MEMORY1=7010.5"); }},
            {QString(), [] { return QStringLiteral("MEMORY2="); }},
        };
        return settings::SettingsRewrite(QStringLiteral("KESTRION.INI"), rules, appends);
    }
    QByteArray golden(const char* name)
    {
        QFile f(qvktest::fixture(QStringLiteral("settings/") + QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(SettingsRewriteTest, RewritesLinesInPlaceAndAppendsMissingKeys)
{
    writeFile(QStringLiteral("KESTRION.INI"), golden("rewrite-input.ini"));
    ui::FakeClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    ui::setClock(&clock);
    ASSERT_TRUE(rewrite());
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), golden("rewrite-expected.ini"));
    EXPECT_FALSE(exists(QStringLiteral("KESTRION.$$$")));
    // A second rewrite changes nothing more.
    ASSERT_TRUE(rewrite());
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), golden("rewrite-expected.ini"));
}

TEST_F(SettingsRewriteTest, MissingFileIsCreatedFromTheAppendLines)
{
    ASSERT_TRUE(rewrite());
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), golden("rewrite-created.ini"));
}

TEST_F(SettingsRewriteTest, FindsTheFileWithoutRegardToCase)
{
    writeFile(QStringLiteral("kestrion.ini"), "CWSPEED=18\r\n");
    ASSERT_TRUE(rewrite());
    EXPECT_FALSE(exists(QStringLiteral("KESTRION.INI")) && exists(QStringLiteral("kestrion.ini")));
    EXPECT_TRUE(readFile(QStringLiteral("kestrion.ini")).startsWith("CWSPEED= 25\r\n"));
}

TEST_F(SettingsRewriteTest, WaitsForALeftOverTemporaryFileOnlyAwayFromMidnight)
{
    struct Case { QTime at; double expectedWait; };
    const Case cases[] = {{QTime(12, 0), 6.0}, {QTime(0, 0, 15), 0.0}, {QTime(23, 50), 0.0}};
    for (const Case& c : cases) {
        writeFile(QStringLiteral("KESTRION.$$$"), "left over");
        ui::FakeClock clock(QDateTime(QDate(2026, 12, 16), c.at), 0.5);
        ui::setClock(&clock);
        ASSERT_TRUE(rewrite());
        double waited = QDateTime(QDate(2026, 12, 16), c.at).msecsTo(clock.now()) / 1000.0;
        EXPECT_NEAR(waited, c.expectedWait, 0.5) << c.at.toString().toStdString();
        // The stale temporary file was replaced and is gone after the rename.
        EXPECT_FALSE(exists(QStringLiteral("KESTRION.$$$")));
        ui::setClock(nullptr);
    }
}


TEST_F(SettingsRewriteTest, AnUnwritableTemporaryFileKeepsTheOldFileAndTellsTheOperator)
{
    writeFile(QStringLiteral("KESTRION.INI"), "CWSPEED=18\r\n");
    // A folder in the way of the temporary file makes its creation fail, for root too.
    ASSERT_EQ(::mkdir(path(QStringLiteral("KESTRION.$$$")).toLocal8Bit().constData(), 0755), 0);
    ui::FakeClock clock(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 5)));
    ui::setClock(&clock);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    EXPECT_FALSE(rewrite());
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), QByteArray("CWSPEED=18\r\n"));
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].contains(QLatin1String("could not be saved")));
}

} // namespace
