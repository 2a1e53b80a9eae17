// What one save reads of the log: each way a contact reaches the log (Enter
// or the Save button on the entry screen, F2 on the Daily Log page, a
// contact relayed by another station, a contact logged by WSJT-X, each
// with and without the real-time ADIF file written after it) reads as much
// of a log of 100,000 contacts as of one of 1,000. The work is counted in SQLite's engine steps,
// which a busy machine does not change, not timed. A contact relayed by
// another station joins the score as the whole log read again scores it.
#include "log/EntryStation.h"

#include "contest/rules/RuleBookScoring.h"
#include "core/Kestrion.h"
#include "interchange/adif/ADIF.h"
#include "interchange/adif/ImpADIF.h"
#include "log/RecordStore.h"
#include "platform/PgTestServer.h"
#include "reports/ChartElements.h"
#include "reports/RateWindows.h"
#include "station/Chatfrm.h"
#include "station/NetworkState.h"
#include "station/WsjtxSender.h"

namespace {

class PerSaveCostTest : public qvktest::EntryStationTest
{
protected:
    void TearDown() override
    {
        platform::countSqliteSteps(false);
        logstore::releaseKeptLogWriter();
        platform::Database::releaseKeptReader();
        EntryStationTest::TearDown();
    }
    // A log of everyday contacts, none of them stamped with a contest.
    static void writeLog(const QString& file, int contacts)
    {
        logdb::createLog(file);
        platform::Database db(file);
        db.BeginTrans();
        for (int i = 1; i <= contacts; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode, Date, Time, Operator) VALUES "
                                      "(?, ?, '40', '7025', 'CW', '2024-03-01', '10:00:00', 'W1AW')"),
                       {i, QStringLiteral("K%1X%2").arg(i % 10).arg(QChar(u'A' + i % 26))});
        db.CommitTrans();
        db.close();
    }
    double stored() const { return k->LastContactNumber(); }
    // A new contact as another station's save sends it, split into its
    // fields.
    static QStringList relayedRecord(const QString& call, const QString& entity, const QString& continent,
                                     const QString& zone, const QString& freq, const QString& band,
                                     const QString& time, const QString& contestStamp = QString())
    {
        QStringList f(28);
        f[0] = QStringLiteral("//Call:") + call;
        f[2] = f[3] = entity;
        f[4] = QStringLiteral("03/07/2024");
        f[5] = time;
        f[6] = f[7] = QStringLiteral("599");
        f[8] = zone;
        f[9] = QStringLiteral("CW");
        f[10] = QStringLiteral("K1OP");
        f[11] = continent;
        f[17] = contestStamp;
        f[23] = freq;
        f[24] = band;
        f[25] = QStringLiteral("//PTS:3");
        f[26] = QStringLiteral("//DONE:");
        f[27] = QStringLiteral(";");
        return f;
    }
};

struct SavePath
{
    const char* name;
    // Makes one save of a new contact (the n-th of the path) and tells
    // whether it was stored.
    std::function<bool(int n)> save;
    // The operator's way to the path and back, around its saves.
    std::function<void()> enter = [] {};
    std::function<void()> leave = [] {};
};

TEST_F(PerSaveCostTest, ASaveReadsNoMoreOfABigLogThanOfASmallOne)
{
    auto call = [](const char* stem, int n) { return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(QChar(u'A' + n)); };
    const SavePath paths[] = {
        {"Enter on the entry screen",
         [&, this](int n) {
             const double before = stored();
             contact(qPrintable(call("DL1A", n)), "14025", "14");
             return stored() > before;
         }},
        {"the entry screen's Save button",
         [&, this](int n) {
             const double before = stored();
             type(s->ECall, call("OH2B", n));
             type(s->HisRST, QStringLiteral("599"));
             QTest::keyClicks(s->Col7, QStringLiteral("15"));
             QTest::mouseClick(s->Command5, Qt::LeftButton);
             QApplication::processEvents();
             return stored() > before;
         }},
        {"F2 on the Daily Log page",
         [&, this](int n) {
             const double before = stored();
             k->CallSign->setText(call("G3C", n));
             int f2 = 113;
             k->Form_KeyDown(f2, 0);
             return stored() > before;
         },
         [this] { k->SSTab1->setCurrentIndex(0); },
         [this] {
             k->SSTab1->setCurrentIndex(2);
             qvktest::entryScreenInSearchAndPounce(s);
         }},
        {"a contact relayed by another station",
         [&, this](int n) {
             const double before = stored();
             NetFields = relayedRecord(call("JA1D", n), QStringLiteral("JA"), QStringLiteral("AS"), QStringLiteral("25"),
                                       QStringLiteral("14025.00"), QStringLiteral("20"), QStringLiteral("11:00:00"));
             k->SaveIt(QStringLiteral("DBNEW"));
             return stored() > before;
         }},
        {"a contact logged by WSJT-X",
         [&, this](int n) {
             const double before = stored();
             wsjtxtest::Contact logged;
             logged.call = call("VK2E", n);
             logged.on = logged.on.addSecs(60 * n);
             ui::form<Chatfrm>()->Winsock1_DataArrival(wsjtxtest::loggedAdif(logged));
             QApplication::processEvents();
             return stored() > before;
         }},
    };

    // The steps of each path's second save (the first opens what the saves
    // keep from one to the next), on each log, with and without the
    // real-time file.
    std::map<std::pair<std::string, bool>, std::map<int, quint64>> steps;
    for (const int contacts : {1000, 100000}) {
        SCOPED_TRACE(contacts);
        address_ = QStringLiteral("LOG%1.LG").arg(contacts);
        writeLog(address_, contacts);
        openStation();
        int n = 0;
        for (const bool realTime : {false, true}) {
            RealTimeAdifFile = realTime ? QStringLiteral("RT%1.ADI").arg(contacts) : QString();
            for (const SavePath& path : paths) {
                SCOPED_TRACE(path.name);
                SCOPED_TRACE(realTime ? "with the real-time file" : "");
                path.enter();
                ASSERT_TRUE(path.save(n++));
                platform::countSqliteSteps(true);
                const quint64 from = platform::sqliteSteps();
                ASSERT_TRUE(path.save(n++));
                steps[{path.name, realTime}][contacts] = platform::sqliteSteps() - from;
                platform::countSqliteSteps(false);
                path.leave();
            }
        }
        EXPECT_GT(QFile(RealTimeAdifFile).size(), 0);
        ui::resetForms();
        logstore::releaseKeptLogWriter();
        platform::Database::releaseKeptReader();
    }
    for (const auto& [path, counts] : steps) {
        const quint64 small = counts.at(1000);
        const quint64 big = counts.at(100000);
        EXPECT_LE(big * 2, small * 3) << path.first << (path.second ? ", real-time file" : "") << ": " << small
                                      << " steps on 1,000 contacts, " << big << " on 100,000";
    }
}

} // namespace

namespace {

// The score line's boxes, as the operator reads them.
QString scoreLine(Kestrion& k)
{
    return k.TotalPoints->Caption() + u'|' + k.TotalMult->text() + u'|' + k.TotalScore->Caption();
}

TEST_F(PerSaveCostTest, RelayedContactsScoreAsTheWholeLogReadAgain)
{
    address_ = QStringLiteral("RELAY.LG");
    writeLog(address_, 3);
    openStation();
    contact("DL1ABC", "14025", "14");
    const struct
    {
        const char* what;
        const char *call, *entity, *continent, *zone, *freq, *band, *time;
    } relayed[] = {
        {"a new country", "JA1AA", "JA", "AS", "25", "14025.00", "20", "11:00:00"},
        {"a dupe", "JA1AA", "JA", "AS", "25", "14025.00", "20", "11:01:00"},
        {"the same station on another band", "JA1AA", "JA", "AS", "25", "7025.00", "40", "11:02:00"},
        {"a country worked from here", "DL2XX", "DL", "EU", "14", "14030.00", "20", "11:03:00"},
    };
    QStringList lines;
    for (const auto& r : relayed) {
        SCOPED_TRACE(r.what);
        const QString before = scoreLine(*k);
        NetFields = relayedRecord(QLatin1String(r.call), QLatin1String(r.entity), QLatin1String(r.continent),
                                  QLatin1String(r.zone), QLatin1String(r.freq), QLatin1String(r.band),
                                  QLatin1String(r.time));
        const double highest = k->LastContactNumber();
        k->SaveIt(QStringLiteral("DBNEW"));
        ASSERT_GT(k->LastContactNumber(), highest);
        const QString shown = scoreLine(*k);
        rulebook::followLog(*k);
        EXPECT_EQ(shown.toStdString(), scoreLine(*k).toStdString()) << "before: " << before.toStdString();
        lines << shown;
    }
    // The dupe adds nothing; the other contacts move the score.
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_NE(lines[1], lines[2]);
    EXPECT_NE(lines[2], lines[3]);
}

// A contact logged by WSJT-X joins the log without the log being loaded
// again: the score line, the count and the log view's last record show what
// loading the whole log again shows.
TEST_F(PerSaveCostTest, ContactsFromWsjtxShowAsTheWholeLogLoadedAgain)
{
    address_ = QStringLiteral("WSJTX.LG");
    writeLog(address_, 3);
    openStation();
    contact("DL1ABC", "14025", "14");
    const auto shown = [this] {
        QStringList out{scoreLine(*k), k->CCount->text()};
        const int row = k->TDBgrids1->currentIndex().row();
        for (int c = 0; c < k->Data1->columnCount(); ++c)
            out << k->Data1->index(row, c).data().toString();
        return out.join(u'|').toStdString();
    };
    const struct
    {
        const char* what;
        const char *call, *band, *freq;
        bool askedToLogAgain;
    } sent[] = {
        {"a new country", "JA1AA", "20m", "14.074000", false},
        {"a dupe, logged again as the operator says", "JA1AA", "20m", "14.075000", true},
        {"the same station on another band", "JA1AA", "40m", "7.074000", false},
        {"a country worked from here", "DL2XX", "20m", "14.076000", false},
    };
    int n = 0;
    for (const auto& c : sent) {
        SCOPED_TRACE(c.what);
        wsjtxtest::Contact logged;
        logged.call = QLatin1String(c.call);
        logged.band = QLatin1String(c.band);
        logged.freqMHz = QLatin1String(c.freq);
        logged.on = logged.on.addSecs(60 * ++n);
        const double highest = k->LastContactNumber();
        if (c.askedToLogAgain)
            dialogs_->answer(ui::vbYes);
        ui::form<Chatfrm>()->Winsock1_DataArrival(wsjtxtest::loggedAdif(logged));
        QApplication::processEvents();
        ASSERT_GT(k->LastContactNumber(), highest);
        const std::string afterDatagram = shown();
        // The call typed on the entry screen next: the screen's status line
        // (a dupe, and on which contact, or not).
        const auto typed = [this](const char* typedCall) {
            s->ECall->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(s->ECall, QLatin1String(typedCall));
            QTest::keyClick(s->ECall, Qt::Key_Return);
            QApplication::processEvents();
            const QString line = s->Label3->text();
            s->ECall->setFocus();
            s->ECall->clear();
            QApplication::processEvents();
            return line.toStdString();
        };
        const std::string typedAfterDatagram = typed(c.call);
        QString reload;
        k->UseDB(reload);
        k->Command11_Click(0);
        QApplication::processEvents();
        EXPECT_EQ(afterDatagram, shown());
        EXPECT_EQ(typedAfterDatagram, typed(c.call));
    }
}

} // namespace

namespace {

// What a contact imported into the log is stored with, field by field.
struct StoredContact
{
    const char *call, *band, *entity, *nprefix;
    double points;
    int multipliers;
};

// A contact whose country is new on its band is stored with the country in
// NPrefix, as the entry screen stores it; one whose country the log or the
// import has on that band already is stored without. A contact of the log
// counts by the country stored with it, whatever its letters' case.
// The log a file, or a log on a server.
class FirstOnBandTest : public PerSaveCostTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        PerSaveCostTest::SetUp();
        address_ = QStringLiteral("FIRST.LG");
        if (GetParam()) {
            QVK_REQUIRE_PG_SERVER(pg);
            address_ = pg->freshAddress();
        }
        logdb::createLog(address_);
        platform::Database db(address_);
        const struct
        {
            const char *call, *band, *entity, *zone;
        } rows[] = {{"JA1AA", "20", "JA", "25"}, {"VK3AB", "40", "vk", "30"}, {"DL1AA", "15", "", "14"}};
        int nr = 0;
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Entity, CQzone, mode, Date, Time, Operator) "
                                      "VALUES (?, ?, ?, ?, ?, 'CW', '2024-03-01', '10:00:00', 'W1AW')"),
                       {++nr, QLatin1String(r.call), QLatin1String(r.band), QLatin1String(r.entity),
                        QLatin1String(r.zone)});
        db.close();
        openStation();
    }
    void expectStored(const StoredContact& c)
    {
        SCOPED_TRACE(c.call);
        platform::Database db(address_);
        platform::Recordset r = db.openDynaset(
            QStringLiteral("SELECT Call, Band, Entity, NPrefix, PTS, Multiplier, Dupe FROM LOG WHERE Call = ?"),
            {QLatin1String(c.call)}, platform::LockMode::ReadOnly);
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.field(QStringLiteral("Band")).toString().toStdString(), c.band);
        EXPECT_EQ(r.field(QStringLiteral("Entity")).toString().toStdString(), c.entity);
        EXPECT_EQ(conv::Nz(r.field(QStringLiteral("NPrefix"))).toStdString(), c.nprefix);
        EXPECT_EQ(r.field(QStringLiteral("PTS")).toDouble(), c.points);
        EXPECT_EQ(r.field(QStringLiteral("Multiplier")).toInt(), c.multipliers);
        EXPECT_FALSE(r.field(QStringLiteral("Dupe")).toBool());
        r.MoveNext();
        EXPECT_TRUE(r.eof()) << "stored twice";
    }
};

TEST_P(FirstOnBandTest, AContactFromWsjtxIsStoredAsNewOnItsBandOrNot)
{
    const struct
    {
        const char* what;
        const char *wsjtxBand, *freq;
        StoredContact stored;
    } cases[] = {
        {"its country worked on the band", "20m", "14.025", {"JA1XYZ", "20", "JA", "", 3, 0}},
        {"its country worked on another band only", "40m", "7.025", {"JA2XYZ", "40", "JA", "JA", 3, 2}},
        {"its country stored in small letters on the band", "40m", "7.026", {"VK2ABC", "40", "VK", "", 3, 0}},
        {"its country new on the band", "15m", "21.025", {"VK2ABD", "15", "VK", "VK", 3, 2}},
        {"its country on the band from the contact logged just before", "15m", "21.026",
         {"VK4XYZ", "15", "VK", "", 3, 0}},
        {"the band's contact of its country stored without one", "15m", "21.027", {"DL2ABC", "15", "DL", "DL", 3, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wsjtxtest::Contact logged;
        logged.call = QLatin1String(c.stored.call);
        logged.band = QLatin1String(c.wsjtxBand);
        logged.freqMHz = QLatin1String(c.freq);
        // A mode the contest scores.
        logged.mode = QStringLiteral("CW");
        logged.on = logged.on.addSecs(60 * ++n);
        const double highest = k->LastContactNumber();
        ui::form<Chatfrm>()->Winsock1_DataArrival(wsjtxtest::loggedAdif(logged));
        QApplication::processEvents();
        ASSERT_GT(k->LastContactNumber(), highest);
        expectStored(c.stored);
    }
}

// A file's first record is answered from the log's contacts of its country
// on its band, the records after it from every contact of the log and the
// records before them.
TEST_P(FirstOnBandTest, AFileImportStoresEachRecordAsNewOnItsBandOrNot)
{
    const struct
    {
        const char* freq;
        StoredContact stored;
    } records[] = {
        {"28.025", {"JA3AAA", "10", "JA", "JA", 3, 2}},
        {"14.025", {"JA3BBB", "20", "JA", "", 3, 0}},
        {"28.026", {"JA3CCC", "10", "JA", "", 3, 0}},
        {"7.025", {"VK5AA", "40", "VK", "", 3, 0}},
        {"7.026", {"DL3AA", "40", "DL", "DL", 3, 2}},
        {"21.025", {"DL4AA", "15", "DL", "DL", 3, 0}},
    };
    QByteArray file;
    const auto f = [](const char* name, const QByteArray& v) {
        return "<" + QByteArray(name) + ":" + QByteArray::number(v.size()) + ">" + v;
    };
    for (const auto& r : records)
        file += f("CALL", r.stored.call) + f("QSO_DATE", "20240307") + f("TIME_ON", "1100") + f("FREQ", r.freq) +
                f("MODE", "CW") + "<EOR>\n";
    writeFile(QStringLiteral("IN.ADI"), file);
    ImpADIF* import = ui::form<ImpADIF>();
    import->FlName->setText(QStringLiteral("IN.ADI"));
    dialogs_->answer(ui::vbOK);
    import->ImportFile(QString());
    for (const auto& r : records)
        expectStored(r.stored);
}


INSTANTIATE_TEST_SUITE_P(Logs, FirstOnBandTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Server" : "File"; });

} // namespace

namespace {

// The log's contest as the export after each save reads it (only what the
// saves added since its last look) is the contest the whole log read again
// gives, whatever wrote the log in between.
TEST_F(PerSaveCostTest, TheContestOfALogWithoutAStampFollowsEveryChange)
{
    address_ = QStringLiteral("STAMP.LG");
    writeLog(address_, 3);
    openStation();
    auto daily = [this] {
        k->SSTab1->setCurrentIndex(0);
        k->CallSign->setText(QStringLiteral("G3ABC"));
        int f2 = 113;
        k->Form_KeyDown(f2, 0);
        k->SSTab1->setCurrentIndex(2);
        qvktest::entryScreenInSearchAndPounce(s);
    };
    auto stampOn = [this](int nr, const char* stamp) {
        platform::Database other(address_);
        other.execute(QStringLiteral("UPDATE LOG SET contestname = ? WHERE NR = ?"), {QLatin1String(stamp), nr});
    };
    auto relay = [this](const char* call, const char* stamp) {
        NetFields = relayedRecord(QLatin1String(call), QStringLiteral("JA"), QStringLiteral("AS"), QStringLiteral("25"),
                                  QStringLiteral("14025.00"), QStringLiteral("20"), QStringLiteral("11:00:00"),
                                  QLatin1String(stamp));
        k->SaveIt(QStringLiteral("DBNEW"));
    };
    const struct
    {
        const char* what;
        std::function<void()> change;
        const char* contest;
    } steps[] = {
        {"an everyday contact on the Daily Log page", daily, ""},
        {"a contact typed after the log's first ones", [this] { contact("DL1ABC", "14025", "14"); }, ""},
        {"a contact relayed with its station's stamp", [&] { relay("JA1AA", "CQ World Wide DX Contest@M"); },
         "CQ World Wide DX Contest"},
        {"an earlier contact stamped by another program", [&] { stampOn(2, "ARRL DX Contest@W"); }, "ARRL DX Contest"},
        {"a contact relayed with another stamp", [&] { relay("JA2BB", "CQ WPX Contest@S"); }, "ARRL DX Contest"},
        {"the earliest stamped contact stamped with blanks", [&] { stampOn(2, "   "); },
         "CQ World Wide DX Contest"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        platform::Database log(address_);
        const QString afterSaves = logdb::contestStamp(log, address_);
        EXPECT_EQ(afterSaves.section(u'@', 0, 0).toStdString(), step.contest);
        EXPECT_EQ(afterSaves.toStdString(), logdb::contestStamp(log).toStdString());
    }
}

} // namespace

namespace {

// The main window's log view shows the log's end as the contacts go in: it
// holds the rows it shows, not every row the saves added.
TEST_F(PerSaveCostTest, TheLogViewHoldsNoMoreRowsAfterManySaves)
{
    address_ = QStringLiteral("VIEW.LG");
    writeLog(address_, 20);
    openStation();
    qsizetype afterFirst = 0;
    for (int n = 0; n < 400; ++n) {
        contact(qPrintable(QStringLiteral("DL%1AB").arg(n)), "14025", "14");
        QApplication::processEvents();
        if (n == 99)
            afterFirst = k->Data1->rowsHeld();
    }
    EXPECT_GT(afterFirst, 0);
    EXPECT_LE(k->Data1->rowsHeld(), afterFirst) << "after 100 saves: " << afterFirst;
}

// The entry screen's boxes start every contact afresh: a box emptied by a
// save keeps no edit to take back, so nothing of the contacts typed into it
// piles up contact after contact, and Ctrl+Z in the empty call box brings
// back nothing of the contact just logged.
TEST_F(PerSaveCostTest, TheEntryBoxesKeepNothingOfTheContactsSaved)
{
    address_ = QStringLiteral("UNDO.LG");
    writeLog(address_, 20);
    openStation();
    for (const char* call : {"DL1AB", "OH2BC", "G3CD"})
        contact(call, "14025", "14");
    for (QLineEdit* box : {s->ECall, s->HisRST, s->myRST, s->Col7})
        EXPECT_FALSE(box->isUndoAvailable()) << box->objectName().toStdString();
    s->ECall->setFocus();
    QTest::keyClick(s->ECall, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s->ECall->text().toStdString(), "");
}

} // namespace

namespace {

// The rate chart as the operator sees it: its dates, the bars shown and
// the scale.
QStringList rateChart(const RateWindow& w)
{
    QStringList out{w.Label24->text(), w.Label27->text()};
    for (const auto& series : w.Shapes)
        for (size_t i = 0; i < series.size(); ++i)
            if (!series[i]->isHidden()) {
                const ratechart::Box b = series[i]->where();
                out << QStringLiteral("%1:%2,%3,%4").arg(i).arg(b.left).arg(b.top).arg(b.height);
            }
    for (const reportui::ChartLabel* l : w.Label1)
        if (!l->isHidden())
            out << l->text();
    return out;
}

// The open rate window follows each save from the records it added, read
// through the save's own connection: it shows what a whole reading shows.
TEST_F(PerSaveCostTest, TheRateWindowAfterASaveShowsWhatAWholeReadingShows)
{
    address_ = QStringLiteral("RATE.LG");
    writeLog(address_, 20);
    openStation();
    QSORate* rate = ui::form<QSORate>();
    rate->Show();
    RateWindowShown = kTrue;
    rate->DrawIt(QString());
    for (const char* call : {"DL1ABC", "OH2XYZ", "JA1AA"}) {
        SCOPED_TRACE(call);
        const QStringList before = rateChart(*rate);
        contact(call, "14025", "14");
        const QStringList afterSave = rateChart(*rate);
        EXPECT_NE(afterSave, before);
        rate->DrawIt(QString());
        EXPECT_EQ(afterSave, rateChart(*rate));
    }
}

} // namespace
