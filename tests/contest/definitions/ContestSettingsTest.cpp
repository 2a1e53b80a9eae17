// Loading the active contest's settings from its record.
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestSettings.h"

#include <QFile>

namespace {

using contest::SettingsOutcome;

class ContestSettingsTest : public contesttest::ContestFolderTest
{
protected:
    SettingsOutcome load(const QString& name, bool keepDisplays = true, const QString& combo = QString())
    {
        contest::SettingsRequest r;
        r.contestName = name;
        r.comboText = combo.isEmpty() ? name : combo;
        r.keepDisplays = keepDisplays;
        r.autoRstSetting = kTrue;
        return contest::loadContestSettings(QStringLiteral("CONTEST.MDB"), r).outcome;
    }
};

TEST_F(ContestSettingsTest, LoadsColumnsSwitchesAndPoints)
{
    addContest(QStringLiteral("Test Contest"),
               {{"Col7Label", "State"}, {"Col7Field", "Prefix"}, {"Col10Label", "Nr"}, {"Col10Field", "Count"},
                {"AdvanceCol", 10}, {"PutCell", 7}, {"Col7A", true}, {"CQZoneCB", true}, {"Each_Band", true},
                {"QSOPoints", 3.0}, {"NAPoints8", 2.0}, {"QSOPointsSC0", 5.0}, {"SET", "TESTCON"}, {"DAT", "STATE"},
                {"AUTORst", true}, {"User4", "True"}, {"User2", "true"}, {"User5", "True"}, {"UseMember", true},
                {"Member", "A1,B2"}, {"NTMult", 0}, {"Practice1", "5NN"}});
    ASSERT_EQ(load(QStringLiteral("test contest")), SettingsOutcome::Loaded);
    EXPECT_EQ(Col7Label, QLatin1String("State"));
    EXPECT_EQ(Col7Field, QLatin1String("Prefix"));
    EXPECT_EQ(Col7FieldCopy, QLatin1String("Prefix"));
    EXPECT_EQ(ExchangeFields[10], QLatin1String("Count"));
    EXPECT_EQ(AdvanceCol, 10);
    EXPECT_EQ(LastExchangeColumn, 10);
    EXPECT_EQ(PutCell, 7);
    EXPECT_EQ(Col7A, kTrue);
    EXPECT_EQ(CQZoneCB, kTrue);
    EXPECT_EQ(Each_Band, kTrue);
    EXPECT_EQ(DupeEachBand, kTrue);
    EXPECT_EQ(QSOPoints, 3);
    EXPECT_EQ(NAPoints8, 2);
    EXPECT_EQ(QSOPointsSC0, 5);
    EXPECT_EQ(SET, QLatin1String("TESTCON"));
    EXPECT_EQ(DAT, QLatin1String("STATE"));
    EXPECT_EQ(AutoRSTOn, kFalse);
    EXPECT_EQ(User4, kTrue);
    EXPECT_EQ(User2, kFalse); // only exactly "True" counts
    EXPECT_EQ(User5, QLatin1String("True"));
    EXPECT_EQ(UseMember, kFalse);
    EXPECT_EQ(Member, QLatin1String(",A1,B2,"));
    EXPECT_EQ(NTMult, 1);
    EXPECT_EQ(Practice1, QLatin1String("5NN"));
    EXPECT_EQ(StateColumn, 7);
}

TEST_F(ContestSettingsTest, AnEmptyHeadingDoesNotKeepThePreviousContests)
{
    addContest(QStringLiteral("First"), {{"Col8Label", "Old"}, {"Col9Field", "Info"}, {"Member", "   "}});
    addContest(QStringLiteral("Second"));
    ASSERT_EQ(load(QStringLiteral("First")), SettingsOutcome::Loaded);
    EXPECT_EQ(Col8Label, QLatin1String("Old"));
    EXPECT_EQ(Member, QLatin1String("   ")); // blanks only: no commas
    ASSERT_EQ(load(QStringLiteral("Second")), SettingsOutcome::Loaded);
    EXPECT_TRUE(Col8Label.isEmpty());
    EXPECT_TRUE(Col9Field.isEmpty());
}

TEST_F(ContestSettingsTest, DerivedColumnsFollowTheirRules)
{
    struct Case
    {
        QVariantMap fields;
        const char* name;
        int info, grid, state;
    };
    const Case cases[] = {
        {{{"Col7Field", "Info"}, {"Col11Field", "Info"}}, "Plain", 11, 10, 0},
        {{{"Col7Field", "Info"}}, "Plain", 7, 10, 0},
        {{{"Col7Field", "Info"}}, "U.S. Counties", 10, 10, 0},
        {{{"Col7Field", "  Grid "}}, "Plain", 11, 7, 0},
        {{{"Col7Field", "grid"}}, "Plain", 11, 10, 0},
        {{{"Col7Label", "state"}, {"AdvanceCol", 7}}, "Plain", 11, 10, 7},
        {{{"Col7Label", "State"}, {"AdvanceCol", 6}}, "Plain", 11, 10, 0},
        {{{"Col7Label", "STATE"}, {"Col12Label", "SECTION"}, {"AdvanceCol", 12}}, "Plain", 11, 10, 12},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(c.name)).arg(++n);
        addContest(name, c.fields);
        ASSERT_EQ(load(name), SettingsOutcome::Loaded);
        EXPECT_EQ(InfoCol, c.info) << n;
        EXPECT_EQ(GridColumn, c.grid) << n;
        EXPECT_EQ(StateColumn, c.state) << n;
    }
}

TEST_F(ContestSettingsTest, AMissingRecordKeepsEverySetting)
{
    addContest(QStringLiteral("Known"), {{"Col7Label", "Section"}, {"AdvanceCol", 7}, {"QSOPoints", 4.0}, {"SET", "KNOWN"}});
    ASSERT_EQ(load(QStringLiteral("Known")), SettingsOutcome::Loaded);
    StateColumn = 0;
    EXPECT_EQ(load(QStringLiteral("Unknown")), SettingsOutcome::RecordMissing);
    EXPECT_EQ(Col7Label, QLatin1String("Section"));
    EXPECT_EQ(QSOPoints, 4);
    EXPECT_EQ(SET, QLatin1String("KNOWN"));
    // Recomputed from the kept headings.
    EXPECT_EQ(StateColumn, 7);
}

TEST_F(ContestSettingsTest, AnUnreadableDatabaseKeepsEverySetting)
{
    addContest(QStringLiteral("Known"), {{"Col7Label", "Zone"}, {"QSOPoints", 3.0}, {"PutCell", 7}, {"SET", "KNOWN"}});
    ASSERT_EQ(load(QStringLiteral("Known")), SettingsOutcome::Loaded);
    writeFile(QStringLiteral("CONTEST.MDB"), QByteArray("this is not a database at all, just text"));
    EXPECT_EQ(load(QStringLiteral("Known")), SettingsOutcome::DatabaseUnreadable);
    EXPECT_EQ(Col7Label, QLatin1String("Zone"));
    EXPECT_EQ(QSOPoints, 3);
    EXPECT_EQ(PutCell, 7);
    EXPECT_EQ(SET, QLatin1String("KNOWN"));
    // A missing file is made afresh: the contest is then not found, and the
    // settings stay too.
    QFile::remove(path(QStringLiteral("CONTEST.MDB")));
    EXPECT_EQ(load(QStringLiteral("Known")), SettingsOutcome::RecordMissing);
    EXPECT_EQ(SET, QLatin1String("KNOWN"));
}

TEST_F(ContestSettingsTest, DisplaysValuesAreResetUnlessKept)
{
    addContest(QStringLiteral("C"), {{"PowerM", false}});
    NTMult = 5;
    PowerM = kFalse;
    ASSERT_EQ(load(QStringLiteral("C"), true), SettingsOutcome::Loaded);
    // Field NTMult holds 0: read as 1 whatever keepDisplays says.
    EXPECT_EQ(NTMult, 1);
    PowerM = kTrue;
    ASSERT_EQ(load(QStringLiteral("C"), false), SettingsOutcome::Loaded);
    EXPECT_EQ(PowerM, kFalse); // the field holds a value: it wins
}

TEST_F(ContestSettingsTest, SixCharacterLocatorContestsAndSouthAmericanPoints)
{
    EXPECT_EQ(contest::gridLengthFor(QStringLiteral("SSA Manadstest")), 6);
    EXPECT_EQ(contest::gridLengthFor(QStringLiteral("ssa manadstest")), 4);
    EXPECT_EQ(contest::gridLengthFor(QStringLiteral("NAC 50 Mhz (NAC)")), 6);
    EXPECT_EQ(contest::gridLengthFor(QStringLiteral("Any other")), 4);

    addContest(QStringLiteral("King of Spain Contest"), {{"QSOPoints", 1.0}, {"QSOPoints2", 1.0}});
    contest::SettingsRequest r;
    r.contestName = r.comboText = QStringLiteral("King of Spain Contest");
    r.ownCallInSouthAmerica = [] { return true; };
    contest::loadContestSettings(QStringLiteral("CONTEST.MDB"), r);
    EXPECT_EQ(QSOPoints, 6);
    EXPECT_EQ(VEPoints4, 6);
    EXPECT_EQ(QSOPointsSC8, 5);
    EXPECT_EQ(NAPoints0, 3);
    EXPECT_EQ(QSOPointsSC2, 2);
    r.ownCallInSouthAmerica = [] { return false; };
    contest::loadContestSettings(QStringLiteral("CONTEST.MDB"), r);
    EXPECT_EQ(QSOPoints, 1);
}

} // namespace
