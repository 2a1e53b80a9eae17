// The entry screen's grid, member and multiplier procedures bound to the
// real windows: what they leave in the main window's boxes, QsoCols and the
// program-wide registries.
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "rig/cat/RigState.h"
#include "ui/Form.h"

namespace {

class InpScreenRulesTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        main_ = new Kestrion;
        ui::detail::add(typeid(Kestrion), main_);
        entry_ = new InpScreen;
        ui::detail::add(typeid(InpScreen), entry_);
        for (QLineEdit* box : {main_->TotalMult, main_->PMult, main_->PPower, main_->Bonus})
            box->setText(QStringLiteral("0"));
        main_->PWM->setText(QStringLiteral("1"));
        main_->TotalPoints->setCaption(QStringLiteral("0"));
    }
    void TearDown() override
    {
        ui::resetForms();
        ContestFolderTest::TearDown();
    }
    void contest(const QString& name) { main_->ContestCombo->setText(name); }
    Kestrion* main_ = nullptr;
    InpScreen* entry_ = nullptr;
};

TEST_F(InpScreenRulesTest, AdjMultWeighsWaedxBands)
{
    contest(QStringLiteral("WAEDX CW"));
    const struct
    {
        const char* band;
        const char* report;
        const char* total;
    } rows[] = {{"80", "599", "14"}, {"40", "599", "13"}, {"20", "599", "12"}, {"80", "5/9", "10"}};
    for (const auto& r : rows) {
        main_->TotalMult->setText(QStringLiteral("10"));
        QsoCols[6] = QLatin1String(r.report);
        QString band = QLatin1String(r.band);
        entry_->AdjMult(band);
        EXPECT_EQ(main_->TotalMult->text(), QLatin1String(r.total)) << r.band << " " << r.report;
    }
    contest(QStringLiteral("UBA SPRING CONTEST"));
    entry_->AdjMult(CurBand);
    EXPECT_EQ(main_->TotalMult->text(), QStringLiteral("10"));
}

TEST_F(InpScreenRulesTest, FirstCountryCountsEachGroupOnce)
{
    contest(QStringLiteral("CQ TEST"));
    int16_t column = 10;
    QsoCols[10] = QStringLiteral("ON4");
    entry_->FirstCountryX(column);  // switched off: nothing
    EXPECT_TRUE(FirstCountryMults.isEmpty());
    FirstCountry = kTrue;
    // Canada and the USA by the call; an Australian exchange beginning with
    // V is Australia's own.
    for (auto [call, value] : {std::pair{"VE3AA", "VE3"}, {"VO1AA", "VO1"}, {"W1AW", "W1"}, {"K7AA", "K7"},
                               {"ON4AA", "ON4"}, {"ON5ZZ", "ON"}, {"VK2AB", "VK2"}, {"F5CC", ""}}) {
        QsoCols[4] = QLatin1String(call);
        QsoCols[10] = QLatin1String(value);
        entry_->FirstCountryX(column);
    }
    EXPECT_EQ(FirstCountryMults, QStringLiteral("@VE@US@ON4@VK2"));
    EXPECT_EQ(main_->TotalMult->text(), QStringLiteral("4"));
}

TEST_F(InpScreenRulesTest, FirstContactLettersOfTheEntryScreen)
{
    contest(QStringLiteral("CQ TEST"));
    QsoCols[4] = QStringLiteral("W1AW");
    entry_->FirstFF(QString());  // the marks are off
    EXPECT_TRUE(FirstLetters.isEmpty());
    FirstW = kTrue;
    entry_->FirstFF(QString());
    entry_->FirstFF(QString());
    QsoCols[4] = QStringLiteral("JA1ABC");
    entry_->FirstFF(QString());
    EXPECT_EQ(FirstLetters, QStringLiteral("WJ"));
    EXPECT_EQ(main_->PMult->text(), QStringLiteral("2"));

    // CLUB PSKFEST reads Alaska and Hawaii from exchange column 10 and
    // leaves the extra-multiplier box alone.
    FirstLetters.clear();
    contest(QStringLiteral("CLUB PSKFEST"));
    QsoCols[4] = QStringLiteral("G4ABC");
    entry_->Col10->setText(QStringLiteral("KH7"));
    entry_->FirstFF(QString());
    EXPECT_EQ(FirstLetters, QStringLiteral("H"));
    EXPECT_EQ(main_->PMult->text(), QStringLiteral("2"));
}

TEST_F(InpScreenRulesTest, DozCountsThroughTheMultiplierBox)
{
    contest(QStringLiteral("AM-TEST"));
    QString value = QStringLiteral("DL"), key = QStringLiteral("40"), call = QStringLiteral("DL1AB");
    entry_->DOZ(value, key, call);
    EXPECT_EQ(main_->TotalMult->text(), QStringLiteral("2"));
    contest(QStringLiteral("UKSMG SUMMER"));
    entry_->DOZ(value, key, call);
    EXPECT_EQ(main_->PPower->text(), QStringLiteral("500"));
    EXPECT_EQ(main_->TotalMult->text(), QStringLiteral("2"));
}

TEST_F(InpScreenRulesTest, CheckMemberLeavesTheEntryScreensValues)
{
    contest(QStringLiteral("CQ TEST"));
    Member = QStringLiteral(",K1,K2,");
    MemberIsCountry = kTrue;
    QsoCols[4] = QStringLiteral("W1AW");
    QsoCols[10] = QStringLiteral("K1");
    QsoCols[11] = QStringLiteral("X9");
    QsoCols[51] = QStringLiteral("NA");
    int16_t column = 10;
    EXPECT_EQ(entry_->CheckMember(column), QStringLiteral("Yes"));
    EXPECT_EQ(entry_->MemberExch, QStringLiteral("K1"));
    EXPECT_EQ(entry_->MemberInfo, QString());
    EXPECT_EQ(entry_->MemberCall, QStringLiteral("W1AW"));
    EXPECT_EQ(Member, QStringLiteral(",K1,K2,"));
    // A column outside the contact keeps the exchange value of the last test.
    column = 60;
    QsoCols[11] = QStringLiteral("K2");
    EXPECT_EQ(entry_->CheckMember(column), QStringLiteral("Yes"));
    EXPECT_EQ(entry_->MemberExch, QStringLiteral("K1"));
    EXPECT_EQ(entry_->MemberInfo, QStringLiteral("K2"));
}

TEST_F(InpScreenRulesTest, GridScoringOfTheContactBeingEntered)
{
    contest(QStringLiteral("ARRL January VHF"));
    OwnGrid = QStringLiteral("JO65");
    QsoCols[1] = QStringLiteral("2");
    QsoCols[4] = QStringLiteral("W1AW");
    QsoCols[25] = QStringLiteral("K");
    QsoCols[7] = QsoCols[10] = QStringLiteral("FN31");
    main_->TotalPoints->setCaption(QStringLiteral("10"));
    main_->Bonus->setText(QStringLiteral("5"));
    EXPECT_EQ(entry_->GTG(), QStringLiteral("Yes"));
    EXPECT_EQ(entry_->GTGx(), QStringLiteral("Yes"));
    QString key = QStringLiteral("2");
    double points = 3;
    entry_->GetGrid(key, points);
    EXPECT_EQ(QsoCols[8], QStringLiteral("3"));
    EXPECT_EQ(WorkedMults, QStringLiteral("@2FN31^"));
    EXPECT_EQ(main_->TotalMult->text(), QStringLiteral("1"));
    EXPECT_EQ(main_->TotalScore->Caption(), QStringLiteral("15"));
    EXPECT_NEAR(GridLatitude, 55.4792, 0.0001);
    EXPECT_NEAR(GridLongitude, 12.9583, 0.0001);

    entry_->CalcBearing(41.4792, -73.0417);
    EXPECT_EQ(QsoCols[8], QStringLiteral("6102"));
}

TEST_F(InpScreenRulesTest, YonderAndStateN)
{
    contest(QStringLiteral("7QP"));
    EXPECT_EQ(entry_->Yonder(), QStringLiteral("Yes"));
    contest(QStringLiteral("CQ WW DX"));
    EXPECT_EQ(entry_->Yonder(), QStringLiteral("No"));
    QsoCols[4] = QStringLiteral("K2AB7");
    QString digit;
    entry_->StateN(digit);
    EXPECT_EQ(digit, QStringLiteral("7"));
}

}  // namespace
