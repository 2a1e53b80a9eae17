// WAE on CW from North America with a QTC series sent, all by keyboard and
// mouse: eighteen contacts on 20, 40 and 80 m (a dupe and a station of the
// own continent among them), then on 80 m the call of a station worked on
// 20 m in the call box, the QTC window opened from the entry screen, Send
// Mode, the header edited to five lines, five lines sent with their
// buttons and Save. Nothing but the series reaches the log, the series
// lists only contacts that count, it is stored as sent and where it was
// passed, the Cabrillo file carries its QSO: lines and the QTC: lines of
// the sponsor's template, and the score is the published rules'.
#include "DxPublishedLogs.h"

#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "station/QTCForm.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace waeqtcwalktest {

using dxpublished::placeOf;
using dxpublished::whereOf;

// A contact as the operator keys it, and where the station is by the
// rules' own table (its prefix there).
struct Worked
{
    const char* band;
    const char* call;
    const char* serial;
    const char* place;
};

const Worked kWorked[] = {
    {"20", "DL1ABC", "5", "DL"},  {"20", "F5AA", "7", "F"},    {"20", "G3XYZ", "11", "G"},
    {"20", "SP5ABC", "3", "SP"},  {"20", "W6ZZ", "21", "W6"},  {"20", "DL1ABC", "6", "DL"},
    {"20", "I2ABC", "14", "I"},   {"20", "OH2BH", "30", "OH"}, {"40", "DL1ABC", "17", "DL"},
    {"40", "F5AA", "9", "F"},     {"40", "ON4UN", "4", "ON"},  {"40", "EA5XX", "25", "EA"},
    {"80", "G3XYZ", "40", "G"},   {"80", "DL2CC", "8", "DL"},  {"80", "OK1AB", "19", "OK"},
    {"80", "HA5X", "22", "HA"},   {"80", "9A1AA", "13", "9A"}, {"80", "S51A", "16", "S5"},
};

class WaeQtcWalkTest : public dxpublished::PublishedStation
{
protected:
    // A button pressed with the mouse, the events run after it.
    static void click(QWidget* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // A button reached as Tab reaches it, then the space bar.
    static void press(QPushButton* button)
    {
        button->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(button, Qt::Key_Space);
        QApplication::processEvents();
    }
    // The rows the query gives, their fields joined by blanks, one a line.
    static QStringList rowsOf(const QString& query)
    {
        QStringList out;
        platform::Database db(QStringLiteral("TEST.LG"), platform::OpenOptions{.readOnly = true});
        db.forEachRow(query, {}, [&](const QVariantList& row) {
            QStringList fields;
            for (const QVariant& v : row)
                fields << v.toString().trimmed();
            out << fields.join(u' ');
        });
        return out;
    }
};

TEST_F(WaeQtcWalkTest, ASeriesSentFromNorthAmericaIsStoredWrittenAndScoredByTheRules)
{
    start("WAEDX Contest", "W1XYZ", "NA");
    for (const Worked& w : kWorked) {
        const qvktest::KeyedWalk walk =
            enterByKeys({QLatin1String(w.call), QLatin1String(w.band), {{7, QLatin1String(w.serial)}}});
        ASSERT_TRUE(walk.logged) << w.call << " " << walk.stuckAt.toStdString();
    }
    ASSERT_EQ(records(), 18);

    // On 80 m the partner's call typed into the call box, then the QTC
    // window from the entry screen's button.
    ASSERT_EQ(CurBand, QStringLiteral("80"));
    s->ECall->setFocus();
    QTest::keyClicks(s->ECall, QStringLiteral("SP5ABC"));
    QApplication::processEvents();
    ASSERT_EQ(s->Dual->text(), QStringLiteral(" QTC Form"));
    press(s->Dual);
    QTCForm* q = ui::ifLoaded<QTCForm>();
    ASSERT_TRUE(q && q->isVisible()) << "the entry screen's QTC button opens the QTC window";
    EXPECT_FALSE(q->Send[14]->isEnabled()) << "on CW a station outside Europe only sends QTCs";
    click(q->Send[14]);
    EXPECT_FALSE(q->lit(14));

    click(q->Send[13]);
    EXPECT_EQ(records(), 18) << "the call in the call box is no contact";
    EXPECT_EQ(q->Label1->Caption(), QStringLiteral("SP5ABC"));
    // The contacts that count, oldest first, none with the partner: no dupe,
    // no station of the own continent, the station worked on two bands twice.
    QStringList listed;
    for (size_t i = 0; i < 10; ++i)
        listed << q->Text2[i]->text() + u' ' + q->Text3[i]->text();
    EXPECT_EQ(listed, (QStringList{"DL1ABC 5", "F5AA 7", "G3XYZ 11", "I2ABC 14", "OH2BH 30", "DL1ABC 17", "F5AA 9",
                                   "ON4UN 4", "EA5XX 25", "G3XYZ 40"}));
    EXPECT_EQ(q->Text4->text(), QStringLiteral("1/10"));

    // Five lines are sent: the header says so, and each line's button sends it.
    q->Text4->setFocus();
    QTest::keyClick(q->Text4, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(q->Text4, QStringLiteral("1/5"));
    for (int line = 0; line < 5; ++line)
        click(q->Send[size_t(line)]);
    for (int line = 0; line < 10; ++line)
        EXPECT_EQ(q->lit(line), line < 5) << line;
    click(q->Command5);
    EXPECT_TRUE(dialogs_->prompts().isEmpty()) << dialogs_->prompts().join(u'|').toStdString();
    ASSERT_EQ(records(), 23) << "the five lines, and no contact";

    EXPECT_EQ(rowsOf(QStringLiteral("SELECT Call, user3, hisRST, info2, info3, Freq, Band, mode, pts FROM LOG "
                                    "WHERE Prefix = 'SQTC' ORDER BY NR")),
              (QStringList{"W1XYZ SP5ABC 1/5 DL1ABC 5 3530 80 CW 1", "W1XYZ SP5ABC 1/5 F5AA 7 3530 80 CW 1",
                           "W1XYZ SP5ABC 1/5 G3XYZ 11 3530 80 CW 1", "W1XYZ SP5ABC 1/5 I2ABC 14 3530 80 CW 1",
                           "W1XYZ SP5ABC 1/5 OH2BH 30 3530 80 CW 1"}))
        << "the header as sent, the band the series was passed on";
    // Each line carries the time of the contact it reports; the reported
    // contacts are marked as reported to the partner.
    const QStringList reported = rowsOf(QStringLiteral(
        "SELECT Call, Count, Time FROM LOG WHERE user2 = 'SP5ABC' AND Prefix IS NOT 'SQTC' ORDER BY NR"));
    ASSERT_EQ(reported.size(), 5);
    QStringList reportedTimes;
    for (const QString& r : reported)
        reportedTimes << r.section(u' ', 2).remove(u':').left(4);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT myRST FROM LOG WHERE Prefix = 'SQTC' ORDER BY NR")), reportedTimes);
    const QStringList seriesAt = rowsOf(QStringLiteral("SELECT Time FROM LOG WHERE Prefix = 'SQTC'"));
    ASSERT_EQ(seriesAt.size(), 5);
    const QString seriesTime = QString(seriesAt[0]).remove(u':').left(4);

    // Closed by its close box, the window opens again from the entry screen.
    ASSERT_TRUE(q->close());
    QApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded<QTCForm>());
    press(s->Dual);
    q = ui::ifLoaded<QTCForm>();
    ASSERT_TRUE(q && q->isVisible()) << "the QTC window opens again after its close box";
    EXPECT_TRUE(q->Send[13]->isEnabled());
    EXPECT_FALSE(q->Send[14]->isEnabled());
    ASSERT_TRUE(q->close());

    // The rules' score of the log: the contacts and the five QTCs.
    dxscorers::Own own;
    own.call = QStringLiteral("W1XYZ");
    own.where = whereOf(placeOf("W1"));
    std::vector<dxscorers::Qso> log;
    for (const Worked& w : kWorked) {
        dxscorers::Qso c;
        c.call = QLatin1String(w.call);
        c.band = QLatin1String(w.band);
        c.serial = QLatin1String(w.serial);
        c.where = whereOf(placeOf(w.place));
        log.push_back(c);
    }
    const char* sent[][2] = {{"DL1ABC", "5"}, {"F5AA", "7"}, {"G3XYZ", "11"}, {"I2ABC", "14"}, {"OH2BH", "30"}};
    for (const auto& line : sent) {
        dxscorers::Qso qtc;
        qtc.call = QStringLiteral("SP5ABC");
        qtc.band = QStringLiteral("80");
        qtc.where = whereOf(placeOf("SP"));
        qtc.row = dxscorers::Qso::Row::QtcSent;
        qtc.qtcCall = QLatin1String(line[0]);
        qtc.qtcSerial = QLatin1String(line[1]);
        log.push_back(qtc);
    }
    const dxscorers::Result rules = dxscorers::wae(own, log);
    // 16 contacts and 5 QTCs; 6 countries on 20 m (x2), 4 on 40 m (x3), 6 on 80 m (x4).
    ASSERT_EQ(rules.points, 21);
    ASSERT_EQ(rules.multipliers, 48);
    const std::string expected = "21 x 48 = 1008";
    EXPECT_EQ(scoreShown(), expected) << "live, the series saved";
    recalculateAllPointsFromTheMenu();
    EXPECT_EQ(scoreShown(), expected) << "Recalculate all Points";
    k->ContestInit(QString());
    EXPECT_EQ(scoreShown(), expected) << "rescan";

    // The Cabrillo file: a QSO: line per contact, a QTC: line per QTC.
    const QStringList said = writeCabrillo(QStringLiteral("wae.cbr"), "", "");
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last().toStdString(), "Done");
    EXPECT_EQ(linesTagged(QStringLiteral("WAE.CBR"), "QSO:").size(), 18);
    const QStringList qtcLines = linesTagged(QStringLiteral("WAE.CBR"), "QTC:");
    ASSERT_EQ(qtcLines.size(), 5);
    // freq mo date time, received by, series/count, sent by, time, call, serial.
    EXPECT_EQ(qtcLines[0].split(u' ', Qt::SkipEmptyParts).mid(1),
              (QStringList{"3530", "CW", "2024-03-07", seriesTime, "SP5ABC", "001/05", "W1XYZ", reportedTimes[0],
                           "DL1ABC", "5"}));
    EXPECT_EQ(qtcLines[4].split(u' ', Qt::SkipEmptyParts).mid(5),
              (QStringList{"SP5ABC", "001/05", "W1XYZ", reportedTimes[4], "OH2BH", "30"}));
}

} // namespace waeqtcwalktest
