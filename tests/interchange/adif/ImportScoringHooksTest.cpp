// The main window as the import's scorer reaches it: its score displays,
// the member test and the band count of the imported record (not of the
// row under the log cursor), and country tests that fail.
#include "core/MainWindowSupport.h"
#include "interchange/QuietImportHost.h"

#include "contest/lookup/PrefixTable.h"
#include "interchange/adif/AdifImport.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include "entry/EntryBand.h"
#include "contest/definitions/ContestState.h"
#include "interchange/adif/ImportScorer.h"
#include "interchange/adif/ImportScoring.h"
#include "contest/rescan/RescanPasses.h"
#include "contest/rescan/RescanSteps.h"
#include "rig/cat/RigState.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QFile>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

using rescan::Box;

class ImportScoringHooksTest : public qvktest::MainWindowTest
{
};

TEST_F(ImportScoringHooksTest, DisplaysAreTheMainWindowsOwn)
{
    const importscorer::Hooks h = adifimport::mainWindowHooks(*main_);
    main_->TotalMult->setText(QStringLiteral(" 12"));
    EXPECT_EQ(h.box(Box::TotalMult), QStringLiteral(" 12"));
    h.setBox(Box::CQZ, QStringLiteral(" 3"));
    EXPECT_EQ(main_->CQZ->Caption(), QStringLiteral(" 3"));
    h.setBox(Box::TotalScore, QStringLiteral(" 90"));
    EXPECT_EQ(h.box(Box::TotalScore), QStringLiteral(" 90"));
    main_->ContestCombo->setText(QStringLiteral("CQ WW DX"));
    EXPECT_EQ(h.contestName(), QStringLiteral("CQ WW DX"));
}

// The member test and the band count take the record handed to them; the
// main window has no log open, so a test of its log cursor would find none.
TEST_F(ImportScoringHooksTest, MemberTestAndBandCountJudgeTheHandedRecord)
{
    const importscorer::Hooks h = adifimport::mainWindowHooks(*main_);
    MemberIsEntity = -1;
    Member = QStringLiteral(",MA,CT,");
    importscorer::Record r;
    r.call = QStringLiteral("W1AW");
    r.prefix = QStringLiteral("MA");
    r.band = QStringLiteral("40");
    EXPECT_EQ(h.checkMem1(r), QStringLiteral("Yes"));
    r.prefix = QStringLiteral("NH");
    EXPECT_EQ(h.checkMem1(r), QStringLiteral("No"));

    const int bucket = entryband::counterRow(QStringLiteral("40"));
    const double before = main_->ContTotal[size_t(bucket)]->text().toDouble();
    h.whatBand(QStringLiteral("40"));
    EXPECT_EQ(main_->ContTotal[size_t(bucket)]->text().toDouble(), before + 1);
    EXPECT_EQ(CurBand, QStringLiteral("40"));
}

// Through a run's hooks every score box that does not wait for the rule
// book's line reads as the number its text gives now: written by the scorer
// or by anyone else, to another text or back to one it held before, before
// and after the run's first line.
TEST_F(ImportScoringHooksTest, ARunReadsEachShownBoxAsItsTextNow)
{
    adifimport::ScoringRun run;
    const importscorer::Hooks& h = run.hooksOn(*main_);
    const char* const texts[] = {" 12", "12", "", "3.5", "abc", " 0", "-4", "7x", " 12", "1E3", "12"};
    for (const bool withLine : {false, true}) {
        if (withLine)
            run.lineChanged(rulebook::ScoreLine{});
        for (const Box b : {Box::PWM, Box::Bonus, Box::NovTec, Box::CCount}) {
            for (const char* t : texts) {
                for (const bool byScorer : {true, false}) {
                    const QString text = QString::fromLatin1(t);
                    if (byScorer)
                        h.setBox(b, text);
                    else
                        rescan::setBoxOf(*main_, b, text);
                    const std::optional<double> n = h.heldNumber(b);
                    ASSERT_TRUE(n.has_value());
                    EXPECT_EQ(*n, rescanpass::boxValue(rescan::boxOf(*main_, b)))
                        << int(b) << " '" << t << "' line " << withLine << " scorer " << byScorer;
                    EXPECT_EQ(rescan::boxOf(*main_, b), h.box(b));
                }
            }
        }
    }
    // The box the scorer wrote last is read back by its number.
    h.setBox(Box::PWM, QStringLiteral("2"));
    EXPECT_EQ(h.heldNumber(Box::PWM), 2.0);
    main_->PWM->setText(QStringLiteral("3"));
    EXPECT_EQ(h.heldNumber(Box::PWM), 3.0);
}

// An import counts every record it scores on the band boxes once its row is
// stored: the boxes move every so often while it runs (here each row is
// committed as it comes) and show every record when it ends.
TEST_F(ImportScoringHooksTest, AnImportShowsTheBandCountOfEveryRecordItScored)
{
    class WatchingHost : public qvktest::QuietImportHost
    {
    public:
        explicit WatchingHost(Kestrion& k) : k_(k) {}
        void showCount(int records) override
        {
            if (records == 70)
                twentyWhileRunning = k_.ContTotal[size_t(entryband::counterRow(QStringLiteral("20")))]->text().toDouble();
        }
        double twentyWhileRunning = -1;

    private:
        Kestrion& k_;
    };
    auto field = [](const char* name, const QString& value) {
        return QStringLiteral("<%1:%2>%3").arg(QLatin1String(name)).arg(value.size()).arg(value).toLatin1();
    };
    QByteArray file;
    for (int i = 0; i < 75; ++i)
        file += field("CALL", QStringLiteral("W1%1%2").arg(QChar(u'A' + i / 26)).arg(QChar(u'A' + i % 26))) +
                field("QSO_DATE", QStringLiteral("20240307")) + field("TIME_ON", QStringLiteral("1205")) +
                field("FREQ", i < 72 ? QStringLiteral("14.025") : QStringLiteral("7.025")) + field("MODE", QStringLiteral("CW")) +
                "<EOR>\n";
    logdb::createLog(QStringLiteral("TEST.LG"));
    platform::Database log(QStringLiteral("TEST.LG"));
    const prefix::PrefixTable noCountries;
    WatchingHost host(*main_);
    adifimport::Config config = adifimport::fullImport(false);
    config.groupMilliseconds = 0;
    const adifimport::Result r = adifimport::run(file, log, noCountries, config, adifimport::Settings{}, host);
    ASSERT_EQ(r.stored, 75);
    auto shown = [this](const char* band) {
        return main_->ContTotal[size_t(entryband::counterRow(QLatin1String(band)))]->text().toDouble();
    };
    EXPECT_EQ(shown("20"), 72);
    EXPECT_EQ(shown("40"), 3);
    EXPECT_EQ(CurBand, QStringLiteral("40"));
    EXPECT_GE(host.twentyWhileRunning, 64) << "the boxes stood still while the import ran";
}

// The events run while an import scores its records: through the
// scoring's own turns when the host turns none, and through the host's
// whole turns alone when it takes one at every record (the scoring adds
// none of its own to them).
TEST_F(ImportScoringHooksTest, TheEventsRunThroughTheScoringOnlyWhenTheHostTurnsNone)
{
    class TurningHost : public qvktest::QuietImportHost
    {
    public:
        explicit TurningHost(bool turns) : turns_(turns) {}
        void processEvents() override
        {
            if (!turns_)
                return;
            inTurn = true;
            QCoreApplication::processEvents();
            inTurn = false;
            // Started before the import is told, so that it reads no less
            // than the import's own clock of the turn.
            sinceTurn.start();
            adifimport::noteEventTurn();
            ++turned;
        }
        int turned = 0;
        bool inTurn = false;
        QElapsedTimer sinceTurn;

    private:
        bool turns_;
    };
    QByteArray file;
    constexpr int kRecords = 2000; // long enough for several of the scoring's turns
    for (int i = 0; i < kRecords; ++i)
        file += QStringLiteral("<CALL:7>W1A%1<QSO_DATE:8>20240307<TIME_ON:4>1205<FREQ:6>14.025<MODE:2>CW<EOR>\n")
                    .arg(i, 4, 10, QChar(u'0'))
                    .toLatin1();
    for (const bool hostTurns : {false, true}) {
        SCOPED_TRACE(hostTurns ? "the host turns the events at every record" : "the host turns none");
        QFile::remove(QStringLiteral("TEST.LG"));
        logdb::createLog(QStringLiteral("TEST.LG"));
        platform::Database log(QStringLiteral("TEST.LG"));
        const prefix::PrefixTable noCountries;
        TurningHost host(hostTurns);
        // A timer due at every turn of the events. A turn of the scoring's
        // own while the host turns them comes only after the host has
        // turned none for a while (a record slow to score), never between
        // two of the host's turns at its records.
        int fired = 0;
        QTimer everyTurn;
        everyTurn.setInterval(0);
        QObject::connect(&everyTurn, &QTimer::timeout, [&fired, &host] {
            ++fired;
            if (host.turned > 0 && !host.inTurn)
                EXPECT_GE(host.sinceTurn.elapsed(), 10) << "the scoring turned the events right after the host did";
        });
        everyTurn.start();
        const adifimport::Result r =
            adifimport::run(file, log, noCountries, adifimport::fullImport(false), adifimport::Settings{}, host);
        everyTurn.stop();
        log.close();
        ASSERT_EQ(r.stored, kRecords);
        if (hostTurns) {
            EXPECT_GT(host.turned, 0);
        } else {
            EXPECT_GT(fired, 0) << "no event ran while the records were scored";
        }
    }
}

}  // namespace

// A score box reads as the same number whichever way its text is read:
// digits alone straight from them, anything else by the boxes' general
// reading.
TEST(ImportBoxNumber, ReadsEveryTextAsTheBoxesGeneralReadingDoes)
{
    const char16_t* const texts[] = {
        u"",        u"0",      u"7",        u"007",      u"12345",   u"999999999999999",
        u"1234567890123456",   u"12345678901234567890",  u" 12",     u"12 ",
        u"-3",      u"+4",     u"1.5",      u"12a",      u"a12",     u"1e3",
        u"\u0661\u0662",       u"\uff11\uff12",
    };
    for (const char16_t* t : texts) {
        const QString text = QString::fromUtf16(t);
        EXPECT_EQ(adifimport::boxNumber(text), rescanpass::boxValue(text)) << text.toStdString();
    }
}

// The calls an import puts in the recent-calls list at once reach every
// reader of the list: its entries and text, its completer (which keeps
// what it found until the list tells it of a change) and the box's own
// text of a chosen entry; and the list tells of later changes again.
TEST_F(ImportScoringHooksTest, CallsPutInTheRecentCallsAtOnceReachItsCompleterAndItsLaterChangesAreTold)
{
    struct Case
    {
        int before; // entries the list holds
        int chosen; // the entry chosen (-1: none, only typed text)
        int calls;  // calls put in at once
    };
    const Case cases[] = {{0, -1, 2}, {5, 0, 3}, {13, 0, 1}, {13, 2, 5}, {13, -1, 13}, {15, 4, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " entries, entry " << c.chosen << " chosen, " << c.calls
                                        << " calls");
        ui::ComboBox* box = main_->LastCont;
        box->clear();
        QStringList expected;
        for (int i = 0; i < c.before; ++i) {
            box->AddItem(QStringLiteral("OLD%1").arg(i));
            expected << QStringLiteral("OLD%1").arg(i);
        }
        if (c.chosen >= 0)
            box->setCurrentIndex(c.chosen);
        else
            box->setText(QStringLiteral("TYPED"));
        if (expected.size() < 12)
            while (expected.size() < 13)
                expected << QStringLiteral(" ");
        std::deque<QString> calls;
        for (int n = 1; n <= c.calls; ++n) {
            calls.push_back(QStringLiteral("DL%1AB").arg(n));
            expected.insert(0, calls.back());
            expected.removeAt(13);
        }
        QCompleter* completer = box->completer();
        ASSERT_NE(completer, nullptr);
        completer->setCompletionPrefix(QStringLiteral("DL"));
        EXPECT_EQ(completer->completionCount(), 0);

        adifimport::pushRecentCalls(*main_, calls);

        QStringList shown;
        for (int i = 0; i < box->ListCount(); ++i)
            shown << box->List(i);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(box->Text(), calls.back());
        EXPECT_EQ(box->lineEdit()->text(), calls.back());
        const int newCalls = int(std::count_if(expected.begin(), expected.end(),
                                               [](const QString& e) { return e.startsWith(QLatin1String("DL")); }));
        completer->setCompletionPrefix(QStringLiteral("DL"));
        EXPECT_EQ(completer->completionCount(), newCalls);
        EXPECT_EQ(box->currentText(), box->lineEdit()->text());

        QSignalSpy changed(box->model(), &QAbstractItemModel::dataChanged);
        box->setItemText(1, QStringLiteral("LATER"));
        EXPECT_EQ(changed.count(), 1);
    }
}

// An import's scoring reads the main window's contest, log and send box
// at every record; whatever changes them between records (the program's
// own code, the operator typing or choosing, a handler of another box) is
// read at the next.
TEST_F(ImportScoringHooksTest, TheRunReadsTheContestLogAndSendBoxAsTheyStandAfterEveryChange)
{
    main_->ContestCombo->AddItem(QStringLiteral("CQ World Wide DX Contest"));
    main_->ContestCombo->AddItem(QStringLiteral("ARRL DX Contest"));
    main_->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
    main_->UsingDataBase->setText(QStringLiteral("FIRST.LG"));
    main_->SendBox->setText(QString());
    adifimport::ScoringRun run;
    const importscorer::Hooks& h = run.hooksOn(*main_);
    const auto expectAsShown = [&] {
        EXPECT_EQ(h.contestName(), main_->ContestCombo->Text());
        EXPECT_EQ(run.contestText(*main_), main_->ContestCombo->Text());
        EXPECT_EQ(run.logText(*main_), main_->UsingDataBase->text());
        EXPECT_EQ(h.sendBox(), main_->SendBox->text());
    };
    expectAsShown();
    // A handler of another box that renames the log.
    QLineEdit other;
    QObject::connect(&other, &QLineEdit::textChanged, main_, [this] { main_->UsingDataBase->setText(QStringLiteral("THIRD.LG")); });
    struct Change
    {
        const char* how;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"contest set by code", [this] { main_->ContestCombo->setText(QStringLiteral("ARRL DX Contest")); }},
        {"contest chosen from the list", [this] { main_->ContestCombo->setCurrentIndex(0); }},
        {"contest typed",
         [this] {
             main_->ContestCombo->lineEdit()->selectAll();
             QTest::keyClicks(main_->ContestCombo->lineEdit(), QStringLiteral("IARU HF"));
         }},
        {"log set by code", [this] { main_->UsingDataBase->setText(QStringLiteral("SECOND.LG")); }},
        {"log set by a handler", [&other] { other.setText(QStringLiteral("x")); }},
        {"escape typed",
         [this] {
             main_->SendBox->setFocus();
             QTest::keyClicks(main_->SendBox, QStringLiteral("ESC"));
         }},
        {"send box emptied", [this] { main_->SendBox->clear(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.how);
        const QString before = main_->ContestCombo->Text() + u'|' + main_->UsingDataBase->text() + u'|' +
                               main_->SendBox->text();
        c.make();
        ASSERT_NE(main_->ContestCombo->Text() + u'|' + main_->UsingDataBase->text() + u'|' + main_->SendBox->text(),
                  before);
        expectAsShown();
    }
}
