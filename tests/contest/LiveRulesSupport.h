#pragma once
// A small fake host for the live rule tables and the contact builders the
// rule tests share: each case starts from cleared inputs, with points "6".
#include "contest/definitions/ContestState.h"
#include "contest/rules/LiveScoring.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "rig/cat/RigState.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <gtest/gtest.h>

namespace livetest {

using livescore::Host;

class FakeHost : public Host
{
public:
    QString box(Box b) override { return boxes.value(b); }
    void setBox(Box b, const QString& text) override { boxes[b] = text; }
    QString contestText() override { return contest; }
    bool isIn(Country c, const QString& call) override
    {
        if (c == Country::Japan)
            return japanese.contains(call);
        if (c == Country::Usa)
            return american.contains(call);
        if (c == Country::Canada)
            return canadian.contains(call);
        return false;
    }
    void adjMult(const QString& band) override
    {
        ++counted;
        lastBand = band;
    }

    QHash<Box, QString> boxes;
    QString contest;
    QSet<QString> japanese, american, canadian;
    int counted = 0;
    QString lastBand;
};

// Everything the rows read, cleared so each case starts from nothing.
inline void clearInputs()
{
    QsoCols.fill(QString());
    for (QString* s : {&WorkedMults, &MyEntity, &WorkedEntity, &StationContinent, &MyContinent, &OwnItuZone,
                       &OwnCqZone, &OwnCall, &OwnGrid, &CurBand, &PhraseTarget, &PhraseLetters, &FKeyMessage(9)})
        s->clear();
    GridLength = 4;
    PutCell = 0;
}

// A contact: call, band, mode, entity and continent of the worked station.
inline void contact(const char* call, const char* entity = "", const char* continent = "", const char* band = "20",
             const char* mode = "CW")
{
    QsoCols[4] = QString::fromLatin1(call);
    QsoCols[1] = QString::fromLatin1(band);
    QsoCols[3] = QString::fromLatin1(mode);
    QsoCols[25] = QString::fromLatin1(entity);
    WorkedEntity = QsoCols[25];
    QsoCols[51] = QString::fromLatin1(continent);
    StationContinent = QsoCols[51];
    CurBand = QsoCols[1];
}

inline void own(const char* entity, const char* continent)
{
    MyEntity = QString::fromLatin1(entity);
    MyContinent = QString::fromLatin1(continent);
}

inline void exchange(const char* c7, const char* c10, const char* c11, const char* c12)
{
    QsoCols[7] = QString::fromLatin1(c7);
    QsoCols[10] = QString::fromLatin1(c10);
    QsoCols[11] = QString::fromLatin1(c11);
    QsoCols[12] = QString::fromLatin1(c12);
}

struct Case
{
    const char* what;
    QString contest;
    std::function<void()> setup;  // own station and contact; points start at "6"
    const char* points;
    const char* worked = "";  // WorkedMults afterwards
    const char* bonus = "";   // the bonus box afterwards
    int counted = 0;          // multipliers counted
    bool ended = false;       // the run was ended
};

class LiveRowsFixture : public ::testing::Test
{
protected:
    void SetUp() override { clearInputs(); }

    // Runs the tables in the order the live scoring takes them.
    livescore::Run run(const QString& contest, const QString& scope = QString())
    {
        host.contest = contest;
        livescore::Run r(host, contest, QString(), scope);
        livescore::runRows(r, livescore::rowsNogaToLowPowerSpring());
        livescore::runRows(r, livescore::rowsRopocoToRussian160());
        livescore::runRows(r, livescore::rowsStatePartiesToAgcw());
        return r;
    }

    void check(const Case& c)
    {
        SCOPED_TRACE(c.what);
        clearInputs();
        host = FakeHost();
        QsoCols[8] = QStringLiteral("6");
        c.setup();
        const livescore::Run r = run(c.contest);
        EXPECT_EQ(QsoCols[8], QString::fromLatin1(c.points));
        EXPECT_EQ(WorkedMults, QString::fromLatin1(c.worked));
        EXPECT_EQ(host.boxes.value(Host::Box::Bonus), QString::fromLatin1(c.bonus));
        EXPECT_EQ(host.counted, c.counted);
        EXPECT_EQ(r.ended, c.ended);
    }

    FakeHost host;
};

}  // namespace livetest
