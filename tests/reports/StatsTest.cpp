// The statistics window over a real log file: a run fills TMP and the grid,
// the buttons and caption during and after a run, Stop Query and Close in
// the middle of a run, a second request during a run, the County rows from
// AWARDS.MDB, the position file, and Print with each column key.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"
#include "reports/AwardsDb.h"
#include "reports/Stats.h"
#include "reports/TmpDb.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QProcess>
#include <QTimer>

namespace {

using qvktest::pdfText;

// A clock whose every reading is 60 ms later than the one before, so that
// a run lets events run at every chance it has.
class TickingClock : public ui::SystemClock
{
public:
    double monotonicSeconds() const override { return seconds_ += 0.06; }

private:
    mutable double seconds_ = 0;
};

class StatsTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        previousClock_ = ui::setClock(&clock_);
        Kestrion::PosPrefix.clear();
        const QDir shipped(QStringLiteral(QVK_FIXTURES_DIR "/../../data/files"));
        for (const char* f : {"tmp.rpt", "tmp1.rpt", "tmp2.rpt"})
            QFile::copy(shipped.filePath(QLatin1String(f)), path(QLatin1String(f)));
        tmpdb::create(path(QStringLiteral("TMP.MDB")));
        logdb::createLog(path(QStringLiteral("FD.LG")));
        main_->UsingDataBase->setText(path(QStringLiteral("FD.LG")));
    }

    // Contacts: call, date, time, band, mode, county, state.
    void addContacts(std::initializer_list<std::array<const char*, 7>> rows)
    {
        platform::Database db(path(QStringLiteral("FD.LG")));
        int nr = 0;
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, Time, Band, mode, County, Prefix, pts) "
                                      "VALUES (?,?,?,?,?,?,?,?,?)"),
                       {++nr, r[0], QDate::fromString(QLatin1String(r[1]), Qt::ISODate), r[2], r[3], r[4], r[5], r[6],
                        1.0});
    }
    void addSampleContacts()
    {
        addContacts({{"W1AW", "2024-03-02", "1405", "20", "CW", "Hartford", "CT"},
                     {"K1ZZ", "2024-03-02", "1459", "40", "PH", "Hartford", "CT"},
                     {"W2XX", "2024-03-03", "1405", "20", "CW", "Albany", "NY"}});
    }

    Stats* open(const QString& row, const QString& column)
    {
        Stats* w = ui::form<Stats>();
        w->Show();
        w->Combo1->setText(row);
        w->Combo2->setText(column);
        return w;
    }

    QStringList tmpRows()
    {
        QStringList out;
        platform::Database db(path(QStringLiteral("TMP.MDB")));
        db.forEachRow(QStringLiteral("SELECT * FROM TMP"), {}, [&](const QVariantList& row) {
            int last = int(row.size()) - 1;
            while (last > 0 && row[last].isNull())
                --last;
            QStringList parts;
            for (int i = 0; i <= last; ++i)
                parts << row[i].toString();
            out << parts.join(QLatin1Char('|'));
        });
        return out;
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        ui::setClock(previousClock_);
    }

    static void expectIdle(Stats* w)
    {
        EXPECT_FALSE(w->StopFlag);
        EXPECT_FALSE(w->running());
        EXPECT_TRUE(w->Command3->isHidden());
        EXPECT_EQ(w->Command1->text(), QStringLiteral("Start Query"));
    }

    TickingClock clock_;
    ui::Clock* previousClock_ = nullptr;
};

TEST_F(StatsTest, ARunFillsTmpAndTheGridFromTheLogInUse)
{
    addSampleContacts();
    Stats* w = open(QStringLiteral("Time"), QStringLiteral("Mode"));
    // While the run goes the buttons say so.
    QString runningCaption;
    bool stopShown = false;
    QTimer::singleShot(0, w, [&] {
        runningCaption = w->Command1->text();
        stopShown = !w->Command3->isHidden();
    });
    w->Command1_Click();
    EXPECT_EQ(runningCaption, QStringLiteral("Query Runing"));
    EXPECT_TRUE(stopShown);
    expectIdle(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Statistics Time Mode"));
    // The dates stored in the log become the rows' date texts.
    // The columns are the log's own modes.
    const QStringList expected{"03/02/2024 14| 1| 1| 2", "03/03/2024 14| 1|| 1", "Count| 1| 1| 1", "Total| 2| 1| 3"};
    EXPECT_EQ(tmpRows(), expected);
    // The grid shows them, with the mode columns captioned and the rest hidden.
    ASSERT_NE(w->Data1, nullptr);
    ASSERT_EQ(w->Data1->rowCount(), 4);
    EXPECT_EQ(w->Data1->index(0, 0).data().toString(), QStringLiteral("03/02/2024 14"));
    const char* captions[] = {"Time", "CW", "PH", "Total"};
    for (int n = 0; n < Stats::GridColumns; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(w->DBGrid1->isColumnHidden(n), n > 3);
        if (n <= 3) {
            EXPECT_EQ(w->Data1->headerData(n, Qt::Horizontal).toString(), QLatin1String(captions[n]));
        }
    }
    // A second run empties the table first.
    w->RunQuery();
    EXPECT_EQ(tmpRows(), expected);
    // The next load starts from an empty table with every column hidden.
    ui::unload<Stats>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = ui::form<Stats>();
    EXPECT_TRUE(tmpRows().isEmpty());
    for (int n = 0; n < Stats::GridColumns; ++n)
        EXPECT_TRUE(w->DBGrid1->isColumnHidden(n));
}

TEST_F(StatsTest, StopQueryAndCloseEndARunAndASecondRequestIsIgnored)
{
    addSampleContacts();
    // Stop Query: the run ends at its first check with nothing written.
    Stats* w = open(QStringLiteral("Band"), QStringLiteral("Band"));
    QTimer::singleShot(0, w, [w] { w->Command3_Click(); });
    w->RunQuery();
    expectIdle(w);
    EXPECT_TRUE(tmpRows().isEmpty());
    // A request while a run is under way (the clock's refresh, a click on
    // Start Query) is ignored: the table holds one run's rows.
    int nestedRuns = 0;
    QTimer::singleShot(0, w, [&] {
        nestedRuns += w->running();
        w->Command1_Click();
    });
    w->RunQuery();
    EXPECT_EQ(nestedRuns, 1);
    EXPECT_EQ(tmpRows(), (QStringList{" 40| 1|| 1", " 20|| 2| 2", "Count| 1| 1| 2", "Total| 1| 2| 3"}));
    expectIdle(w);
    // Close in the middle of a run stops it and closes the window, which
    // keeps its place and keys in its position file.
    QTimer::singleShot(0, w, [w] { w->Command2_Click(); });
    w->RunQuery();
    EXPECT_FALSE(ui::isLoaded<Stats>());
    EXPECT_TRUE(tmpRows().isEmpty());
    const QStringList pos = QString::fromLatin1(readFile(QStringLiteral("stats.pos"))).split(QStringLiteral("\r\n"));
    ASSERT_GE(pos.size(), 6);
    EXPECT_EQ(pos[4], QStringLiteral("Band"));
    EXPECT_EQ(pos[5], QStringLiteral("Band"));
    // A stop left by Close is cleared by the next load.
    w = ui::form<Stats>();
    EXPECT_FALSE(w->StopFlag);
}

TEST_F(StatsTest, CountyRowsComeFromTheAwardsDatabase)
{
    addSampleContacts();
    awards::create(path(QStringLiteral("AWARDS.MDB")));
    awards::fill(path(QStringLiteral("AWARDS.MDB")),
                 awards::readCountyCsv(QStringLiteral("state,statefp,countyfp,countyname,classfp\n"
                                                      "NY,36,001,Albany County,H1\nWY,56,001,Albany County,H1\n"
                                                      "CT,09,003,Hartford County,H1\n")),
                 {});
    Stats* w = open(QStringLiteral("County"), QStringLiteral("Pts"));
    w->RunQuery();
    EXPECT_EQ(tmpRows(), (QStringList{" Albany / NY| 1", " Hartford / CT| 2", "Count| 3", "Total| 3"}));
    // Without AWARDS.MDB there are no County rows.
    QFile::remove(path(QStringLiteral("AWARDS.MDB")));
    w->RunQuery();
    EXPECT_EQ(tmpRows(), (QStringList{"Count| 0", "Total| 0"}));
}

TEST_F(StatsTest, ThePositionFileRestoresWhatItHolds)
{
    const struct
    {
        const char* file;
        int top, left; // -1: the design value
        const char *row, *column;
    } cases[] = {
        {"1200\r\n", -1, -1, "Band", "Mode"},                          // one line: nothing applied
        {"0\r\n-5\r\n3000\r\n6000\r\n", -1, -1, "Band", "Mode"},      // zero and negative values kept out
        {"1200\r\n900\r\n3000\r\n6000\r\n", 1200, 900, "Band", "Mode"}, // four lines: keys as designed
        {"1200\r\n900\r\n3000\r\n6000\r\nGrid\r\nOperator\r\n", 1200, 900, "Grid", "Operator"},
    };
    Stats* design = ui::form<Stats>();
    const int designTop = design->Top(), designLeft = design->Left();
    ui::resetForms();
    main_ = new Kestrion;
    ui::detail::add(typeid(Kestrion), main_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(QStringLiteral("stats.pos"), c.file);
        Stats* w = ui::form<Stats>();
        EXPECT_EQ(w->Top(), c.top < 0 ? designTop : c.top);
        EXPECT_EQ(w->Left(), c.left < 0 ? designLeft : c.left);
        EXPECT_EQ(w->Combo1->Text(), QLatin1String(c.row));
        EXPECT_EQ(w->Combo2->Text(), QLatin1String(c.column));
        // Hidden, the window writes no position file when it closes.
        ui::unload<Stats>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(readFile(QStringLiteral("stats.pos")), QByteArray(c.file));
    }
    // A position file that cannot be written is reported; the window
    // closes all the same.
    QFile::remove(path(QStringLiteral("stats.pos")));
    QDir().mkdir(path(QStringLiteral("stats.pos")));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    ui::form<Stats>()->Show();
    EXPECT_TRUE(ui::unload<Stats>());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Error 52 Path/File access error")});
}

TEST_F(StatsTest, PrintRunsTheTemplateOfTheColumnKey)
{
    addSampleContacts();
    ui::ScriptedDialogs dialogs;
    Stats* w = open(QStringLiteral("Band"), QString());
    const struct
    {
        const char* column;
        QStringList headings; // the columns of the run
    } cases[] = {{"Pts", {"Points"}}, {"Mode", {"CW", "PH", "Total"}}, {"Band", {"40", "20", "Total"}},
                 {"Operator", {}}};
    for (const auto& [column, headings] : cases) {
        SCOPED_TRACE(column);
        w->Combo2->setText(QLatin1String(column));
        w->RunQuery();
        w->Command4_Click();
        EXPECT_EQ(w->CrystalReport1.WindowTitle, QStringLiteral("Band ") + QLatin1String(column));
        const QString pdf = path(QStringLiteral("stats-%1.pdf").arg(QLatin1String(column)));
        w->CrystalReport1.savePdf(pdf);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Band ") + QLatin1String(column))) << text.toStdString();
        // Every run ends in its Total row.
        EXPECT_TRUE(text.contains(QStringLiteral("Total"))) << text.toStdString();
        for (const QString& heading : headings)
            EXPECT_TRUE(text.contains(heading)) << heading.toStdString() << "\n" << text.toStdString();
    }
    // "Operator" kept the band template of the print before it.
    EXPECT_EQ(w->CrystalReport1.ReportFileName, QStringLiteral("tmp2.rpt"));
    EXPECT_TRUE(dialogs.shown().empty());

    // A missing template names the column key, spoken first.
    SpeechOn = -1;
    QFile::remove(path(QStringLiteral("tmp1.rpt")));
    dialogs.answer(ui::vbOK);
    w->Combo2->setText(QStringLiteral("Mode"));
    w->Command4_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("Mode not found or corrupt."));
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Mode not found or corrupt."));
}

} // namespace
