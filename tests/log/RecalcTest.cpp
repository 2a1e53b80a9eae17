// "Recalculate all Points": the replay of every record through the entry
// path, the error file, the keyer route chosen by a record's mode.
#include "TestSupport.h"

#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "log/Recalc.h"
#include "platform/db/Database.h"

#include <QRegularExpression>
#include <QStringList>
#include <set>

namespace {

// The entry path as a list of what the pass did.
class FakeHost : public recalc::Host
{
public:
    std::set<int> shown{7, 10};
    int count = 0;
    int stopAfter = -1; // records done before the operator presses Escape
    QStringList done;

    bool stopRequested() override { return stopAfter >= 0 && calls >= stopAfter; }
    int contactCount() override { return count; }
    void clearEntry() override { QsoCols[4].clear(); }
    void setAddress(const QString& a) override { done << QStringLiteral("address ") + a; }
    void setFrequency(const QString& f) override { done << QStringLiteral("freq ") + f; }
    void setMode(const QString& m, const recalc::ModeChoice& c) override
    {
        done << QStringLiteral("mode ") + m + u' ' + c.rigMode;
    }
    void setBand(const QString& b) override { done << QStringLiteral("band ") + b; }
    void showEntry() override {}
    void enterCall(const QString& call) override
    {
        ++calls;
        QsoCols[4] = call;
        done << QStringLiteral("call ") + call + QStringLiteral(" nr ") + RecalcNR;
    }
    void setReports(const QString& his, const QString& my) override { done << QStringLiteral("rst ") + his + u'/' + my; }
    bool columnVisible(int column) override { return shown.count(column) != 0; }
    void setColumn(int column, const QString& v) override
    {
        done << QStringLiteral("col%1 ").arg(column) + v;
    }
    void pressEnter(int column) override { done << QStringLiteral("enter %1").arg(column); }
    void processEvents() override {}

    int calls = 0;
};

class RecalcTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createLog(QStringLiteral("TEST.LG"));
    }
    void add(int nr, const char* call, const QVariant& info, const QVariant& info1, const char* mode = "CW")
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Freq, Band, mode, info, Info1, hisRST, myRST) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {nr, QLatin1String(call), QStringLiteral("14025"), QStringLiteral("20"), QLatin1String(mode), info,
                    info1, QStringLiteral("599"), QStringLiteral("579")});
    }
    QStringList enters(const FakeHost& h) const { return h.done.filter(QRegularExpression(QStringLiteral("^(call|enter)"))); }
    const std::array<QString, 4> fields{QStringLiteral(" info "), QStringLiteral("Info1"), QStringLiteral("Info2"),
                                        QStringLiteral("Info3")};
};

}  // namespace

TEST_F(RecalcTest, EveryRecordOnceInTableOrderWithEnterInTheLastShownColumn)
{
    add(1, "K1AAA", "1", "A");
    add(2, "K2BBB", "2", "B");
    add(3, "K3CCC", "3", "C");
    FakeHost h;
    h.count = 3;
    const recalc::Result r = recalc::run(QStringLiteral("TEST.LG"), fields, h);
    EXPECT_EQ(r.rescored, 3);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(enters(h), (QStringList{QStringLiteral("call K1AAA nr 1"), QStringLiteral("enter 10"),
                                      QStringLiteral("call K2BBB nr 2"), QStringLiteral("enter 10"),
                                      QStringLiteral("call K3CCC nr 3"), QStringLiteral("enter 10")}));
    EXPECT_TRUE(h.done.contains(QStringLiteral("col7 1")));
    EXPECT_TRUE(h.done.contains(QStringLiteral("col10 C")));
    EXPECT_TRUE(h.done.contains(QStringLiteral("mode CW CW")));
    EXPECT_TRUE(h.done.contains(QStringLiteral("rst 599/579")));
    EXPECT_EQ(RedoErrorCount, 0);
    EXPECT_FALSE(exists(QStringLiteral("REDOPOINTS.ERR")));
}

TEST_F(RecalcTest, WhichColumnGetsEnter)
{
    add(1, "K1AAA", "1", "A");
    const struct
    {
        std::set<int> shown;
        const char* enter; // "" = only the call field's Enter
    } rows[] = {
        {{7}, "enter 7"},            // Col10 hidden: Enter in Col7
        {{7, 10, 11, 12}, ""},       // all shown, Info2 and Info3 empty: a data error, no Enter
        {{}, ""},                    // no exchange column: the call's Enter only
        {{10}, "enter 10"},
    };
    for (const auto& row : rows) {
        FakeHost h;
        h.count = 1;
        h.shown = row.shown;
        recalc::run(QStringLiteral("TEST.LG"), fields, h);
        const QStringList e = enters(h);
        EXPECT_EQ(e.value(0), QLatin1String("call K1AAA nr 1"));
        EXPECT_EQ(e.value(1), QLatin1String(row.enter));
    }
}

TEST_F(RecalcTest, MissingExchangeIsListedOncePerRecordAndAFreshPassStartsTheFileAgain)
{
    add(1, "K1AAA", "1", "A");
    add(2, "K2BBB", QVariant(), "B");
    add(3, "K3CCC", "3", "");
    add(4, "K4DDD", "4", "D");
    FakeHost h;
    h.count = 4;
    const recalc::Result r = recalc::run(QStringLiteral("TEST.LG"), fields, h);
    EXPECT_EQ(r.rescored, 2);
    EXPECT_EQ(RedoErrorCount, 2);
    EXPECT_EQ(RedoErrorList, QLatin1String("@2^@3^"));
    EXPECT_EQ(QString::fromLatin1(readFile(QStringLiteral("REDOPOINTS.ERR"))),
              QLatin1String("2 K2BBB has missing or invalid data\n3 K3CCC has missing or invalid data\n"));
    EXPECT_TRUE(enters(h).contains(QStringLiteral("call K2BBB nr 2")));

    // A second pass with one error replaces the file.
    platform::Database db(QStringLiteral("TEST.LG"));
    db.execute(QStringLiteral("UPDATE LOG SET info = ? WHERE NR = ?"), {QStringLiteral("2"), 2});
    db.close();
    FakeHost again;
    again.count = 4;
    recalc::run(QStringLiteral("TEST.LG"), fields, again);
    EXPECT_EQ(RedoErrorCount, 1);
    EXPECT_EQ(QString::fromLatin1(readFile(QStringLiteral("REDOPOINTS.ERR"))),
              QLatin1String("3 K3CCC has missing or invalid data\n"));
}

TEST_F(RecalcTest, ContactCountEscapeAndAnEmptyLogEndThePass)
{
    add(1, "K1AAA", "1", "A");
    add(2, "K2BBB", "2", "B");
    add(3, "K3CCC", "3", "C");
    FakeHost fewer;
    fewer.count = 2;
    EXPECT_EQ(recalc::run(QStringLiteral("TEST.LG"), fields, fewer).rescored, 2);

    FakeHost escaped;
    escaped.count = 3;
    escaped.stopAfter = 1;
    const recalc::Result r = recalc::run(QStringLiteral("TEST.LG"), fields, escaped);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.rescored, 1);

    logdb::createLog(QStringLiteral("EMPTY.LG"));
    FakeHost none;
    none.count = 5;
    EXPECT_EQ(recalc::run(QStringLiteral("EMPTY.LG"), fields, none).rescored, 0);
    EXPECT_TRUE(none.done.isEmpty());
}

TEST(RecalcRules, ModeOfARecordChoosesTheRouteAndRigMode)
{
    using Route = recalc::ModeChoice::Route;
    const struct
    {
        const char* mode;
        Route route;
        const char* rig;
    } rows[] = {
        {"PSK31", Route::Digital, "USB"}, {"RY", Route::Digital, "LSB"}, {" CW ", Route::Cw, "CW"},
        {"SSB", Route::Phone, "USB"},     {"PH", Route::Phone, "USB"},     {"FT8", Route::Phone, "USB"},
        {"FT4", Route::Phone, "USB"},     {"FT2", Route::Unchanged, ""},   {"AM", Route::Unchanged, ""},
        {"", Route::Unchanged, ""},
    };
    for (const auto& r : rows) {
        const recalc::ModeChoice c = recalc::modeChoiceOf(QLatin1String(r.mode));
        EXPECT_EQ(c.route, r.route) << r.mode;
        EXPECT_EQ(c.rigMode, QLatin1String(r.rig)) << r.mode;
    }
}

TEST(RecalcRules, ErrorQuestionCountsInWords)
{
    const QString tail = QStringLiteral("Check the error file named REDOPOINTS.ERR in the QVK folder. Shall I open the error file?");
    EXPECT_EQ(recalc::errorQuestion(1), QStringLiteral("There was 1 error. ") + tail);
    EXPECT_EQ(recalc::errorQuestion(3), QStringLiteral("There were 3 errors. ") + tail);
}
