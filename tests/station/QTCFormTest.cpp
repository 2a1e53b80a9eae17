// The QTC window over a small log: sending and receiving series, saving them,
// the send route, the entry fields, the send bar, the handshake buttons and
// the practice series.
#include "../log/WholeLogTestSupport.h"

#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "rig/cat/RigState.h"
#include "log/LogState.h"
#include "sending/SendingState.h"
#include "sending/practice/PracticeRandom.h"
#include "core/startup/StationSettings.h"
#include "station/QTCForm.h"
#include "station/QtcState.h"

#include <QApplication>
#include <QTest>

namespace {

class RecordingMain : public Kestrion
{
public:
    QStringList rtty; // texts handed to the digital route
    QString keyed;    // characters handed to the CW keyer
    QString sounded;  // characters sounded as practice Morse
    QStringList replies;
    void SendRTTYFun(const QString& m) override { rtty << m; }
    void SendChar1(int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) override { keyed += QChar(c); }
    void sendwave(int16_t c, double, int, double) override { sounded += QChar(c); }
    void Reply(const QString& m) override { replies << m; }
    void clear()
    {
        rtty.clear();
        keyed.clear();
        sounded.clear();
        replies.clear();
    }
};

class QTCFormTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        qvktest::resetProgramState();
        previous_ = ui::setDialogProvider(&dialogs);
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = new RecordingMain;
        ui::detail::add(typeid(Kestrion), k);
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->Bonus->setText(QStringLiteral("0"));
        k->TotalMult->setText(QStringLiteral("2"));
        k->TotalPoints->setCaption(QStringLiteral("10"));
        k->CWspeed->setText(QStringLiteral("28"));
        k->SendTone->setText(QStringLiteral("600"));
        OwnCall = QStringLiteral("DL1AA");
        MyContinent = QStringLiteral("EU");
        contestName(QStringLiteral("WAEDXC CW"));
    }
    void TearDown() override
    {
        practice::PracticeRandom::setFixedSeed(std::nullopt);
        ui::resetForms();
        ui::setDialogProvider(previous_);
        ContestFolderTest::TearDown();
    }
    void contestName(const QString& name) { k->ContestCombo->setText(name); }
    void box(ui::CheckBox* b, int v)
    {
        const QSignalBlocker quiet(b);
        b->setValue(v);
    }
    void contact(int nr, const QString& call, const QString& nrGiven, const QString& user2 = QStringLiteral("DL1AA"))
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Time, info2, user2, user3, Freq, Band, Prefix, pts) "
                                  "VALUES (?, ?, '09:05:30', ?, ?, 'DL1AA', '14025.5', '20', 'K', 1)"),
                   {nr, call, nrGiven, user2});
        k->CCount->setText(QString::number(nr));
    }
    int rows(const QString& where, const QVariantList& params = {})
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs =
            db.openSnapshot(QStringLiteral("SELECT COUNT(*) AS N FROM LOG WHERE ") + where, params);
        return rs.field(QStringLiteral("N")).toInt();
    }
    QTCForm* window()
    {
        QTCForm* q = ui::form<QTCForm>();
        ui::form<InpScreen>();
        return q;
    }
    void enter(QTCForm* q, int row, const QString& time, const QString& call, const QString& nr)
    {
        const auto r = static_cast<size_t>(row);
        q->Text1[r]->setText(time);
        q->Text2[r]->setText(call);
        q->Text3[r]->setText(nr);
        int key = 13;
        q->Text3_KeyPress(row, key);
    }

    wholelogtest::AnsweringDialogs dialogs;
    ui::DialogProvider* previous_ = nullptr;
    RecordingMain* k = nullptr;
};

TEST_F(QTCFormTest, DigitalSeriesOfEightIsSentStoredMarkedAndScored)
{
    contestName(QStringLiteral("WAEDXC RTTY"));
    for (int i = 1; i <= 8; ++i)
        contact(i, QStringLiteral("K%1ABC").arg(i), QString::number(100 + i));
    contact(9, QStringLiteral("UA9AB"), QStringLiteral("7"));
    QtcAvailable = 9;
    // The series is passed on 40 m, where the station is now.
    CurBand = QStringLiteral("40");
    CurrentFreq = QStringLiteral("7040");
    QTCForm* q = window();
    ui::form<InpScreen>()->ECall->setText(QStringLiteral("UA9AB"));
    q->Send_Click(13);
    EXPECT_TRUE(q->lit(13));
    EXPECT_EQ(q->Text4->text(), QStringLiteral("1/8"));
    EXPECT_EQ(q->Text1[0]->text(), QStringLiteral("0905"));
    EXPECT_EQ(q->Send[0]->text(), QStringLiteral("Xmt1"));
    EXPECT_TRUE(q->Text2[8]->text().isEmpty()) << "the partner's own contact is never listed";

    q->Send_Click(15);
    ASSERT_EQ(k->rtty.size(), 2);
    EXPECT_EQ(k->rtty[0], QStringLiteral("QTC 1/8"));
    EXPECT_TRUE(k->rtty[1].startsWith(QStringLiteral("0905-K1ABC-101\n\r0905-K2ABC-102\n\r")));
    EXPECT_TRUE(k->rtty[1].endsWith(QStringLiteral("0905-K8ABC-108\n\r")));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(q->lit(i)) << i;
    EXPECT_FALSE(q->lit(8));

    k->clear();
    q->Command5_Click();
    EXPECT_TRUE(dialogs.prompts.isEmpty()) << dialogs.prompts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("Prefix = 'SQTC' AND Call = 'DL1AA' AND user3 = 'UA9AB' AND hisRST = '1/8'")), 8);
    EXPECT_EQ(rows(QStringLiteral("Prefix = 'SQTC' AND info2 = 'K3ABC' AND info3 = '103' AND myRST = '0905' "
                                  "AND Freq = '7040' AND Band = '40' AND PTS = 1")),
              1);
    EXPECT_EQ(rows(QStringLiteral("user2 = 'UA9AB'")), 8);
    EXPECT_EQ(rows(QStringLiteral("NR = 17")), 1);
    EXPECT_EQ(k->CCount->text(), QStringLiteral("17"));
    EXPECT_EQ(k->TotalPoints->Caption(), QStringLiteral("18"));
    EXPECT_DOUBLE_EQ(QtcAvailable, 1);
    EXPECT_EQ(k->rtty, QStringList{QStringLiteral("UA9AB DE DL1AA QSL AND TU")});
    EXPECT_FALSE(q->lit(13));
    EXPECT_TRUE(q->Text1[0]->text().isEmpty());

    // The log grid now stands on the last QTC row, sent by the own station:
    // no list is made for it.
    dialogs.prompts.clear();
    q->Send_Click(13);
    EXPECT_EQ(dialogs.prompts, QStringList{QStringLiteral("Can not create a list for DL1AA. Please click on the log "
                                                          "entry of the station that will receive the QTC.")});
    // The next series to the same partner is number 2 and lists nothing more
    // than the unreported contact left, which is the partner's own.
    q->Label1->setCaption(QStringLiteral("UA9AB"));
    q->GetCalls();
    EXPECT_EQ(q->Text4->text(), QStringLiteral("2/0"));
    EXPECT_EQ(q->CheckLog(QStringLiteral("UA9AB")), QStringLiteral("YES"));
}

TEST_F(QTCFormTest, SaveChecksStopBeforeAnythingIsWritten)
{
    QTCForm* q = window();
    q->Send_Click(14);
    q->Text4->setText(QStringLiteral("3/4"));
    enter(q, 0, QStringLiteral("1200"), QStringLiteral("K1ABC"), QStringLiteral("5"));
    enter(q, 1, QStringLiteral("1201"), QStringLiteral("W2XY"), QStringLiteral("6"));
    enter(q, 4, QStringLiteral("1202"), QStringLiteral("W2XY"), QStringLiteral("6"));
    q->Command5_Click();
    EXPECT_EQ(dialogs.prompts, QStringList{QStringLiteral("Entry 2 and entry 5 are the same")});

    // The same station with another serial number is another contact.
    q->Text3[4]->setText(QStringLiteral("7"));
    dialogs.prompts.clear();
    dialogs.answers = {ui::vbNo};
    q->Command5_Click();
    EXPECT_EQ(dialogs.prompts,
              QStringList{QStringLiteral("Header does not match the number of entries to be sent to the log. Save anyway?")});
    EXPECT_EQ(rows(QStringLiteral("1 = 1")), 0);
    EXPECT_TRUE(q->lit(14));
    EXPECT_EQ(q->Text2[0]->text(), QStringLiteral("K1ABC"));

    q->Text4->clear();
    dialogs.prompts.clear();
    q->Command5_Click();
    EXPECT_EQ(dialogs.prompts, QStringList{QStringLiteral("Please enter a QTC header before you click save")});
}

TEST_F(QTCFormTest, ReceivedCwSeriesSavesItselfAfterItsLastLineAndMarksNoOwnContact)
{
    box(k->CWKEY, 1);
    contact(1, QStringLiteral("K1ABC"), QStringLiteral("12"));
    QtcAvailable = 1;
    QTCForm* q = window();
    ui::form<InpScreen>()->ECall->setText(QStringLiteral("OH2BH"));
    q->Send_Click(14);
    q->Text4->setText(QStringLiteral("2/3"));
    // Line 1 was garbled and is left blank; line 2 names an own contact.
    enter(q, 1, QStringLiteral("1201"), QStringLiteral("K1ABC"), QStringLiteral("12"));
    EXPECT_EQ(k->keyed, QStringLiteral("R"));
    EXPECT_EQ(rows(QStringLiteral("Prefix = 'RQTC'")), 0);
    dialogs.answers = {ui::vbYes};
    k->keyed.clear();
    enter(q, 2, QStringLiteral("1203"), QStringLiteral("W2XY"), QStringLiteral("13"));
    EXPECT_EQ(rows(QStringLiteral("Prefix = 'RQTC' AND Call = 'OH2BH' AND user3 = 'DL1AA' AND hisRST = '2/3'")), 2);
    EXPECT_EQ(rows(QStringLiteral("Prefix = 'RQTC' AND info2 = 'W2XY' AND myRST = '1203'")), 1);
    EXPECT_EQ(rows(QStringLiteral("Call = 'K1ABC' AND user2 = 'DL1AA'")), 1) << "a received line reports nothing";
    EXPECT_DOUBLE_EQ(QtcAvailable, 1);
    EXPECT_EQ(k->keyed, QStringLiteral("TU"));
    EXPECT_FALSE(q->lit(14));
}

TEST_F(QTCFormTest, AFailingLogKeepsTheSeriesInTheWindow)
{
    contestName(QStringLiteral("WAEDXC RTTY"));
    for (int i = 1; i <= 3; ++i)
        contact(i, QStringLiteral("K%1ABC").arg(i), QString::number(i));
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON LOG WHEN NEW.info2 = 'K3ABC' "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }
    QtcAvailable = 3;
    QTCForm* q = window();
    ui::form<InpScreen>()->ECall->setText(QStringLiteral("UA9AB"));
    q->Send_Click(13);
    q->Send_Click(15);
    q->Command5_Click();
    ASSERT_EQ(dialogs.prompts.size(), 1);
    EXPECT_TRUE(dialogs.prompts[0].startsWith(QStringLiteral("Error "))) << dialogs.prompts[0].toStdString();
    EXPECT_EQ(rows(QStringLiteral("Prefix = 'SQTC' OR user2 = 'UA9AB'")), 0);
    EXPECT_DOUBLE_EQ(QtcAvailable, 3);
    EXPECT_TRUE(q->lit(13));
    EXPECT_TRUE(q->lit(2));
    EXPECT_EQ(q->Text2[2]->text(), QStringLiteral("K3ABC"));
}

TEST_F(QTCFormTest, SendPartRouteTable)
{
    struct Case
    {
        const char* contest;
        int rttyBox, cwBox, practiceBox, qrnBox;
        const char* text;
        QStringList rtty;
        const char* keyed;
        const char* sounded;
        const char* after;
    } cases[] = {
        {"WAEDXC RTTY", 0, 0, 0, 0, "", {""}, "", "", ""},
        {"DARC HF-HELL", 0, 1, 0, 0, "ab", {"ab"}, "", "", "ab"},
        {"WAEDXC CW", 1, 0, 0, 0, "ab", {"ab"}, "", "", "ab"},
        {"WAEDXC CW", 0, 1, 0, 1, "ab", {}, "", "AB", "ab"},
        {"WAEDXC CW", 0, 1, 0, 0, "ab", {}, "ab", "", "ab"},
        {"WAEDXC CW", 0, 0, 1, 0, "ab", {}, "", "", "R"},
        {"WAEDXC CW", 0, 1, 1, 0, "ab", {}, "abR", "", "R"},
        {"HELL-CONTEST", 0, 0, 1, 0, "x", {"x", "R"}, "", "", "R"},
    };
    QTCForm* q = window();
    for (const Case& c : cases) {
        contestName(QString::fromLatin1(c.contest));
        box(k->RttyKeyer, c.rttyBox);
        box(k->CWKEY, c.cwBox);
        box(k->Practice, c.practiceBox);
        box(k->QRN, c.qrnBox);
        k->clear();
        k->SendBox->setText(QStringLiteral("old"));
        QString text = QString::fromLatin1(c.text);
        q->SendPart(text);
        EXPECT_EQ(k->rtty, c.rtty) << c.contest << " " << c.text;
        EXPECT_EQ(k->keyed, QString::fromLatin1(c.keyed)) << c.contest;
        EXPECT_EQ(k->sounded, QString::fromLatin1(c.sounded)) << c.contest;
        EXPECT_EQ(text, QString::fromLatin1(c.after)) << c.contest;
        if (!c.rtty.isEmpty()) {
            EXPECT_EQ(k->SendBox->text(), c.rtty.last()) << c.contest;
        }
    }
}

TEST_F(QTCFormTest, SendBarInCw)
{
    box(k->CWKEY, 1);
    // On CW only a station outside Europe sends QTCs.
    MyContinent = QStringLiteral("NA");
    contact(1, QStringLiteral("K1ABC"), QStringLiteral("12"));
    QTCForm* q = window();
    ui::form<InpScreen>()->ECall->setText(QStringLiteral("UA9AB"));
    q->Send_Click(13);
    EXPECT_FALSE(q->Send[15]->isEnabled()) << "ALL is not offered while the CW keyer is chosen";
    k->clear();
    q->Send_Click(0);
    EXPECT_EQ(k->keyed, QStringLiteral("QTC 1/1     0905 K1ABC 12"));
    EXPECT_TRUE(q->lit(0));
    k->clear();
    q->Send_Click(0);
    EXPECT_EQ(k->keyed, QStringLiteral("0905 K1ABC 12")) << "the header goes out once a series";

    // Rcv Mode is not offered to the sending side; a European receives.
    q->Send_Click(14);
    EXPECT_FALSE(q->lit(14));
    MyContinent = QStringLiteral("EU");
    q->Send_Click(14);
    k->clear();
    q->Send_Click(3);
    EXPECT_EQ(k->keyed, QStringLiteral("4 AGN"));
    EXPECT_FALSE(q->lit(3));
    contestName(QStringLiteral("WAEDXC RTTY"));
    q->Send_Click(3);
    EXPECT_EQ(k->rtty, QStringList{QStringLiteral("QTC 4 AGN PSE")});

    // The log grid's station must not be the own one.
    dialogs.prompts.clear();
    q->Label1->setCaption(QString());
    ui::form<InpScreen>()->ECall->clear();
    q->HeaderRejected = true;
    q->Send_Click(13);
    EXPECT_TRUE(dialogs.prompts.isEmpty());
    EXPECT_TRUE(q->lit(14));
}

TEST_F(QTCFormTest, HandshakeButtons)
{
    QTCForm* q = window();
    struct Case
    {
        const char* contest;
        int cw;
        void (QTCForm::*button)();
        QStringList rtty;
        const char* keyed;
    } cases[] = {
        {"WAEDXC CW", 1, &QTCForm::Command2_Click, {}, "R U QRV"},
        {"WAEDXC CW", 1, &QTCForm::Command3_Click, {}, "QRV"},
        {"WAEDXC RTTY", 0, &QTCForm::Command3_Click, {"I AM QRV"}, ""},
        {"WAEDXC CW", 1, &QTCForm::Command7_Click, {}, "NO"},
        {"HELL SPRINT", 1, &QTCForm::Command7_Click, {"NO"}, ""},
        {"HELL SPRINT", 1, &QTCForm::Command2_Click, {}, "R U QRV"},
    };
    for (const Case& c : cases) {
        contestName(QString::fromLatin1(c.contest));
        box(k->CWKEY, c.cw);
        k->clear();
        (q->*c.button)();
        EXPECT_EQ(k->rtty, c.rtty) << c.contest;
        EXPECT_EQ(k->keyed, QString::fromLatin1(c.keyed)) << c.contest;
    }
    contestName(QStringLiteral("WAEDXC CW"));
    box(k->CWKEY, 1);
    MyContinent = QStringLiteral("NA");
    q->Send_Click(13);
    q->Text4->setText(QStringLiteral("1/10"));
    k->clear();
    q->Command4_Click();
    EXPECT_EQ(k->keyed, QStringLiteral("QTC 1/10     "));
    EXPECT_TRUE(q->HeaderSent);
    contestName(QStringLiteral("WAEDXC RTTY"));
    k->clear();
    k->SendBox->setText(QStringLiteral("kept"));
    q->Command4_Click();
    EXPECT_EQ(k->rtty, QStringList{QStringLiteral("QTC 1/10")});
    EXPECT_EQ(k->SendBox->text(), QStringLiteral("kept"));

    // Practice: the simulated station refuses about one time in three.
    box(k->Practice, 1);
    int refused = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        practice::PracticeRandom::setFixedSeed(seed);
        k->clear();
        q->Command2_Click();
        refused += k->rtty.contains(QStringLiteral(" NO")) ? 1 : 0;
    }
    EXPECT_GT(refused, 8);
    EXPECT_LT(refused, 35);
}

TEST_F(QTCFormTest, PracticeSeries)
{
    box(k->Practice, 1);
    k->GMT->setCaption(QStringLiteral("00:30:00"));
    QTCForm* q = window();
    contestName(QStringLiteral("WAEDXC RTTY"));
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        practice::PracticeRandom::setFixedSeed(seed);
        QtcLineTime[0] = QStringLiteral("kept");
        k->clear();
        q->RcvQTC();
        ASSERT_EQ(k->rtty.size(), 1);
        QStringList lines = k->rtty[0].split(QStringLiteral("\n\r"));
        ASSERT_EQ(lines.takeLast(), QString()) << "every line ends with 10 and 13";
        const int m = qtc::headerCount(lines[0]);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("QTC ")));
        EXPECT_EQ(lines.size(), m + 1) << seed;
        EXPECT_EQ(lines[1].left(2), QStringLiteral("01")) << "the start hour is never below 1";
        EXPECT_EQ(QtcLineTime[0], QStringLiteral("kept"));
        EXPECT_EQ(lines[m], QtcLineTime[static_cast<size_t>(m)] + QLatin1Char('-') +
                                QtcLineCall[static_cast<size_t>(m)] + QLatin1Char('-') +
                                QtcLineSerial[static_cast<size_t>(m)]);
    }

    contestName(QStringLiteral("WAEDXC CW"));
    practice::PracticeRandom::setFixedSeed(5);
    k->clear();
    q->RcvQTCCW(QString());
    const int m = PracticeLineCount;
    ASSERT_GE(m, 1);
    EXPECT_TRUE(k->keyed.startsWith(QStringLiteral("QTC "))) << k->keyed.toStdString();
    EXPECT_EQ(qtc::headerCount(k->keyed), m);
    for (int n = 0; n <= m; ++n) {
        k->clear();
        q->RcvQTCCW(QString::number(n));
        EXPECT_EQ(k->keyed.split(QLatin1Char(' ')).size(), 3) << n;
        EXPECT_EQ(k->keyed.section(QLatin1Char(' '), 1, 1), QtcLineCall[static_cast<size_t>(n)]);
    }
    const auto clock = std::make_pair(PracticeHour, PracticeMinute);
    k->clear();
    q->RcvQTCCW(QString::number(m + 1));
    EXPECT_TRUE(k->keyed.isEmpty());
    EXPECT_EQ(std::make_pair(PracticeHour, PracticeMinute), clock);

    // With practice noise the header goes to the simulated station's reply.
    box(k->QRN, 1);
    k->clear();
    q->RcvQTCCW(QString());
    ASSERT_EQ(k->replies.size(), 1);
    EXPECT_TRUE(k->replies[0].startsWith(QStringLiteral("QTCQTC ")));
}

TEST_F(QTCFormTest, EntryFieldsByKeys)
{
    QTCForm* q = window();
    q->Show();
    QTest::keyClick(q->Text1[3], Qt::Key_1);
    EXPECT_TRUE(q->lit(14)) << "typing while no mode is lit starts a received series";
    EXPECT_EQ(q->Text1[3]->text(), QStringLiteral("1"));
    QTest::keyClicks(q->Text2[3], QStringLiteral("k1 "));
    EXPECT_EQ(q->Text2[3]->text(), QStringLiteral("K1"));
    EXPECT_EQ(DigiTarget, 0) << "no field took the focus by itself here";

    q->Text4->clear();
    QTest::keyClicks(q->Text4, QStringLiteral("3/12"));
    EXPECT_EQ(q->Text4->text(), QStringLiteral("3/"));
    EXPECT_EQ(dialogs.prompts, QStringList{QStringLiteral("The max number of entries is 10")});
    contestName(QStringLiteral("HELL-CONTEST"));
    dialogs.prompts.clear();
    q->Text4->setText(QStringLiteral("3/6"));
    EXPECT_EQ(q->Text4->text(), QStringLiteral("3/"));
    EXPECT_EQ(dialogs.prompts, QStringList{QStringLiteral("The max number of entries is 5")});

    // A header without a count makes no line the last one.
    contestName(QStringLiteral("WAEDXC CW"));
    q->Text4->setText(QStringLiteral("3/"));
    dialogs.prompts.clear();
    int key = 13;
    q->Text3_KeyPress(0, key);
    EXPECT_TRUE(q->lit(0));
    EXPECT_TRUE(dialogs.prompts.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("1 = 1")), 0);

    // While the series is open the entry screen refuses F2.
    InpScreen* s = ui::form<InpScreen>();
    int f2 = Qt::Key_F2 == 0 ? 0 : 113;
    s->Form_KeyDown(f2, 0);
    EXPECT_TRUE(dialogs.prompts.contains(QStringLiteral("You have not saved the QTC entries")))
        << dialogs.prompts.join(QLatin1Char('|')).toStdString();
}

TEST_F(QTCFormTest, LoadRulesAndPositionFile)
{
    contestName(QStringLiteral("WAEDXC (NON EU) CW"));
    MyContinent = QStringLiteral("NA");
    box(k->CWKEY, 1);
    writeFile(QStringLiteral("QTC.TXT"), "300\r\n450\r\n");
    QTCForm* q = window();
    EXPECT_FALSE(q->Send[14]->isEnabled());
    EXPECT_FALSE(q->Send[15]->isEnabled());
    EXPECT_EQ(q->Top(), 300);
    EXPECT_EQ(q->Left(), 450);
    ui::unload<QTCForm>();
    EXPECT_EQ(readFile(QStringLiteral("QTC.TXT")), QByteArray("300\r\n450\r\n")) << "a hidden window writes nothing";

    MyContinent = QStringLiteral("EU");
    q = window();
    EXPECT_TRUE(q->Send[14]->isEnabled());
}

TEST_F(QTCFormTest, PracticeStationAnswersEachSentLine)
{
    box(k->CWKEY, 1);
    // On CW only a station outside Europe sends QTCs.
    MyContinent = QStringLiteral("NA");
    box(k->Practice, 1);
    box(k->QRN, 1);
    contact(1, QStringLiteral("K1ABC"), QStringLiteral("12"));
    contact(2, QStringLiteral("W2XY"), QStringLiteral("13"));
    QTCForm* q = window();
    ui::form<InpScreen>()->ECall->setText(QStringLiteral("UA9AB"));
    q->Send_Click(13);
    ASSERT_EQ(q->Text4->text(), QStringLiteral("1/2"));
    k->clear();
    q->Send_Click(0);
    // The header's own "R", then the one for the line.
    EXPECT_EQ(k->replies, (QStringList{QStringLiteral("QTCR"), QStringLiteral("QTCR")}));
    EXPECT_EQ(k->sounded, QStringLiteral("QTC 1/2     0905 K1ABC 12"));
    k->clear();
    q->Send_Click(1);
    EXPECT_EQ(k->replies, QStringList{QStringLiteral("QTCTU")}) << "the last line of the series is answered TU";
    EXPECT_FALSE(PracticeAnswered);
}

TEST_F(QTCFormTest, FieldsNameThemselvesWhenFocused)
{
    QTCForm* q = window();
    q->Show();
    QApplication::setActiveWindow(q);
    struct Case
    {
        QLineEdit* field;
        int code;
    } cases[] = {{q->Text4, 6}, {q->Text1[0], 7}, {q->Text2[4], 21}, {q->Text3[9], 36}};
    for (const Case& c : cases) {
        c.field->setFocus();
        EXPECT_EQ(DigiTarget, c.code);
    }
}

} // namespace
