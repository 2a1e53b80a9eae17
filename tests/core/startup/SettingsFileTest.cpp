#include "core/startup/SettingsFile.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // A test that stops early must not leave its wait installed.
    void TearDown() override
    {
        settings::setRewriteWait(nullptr);
        ProgramFolderTest::TearDown();
    }
    // A small writer with the shapes of the program's writers: a dropped key,
    // replaced keys, appended keys and lines written in every rewrite.
    bool rewrite()
    {
        using settings::LineRule;
        std::vector<LineRule> rules = {
            {nullptr, nullptr, true, {}, QStringLiteral("KYMODE=")},
            {nullptr, [](const QString&) { return QStringLiteral("CWSPEED=") + conv::Str(25); }, false,
             QStringLiteral("CWSPEED"), QStringLiteral("CWSPEED=")},
            {nullptr, [](const QString&) { return QStringLiteral("CWGAP=") + conv::Str(3); }, false,
             QStringLiteral("CWGAP"), QStringLiteral("CWGAP=")},
            {nullptr, [](const QString&) { return QStringLiteral("INVERT=") + conv::Str(-1); }, false,
             QStringLiteral("INVERT"), QStringLiteral("INVERT=")},
            {[](const QString& u) { return settings::startsWithKey(u, QStringLiteral("MEMORY")); }, nullptr, true, {}, {}},
            {[](const QString& u) { return settings::startsWithKey(u, QStringLiteral("MEMMODE")); }, nullptr, true, {}, {}},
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

// A wait whose monotonic clock moves on by a fixed step on every turn.
class SteppingWait : public settings::RewriteWait
{
public:
    double monotonicSeconds() const override { return now_; }
    void waitForEvents(double maxSeconds) override
    {
        longest_ = std::max(longest_, maxSeconds);
        shortest_ = std::min(shortest_, maxSeconds);
        now_ += maxSeconds;
        ++turns;
    }
    int turns = 0;
    double waited() const { return now_ - 1000; }
    double longest_ = 0, shortest_ = 1e9;

private:
    double now_ = 1000;
};

TEST_F(SettingsRewriteTest, WaitsSixSecondsForALeftOverTemporaryFileOnlyAwayFromMidnight)
{
    struct Case { QTime at; double wallStep; double expectedWait; };
    const Case cases[] = {
        // The wall clock set back by an hour, or on by one, during the wait:
        // the wait is still six seconds.
        {QTime(12, 0), -3600.0, 6.0},
        {QTime(12, 0), 3600.0, 6.0},
        {QTime(12, 0), 0.0, 6.0},
        {QTime(0, 0, 15), 0.0, 0.0},
        {QTime(23, 50), 0.0, 0.0},
    };
    for (const Case& c : cases) {
        writeFile(QStringLiteral("KESTRION.$$$"), "left over");
        ui::FakeClock clock(QDateTime(QDate(2026, 12, 16), c.at), c.wallStep);
        ui::setClock(&clock);
        SteppingWait wait;
        settings::setRewriteWait(&wait);
        ASSERT_TRUE(rewrite());
        settings::setRewriteWait(nullptr);
        ui::setClock(nullptr);
        ASSERT_NEAR(wait.waited(), c.expectedWait, 1e-9) << c.at.toString().toStdString();
        if (wait.turns > 0) {
            // Every turn sleeps for events (never a turn of zero length).
            EXPECT_GT(wait.shortest_, 0.0);
            EXPECT_LE(wait.longest_, 0.1);
        }
        // The stale temporary file was replaced and is gone after the rename.
        EXPECT_FALSE(exists(QStringLiteral("KESTRION.$$$")));
    }
}

TEST_F(SettingsRewriteTest, TheWaitEndsWhenTheOtherRewriteIsDone)
{
    writeFile(QStringLiteral("KESTRION.$$$"), "in progress");
    ui::FakeClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)), 0.0);
    ui::setClock(&clock);
    struct FinishingWait : SteppingWait
    {
        QString temp;
        void waitForEvents(double maxSeconds) override
        {
            SteppingWait::waitForEvents(maxSeconds);
            if (turns == 3)
                QFile::remove(temp);
        }
    } wait;
    wait.temp = path(QStringLiteral("KESTRION.$$$"));
    settings::setRewriteWait(&wait);
    ASSERT_TRUE(rewrite());
    settings::setRewriteWait(nullptr);
    EXPECT_EQ(wait.turns, 3);
}

TEST_F(SettingsRewriteTest, ALeftOverTemporaryFileIsNeverWrittenInto)
{
    writeFile(QStringLiteral("KESTRION.INI"), "CWSPEED=18\r\n");
    writeFile(QStringLiteral("KESTRION.$$$"), "left over");
    // Another program still holds the left-over file open and writes on.
    QFile other(path(QStringLiteral("KESTRION.$$$")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Append));
    ui::FakeClock clock(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 5)));
    ui::setClock(&clock);
    ASSERT_TRUE(rewrite());
    ASSERT_EQ(other.write("GARBAGE\r\n"), 9);
    ASSERT_TRUE(other.flush());
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), QByteArray("CWSPEED= 25\r\nCWGAP= 3\r\nINVERT=-1\r\nMEMORY1=7010.5\r\nMEMORY2=\r\n"));
}

TEST_F(SettingsRewriteTest, KeepsTheModeAndWritesThroughALink)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    ui::setClock(&clock);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("real")));
    writeFile(QStringLiteral("real/station.ini"), "CWSPEED=18\r\n");
    ASSERT_EQ(::chmod(path(QStringLiteral("real/station.ini")).toLocal8Bit().constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("real/station.ini"), path(QStringLiteral("KESTRION.INI"))));
    ASSERT_TRUE(rewrite());
    // The link still names the file, which holds the new text and its mode.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("KESTRION.INI"))).isSymLink());
    EXPECT_TRUE(readFile(QStringLiteral("real/station.ini")).startsWith("CWSPEED= 25\r\n"));
    struct stat st{};
    ASSERT_EQ(::stat(path(QStringLiteral("real/station.ini")).toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(exists(QStringLiteral("real/KESTRION.$$$")));
}

TEST_F(SettingsRewriteTest, AKeyLineIsFoundWhereverTheKeyStands)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    ui::setClock(&clock);
    struct Case { const char* line; const char* becomes; bool appended; };
    const Case cases[] = {
        {" CWSPEED=18", "CWSPEED= 25", false},
        {"\tcwspeed=18", "CWSPEED= 25", false},
        {"; CWSPEED=18", "CWSPEED= 25", false},
        // The tail of a longer key is another setting.
        {"RIGCWSPEED=18", "RIGCWSPEED=18", true},
    };
    for (const Case& c : cases) {
        writeFile(QStringLiteral("KESTRION.INI"), QByteArray(c.line) + "\r\n");
        ASSERT_TRUE(rewrite());
        const QList<QByteArray> lines = readFile(QStringLiteral("KESTRION.INI")).split('\n');
        EXPECT_EQ(lines[0], QByteArray(c.becomes) + "\r") << c.line;
        EXPECT_EQ(lines.count("CWSPEED= 25\r"), 1) << c.line;
        EXPECT_EQ(lines.indexOf("CWSPEED= 25\r") > 0, c.appended) << c.line;
    }
}

TEST_F(SettingsRewriteTest, ALineIsUpperCasedLetterForLetter)
{
    // "ß" has no single capital: upper-cased it stays, so the positions of
    // the line stay as read and "STRASSE=" is not found in it.
    writeFile(QStringLiteral("KESTRION.INI"), "stra\xDF" "e=Gro\xDF\r\nqth=M\xFCnchen\r\n");
    const settings::Reader reader(QStringLiteral("KESTRION.INI"));
    ASSERT_EQ(reader.lines().size(), 2u);
    EXPECT_EQ(reader.lines()[0].upper, QStringLiteral("STRAßE=GROß"));
    EXPECT_EQ(reader.lines()[1].upper, QStringLiteral("QTH=MÜNCHEN"));
    EXPECT_EQ(reader.last(QStringLiteral("STRASSE=")), std::nullopt);
    EXPECT_EQ(reader.last(QStringLiteral("STRAßE=")), QStringLiteral("Groß"));
}

TEST(SettingsKeyIndexTest, FindsEveryKeyALineHoldsShortKeysToo)
{
    // Keys with fewer than four characters before "=" (and one without "=")
    // are found as safely as the long ones.
    const QStringList keys = {QStringLiteral("CWSPEED="), QStringLiteral("GO="), QStringLiteral("="),
                              QStringLiteral("AB"), QStringLiteral("MODE="), QStringLiteral("X=Y")};
    const settings::KeyIndex index(keys);
    struct Case { const char* upper; std::vector<int> found; };
    const Case cases[] = {
        {"GO=1", {1, 2}},
        {"=", {2}},
        {"", {}},
        {"G=", {2}},
        {"  CWSPEED=18", {0, 2}},
        {"KYMODE=2 GO=", {1, 2, 4}},
        {"ABX=Y", {2, 3, 5}},
        {"NOTHING HERE", {}},
    };
    std::vector<int> found;
    for (const Case& c : cases) {
        index.find(QString::fromLatin1(c.upper), found);
        EXPECT_EQ(found, c.found) << c.upper;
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
