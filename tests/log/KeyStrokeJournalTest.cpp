#include "TestSupport.h"
#include "log/KeyStrokeJournal.h"
#include "platform/CurrentFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>

namespace {

class KeyStrokeJournalTest : public qvktest::ProgramFolderTest
{
protected:
    // A journal of `lines` lines of `width` characters each (line end included).
    QByteArray journalOf(int lines, int width)
    {
        QByteArray all;
        for (int i = 1; i <= lines; ++i) {
            QByteArray line = QByteArray::number(i);
            line += QByteArray(width - 2 - line.size(), 'x') + "\r\n";
            all += line;
        }
        return all;
    }
    const QString line = journal::lineFor({"20", "14025", "CW", "DL1ABC", "12:00", "599", "14", "3", "", "", "", "",
                                           "03/07/2024", "DL"});
};

TEST_F(KeyStrokeJournalTest, LineHoldsTheFourteenColumnsEachFollowedByAComma)
{
    EXPECT_EQ(line, QStringLiteral("20,14025,CW,DL1ABC,12:00,599,14,3,,,,,03/07/2024,DL,\r\n"));
    EXPECT_EQ(journal::lineFor({}), QStringLiteral(",,,,,,,,,,,,,,\r\n"));
    ASSERT_TRUE(journal::append(line));
    ASSERT_TRUE(journal::append(line));
    EXPECT_EQ(readFile(QStringLiteral("KeyStroke.log")), (line + line).toLatin1());
}

// The journal is 8-bit text: each character goes as its Windows-1252 byte,
// a character the code page lacks as "?", whatever else the line holds.
TEST_F(KeyStrokeJournalTest, EachCharacterGoesAsItsCodePageByte)
{
    const struct
    {
        QString line;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("DL1ABC,599,~\r\n"), QByteArray("DL1ABC,599,~\r\n")},
        {QString::fromUtf8("Zo\u00eb \u20ac5\r\n"), QByteArray("Zo\xeb \x80" "5\r\n")},
        {QString::fromUtf8("\u00ff\u0100\r\n"), QByteArray("\xff?\r\n")},
        {QString::fromUtf8("\u0416\U0001F600\r\n"), QByteArray("??\r\n")},
        // A control character of the range the code page gives its own
        // characters.
        {QString(QChar(0x85)) + QStringLiteral("\r\n"), QByteArray("?\r\n")},
    };
    QByteArray all;
    for (const auto& c : cases) {
        ASSERT_TRUE(journal::append(c.line));
        all += c.bytes;
        EXPECT_EQ(readFile(QStringLiteral("KeyStroke.log")), all) << c.line.toStdString();
    }
}

TEST_F(KeyStrokeJournalTest, OverTwentyThousandBytesTheFirstHundredLinesGo)
{
    const QByteArray exact = journalOf(200, 100);                // 20000 bytes: kept
    const QByteArray over = journalOf(200, 100) + "y\r\n";       // 20003 bytes: first 100 lines go
    const QByteArray longLines = journalOf(50, 500) + "z\r\n";   // few long lines: all go
    for (const auto& [content, kept] : {std::pair{exact, exact}, std::pair{over, over.mid(100 * 100)},
                                        std::pair{longLines, QByteArray()}}) {
        writeFile(QStringLiteral("KeyStroke.log"), content);
        ASSERT_TRUE(journal::append(line));
        EXPECT_EQ(readFile(QStringLiteral("KeyStroke.log")), kept + line.toLatin1()) << content.size();
        EXPECT_FALSE(exists(QStringLiteral("KeyStroke.$$$")));
    }
}

// Whatever happens to the journal's name between two lines, the second goes
// where opening the journal afresh would write it: into the file of that
// name now, or nowhere when none can be written there.
TEST_F(KeyStrokeJournalTest, EachLineGoesToTheJournalTheNameNowGives)
{
    const QString name = QStringLiteral("KeyStroke.log");
    // Files of the current folder.
    const auto here = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto put = [](const QString& file, const QByteArray& content) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    const QString second = journal::lineFor({"40", "7025", "CW", "G3ABC"});
    const QByteArray first = line.toLatin1();
    const QByteArray next = second.toLatin1();
    struct Case
    {
        const char* what;
        std::function<void()> change;
        QByteArray journal; // what the name gives after the second line
        QByteArray old;     // what old.log holds then (the first journal, renamed)
    };
    const Case cases[] = {
        {"nothing", [] {}, first + next, {}},
        {"removed", [&] { QFile::remove(name); }, next, {}},
        {"renamed away", [&] { QFile::rename(name, QStringLiteral("old.log")); }, next, first},
        {"another file renamed over it",
         [&] {
             put(QStringLiteral("other.log"), "other\r\n");
             // Over the old file, as a rewrite through a temporary file does.
             ASSERT_EQ(std::rename("other.log", "KeyStroke.log"), 0);
         },
         "other\r\n" + next, {}},
        {"rewritten in place", [&] { put(name, "kept\r\n"); }, "kept\r\n" + next, {}},
        {"made read-only", [&] { QFile::setPermissions(name, QFileDevice::ReadOwner); }, {}, {}},
        {"a folder in its place",
         [&] {
             QFile::rename(name, QStringLiteral("old.log"));
             QDir().mkdir(name);
         },
         {}, first},
    };
    const QString home = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = home + u'/' + QString::fromLatin1(c.what).replace(u' ', u'_');
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(platform::setCurrentFolder(folder));
        ASSERT_TRUE(journal::append(line));
        c.change();
        // Whether the journal could be opened afresh now (a read-only file
        // can, where the tests run with the rights to write any file).
        const bool opens = QFile(name).open(QIODevice::WriteOnly | QIODevice::Append);
        QString why;
        EXPECT_EQ(journal::append(second, &why), opens) << why.toStdString();
        EXPECT_EQ(why.isEmpty(), opens);
        QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray expected = !c.journal.isEmpty() ? c.journal : QFileInfo(name).isFile() ? first + (opens ? next : QByteArray()) : QByteArray();
        EXPECT_EQ(here(name), expected);
        EXPECT_EQ(here(QStringLiteral("old.log")), c.old);
    }
    // Another current folder has a journal of its own.
    ASSERT_TRUE(platform::setCurrentFolder(home + QStringLiteral("/nothing")));
    ASSERT_TRUE(journal::append(line));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/next")));
    ASSERT_TRUE(platform::setCurrentFolder(home + QStringLiteral("/next")));
    ASSERT_TRUE(journal::append(second));
    EXPECT_EQ(here(name), next);
    EXPECT_EQ(here(home + QStringLiteral("/nothing/") + name), first + next + first);
    ASSERT_TRUE(platform::setCurrentFolder(home));
}

TEST_F(KeyStrokeJournalTest, FailureIsReportedNotRaised)
{
    QDir().mkdir(QStringLiteral("KeyStroke.log")); // a folder where the file should be
    QString why;
    EXPECT_FALSE(journal::append(line, &why));
    EXPECT_FALSE(why.isEmpty());
}

} // namespace
