// The exchange-multiplier rules of the logging path over a fake set of score
// boxes: contest, own station, contact and worked string in; multiplier
// value, worked string, points and boxes out.
#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/rules/ExchangeMultRules.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/MainWindowSupport.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "rig/cat/RigState.h"
#include "ui/Controls.h"

#include <QHash>
#include <QLineEdit>

#include <functional>
#include <gtest/gtest.h>

namespace exchangemultrulestest {

using exchmult::Host;

class FakeBoxes : public Host
{
public:
    QString box(Box b) override { return boxes.value(b); }
    void setBox(Box b, const QString& text) override { boxes[b] = text; }
    QString contestText() override { return contest; }

    QHash<Box, QString> boxes;
    QString contest;
};

struct Case
{
    const char* what;
    QString contest;
    std::function<void()> setup;  // starts from: key "20", value "OH", USAStateCB on, points "3"
    const char* value;            // QsoCols entry 18 afterwards
    const char* worked;           // WorkedMults afterwards
    const char* mults;            // the multiplier box afterwards (starts "10")
    const char* points = "3";
    const char* bonus = "";
};

class ExchangeMultRulesTest : public ::testing::Test
{
protected:
    static void clear()
    {
        QsoCols.fill(QString());
        for (QString* s : {&WorkedMults, &MultKey, &OwnState, &MyEntity, &CurBand})
            s->clear();
        Info4Column = 0;
        USAStateCB = 0;
    }

    void check(const Case& c)
    {
        SCOPED_TRACE(c.what);
        clear();
        boxes = FakeBoxes();
        boxes.contest = c.contest;
        boxes.boxes[Host::Box::TotalMult] = QStringLiteral("10");
        MultKey = QStringLiteral("20");
        QsoCols[18] = QStringLiteral("OH");
        QsoCols[8] = QStringLiteral("3");
        USAStateCB = 1;
        CurBand = QStringLiteral("20");
        c.setup();
        exchmult::checkMoreS(boxes);
        EXPECT_EQ(QsoCols[18], QString::fromLatin1(c.value));
        EXPECT_EQ(WorkedMults, QString::fromLatin1(c.worked));
        EXPECT_EQ(boxes.box(Host::Box::TotalMult), QString::fromLatin1(c.mults));
        EXPECT_EQ(QsoCols[8], QString::fromLatin1(c.points));
        EXPECT_EQ(boxes.box(Host::Box::Bonus), QString::fromLatin1(c.bonus));
    }

    FakeBoxes boxes;
};

TEST_F(ExchangeMultRulesTest, RulesByContest)
{
    const Case cases[] = {
        {"a new value counts once", "ANY TEST", [] {}, "OH", "@20OH^", "11"},
        {"a value already worked counts nothing", "ANY TEST", [] { WorkedMults = QStringLiteral("@20OH^"); }, "OH",
         "@20OH^", "10"},
        {"an empty value is taken from the info4 column", "ANY TEST",
         [] {
             QsoCols[18].clear();
             Info4Column = 11;
             QsoCols[11] = QStringLiteral("MA");
         },
         "MA", "@20MA^", "11"},
        {"a blank value stops", "ANY TEST", [] { QsoCols[18] = QStringLiteral(" "); }, " ", "", "10"},
        {"a value that is no multiplier stops", "ANY TEST", [] { USAStateCB = 0; }, "OH", "", "10"},
        {"CWT counts once per contest", " cwt ", [] {}, "OH", "@OH^", "11"},
        {"7QP from outside the region clears a state", "7QP",
         [] {
             OwnState = QStringLiteral("OH");
             QsoCols[18] = QStringLiteral(" AZ ");
         },
         "", "", "10", "0"},
        {"7QP from Arizona keeps the state", "7QP", [] { OwnState = QStringLiteral("AZ"); }, "OH", "@20OH^", "11"},
        {"7QP county code is never cleared", "7QP", [] { QsoCols[18] = QStringLiteral("AZMAR"); }, "AZMAR",
         "@20AZMAR^", "11"},
        {"WWPMC with its capitals: a number stops", "WWPMC", [] { QsoCols[18] = QStringLiteral("12"); }, "12", "",
         "10"},
        {"wwpmc in lower case counts a number", "wwpmc", [] { QsoCols[18] = QStringLiteral("12"); }, "12", "@2012^",
         "11"},
        {"Hungarian DX Contest: a number stops", "Hungarian DX Contest", [] { QsoCols[18] = QStringLiteral("7"); },
         "7", "", "10"},
        {"BUCHAREST outside YO stops", "BUCHAREST", [] { QsoCols[25] = QStringLiteral("DL"); }, "OH", "", "10"},
        {"BUCHAREST in YO counts", "BUCHAREST", [] { QsoCols[25] = QStringLiteral("YO"); }, "OH", "@20OH^", "11"},
        {"RAC: a province counts per mode", "RAC CANADA DAY CONTEST", [] { QsoCols[3] = QStringLiteral(" CW "); },
         "OH", "@20CWOH^", "11"},
        {"RAC: a serial number never counts", "RAC CANADA WINTER CONTEST",
         [] { QsoCols[18] = QStringLiteral("015"); }, "015", "", "10"},
        {"RAC key must be the whole name", "RAC CANADA DAY CONTEST 2026", [] { QsoCols[3] = QStringLiteral("CW"); },
         "OH", "@20OH^", "11"},
        {"BLACK SEA club members share one multiplier", "BLACK SEA",
         [] { QsoCols[18] = QStringLiteral("BSCC"); }, "XXXX", "@20XXXX^", "11"},
        {"RSGB 1.8 on 160: extra points and score", "RSGB 1.8 MHZ",
         [] { CurBand = QStringLiteral("160"); }, "OH", "@20OH^", "1"},
        {"RSGB 1.8 on 80 only registers", "RSGB 1.8 MHZ", [] { CurBand = QStringLiteral("80"); }, "OH", "@20OH^",
         "1"},
        {"SKCC C, T and S", "SKCC WES", [] { QsoCols[18] = QStringLiteral("CTS"); }, "CTS", "@20CTS^", "10", "3",
         "30"},
        {"SKCC small letters add nothing", "SKCC WES", [] { QsoCols[18] = QStringLiteral("cts"); }, "cts",
         "@20cts^", "10", "3", ""},
        {"UFT HF NM in column 11", "UFT HF", [] { QsoCols[11] = QStringLiteral("NM"); }, "OH", "@20OH^", "10"},
        {"UFT HF NM in column 10", "UFT HF", [] { QsoCols[10] = QStringLiteral("NM"); }, "OH", "@20OH^", "10"},
        {"the club contest: NM in column 11", contestcalls::ClubContestKey,
         [] { QsoCols[11] = QStringLiteral("NM"); }, "OH", "@20OH^", "10"},
        {"COUNTY H: DX scores nothing", "COUNTY HUNTERS", [] { QsoCols[10] = QStringLiteral("DX"); }, "OH",
         "@20OH^", "10", "0"},
        {"REF CONTEST: a department number stops", "REF CONTEST", [] { QsoCols[10] = QStringLiteral("75"); }, "OH",
         "@20OH^", "10"},
        {"WAB HF neither side in G", "WAB HF",
         [] {
             MyEntity = QStringLiteral("DL");
             QsoCols[25] = QStringLiteral("F");
         },
         "OH", "@20OH^", "10"},
        {"WAB HF a G on one side", "WAB HF",
         [] {
             MyEntity = QStringLiteral("DL");
             QsoCols[25] = QStringLiteral("GW");
         },
         "OH", "@20OH^", "11"},
    };
    for (const Case& c : cases)
        check(c);
}

TEST_F(ExchangeMultRulesTest, RsgbTopBandScoreOn160)
{
    clear();
    boxes.contest = QStringLiteral("RSGB 1.8");
    boxes.boxes[Host::Box::TotalPoints] = QStringLiteral("100");
    boxes.boxes[Host::Box::PPower] = QStringLiteral("10");
    MultKey = QStringLiteral("160");
    QsoCols[18] = QStringLiteral("G");
    USAStateCB = 1;
    CurBand = QStringLiteral("160");
    exchmult::checkMoreS(boxes);
    EXPECT_EQ(boxes.box(Host::Box::PPower), QStringLiteral("15"));
    EXPECT_EQ(boxes.box(Host::Box::TotalScore), QStringLiteral("115"));
    EXPECT_EQ(boxes.box(Host::Box::TotalMult), QStringLiteral("1"));
}

TEST_F(ExchangeMultRulesTest, UbaSpringWeighsSectionsAndCountries)
{
    struct Uba
    {
        const char* what;
        const char* section;  // column 11
        const char* entity;   // column 25
        const char* own;      // MyEntity
        const char* worked;   // WorkedMults before
        const char* after;
        const char* mults;
    };
    const Uba cases[] = {
        {"a listed section counts 3", "ARC", "ON_", "ON_", "", "@ARC^", "3"},
        {"XXX is in the list", "XXX", "ON_", "ON_", "", "@XXX^", "3"},
        {"UAB counts 1", "UAB", "ON_", "ON_", "", "@UAB^", "1"},
        {"a part of an abbreviation is a section", "AA", "ON_", "ON_", "", "@AA^", "3"},
        {"an empty exchange is a section", "", "ON_", "ON_", "", "@^", "3"},
        {"a worked section counts nothing", "ARC", "ON_", "ON_", "@ARC^", "@ARC^", ""},
        {"Belgium without a section counts its country once", "ZZZ", "ON_", "DL", "", "@ON_^", "1"},
        {"Belgium already counted", "ZZZ", "ON_", "DL", "@ON_^", "@ON_^", ""},
        {"another country from outside counts nothing", "ZZZ", "DL", "F", "", "", ""},
        {"another country from Belgium counts", "ZZZ", "DL", "ON_", "", "@DL^", "1"},
    };
    for (const Uba& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        boxes = FakeBoxes();
        boxes.contest = QStringLiteral("UBA SPRING CW");
        MultKey = QStringLiteral("20");
        QsoCols[18] = QStringLiteral("value");
        QsoCols[11] = QString::fromLatin1(c.section);
        QsoCols[25] = QString::fromLatin1(c.entity);
        MyEntity = QString::fromLatin1(c.own);
        WorkedMults = QString::fromLatin1(c.worked);
        exchmult::checkMoreS(boxes);
        EXPECT_EQ(WorkedMults, QString::fromLatin1(c.after));
        EXPECT_EQ(boxes.box(Host::Box::TotalMult), QString::fromLatin1(c.mults));
    }
}

TEST_F(ExchangeMultRulesTest, CqcWinterQsoSecondColumn)
{
    struct Cqc
    {
        const char* what;
        const char* c11;
        const char* c12;
        const char* worked;
        const char* after;
        const char* mults;
    };
    const Cqc cases[] = {
        // The value token goes in first; a repeat of column 11 right at the
        // end counts once more; column 12 is registered and the walk stops.
        {"new value and new second column", "JIM", "NY", "", "@20OH^@20NY^", ""},
        {"column 12 equal to the value just entered stops", "JIM", "OH", "", "@20OH^", ""},
        {"column 11 at the end counts again", "OH", "NY", "", "@20OH^^@20NY^", "1"},
        {"an empty column 11 matches any closing caret", "", "NY", "", "@20OH^^@20NY^", "1"},
        {"a W in column 12 stops", "JIM", "WA", "", "@20OH^", ""},
        {"column 12 already worked stops", "JIM", "NY", "@20NY^", "@20NY^@20OH^", ""},
    };
    for (const Cqc& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        boxes = FakeBoxes();
        boxes.contest = QStringLiteral("CQC WINTER QSO PARTY");
        MultKey = QStringLiteral("20");
        QsoCols[18] = QStringLiteral("OH");
        QsoCols[11] = QString::fromLatin1(c.c11);
        QsoCols[12] = QString::fromLatin1(c.c12);
        USAStateCB = 1;
        WorkedMults = QString::fromLatin1(c.worked);
        exchmult::checkMoreS(boxes);
        EXPECT_EQ(WorkedMults, QString::fromLatin1(c.after));
        EXPECT_EQ(boxes.box(Host::Box::TotalMult), QString::fromLatin1(c.mults));
    }
}

// The main window's own operation reads its contest box and writes its
// multiplier box.
class CheckMoreSTest : public qvktest::MainWindowTest
{
};

TEST_F(CheckMoreSTest, CountsOnTheMainWindowsMultiplierBox)
{
    main_->ContestCombo->addItem(QStringLiteral("ANY TEST"));
    main_->ContestCombo->setCurrentIndex(main_->ContestCombo->count() - 1);
    main_->TotalMult->setText(QStringLiteral("4"));
    MultKey = QStringLiteral("40");
    QsoCols[18] = QStringLiteral("TX");
    USAStateCB = 1;
    WorkedMults.clear();
    main_->CheckMoreS();
    EXPECT_EQ(WorkedMults, QStringLiteral("@40TX^"));
    EXPECT_EQ(main_->TotalMult->text(), QStringLiteral("5"));
    main_->CheckMoreS();
    EXPECT_EQ(main_->TotalMult->text(), QStringLiteral("5"));
}

}  // namespace exchangemultrulestest
