// Writes the disk refuses: the message names the file, says what was kept
// and what the operator can do.
#include "TestSupport.h"
#include "log/RecordStore.h"
#include "platform/SettingsRewrite.h"
#include "platform/db/DatabaseErrors.h"

#include <QDir>
#include <QFileInfo>

namespace {

class WriteFailureTest : public qvktest::ProgramFolderTest
{
};

TEST_F(WriteFailureTest, ASaveTheDiskRefusesNamesTheLogAndWhereTheContactStays)
{
    writeFile(QStringLiteral("K1ABC.LG"), "");
    const QString log = QFileInfo(path(QStringLiteral("K1ABC.LG"))).absoluteFilePath();
    using logstore::SaveKind;
    const struct
    {
        const char* what;
        SaveKind kind;
        int number;
        QString call;
        QString says; // empty: no message of this kind
    } rows[] = {
        {"a full disk, a contact typed", SaveKind::Entry, platform::dberr::DiskFull, QStringLiteral(" DL1ABC "),
         QStringLiteral("The contact with DL1ABC was not stored in the log %1: Not enough space on disk (error 3026). It "
                        "stays on the entry screen as it was typed; the contacts stored before are in the log as they "
                        "were. Make room on the disk that holds the log (delete or move other files), then save it "
                        "again.")
             .arg(log)},
        {"a failing disk, a contact typed", SaveKind::Entry, platform::dberr::DiskOrNetwork, QStringLiteral("G4ABC"),
         QStringLiteral("The contact with G4ABC was not stored in the log %1: Disk or network error (error 3043). It "
                        "stays on the entry screen as it was typed; the contacts stored before are in the log as they "
                        "were. Check the disk that holds the log (a disk that fails, a drive taken away), then save it "
                        "again.")
             .arg(log)},
        {"a full disk, a contact of another station", SaveKind::ReceivedNew, platform::dberr::DiskFull, QString(),
         QStringLiteral("The contact was not stored in the log %1: Not enough space on disk (error 3026). The contacts "
                        "stored before are in the log as they were; the station that sent it sends it again with its "
                        "next update. Make room on the disk that holds the log (delete or move other files), then save "
                        "it again.")
             .arg(log)},
        {"an input the log does not take", SaveKind::Entry, platform::dberr::FieldTooSmall, QStringLiteral("DL1ABC"), QString()},
        {"a lock", SaveKind::Entry, platform::dberr::RecordLocked, QStringLiteral("DL1ABC"), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString description = platform::databaseError(row.number).description();
        const std::optional<QString> said =
            logstore::diskRefusalMessage(row.kind, QStringLiteral("k1abc.lg"), row.call, row.number, description);
        if (row.says.isEmpty())
            EXPECT_FALSE(said.has_value());
        else
            EXPECT_EQ(said.value_or(QString()).toStdString(), row.says.toStdString());
    }
}

// A settings file whose folder cannot be written: the rewrite names the file
// and says it keeps what it held; the file is as it was.
TEST_F(WriteFailureTest, ASettingsRewriteThatFailsNamesTheFileAndSaysItKeepsItsSettings)
{
    QDir().mkpath(path(QStringLiteral("locked")));
    const QString ini = path(QStringLiteral("locked/KESTRION.INI"));
    writeFile(QStringLiteral("locked/KESTRION.INI"), "ANTPORT=1\r\nMYCALL=K1ABC\r\n");
    std::vector<settings::LineRule> rules{{[](const QString& upper) { return settings::startsWithKey(upper, QStringLiteral("ANTPORT=")); },
                                           [](const QString&) { return QStringLiteral("ANTPORT=2"); }, false,
                                           QStringLiteral("ANTPORT="), QString()}};
    std::optional<QString> failure;
    {
        qvktest::UnwritableFolder locked(path(QStringLiteral("locked")));
        if (!locked.made())
            GTEST_SKIP() << "nothing keeps a file from being written here";
        failure = settings::SettingsRewriteExisting(ini, rules, {});
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->startsWith(QFileInfo(ini).absoluteFilePath() + QStringLiteral(" could not be written ("))) << failure->toStdString();
    EXPECT_TRUE(failure->contains(QStringLiteral("): it keeps the settings it held before. Make room on its disk, or make "
                                                 "the file and its folder writable")))
        << failure->toStdString();
    EXPECT_EQ(readFile(QStringLiteral("locked/KESTRION.INI")), QByteArray("ANTPORT=1\r\nMYCALL=K1ABC\r\n"));
}

} // namespace
