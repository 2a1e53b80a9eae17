// The main window's current set-up: saving the message sets, loading them
// back, and finding the current contest of the open log.
#include "contest/ContestTestSupport.h"

#include "core/Kestrion.h"
#include "core/StartupSupport.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "rig/setup/PortConfig.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QSignalBlocker>

namespace {

class KestrionSetupTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        qvktest::resetProgramState();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        addContest(QStringLiteral("Test Contest"), {{"SET", "TESTC"}, {"DAT", "LIST"}});
        writeFile(QStringLiteral("LIST.DAT"), "New York                NY\r\nOhio                    OH\r\n");
        writeFile(QStringLiteral("SECTIONS.DAT"), "Ohio                    OH\r\n");
        writeFile(QStringLiteral("ALLPREF.DAT"), "W                       W\r\n");
    }
    void TearDown() override
    {
        ui::resetForms();
        KeyerInvert = 0;
        ContestFolderTest::TearDown();
    }
    // A window holding one message set.
    void fillWindow()
    {
        k->ContestCombo->setText(QStringLiteral("Test Contest"));
        SET = QStringLiteral("TESTC");
        k->Text1->setText(QStringLiteral("C"));
        k->Text6->setText(QStringLiteral("W"));
        k->Operator->setText(QStringLiteral("C"));
        for (int i = 0; i < 8; ++i)
            k->CF2[i]->setText(QStringLiteral("K%1,MESSAGE %1, WITH COMMA").arg(i + 2));
        k->CF2[0]->setText(QStringLiteral("CQ,CQ TEST, TEST"));
        // A CW run set: the CW keyer with its mode option.
        k->CWKEY->setValue(1);
        k->Option5[0]->setChecked(true);
        k->OPName->setText(QStringLiteral("Run set, CW"));
        k->HScroll1->setMin(5);
        k->HScroll1->setMax(50);
        k->HScroll1->setValue(32);
        k->HScroll4->setValue(-700);
        k->PWM->setText(QStringLiteral("2"));
        k->DupIF->setValue(1);
        PhraseLetters = QStringLiteral("ABC");
        PhraseTarget = QStringLiteral("XYZ");
        k->Bonus->setText(QStringLiteral("40"));
        KeyerInvert = 1;
    }
    QStringList lines(const QString& file)
    {
        return QString::fromLatin1(readFile(file)).split(QStringLiteral("\r\n"));
    }
    void addLogRecord(const QVariant& contestName)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, ContestName) VALUES (1, 'W1AW', ?)"), {contestName});
    }

    std::unique_ptr<ui::FakeClock> clock_;
    Kestrion* k = nullptr;
};

TEST_F(KestrionSetupTest, SavedSetHasItsFiftyEightLines)
{
    fillWindow();
    k->SaveSet(QString());
    const QStringList l = lines(QStringLiteral("TESTCC.SET"));
    ASSERT_EQ(l.size(), 59); // 58 lines, each ended by CR LF
    EXPECT_EQ(l[0], QLatin1String("Test Contest"));
    EXPECT_EQ(l[1], QLatin1String("Hdr"));
    EXPECT_EQ(l.mid(8, 3), QStringList({"True", "False", "False"}));
    EXPECT_EQ(l[11], QLatin1String("CQ,CQ TEST^ TEST"));
    EXPECT_EQ(l[19], QLatin1String("Run set, CW"));
    EXPECT_EQ(l[20], QLatin1String("1"));
    EXPECT_EQ(l[29], QLatin1String("1"));
    EXPECT_EQ(l[32], QLatin1String(" 0 "));
    EXPECT_EQ(l[33], QLatin1String("32"));
    EXPECT_EQ(l[39], QLatin1String("2"));
    EXPECT_EQ(l[40], QLatin1String("1"));
    EXPECT_EQ(l[50], QLatin1String("W"));
    EXPECT_EQ(l[51], QLatin1String("C"));
    EXPECT_EQ(l[54], QLatin1String("-700 "));
    EXPECT_EQ(l.mid(55, 3), QStringList({"ABC", "40", "XYZ"}));
    // The scratch file and the log's stamp.
    EXPECT_EQ(lines(QStringLiteral("TEMPFILE.TXT")).mid(0, 2), QStringList({"Test Contest", "C"}));
}

TEST_F(KestrionSetupTest, LogStampAndPartnerSet)
{
    addLogRecord(QVariant());
    fillWindow();
    k->PPower->setText(QStringLiteral("12.7"));
    // The partner exists with its own keys.
    QStringList partner;
    for (int i = 1; i <= 58; ++i)
        partner << QStringLiteral("old %1").arg(i);
    partner[11] = QStringLiteral("SP,SEARCH^ONE");
    writeFile(QStringLiteral("testcw.set"), (partner.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    k->SaveSet(QString());
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
        rs.MoveFirst();
        EXPECT_EQ(rs.field(QStringLiteral("ContestName")).toString(), QLatin1String("Test Contest@C"));
        EXPECT_EQ(rs.field(QStringLiteral("MULTS")).toInt(), 12);
    }
    const QStringList p = lines(QStringLiteral("testcw.set"));
    EXPECT_EQ(p[0], QLatin1String("Test Contest"));
    EXPECT_EQ(p[11], QLatin1String("SP,SEARCH^ONE")); // its own keys, encoded again
    EXPECT_EQ(p[12], QLatin1String("old 13"));
    EXPECT_EQ(p[19], QLatin1String("Run set, CW")); // everything else from the window
    // A set with no partner file leaves it uncreated.
    k->Text6->setText(QStringLiteral("Z"));
    k->Operator->setText(QStringLiteral("C"));
    k->Text1->setText(QStringLiteral("C"));
    k->SaveSet(QString());
    EXPECT_FALSE(exists(QStringLiteral("TESTCZ.SET")));
}

TEST_F(KestrionSetupTest, MessageSetRoundTrip)
{
    fillWindow();
    k->SaveSet(QString());
    for (int i = 0; i < 8; ++i)
        k->CF2[i]->clear();
    k->OPName->clear();
    k->Option5[1]->setChecked(true);
    k->CWKEY->setValue(0);
    k->HScroll1->setValue(10);
    k->Text1->setText(QStringLiteral("C"));
    k->Operator->setText(QStringLiteral("C"));
    k->GetIt(QString());
    EXPECT_EQ(k->CF2[0]->text(), QLatin1String("CQ,CQ TEST, TEST"));
    EXPECT_EQ(FKeyMessage(2), QLatin1String("CQ TEST, TEST"));
    EXPECT_EQ(ui::form<InpScreen>()->F2b->text(), QLatin1String("F2-CQ"));
    EXPECT_EQ(FKeyMessage(9), QLatin1String("MESSAGE 9, WITH COMMA"));
    EXPECT_TRUE(k->Option5[0]->isChecked());
    EXPECT_FALSE(k->Option5[1]->isChecked());
    EXPECT_EQ(k->OPName->text(), QLatin1String("Run set, CW"));
    EXPECT_EQ(k->CWKEY->Value(), 1);
    EXPECT_EQ(k->UseP[2]->Value(), 1);
    EXPECT_EQ(k->HScroll1->Value(), 32);
    // Lines 51 and 52 leave the RUN key in the current key box.
    EXPECT_EQ(k->Operator->text(), QLatin1String("C"));
    EXPECT_EQ(k->Text6->text(), QLatin1String("W"));
}

TEST_F(KestrionSetupTest, MissingMessageSetFallsBackToThePhoneSet)
{
    SET = QStringLiteral("TESTC");
    k->Text1->setText(QStringLiteral("Q"));
    k->Operator->setText(QStringLiteral("Q"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    k->GetIt(QString());
    ASSERT_EQ(dialogs.prompts().size(), 2);
    EXPECT_EQ(dialogs.prompts()[0], QLatin1String("TESTCQ.SET Not Found. So I'll try to retrieve TESTC1.SET"));
    EXPECT_EQ(dialogs.prompts()[1], QLatin1String("TESTC1.SET Not Found. Check that the file exists or that the "
                                                  "contest setup screen is correct for SET"));
    EXPECT_EQ(k->Operator->text(), QLatin1String("1"));
}

TEST_F(KestrionSetupTest, ContestComesFromTheLogsFirstRecord)
{
    fillWindow();
    k->SaveSet(QString()); // TESTCC.SET
    addLogRecord(QStringLiteral("Test Contest@C  "));
    k->ContestCombo->setText(QStringLiteral("Other"));
    k->GetSet(QStringLiteral("FORCE"));
    EXPECT_EQ(k->ContestCombo->Text(), QLatin1String("Test Contest"));
    EXPECT_EQ(SET, QLatin1String("TESTC"));
    EXPECT_EQ(k->CF2[0]->text(), QLatin1String("CQ,CQ TEST, TEST"));
    EXPECT_EQ(k->Text1->text(), QLatin1String("C")); // line 52
    EXPECT_EQ(k->HScroll4->Value(), -700);
    EXPECT_EQ(PhraseTarget, QLatin1String("XYZ"));
    EXPECT_EQ(ContestLoading, kFalse);
    EXPECT_TRUE(ui::form<InpScreen>()->EntryDot->isVisibleTo(ui::form<InpScreen>()));
    EXPECT_EQ(DAT, QLatin1String("LIST.DAT"));
    EXPECT_EQ(MultListNames, QLatin1String("@NY^@OH^"));
    EXPECT_EQ(KnownMultNames, QLatin1String("@OH@W@NY^@OH^"));
}

TEST_F(KestrionSetupTest, ContestSearchOrderWithoutAStampedLog)
{
    // No record in the log, no score file, an empty contest box: the
    // scratch file names the contest and its key.
    writeFile(QStringLiteral("TEMPFILE.TXT"), "Test Contest\r\nW\r\n");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->GetSet(QString());
    EXPECT_EQ(SetupKey, QLatin1String("UNKNOWN"));
    EXPECT_EQ(k->ContestCombo->Text(), QLatin1String("Test Contest"));
    EXPECT_EQ(k->Operator->text(), QLatin1String("W"));
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0], QLatin1String("TESTCW.set not found. Please check that the file exists or that "
                                                  "the contest value for SET is correct"));
    EXPECT_EQ(ContestLoading, kFalse);

    // Without the scratch file the contest is the 160 metre contest.
    QFile::remove(path(QStringLiteral("TEMPFILE.TXT")));
    k->ContestCombo->setText(QString());
    ui::ScriptedDialogs again;
    again.answer(ui::vbOK).answer(ui::vbOK);
    k->GetSet(QString());
    EXPECT_EQ(k->ContestCombo->Text(), QLatin1String("CQ 160 Meter Contest"));
    EXPECT_EQ(again.prompts()[0], QLatin1String("CQ 160 Meter Contest Contest Setup Not Found"));
}

TEST_F(KestrionSetupTest, ASetFileThatEndsEarlyKeepsTheLaterControls)
{
    fillWindow();
    k->SaveSet(QString());
    QStringList l = lines(QStringLiteral("TESTCC.SET")).mid(0, 30);
    writeFile(QStringLiteral("TESTCC.SET"), (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    k->HScroll1->setValue(11);
    k->PWM->setText(QStringLiteral("9"));
    addLogRecord(QStringLiteral("Test Contest@C"));
    k->GetSet(QStringLiteral("FORCE"));
    EXPECT_EQ(k->CF2[0]->text(), QLatin1String("CQ,CQ TEST, TEST"));
    EXPECT_EQ(k->CWKEY->Value(), 1);   // line 30
    EXPECT_EQ(k->HScroll1->Value(), 11); // line 34 is missing
    EXPECT_EQ(k->PWM->text(), QLatin1String("9"));
    EXPECT_EQ(DAT, QLatin1String("LIST.DAT")); // the list still loads
}

TEST_F(KestrionSetupTest, AValueAControlRefusesEndsTheReading)
{
    fillWindow();
    k->SaveSet(QString());
    QStringList l = lines(QStringLiteral("TESTCC.SET"));
    l[27] = QStringLiteral("3"); // VoiceKeyer
    writeFile(QStringLiteral("TESTCC.SET"), l.join(QStringLiteral("\r\n")).toLatin1());
    k->HScroll1->setValue(11);
    addLogRecord(QStringLiteral("Test Contest@C"));
    k->GetSet(QStringLiteral("FORCE"));
    EXPECT_EQ(k->OPName->text(), QLatin1String("Run set, CW"));
    EXPECT_EQ(k->HScroll1->Value(), 11);
    EXPECT_EQ(ContestLoading, kFalse);
}

TEST_F(KestrionSetupTest, DigiRyTickedIsTheRouteOfTheNextStartWithoutSavingTheSetup)
{
    fillWindow();
    k->DigiMode->setText(QStringLiteral("BPSK31"));
    k->SaveSet(QString()); // TESTCC.SET, the CW keyer ticked
    // the S&P partner set exists too
    writeFile(QStringLiteral("TESTCW.SET"), readFile(QStringLiteral("TESTCC.SET")));
    k->Bonus->setText(QStringLiteral("77")); // not saved: only the route is kept
    k->RttyKeyer->setValue(1);
    for (const QString& file : {QStringLiteral("TESTCC.SET"), QStringLiteral("TESTCW.SET")}) {
        const QStringList l = lines(file);
        EXPECT_EQ(l[29], QLatin1String("0")) << file.toStdString(); // CW Keyer
        EXPECT_EQ(l[30], QLatin1String("1")) << file.toStdString(); // Digi/RY
        EXPECT_EQ(l[52], QLatin1String("BPSK31")) << file.toStdString();
        EXPECT_EQ(l[56], QLatin1String("40")) << file.toStdString();
    }

    // the next start: the window as it opens, then the set-up loaded
    {
        const QSignalBlocker b1(k->RttyKeyer), b2(k->CWKEY);
        k->RttyKeyer->setValue(0);
        k->CWKEY->setValue(1);
    }
    addLogRecord(QStringLiteral("Test Contest@C"));
    k->GetSet(QStringLiteral("FORCE"));
    EXPECT_EQ(k->RttyKeyer->Value(), 1);
    EXPECT_EQ(k->UseP[3]->Value(), 1);
    EXPECT_EQ(k->CWKEY->Value(), 0);
    EXPECT_EQ(k->DigiMode->text(), QLatin1String("BPSK31"));

    // unticked by the CW keyer's rules, the route follows
    k->CWKEY->setValue(1);
    EXPECT_EQ(k->RttyKeyer->Value(), 0);
    EXPECT_EQ(lines(QStringLiteral("TESTCC.SET"))[30], QLatin1String("0"));
    EXPECT_EQ(lines(QStringLiteral("TESTCC.SET"))[29], QLatin1String("1"));
}

TEST_F(KestrionSetupTest, SavingWhileShuttingDownWritesNothing)
{
    fillWindow();
    ShuttingDown = kTrue;
    k->SaveSet(QString());
    EXPECT_FALSE(exists(QStringLiteral("TESTCC.SET")));
    EXPECT_FALSE(exists(QStringLiteral("TEMPFILE.TXT")));
}

TEST_F(KestrionSetupTest, MultiplierListRegistries)
{
    MTMobileCB = kFalse;
    writeFile(QStringLiteral("MM.DAT"), "Maritime                MAR\r\n\r\nOHIO                    OH\r\n");
    QString name = QStringLiteral("MM.DAT");
    k->GetState(name);
    EXPECT_EQ(MultListNames, QLatin1String("@^@OH^"));
    EXPECT_EQ(MultListLines, QLatin1String("@^@OHIO                    OH^"));
    MTMobileCB = kTrue;
    k->GetState(name);
    EXPECT_EQ(MultListNames, QLatin1String("@MAR^@^@OH^"));
    QString empty;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->GetState(empty);
    EXPECT_EQ(empty, QLatin1String("STATE.DAT"));
    EXPECT_EQ(dialogs.prompts()[0], QLatin1String("STATE.DAT not found check you contest setup for the correct DAT file"));
}

} // namespace
