// The file layer: the program's one 8-bit codec and its file writers.
#include "platform/Files.h"
#include "platform/SecretStore.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <sys/stat.h>

namespace {

using qvktest::ProgramFolderTest;

TEST(FileTextTest, EveryByteReadsAndWritesBackUnchanged)
{
    QByteArray all;
    for (int b = 0x20; b <= 0xFF; ++b)
        all += static_cast<char>(b);
    const QString text = platform::fromFileText(all);
    ASSERT_EQ(text.size(), all.size());
    EXPECT_EQ(platform::toFileText(text), all);
    // The control bytes too, one by one.
    for (int b = 0; b < 0x20; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(platform::toFileText(platform::fromFileText(one)), one) << b;
    }
}

TEST(FileTextTest, BytesOfTheWindowsCodePage)
{
    struct Case { unsigned char byte; char16_t character; };
    const Case cases[] = {
        {0x80, u'\u20AC'}, {0x85, u'\u2026'}, {0x91, u'\u2018'}, {0x92, u'\u2019'}, {0x93, u'\u201C'},
        {0x94, u'\u201D'}, {0x96, u'\u2013'}, {0x97, u'\u2014'}, {0x99, u'\u2122'}, {0x9F, u'\u0178'},
        // Bytes the code page leaves undefined stand for the control of the same number.
        {0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x9D, u'\u009D'},
        {0x41, u'A'}, {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
    };
    for (const Case& c : cases) {
        const QByteArray byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(platform::fromFileText(byte), QString(QChar(c.character))) << int(c.byte);
        EXPECT_EQ(platform::toFileText(QString(QChar(c.character))), byte) << int(c.byte);
    }
}

TEST(FileTextTest, CharactersWithoutAByteBecomeOneQuestionMarkEach)
{
    // A control character whose byte the code page gives to another
    // character, a character outside the code page, and one outside 16 bits.
    EXPECT_EQ(platform::toFileText(QString(QChar(u'\u0080'))), QByteArray("?"));
    EXPECT_EQ(platform::toFileText(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    EXPECT_EQ(platform::toFileText(QString::fromUtf8("x\xF0\x9F\x93\xBB" "y")), QByteArray("x?y"));
}

class FileWriterTest : public ProgramFolderTest
{
protected:
    static unsigned modeOf(const QString& file)
    {
        struct stat st{};
        if (::stat(file.toLocal8Bit().constData(), &st) != 0)
            return 0;
        return st.st_mode & 0777;
    }
};

// A name asked for in another case finds the file or folder the folder
// holds, in a folder given by its path too; a name the folder lacks comes
// back as asked.
TEST_F(FileWriterTest, ANameInAnotherCaseFindsTheFolderEntry)
{
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("Logs/Old")));
    for (const char* file : {"CQWW.LG", "Logs/Field Day.scr", "Logs/Old/.hidden"}) {
        QFile f(QString::fromLatin1(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file;
    }
    struct Case { const char* asked; const char* found; };
    const Case cases[] = {
        {"cqww.lg", "CQWW.LG"},
        {"CQWW.LG", "CQWW.LG"},
        {"./Cqww.Lg", "./CQWW.LG"},
        {"logs", "Logs"},
        {"Logs/FIELD DAY.SCR", "Logs/Field Day.scr"},
        {"Logs/old/.HIDDEN", "Logs/old/.HIDDEN"},  // the folder on the way is not looked up
        {"Logs/Old/.HIDDEN", "Logs/Old/.hidden"},
        {"CQWW.SCR", "CQWW.SCR"},
        {"Missing/CQWW.LG", "Missing/CQWW.LG"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::resolveCase(QString::fromLatin1(c.asked)), QString::fromLatin1(c.found)) << c.asked;
    EXPECT_TRUE(platform::existsNoCase(QStringLiteral("Logs/field day.SCR")));
    EXPECT_FALSE(platform::existsNoCase(QStringLiteral("Logs/field day.LG")));
}

TEST_F(FileWriterTest, ReadLinesUsesTheCodePage)
{
    writeFile(QStringLiteral("Speech.lst"), "It\x92s\r\n\x93quoted\x94\r\n\x80 5");
    QStringList lines;
    ASSERT_TRUE(platform::readLines(QStringLiteral("Speech.lst"), lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("It\u2019s"), QStringLiteral("\u201Cquoted\u201D"), QStringLiteral("\u20AC 5")}));
}

TEST_F(FileWriterTest, RewriteKeepsTheModeAndFollowsALink)
{
    writeFile(QStringLiteral("target.txt"), "old");
    ASSERT_EQ(::chmod(path(QStringLiteral("target.txt")).toLocal8Bit().constData(), 0604), 0);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("target.txt")), path(QStringLiteral("link.txt"))));
    QString error;
    ASSERT_TRUE(platform::writeFileAtomic(QStringLiteral("link.txt"), "new", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("link.txt"))).isSymLink());
    EXPECT_EQ(readFile(QStringLiteral("target.txt")), QByteArray("new"));
    EXPECT_EQ(modeOf(path(QStringLiteral("target.txt"))), 0604u);
    // Nothing but the two names is left in the folder.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 2);
}

// A file made in pieces appears whole, in the old file's mode, only when
// the writer commits it; until then the old file is what the folder holds.
TEST_F(FileWriterTest, PiecesReplaceTheFileWholeAtTheCommit)
{
    writeFile(QStringLiteral("out.txt"), "old");
    ASSERT_EQ(::chmod(path(QStringLiteral("out.txt")).toLocal8Bit().constData(), 0640), 0);
    platform::AtomicFileWriter out(QStringLiteral("out.txt"));
    ASSERT_TRUE(out.ok()) << out.errorString().toStdString();
    const QByteArray big(300 * 1024, 'x');
    EXPECT_TRUE(out.write("first,"));
    EXPECT_TRUE(out.write(big));
    EXPECT_TRUE(out.write(",last"));
    EXPECT_EQ(readFile(QStringLiteral("out.txt")), QByteArray("old"));
    ASSERT_TRUE(out.commit()) << out.errorString().toStdString();
    EXPECT_EQ(readFile(QStringLiteral("out.txt")), "first," + big + ",last");
    EXPECT_EQ(modeOf(path(QStringLiteral("out.txt"))), 0640u);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.txt")});
}

// A writer that fails part-way, or ends without a commit, leaves the old
// file and nothing else; a failure says why, and no later piece or commit
// makes it good.
TEST_F(FileWriterTest, AWriterThatFailsOrIsDroppedLeavesTheOldFile)
{
    struct Case
    {
        const char* what;
        unsigned long sizeLimit; // 0: none
        bool commit;
    };
    const Case cases[] = {
        {"dropped without its commit", 0, false},
        {"the disk fills with the second piece", 1000, true},
    };
    for (const Case& c : cases) {
        writeFile(QStringLiteral("out.txt"), "old");
        {
            std::optional<qvktest::FileSizeLimit> full;
            if (c.sizeLimit)
                full.emplace(c.sizeLimit);
            platform::AtomicFileWriter out(QStringLiteral("out.txt"));
            ASSERT_TRUE(out.ok()) << c.what;
            EXPECT_TRUE(out.write(QByteArray(600, 'a'))) << c.what;
            const bool second = out.write(QByteArray(600, 'b'));
            if (c.sizeLimit) {
                EXPECT_FALSE(second) << c.what;
                EXPECT_FALSE(out.ok()) << c.what;
                EXPECT_FALSE(out.errorString().isEmpty()) << c.what;
                EXPECT_FALSE(out.write("c")) << c.what;
            }
            if (c.commit)
                EXPECT_FALSE(out.commit()) << c.what;
        }
        EXPECT_EQ(readFile(QStringLiteral("out.txt")), QByteArray("old")) << c.what;
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.txt")})
            << c.what << ": a temporary file was left";
    }
}

TEST_F(FileWriterTest, SecretStoreIsOwnerOnlyWhateverTheOldFileWas)
{
    // An old store that others could read is replaced by an owner-only one.
    writeFile(platform::secrets::storeFile(), "");
    ASSERT_EQ(::chmod(path(platform::secrets::storeFile()).toLocal8Bit().constData(), 0644), 0);
    ASSERT_TRUE(platform::secrets::set(QStringLiteral("FT2000RCPASS"), QStringLiteral("s\u00E9cret")));
    EXPECT_EQ(modeOf(path(platform::secrets::storeFile())), 0600u);
    EXPECT_EQ(platform::secrets::get(QStringLiteral("FT2000RCPASS")), QStringLiteral("s\u00E9cret"));
    EXPECT_FALSE(readFile(platform::secrets::storeFile()).contains("cret"));
}

TEST_F(FileWriterTest, SecretStoreThatCannotBeWrittenSaysSo)
{
    // A folder in the store's place: the rename fails and the caller hears of it.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(platform::secrets::storeFile()));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(platform::secrets::storeFile() + QStringLiteral("/x")));
    EXPECT_FALSE(platform::secrets::set(QStringLiteral("FT2000RCPASS"), QStringLiteral("secret")));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

} // namespace
