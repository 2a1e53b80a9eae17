// A contest evening as operators work it, from a fresh start: contacts by
// keys and by mouse, a frequency typed as the call, a Setup save, a switch
// to a log of another contest and back, midnight passing during a contact,
// and a restart with a call waiting. Every stored record is read back field
// by field against what was worked.
#include "LoggedContactSupport.h"

#include "core/startup/SetDef.h"
#include "log/Bands.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"

namespace {

using namespace loggedtest;

// What was worked, and the moment it was logged.
struct Worked
{
    const char* call;
    const char* exchange;
    bool byMouse;
    const char* log;
    int nr;
    const char* band;
    double freq;
    const char* entity;
    const char* cqZone;
    const char* ituZone; // "" when the contest's rules give none to check
    const char* exchangeField;
    Moment at;
};

class LoggedEveningTest : public LoggedContactFixture
{
protected:
    void work(Worked& w)
    {
        w.at = w.byMouse ? mouseContact(w.call, w.exchange) : keyContact(w.call, w.exchange);
        worked_.push_back(w);
    }
    // Time passes until the clock shows this UTC time of the day.
    void passUntil(const QTime& t)
    {
        const QDateTime now = ui::clock().utcNow();
        QDateTime then(now.date(), t, Qt::UTC);
        if (then < now)
            then = then.addDays(1);
        pass(static_cast<double>(now.msecsTo(then)) / 1000.0);
    }
    void setupSaved()
    {
        main_->defaults->trigger();
        SetDef* setup = ui::form<SetDef>();
        ASSERT_TRUE(setup->isVisible());
        click(setup->Command1);
        entry_ = entryInFront();
    }
    void checkAll()
    {
        for (const Worked& w : worked_) {
            SCOPED_TRACE(w.call);
            const Record r = recordOf(QLatin1String(w.log), QString::fromLatin1(w.call).toUpper());
            ASSERT_FALSE(r.isEmpty());
            EXPECT_TRUE(storedAt(r, w.at));
            EXPECT_EQ(r.value(QStringLiteral("nr")).toInt(), w.nr);
            EXPECT_EQ(text(r, "Band"), QLatin1String(w.band));
            EXPECT_EQ(r.value(QStringLiteral("freq")).toDouble(), w.freq);
            EXPECT_EQ(text(r, "mode"), QStringLiteral("CW"));
            EXPECT_EQ(text(r, "hisRST"), QStringLiteral("599"));
            EXPECT_EQ(text(r, "Entity"), QLatin1String(w.entity));
            EXPECT_EQ(text(r, "CQzone"), QLatin1String(w.cqZone));
            if (*w.ituZone) {
                EXPECT_EQ(text(r, "Zone"), QLatin1String(w.ituZone));
            }
            EXPECT_EQ(text(r, w.exchangeField), QLatin1String(w.exchange));
            EXPECT_EQ(text(r, "Operator"), QStringLiteral("K1ABC"));
        }
    }
    std::vector<Worked> worked_;
    ui::ScriptedDialogs dialogs_;
};

TEST_F(LoggedEveningTest, EveryRecordHoldsWhatWasWorked)
{
    start(qvktest::crlf({"CQZONE=5", "ITUZONE=8", "STATE=MA"}));
    // The station's own log, CQ 160, on the band of the Setup window (20 m).
    Worked first[] = {
        {"dl1abc", "14", false, "K1ABC.LG", 1, "20", 14000, "DL", "14", "28", "Prefix", {}},
        {"g4xyz", "14", true, "K1ABC.LG", 2, "20", 14000, "G", "14", "27", "Prefix", {}},
    };
    for (Worked& w : first)
        work(w);
    // Top band, typed as the call.
    pass(90);
    clickCallField();
    enter("1830");
    Worked topBand = {"ja1aaa", "25", false, "K1ABC.LG", 3, "160", 1830, "JA", "25", "45", "Prefix", {}};
    work(topBand);
    // A Setup save with nothing changed keeps the band.
    setupSaved();
    pass(30);
    Worked afterSetup = {"ea8aa", "33", true, "K1ABC.LG", 4, "160", 1830, "EA8", "33", "36", "Prefix", {}};
    work(afterSetup);

    // A new log for the zone contest, chosen in the contest box.
    useLog("WW");
    ASSERT_EQ(log(), QStringLiteral("WW.LG"));
    // The Daily Log page shows nothing of the log left behind.
    for (QLineEdit* box : {main_->Callsgn, main_->Entity, main_->Text2, main_->Text4, main_->Prefix, main_->Handle})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString() << " " << box->text().toStdString();
    chooseContest("CQ World Wide DX Contest");
    Worked zones[] = {
        {"ua9aa", "17", false, "WW.LG", 1, "160", 1830, "UA9", "17", "30", "CQzone", {}},
        {"k2aa", "5", true, "WW.LG", 2, "160", 1830, "K", "5", "", "CQzone", {}},
    };
    for (Worked& w : zones)
        work(w);
    // Midnight passes while the exchange is typed: the contact is of the new day.
    passUntil(QTime(23, 59, 57));
    clickCallField();
    enter("ve3aa");
    enter("599");
    enter("599");
    type("4");
    pass(5);
    Worked midnight = {"ve3aa", "4", false, "WW.LG", 3, "160", 1830, "VE", "4", "", "CQzone", {}};
    midnight.at = during([] { key(Qt::Key_Return); });
    worked_.push_back(midnight);
    EXPECT_EQ(storedMoment(recordOf(QStringLiteral("WW.LG"), QStringLiteral("VE3AA"))).date(),
              QDate(2026, 3, 8));

    // A restart with a call waiting: the first contact goes in before the
    // main clock's first tick.
    pass(600);
    ui::unload(main_);
    ASSERT_TRUE(Kestrion::ProgramEnded);
    qvktest::resetProgramState();
    // A new process knows no band until the settings give it one.
    CurBand.clear();
    CurrentFreq.clear();
    Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
    main_ = ui::form<Kestrion>();
    main_->Timer2->setEnabled(false);
    ASSERT_FALSE(Kestrion::ProgramEnded);
    main_->activate();
    entry_ = entryInFront();
    ASSERT_EQ(log(), QStringLiteral("WW.LG"));
    ASSERT_EQ(main_->ContestCombo->Text(), QStringLiteral("CQ World Wide DX Contest"));
    // The band the program starts on (the Setup window's, or the log's last
    // contact's once the log grid has had the cursor) is the contact's.
    const QByteArray band = CurBand.toLatin1();
    const double freq = conv::Val(bands::frequencyOnBand(CurBand, CurrentFreq));
    ASSERT_FALSE(band.isEmpty());
    Worked waiting = {"f5abc", "14", false, "WW.LG", 4, band.constData(), freq, "F", "14", "27", "CQzone", {}};
    work(waiting);
    main_->Timer2->setEnabled(true);
    EXPECT_EQ(main_->CCount->text().trimmed(), QStringLiteral("4"));

    // Back to the station's own log and its own contest.
    useLog("K1ABC.LG");
    ASSERT_EQ(main_->ContestCombo->Text(), QStringLiteral("CQ 160 Meter Contest"));
    Worked back = {"sm5aa", "14", true, "K1ABC.LG", 5, band.constData(), freq, "SM", "14", "18", "Prefix", {}};
    work(back);
    EXPECT_EQ(main_->CCount->text().trimmed(), QStringLiteral("5"));

    checkAll();
    // Each log's first contacts carry its own contest's stamp.
    for (const auto& [logName, contest] : {std::pair{"K1ABC.LG", "CQ 160 Meter Contest@"}, std::pair{"WW.LG", "CQ World Wide DX Contest@"}}) {
        const QList<Record> rs = storedRecords(QLatin1String(logName));
        ASSERT_GE(rs.size(), 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(text(rs[i], "contestname").startsWith(QLatin1String(contest))) << logName << " " << i;
        EXPECT_TRUE(text(rs[3], "contestname").isEmpty()) << logName;
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

} // namespace
