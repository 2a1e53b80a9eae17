// The main window's record fill, zones, band and counter operations and the
// locator scoring of its log grid's current row.
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/CtyImport.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "log/LogDatabase.h"
#include "log/LogOperations.h"
#include "log/LogView.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"

#include <QLineEdit>

namespace scoringopstest {

class RecordingDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest& request) override
    {
        prompts << request.prompt;
        return {};
    }
    QStringList prompts;
};

class KestrionScoringOpsTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        previous_ = ui::setDialogProvider(&dialogs_);
        main_ = new Kestrion;
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        logdb::createLog(QStringLiteral("TEST.LG"));
    }
    void TearDown() override
    {
        main_->Data2.reset();
        if (main_->Data1)
            main_->Data1->close();
        delete main_;
        ui::setDialogProvider(previous_);
        prefix::PrefixTable::clearCache();
        ContestFolderTest::TearDown();
    }
    void add(int nr, const QVariant& call, const QVariant& freq, const QVariant& band)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Freq, Band) VALUES (?, ?, ?, ?)"), {nr, call, freq, band});
    }
    // The rescan's data control on the log, at its first record.
    void bindData2()
    {
        auto db = std::make_shared<platform::Database>(QStringLiteral("TEST.LG"));
        main_->Data2 = std::make_shared<platform::Recordset>(db->openTable(QStringLiteral("LOG")));
        main_->Data2->setIndex(QStringLiteral("NR"));
        main_->Data2->MoveFirst();
    }

    RecordingDialogs dialogs_;
    ui::DialogProvider* previous_ = nullptr;
    Kestrion* main_ = nullptr;
};

TEST_F(KestrionScoringOpsTest, ZonesOfCanadianAreasAndUsStates)
{
    struct Row
    {
        const char* prefix;
        const char* itu;
        const char* cq;
    };
    const Row rows[] = {
        {"VE7", "02", "03"}, {"VA4", "04", "04"}, {"VE4", "04", "04"}, {"TX", "07", "04"}, {"MD", "08", "05"},
        {"ND", "07", "04"},  {"NT", "xx", "04"},  {"VA9", "04", "yy"}, {"ve7", "xx", "yy"}, {"VE1", "xx", "yy"},
        {"VE7 ", "xx", "yy"}, {"", "xx", "yy"},
    };
    for (const Row& r : rows) {
        main_->Text2->setText(QStringLiteral("xx"));
        main_->Text4->setText(QStringLiteral("yy"));
        main_->Prefix->setText(QString::fromLatin1(r.prefix));
        main_->GetZones();
        EXPECT_EQ(main_->Text2->text(), QLatin1String(r.itu)) << '"' << r.prefix << '"';
        EXPECT_EQ(main_->Text4->text(), QLatin1String(r.cq)) << '"' << r.prefix << '"';
    }
}

TEST_F(KestrionScoringOpsTest, EditRDerivesAMissingBandOnTheSharedBandTable)
{
    struct Row
    {
        QVariant freq, band;
        const char* after;
    };
    const Row rows[] = {
        {QStringLiteral("14350"), QVariant(), "20"},
        {QStringLiteral("14350.01"), QString(), ""},
        {QStringLiteral("144000"), QStringLiteral("  "), "2"},
        {QStringLiteral("18100"), QString(), "17"},   // the true 17 m band starts at 18068
        {QStringLiteral("20"), QString(), "20"},
        {QStringLiteral("7.040"), QString(), "7.04"},
        {QStringLiteral("14025.00 kHz"), QString(), "20"},
        {QStringLiteral("14025"), QStringLiteral("40"), "40"},  // a band that is there stays
    };
    int nr = 0;
    for (const Row& r : rows)
        add(++nr, QStringLiteral("K1AB"), r.freq, r.band);
    bindData2();
    for (const Row& r : rows) {
        main_->EditR();
        EXPECT_EQ(conv::Nz(main_->Data2->field(QStringLiteral("Band"))).trimmed(), QLatin1String(r.after))
            << r.freq.toString().toStdString();
        main_->Data2->Update();  // the rescan's own save
        main_->Data2->MoveNext();
    }
    EXPECT_TRUE(dialogs_.prompts.isEmpty());
}

TEST_F(KestrionScoringOpsTest, EditRTellsAFrequencyThatIsNoNumber)
{
    add(1, QStringLiteral("K1AB"), QString(), QString());
    add(2, QStringLiteral("K1AB"), QVariant(), QString());
    bindData2();
    main_->EditR();
    main_->Data2->CancelUpdate();
    main_->Data2->MoveNext();
    main_->EditR();
    EXPECT_EQ(dialogs_.prompts, (QStringList{QStringLiteral("Type mismatch"), QStringLiteral("Invalid use of Null")}));
    EXPECT_EQ(conv::Nz(main_->Data2->field(QStringLiteral("Band"))), QString());
    main_->Data2.reset();
    main_->EditR();  // no rescan under way: told, nothing else
    EXPECT_EQ(dialogs_.prompts.size(), 3);
}

TEST_F(KestrionScoringOpsTest, WhatBandCountsPerBandAndPerHour)
{
    main_->GMT->setCaption(QStringLiteral("10:30:30"));
    RateStartMinute = 0;
    CurBand = QStringLiteral("40");
    main_->HrCnt[3]->setText(QStringLiteral("11/22"));
    main_->ContTotal[3]->setText(QStringLiteral("4"));
    QsoCols[1] = QStringLiteral("20");
    QString source = QStringLiteral("HH");
    main_->WhatBand(source);
    EXPECT_EQ(CurBand, QLatin1String("20"));
    EXPECT_EQ(main_->ContTotal[3]->text(), QLatin1String("5"));
    // Whole counts, the rate per hour rounded.
    EXPECT_EQ(main_->HrCnt[3]->text(), QLatin1String("12/24"));
    EXPECT_EQ(main_->HrTot->text(), QLatin1String("12/24"));

    // No record of the rescan: the band that was current counts; BACK takes
    // one back, never below none.
    CurBand = QStringLiteral("17");
    source = QStringLiteral("BACK");
    main_->WhatBand(source);
    EXPECT_TRUE(source.isEmpty());
    EXPECT_EQ(main_->ContTotal[5]->text(), QLatin1String("0"));
    EXPECT_EQ(CurBand, QLatin1String("17"));

    // A whole-log pass leaves the hourly counts alone but recomputes the total.
    RescanRunning = kTrue;
    main_->HrTot->clear();
    source = QStringLiteral("HH");
    main_->WhatBand(source);
    EXPECT_EQ(main_->ContTotal[3]->text(), QLatin1String("6"));
    EXPECT_EQ(main_->HrCnt[3]->text(), QLatin1String("12/24"));
    EXPECT_EQ(main_->HrTot->text(), QLatin1String("12/24"));
}

TEST_F(KestrionScoringOpsTest, WhatBandMovesTheHourStartBackAndSkipsAZeroRate)
{
    main_->GMT->setCaption(QStringLiteral("10:05:30"));
    RateStartMinute = 40;
    QsoCols[1] = QStringLiteral("80");
    QString source = QStringLiteral("HH");
    main_->WhatBand(source);
    EXPECT_EQ(RateStartMinute, 6);  // 5.5 minutes, a half to the even minute
    EXPECT_EQ(main_->HrCnt[1]->text(), QLatin1String("1/0"));  // still before the hour start: no rate

    main_->GMT->setCaption(QStringLiteral("10:06:00"));
    main_->WhatBand(source);
    EXPECT_EQ(main_->HrCnt[1]->text(), QLatin1String("2/0"));  // no time has passed: no rate
}

TEST_F(KestrionScoringOpsTest, GetPref1InPrefixOnlyModeOpensNothing)
{
    PrefixOnly = kTrue;
    main_->GetPref1(QStringLiteral("QA1BCD"));
    EXPECT_EQ(WpxPrefix, QLatin1String("QA1"));
    EXPECT_FALSE(main_->Data2);
    EXPECT_TRUE(dialogs_.prompts.isEmpty());
}

TEST_F(KestrionScoringOpsTest, GetPref1WalksTheLogAndSaysDone)
{
    prefix::CountryRecord qa;
    qa.Prefix = qa.Entity = QStringLiteral("QA");
    qa.Lat = 52.52;
    qa.Lng = -13.4;
    cty::writePrefixDb(QStringLiteral("PREFIX.MDB"), {qa});
    add(1, QStringLiteral("QA1BCD"), QStringLiteral("14025"), QStringLiteral("20"));
    OwnCall = QStringLiteral("K1QVK");
    PrefixOnly = 0;
    main_->GetPref1(QStringLiteral(" "));
    EXPECT_EQ(dialogs_.prompts, QStringList{QStringLiteral("Done")});
    ASSERT_TRUE(main_->Data2);
    main_->Data2.reset();
    platform::Database db(QStringLiteral("TEST.LG"));
    platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
    EXPECT_EQ(rs.field(QStringLiteral("Grid")).toString(), QLatin1String("JO62"));
    EXPECT_EQ(rs.field(QStringLiteral("Pref")).toString(), QLatin1String("QA1"));
    EXPECT_EQ(rs.field(QStringLiteral("Operator")).toString(), QLatin1String("K1QVK"));
}

TEST_F(KestrionScoringOpsTest, LocatorsOfAPositionGoToLastLocator)
{
    main_->FGrid(40.71, 74.01);
    EXPECT_EQ(LastLocator, QLatin1String("FN20"));
    main_->FindGrid(34.05, -118.24, QStringLiteral("1"));
    EXPECT_EQ(LastLocator, QLatin1String("DM04"));
    main_->FindGrid(10.0, -80.0, QStringLiteral("1"));
    EXPECT_EQ(LastLocator, QLatin1String("00"));
    EXPECT_TRUE(dialogs_.prompts.isEmpty());
    main_->FGrid(QVariant(), 1);
    EXPECT_TRUE(LastLocator.isEmpty());
    main_->FindGrid(QStringLiteral("north"), -80.0, QStringLiteral("1"));
    EXPECT_TRUE(LastLocator.isEmpty());
    EXPECT_EQ(dialogs_.prompts.size(), 2);
}

TEST_F(KestrionScoringOpsTest, CalcBearingScoresTheContactBeingEntered)
{
    OwnLatitude = QStringLiteral("51.5");
    OwnLongitudeWest = QStringLiteral("0.1");
    OwnGrid = QStringLiteral("IO91");
    main_->ContestCombo->setText(QStringLiteral("Makrothen"));
    QsoCols[1] = QStringLiteral("80");
    main_->CalcBearing(52.5, 0.1);
    EXPECT_EQ(QsoCols[8], QLatin1String("224"));
    QsoCols[7] = QStringLiteral("IO91");
    main_->CalcBearing(52.5, 0.1);
    EXPECT_EQ(QsoCols[8], QLatin1String("100"));
    EXPECT_EQ(main_->acos(1), QVariant());
    EXPECT_NEAR(main_->acos(-1).toDouble(), 3.14159265358979, 1e-15);
    EXPECT_NEAR(main_->deg2rad(180).toDouble(), 3.14159265358979, 1e-15);
}

TEST_F(KestrionScoringOpsTest, GetGridScoresTheLogGridsCurrentRecord)
{
    platform::Database db(QStringLiteral("TEST.LG"));
    db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Info) VALUES (?, ?, ?, ?)"),
               {1, QStringLiteral("G4XYZ"), QStringLiteral("20"), QStringLiteral("jo02")});
    db.close();
    ExchangeFields[7] = QStringLiteral("Info");
    OwnLatitude = QStringLiteral("51.5");
    OwnLongitudeWest = QStringLiteral("0.1");
    OwnGrid = QStringLiteral("IO91");
    main_->ContestCombo->setText(QStringLiteral("Makrothen"));
    main_->Data1->setDatabaseName(QStringLiteral("TEST.LG"));
    main_->Data1->setRecordSource(logops::logView(false, QString()));
    main_->Data1->Refresh();
    main_->Data1->recordset().MoveFirst();
    QString key;
    QVariant points = 0;
    main_->GetGrid(key, points);
    main_->Data1->close();
    platform::Database check(QStringLiteral("TEST.LG"));
    platform::Recordset rs = check.openTable(QStringLiteral("LOG"));
    // 51.5 N 0.1 W to JO02's reference point (52.0208 N, 0.0417 E).
    EXPECT_EQ(rs.field(QStringLiteral("pts")).toDouble(), 59);
    EXPECT_TRUE(dialogs_.prompts.isEmpty());
}

}  // namespace scoringopstest
