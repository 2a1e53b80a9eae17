// "Recalculate all Points" run by the operator in the middle of a contest:
// it scores the records, not the entry screen. A contact half typed on the
// entry screen is still there afterwards and is logged by the next Enter;
// a received QTC series stays a QTC series and the contact it came with
// stays a contact; and the score is the one the contacts scored live.
#include "log/EntryStation.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/PrefixTable.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "station/QTCForm.h"
#include "station/QtcState.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

class RecalcOnRecordsTest : public qvktest::EntryStationTest
{
protected:
    void SetUp() override
    {
        EntryStationTest::SetUp();
        address_ = QStringLiteral("TEST.LG");
        logdb::createLog(address_);
        makeStation();
        k->GMTdate->setCaption(QStringLiteral("03/07/2024"));
        k->GMT->setCaption(QStringLiteral("12:00:00"));
    }
    // Recalculate all Points from the Tools menu, answered Yes.
    void recalculate()
    {
        dialogs_->answer(ui::vbYes);
        k->RePoints->trigger();
        QApplication::processEvents();
    }
    std::string line() const
    {
        auto n = [](const QString& t) { return t.trimmed(); };
        return QStringLiteral("points %1, mults %2, score %3")
            .arg(n(k->TotalPoints->Caption()), n(k->TotalMult->text()), n(k->TotalScore->Caption()))
            .toStdString();
    }
};

// The operator has typed a call and its report when the recalculation
// runs: both are still in their boxes, the cursor where it was, and the
// exchange and Enter log that contact. The contacts before keep the points
// and the score they were given live.
TEST_F(RecalcOnRecordsTest, TheContactBeingTypedIsKeptAndLoggedAfterwards)
{
    start("CQ World Wide DX Contest", "W1AW", "NA");
    contact("DL1ABC", "14025", "14");
    contact("JA1XYZ", "14026", "25");
    contact("G4ABC", "7025", "14");
    contact("DL1ABC", "7026", "14");
    const std::string live = line();
    const QStringList stored = records("NR, Call, pts, Entity, CQZone, dupe");
    ASSERT_EQ(stored.size(), 4);

    type(s->ECall, QStringLiteral("VK2AB"));
    s->HisRST->setFocus();
    QTest::keyClicks(s->HisRST, QStringLiteral("579"));
    QApplication::processEvents();
    recalculate();
    EXPECT_EQ(line(), live);
    EXPECT_EQ(records("NR, Call, pts, Entity, CQZone, dupe"), stored);
    EXPECT_EQ(s->ECall->text(), QStringLiteral("VK2AB"));
    EXPECT_EQ(s->HisRST->text(), QStringLiteral("579"));
    EXPECT_EQ(QApplication::focusWidget(), s->HisRST);
    EXPECT_FALSE(exists(QStringLiteral("REDOPOINTS.ERR")));

    QTest::keyClick(s->HisRST, Qt::Key_Return);
    QApplication::processEvents();
    if (s->myRST->isVisible())
        type(s->myRST, QStringLiteral("599"));
    type(s->Col7, QStringLiteral("30"));
    const QStringList after = records("NR, Call, hisRST, CQZone, pts");
    ASSERT_EQ(after.size(), 5) << after.join(u' ').toStdString();
    EXPECT_EQ(after.last(), QStringLiteral("5|VK2AB|579|30|3"));
}

// WAE from Europe: a QTC series of three received from K5ZD with its
// second contact. The recalculation scores the contacts, leaves the QTC
// rows and K5ZD's contacts as they are and lists nothing; the score is the
// contacts' live score with one point for each QTC: 7 + 3 points, and the
// multipliers weighted by band (a call area of W, JA, VK, ZS counts in its
// country's place): 2 + 2 + 2 + 2 on 20 m, 3 on 40 m, 2 on 15 m, 4 on 80 m.
TEST_F(RecalcOnRecordsTest, QtcRowsStayQtcRowsAndTheScoreIsTheLiveOne)
{
    start("WAEDX Contest", "DL1ABC", "EU");
    contact("W1AW", "14025", "1");
    contact("JA1XYZ", "14026", "2");
    contact("VK2AB", "14027", "3");
    contact("K5ZD", "14028", "4");
    contact("W1AW", "7025", "5");
    contact("ZS6AB", "21025", "6");
    const std::string liveContacts = line();
    ASSERT_EQ(liveContacts, "points 6, mults 13, score 78");
    // K5ZD is worked again on 80 m; with the exchange typed, the operator
    // opens the QTC window, which logs the contact, and receives the series.
    type(s->ECall, QStringLiteral("3525"));
    type(s->ECall, QStringLiteral("K5ZD"));
    type(s->HisRST, QStringLiteral("599"));
    if (s->myRST->isVisible())
        type(s->myRST, QStringLiteral("599"));
    s->Col7->setFocus();
    QTest::keyClicks(s->Col7, QStringLiteral("7"));
    QApplication::processEvents();
    QtcAvailable = 0;
    QTCForm* q = ui::form<QTCForm>();
    q->Send_Click(14);
    ASSERT_EQ(records("NR").size(), 7);
    q->Text4->setText(QStringLiteral("1/3"));
    const char* lines[][3] = {{"1201", "DL2AA", "11"}, {"1202", "OH1BB", "22"}, {"1203", "G3CC", "33"}};
    for (int row = 0; row < 3; ++row) {
        const auto r = static_cast<size_t>(row);
        q->Text1[r]->setText(QLatin1String(lines[row][0]));
        q->Text2[r]->setText(QLatin1String(lines[row][1]));
        q->Text3[r]->setText(QLatin1String(lines[row][2]));
        int key = 13;
        q->Text3_KeyPress(row, key);
    }
    ui::unload<QTCForm>();
    const QStringList stored = records("NR, Call, Prefix, Entity, pts, Count, info2");
    ASSERT_EQ(stored.filter(QStringLiteral("|RQTC|")).size(), 3) << stored.join(u' ').toStdString();

    recalculate();
    EXPECT_EQ(records("NR, Call, Prefix, Entity, pts, Count, info2"), stored);
    EXPECT_EQ(line(), "points 10, mults 17, score 170");
    EXPECT_FALSE(exists(QStringLiteral("REDOPOINTS.ERR"))) << readFile(QStringLiteral("REDOPOINTS.ERR")).toStdString();
}

} // namespace
