// The import window's two imports end to end on a temporary log: a file,
// a datagram as WSJT-X sends it, a text that is no datagram, Close and
// Escape mid-file, the reload without BLANK.LG, FT8LOOKUP, and a second
// import asked for while one runs; a long file whose rows the import's
// writer thread stores, stopped part-way or meeting a write that fails.
#include "interchange/AdifWindowSupport.h"
#include "core/StartupSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/rescan/Rescan.h"
#include "contest/rescan/RescanSteps.h"
#include "contest/scoring/ScoringState.h"
#include "contest/rules/RuleBook.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "interchange/adif/ImpADIF.h"
#include "interchange/adif/ImportMarker.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ReaderEvents.h"
#include "interchange/adif/AdifReader.h"

#include <QAccessible>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTest>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <sys/stat.h>
#include <map>
#include <memory>
#include <thread>

namespace impadifimporttest {

// How an import clicked ends: at the end of its file, or by Escape or Close
// as the window counts a record.
enum class ImportEnd { Done, Escape, Close };

class ImpAdifImportTest : public qvktest::AdifWindowTest
{
protected:
    void SetUp() override
    {
        AdifWindowTest::SetUp();
        // The reload of the log also loads the contest's set-up, which this
        // folder lacks: its messages are the main window's.
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            if (p.startsWith(QLatin1String("Done")) || p.startsWith(QLatin1String("The import")))
                ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        w = ui::form<ImpADIF>();
    }

    static QStringList storedCalls() { return storedColumn("Call"); }
    // The stored records' numbers, in their order, between blanks.
    static std::string storedNumbers() { return storedColumn("NR").join(u' ').toStdString(); }
    // An empty log whose score is multipliers (one) x points x contacts,
    // the count box holding `count`.
    void scoreByContactsOnAnEmptyLog(const QString& count)
    {
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        main_->CCount->setText(count);
        rescan::setBoxOf(*main_, rescan::Box::TotalPoints, QString());
        rescan::setBoxOf(*main_, rescan::Box::TotalScore, QString());
        rescan::setBoxOf(*main_, rescan::Box::PWM, QStringLiteral("1"));
        rescan::setBoxOf(*main_, rescan::Box::NovTec, QStringLiteral("1"));
        TotalQSOs = 1;
        MultTotal = 1;
    }
    static QStringList storedColumn(const char* column)
    {
        QStringList values;
        platform::Database db(QStringLiteral("TEST.LG"));
        db.forEachRow(QStringLiteral("SELECT %1 FROM LOG ORDER BY NR").arg(QLatin1String(column)), {},
                      [&](const QVariantList& row) { values << row.value(0).toString(); });
        return values;
    }
    // The import's own messages.
    QStringList importPrompts() const
    {
        QStringList own;
        for (const QString& p : dialogs_->prompts())
            if (p.startsWith(QLatin1String("Done")) || p.startsWith(QLatin1String("The import")))
                own << p;
        return own;
    }
    // The main window scores CQ World Wide for a station in the USA, with
    // the program folder's country and contest data.
    void scoreCqWorldWideFromTheUsa()
    {
        qvktest::seedContestData();
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
        QFile(QStringLiteral("PREFIX.MDB")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        OwnCall = QStringLiteral("W1XYZ");
        MyContinent = QStringLiteral("NA");
        main_->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        main_->GetContestSetup(main_->ContestCombo->Text(), QString());
    }
    void importFile(const QByteArray& content)
    {
        writeFile(QStringLiteral("IN.ADI"), content);
        w->FlName->setText(QStringLiteral("IN.ADI"));
    }
    // Runs the import that starts runs (the window's Import button), while
    // another station takes the log's write lock as the window counts the
    // record numbered `at`, and keeps it until the import has ended: the
    // import's writes wait their short time for it and fail. The lock is
    // taken once the import has stored a group of its rows (the window
    // waits meanwhile, reading nothing more): on a fast build the first
    // records are read before the first group's time is up, and the lock
    // would fail the whole import. Whether the lock was taken.
    bool importWhileAnotherStationTakesTheLogAt(int at, const std::function<void()>& runs)
    {
        const int busyBefore = platform::Database::defaultBusyTimeout();
        platform::Database::setDefaultBusyTimeout(150);
        platform::Database other(QStringLiteral("TEST.LG"));
        other.setBusyTimeout(10000);
        bool locked = false;
        const auto storedRows = [&] {
            int n = 0;
            other.forEachRow(QStringLiteral("SELECT count(*) FROM LOG"), {}, [&](const QVariantList& row) { n = row[0].toInt(); });
            return n;
        };
        const QMetaObject::Connection taking =
            QObject::connect(w->Text1, &QLineEdit::textChanged, w, [&](const QString& n) {
                if (n.trimmed().toInt() == at && !locked) {
                    QElapsedTimer waited;
                    waited.start();
                    while (storedRows() == 0 && waited.elapsed() < 10000)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    other.BeginTrans();
                    locked = true;
                }
            });
        runs();
        QObject::disconnect(taking);
        if (locked)
            other.Rollback();
        platform::Database::setDefaultBusyTimeout(busyBefore);
        return locked;
    }

    // The import window loaded afresh and shown beside the main window, on
    // an empty log counted anew, with the file's name in it.
    void showAFreshImportOf(const QByteArray& file)
    {
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        main_->CCount->setText(QString());
        main_->ContestInit(QString());
        w = ui::form<ImpADIF>();
        w->show();
        importFile(file);
    }
    // Clicks Import, its question answered, and ends the import as `end`
    // says when the window counts the record numbered `at`; `counted` sees
    // every count the window shows on the way.
    void clickImportEndedAt(ImportEnd end, int at, const std::function<void(int)>& counted = {})
    {
        const QMetaObject::Connection c = QObject::connect(w->Text1, &QLineEdit::textChanged, w, [&](const QString& n) {
            const int record = n.trimmed().toInt();
            if (counted)
                counted(record);
            if (record != at)
                return;
            if (end == ImportEnd::Escape)
                main_->SendBox->setText(QStringLiteral("ESC"));
            else if (end == ImportEnd::Close)
                QTimer::singleShot(0, w, [this] { w->CloseF_Click(); });
        });
        if (end == ImportEnd::Done)
            dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        else
            dialogs_->answer(ui::vbYes);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QObject::disconnect(c);
    }

    ImpADIF* w = nullptr;
};

QByteArray f(const char* name, const QByteArray& value)
{
    return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
}

QByteArray rec(const char* call)
{
    return f("CALL", call) + f("QSO_DATE", "20240307") + f("TIME_ON", "120500") + f("FREQ", "14.074") +
           f("MODE", "FT8") + "<EOR>\n";
}

// A CW contact with DL<n>AB on 20 m, worth one point.
QByteArray onePointRecord(int n)
{
    return f("CALL", "DL" + QByteArray::number(n) + "AB") + f("QSO_DATE", "20240307") + f("TIME_ON", "120500") +
           f("FREQ", "14.025") + f("MODE", "CW") + f("APP_QVK_POINTS", "1") + "<EOR>\n";
}

// A logged contact as WSJT-X sends it: a header, then one record.
QString datagram(const char* call)
{
    return QStringLiteral("<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n") + QString::fromLatin1(rec(call)) +
           QString::fromLatin1(rec("DL9ZZZ"));
}

// A file: every record stored, "Done", the log reloaded although there is
// no BLANK.LG, and the main window's tab put back.
TEST_F(ImpAdifImportTest, FileImportStoresEveryRecordAndReloadsTheLog)
{
    ASSERT_FALSE(QFile::exists(QStringLiteral("BLANK.LG")));
    importFile(rec("DL1ABC") + rec("DL2ABC") + f("CALL", "NODATE") + "<EOR>");
    main_->SSTab1->setCurrentIndex(0);
    dialogs_->answer(ui::vbOK);
    const adifimport::Result r = w->ImportFile(QString());
    EXPECT_EQ(r.end, adifimport::End::Done);
    EXPECT_EQ(storedCalls(), (QStringList{QStringLiteral("DL1ABC"), QStringLiteral("DL2ABC")}));
    ASSERT_EQ(importPrompts().size(), 1);
    EXPECT_EQ(importPrompts().last(),
              QStringLiteral("Done. 2 record(s) imported. 1 record(s) were not imported: NODATE, line 3: no date"))
        << importPrompts().last().toStdString();
    EXPECT_EQ(ShuttingDown, 0);
    EXPECT_EQ(main_->SSTab1->currentIndex(), 0);
    EXPECT_FALSE(w->Label3->isVisibleTo(w));
    EXPECT_EQ(main_->LastCont->List(0), QStringLiteral("DL2ABC"));
    EXPECT_EQ(main_->LastCont->List(1), QStringLiteral("DL1ABC"));
    EXPECT_EQ(main_->LastCont->ListCount(), 13);
    EXPECT_EQ(w->Text1->text(), QStringLiteral(" 3"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("ADIFXXX.ADI")));
    EXPECT_FALSE(w->ImportRunning);
}

// No copy of the file imported is left beside the program, by any of the
// three imports the Import button runs, and a copy an earlier version left
// there goes.
TEST_F(ImpAdifImportTest, NoCopyOfTheImportedFileIsLeftBesideTheProgram)
{
    const struct
    {
        const char* what;
        int addNew, update;
        bool older; // a copy left by an earlier version
    } cases[] = {
        {"all records", 0, 0, false}, {"all records, an older copy there", 0, 0, true},
        {"new records only", 1, 0, true}, {"QSL update", 0, 1, false}, {"QSL update, an older copy there", 0, 1, true},
    };
    w->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.older)
            writeFile(QStringLiteral("adifxxx.adi"), "<CALL:6>DL1ABC<EOR>");
        importFile(rec("dl1abc") + rec("DL2ABC"));
        w->AddNew->setValue(c.addNew);
        w->UpdateCB->setValue(c.update);
        dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        EXPECT_TRUE(dialogs_->allAnswered()) << dialogs_->prompts().join(u'|').toStdString();
        EXPECT_TRUE(storedCalls().contains(QStringLiteral("DL1ABC")));
        const QStringList left = QDir().entryList({QStringLiteral("ADIFXXX.ADI")}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
        if (!ui::isLoaded<ImpADIF>())
            w = ui::form<ImpADIF>();
    }
}

// The import reads the file as it is when the operator answers its
// question Yes, up to its end as it is when the window has shown "Please
// Wait", and the working copy is what it read: a file rewritten or emptied
// while the question is asked imports what it holds then, one removed
// meanwhile is not found, one that grows or is cut short as the sign is
// shown imports what it holds then, long or short, and a file changed
// since an import of it is read afresh. A log that cannot be opened takes nothing.
TEST_F(ImpAdifImportTest, TheImportReadsTheFileAsItIsWhenItsQuestionIsAnswered)
{
    const QByteArray first = rec("DL1OLD");
    const QByteArray second = rec("DL2NEW") + rec("DL3NEW");
    const QByteArray grown = first + rec("DL4ADD");
    // A file long enough to be read in several parts: a long header, then
    // the same records.
    const QByteArray header = "Exported for the test " + QByteArray(4 * 1024 * 1024, 'x') + "\n<EOH>\n";
    const QByteArray longFirst = header + first;
    const QByteArray longSecond = header + second;
    const struct
    {
        const char* what;
        bool importedBefore;                 // `first` imported once before the click
        QByteArray atClick;                  // the file when Import is clicked
        std::optional<QByteArray> whileAsked; // what the file holds once the question is asked; none: removed
        QByteArray whileWaiting;             // what it holds once the sign is shown: more, or its beginning
        const char* log;
        QStringList stored;
        const char* said;                    // the start of the last message
    } cases[] = {
        {"rewritten while asked", false, first, second, second, "TEST.LG",
         {QStringLiteral("DL2NEW"), QStringLiteral("DL3NEW")}, "Done. 2 record(s) imported"},
        {"emptied while asked", false, first, QByteArray(), QByteArray(), "TEST.LG", {}, "Done. 0 record(s) imported"},
        {"removed while asked", false, first, std::nullopt, QByteArray(), "TEST.LG", {}, "Can not find file. "},
        {"grown as the sign is shown", false, first, first, grown, "TEST.LG",
         {QStringLiteral("DL1OLD"), QStringLiteral("DL4ADD")}, "Done. 2 record(s) imported"},
        {"cut short as the sign is shown", false, second, second, rec("DL2NEW"), "TEST.LG", {QStringLiteral("DL2NEW")},
         "Done. 1 record(s) imported"},
        {"rewritten since an import of it", true, second, second, second, "TEST.LG",
         {QStringLiteral("DL1OLD"), QStringLiteral("DL2NEW"), QStringLiteral("DL3NEW")}, "Done. 2 record(s) imported"},
        {"into a log that cannot be opened", false, second, second, second, "GONE.LG", {},
         "The import could not be completed. "},
        {"long, as it is", false, longSecond, longSecond, longSecond, "TEST.LG",
         {QStringLiteral("DL2NEW"), QStringLiteral("DL3NEW")}, "Done. 2 record(s) imported"},
        {"long, grown as the sign is shown", false, longFirst, longFirst, longFirst + rec("DL4ADD"), "TEST.LG",
         {QStringLiteral("DL1OLD"), QStringLiteral("DL4ADD")}, "Done. 2 record(s) imported"},
        {"long, cut short as the sign is shown", false, longSecond, longSecond, header + rec("DL2NEW"), "TEST.LG",
         {QStringLiteral("DL2NEW")}, "Done. 1 record(s) imported"},
        {"long, cut inside its header as the sign is shown", false, longSecond, longSecond, header.left(1000),
         "TEST.LG", {}, "Done. 0 record(s) imported"},
    };
    w->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(QStringLiteral("TEST.LG"));
        logdb::createLog(QStringLiteral("TEST.LG"));
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        if (c.importedBefore) {
            importFile(first);
            dialogs_->answer(ui::vbYes).answer(ui::vbOK);
            QTest::mouseClick(w->Command1, Qt::LeftButton);
        }
        importFile(c.atClick);
        main_->UsingDataBase->setText(QString::fromLatin1(c.log));
        ui::setDialogEcho([this, &c](const ui::DialogRequest& r) -> std::optional<ui::DialogAnswer> {
            if (!r.prompt.startsWith(QLatin1String("Do you want to import")))
                return std::nullopt;
            if (!c.whileAsked) {
                QFile::remove(QStringLiteral("IN.ADI"));
                return std::nullopt;
            }
            writeFile(QStringLiteral("IN.ADI"), *c.whileAsked);
            // The file open to be read: it grows, or is cut short, at the
            // window's first turn of events.
            QTimer::singleShot(0, [&c] {
                QFile file(QStringLiteral("IN.ADI"));
                if (c.whileWaiting.startsWith(*c.whileAsked)) {
                    ASSERT_TRUE(file.open(QIODevice::Append));
                    file.write(c.whileWaiting.mid(c.whileAsked->size()));
                } else {
                    ASSERT_TRUE(c.whileAsked->startsWith(c.whileWaiting));
                    file.resize(c.whileWaiting.size());
                }
            });
            return std::nullopt;
        });
        dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        ui::setDialogEcho({});
        EXPECT_TRUE(dialogs_->allAnswered());
        // The message that answered the question.
        const QStringList prompts = dialogs_->prompts();
        qsizetype asked = prompts.size();
        while (asked > 0 && !prompts[asked - 1].startsWith(QLatin1String("Do you want to import")))
            --asked;
        ASSERT_GT(asked, 0);
        const QString said = prompts.value(asked);
        EXPECT_TRUE(said.startsWith(QLatin1String(c.said))) << said.toStdString();
        EXPECT_EQ(storedCalls(), c.stored);
        EXPECT_FALSE(QFile::exists(QStringLiteral("ADIFXXX.ADI")));
        EXPECT_FALSE(w->ImportRunning);
    }
}

// The mark of an import names the file it reads: the one named when the
// question is answered, though the file name box is changed at the
// window's first turn of events after it.
TEST_F(ImpAdifImportTest, TheMarkNamesTheFileTheImportReads)
{
    importFile(rec("DL1ASK") + rec("DL2ASK"));
    writeFile(QStringLiteral("OTHER.ADI"), rec("DL9OTH"));
    std::optional<importmark::Mark> seen;
    QObject::connect(w->Text1, &QLineEdit::textChanged, w, [&](const QString& count) {
        if (count.trimmed() == QLatin1String("1"))
            seen = importmark::read();
    });
    ui::setDialogEcho([this](const ui::DialogRequest& r) -> std::optional<ui::DialogAnswer> {
        if (r.prompt.startsWith(QLatin1String("Do you want to import")))
            QTimer::singleShot(0, w, [this] { w->FlName->setText(QStringLiteral("OTHER.ADI")); });
        return std::nullopt;
    });
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    w->show();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ui::setDialogEcho({});
    EXPECT_EQ(w->FlName->text(), QStringLiteral("OTHER.ADI"));
    EXPECT_EQ(storedCalls(), (QStringList{QStringLiteral("DL1ASK"), QStringLiteral("DL2ASK")}));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->file, QStringLiteral("IN.ADI"));
    EXPECT_EQ(seen->log, QStringLiteral("TEST.LG"));
    EXPECT_FALSE(QFile::exists(QString::fromLatin1(importmark::FileName)));
}

// A log filled by an import alone belongs to the contest open then: it
// keeps that contest's stamp; a log that keeps one already keeps its own.
TEST_F(ImpAdifImportTest, ALogFilledByAnImportKeepsTheOpenContest)
{
    main_->ContestCombo->setText(QStringLiteral("CQ WPX Contest"));
    importFile(rec("DL1ABC"));
    dialogs_->answer(ui::vbOK);
    ASSERT_EQ(w->ImportFile(QString()).end, adifimport::End::Done);
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        EXPECT_TRUE(logdb::contestStamp(db).startsWith(QStringLiteral("CQ WPX Contest@")));
    }
    main_->ContestCombo->setText(QStringLiteral("ARRL DX Contest DX (Non DX)"));
    importFile(rec("DL2ABC"));
    dialogs_->answer(ui::vbOK);
    ASSERT_EQ(w->ImportFile(QString()).end, adifimport::End::Done);
    platform::Database db(QStringLiteral("TEST.LG"));
    EXPECT_TRUE(logdb::contestStamp(db).startsWith(QStringLiteral("CQ WPX Contest@")));
}

// A datagram imports its first record, says nothing, and looks the call up
// in the call book only when FT8LOOKUP is on; a text without "<CALL"
// imports nothing, not even the file the window names.
TEST_F(ImpAdifImportTest, DatagramImportsItsFirstRecordAndOtherTextNothing)
{
    importFile(rec("DL5FILE"));
    EXPECT_EQ(w->ImportFile(QStringLiteral("<adif_ver:5>3.1.0<EOH>")).end, adifimport::End::Refused);
    EXPECT_TRUE(storedCalls().isEmpty());

    Ft8QrzLookup = 0;
    main_->CallSign->clear();
    EXPECT_EQ(w->ImportFile(datagram("DL1ABC")).end, adifimport::End::Done);
    EXPECT_EQ(storedCalls(), QStringList{QStringLiteral("DL1ABC")});
    EXPECT_TRUE(main_->CallSign->text().isEmpty());

    Ft8QrzLookup = kTrue;
    main_->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w->ImportFile(datagram("dl2abc")).stored, 1);
    EXPECT_EQ(storedCalls(), (QStringList{QStringLiteral("DL1ABC"), QStringLiteral("DL2ABC")}));
    EXPECT_EQ(main_->CallSign->text(), QStringLiteral("DL2ABC"));
    EXPECT_TRUE(importPrompts().isEmpty());
}

// Close while the second record is in hand: the records before it stay,
// nothing after is read and the end steps do not run.
TEST_F(ImpAdifImportTest, CloseMidFileKeepsTheRecordsBefore)
{
    importFile(rec("DL1A") + rec("DL1B") + rec("DL1C"));
    QObject::connect(w->Text1, &QLineEdit::textChanged, w, [this](const QString& count) {
        if (count == QLatin1String(" 2"))
            QTimer::singleShot(0, w, [this] { w->CloseF_Click(); });
    });
    const adifimport::Result r = w->ImportFile(QString());
    EXPECT_EQ(r.end, adifimport::End::Stopped);
    EXPECT_EQ(storedCalls(), (QStringList{QStringLiteral("DL1A"), QStringLiteral("DL1B")}));
    EXPECT_FALSE(ui::isLoaded<ImpADIF>());
    EXPECT_TRUE(importPrompts().isEmpty());
}

// Escape during the new-records import started by the Import button: the
// record in hand is dropped, the rescan-busy flag cleared.
TEST_F(ImpAdifImportTest, EscapeMidFileDropsTheRecordInHand)
{
    importFile(rec("DL1A") + rec("DL1B") + rec("DL1C"));
    RescanRunning = kTrue;
    QObject::connect(w->Text1, &QLineEdit::textChanged, w, [this](const QString& count) {
        if (count == QLatin1String(" 2"))
            main_->SendBox->setText(QStringLiteral("ESC"));
    });
    dialogs_->answer(ui::vbYes);
    w->Command1_Click();
    EXPECT_EQ(storedCalls(), QStringList{QStringLiteral("DL1A")});
    EXPECT_EQ(RescanRunning, 0);
    EXPECT_TRUE(main_->SendBox->text().isEmpty());
    EXPECT_TRUE(dialogs_->allAnswered());
    EXPECT_FALSE(w->ImportRunning);
}

// "Only add records that do not already exist" through the Import button.
TEST_F(ImpAdifImportTest, NewRecordsImportSkipsContactsTheLogHolds)
{
    importFile(rec("DL1A"));
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    w->Command1_Click();
    importFile(rec("DL1A") + rec("DL1B"));
    w->AddNew->setValue(1);
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    w->Command1_Click();
    EXPECT_EQ(storedCalls(), (QStringList{QStringLiteral("DL1A"), QStringLiteral("DL1B")}));
    EXPECT_EQ(importPrompts(), (QStringList{QStringLiteral("Done. 1 record(s) imported"), QStringLiteral("Done. 1 record(s) imported")}));
    EXPECT_EQ(main_->CCount->text(), QStringLiteral("2"));
}

// While an import runs, a datagram waits for it and is imported after it;
// a file import and the Import button are refused.
TEST_F(ImpAdifImportTest, SecondImportWaitsOrIsRefused)
{
    importFile(rec("DL1A") + rec("DL1B"));
    QList<adifimport::End> asked;
    QObject::connect(w->Text1, &QLineEdit::textChanged, w, [&](const QString& count) {
        if (count != QLatin1String(" 1") || !asked.isEmpty())
            return;
        asked << w->ImportFile(datagram("DL7NET")).end << w->ImportFile(QString()).end
              << w->AddNewFile(QString()).end;
        w->Command1_Click(); // no question: refused at once
    });
    dialogs_->answer(ui::vbOK);
    const adifimport::Result r = w->ImportFile(QString());
    EXPECT_EQ(r.stored, 2);
    EXPECT_EQ(asked, (QList<adifimport::End>{adifimport::End::Queued, adifimport::End::Refused,
                                             adifimport::End::Refused}));
    EXPECT_EQ(storedCalls(), (QStringList{QStringLiteral("DL1A"), QStringLiteral("DL1B"), QStringLiteral("DL7NET")}));
    EXPECT_TRUE(dialogs_->allAnswered());
    EXPECT_EQ(importPrompts().size(), 1);
}

// A datagram that arrives during the Import button's new-records import is
// imported when that import ends.
TEST_F(ImpAdifImportTest, DatagramDuringTheButtonsImportWaitsForIt)
{
    importFile(rec("DL1A") + rec("DL1B"));
    adifimport::End asked = adifimport::End::Done;
    QObject::connect(w->Text1, &QLineEdit::textChanged, w, [&](const QString& count) {
        if (count == QLatin1String(" 1") && asked == adifimport::End::Done)
            asked = w->ImportFile(datagram("DL7NET")).end;
    });
    w->AddNew->setValue(1);
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    w->Command1_Click();
    EXPECT_EQ(asked, adifimport::End::Queued);
    EXPECT_EQ(storedCalls(), (QStringList{QStringLiteral("DL1A"), QStringLiteral("DL1B"), QStringLiteral("DL7NET")}));
    EXPECT_FALSE(w->ImportRunning);
}

// One stored record scored again: its zone counts once into the main
// window's totals, whatever the number of times it is scored, and the run
// flags end as after a normal scoring.
TEST_F(ImpAdifImportTest, ContestInitScoresOneStoredRecordOnce)
{
    importFile(f("CALL", "DL1ABC") + f("QSO_DATE", "20240307") + f("TIME_ON", "120500") + f("FREQ", "14.074") +
               f("MODE", "CW") + "<EOR>\n");
    dialogs_->answer(ui::vbOK);
    ASSERT_EQ(w->ImportFile(QString()).end, adifimport::End::Done);
    QString nr, date;
    platform::Database db(QStringLiteral("TEST.LG"));
    db.forEachRow(QStringLiteral("SELECT NR, Date FROM LOG"), {}, [&](const QVariantList& row) {
        nr = row.value(0).toString();
        date = row.value(1).toString();
    });
    ASSERT_FALSE(nr.isEmpty());
    db.execute(QStringLiteral("UPDATE LOG SET CQzone = ? WHERE NR = ?"), {QStringLiteral("14"), nr});
    db.close();

    CQZoneCB = -1;
    WorkedCQZones.clear();
    main_->CQZ->setCaption(QString());
    RescanRunning = -1;
    RescanDone = 0;
    for (int i = 0; i < 2; ++i) {
        w->ContestInit(nr, QStringLiteral(" dl1abc "), date);
        EXPECT_EQ(WorkedCQZones, QStringLiteral("@14^"));
        EXPECT_EQ(main_->CQZ->Caption(), QStringLiteral(" 1"));
        EXPECT_EQ(RescanRunning, 0);
        EXPECT_EQ(RescanDone, -1);
        EXPECT_FALSE(w->ScoringStop);
    }
    // A record that is not there counts nothing.
    WorkedCQZones.clear();
    w->ContestInit(nr, QStringLiteral("K1XX"), date);
    EXPECT_TRUE(WorkedCQZones.isEmpty());
}

// A contact that comes in by itself (a datagram of the station network) is
// stored with what the running score counted for it, as a typed contact
// is: in CQ World Wide from the USA a German station is worth 3 points and
// brings its country and its zone.
TEST_F(ImpAdifImportTest, AnIncomingContactIsStoredWithThePointsAndMultipliersTheScoreCounts)
{
    ASSERT_NO_FATAL_FAILURE(scoreCqWorldWideFromTheUsa());
    const QByteArray cw = f("CALL", "DL1ABC") + f("QSO_DATE", "20240307") + f("TIME_ON", "120500") +
                          f("FREQ", "14.025") + f("MODE", "CW") + f("CQZ", "14") + "<EOR>\n";
    const QByteArray again = f("CALL", "DL2ABC") + f("QSO_DATE", "20240307") + f("TIME_ON", "120700") +
                             f("FREQ", "14.026") + f("MODE", "CW") + f("CQZ", "14") + "<EOR>\n";
    for (const QByteArray& record : {cw, again})
        ASSERT_EQ(w->ImportFile(QStringLiteral("<EOH>\n") + QString::fromLatin1(record)).end, adifimport::End::Done);
    QStringList stored;
    platform::Database(QStringLiteral("TEST.LG"))
        .forEachRow(QStringLiteral("SELECT Call, PTS, Multiplier FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
            stored << row[0].toString() + u' ' + QString::number(row[1].toDouble()) + u' ' + row[2].toString();
        });
    EXPECT_EQ(stored, (QStringList{QStringLiteral("DL1ABC 3 2"), QStringLiteral("DL2ABC 3 0")}));
    EXPECT_EQ(main_->TotalScore->Caption().trimmed(), QStringLiteral("12"));
}

// A station's state in the file decides what its call alone cannot: a
// Hawaiian or Alaskan station is its own country with its own zones and
// square, and a state of the USA brings its own zones whatever the call area
// says. What the file gives is kept, and a call the country table lists
// exactly (KH6AB, KL7AB, K4AB are stations on the mainland) is no prefix of a
// longer call.
TEST_F(ImpAdifImportTest, TheStateOfTheFileGivesTheCountryAndZonesOfTheUsa)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
    QFile(QStringLiteral("PREFIX.MDB")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto contact = [](const char* call, const QByteArray& more) {
        return f("CALL", call) + f("QSO_DATE", "20240307") + f("TIME_ON", "120500") + f("FREQ", "14.025") +
               f("MODE", "CW") + more + "<EOR>\n";
    };
    auto inState = [&](const char* call, const char* state) { return contact(call, f("STATE", state)); };
    importFile(inState("KH6ABC", "HI") + inState("KL7ABC", "AK") + inState("K4ABC", "FL") + inState("K4ABD", "TN") +
               inState("W6ABC", "CA") + inState("K0ABC", "NY") + inState("K9ABC", "DC") + inState("W1ABC", "AK") +
               contact("KH6ABC", "") + contact("N4ABC", f("STATE", "FL") + f("CQZ", "4") + f("ITUZ", "7")));
    dialogs_->answer(ui::vbOK);
    ASSERT_EQ(w->ImportFile(QString()).end, adifimport::End::Done);
    std::vector<std::string> stored;
    platform::Database(QStringLiteral("TEST.LG"))
        .forEachRow(QStringLiteral("SELECT Call, Prefix, Entity, CQzone, Zone, Cont, Grid FROM LOG ORDER BY NR"), {},
                    [&](const QVariantList& row) {
                        QStringList cells;
                        for (const QVariant& v : row)
                            cells << v.toString().trimmed();
                        stored.push_back(cells.join(u'|').toStdString());
                    });
    EXPECT_EQ(stored, (std::vector<std::string>{
                          "KH6ABC|HI|KH6|31|61|OC|BL11",
                          "KL7ABC|AK|KL|1|1|NA|BP51",
                          "K4ABC|FL|K|5|8|NA|EM47",
                          "K4ABD|TN|K|4|8|NA|EM47",
                          "W6ABC|CA|K|3|6|NA|EM47",
                          "K0ABC|NY|K|5|8|NA|EM47",
                          "K9ABC|DC|K|5|8|NA|EM47",
                          "W1ABC|AK|KL|1|1|NA|BP51",
                          "KH6ABC|KH6|KH6|31|61|OC|BL11",
                          "N4ABC|FL|K|4|7|NA|EM47",
                      }));
}

// The counts a file's import writes at every record, read meanwhile as the
// scoring, the dupe test and the operator's windows read them: the main
// window's contact count and the window's record count give every
// record's number, in order, at each change (a screen reader listening
// reads the same from them), and once the import ends both boxes show
// their counts as a box given that text shows it.
TEST_F(ImpAdifImportTest, TheCountsReadDuringAnImportAreEveryRecordsAndShownAfterIt)
{
    constexpr int kRecords = 400; // enough for the import to repaint its boxes as it goes
    QByteArray file;
    for (int n = 1; n <= kRecords; ++n)
        file += rec(QByteArray("DL" + QByteArray::number(n) + "AB").constData());
    for (const bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "a screen reader listening" : "no screen reader");
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        main_->CCount->setText(QString());
        std::optional<qvktest::ReaderEvents> listening;
        if (reader)
            listening.emplace();
        importFile(file);
        QStringList counts, records, misread;
        const auto read = [&](QLineEdit* box, const QString& told, QStringList& into) {
            into << told.trimmed();
            if (box->text() != told)
                misread << box->objectName() + u':' + told;
            if (reader) {
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
                const QString heard = a && a->textInterface() ? a->text(QAccessible::Value) : QString();
                if (heard != told)
                    misread << box->objectName() + QStringLiteral(" heard:") + heard;
            }
        };
        const QMetaObject::Connection c1 = QObject::connect(main_->CCount, &QLineEdit::textChanged, w,
                                                            [&](const QString& t) { read(main_->CCount, t, counts); });
        const QMetaObject::Connection c2 = QObject::connect(w->Text1, &QLineEdit::textChanged, w,
                                                            [&](const QString& t) { read(w->Text1, t, records); });
        dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        w->Command1_Click();
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        ASSERT_EQ(storedCalls().size(), kRecords);
        EXPECT_TRUE(misread.isEmpty()) << misread.mid(0, 5).join(u' ').toStdString();
        QStringList each;
        for (int n = 1; n <= kRecords; ++n)
            each << QString::number(n);
        EXPECT_EQ(records, each);
        // The count is the log's: the last record's number at the end, each
        // record's on the way.
        ASSERT_FALSE(counts.isEmpty());
        EXPECT_EQ(counts.last(), QString::number(kRecords));
        EXPECT_EQ(counts.mid(counts.indexOf(QStringLiteral("1"))), each);
        for (QLineEdit* box : {main_->CCount, w->Text1}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(box->displayText(), box->text());
            EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
            EXPECT_TRUE(box->updatesEnabled());
        }
        EXPECT_EQ(w->Text1->text().trimmed(), QString::number(kRecords));
    }
}

// Whatever the program runs while a file's import goes on, with nothing
// listening to the count boxes' changes, reads the counts of the records
// scored so far: at every record's turn (an event posted for it), at the
// full turns and at the scoring's own turns, the main window's contact
// count is the number of records the score counted, and the window's record
// count that number or the next (the record in hand). Once the import ends
// both boxes show their counts as a box given that text shows it.
TEST_F(ImpAdifImportTest, EveryEventDuringAnImportReadsTheCountsOfTheRecordsScored)
{
    // In CQ World Wide from the USA each German station is worth 3 points.
    ASSERT_NO_FATAL_FAILURE(scoreCqWorldWideFromTheUsa());
    constexpr int kRecords = 400; // enough for the import to repaint its boxes as it goes
    QByteArray file;
    for (int n = 1; n <= kRecords; ++n)
        file += f("CALL", "DL" + QByteArray::number(n) + "AB") + f("QSO_DATE", "20240307") + f("TIME_ON", "120500") +
                f("FREQ", "14.025") + f("MODE", "CW") + "<EOR>\n";
    importFile(file);
    QStringList misread;
    int reads = 0;
    const auto read = [&](const char* when) {
        ++reads;
        const int scored = int(rulebook::lineOf(RuleBookTally).points) / 3;
        const int contacts = main_->CCount->text().trimmed().toInt();
        const int records = w->Text1->text().trimmed().toInt();
        if (contacts != scored || records < scored || records > scored + 1)
            misread << QStringLiteral("%1: %2 scored, count %3, record %4").arg(QLatin1String(when)).arg(scored).arg(contacts).arg(records);
    };
    bool importing = true;
    std::function<void()> atEveryRecord = [&] {
        read("posted");
        if (importing)
            QMetaObject::invokeMethod(w, atEveryRecord, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(w, atEveryRecord, Qt::QueuedConnection);
    QTimer atEveryTurn;
    atEveryTurn.setInterval(0);
    QObject::connect(&atEveryTurn, &QTimer::timeout, w, [&] { read("timer"); });
    atEveryTurn.start();
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    importing = false;
    atEveryTurn.stop();
    ASSERT_EQ(storedCalls().size(), kRecords);
    EXPECT_GE(reads, kRecords);
    EXPECT_TRUE(misread.isEmpty()) << misread.size() << " of " << reads << ": "
                                   << misread.mid(0, 5).join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(main_->CCount->text(), QString::number(kRecords));
    EXPECT_EQ(w->Text1->text(), u' ' + QString::number(kRecords));
    for (QLineEdit* box : {main_->CCount, w->Text1}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->displayText(), box->text());
        EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
        EXPECT_TRUE(box->updatesEnabled());
    }
}

// A contest that multiplies its score by the number of contacts scores
// each imported record by the contact count of the records before it,
// whether the count box is written at every record (something listens to
// it) or its number waits to be shown: every score the main window shows
// during the import is a record's.
TEST_F(ImpAdifImportTest, TheTotalContactsFactorOfAnImportedRecordIsTheCountBeforeIt)
{
    constexpr int kRecords = 400;
    QByteArray file;
    for (int n = 1; n <= kRecords; ++n)
        file += onePointRecord(n);
    for (const bool listened : {false, true}) {
        SCOPED_TRACE(listened ? "the count box listened to" : "nothing listens to the count box");
        // After the n-th record's points n x (n - 1) contacts before it.
        scoreByContactsOnAnEmptyLog(QString());
        importFile(file);
        QStringList shown;
        const QMetaObject::Connection scores =
            QObject::connect(main_->TotalScore, &ui::Label::Change, w, [&] { shown << main_->TotalScore->Caption().trimmed(); });
        QMetaObject::Connection counts;
        if (listened)
            counts = QObject::connect(main_->CCount, &QLineEdit::textChanged, w, [] {});
        dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QObject::disconnect(scores);
        QObject::disconnect(counts);
        ASSERT_EQ(storedCalls().size(), kRecords);
        QStringList notARecords;
        QSet<int> records;
        for (const QString& s : shown) {
            const qint64 score = s.toLongLong();
            // n (the points before the factor) or n x (n - 1).
            const auto n = qint64(std::llround((1 + std::sqrt(1.0 + 4.0 * double(score))) / 2));
            if (n * (n - 1) == score)
                records << int(n);
            else if (score < 1 || score > kRecords)
                notARecords << s;
        }
        EXPECT_TRUE(notARecords.isEmpty()) << notARecords.mid(0, 5).join(u' ').toStdString();
        EXPECT_EQ(records.size(), kRecords);
        EXPECT_EQ(main_->TotalScore->Caption().trimmed(), QString::number(qint64(kRecords) * (kRecords - 1)));
    }
}

// The contact count as the box holds it before the import, and the box
// set by another hand as the window counts one of the records: each record
// is numbered one above the count the box holds then, and its score's
// contacts factor is that count, whatever text the box held and whether the
// import wrote the count before.
TEST_F(ImpAdifImportTest, ACountBoxSetBeforeOrDuringTheImportNumbersAndScoresTheRecordsFromItsText)
{
    struct Case
    {
        const char* name;
        const char* before;  // the box's text before the import
        int changedAt;       // set as the window counts this record (0: not)
        const char* changed; // to this text
        const char* numbers; // the stored records' numbers
        const char* count;   // the box after the import
        const char* score;   // 6 records' points x the count before the last
    };
    const Case cases[] = {
        {"an empty box", "", 0, "", "1 2 3 4 5 6", "6", "30"},
        {"a count", "7", 0, "", "8 9 10 11 12 13", "13", "72"},
        {"a count with blanks", " 7 ", 0, "", "8 9 10 11 12 13", "13", "72"},
        {"a count with a fraction", "2.5", 0, "", "3 4 5 6 7 8", "8.5", "45"},
        {"set during the import", "", 3, "100", "1 2 101 102 103 104", "104", "618"},
        {"set at the last record", "7", 6, "50", "8 9 10 11 12 51", "51", "300"},
        {"set to the count it held", "", 4, "3", "1 2 3 4 5 6", "6", "30"},
        {"set with blanks", "", 3, " 20 ", "1 2 21 22 23 24", "24", "138"},
    };
    QByteArray file;
    for (int n = 1; n <= 6; ++n)
        file += onePointRecord(n);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scoreByContactsOnAnEmptyLog(QString::fromLatin1(c.before));
        importFile(file);
        const QMetaObject::Connection at = QObject::connect(w->Text1, &QLineEdit::textChanged, w, [&](const QString& n) {
            if (n.trimmed() == QString::number(c.changedAt))
                main_->CCount->setText(QString::fromLatin1(c.changed));
        });
        dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QObject::disconnect(at);
        EXPECT_EQ(storedNumbers(), c.numbers);
        EXPECT_EQ(main_->CCount->text().toStdString(), c.count);
        EXPECT_EQ(main_->TotalScore->Caption().trimmed().toStdString(), c.score);
    }
}

// A special pair changed while the records come in, as the operator types
// it into the window during the import's turns of the event loop: the
// records read before the change keep the pair as it stood, every record
// read after it takes the new one (a column chosen for a tag, or another
// tag for the column).
TEST_F(ImpAdifImportTest, APairTypedDuringAnImportCountsFromTheNextRecord)
{
    struct Case
    {
        const char* name;
        const char* lookFor; // the pair before the import
        const char* column;
        bool typeColumn;     // typed into the column box, else into the tag box
        const char* typed;
        const char* before;  // Info of the records read before the change ("": none)
        const char* after;   // Info of those read after it
    };
    const Case cases[] = {
        {"a column for the tag", "<APP_X:", "", true, "Info", "", "XXX"},
        {"another tag for the column", "<APP_X:", "Info", false, "<APP_Y:", "XXX", "YYY"},
    };
    constexpr int kRecords = 20;
    constexpr int kChangedAt = 5; // typed once this record's count is shown
    QByteArray file;
    for (int n = 1; n <= kRecords; ++n) {
        const QByteArray record = rec(QByteArray("DL" + QByteArray::number(n) + "AB").constData());
        file += record.left(record.indexOf("<EOR>")) + f("APP_X", "xxx") + f("APP_Y", "yyy") + "<EOR>\n";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        main_->CCount->setText(QString());
        w->Text2->setText(QString::fromLatin1(c.lookFor));
        w->Combo1->setText(QString::fromLatin1(c.column));
        importFile(file);
        QLineEdit* box = c.typeColumn ? w->Combo1->lineEdit() : w->Text2;
        ASSERT_NE(box, nullptr);
        bool typed = false;
        const QMetaObject::Connection at = QObject::connect(w->Text1, &QLineEdit::textChanged, w, [&](const QString& count) {
            if (count.trimmed() != QString::number(kChangedAt))
                return;
            QMetaObject::invokeMethod(
                w,
                [&] {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, QString::fromLatin1(c.typed));
                    typed = true;
                },
                Qt::QueuedConnection);
        });
        dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QObject::disconnect(at);
        ASSERT_TRUE(typed);
        ASSERT_EQ(box->text(), QString::fromLatin1(c.typed));
        QStringList infos;
        platform::Database db(QStringLiteral("TEST.LG"));
        db.forEachRow(QStringLiteral("SELECT Info FROM LOG ORDER BY NR"), {},
                      [&](const QVariantList& row) { infos << row.value(0).toString(); });
        QStringList expected;
        for (int n = 1; n <= kRecords; ++n)
            expected << QString::fromLatin1(n <= kChangedAt ? c.before : c.after);
        EXPECT_EQ(infos.join(u'|').toStdString(), expected.join(u'|').toStdString());
    }
}

// The main window's contact count set by another hand while the records
// come in (a contact saved meanwhile, at once or at the import's next turn
// of the event loop, which comes during the look-up of the record in hand):
// the records from the first one numbered after the change are numbered on
// from that count.
TEST_F(ImpAdifImportTest, AContactCountSetMeanwhileNumbersTheRecordsOnFromIt)
{
    QByteArray file;
    for (int n = 1; n <= 12; ++n)
        file += rec(QByteArray("DL" + QByteArray::number(n) + "AB").constData());
    importFile(file);
    main_->CCount->setText(QString());
    const QMetaObject::Connection at = QObject::connect(w->Text1, &QLineEdit::textChanged, w, [this](const QString& count) {
        if (count.trimmed() == QLatin1String("5"))
            main_->CCount->setText(QStringLiteral("100"));
        if (count.trimmed() == QLatin1String("8"))
            QMetaObject::invokeMethod(
                main_, [this] { main_->CCount->setText(QStringLiteral("200")); }, Qt::QueuedConnection);
    });
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QObject::disconnect(at);
    EXPECT_EQ(storedNumbers(), "1 2 3 4 101 102 103 201 202 203 204 205");
    EXPECT_EQ(main_->CCount->text(), QStringLiteral("205"));
}

// "Only add records that do not already exist" unticked by the operator's
// mouse while the records come in (at the import's next turn of the event
// loop, during the look-up of the record in hand): that record and those
// after it are imported although the log holds them, those before it are
// not.
TEST_F(ImpAdifImportTest, OnlyNewRecordsUntickedMeanwhileCountsFromTheRecordInHand)
{
    QByteArray file;
    for (int n = 1; n <= 12; ++n)
        file += rec(QByteArray("DL" + QByteArray::number(n) + "AB").constData());
    importFile(file);
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_EQ(storedCalls().size(), 12);
    w->show();
    w->AddNew->setValue(1);
    const QMetaObject::Connection at = QObject::connect(w->Text1, &QLineEdit::textChanged, w, [this](const QString& count) {
        if (count.trimmed() == QLatin1String("5"))
            QMetaObject::invokeMethod(
                w, [this] { QTest::mouseClick(w->AddNew, Qt::LeftButton); }, Qt::QueuedConnection);
    });
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QObject::disconnect(at);
    EXPECT_EQ(w->AddNew->Value(), 0);
    QStringList again;
    for (int n = 5; n <= 12; ++n)
        again << QStringLiteral("DL%1AB").arg(n);
    EXPECT_EQ(storedCalls().mid(12).join(u' ').toStdString(), again.join(u' ').toStdString());
    ASSERT_FALSE(importPrompts().isEmpty());
    EXPECT_TRUE(importPrompts().last().startsWith(QLatin1String("Done. 8 record(s) imported")))
        << importPrompts().last().toStdString();
}

// The main window's recent calls after an import through the window: each
// imported call put at the head in turn (the list padded to its thirteen
// entries first, the entries before moved down, the thirteenth lost), the
// box showing the last call, whatever the list held before.
TEST_F(ImpAdifImportTest, TheRecentCallsEndAsEachImportedCallPutAtTheirHead)
{
    struct Case
    {
        int before;  // entries the list holds before the import
        int records; // calls imported
    };
    const Case cases[] = {{0, 2}, {0, 3}, {5, 3}, {12, 4}, {13, 5}, {15, 12}, {13, 13}, {3, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " entries, " << c.records << " calls");
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        main_->CCount->setText(QString());
        main_->LastCont->clear();
        QStringList expected;
        for (int i = 0; i < c.before; ++i) {
            main_->LastCont->AddItem(QStringLiteral("OLD%1").arg(i));
            expected << QStringLiteral("OLD%1").arg(i);
        }
        main_->LastCont->setText(QStringLiteral("TYPED"));
        if (expected.size() < 12)
            while (expected.size() < 13)
                expected << QStringLiteral(" ");
        while (expected.size() < 13)
            expected << QStringLiteral(" ");
        QByteArray file;
        QString last;
        for (int n = 1; n <= c.records; ++n) {
            const QByteArray call = "DL" + QByteArray::number(n) + "AB";
            file += rec(call.constData());
            last = QString::fromLatin1(call);
            for (int i = 11; i >= 0; --i)
                expected[i + 1] = expected[i];
            expected[0] = last;
        }
        importFile(file);
        dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        ASSERT_EQ(storedCalls().size(), c.records);
        QStringList shown;
        for (int i = 0; i < main_->LastCont->ListCount(); ++i)
            shown << main_->LastCont->List(i);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(main_->LastCont->Text(), last);
    }
}

// Calls `seen` at every event of the kind the object gets, until stopped.
class EventWatch : public QObject
{
public:
    EventWatch(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : watched_(watched), type_(type), seen_(std::move(seen))
    {
        watched_->installEventFilter(this);
    }
    ~EventWatch() override { stop(); }
    void stop()
    {
        if (watched_)
            watched_->removeEventFilter(this);
        watched_ = nullptr;
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == watched_ && e->type() == type_)
            seen_();
        return false;
    }

private:
    QPointer<QObject> watched_;
    QEvent::Type type_;
    std::function<void()> seen_;
};

// German stations worked on 20 m CW, each worth 3 points in CQ World Wide
// from the USA.
QByteArray germanStationsOnTwentyMetres(int records)
{
    QByteArray file;
    for (int n = 1; n <= records; ++n)
        file += f("CALL", "DL" + QByteArray::number(n) + "AB") + f("QSO_DATE", "20240307") + f("TIME_ON", "120500") +
                f("FREQ", "14.025") + f("MODE", "CW") + "<EOR>\n";
    return file;
}

// While it lives, each record of an import takes a little while (a wait
// at every record's turn of the events), so that the import spans several
// of its paints.
class SlowRecords
{
public:
    SlowRecords() { next(); }

private:
    void next()
    {
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                QThread::usleep(300);
                next();
            },
            Qt::QueuedConnection);
    }
    QObject context_; // the waits not yet run go with it
};

// The score boxes and the main window's layout as an import leaves them,
// with both windows on the screen and the import long enough for several
// of its paints: the score reaches the screen while the import runs, and
// however the import ends (done, Escape or Close part-way) every score box
// is repainted again as a box given its text shows it, the main window lays
// itself out again, and the score is the stored records'.
TEST_F(ImpAdifImportTest, TheScoreIsShownDuringAnImportAndTheMainWindowLaidOutHoweverItEnds)
{
    ASSERT_NO_FATAL_FAILURE(scoreCqWorldWideFromTheUsa());
    constexpr int kRecords = 400;
    constexpr int kAt = 300;
    const QByteArray file = germanStationsOnTwentyMetres(kRecords);
    const struct
    {
        const char* what;
        ImportEnd end;
        int stored;
    } cases[] = {
        {"the whole file", ImportEnd::Done, kRecords},
        {"Escape part-way", ImportEnd::Escape, kAt - 1},
        {"Close part-way", ImportEnd::Close, kAt},
    };
    FirstActivationDone = kTrue; // no start-up work on activation
    main_->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showAFreshImportOf(file);
        // The texts the total score box shows when it is painted.
        QStringList painted;
        const QString before = main_->TotalScore->Caption();
        EventWatch paints(main_->TotalScore, QEvent::Paint, [&] { painted << main_->TotalScore->Caption(); });
        {
            const SlowRecords slow;
            clickImportEndedAt(c.end, kAt);
        }
        const QString last = main_->TotalScore->Caption();
        paints.stop();
        ASSERT_EQ(storedCalls().size(), c.stored);
        EXPECT_EQ(main_->TotalPoints->Caption().trimmed(), QString::number(3 * c.stored));
        // Shown meanwhile: a score of the import's way, neither the one
        // before it nor the last.
        EXPECT_TRUE(std::any_of(painted.begin(), painted.end(),
                                [&](const QString& t) { return t != before && t != last; }))
            << painted.join(u' ').toStdString();
        const std::initializer_list<QWidget*> scoreBoxes{main_->TotalPoints, main_->TotalScore, main_->MCont,
                                                         main_->CQZ,         main_->ITUZ,       main_->MultParts,
                                                         main_->TotalMult,   main_->PPower,     main_->PMult,
                                                         main_->PWM,         main_->Bonus};
        for (QWidget* box : scoreBoxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_TRUE(box->updatesEnabled());
            if (auto* edit = qobject_cast<QLineEdit*>(box)) {
                EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
                EXPECT_EQ(edit->displayText(), edit->text());
            }
        }
        ASSERT_NE(main_->layout(), nullptr);
        EXPECT_TRUE(main_->layout()->isEnabled());
        // The main window lays itself out when asked again: a box put into
        // its layout is placed at once.
        auto* probe = new QLabel(QStringLiteral("probe"), main_);
        qobject_cast<QBoxLayout*>(main_->layout())->addWidget(probe);
        QApplication::sendPostedEvents();
        const QRect probePlaced = probe->geometry();
        main_->layout()->invalidate();
        main_->layout()->activate();
        EXPECT_EQ(probe->geometry(), probePlaced);
        delete probe;
        QApplication::sendPostedEvents();
        EXPECT_TRUE(dialogs_->allAnswered());
    }
}

// The main window as an import shows its score, with both windows on the
// screen and the import long enough for several of its paints: while the
// numbers fit their labels, every control of the main window stays where
// and as large as it was before the import, at each paint of the score and
// after the import however it ends; a number written part-way that is wider
// than its label has the room it needs whenever the label is painted with
// it; and after the import every score label sizes itself by its own rules
// again, as it did before.
TEST_F(ImpAdifImportTest, TheMainWindowKeepsItsLookDuringAnImportAndEveryNumberHasItsRoom)
{
    ASSERT_NO_FATAL_FAILURE(scoreCqWorldWideFromTheUsa());
    constexpr int kRecords = 400;
    constexpr int kAt = 300;
    constexpr int kWideFrom = 100;
    const QString wide = QStringLiteral("123456789012345678901234");
    const QByteArray file = germanStationsOnTwentyMetres(kRecords);
    const struct
    {
        const char* what;
        ImportEnd end;
        bool wideNumber; // the total score box given a number wider than it, from record kWideFrom on
        int stored;
    } cases[] = {
        {"numbers that fit, the whole file", ImportEnd::Done, false, kRecords},
        {"numbers that fit, Escape part-way", ImportEnd::Escape, false, kAt - 1},
        {"a number wider than its box, the whole file", ImportEnd::Done, true, kRecords},
        {"a number wider than its box, Close part-way", ImportEnd::Close, true, kAt},
    };
    const std::initializer_list<QLabel*> scoreLabels{main_->TotalPoints, main_->TotalScore, main_->MCont,
                                                     main_->CQZ,         main_->ITUZ,       main_->NovTec,
                                                     main_->MultParts};
    FirstActivationDone = kTrue; // no start-up work on activation
    main_->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showAFreshImportOf(file);
        QApplication::sendPostedEvents();
        main_->layout()->activate();
        // Where every control of the main window is (the grids' insides
        // change with the log they show), and how each score label sizes
        // itself, before the import.
        const auto places = [this] {
            QHash<QWidget*, QRect> placed;
            for (QWidget* child : main_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    placed.insert(child, child->geometry());
            return placed;
        };
        const QHash<QWidget*, QRect> before = places();
        std::vector<std::pair<QSize, QSize>> sizeRules;
        for (QLabel* label : scoreLabels)
            sizeRules.emplace_back(label->minimumSize(), label->maximumSize());
        QStringList misplaced, cut;
        int paints = 0;
        EventWatch paintsOfTheScore(main_->TotalScore, QEvent::Paint, [&] {
            ++paints;
            QLabel* box = main_->TotalScore;
            if (box->width() < box->sizeHint().width())
                cut << QStringLiteral("%1 in %2").arg(box->text()).arg(box->width());
            if (!c.wideNumber)
                for (auto it = before.begin(); it != before.end(); ++it)
                    if (it.key()->geometry() != it.value())
                        misplaced << it.key()->objectName() + u':' + box->text();
        });
        {
            const SlowRecords slow;
            clickImportEndedAt(c.end, kAt, [&](int record) {
                if (c.wideNumber && record >= kWideFrom)
                    main_->TotalScore->setCaption(wide);
            });
        }
        ASSERT_EQ(storedCalls().size(), c.stored);
        EXPECT_GT(paints, 0);
        EXPECT_TRUE(cut.isEmpty()) << cut.mid(0, 5).join(u' ').toStdString();
        EXPECT_TRUE(misplaced.isEmpty()) << misplaced.mid(0, 5).join(u' ').toStdString();
        // The wide number shown last, in full.
        if (c.wideNumber) {
            main_->TotalScore->setCaption(wide);
            QApplication::sendPostedEvents();
            main_->TotalScore->repaint();
            EXPECT_TRUE(cut.isEmpty()) << cut.mid(0, 5).join(u' ').toStdString();
        }
        paintsOfTheScore.stop();
        // The score of the records stored, each label with its own size rules
        // and the window laid out as before.
        main_->ContestInit(QString());
        QApplication::sendPostedEvents();
        EXPECT_EQ(main_->TotalPoints->Caption().trimmed(), QString::number(3 * c.stored));
        size_t k = 0;
        for (QLabel* label : scoreLabels) {
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_EQ(label->minimumSize(), sizeRules[k].first);
            EXPECT_EQ(label->maximumSize(), sizeRules[k].second);
            ++k;
        }
        const QHash<QWidget*, QRect> after = places();
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key()->objectName().toStdString();
        EXPECT_TRUE(dialogs_->allAnswered());
    }
}

// The import window shown during an import long enough for several of its
// paints: its record count is repainted as it goes, and no other control
// of the window is repainted with it (none lies under the count box).
TEST_F(ImpAdifImportTest, TheRecordCountIsRepaintedAloneDuringAnImport)
{
    const QByteArray file = germanStationsOnTwentyMetres(400);
    showAFreshImportOf(file);
    QApplication::sendPostedEvents();
    std::map<QString, int> paints;
    std::vector<std::unique_ptr<EventWatch>> watches;
    for (QWidget* control : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->isVisible())
            watches.push_back(std::make_unique<EventWatch>(control, QEvent::Paint,
                                                           [&paints, control] { ++paints[control->objectName()]; }));
    {
        const SlowRecords slow;
        clickImportEndedAt(ImportEnd::Done, 0);
    }
    watches.clear();
    ASSERT_EQ(storedCalls().size(), 400);
    EXPECT_GT(paints[QStringLiteral("Text1")], 1);
    paints.erase(QStringLiteral("Text1"));
    // "Please Wait" comes and goes, Import was pressed.
    paints.erase(QStringLiteral("Label3"));
    paints.erase(QStringLiteral("Command1"));
    for (const auto& [name, times] : paints)
        EXPECT_LE(times, 1) << name.toStdString();
}

// An event posted while an import runs and nothing listens to the boxes it
// writes (here by the main window's score as it changes) is handled within a
// few records of its posting, long before the next full turn of the events.
TEST_F(ImpAdifImportTest, AnEventPostedDuringAnImportIsHandledWithinAFewRecords)
{
    ASSERT_NO_FATAL_FAILURE(scoreCqWorldWideFromTheUsa());
    constexpr int kRecords = 400;
    constexpr int kPostedFrom = 100; // the first change of the score from this record on
    importFile(germanStationsOnTwentyMetres(kRecords));
    // In CQ World Wide from the USA each German station is worth 3 points.
    const auto recordInHand = [] { return int(rulebook::lineOf(RuleBookTally).points) / 3; };
    int postedAt = -1;
    int handledAt = -1;
    const QMetaObject::Connection scored = QObject::connect(main_->TotalScore, &ui::Label::Change, w, [&] {
        if (postedAt >= 0 || recordInHand() < kPostedFrom)
            return;
        postedAt = recordInHand();
        QMetaObject::invokeMethod(w, [&] { handledAt = recordInHand(); }, Qt::QueuedConnection);
    });
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QObject::disconnect(scored);
    ASSERT_EQ(storedCalls().size(), kRecords);
    ASSERT_GE(postedAt, kPostedFrom);
    EXPECT_GE(handledAt, postedAt);
    EXPECT_LE(handledAt, postedAt + 8);
}

// The main window's recent calls while an import long enough for several
// of its paints runs, with both windows on the screen: where the list is
// seen or heard (its page on the screen, a screen reader listening) it
// shows the calls of the records as they come; where it is not, it keeps
// what it held until the import ends. Either way it ends as each imported
// call put at its head.
TEST_F(ImpAdifImportTest, TheRecentCallsChangeDuringAnImportOnlyWhereTheyAreSeenOrHeard)
{
    constexpr int kRecords = 400;
    const QByteArray file = germanStationsOnTwentyMetres(kRecords);
    const struct
    {
        const char* what;
        bool onScreen; // the page that holds the list is the one shown
        bool reader;   // a screen reader listens
        bool changesMeanwhile;
    } cases[] = {
        {"neither seen nor heard", false, false, false},
        {"its page on the screen", true, false, true},
        {"a screen reader listening", false, true, true},
    };
    FirstActivationDone = kTrue; // no start-up work on activation
    main_->show();
    const int ownPage = main_->SSTab1->indexOf(main_->LastCont->parentWidget());
    ASSERT_GE(ownPage, 0);
    const int otherPage = ownPage == 0 ? 1 : 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showAFreshImportOf(file);
        main_->SSTab1->setCurrentIndex(c.onScreen ? ownPage : otherPage);
        ASSERT_EQ(main_->LastCont->isVisible(), c.onScreen);
        main_->LastCont->clear();
        main_->LastCont->setText(QStringLiteral("TYPED"));
        std::optional<qvktest::ReaderEvents> listening;
        if (c.reader)
            listening.emplace();
        QStringList shown; // the box's texts while the import runs
        const QMetaObject::Connection seen = QObject::connect(
            main_->LastCont, &QComboBox::editTextChanged, w, [&](const QString& t) { shown << t; });
        {
            const SlowRecords slow;
            clickImportEndedAt(ImportEnd::Done, 0, [&](int record) {
                if (record == kRecords)
                    QObject::disconnect(seen);
            });
        }
        QObject::disconnect(seen);
        ASSERT_EQ(storedCalls().size(), kRecords);
        if (c.changesMeanwhile)
            EXPECT_FALSE(shown.isEmpty());
        else
            EXPECT_TRUE(shown.isEmpty()) << shown.mid(0, 5).join(u' ').toStdString();
        QStringList expected;
        for (int n = kRecords; n > kRecords - 13; --n)
            expected << QStringLiteral("DL%1AB").arg(n);
        QStringList list;
        for (int i = 0; i < main_->LastCont->ListCount(); ++i)
            list << main_->LastCont->List(i);
        EXPECT_EQ(list, expected);
        EXPECT_EQ(main_->LastCont->Text(), expected.first());
        EXPECT_TRUE(dialogs_->allAnswered());
    }
}

// A file long enough for its rows to be stored by the import's writer
// thread while the window reads and scores the records after them.
constexpr int kLongRecords = 600;

QByteArray longCallOf(int n) { return "DL" + QByteArray::number(n) + "AB"; }

QByteArray longFile()
{
    QByteArray file;
    for (int n = 1; n <= kLongRecords; ++n)
        file += rec(longCallOf(n).constData());
    return file;
}

QStringList firstLongCalls(int n)
{
    QStringList calls;
    for (int k = 1; k <= n; ++k)
        calls << QString::fromLatin1(longCallOf(k));
    return calls;
}

// Escape (typed into the send box) while a record is read drops that record
// and keeps every one before it; Close pressed then ends the import before
// the next record, that one kept. Either way the log holds exactly those
// records and the main window counts them.
TEST_F(ImpAdifImportTest, EscapeOrClosePartWayKeepsAndCountsTheRecordsBefore)
{
    ASSERT_GE(longFile().size(), adifimport::fullImport(false).storeAsideFrom);
    constexpr int kAt = 300;
    const struct
    {
        const char* what;
        bool escape;
        int kept;
    } cases[] = {
        {"Escape in the new-records import", true, kAt - 1},
        {"Close during the file's import", false, kAt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        main_->CCount->setText(QString());
        w = ui::form<ImpADIF>();
        importFile(longFile());
        const QMetaObject::Connection at = QObject::connect(w->Text1, &QLineEdit::textChanged, w, [&](const QString& n) {
            if (n.trimmed().toInt() != kAt)
                return;
            if (c.escape)
                main_->SendBox->setText(QStringLiteral("ESC"));
            else
                QTimer::singleShot(0, w, [this] { w->CloseF_Click(); });
        });
        if (c.escape) {
            dialogs_->answer(ui::vbYes);
            w->Command1_Click();
        } else {
            EXPECT_EQ(w->ImportFile(QString()).end, adifimport::End::Stopped);
        }
        QObject::disconnect(at);
        EXPECT_EQ(storedCalls(), firstLongCalls(c.kept));
        EXPECT_EQ(main_->CCount->text().trimmed(), QString::number(c.kept));
        EXPECT_TRUE(importPrompts().isEmpty()) << importPrompts().join(u'|').toStdString();
        EXPECT_TRUE(dialogs_->allAnswered());
    }
}

// Another station takes the log's write lock part-way through and keeps it:
// the import's next write fails once it has waited its time, the import
// stops there and says why, and the log holds the records before that one,
// which the main window's count and the window's record count show.
TEST_F(ImpAdifImportTest, AWriteThatFailsPartWayStopsTheImportWithTheCountsOfWhatWasStored)
{
    ASSERT_GE(longFile().size(), adifimport::newRecordsImport().storeAsideFrom);
    importFile(longFile());
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    ASSERT_TRUE(importWhileAnotherStationTakesTheLogAt(200, [this] { w->Command1_Click(); }));

    ASSERT_EQ(importPrompts().size(), 1);
    EXPECT_TRUE(importPrompts().first().startsWith(QLatin1String("The import could not be completed. ")))
        << importPrompts().first().toStdString();
    EXPECT_TRUE(importPrompts().first().contains(QLatin1String("lock"), Qt::CaseInsensitive))
        << importPrompts().first().toStdString();
    const QStringList stored = storedCalls();
    EXPECT_GT(stored.size(), 0);
    EXPECT_LT(stored.size(), kLongRecords);
    EXPECT_EQ(stored, firstLongCalls(int(stored.size())));
    // Nothing is counted that the log does not hold: the main window counts
    // the stored records, the window the record whose write failed.
    EXPECT_EQ(main_->CCount->text().trimmed(), QString::number(stored.size()));
    EXPECT_EQ(w->Text1->text().trimmed(), QString::number(stored.size() + 1));
}


// What the main window's score shows: the band and hour counts, the
// contact count, every score box and the multiplier total.
QStringList scoreShown(Kestrion& k)
{
    QStringList shown;
    for (size_t i = 0; i < k.ContTotal.size(); ++i)
        shown << QStringLiteral("band box %1: %2").arg(i).arg(k.ContTotal[i]->text().trimmed());
    for (int i = 0; i < 6; ++i)
        shown << QStringLiteral("hour box %1: %2").arg(i).arg(k.HrCnt[i]->text().trimmed());
    shown << QStringLiteral("hour total: ") + k.HrTot->text().trimmed()
          << QStringLiteral("contacts: ") + k.CCount->text().trimmed()
          << QStringLiteral("points: ") + k.TotalPoints->Caption().trimmed()
          << QStringLiteral("mults: ") + k.TotalMult->text().trimmed()
          << QStringLiteral("cq zones: ") + k.CQZ->Caption().trimmed()
          << QStringLiteral("itu zones: ") + k.ITUZ->Caption().trimmed()
          << QStringLiteral("continents: ") + k.MCont->Caption().trimmed()
          << QStringLiteral("extra mults: ") + k.PMult->text().trimmed()
          << QStringLiteral("extra points: ") + k.PPower->text().trimmed()
          << QStringLiteral("score: ") + k.TotalScore->Caption().trimmed()
          << QStringLiteral("mult total: %1").arg(MultTotal)
          << QStringLiteral("worked: ") + WorkedMults << QStringLiteral("entities: ") + WorkedEntities
          << QStringLiteral("zones worked: ") + WorkedCQZones << QStringLiteral("continents worked: ") + WorkedContinents
          << QStringLiteral("first countries: ") + FirstCountryMults;
    QStringList recent;
    for (int i = 0; i < k.LastCont->ListCount(); ++i)
        recent << k.LastCont->List(i);
    shown << QStringLiteral("recent calls: ") + recent.join(u' ');
    return shown;
}

// The count a box of the hour's rate shows before its "/".
int leadingCount(const QString& text) { return text.section(u'/', 0, 0).trimmed().toInt(); }

// A long file of contacts in many countries and zones on five bands, each
// a new multiplier somewhere, for the scoring to count.
QByteArray scoredLongFile()
{
    static const char* const prefixes[] = {"DL", "F", "G", "JA", "VK", "PY", "ZS", "UA", "I", "EA", "OH", "SM", "LU", "VE"};
    static const char* const frequencies[] = {"3.525", "7.025", "14.025", "21.025", "28.025"};
    QByteArray file;
    for (int n = 1; n <= kLongRecords; ++n) {
        const QByteArray call = QByteArray(prefixes[n % 14]) + QByteArray::number(n % 10) + "A" +
                                QByteArray(1, char('A' + n / 26 % 26)) + QByteArray(1, char('A' + n % 26));
        file += f("CALL", call) + f("QSO_DATE", "20240307") + f("TIME_ON", "120500") +
                f("FREQ", frequencies[n / 14 % 5]) + f("MODE", "CW") + "<EOR>\n";
    }
    return file;
}

// A write that fails part way through a scored import (another station
// keeps the write lock): the records read ahead of the failed one were
// scored but never stored. Once the import has stopped, the main window's
// score is the score of the log as it is: what a fresh count of the stored
// contacts gives, box by box, and its band boxes count the stored contacts.
TEST_F(ImpAdifImportTest, AWriteThatFailsPartWayLeavesTheScoreOfWhatWasStored)
{
    qvktest::seedContestData();
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
    QFile(QStringLiteral("PREFIX.MDB")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    OwnCall = QStringLiteral("W1XYZ");
    MyContinent = QStringLiteral("NA");
    const struct
    {
        const char* contest;
        bool onlyNew;
    } cases[] = {
        {"CQ World Wide DX Contest", false},
        {"CQ WPX Contest", true},
        {"IARU HF World Championship", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contest);
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        main_->ContestCombo->setText(QLatin1String(c.contest));
        main_->GetContestSetup(main_->ContestCombo->Text(), QString());
        main_->ContestInit(QString());
        w = ui::form<ImpADIF>();
        importFile(scoredLongFile());
        w->AddNew->setValue(c.onlyNew ? 1 : 0);
        const qsizetype promptsBefore = importPrompts().size();
        const int hourBefore = leadingCount(main_->HrTot->text());
        dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        ASSERT_TRUE(importWhileAnotherStationTakesTheLogAt(
            200, [this] { QTest::mouseClick(w->Command1, Qt::LeftButton); }));
        ASSERT_EQ(importPrompts().size(), promptsBefore + 1);
        EXPECT_TRUE(importPrompts().last().startsWith(QLatin1String("The import could not be completed. ")))
            << importPrompts().last().toStdString();

        int stored = 0;
        int onBands = 0;
        platform::Database(QStringLiteral("TEST.LG"))
            .forEachRow(QStringLiteral("SELECT count(*) FROM LOG"), {}, [&](const QVariantList& row) { stored = row[0].toInt(); });
        ASSERT_GT(stored, 0);
        ASSERT_LT(stored, kLongRecords);
        for (QLabel* box : main_->ContTotal)
            onBands += box->text().trimmed().toInt();
        EXPECT_EQ(onBands, stored);
        // The hour's counts go up by the stored contacts (all of this hour).
        EXPECT_EQ(leadingCount(main_->HrTot->text()), hourBefore + stored);
        const QString shown = scoreShown(*main_).join(u'\n');
        main_->ContestInit(QString::fromLatin1(rescan::kReadOnly));
        EXPECT_EQ(shown.toStdString(), scoreShown(*main_).join(u'\n').toStdString());
        EXPECT_TRUE(dialogs_->allAnswered());
    }
}

}  // namespace impadifimporttest
