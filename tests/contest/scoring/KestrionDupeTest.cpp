// The main window's dupe test puts the rule's answer into the flags, the
// count box and the entry screen.
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>

namespace {

class KestrionDupeTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        main_ = new Kestrion;
        ui::detail::add(typeid(Kestrion), main_);
        entry_ = new InpScreen;
        ui::detail::add(typeid(InpScreen), entry_);
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        logdb::createLog(QStringLiteral("TEST.LG"));
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Time, info, Info1) VALUES "
                                  "(1, 'K1ABC', '40', 'CW', '10:00:00', '5NN', 'CT'), "
                                  "(2, 'W2XYZ', '20', 'CW', '10:05:00', '5NN', 'NY')"));
        db.close();
    }
    void TearDown() override
    {
        ui::resetForms();
        NotDupe = WorkingDupe = ExchangeCopied = 0;
        DupeMessage.clear();
        ContestFolderTest::TearDown();
    }
    Kestrion* main_ = nullptr;
    InpScreen* entry_ = nullptr;
};

TEST_F(KestrionDupeTest, ArmedCheckOfAWorkedCallMarksTheDupeEverywhere)
{
    main_->CCount->setText(QStringLiteral("1"));
    InpScreen* entry = entry_;
    NotDupe = kTrue;
    QString call = QStringLiteral("K1ABC");
    QString mode;
    main_->FindDupe(call, QStringLiteral("40"), mode);
    EXPECT_EQ(call, QStringLiteral("DUPE"));
    EXPECT_EQ(NotDupe, 0);
    EXPECT_TRUE(DupeMessage.startsWith(QLatin1String("Dupe with Serial 1\n")));
    EXPECT_EQ(entry->Label3->text(), QStringLiteral("            DUPE"));
    EXPECT_EQ(main_->CCount->text(), QStringLiteral("2")); // the last serial of the log

    // "Work Dupes": the repeat is marked for the sequencer, nothing is refused.
    main_->WorkDupes->setValue(1);
    call = QStringLiteral("W2XYZ");
    main_->FindDupe(call, QStringLiteral("20"), mode);
    EXPECT_EQ(call, QString());
    EXPECT_NE(WorkingDupe, 0);
}

TEST_F(KestrionDupeTest, CopyExchangeFillsTheEntryColumns)
{
    User5 = QStringLiteral("True");
    Col7FieldCopy = QStringLiteral("info");
    InpScreen* entry = entry_;
    entry->show();
    QString call = QStringLiteral("W2XYZ");
    QString mode;
    main_->FindDupe(call, QStringLiteral("40"), mode);
    EXPECT_EQ(entry->Col7->text(), QStringLiteral("5NN"));
    EXPECT_NE(ExchangeCopied, 0);
}

// The entry screen keeps one read-only connection to the log for its dupe
// answers, one at every keystroke; it never keeps the log from work that
// needs the log alone. The log is compacted while the entry screen is open,
// a contact saved meanwhile is seen at the next answer, and a log switch lets
// go of the old log at once (it is compacted before the next keystroke) and
// the answers come from the new one.
TEST_F(KestrionDupeTest, TheEntryScreensConnectionMakesWayForCompactionAndALogSwitch)
{
    entry_->show();
    auto answer = [&](const char* call, const char* band) {
        NotDupe = kTrue;
        QString c = QLatin1String(call);
        QString mode;
        main_->FindDupe(c, QLatin1String(band), mode);
        return c;
    };
    ASSERT_EQ(answer("K1ABC", "40"), QStringLiteral("DUPE"));

    Module::CompactDB(QStringLiteral("TEST.LG"), QString());
    EXPECT_EQ(answer("K1ABC", "40"), QStringLiteral("DUPE"));
    platform::Database(QStringLiteral("TEST.LG"))
        .execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode) VALUES (3, 'DL1AB', '20', 'CW')"));
    EXPECT_EQ(answer("DL1AB", "20"), QStringLiteral("DUPE"));

    logdb::createLog(QStringLiteral("OTHER.LG"));
    platform::Database(QStringLiteral("OTHER.LG"))
        .execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode) VALUES (1, 'JA1XYZ', '15', 'CW')"));
    // Whether any connection of the program has the file open.
    auto held = [](const char* file) {
        for (const QString& name : QSqlDatabase::connectionNames())
            if (QSqlDatabase::database(name, false).databaseName() == QFileInfo(QLatin1String(file)).absoluteFilePath())
                return true;
        return false;
    };
    EXPECT_TRUE(held("TEST.LG"));
    main_->UsingDataBase->setText(QStringLiteral("OTHER.LG"));
    {
        // The switch also loads the contest's set-up, which this folder lacks.
        ui::ScriptedDialogs dialogs;
        const auto strict = ui::ScriptedDialogs::onUnexpected();
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        QString message;
        main_->UseDB(message);
        ui::ScriptedDialogs::onUnexpected() = strict;
    }
    EXPECT_FALSE(held("TEST.LG"));
    Module::CompactDB(QStringLiteral("TEST.LG"), QString());
    EXPECT_EQ(answer("JA1XYZ", "15"), QStringLiteral("DUPE"));
    EXPECT_EQ(answer("K1ABC", "40"), QString());
}

// The dupe rule of the shipped definitions, as the published rules of the
// contests have it: a contest chosen from the shipped CONTEST.MDB answers a
// repeat of a contact on 10 m CW on the same band and mode, on another band
// and in another mode. "Once" counts a station once for the whole contest
// (the single-band 160 m contests and the Sweepstakes), "per band" once on
// each band whatever the mode, "per band and mode" once on each band in each
// mode (the ARRL 10 m contest, one band, once in each mode).
TEST_F(KestrionDupeTest, ShippedDefinitionsCountRepeatsAsTheirPublishedRules)
{
    QFile::remove(QStringLiteral("CONTEST.MDB"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB"), QStringLiteral("CONTEST.MDB")));
    platform::Database(QStringLiteral("TEST.LG"))
        .execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Time) VALUES (3, 'DL1AB', '10', 'CW', '10:10:00')"));
    enum Rule { Once, PerBand, PerBandMode };
    const struct
    {
        const char* contest;
        Rule rule;
    } cases[] = {
        {"CQ World Wide DX Contest", PerBand},
        {"CQ WWDX RTTY", PerBand},
        {"CQ WPX Contest", PerBand},
        {"ARRL DX Contest DX (Non DX)", PerBand},
        {"ARRL Ten Meter Contest", PerBandMode},
        {"ARRL 160 Meter Contest", Once},
        {"CQ 160 Meter Contest", Once},
        {"IARU HF World Championship", PerBandMode},
        {"ARRL November Sweepstakes", Once},
        {"ARRL RTTY Roundup", PerBand},
        {"WAEDX Contest", PerBand},
        {"Worked All Germany Contest", PerBandMode},
        {"RSGB IOTA Contest", PerBandMode},
        {"ARRL January VHF Contest", PerBand},
    };
    ui::ScriptedDialogs dialogs;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    auto dupe = [&](const char* band, const char* mode) {
        NotDupe = kTrue;
        QsoCols[3] = QLatin1String(mode);
        QString call = QStringLiteral("DL1AB");
        QString none;
        main_->CCount->setText(QStringLiteral("3"));
        main_->FindDupe(call, QLatin1String(band), none);
        return call == QLatin1String("DUPE");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contest);
        main_->ContestCombo->setText(QLatin1String(c.contest));
        main_->GetContestSetup(QLatin1String(c.contest), QStringLiteral("NO"));
        EXPECT_TRUE(dupe("10", "CW"));
        EXPECT_EQ(dupe("15", "CW"), c.rule == Once);
        EXPECT_EQ(dupe("10", "PH"), c.rule != PerBandMode);
    }
    ui::ScriptedDialogs::onUnexpected() = strict;
}

}  // namespace
