// The files a typed call is tested and looked up in are the files their
// names give at that key: the log or the prefix table replaced under its
// name (another file renamed over it, or the file removed and written anew),
// and the same relative names met from another current folder, each between
// two calls typed into the entry screen; the operator sees it in the dupe
// warning and the country shown.
#include "log/EntryStation.h"
#include "log/RecordStore.h"
#include "platform/CurrentFolder.h"

#include <QDir>

#include <cstdio>

namespace {

class FilesReplacedWhileTypingTest : public qvktest::EntryStationTest
{
protected:
    void SetUp() override
    {
        EntryStationTest::SetUp();
        address_ = QStringLiteral("TYPED.LG");
        logdb::createLog(address_);
    }
    void TearDown() override
    {
        logstore::releaseKeptLogWriter();
        platform::Database::releaseKeptReader();
        EntryStationTest::TearDown();
    }
    // The call typed and entered, as the entry screen shows it then (the
    // status line and the country); the call is taken back afterwards.
    QString typed(const char* call)
    {
        s->ECall->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(s->ECall, QLatin1String(call));
        QTest::keyClick(s->ECall, Qt::Key_Return);
        QApplication::processEvents();
        const QString shown = s->Label3->text() + u'|' + k->DispCountry->text();
        s->ECall->setFocus();
        s->ECall->clear();
        QApplication::processEvents();
        return shown;
    }
    // A log of one contact on 20 m CW, as another station's program writes it.
    static void writeLog(const QString& file, const char* call)
    {
        logdb::createLog(file);
        platform::Database db(file);
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode) VALUES (1, ?, '20', 'CW')"),
                   {QLatin1String(call)});
        db.close();
    }
    // The shipped prefix table with the name of Germany changed.
    static void writePrefixTable(const QString& file, const char* germany)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), file));
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        platform::Database db(file);
        db.execute(QStringLiteral("UPDATE Country SET Name = ? WHERE Entity = 'DL'"), {QLatin1String(germany)});
        db.close();
    }
    // Nothing of the file's old contents left in a write-ahead log under its
    // name, which a file put in its place would be read through.
    static void foldedIn(const QString& file)
    {
        platform::Database db(file);
        db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
};

enum class Change { None, RenamedOver, RemovedAndWrittenAnew, OtherFolder, BackHome };

TEST_F(FilesReplacedWhileTypingTest, EachCallIsTestedAndLookedUpInTheFilesItsNamesGiveNow)
{
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("elsewhere")));
    writeLog(QStringLiteral("elsewhere/TYPED.LG"), "UA3DDD");
    writePrefixTable(QStringLiteral("elsewhere/PREFIX.MDB"), "Germany elsewhere");
    const QString home = QDir::currentPath();
    openStation();
    contact("OH2AAA", "14025", "15");
    logstore::releaseKeptLogWriter();
    const struct
    {
        const char* what;
        Change change;
        const char* file;   // the file changed: the log or the prefix table
        const char* holds;  // the call its new log holds, or the name of Germany in its new table
        const char* call;
        const char* shown;
        const char* other;  // a second call typed after the change
        const char* otherShown;
    } steps[] = {
        {"the log as saved", Change::None, "", "", "OH2AAA", "DUPE W/1|Finland", "DL1ABC",
         "Send(Ctrl K)|Fed. Rep. of Germany"},
        {"another log renamed over the log", Change::RenamedOver, "TYPED.LG", "JA1BBB", "OH2AAA", "Send(Ctrl K)|Finland",
         "JA1BBB", "DUPE W/1|Japan"},
        {"the log removed and written anew", Change::RemovedAndWrittenAnew, "TYPED.LG", "ZS6CCC", "JA1BBB",
         "Send(Ctrl K)|Japan", "ZS6CCC", "DUPE W/1|South Africa"},
        {"another prefix table renamed over it", Change::RenamedOver, "PREFIX.MDB", "Germany renamed", "DL1ABC",
         "Send(Ctrl K)|Germany renamed", "ZS6CCC", "DUPE W/1|South Africa"},
        {"the prefix table removed and written anew", Change::RemovedAndWrittenAnew, "PREFIX.MDB", "Germany anew",
         "DL1ABC", "Send(Ctrl K)|Germany anew", "OH2AAA", "Send(Ctrl K)|Finland"},
        {"another current folder", Change::OtherFolder, "", "", "DL1ABC", "Send(Ctrl K)|Germany elsewhere", "UA3DDD",
         "DUPE W/1|European Russia"},
        {"the program folder again", Change::BackHome, "", "", "DL1ABC", "Send(Ctrl K)|Germany anew", "ZS6CCC",
         "DUPE W/1|South Africa"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const QString file = QLatin1String(step.file);
        const bool log = file.endsWith(QLatin1String(".LG"));
        // The new file, written beside the old one and closed.
        const QString written = QStringLiteral("NEW") + file.mid(file.indexOf(u'.'));
        auto writeNew = [&] {
            if (log)
                writeLog(written, step.holds);
            else
                writePrefixTable(written, step.holds);
        };
        switch (step.change) {
        case Change::None:
            break;
        case Change::RenamedOver:
            foldedIn(file);
            writeNew();
            ASSERT_EQ(std::rename(qPrintable(written), qPrintable(file)), 0);
            break;
        case Change::RemovedAndWrittenAnew:
            foldedIn(file);
            writeNew();
            ASSERT_TRUE(QFile::remove(file));
            ASSERT_TRUE(QFile::copy(written, file));
            ASSERT_TRUE(QFile::remove(written));
            break;
        case Change::OtherFolder:
            ASSERT_TRUE(platform::setCurrentFolder(QStringLiteral("elsewhere")));
            break;
        case Change::BackHome:
            ASSERT_TRUE(platform::setCurrentFolder(home));
            break;
        }
        // Typed again and again, as the operator types one call after
        // another while nothing changes.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(typed(step.call).toStdString(), step.shown);
            EXPECT_EQ(typed(step.other).toStdString(), step.otherShown);
        }
    }
    platform::setCurrentFolder(home);
}

} // namespace
