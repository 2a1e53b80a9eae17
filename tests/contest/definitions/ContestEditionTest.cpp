// The contest definitions an earlier version left in the program folder
// (its CONTEST.MDB, made from that version's records) are brought up to
// this version's at the start: the ones the operator never changed become
// the shipped ones (WAE counts its points on every band again), the ones
// the operator changed or made stay and are named, a copy of the old file
// is kept, and the next start finds nothing to do.
#include "core/StartupSupport.h"

#include "contest/definitions/ContestEdition.h"
#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/SetFile.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "platform/db/Database.h"

#include <QDir>

namespace {

using platform::Database;

// The records of the earlier version, in the order its build took them.
QStringList earlierRecordFiles()
{
    const QDir dir(QStringLiteral(QVK_FIXTURES_DIR "/contests-earlier"));
    QStringList files{dir.filePath(QStringLiteral("Contests.txt"))};
    for (const QString& f : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        if (f != QLatin1String("Contests.txt"))
            files << dir.filePath(f);
    return files;
}

class ContestEditionTest : public qvktest::StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        qvktest::writeStartupWavs(dir_.path());
    }
    // CONTEST.MDB as the earlier version left it: its records, none of the
    // edition's tables.
    void earlierContestDatabase(const QStringList& recordFiles = earlierRecordFiles())
    {
        QFile::remove(path(QStringLiteral("CONTEST.MDB")));
        ASSERT_EQ(contest::buildContestDatabase(recordFiles, {}, path(QStringLiteral("CONTEST.MDB"))), QString());
        Database db(path(QStringLiteral("CONTEST.MDB")));
        db.execute(QStringLiteral("DROP TABLE DatabaseInfo"));
        db.execute(QStringLiteral("DROP TABLE ShippedDefinitions"));
    }
    static QVariant field(const QString& contest, const char* name)
    {
        Database db(QStringLiteral("CONTEST.MDB"));
        platform::Recordset rs =
            db.openDynaset(QStringLiteral("SELECT * FROM Contest WHERE Contest = ?"), {contest});
        return rs.eof() ? QVariant(QStringLiteral("<none>")) : rs.field(QLatin1String(name));
    }
};

TEST_F(ContestEditionTest, AnEarlierVersionsDefinitionsAreBroughtUpAndTheOperatorsKept)
{
    earlierContestDatabase();
    // The operator's own change of a shipped definition, and a definition of
    // the operator's own.
    {
        Database db(QStringLiteral("CONTEST.MDB"));
        db.execute(QStringLiteral("UPDATE Contest SET Col7Label = ? WHERE Contest = ?"),
                   {QStringLiteral("My zone"), QStringLiteral("CQ 160 Meter Contest")});
        db.execute(QStringLiteral("INSERT INTO Contest (Contest, Col7Label) VALUES (?, ?)"),
                   {QStringLiteral("Club Sprint"), QStringLiteral("Member")});
    }
    const QStringList before = contest::fingerprintLines(path(QStringLiteral("CONTEST.MDB")));
    ASSERT_EQ(field(QStringLiteral("WAEDX Contest"), "QSOPoints2").toDouble(), 0.0) << "the earlier fault";

    writeSettings();
    ui::ScriptedDialogs dialogs;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    ui::form<Kestrion>();
    ui::ScriptedDialogs::onUnexpected() = strict;
    ASSERT_FALSE(Kestrion::ProgramEnded);
    const QStringList told = dialogs.prompts().filter(QStringLiteral("earlier version of QVK"));
    ASSERT_EQ(told.size(), 1) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("CONTEST.MDB held the contest definitions of an earlier version "
                                                      "of QVK: ")));
    EXPECT_TRUE(told.first().contains(QStringLiteral("kept as CONTEST.MDB.BEFORE-UPGRADE")));
    EXPECT_TRUE(told.first().endsWith(QStringLiteral("These definitions had been changed here and are kept as they "
                                                    "are: CQ 160 Meter Contest.")))
        << told.first().toStdString();

    // What was shipped with a fault is shipped as mended; what the operator
    // made or changed is as the operator left it.
    for (const char* points : {"QSOPoints8", "QSOPoints4", "QSOPoints2", "QSOPoints5", "QSOPoints0"})
        EXPECT_EQ(field(QStringLiteral("WAEDX Contest"), points).toDouble(), 1.0) << points;
    EXPECT_EQ(field(QStringLiteral("CQ 160 Meter Contest"), "Col7Label").toString(), QStringLiteral("My zone"));
    EXPECT_EQ(field(QStringLiteral("Club Sprint"), "Col7Label").toString(), QStringLiteral("Member"));
    // The shipped file and the upgraded one agree on every definition but
    // the operator's two.
    const QStringList shipped = contest::fingerprintLines(QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB"));
    const QStringList now = contest::fingerprintLines(path(QStringLiteral("CONTEST.MDB")));
    for (const QString& line : shipped) {
        if (!line.endsWith(QLatin1String(" CQ 160 Meter Contest"))) {
            EXPECT_TRUE(now.contains(line)) << line.toStdString();
        }
    }
    EXPECT_EQ(now.size(), shipped.size() + 1);
    EXPECT_EQ(contest::fingerprintLines(path(QStringLiteral("CONTEST.MDB.BEFORE-UPGRADE"))), before);

    // The next start has nothing to bring up.
    ui::resetForms();
    qvktest::resetProgramState();
    Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
    ui::ScriptedDialogs again;
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    ui::form<Kestrion>();
    ui::ScriptedDialogs::onUnexpected() = strict;
    EXPECT_TRUE(again.prompts().filter(QStringLiteral("earlier version of QVK")).isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("CONTEST.MDB.BEFORE-UPGRADE-2")));
}

// The message sets the program made from a definition that the upgrade
// replaces send what the new definition sends: SP DX (non SP) and King of
// Spain sent the serial twice, and now send the serial and the province
// once each. Their other lines (a CW speed saved since) are kept. A set whose
// messages the operator edited, and one under the same name that names a
// contest of the operator's, stay exactly as they are.
TEST_F(ContestEditionTest, SetsMadeFromAReplacedDefinitionSendTheNewExchange)
{
    earlierContestDatabase({QStringLiteral(QVK_FIXTURES_DIR "/contests-serial-twice/Contests.txt")});
    const QString spdx = QStringLiteral("SP DX Contest (non SP)");
    const QString spain = QStringLiteral("King of Spain Contest");
    // The sets as choosing each contest made them from its earlier definition.
    for (const QString& name : {spdx, spain}) {
        const QHash<QString, QVariant> record = cabrillofile::contestRecord(name);
        setfile::provideSets(record.value(QStringLiteral("set")).toString(), name, setfile::setExchangeOf(record));
    }
    auto setLines = [](const char* file) {
        QStringList lines;
        EXPECT_TRUE(setfile::readLines(QLatin1String(file), lines)) << file;
        return lines;
    };
    ASSERT_EQ(setLines("SPDXNSPC.SET").value(18), QStringLiteral("Exc,<CALL> 5NN <ZCOUNT> <SENT10>"));
    ASSERT_EQ(setLines("KINGSPN2.SET").value(18), QStringLiteral("Exc,THANK YOU 59 <ZCOUNT> <SENT10>"));
    // The operator's: a CW speed saved, an exchange message edited, and a
    // contest of the operator's own under the same set-up name.
    QStringList saved = setLines("SPDXNSPC.SET");
    saved[33] = QStringLiteral("30");
    ASSERT_TRUE(setfile::writeLines(QStringLiteral("SPDXNSPC.SET"), saved));
    QStringList edited = setLines("KINGSPNW.SET");
    edited[18] = QStringLiteral("Exc,TU UR 5NN <ZCOUNT> <SENT10>");
    ASSERT_TRUE(setfile::writeLines(QStringLiteral("KINGSPNW.SET"), edited));
    QStringList other = setLines("KINGSPN1.SET");
    other[0] = QStringLiteral("Spanish Club Sprint");
    ASSERT_TRUE(setfile::writeLines(QStringLiteral("KINGSPN1.SET"), other));
    struct SetCase
    {
        const char* file;
        const char* exchange; // line 19 after the start; nullptr: the file as it was
    };
    const SetCase cases[] = {
        {"SPDXNSP.SET", "Exc,<CALL> 5NN <ZCOUNT>"},      {"SPDXNSPC.SET", "Exc,<CALL> 5NN <ZCOUNT>"},
        {"SPDXNSPW.SET", "Exc,TU 5NN <ZCOUNT>"},         {"SPDXNSP1.SET", "Exc,<CALL> 59 <ZCOUNT>"},
        {"SPDXNSP2.SET", "Exc,THANK YOU 59 <ZCOUNT>"},   {"KINGSPN.SET", "Exc,<CALL> 5NN <SENT10>"},
        {"KINGSPNC.SET", "Exc,<CALL> 5NN <SENT10>"},     {"KINGSPN2.SET", "Exc,THANK YOU 59 <SENT10>"},
        {"KINGSPNW.SET", nullptr},                       {"KINGSPN1.SET", nullptr},
    };
    QHash<QString, QStringList> before;
    for (const SetCase& c : cases)
        before.insert(QLatin1String(c.file), setLines(c.file));

    writeSettings();
    ui::ScriptedDialogs dialogs;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    Kestrion* k = ui::form<Kestrion>();
    ui::ScriptedDialogs::onUnexpected() = strict;
    ASSERT_FALSE(Kestrion::ProgramEnded);
    const QStringList told = dialogs.prompts().filter(QStringLiteral("earlier version of QVK"));
    ASSERT_EQ(told.size(), 1) << dialogs.prompts().join(u'|').toStdString();
    ASSERT_TRUE(told.first().contains(QStringLiteral(": 2 of them were brought up"))) << told.first().toStdString();
    for (const QString& name : {spdx, spain}) {
        k->ContestCombo->setText(name);
        k->ContestCombo_LostFocus();
    }

    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.file);
        QStringList expected = before.value(QLatin1String(c.file));
        if (c.exchange)
            expected[18] = QLatin1String(c.exchange);
        EXPECT_EQ(setLines(c.file), expected);
    }
}

// Files that are not an earlier version's are left alone: the shipped one
// itself, and one the operator made from nothing.
TEST_F(ContestEditionTest, OnlyAnEarlierVersionsFileIsUpgraded)
{
    const QString shipped = QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB");
    QFile::remove(path(QStringLiteral("CONTEST.MDB")));
    ASSERT_TRUE(QFile::copy(shipped, path(QStringLiteral("CONTEST.MDB"))));
    EXPECT_FALSE(contest::upgradeContestDatabase(QStringLiteral("CONTEST.MDB"), shipped).upgraded);

    QFile::remove(path(QStringLiteral("CONTEST.MDB")));
    {
        Database own = contest::openContestDatabase(QStringLiteral("CONTEST.MDB"), true);
        own.execute(QStringLiteral("INSERT INTO Contest (Contest, Col7Label) VALUES ('Club Sprint', 'Member')"));
    }
    const contest::EditionUpgrade u = contest::upgradeContestDatabase(QStringLiteral("CONTEST.MDB"), shipped);
    EXPECT_FALSE(u.upgraded);
    EXPECT_TRUE(u.error.isEmpty());
    EXPECT_EQ(contest::fingerprintLines(path(QStringLiteral("CONTEST.MDB"))).size(), 1);
    EXPECT_FALSE(exists(QStringLiteral("CONTEST.MDB.BEFORE-UPGRADE")));
}

// A file holding this version's definitions but made before files carried
// their edition takes the edition quietly: no message, no copy of the old file.
TEST_F(ContestEditionTest, TheSameDefinitionsWithoutAnEditionTakeItQuietly)
{
    const QString shipped = QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB");
    QFile::remove(path(QStringLiteral("CONTEST.MDB")));
    ASSERT_TRUE(QFile::copy(shipped, path(QStringLiteral("CONTEST.MDB"))));
    QFile(path(QStringLiteral("CONTEST.MDB"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        Database db(QStringLiteral("CONTEST.MDB"));
        db.execute(QStringLiteral("DELETE FROM DatabaseInfo"));
    }
    const contest::EditionUpgrade u = contest::upgradeContestDatabase(QStringLiteral("CONTEST.MDB"), shipped);
    EXPECT_TRUE(u.error.isEmpty()) << u.error.toStdString();
    EXPECT_EQ(contest::upgradeMessage(u), QString());
    EXPECT_FALSE(exists(QStringLiteral("CONTEST.MDB.BEFORE-UPGRADE")));
    EXPECT_FALSE(contest::upgradeContestDatabase(QStringLiteral("CONTEST.MDB"), shipped).upgraded);
    EXPECT_EQ(contest::fingerprintLines(path(QStringLiteral("CONTEST.MDB"))),
              contest::fingerprintLines(shipped));
}

} // namespace
