// The log browser's rules: the search each set of inputs runs, read against a
// small log (a quote in the typed values is searched like any other text),
// the printed list's lines, and the marking of every contact marked for a
// QSL card, which changes all or nothing.
#include "TestSupport.h"

#include "log/LogBrowse.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <QDate>
#include <gtest/gtest.h>

using logbrowse::QslBox;
using logbrowse::Search;
using platform::Database;

namespace {

class LogBrowseTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createLog(QStringLiteral("TEST.LG"));
        Database db(QStringLiteral("TEST.LG"));
        // NR, call, name, date, time, operator, qsl, sent, received
        struct Row
        {
            int nr;
            const char* call;
            const char* name;
            int day;
            const char* time;
            const char* op;
            int qsl, sent, rcvd;
        } rows[] = {
            {1, "W1AW", "Hiram", 2, "12:00:00", "K1ABC", -1, 0, 0},
            {2, "DL1ABC", "O'Brien", 1, "10:00:00", "O'NEIL", 0, -1, 0},
            {3, "G4XYZ", "Peter", 1, "09:00:00", "K1ABC", 0, -1, -1},
            {4, "JA1AAA", "Taro", 3, "08:00:00", "N2CD", -1, 0, -1},
            {5, "VE3ZZ", "Zed", 1, "11:00:00", "o'neil", 0, 0, -1},
        };
        for (const Row& r : rows)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name, Date, Time, Operator, qsl, QSLSent, Contest) "
                                      "VALUES (?,?,?,?,?,?,?,?,?)"),
                       {r.nr, QString::fromLatin1(r.call), QString::fromLatin1(r.name), QDate(2024, 5, r.day),
                        QString::fromLatin1(r.time), QString::fromLatin1(r.op), r.qsl, r.sent, r.rcvd});
        db.close();
    }

    // The NR of the contacts a plan lists, in its order.
    QList<int> numbers(const logbrowse::SearchPlan& p)
    {
        Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openDynaset(p.query.sql, p.query.params);
        QList<int> out;
        for (int i = 0; i < rs.RecordCount(); ++i) {
            rs.setAbsolutePosition(i);
            out << rs.field(QStringLiteral("NR")).toInt();
        }
        return out;
    }

    QList<int> flags(int nr)
    {
        Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT qsl, QSLSent FROM LOG WHERE NR = ?"), {nr});
        return {rs.field(0).toInt(), rs.field(1).toInt()};
    }
};

TEST_F(LogBrowseTest, InputsChooseTheSearchAndItsOrder)
{
    struct Case
    {
        const char* what;
        logbrowse::SearchInputs in;
        Search search;
        QList<int> nrs; // in order; empty: order not fixed, see sorted
        bool clearsAlpha;
    } cases[] = {
        {"listing by date and time", {{}, {}, {}, QslBox::None, false, false}, Search::Listing, {3, 2, 5, 1, 4}, false},
        {"listing by call", {{}, {}, {}, QslBox::None, true, false}, Search::Listing, {2, 3, 4, 5, 1}, false},
        {"listing by number, highest first", {{}, {}, {}, QslBox::None, false, true}, Search::Listing, {5, 4, 3, 2, 1}, false},
        {"both order boxes: by number", {{}, {}, {}, QslBox::None, true, true}, Search::Listing, {5, 4, 3, 2, 1}, false},
        {"one operator with a quote, any case", {{}, {}, "O'NEIL", QslBox::None, false, false}, Search::Listing, {2, 5}, false},
        {"operator and numeric order", {{}, {}, "K1ABC", QslBox::None, false, true}, Search::Listing, {3, 1}, false},
        {"call at or after a prefix", {"ja", {}, {}, QslBox::Marked, true, false}, Search::Contact, {}, true},
        {"call with a quote and operator", {"b'", {}, "K1ABC", QslBox::None, false, false}, Search::Contact, {}, true},
        {"name with a quote, by name", {{}, "o'b", "N2CD", QslBox::None, false, false}, Search::Company, {2, 3, 4, 5}, true},
        {"marked for QSL, by date", {{}, {}, {}, QslBox::Marked, false, true}, Search::Qsl, {1, 4}, false},
        {"marked for QSL, by call", {{}, {}, {}, QslBox::Marked, true, false}, Search::Qsl, {4, 1}, false},
        {"sent", {{}, {}, {}, QslBox::Sent, false, false}, Search::Qsl1, {3, 2}, false},
        {"received, one operator", {{}, {}, "k1abc", QslBox::Received, false, false}, Search::Qsl2, {3}, false},
        {"sent not received", {{}, {}, {}, QslBox::SentNotReceived, false, true}, Search::QslSnr, {2}, false},
        {"received not sent", {{}, {}, {}, QslBox::ReceivedNotSent, false, false}, Search::QslRns, {5, 4}, false},
        {"not sent, operator with a quote", {{}, {}, "O'Neil", QslBox::NotSent, false, false}, Search::Qsl4, {5}, false},
    };
    for (const Case& c : cases) {
        const logbrowse::SearchPlan p = logbrowse::plan(c.in);
        EXPECT_EQ(p.search, c.search) << c.what;
        EXPECT_EQ(p.clearsAlphaOrder, c.clearsAlpha) << c.what;
        // No typed value is ever part of the query's text.
        for (const QString& typed : {c.in.call, c.in.name, c.in.op})
            if (!typed.isEmpty()) {
                EXPECT_FALSE(p.query.sql.contains(typed, Qt::CaseInsensitive)) << c.what;
            }
        QList<int> got;
        ASSERT_NO_THROW(got = numbers(p)) << c.what;
        if (!c.nrs.isEmpty()) {
            EXPECT_EQ(got, c.nrs) << c.what;
            continue;
        }
        std::sort(got.begin(), got.end());
        // Every call from JA on (the QSL box ignored), or the operator's calls.
        const QList<int> expected = c.in.op.isEmpty() ? QList<int>{1, 4, 5} : QList<int>{1, 3};
        EXPECT_EQ(got, expected) << c.what;
    }
}

TEST_F(LogBrowseTest, GeneralListingTakesEveryNamedContactWithAnEmptyName)
{
    EXPECT_EQ(numbers(logbrowse::generalSearch(QString())), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(numbers(logbrowse::generalSearch(QStringLiteral("Q"))), (QList<int>{4, 5}));
}

TEST_F(LogBrowseTest, NewLogsHaveTheBrowseIndexesAndOldOnesGetThem)
{
    const auto indexNames = [](const QString& log) {
        Database db(log);
        platform::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'LOG' ORDER BY name"));
        QStringList names;
        for (int i = 0; i < rs.RecordCount(); ++i) {
            rs.setAbsolutePosition(i);
            names << rs.field(0).toString();
        }
        return names;
    };
    const QStringList wanted{"LOG_Operator", "LOG_QSLSent", "LOG_QslRcvd", "LOG_name", "LOG_qsl"};
    for (const QString& n : wanted)
        EXPECT_TRUE(indexNames(QStringLiteral("TEST.LG")).contains(n)) << n.toStdString();
    qvktest::makeLogWithoutCount(path(QStringLiteral("OLD.LG")));
    logdb::addBrowseIndexes(QStringLiteral("OLD.LG"));
    logdb::addBrowseIndexes(QStringLiteral("OLD.LG")); // a second time changes nothing
    for (const QString& n : wanted)
        EXPECT_TRUE(indexNames(QStringLiteral("OLD.LG")).contains(n)) << n.toStdString();
}

TEST_F(LogBrowseTest, MarkAllSentChangesEveryMarkedContact)
{
    EXPECT_EQ(logbrowse::markAllSent(QStringLiteral("TEST.LG")), 2);
    EXPECT_EQ(flags(1), (QList<int>{0, -1}));
    EXPECT_EQ(flags(4), (QList<int>{0, -1}));
    EXPECT_EQ(flags(5), (QList<int>{0, 0}));
    EXPECT_EQ(logbrowse::markAllSent(QStringLiteral("TEST.LG")), 0);
}

TEST_F(LogBrowseTest, MarkAllSentChangesNothingWhenOneContactFails)
{
    {
        Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, qsl, QSLSent) VALUES (6, 'K9X', -1, 0)"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, qsl, QSLSent) VALUES (7, 'K9Y', -1, 0)"));
        // The third marked contact (NR 6) can not be changed.
        db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON LOG WHEN old.NR = 6 "
                                  "BEGIN SELECT RAISE(ABORT, 'record is locked'); END"));
        db.close();
    }
    EXPECT_THROW(logbrowse::markAllSent(QStringLiteral("TEST.LG")), platform::RuntimeError);
    for (int nr : {1, 4, 6, 7})
        EXPECT_EQ(flags(nr), (QList<int>{-1, 0})) << nr;
}

TEST_F(LogBrowseTest, MarkValuesOfTheThreeButtons)
{
    const auto m1 = logbrowse::markValues(logbrowse::MarkButton::SendQsl);
    EXPECT_EQ(m1.qsl, -1);
    EXPECT_EQ(m1.sent, 0);
    EXPECT_FALSE(m1.received.isValid());
    const auto m2 = logbrowse::markValues(logbrowse::MarkButton::Sent);
    EXPECT_EQ(m2.qsl, 0);
    EXPECT_EQ(m2.sent, -1);
    const auto m3 = logbrowse::markValues(logbrowse::MarkButton::Received);
    EXPECT_FALSE(m3.qsl.isValid());
    EXPECT_FALSE(m3.sent.isValid());
    EXPECT_EQ(m3.received, -1);
}

TEST(LogBrowsePrint, LinesColumnsAndPageBreaks)
{
    QList<logbrowse::PrintedContact> contacts{
        {"W1AW", "Hiram", "Newington"},
        {"", "nobody", "skipped: no call"},
        {"VP2E/W1ABCD", "Long", "Call"},
        {"K1A", "A name of more than 25 chars", "Town"},
    };
    const QStringList lines = logbrowse::printedList(contacts);
    const auto at = [](const QString& text, int width) { return text.leftJustified(width, u' '); };
    const QStringList expected{
        "Call            Name                  Address",
        QString(85, u'-'),
        at("W1AW", 9) + at("Hiram", 25) + "Newington",
        "VP2E/W1ABCD",
        at("", 9) + at("Long", 25) + "Call",
        at("K1A", 9) + "A name of more than 25 chars",
        at("", 34) + "Town",
        "\f",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(logbrowse::printedList({}), (QStringList{expected[0], expected[1], "\f"}));

    // 120 contacts: form feeds before contacts 50 and 100 and after the last.
    QList<logbrowse::PrintedContact> many;
    for (int i = 1; i <= 120; ++i)
        many.append({QStringLiteral("K%1").arg(i), QStringLiteral("N"), QStringLiteral("Q")});
    const QStringList list = logbrowse::printedList(many);
    QList<int> feeds;
    for (int i = 0; i < list.size(); ++i)
        if (list[i] == QLatin1String("\f"))
            feeds << i;
    EXPECT_EQ(feeds, (QList<int>{2 + 49, 2 + 49 + 1 + 50, int(list.size()) - 1}));
    EXPECT_TRUE(list[feeds[0] + 1].startsWith(QLatin1String("K50 ")));
}

} // namespace
