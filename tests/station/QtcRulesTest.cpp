// The rules of QTC traffic: route, header numbers, the sending list, earlier
// traffic, storing a series, and the practice series' clock and calls.
#include "TestSupport.h"

#include "log/LogDatabase.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "station/QtcRules.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qtcrulestest {

using qtc::Route;

TEST(QtcRoute, ByContestAndKeyerBoxes)
{
    struct Case
    {
        const char* contest;
        bool rtty, cw;
        Route route;
        bool wide;
    } cases[] = {
        {"WAEDXC RTTY", false, true, Route::Digital, true},
        {"waedxc rtty", false, false, Route::Digital, true},
        {"HELL-CONTEST", false, true, Route::Digital, true},
        {"DARC HF-HELL", false, false, Route::Digital, true},
        {"WAEDXC CW", true, false, Route::Digital, true},
        {"WAEDXC CW", false, true, Route::Cw, false},
        {"WAEDXC CW", false, false, Route::None, false},
        {"HELLSCHREIBER SPRINT", false, true, Route::Cw, true},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.contest);
        EXPECT_EQ(qtc::route(name, c.rtty, c.cw), c.route) << c.contest;
        EXPECT_EQ(qtc::wideDigital(name, c.rtty), c.wide) << c.contest;
    }
}

TEST(QtcHeader, CountsAndTimes)
{
    struct Case
    {
        const char* header;
        int count;
        bool hasCount;
    } cases[] = {{"3/10", 10, true}, {"12/3", 3, true}, {"4", 4, false}, {"3/", 0, false},
                 {"", 0, false},     {"2/x", 0, false}, {" 7 / 5", 5, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(qtc::headerCount(QString::fromLatin1(c.header)), c.count) << c.header;
        EXPECT_EQ(qtc::headerHasCount(QString::fromLatin1(c.header)), c.hasCount) << c.header;
    }
    EXPECT_EQ(qtc::lineTime(QStringLiteral(" 09:05:30 ")), QStringLiteral("0905"));
    EXPECT_EQ(qtc::lineTime(QStringLiteral("12:34")), QStringLiteral("1234"));
    EXPECT_EQ(qtc::fourDigitTime(9, 5), QStringLiteral("0905"));
    EXPECT_EQ(qtc::maxEntries(QStringLiteral("hell-contest")), 5);
    EXPECT_EQ(qtc::maxEntries(QStringLiteral("WAEDXC CW")), 10);
}

// Who passes QTCs which way: in the WAE contest on CW and SSB a station
// outside Europe sends and a European receives; on RTTY both; elsewhere,
// or with the own continent not known, both.
TEST(QtcSides, ByContestModeAndContinent)
{
    const struct
    {
        const char* contest;
        bool digital;
        const char* continent;
        bool send, receive;
    } cases[] = {
        {"WAEDX Contest", false, "NA", true, false}, {"WAEDX Contest", false, "EU", false, true},
        {"waedx contest", false, "as", true, false}, {"WAEDX Contest", true, "NA", true, true},
        {"WAEDX Contest", true, "EU", true, true},   {"WAEDXC (NON EU) CW", false, "SA", true, false},
        {"WAEDX Contest", false, "", true, true},     {"HELL-CONTEST", false, "EU", true, true},
    };
    for (const auto& c : cases) {
        const qtc::Sides s = qtc::sides(QLatin1String(c.contest), c.digital, QLatin1String(c.continent));
        EXPECT_EQ(s.send, c.send) << c.contest << " " << c.continent << " " << c.digital;
        EXPECT_EQ(s.receive, c.receive) << c.contest << " " << c.continent << " " << c.digital;
    }
}

// Two lines are the same contact when call and serial number agree: one
// station worked on two bands is two contacts.
TEST(QtcSeries, RepeatedLineIsTheSameContactTwice)
{
    using L = qtc::QtcLine;
    auto line = [](const char* call, const char* nr) { return L{QStringLiteral("1200"), QLatin1String(call), QLatin1String(nr), {}, {}}; };
    const struct
    {
        std::vector<L> lines;
        std::pair<int, int> same;
    } cases[] = {
        {{line("DL1ABC", "5"), line("F5AA", "7"), line("DL1ABC", "17")}, {-1, -1}},
        {{line("DL1ABC", "5"), line("F5AA", "7"), line("dl1abc", "5 ")}, {0, 2}},
        {{line("", ""), line("", "")}, {-1, -1}},
        {{line("G3AA", "1"), line("F5AA", "2"), line("F5AA", "2"), line("G3AA", "1")}, {0, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtc::repeatedLine(c.lines), c.same) << c.lines.size();
}

TEST(QtcPracticeClock, StepsAndStartHour)
{
    struct Case
    {
        int hour, minute, step, hourAfter, minuteAfter;
    } cases[] = {{5, 58, 2, 6, 0}, {5, 58, 3, 6, 1}, {23, 59, 1, 24, 0}, {24, 57, 5, 1, 2}, {7, 10, 6, 7, 16}};
    for (const Case& c : cases) {
        int16_t h = static_cast<int16_t>(c.hour), m = static_cast<int16_t>(c.minute);
        qtc::clockStep(h, m, c.step);
        EXPECT_EQ(h, c.hourAfter) << c.hour << ":" << c.minute << "+" << c.step;
        EXPECT_EQ(m, c.minuteAfter) << c.hour << ":" << c.minute << "+" << c.step;
    }
    for (int d = 1; d <= 3; ++d) {
        auto fixed = [d](int) { return d; };
        EXPECT_EQ(qtc::startHour(QStringLiteral("00:30:00"), fixed), 1);
        EXPECT_EQ(qtc::startHour(QStringLiteral("02:10:00"), fixed), 1);
        EXPECT_EQ(qtc::startHour(QStringLiteral("14:10:00"), fixed), 14 - d);
    }
}

TEST(QtcPracticeCalls, MadeUpCallsHaveTheirShapeAndNoYOrZ)
{
    const QRegularExpression shape(QStringLiteral("^[KWN][A-X]?[1-9][A-X]{2,3}$"));
    // Every combination of extreme draws, then a deterministic sweep.
    for (int low = 0; low < 2; ++low) {
        auto extreme = [low](int n) { return low ? 1 : n; };
        EXPECT_TRUE(shape.match(qtc::madeUpCall(extreme)).hasMatch()) << qtc::madeUpCall(extreme).toStdString();
    }
    unsigned state = 7;
    auto lcg = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(n)) + 1;
    };
    for (int i = 0; i < 500; ++i) {
        const QString call = qtc::madeUpCall(lcg);
        ASSERT_TRUE(shape.match(call).hasMatch()) << call.toStdString();
    }
}

class QtcLogTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createLog(QStringLiteral("TEST.LG"));
    }
    // A scored contact: 1 point, no dupe, unless told otherwise.
    void contact(int nr, const QString& call, const QString& time, const QString& nrGiven, const QString& user2,
                 const QString& user3 = QStringLiteral("DL1AA"), double points = 1, bool dupe = false)
    {
        platform::Database db(log);
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Time, info2, user2, user3, Freq, Band, pts, dupe) "
                                  "VALUES (?, ?, ?, ?, ?, ?, '14025', '20', ?, ?)"),
                   {nr, call, time, nrGiven, user2, user3, points, dupe});
    }
    void qtcRow(int nr, const QString& prefix, const QString& call, const QString& user3, const QString& header)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, user3, Prefix, hisRST) VALUES (?, ?, ?, ?, ?)"),
                   {nr, call, user3, prefix, header});
    }
    QString own = QStringLiteral("DL1AA");
    QString log = QStringLiteral("TEST.LG");
};

TEST_F(QtcLogTest, SendingListFollowsTheLogAndThePartnersAllowance)
{
    contact(1, QStringLiteral("K1ABC"), QStringLiteral("09:05:30"), QStringLiteral("12"), own);
    contact(2, QStringLiteral("W9XY"), QStringLiteral("09:10:00"), QStringLiteral("13"), own);
    contact(3, QStringLiteral("N2QQ"), QStringLiteral("09:12:00"), QStringLiteral("14"), own);
    contact(4, QStringLiteral("UA9AB"), QStringLiteral("09:20:00"), QStringLiteral("2"), own); // the partner itself
    contact(5, QStringLiteral("VE3XX"), QStringLiteral("09:30:00"), QStringLiteral("15"), own);
    contact(6, QStringLiteral("JA1ZZ"), QStringLiteral("09:31:00"), QStringLiteral("16"), QStringLiteral("OH2BH"));
    // Contacts that did not count are none to report: a dupe, and one the
    // contest gave no points.
    contact(8, QStringLiteral("K1ABC"), QStringLiteral("09:40:00"), QStringLiteral("17"), own, own, 0, true);
    contact(9, QStringLiteral("DL5XX"), QStringLiteral("09:41:00"), QStringLiteral("18"), own, own, 0);

    qtc::SeriesList first = qtc::getCalls(QStringLiteral("TEST.LG"), own, QStringLiteral("UA9AB"),
                                          QStringLiteral("WAEDXC CW"), 0);
    EXPECT_EQ(first.serial, 1);
    ASSERT_EQ(first.lines.size(), 4u);
    EXPECT_EQ(first.headerCount, 4);
    EXPECT_EQ(first.lines[0].time, QStringLiteral("0905"));
    EXPECT_EQ(first.lines[0].call, QStringLiteral("K1ABC"));
    EXPECT_EQ(first.lines[0].nr, QStringLiteral("12"));
    EXPECT_EQ(first.lines[3].call, QStringLiteral("VE3XX"));

    // After a sent series 4/10 the next one is number 5, whatever the kept number.
    qtcRow(7, QStringLiteral("SQTC"), own, QStringLiteral("OH2BH"), QStringLiteral("4/10"));
    EXPECT_EQ(qtc::getCalls(QStringLiteral("TEST.LG"), own, QStringLiteral("UA9AB"), QStringLiteral("WAEDXC CW"), 0)
                  .serial,
              5);
}

TEST_F(QtcLogTest, PartnerAllowanceTable)
{
    struct Case
    {
        int given;
        const char* contest;
        size_t lines;
    } cases[] = {{10, "WAEDXC CW", 0}, {7, "WAEDXC CW", 3}, {7, "HELL-CONTEST", 0}, {3, "HELL-CONTEST", 2},
                 {0, "WAEDXC CW", 10}};
    for (const Case& c : cases) {
        log = QStringLiteral("T%1%2.LG").arg(c.given).arg(QString::fromLatin1(c.contest).left(4));
        logdb::createLog(log);
        int nr = 1;
        for (int i = 0; i < c.given; ++i, ++nr)
            contact(nr, QStringLiteral("G%1AA").arg(nr), QStringLiteral("10:00"), QString::number(nr),
                    QStringLiteral("UA9AB"));
        for (int i = 0; i < 12; ++i, ++nr)
            contact(nr, QStringLiteral("F%1BB").arg(nr), QStringLiteral("11:00"), QString::number(nr), own);
        const qtc::SeriesList s = qtc::getCalls(log, own, QStringLiteral("UA9AB"),
                                                QString::fromLatin1(c.contest), 3);
        EXPECT_EQ(s.lines.size(), c.lines) << c.given << " " << c.contest;
        EXPECT_EQ(s.headerCount, static_cast<int>(c.lines)) << c.given << " " << c.contest;
        EXPECT_EQ(s.serial, 3);
    }
}

TEST_F(QtcLogTest, EarlierTrafficInEitherDirection)
{
    contact(1, QStringLiteral("K1ABC"), QStringLiteral("09:05"), QStringLiteral("1"), own);
    qtcRow(2, QStringLiteral("RQTC"), QStringLiteral("OH2BH"), own, QStringLiteral("1/3"));
    qtcRow(3, QStringLiteral("SQTC"), own, QStringLiteral("UA9AB"), QStringLiteral("1/3"));
    EXPECT_EQ(qtc::checkLog(QStringLiteral("TEST.LG"), own, QStringLiteral("OH2BH")), QStringLiteral("YES"));
    EXPECT_EQ(qtc::checkLog(QStringLiteral("TEST.LG"), own, QStringLiteral("UA9AB")), QStringLiteral("YES"));
    EXPECT_EQ(qtc::checkLog(QStringLiteral("TEST.LG"), own, QStringLiteral("K1ABC")), QStringLiteral("No"));
    EXPECT_EQ(qtc::checkLog(QStringLiteral("TEST.LG"), own, QStringLiteral("x' OR '1'='1")), QStringLiteral("No"));
}

// The shipped WAE definition keeps the received serial in Count, not info2:
// the series still carries it, and saving marks exactly those contacts.
TEST_F(QtcLogTest, SerialKeptInCountIsSentAndMarked)
{
    platform::Database db(log);
    const auto add = [&](int nr, const char* call, const char* count) {
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Time, Count, user2, user3, Freq, Band, pts) "
                                  "VALUES (?, ?, '10:00', ?, ?, ?, '14025', '20', 1)"),
                   {nr, QString::fromLatin1(call), QString::fromLatin1(count), own, own});
    };
    add(1, "K1ABC", "7");
    add(2, "K1ABC", "31"); // the same station again on another band
    add(3, "W9XY", "8");
    qtc::SeriesList list = qtc::getCalls(log, own, QStringLiteral("UA9AB"), QStringLiteral("WAEDXC CW"), 0);
    ASSERT_EQ(list.lines.size(), 3u);
    EXPECT_EQ(list.lines[0].nr, QStringLiteral("7"));
    EXPECT_EQ(list.lines[1].nr, QStringLiteral("31"));
    EXPECT_EQ(list.lines[2].nr, QStringLiteral("8"));

    qtc::SaveRequest r;
    r.logPath = log;
    r.sent = true;
    r.contactCount = 3;
    r.ownCall = own;
    r.partner = QStringLiteral("UA9AB");
    r.header = QStringLiteral("1/2");
    r.lines = {list.lines[1], list.lines[2]};
    EXPECT_EQ(qtc::saveSeries(r).contactsMarked, 2);
    platform::Recordset rows =
        db.openSnapshot(QStringLiteral("SELECT NR, user2 FROM LOG WHERE NR <= 3 ORDER BY NR"));
    QStringList marks;
    for (; !rows.eof(); rows.MoveNext())
        marks << rows.field(QStringLiteral("user2")).toString();
    EXPECT_EQ(marks, (QStringList{own, QStringLiteral("UA9AB"), QStringLiteral("UA9AB")}));
}

TEST_F(QtcLogTest, AFailedRowStoresNothingOfTheSeries)
{
    contact(1, QStringLiteral("K1ABC"), QStringLiteral("09:05"), QStringLiteral("12"), own);
    contact(2, QStringLiteral("W9XY"), QStringLiteral("09:06"), QStringLiteral("13"), own);
    contact(3, QStringLiteral("N2QQ"), QStringLiteral("09:07"), QStringLiteral("14"), own);
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON LOG WHEN NEW.info2 = 'N2QQ' "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }
    qtc::SaveRequest r;
    r.logPath = QStringLiteral("TEST.LG");
    r.sent = true;
    r.contactCount = 3;
    r.ownCall = own;
    r.partner = QStringLiteral("UA9AB");
    r.header = QStringLiteral("1/3");
    r.lines = {{QStringLiteral("0905"), QStringLiteral("K1ABC"), QStringLiteral("12"), {}, {}},
               {QStringLiteral("0906"), QStringLiteral("W9XY"), QStringLiteral("13"), {}, {}},
               {QStringLiteral("0907"), QStringLiteral("N2QQ"), QStringLiteral("14"), {}, {}}};
    EXPECT_THROW(qtc::saveSeries(r), platform::RuntimeError);
    platform::Database db(QStringLiteral("TEST.LG"));
    platform::Recordset rows = db.openSnapshot(QStringLiteral("SELECT COUNT(*) AS N FROM LOG"));
    EXPECT_EQ(rows.field(QStringLiteral("N")).toInt(), 3);
    platform::Recordset marked = db.openSnapshot(QStringLiteral("SELECT COUNT(*) AS N FROM LOG WHERE user2 = ?"),
                                                 {QStringLiteral("UA9AB")});
    EXPECT_EQ(marked.field(QStringLiteral("N")).toInt(), 0);
}

}  // namespace qtcrulestest
