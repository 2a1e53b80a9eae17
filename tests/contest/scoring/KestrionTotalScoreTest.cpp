// The main window's score glue: the formula writes the boxes and its
// total-multipliers write runs the box's change handler; the handler gives
// the multiplier mark; the MARYLAND/DC rule and the zone table on a window
// without a log row.
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/StartupSupport.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QLineEdit>

namespace {

class KestrionTotalScoreTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        qvktest::resetProgramState();
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
    }
    void TearDown() override
    {
        ui::resetForms();
        ContestFolderTest::TearDown();
    }
    Kestrion* k = nullptr;
};

TEST_F(KestrionTotalScoreTest, FormulaWritesTheBoxes)
{
    k->ContestCombo->setText(QStringLiteral("Test Contest"));
    k->TotalPoints->setCaption(QStringLiteral("100"));
    k->PPower->setText(QStringLiteral("10"));
    k->PMult->setText(QStringLiteral("5"));
    k->PWM->setText(QString());
    k->NovTec->setCaption(QStringLiteral("1"));
    k->Bonus->setText(QStringLiteral("50"));
    QsoCols[4] = QStringLiteral("W1AW");
    k->TotalMult->setText(QStringLiteral("20"));
    EXPECT_EQ(MultTotal, 20);
    QsoCols[8] = QStringLiteral("10");
    k->CalcIt(QString());
    EXPECT_EQ(k->PWM->text(), QLatin1String("1"));
    EXPECT_EQ(k->TotalPoints->Caption(), QLatin1String("110"));
    EXPECT_EQ(k->TotalScore->Caption(), QLatin1String("3050"));  // (110 + 10) x (20 + 5) x 1 + 50

    // Contact count as multiplier: the box shows the count plus one and the
    // formula keeps it as its multiplier count through the change handler.
    TotalQSOs = kTrue;
    k->CCount->setText(QStringLiteral("41"));
    k->CalcIt(QStringLiteral("CALC"));
    EXPECT_EQ(k->TotalMult->text(), QLatin1String("42"));
    EXPECT_EQ(MultTotal, 42);

    NoMult = kTrue;
    k->CalcIt(QStringLiteral("CALC"));
    EXPECT_EQ(k->TotalMult->text(), QLatin1String(" 1"));
    EXPECT_EQ(k->TotalScore->Caption(), QLatin1String("160"));
}

TEST_F(KestrionTotalScoreTest, ChangeHandlerGivesTheMarkAndUpmultConsumesIt)
{
    QsoCols[4] = QStringLiteral("W1AW");
    k->TotalMult->setText(QStringLiteral("2"));
    EXPECT_EQ(MultGain, 2);
    k->upmult();
    EXPECT_EQ(MultGain, 2);  // marks off: pending
    MultColumnsOn = kTrue;
    k->upmult();
    EXPECT_EQ(MultGain, 0);
    QsoCols[4] = QStringLiteral("K2XX");
    k->TotalMult->setText(QStringLiteral("3"));
    EXPECT_EQ(MultGain, 1);
}

TEST_F(KestrionTotalScoreTest, MarylandPointsNeedALogRow)
{
    QSOPointsSC = QSOPointsSC8 = 1;
    k->ContestCombo->setText(QStringLiteral("CQ WW"));
    k->ChkQSO();  // another contest: nothing shown, nothing changed
    EXPECT_EQ(QSOPointsSC, 1);

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->ContestCombo->setText(QStringLiteral("Maryland/DC QSO Party"));
    k->ChkQSO();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0], QLatin1String("No current record."));
    EXPECT_EQ(QSOPointsSC8, 1);
}

// The rules that score a contact read the contact being entered, never the
// log grid's current row (a contact already logged).
TEST_F(KestrionTotalScoreTest, OwnRulesScoreTheContactBeingEntered)
{
    k->TotalPoints->setCaption(QStringLiteral("10"));
    k->ContestCombo->setText(QStringLiteral("Japan Int DX Contest"));
    OwnCall = QStringLiteral("JA1ABC");
    QsoCols[4] = QStringLiteral("JA2XYZ");
    QsoCols[8] = QStringLiteral("3");
    k->CalcIt(QString());
    EXPECT_EQ(QsoCols[8], QLatin1String("0"));  // Japan to Japan
    EXPECT_EQ(k->TotalPoints->Caption(), QLatin1String("10"));

    // The zone table by the zone the contact received, with its band factor.
    k->ContestCombo->setText(QStringLiteral("ANY ZONE TABLE CONTEST"));
    CqZonePoints[25] = QStringLiteral("3");
    QSOMult = kTrue;
    QSOPoints8 = 2;
    QsoCols[1] = QStringLiteral("80");
    QsoCols[4] = QStringLiteral("JA2XYZ");
    QsoCols[8] = QStringLiteral("1");
    QsoCols[11] = QStringLiteral("25");
    PutCell = 33;
    QsoCols[33] = QStringLiteral("JA");  // not the own call area: the band factor counts
    QString stage = QStringLiteral(" ");
    k->USECQtable(stage);
    EXPECT_EQ(QsoCols[8], QLatin1String("6"));
    EXPECT_EQ(k->TotalPoints->Caption(), QLatin1String("16"));

    // Points by continent: another continent.
    MyContinent = QStringLiteral("EU");
    MyEntity = QStringLiteral("DL");
    PointsDX = 3;
    QsoCols[25] = QStringLiteral("K");
    QsoCols[51] = QStringLiteral("NA");
    k->Set8();
    EXPECT_EQ(QsoCols[8].trimmed(), QLatin1String("3"));
}

TEST_F(KestrionTotalScoreTest, ZoneTableForTheContactBeingEntered)
{
    k->ContestCombo->setText(QStringLiteral("DRCG WW RTTY"));
    CqZonePoints[14] = QStringLiteral("3");
    OwnCall = QStringLiteral("DL1ABC");
    QsoCols[1] = QStringLiteral("80");
    QsoCols[10] = QStringLiteral("14");
    QString stage = QStringLiteral(" ");
    k->USECQtable(stage);
    EXPECT_EQ(QsoCols[8], QLatin1String("9"));
}

}  // namespace
