#include "TestSupport.h"
#include "log/KeyStrokeJournal.h"

#include <QDir>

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

TEST_F(KeyStrokeJournalTest, FailureIsReportedNotRaised)
{
    QDir().mkdir(QStringLiteral("KeyStroke.log")); // a folder where the file should be
    QString why;
    EXPECT_FALSE(journal::append(line, &why));
    EXPECT_FALSE(why.isEmpty());
}

} // namespace
