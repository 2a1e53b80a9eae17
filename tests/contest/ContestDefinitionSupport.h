#pragma once
// The shipped contest definitions, read from the built CONTEST.MDB, and a
// fixture that enters a contact for a defined contest through the live
// scoring: the contest's name picks its rule rows exactly as the entry
// screen's scoring does, so a definition whose name misses its rule's key
// shows up as wrong points. Points start at "6" (the definition's default
// points, which the rule rows overwrite).
#include "LiveRulesSupport.h"

#include "contest/definitions/ContestRecord.h"
#include "TestSupport.h"
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestSettings.h"
#include "contest/rules/ExchangeMultRules.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QHash>
#include <QMap>

namespace contestdefs {

// Every record of the shipped CONTEST.MDB: name -> field -> value.
using Definitions = QMap<QString, QVariantMap>;

inline Definitions shippedDefinitions()
{
    Definitions defs;
    platform::Database db(QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB"), platform::OpenOptions{false, false, true});
    platform::Recordset rs = db.openTable(QStringLiteral("Contest"));
    rs.MoveFirst();
    while (!rs.eof()) {
        QVariantMap fields;
        for (const contest::ContestField& f : contest::contestFields())
            fields.insert(QLatin1String(f.name), rs.field(QLatin1String(f.name)));
        defs.insert(conv::Nz(rs.field(QStringLiteral("Contest"))), fields);
        rs.MoveNext();
    }
    return defs;
}

// Every case starts from the values the program starts with and no contact.
inline void freshState()
{
    qvktest::programState::restore();
    livetest::clearInputs();
}

class DefinitionFixture : public livetest::LiveRowsFixture
{
protected:
    static void SetUpTestSuite() { defs = new Definitions(shippedDefinitions()); }
    // Cases that set program-wide values leave nothing behind.
    void TearDown() override { qvktest::programState::restore(); }
    static void TearDownTestSuite()
    {
        delete defs;
        defs = nullptr;
    }

    // One contact of a defined contest through the live scoring. `ended`
    // means a rule row ended the run before the closing score update.
    void checkDefined(const livetest::Case& c)
    {
        ASSERT_TRUE(defs->contains(c.contest)) << c.contest.toStdString() << " is not defined";
        SCOPED_TRACE(c.what);
        // Every case starts as the first did: nothing scored, no totals.
        qvktest::programState::restore();
        livetest::clearInputs();
        host = livetest::FakeHost();
        QsoCols[8] = QStringLiteral("6");
        c.setup();
        host.contest = c.contest;
        livescore::calcIt(host, QString(), QString());
        EXPECT_EQ(QsoCols[8], QString::fromLatin1(c.points));
        EXPECT_EQ(WorkedMults, QString::fromLatin1(c.worked));
        EXPECT_EQ(host.boxes.value(livescore::Host::Box::Bonus), QString::fromLatin1(c.bonus));
        EXPECT_EQ(host.counted, c.counted);
        EXPECT_EQ(!host.boxes.contains(livescore::Host::Box::TotalScore), c.ended);
    }

    // The shipped name, checked to be defined.
    static QString named(const char* contest)
    {
        const QString name = QLatin1String(contest);
        EXPECT_TRUE(defs->contains(name)) << contest << " is not defined";
        return name;
    }

    static QString field(const QString& contest, const char* name)
    {
        return conv::Nz(defs->value(contest).value(QLatin1String(name)));
    }

    static inline Definitions* defs = nullptr;
};

// The shipped records loaded as the program loads a contest, from a copy of
// CONTEST.MDB in the test's program folder.
class LoadedDefinitionTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        qvktest::ProgramFolderTest::SetUp();
        contesttest::resetContestState();
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB"), path(QStringLiteral("CONTEST.MDB"))));
    }
    void TearDown() override
    {
        contesttest::resetContestState();
        qvktest::programState::restore();
        qvktest::ProgramFolderTest::TearDown();
    }
    // Loads the shipped record of that name; a request can carry more.
    contest::SettingsResult loadRecord(const QString& name, contest::SettingsRequest request = {})
    {
        request.contestName = name;
        request.comboText = name;
        return contest::loadContestSettings(path(QStringLiteral("CONTEST.MDB")), request);
    }
};

// The main window's score boxes as the logging path's exchange rules see them.
class ExchangeBoxes : public exchmult::Host
{
public:
    QString box(Box b) override { return boxes.value(b); }
    void setBox(Box b, const QString& text) override { boxes[b] = text; }
    QString contestText() override { return contest; }

    QHash<Box, QString> boxes;
    QString contest;
};

}  // namespace contestdefs
