// A contest name typed by the operator, by keys through the real windows,
// in both ways of choosing a contest: New Contest's list (Enter in the
// list, or the Continue button after typing) and the main window's Contest
// box (Enter, or leaving it by Tab). The whole name in any letter case, or
// the beginning of one contest's name, chooses that contest as the list
// spells it; a name no contest has, or the beginning of several contests'
// names, tells the operator so and chooses nothing: New Contest makes no
// log (before, its Continue made a log named for the contest chosen last,
// holding that contest), and the Contest box shows the contest in force.
#include "core/StartupSupport.h"

#include "KeyboardWalk.h"

#include "contest/LookupTestSupport.h"
#include "contest/definitions/ContestNameChoice.h"
#include "contest/definitions/ContestS.h"
#include "contest/definitions/ContestState.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "interchange/NewContestF.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include <QDir>

namespace typedcontestnametest {

using namespace entrytest;

// What a typed name leads to: the contest chosen, or the message the
// operator is told (its beginning) with nothing chosen.
struct TypedName
{
    const char* what;
    const char* typed;
    const char* chosen;   // the contest as the list spells it; nullptr: none
    const char* told;     // the beginning of the message; nullptr: none
};

const TypedName kNames[] = {
    {"a name no contest has", "Foo Bar", nullptr, "No contest is named \"Foo Bar\"."},
    {"the beginning of one contest's name", "ARRL Ten", "ARRL Ten Meter Contest", nullptr},
    {"the beginning of several contests' names", "CQ W",
     nullptr, "\"CQ W\" begins the names of 4 contests: CQ World Wide DX Contest, CQ World Wide VHF Contest, CQ WPX "
              "Contest, CQ WWDX RTTY."},
    {"the whole name in another case", "cq wpx contest", "CQ WPX Contest", nullptr},
};

class TypedContestNameTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
    }
    // The station set up and started, in the contest of its first start (CQ
    // 160), with its log K1ABC.LG.
    Kestrion* start()
    {
        writeFile(QStringLiteral("KESTRION.INI"),
                  qvktest::crlf({"MYCALL=K1ABC", "FIRSTNAME=JOE", "STATE=CT", "CQZONE=5", "ITUZONE=8", "HISRST=599",
                                 "POWER=100", "ALPHABRAVO=0", "CWOFFSET= 1000", "PDOFFSET= 1000",
                                 "USEDATABASE=K1ABC.LG", "CWSPEED= 25"}));
        logdb::createLog(QStringLiteral("K1ABC.LG"));
        qvktest::writeStartupWavs(dir_.path());
        Kestrion* k = ui::form<Kestrion>();
        EXPECT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        entryInFront();
        return k;
    }
    static QStringList logs() { return QDir().entryList({QStringLiteral("*.LG")}, QDir::Files, QDir::Name); }
    static QString stampOf(const QString& log)
    {
        platform::Database db(log, platform::OpenOptions{.readOnly = true});
        return logdb::contestStamp(db);
    }
    // File, New Log or Contest, New Contest by keys: the window in front,
    // the cursor in its list with the list's text selected.
    static NewContestF* openNewContest(Kestrion* k)
    {
        qvktest::bringToFront(k);
        qvktest::pickByKeys(k, k->FileMenu, {k->New, k->NewC});
        QApplication::processEvents();
        NewContestF* chooser = ui::form<NewContestF>();
        qvktest::bringToFront(chooser);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(chooser->ContestCombo->hasFocus()) << focused();
        key(Qt::Key_A, Qt::ControlModifier);
        return chooser;
    }
};

TEST_F(TypedContestNameTest, NewContestMakesTheLogOnlyOfAContestTheTypedNameChooses)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    for (const bool byContinue : {false, true}) {
        for (const TypedName& n : kNames) {
            SCOPED_TRACE(std::string(n.what) + (byContinue ? ", then Continue" : ", then Enter in the list"));
            const QStringList before = logs();
            const QString contestInForce = LoadedContest;
            const qsizetype told = dialogs.prompts().size();
            NewContestF* chooser = openNewContest(k);
            type(n.typed);
            dialogs.answer(n.chosen ? ui::vbNo : ui::vbOK); // not a phone contest; the refusal read
            if (byContinue)
                QTest::mouseClick(chooser->Command1, Qt::LeftButton);
            else
                key(Qt::Key_Return);
            QApplication::processEvents();
            const QStringList shown = dialogs.prompts().mid(told);
            if (n.chosen) {
                // The log named for the contest, a number after its name
                // once a log of that name is there.
                const QString named = QString::fromLatin1(n.chosen).toUpper();
                const QString log = before.contains(named + QStringLiteral(".LG")) ? named + QStringLiteral("1.LG")
                                                                                   : named + QStringLiteral(".LG");
                EXPECT_EQ(shown, QStringList{QStringLiteral("Is this a Phone Contest ")});
                EXPECT_FALSE(ui::isLoaded<NewContestF>());
                ASSERT_TRUE(QFile::exists(log)) << logs().join(u' ').toStdString();
                EXPECT_EQ(stampOf(log).toStdString(), std::string(n.chosen) + "@C");
                EXPECT_EQ(k->UsingDataBase->text(), log);
                EXPECT_EQ(LoadedContest.toStdString(), n.chosen);
                // The contest set-up opened on it is closed.
                ASSERT_TRUE(ui::isLoaded<ContestS>());
                qvktest::bringToFront(ui::form<ContestS>());
                key(Qt::Key_Escape);
                QApplication::processEvents();
                ASSERT_FALSE(ui::isLoaded<ContestS>());
            } else {
                ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
                EXPECT_TRUE(shown.first().startsWith(QLatin1String(n.told))) << shown.first().toStdString();
                EXPECT_EQ(logs(), before) << "no log is made";
                EXPECT_EQ(LoadedContest, contestInForce);
                ASSERT_TRUE(ui::isLoaded<NewContestF>());
                EXPECT_TRUE(chooser->ContestCombo->hasFocus()) << "the operator goes on in the list: " << focused();
                EXPECT_EQ(chooser->ContestCombo->Text().toStdString(), n.typed);
                ui::unload(chooser);
                QApplication::processEvents();
            }
        }
    }
}

TEST_F(TypedContestNameTest, TheContestBoxChoosesOnlyAContestTheTypedNameChooses)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    for (const bool byTab : {false, true}) {
        for (const TypedName& n : kNames) {
            SCOPED_TRACE(std::string(n.what) + (byTab ? ", the box left by Tab" : ", Enter in the box"));
            const QString contestInForce = LoadedContest;
            const qsizetype told = dialogs.prompts().size();
            qvktest::bringToFront(k);
            QTest::mouseClick(k->ContestCombo->lineEdit(), Qt::LeftButton);
            ASSERT_TRUE(k->ContestCombo->hasFocus()) << focused();
            key(Qt::Key_A, Qt::ControlModifier);
            type(n.typed);
            if (!n.chosen)
                dialogs.answer(ui::vbOK);
            key(byTab ? Qt::Key_Tab : Qt::Key_Return);
            QApplication::processEvents();
            const QStringList shown = dialogs.prompts().mid(told);
            if (n.chosen) {
                EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
                EXPECT_EQ(LoadedContest.toStdString(), n.chosen);
                EXPECT_EQ(k->ContestCombo->Text().toStdString(), n.chosen);
            } else {
                // The box upper-cases what is typed; a name no contest has
                // is told by the set-up's own words.
                const QString expected = n.chosen || QLatin1String(n.typed) != QLatin1String("Foo Bar")
                                             ? QString::fromLatin1(n.told)
                                             : QStringLiteral("FOO BAR Contest Setup Not Found");
                ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
                EXPECT_TRUE(shown.first().startsWith(expected, Qt::CaseInsensitive)) << shown.first().toStdString();
                EXPECT_EQ(LoadedContest, contestInForce);
                EXPECT_EQ(k->ContestCombo->Text(), contestInForce) << "the box shows the contest in force";
            }
            // The next pass starts from another contest than the one chosen.
            if (n.chosen) {
                qvktest::bringToFront(k);
                QTest::mouseClick(k->ContestCombo->lineEdit(), Qt::LeftButton);
                key(Qt::Key_A, Qt::ControlModifier);
                type("CQ 160 Meter Contest");
                key(Qt::Key_Return);
                ASSERT_EQ(LoadedContest.toStdString(), "CQ 160 Meter Contest");
            }
        }
    }
}

// The rule behind both: the whole name in any case or the beginning of one
// name chooses; several beginnings, none and nothing typed choose nothing,
// with what the operator is told.
TEST(ContestNameChoice, ATypedNameChoosesOnlyOneContest)
{
    const QStringList contests = {QStringLiteral("ARRL 160 Meter Contest"), QStringLiteral("ARRL Ten Meter Contest"),
                                  QStringLiteral("CQ WPX Contest"), QStringLiteral("CQ WPX Contest RTTY"),
                                  QStringLiteral("IARU HF World Championship")};
    using Kind = contestname::Choice::Kind;
    const struct
    {
        const char* typed;
        Kind kind;
        const char* contest;
        const char* told;
    } cases[] = {
        {"ARRL Ten", Kind::Begun, "ARRL Ten Meter Contest", ""},
        {"  iaru  ", Kind::Begun, "IARU HF World Championship", ""},
        {"cq wpx contest", Kind::Named, "CQ WPX Contest", ""},       // a whole name that begins another
        {"CQ WPX", Kind::Several, "",
         "\"CQ WPX\" begins the names of 2 contests: CQ WPX Contest, CQ WPX Contest RTTY. Type more of the name, or "
         "pick the contest from the list."},
        {"ARRL 10", Kind::None, "",
         "No contest is named \"ARRL 10\". Type its name or the beginning of it, or pick the contest from the list."},
        {"Meter", Kind::None, "",
         "No contest is named \"Meter\". Type its name or the beginning of it, or pick the contest from the list."},
        {"   ", Kind::None, "", "Pick the contest from the list."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const contestname::Choice got = contestname::choose(QLatin1String(c.typed), contests);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.contest.toStdString(), c.contest);
        EXPECT_EQ(contestname::refusal(QLatin1String(c.typed), got).toStdString(), c.told);
    }
    // Many beginnings: eight named, the rest counted.
    QStringList many;
    for (int i = 1; i <= 10; ++i)
        many << QStringLiteral("Party %1").arg(i);
    const QString told = contestname::refusal(QStringLiteral("Party"), contestname::choose(QStringLiteral("Party"), many));
    EXPECT_TRUE(told.contains(QLatin1String("10 contests: Party 1, Party 2, Party 3, Party 4, Party 5, Party 6, Party 7, "
                                            "Party 8 and 2 more."))) << told.toStdString();
}

} // namespace typedcontestnametest
