// The main window keeps its score beside the log: a save and a read give the
// same fields and registers back, a read starts from reset values so a short
// file never leaves the previous log's values behind, and failures are told.
// The country tests mark the contact's entity through the main window.
#include "contest/ContestTestSupport.h"

#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/StartupSupport.h"
#include "entry/EntryState.h"
#include "log/LogState.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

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

class KestrionScoreTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        qvktest::resetProgramState();
        previous_ = ui::setDialogProvider(&dialogs_);
        main_ = new Kestrion;
        main_->UsingDataBase->setText(QStringLiteral("Test.lg"));
    }
    void TearDown() override
    {
        delete main_;
        ui::setDialogProvider(previous_);
        for (QString* s : {&WorkedMults, &WorkedPrefixes, &WorkedEntities, &WorkedCQZones, &WorkedContinents,
                           &MultListNames, &MultListLines, &SetupKey})
            s->clear();
        QtcAvailable = 0;
        QsoCols.fill(QString());
        SpotTestActive = false;
        ContestFolderTest::TearDown();
    }
    void fillScore()
    {
        for (int i = 0; i < 6; ++i)
            main_->ContTotal[i]->setText(QString::number(i + 1));
        main_->CCount->setText(QStringLiteral("21"));
        main_->LastCont->setText(QStringLiteral("W1AW"));
        main_->TotalScore->setCaption(QStringLiteral("1234"));
        main_->TotalPoints->setCaption(QStringLiteral("42"));
        main_->Bonus->setText(QStringLiteral("100"));
        main_->Operator->setText(QStringLiteral("K1ABC"));
        WorkedMults = QStringLiteral("@20CT^\n@40MA^");
        WorkedEntities = QStringLiteral("@K^\r\n@DL^");
        WorkedContinents = QStringLiteral("@NA^");
        QtcAvailable = 3;
    }

    RecordingDialogs dialogs_;
    ui::DialogProvider* previous_ = nullptr;
    Kestrion* main_ = nullptr;
};

TEST_F(KestrionScoreTest, SaveThenReadGivesTheScoreBack)
{
    fillScore();
    main_->SaveScore(QString());
    EXPECT_TRUE(exists(QStringLiteral("TEST.SCR")));
    EXPECT_EQ(WorkedMults, QLatin1String("@20CT^_@40MA^"));  // flattened in memory too
    EXPECT_EQ(WorkedEntities, QLatin1String("@K^  @DL^"));

    main_->CCount->setText(QStringLiteral("0"));
    main_->TotalScore->setCaption(QStringLiteral("0"));
    WorkedMults.clear();
    QtcAvailable = 0;
    main_->UsingDataBase->setText(QStringLiteral("test.LG"));  // any case finds the same file
    main_->GetScore(QString());
    EXPECT_EQ(main_->CCount->text(), QLatin1String("21"));
    EXPECT_EQ(main_->ContTotal[5]->text(), QLatin1String("6"));
    EXPECT_EQ(main_->LastCont->Text(), QLatin1String("W1AW"));
    EXPECT_EQ(main_->TotalScore->Caption(), QLatin1String("1234"));
    EXPECT_EQ(main_->Bonus->text(), QLatin1String("100"));
    EXPECT_EQ(WorkedMults, QLatin1String("@20CT^_@40MA^"));
    EXPECT_EQ(WorkedContinents, QLatin1String("@NA^"));
    EXPECT_EQ(SetupKey, main_->ContestCombo->Text() + QLatin1String("@K1ABC"));
    EXPECT_EQ(QtcAvailable, 3);
    EXPECT_TRUE(dialogs_.prompts.isEmpty());
}

TEST_F(KestrionScoreTest, ShortFileLeavesNothingOfThePreviousLog)
{
    QByteArray lines;
    for (int i = 1; i <= 21; ++i)
        lines += QByteArray::number(i) + "\r\n";
    writeFile(QStringLiteral("TEST.SCR"), lines);
    WorkedEntities = QStringLiteral("@OLD^");
    WorkedContinents = QStringLiteral("@EU^");
    main_->Bonus->setText(QStringLiteral("500"));
    SetupKey = QStringLiteral("OLD@OP");
    main_->GetScore(QString());
    EXPECT_EQ(main_->CCount->text(), QLatin1String("7"));
    EXPECT_EQ(MultListLines, QLatin1String("21"));
    EXPECT_TRUE(WorkedEntities.isEmpty());
    EXPECT_TRUE(WorkedContinents.isEmpty());
    EXPECT_TRUE(main_->Bonus->text().isEmpty());
    EXPECT_TRUE(SetupKey.isEmpty());
    EXPECT_TRUE(dialogs_.prompts.isEmpty());
}

TEST_F(KestrionScoreTest, TruncatedFileIsReported)
{
    writeFile(QStringLiteral("TEST.SCR"), "1\r\n2\r\n");
    WorkedMults = QStringLiteral("@OLD^");
    main_->GetScore(QString());
    EXPECT_TRUE(WorkedMults.isEmpty());
    ASSERT_EQ(dialogs_.prompts.size(), 1);
    EXPECT_TRUE(dialogs_.prompts.first().contains(QLatin1String("TEST.SCR")));
}

TEST_F(KestrionScoreTest, MissingFileChangesNothingButTheSetupKey)
{
    WorkedMults = QStringLiteral("@KEEP^");
    SetupKey = QStringLiteral("OLD@OP");
    main_->GetScore(QString());
    EXPECT_EQ(WorkedMults, QLatin1String("@KEEP^"));
    EXPECT_TRUE(SetupKey.isEmpty());
    EXPECT_TRUE(dialogs_.prompts.isEmpty());
}

TEST_F(KestrionScoreTest, LogNameWithoutLgIsReportedAndWritesNothing)
{
    main_->UsingDataBase->setText(QStringLiteral("Test.mdb"));
    main_->SaveScore(QString());
    EXPECT_EQ(dialogs_.prompts.size(), 1);
    main_->UsingDataBase->setText(QString());
    main_->SaveScore(QString());
    EXPECT_EQ(dialogs_.prompts.size(), 1);
}

TEST_F(KestrionScoreTest, CountryTestsMarkTheContactsEntity)
{
    QsoCols[25] = QStringLiteral("DL");
    EXPECT_EQ(main_->CheckK(QStringLiteral("W1AW")), QLatin1String("Yes"));
    EXPECT_EQ(QsoCols[25], QLatin1String("K"));
    EXPECT_EQ(main_->CheckVe(QStringLiteral("VE3XX")), QLatin1String("Yes"));
    EXPECT_EQ(QsoCols[25], QLatin1String("VE"));
    EXPECT_EQ(main_->CheckJA(QStringLiteral("JA1XX")), QLatin1String("Yes"));
    EXPECT_EQ(QsoCols[25], QLatin1String("VE"));
    SpotTestActive = true;
    EXPECT_EQ(main_->CheckK(QStringLiteral("K1XX")), QLatin1String("Yes"));
    EXPECT_EQ(QsoCols[25], QLatin1String("VE"));
    EXPECT_EQ(main_->CheckK(QStringLiteral("DL/W1AW")), QLatin1String("No"));
}

}  // namespace

namespace {

// Whether a box shows the whole of its text: the text is no wider than the
// room the box gives it, and a text box shows it from its start.
bool wholeInView(QLineEdit* box)
{
    return box->cursorPosition() == 0 &&
           box->fontMetrics().horizontalAdvance(box->text()) <= box->contentsRect().width() - 4;
}
bool wholeInView(QLabel* box)
{
    return box->fontMetrics().horizontalAdvance(box->text()) <= box->contentsRect().width();
}

// The score line of a log of a million contacts, the largest the boxes
// are made for, and of a log of 100,000 CQ World Wide contacts: every box
// of the main window shows its whole number, laid out at the window's own
// size and at the narrowest a screen of 1024 pixels gives it.
TEST_F(KestrionScoreTest, EveryScoreBoxShowsItsWholeNumber)
{
    const struct
    {
        const char* what;
        const char* contacts;
        const char* points;
        const char* mults;
        const char* extra;
        const char* score;
    } lines[] = {
        {"100,000 contacts of CQ World Wide", " 100000", " 296011", " 1357", " 0", " 401686927"},
        {"a million contacts", " 1000000", " 29999999", " 99999", " 9999", " 99999999999"},
    };
    for (int width : {0, 1024}) {
        main_->show();
        if (width > 0)
            main_->resize(std::min(width, main_->width()), main_->height());
        for (const auto& l : lines) {
            SCOPED_TRACE(l.what);
            main_->CCount->setText(QLatin1String(l.contacts));
            main_->TotalPoints->setCaption(QLatin1String(l.points));
            main_->TotalMult->setText(QLatin1String(l.mults));
            main_->PMult->setText(QLatin1String(l.extra));
            main_->TotalScore->setCaption(QLatin1String(l.score));
            QApplication::processEvents();
            EXPECT_TRUE(wholeInView(main_->CCount)) << main_->CCount->width();
            EXPECT_TRUE(wholeInView(main_->TotalPoints)) << main_->TotalPoints->width();
            EXPECT_TRUE(wholeInView(main_->TotalMult)) << main_->TotalMult->width();
            EXPECT_TRUE(wholeInView(main_->PMult)) << main_->PMult->width();
            EXPECT_TRUE(wholeInView(main_->TotalScore)) << main_->TotalScore->width();
        }
    }
}

} // namespace
