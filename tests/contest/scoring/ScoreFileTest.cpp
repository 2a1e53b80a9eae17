// The score file: its name beside the log, a whole write through a temporary
// file, the line-break replacement of the registers, and a read that starts
// from reset values and takes the lines a file has.
#include "contest/scoring/ScoreFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

TEST(ScoreFile, NameBesideTheLog)
{
    const struct
    {
        const char* log;
        const char* score;
    } rows[] = {
        {"Test.lg", "TEST.SCR"},        {"TEST.LG", "TEST.SCR"},     {"CQWW.LGX", "CQWW.SCR"},
        {"/logs/a.b.lg", "/LOGS/A.B.SCR"}, {"nolog.mdb", ""},         {"", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(scorefile::fileNameFor(QString::fromLatin1(r.log)), QLatin1String(r.score)) << r.log;
}

class ScoreFileDisk : public ::testing::Test
{
protected:
    QTemporaryDir dir_;
    QString path(const char* name = "TEST.SCR") const { return dir_.filePath(QString::fromLatin1(name)); }
    void writeRaw(const QByteArray& bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray linesText(int count)
    {
        QByteArray b;
        for (int i = 1; i <= count; ++i)
            b += " " + QByteArray::number(i) + " \r\n";
        return b;
    }
};

scorefile::Values sample()
{
    scorefile::Values v;
    v.bandTotals = {"1", "2", "3", "4", "5", "6"};
    v.contacts = "21";
    v.lastContact = " 12:00 W1AW ";
    v.continents = "3";
    v.ituZones = "4";
    v.cqZones = "5";
    v.noviceMults = "0";
    v.extraMults = "2";
    v.extraPoints = "10";
    v.totalScore = "1234";
    v.totalPoints = "42";
    v.totalMults = "7";
    v.powerMult = "1";
    v.workedMults = "@20CW1^\n@40CW2^";
    v.multListNames = "@CT^\r\n@MA^";
    v.multListLines = "@CT Connecticut^";
    v.setupKey = "CQ WW@K1ABC";
    v.workedPrefixes = "@W1^\n@K2^";
    v.workedEntities = "@K^\r\n@DL^";
    v.qtcAvailable = 3;
    v.bonus = "100";
    v.workedZones = "@5^";
    v.workedContinents = "@NA^";
    return v;
}

TEST_F(ScoreFileDisk, FlattenReplacesLineBreaksAsTheFileStoresThem)
{
    scorefile::Values v = sample();
    scorefile::flattenRegisters(v);
    EXPECT_EQ(v.workedMults, QLatin1String("@20CW1^_@40CW2^"));
    EXPECT_EQ(v.multListNames, QLatin1String("@CT^__@MA^"));
    EXPECT_EQ(v.workedPrefixes, QLatin1String("@W1^ @K2^"));
    EXPECT_EQ(v.workedEntities, QLatin1String("@K^  @DL^"));
    EXPECT_EQ(v.lastContact, QLatin1String(" 12:00 W1AW "));
}

TEST_F(ScoreFileDisk, WritesThirtyTwoLinesAndReadsThemBack)
{
    scorefile::Values v = sample();
    v.workedSecondPrefixes = QStringLiteral("@20W1^");
    v.firstLetters = QStringLiteral("@W@K");
    v.firstCountries = QStringLiteral("@DL@F");
    v.bonusSquares = QStringLiteral("@JO62^");
    scorefile::flattenRegisters(v);
    QString error;
    ASSERT_TRUE(scorefile::write(path(), v, &error)) << error.toStdString();

    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 32);
    EXPECT_TRUE(bytes.startsWith("1\r\n2\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nCQ WW@K1ABC\r\n@W1^ @K2^\r\n@K^  @DL^\r\n3\r\n100\r\n"));

    const scorefile::ReadResult r = scorefile::read(path());
    ASSERT_EQ(r.outcome, scorefile::ReadOutcome::Read);
    EXPECT_EQ(r.lines, 32);
    EXPECT_EQ(r.values.bandTotals, v.bandTotals);
    EXPECT_EQ(r.values.lastContact, v.lastContact);
    EXPECT_EQ(r.values.totalScore, v.totalScore);
    EXPECT_EQ(r.values.workedMults, v.workedMults);
    EXPECT_EQ(r.values.setupKey, v.setupKey);
    EXPECT_EQ(r.values.workedEntities, v.workedEntities);
    EXPECT_EQ(r.values.qtcAvailable, 3);
    EXPECT_EQ(r.values.workedContinents, v.workedContinents);
    // The registers the later lines keep, which a file of 28 lines leaves
    // empty.
    EXPECT_EQ(r.values.workedSecondPrefixes, v.workedSecondPrefixes);
    EXPECT_EQ(r.values.firstLetters, v.firstLetters);
    EXPECT_EQ(r.values.firstCountries, v.firstCountries);
    EXPECT_EQ(r.values.bonusSquares, v.bonusSquares);
    // A file of an earlier version: its first 28 lines.
    const QList<QByteArray> lines = bytes.split('\n');
    QByteArray earlier;
    for (int i = 0; i < 28; ++i)
        earlier += lines[i] + '\n';
    QFile old28(path());
    ASSERT_TRUE(old28.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old28.write(earlier);
    old28.close();
    const scorefile::ReadResult old = scorefile::read(path());
    ASSERT_EQ(old.outcome, scorefile::ReadOutcome::Read);
    EXPECT_EQ(old.lines, 28);
    EXPECT_EQ(old.values.workedContinents, v.workedContinents);
    EXPECT_TRUE(old.values.firstLetters.isEmpty() && old.values.bonusSquares.isEmpty());
}

// A disk that takes no more bytes (a file-size limit stands in for the full
// disk): the write fails and says why, and the score file written before
// is there as it was, with every line.
TEST_F(ScoreFileDisk, AFullDiskLeavesTheScoreFileAsItWas)
{
    ASSERT_TRUE(scorefile::write(path(), sample(), nullptr));
    QFile before(path());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    before.close();
    ASSERT_GT(kept.size(), 100);

    scorefile::Values bigger = sample();
    bigger.workedMults = QString(4000, u'X');
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = old;
    full.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    QString error;
    const bool written = scorefile::write(path(), bigger, &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    QFile after(path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), kept);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("TEST.SCR")}) << "a temporary file was left";
}

TEST_F(ScoreFileDisk, TrimsOnlyTotalsAndCountAndReadsTheQtcNumber)
{
    writeRaw(linesText(28));
    const scorefile::ReadResult r = scorefile::read(path());
    ASSERT_EQ(r.outcome, scorefile::ReadOutcome::Read);
    EXPECT_EQ(r.values.bandTotals[0], QLatin1String("1"));
    EXPECT_EQ(r.values.contacts, QLatin1String("7"));
    EXPECT_EQ(r.values.lastContact, QLatin1String(" 8 "));
    EXPECT_EQ(r.values.qtcAvailable, 25);
    EXPECT_EQ(r.values.workedContinents, QLatin1String(" 28 "));
}

TEST_F(ScoreFileDisk, QtcLineTakesItsLeadingNumber)
{
    const struct
    {
        const char* line;
        double value;
    } rows[] = {{" 3 ", 3}, {"", 0}, {"x5", 0}, {"12abc", 12}};
    for (const auto& row : rows) {
        QByteArray b = linesText(24);
        b += QByteArray(row.line) + "\r\n";
        writeRaw(b);
        EXPECT_EQ(scorefile::read(path()).values.qtcAvailable, row.value) << row.line;
    }
}

TEST_F(ScoreFileDisk, ShortButCompleteFileResetsTheMissingLines)
{
    writeRaw(linesText(21));
    const scorefile::ReadResult r = scorefile::read(path());
    ASSERT_EQ(r.outcome, scorefile::ReadOutcome::Read);
    EXPECT_EQ(r.values.multListLines, QLatin1String(" 21 "));
    EXPECT_TRUE(r.values.setupKey.isEmpty());
    EXPECT_TRUE(r.values.workedEntities.isEmpty());
    EXPECT_EQ(r.values.qtcAvailable, 0);
    EXPECT_TRUE(r.values.bonus.isEmpty());
}

TEST_F(ScoreFileDisk, TruncatedFileIsAFailureThatStillTakesItsLines)
{
    writeRaw(linesText(10));
    const scorefile::ReadResult r = scorefile::read(path());
    EXPECT_EQ(r.outcome, scorefile::ReadOutcome::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.values.bandTotals[5], QLatin1String("6"));
    EXPECT_EQ(r.values.ituZones, QLatin1String(" 10 "));
    EXPECT_TRUE(r.values.cqZones.isEmpty());
    EXPECT_TRUE(r.values.workedMults.isEmpty());
}

TEST_F(ScoreFileDisk, MissingFileIsNoFailure)
{
    EXPECT_EQ(scorefile::read(path("NONE.SCR")).outcome, scorefile::ReadOutcome::Missing);
}

TEST_F(ScoreFileDisk, FailedWriteKeepsThePreviousFile)
{
    writeRaw(linesText(28));
    QString error;
    // A path inside a folder that does not exist cannot be written.
    EXPECT_FALSE(scorefile::write(dir_.filePath(QStringLiteral("gone/TEST.SCR")), sample(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(scorefile::read(path()).values.contacts, QLatin1String("7"));
    // A successful write replaces the whole file and leaves no temporary file.
    ASSERT_TRUE(scorefile::write(path(), sample(), &error));
    EXPECT_EQ(scorefile::read(path()).values.contacts, QLatin1String("21"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace
