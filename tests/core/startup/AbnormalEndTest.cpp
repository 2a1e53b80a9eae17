// The notice of a start after a run that did not end normally: the log the
// settings name is checked by the engine, and the notice says whether it
// came through and that the next start is a normal one.
#include "core/startup/AbnormalEnd.h"

#include "TestSupport.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include <QFile>

namespace {

class AbnormalEndTest : public qvktest::ProgramFolderTest
{
};

// A log of 400 contacts.
void logOfFourHundred(const QString& path)
{
    logdb::createLog(path);
    platform::Database db(path);
    db.BeginTrans();
    for (int i = 1; i <= 400; ++i)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band) VALUES (?, ?, '20')"), {i, QStringLiteral("DL%1AA").arg(i)});
    db.CommitTrans();
    db.close();
}

TEST_F(AbnormalEndTest, TheNoticeSaysWhatBecameOfTheLogAndThatTheNextStartWorks)
{
    logOfFourHundred(path(QStringLiteral("SOUND.LG")));
    logOfFourHundred(path(QStringLiteral("BROKEN.LG")));
    platform::Database::closeAllConnections();
    {
        // Bytes of its pages overwritten, as a failing disk leaves them.
        QFile f(path(QStringLiteral("BROKEN.LG")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        ASSERT_GT(size, 3 * 4096);
        f.seek(2 * 4096 + 100);
        f.write(QByteArray(4096, '\xa5'));
    }
    writeFile(QStringLiteral("TEXT.LG"), "not a log\n");
    const struct
    {
        const char* what;
        QByteArray settings;
        QString says; // what the middle of the notice says; empty: nothing
    } rows[] = {
        {"a sound log", "MYCALL=K1ABC\r\nUSEDATABASE=sound.lg\r\n",
         QStringLiteral(" The log SOUND.LG was checked and is sound: no contact stored in it was lost.")},
        {"a log with damaged pages", "USEDATABASE=BROKEN.LG\r\n", QStringLiteral(" The log BROKEN.LG did not pass its check (")},
        {"a file that is no log", "USEDATABASE=TEXT.LG\r\n", QStringLiteral(" The log TEXT.LG could not be checked (")},
        {"a log on a server", "USEDATABASE=postgresql://op@db.example/cqlog\r\n",
         QStringLiteral(" The log is kept on its server")},
        {"a log that is not there", "USEDATABASE=GONE.LG\r\n", QString()},
        {"no log named", "MYCALL=K1ABC\r\n", QString()},
        {"no settings file", QByteArray(), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(path(QStringLiteral("KESTRION.INI")));
        if (!row.settings.isEmpty())
            writeFile(QStringLiteral("KESTRION.INI"), row.settings);
        const QString notice = abnormalend::notice(QStringLiteral("KESTRION.INI"));
        EXPECT_TRUE(notice.startsWith(QStringLiteral("QVK is loading or was closed abnormally."))) << notice.toStdString();
        EXPECT_TRUE(notice.endsWith(QStringLiteral(" QVK ends now: start it again, and it starts normally.")))
            << notice.toStdString();
        if (row.says.isEmpty())
            EXPECT_EQ(notice, QStringLiteral("QVK is loading or was closed abnormally. QVK ends now: start it again, and "
                                             "it starts normally."));
        else
            EXPECT_TRUE(notice.contains(row.says)) << notice.toStdString();
        // A log that fails its check is marked for the next start, which
        // offers its repair; none other is.
        const std::optional<abnormalend::FailedCheck> mark = abnormalend::failedCheck();
        const bool failed = notice.contains(QLatin1String("did not pass its check")) ||
                            notice.contains(QLatin1String("could not be checked"));
        EXPECT_EQ(mark.has_value(), failed);
        if (mark)
            EXPECT_TRUE(mark->log.endsWith(QLatin1String(".LG"))) << mark->log.toStdString();
        abnormalend::forgetFailedCheck();
    }
    // The check only reads: the sound log is as it was.
    platform::Database db(path(QStringLiteral("SOUND.LG")));
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 400);
}

} // namespace
