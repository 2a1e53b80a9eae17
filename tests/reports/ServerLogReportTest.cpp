// A report that reads other databases beside a log kept on a PostgreSQL
// server: the log's rows are copied into a local file that attaches them.
#include "TestSupport.h"
#include "log/LogDatabase.h"
#include "platform/PgTestServer.h"
#include "platform/Report.h"
#include "platform/db/Database.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class ServerLogReportTest : public qvktest::ProgramFolderTest
{
};

TEST_F(ServerLogReportTest, AReportWithAttachedFilesRunsOnAServerLog)
{
    QVK_REQUIRE_PG_SERVER(pg);
    const QString address = pg->freshAddress();
    logdb::createLog(address);
    {
        platform::Database log(address);
        log.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Entity) VALUES (?, ?, ?)"), {1, QStringLiteral("DL1ABC"), QStringLiteral("DL")});
        log.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Entity) VALUES (?, ?, ?)"), {2, QStringLiteral("F5XYZ"), QStringLiteral("F")});
    }
    {
        platform::OpenOptions create;
        create.create = true;
        platform::Database ref(QStringLiteral("REF.MDB"), create);
        ref.createTable({QStringLiteral("Country"),
                         {platform::FieldDef{QStringLiteral("Entity")}, platform::FieldDef{QStringLiteral("Name")}},
                         {}});
        ref.execute(QStringLiteral("INSERT INTO Country (Entity, Name) VALUES (?, ?)"), {QStringLiteral("DL"), QStringLiteral("Germany")});
        ref.execute(QStringLiteral("INSERT INTO Country (Entity, Name) VALUES (?, ?)"), {QStringLiteral("F"), QStringLiteral("France")});
    }
    writeFile(QStringLiteral("srv.rpt"),
              "files: 1\n"
              "query: SELECT LOG.Call AS Call, f1.Country.Name AS Name FROM LOG JOIN f1.Country ON LOG.Entity = "
              "f1.Country.Entity ORDER BY LOG.NR\n"
              "column: Call | Call | 50\n"
              "column: Country | Name | 50\n");
    platform::Report r;
    r.setDataFiles(0, address);
    r.setDataFiles(1, QStringLiteral("REF.MDB"));
    r.ReportFileName = QStringLiteral("srv.rpt");
    r.WindowTitle = QStringLiteral("Countries");
    r.setAction(1);
    const QString text = r.pages()->plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("DL1ABC"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Germany"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("Germany")), text.indexOf(QStringLiteral("France")));
    // The server's log is left as it was.
    int rows = 0;
    platform::Database(address).forEachRow(QStringLiteral("SELECT COUNT(*) FROM LOG"), {},
                                           [&](const QVariantList& row) { rows = row[0].toInt(); });
    EXPECT_EQ(rows, 2);
}

} // namespace
