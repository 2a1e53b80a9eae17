// WAE from Europe with a QTC series received, all by keyboard: five
// stations worked, the sixth's exchange typed when the operator opens the
// QTC window (which logs that contact) and receives a series of three from
// it. The contact stays a contact, the three QTC rows are QTC rows, and
// the score is the rules' (6 contacts + 3 QTCs) x (5 multipliers on 20 m,
// each counting twice) = 9 x 10 = 90: live, after "Recalculate all Points"
// and after a rescan.
#include "DxPublishedLogs.h"

#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "station/QTCForm.h"

#include <QApplication>
#include <QTest>

namespace dxwaeqtctest {

class DxWaeQtcTest : public dxpublished::PublishedStation
{
protected:
    // A button pressed by keyboard: reached as Tab reaches it, then the
    // space bar.
    static void press(QPushButton* button)
    {
        button->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(button, Qt::Key_Space);
        QApplication::processEvents();
    }
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(box, text);
        QApplication::processEvents();
    }
    std::string score() const
    {
        const Totals t = shown();
        return QStringLiteral("%1 x %2 = %3").arg(t.points).arg(t.multipliers).arg(t.score).toStdString();
    }
};

TEST_F(DxWaeQtcTest, AReceivedSeriesOfThreeKeepsItsContactAndScoresThePublishedRules)
{
    start("WAEDX Contest", "DL1ABC", "EU");
    // W1 twice (one call area), JA1, VK2, ZS6 and PY2 on 20 m.
    int serial = 0;
    for (const char* call : {"W1AW", "N1XX", "JA1XYZ", "VK2AB", "ZS6AA"}) {
        const qvktest::KeyedWalk walk =
            enterByKeys({QLatin1String(call), QStringLiteral("20"), {{7, QString::number(++serial)}}});
        ASSERT_TRUE(walk.logged) << call << " " << walk.stuckAt.toStdString();
    }
    qvktest::typeAndEnter(s->ECall, QStringLiteral("PY2AA"));
    typeInto(s->HisRST, QStringLiteral("599"));
    typeInto(s->Col7, QStringLiteral("6"));

    press(s->Dual);
    QTCForm* q = ui::ifLoaded<QTCForm>();
    ASSERT_NE(q, nullptr) << "the entry screen's QTC button opens the QTC window";
    press(q->Send[14]);
    ASSERT_EQ(records(), 6) << "Rcv Mode logs the contact being entered";
    typeInto(q->Text4, QStringLiteral("1/3"));
    const char* lines[][3] = {{"1201", "DL2AA", "11"}, {"1202", "OH1BB", "22"}, {"1203", "G3CC", "33"}};
    for (size_t row = 0; row < 3; ++row) {
        typeInto(q->Text1[row], QLatin1String(lines[row][0]));
        typeInto(q->Text2[row], QLatin1String(lines[row][1]));
        typeInto(q->Text3[row], QLatin1String(lines[row][2]));
        QTest::keyClick(q->Text3[row], Qt::Key_Return);
        QApplication::processEvents();
    }
    ui::unload<QTCForm>();
    ASSERT_EQ(records(), 9) << "the series saves itself after its last line";
    const QStringList calls = stored("Call"), marks = stored("Prefix");
    EXPECT_EQ(calls.mid(5), (QStringList{QStringLiteral("PY2AA"), QStringLiteral("PY2AA"), QStringLiteral("PY2AA"),
                                         QStringLiteral("PY2AA")}));
    EXPECT_EQ(marks.mid(5), (QStringList{QString(), QStringLiteral("RQTC"), QStringLiteral("RQTC"),
                                         QStringLiteral("RQTC")}));

    // The rules' score of the same log.
    dxscorers::Own own;
    own.call = QStringLiteral("DL1ABC");
    own.where = dxpublished::whereOf(dxpublished::placeOf("DL"));
    std::vector<dxscorers::Qso> log;
    for (const auto& [call, prefix] : std::vector<std::pair<const char*, const char*>>{
             {"W1AW", "W1"}, {"N1XX", "W1"}, {"JA1XYZ", "JA"}, {"VK2AB", "VK"}, {"ZS6AA", "ZS"}, {"PY2AA", "PY"}}) {
        dxscorers::Qso c;
        c.call = QLatin1String(call);
        c.band = QStringLiteral("20");
        c.where = dxpublished::whereOf(dxpublished::placeOf(prefix));
        log.push_back(c);
    }
    for (const auto& line : lines) {
        dxscorers::Qso qtc = log.back();
        qtc.row = dxscorers::Qso::Row::QtcReceived;
        qtc.qtcCall = QLatin1String(line[1]);
        qtc.qtcSerial = QLatin1String(line[2]);
        log.push_back(qtc);
    }
    const dxscorers::Result rules = dxscorers::wae(own, log);
    ASSERT_EQ(rules.score, 90);
    const std::string expected = "9 x 10 = 90";

    EXPECT_EQ(score(), expected) << "live, the series saved";
    const QStringList before = stored("pts") + stored("Multiplier") + stored("dupe");
    recalculateAllPointsFromTheMenu();
    EXPECT_EQ(score(), expected) << "Recalculate all Points";
    EXPECT_EQ(stored("Prefix"), marks) << "the contact stays a contact, the QTC rows QTC rows";
    EXPECT_EQ(stored("pts") + stored("Multiplier") + stored("dupe"), before);
    k->ContestInit(QString());
    EXPECT_EQ(score(), expected) << "rescan";
}

} // namespace dxwaeqtctest
