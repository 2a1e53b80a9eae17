// The export window's runs of the writer on a real log: files written,
// replaced and appended, the refusals, the closing message, the real-time
// append with its retry rule on a fake clock, one run at a time, the county
// look-up, the file commands (editor, upload through a fake tqsl), and the
// written files read back by an independent reader and checked against ADIF.
#include "interchange/AdifConformance.h"
#include "interchange/AdifWindowSupport.h"
#include "core/StartupSupport.h"
#include "lookup/LookupWindowSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "interchange/adif/ADIF.h"
#include "interchange/adif/AsciiText.h"
#include "interchange/adif/ImpADIF.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>
#include <optional>

namespace {

using Fields = QList<QPair<QString, QVariant>>;
using qvktest::nodeToolsMissing;
using qvktest::readByAdifParser;

QList<QMap<QString, QString>> looseRecords(const QByteArray& file);

class AdifExportTest : public qvktest::AdifWindowTest
{
protected:
    void SetUp() override
    {
        AdifWindowTest::SetUp();
        OwnCall = QStringLiteral("W1XYZ");
        w = ui::form<ADIF>();
    }

    // The log names the contest it was kept for, as a log made for a
    // contest does.
    static void stampLog(const QString& contest)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        logdb::keepContestStamp(db, contest + QStringLiteral("@C"), false);
    }
    static void add(const Fields& fields)
    {
        QStringList names, marks;
        QVariantList values;
        for (const auto& [name, value] : fields) {
            names << name;
            marks << QStringLiteral("?");
            values << value;
        }
        platform::Database(QStringLiteral("TEST.LG"))
            .execute(QStringLiteral("INSERT INTO LOG (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
                     values);
    }
    static void addContact(int nr, const QString& call, const Fields& more = {})
    {
        Fields f{{QStringLiteral("NR"), nr},
                 {QStringLiteral("Call"), call},
                 {QStringLiteral("Band"), QStringLiteral("20")},
                 {QStringLiteral("mode"), QStringLiteral("CW")},
                 {QStringLiteral("Date"), QDate(2024, 1, 5)},
                 {QStringLiteral("Time"), QStringLiteral("14:05")}};
        for (const auto& m : more) {
            bool replaced = false;
            for (auto& e : f)
                if (e.first == m.first) {
                    e.second = m.second;
                    replaced = true;
                }
            if (!replaced)
                f << m;
        }
        add(f);
    }
    QStringList lines(const QString& name) const
    {
        QStringList out = QString::fromLatin1(readFile(name)).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    void writeFileCommand(const QString& name)
    {
        w->FlName->setText(name);
        w->Command1_Click();
    }
    // The records of the file the write command makes, its "Done" answered.
    QList<QMap<QString, QString>> writtenRecords(const QString& name)
    {
        dialogs_->answer(ui::vbOK);
        writeFileCommand(name);
        return looseRecords(readFile(name));
    }

    ADIF* w = nullptr;
};

const QString kRecord1 = QStringLiteral(
    "<CALL:6>DL1ABC<QSO_DATE:8>20240105<TIME_ON:4>1405<TIME_OFF:4>1405<BAND:3>20M<MODE:2>CW<QSL_SENT:1>N"
    "<QSL_RCVD:1>N<EOR>");

// The header lines of a file written now (the test's clock).
QStringList headerLines()
{
    QStringList out = QString::fromUtf8(adif::header(ui::clock().utcNow())).split(QStringLiteral("\r\n"));
    out.removeLast();
    return out;
}

} // namespace

// The file offered is named after the open log, whatever the station's
// call; without a log file open, after the call or the fixed name.
TEST_F(AdifExportTest, LoadPresetsTheFileNameAndTheFieldDayPair)
{
    EXPECT_EQ(w->FlName->text(), QStringLiteral("TEST.ADI"));
    EXPECT_TRUE(w->Combo1->Text().isEmpty());
    ui::unload<ADIF>();
    main_->UsingDataBase->setText(QStringLiteral("logs/cq wpx.LG"));
    EXPECT_EQ(ui::form<ADIF>()->FlName->text(), QStringLiteral("CQ WPX.ADI"));
    ui::unload<ADIF>();
    main_->UsingDataBase->clear();
    EXPECT_EQ(ui::form<ADIF>()->FlName->text(), QStringLiteral("W1XYZ.ADI"));
    ui::unload<ADIF>();
    OwnCall.clear();
    main_->ContestCombo->setText(QStringLiteral("arrl Field Day"));
    PendingAdifFileName = QStringLiteral("RT.ADI");
    w = ui::form<ADIF>();
    EXPECT_EQ(w->FlName->text(), QStringLiteral("RT.ADI"));
    EXPECT_TRUE(PendingAdifFileName.isEmpty());
    EXPECT_EQ(w->Combo1->Text(), QStringLiteral("Info"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("<APP_N1MM_EXCHANGE1:"));
    ui::unload<ADIF>();
    w = ui::form<ADIF>();
    EXPECT_EQ(w->FlName->text(), QStringLiteral("ADIFFILE.ADI"));
}

TEST_F(AdifExportTest, OneContactGivesHeaderAndOneLineAndAppendAddsLinesOnly)
{
    addContact(1, QStringLiteral("DL1ABC"));
    dialogs_->answer(ui::vbOK);
    writeFileCommand(QStringLiteral("one.adi"));
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Done")});
    EXPECT_EQ(lines(QStringLiteral("ONE.ADI")), headerLines() << kRecord1);
    EXPECT_EQ(headerLines().value(2), QStringLiteral("<EOH>"));

    // Appending into the file keeps its one header; the question comes first.
    w->Check3->setValue(1);
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    writeFileCommand(QStringLiteral("one.adi"));
    EXPECT_EQ(lines(QStringLiteral("ONE.ADI")).size(), 5);
    EXPECT_EQ(lines(QStringLiteral("ONE.ADI")).last(), kRecord1);

    // A new file written with the box ticked has no header at all.
    dialogs_->answer(ui::vbOK);
    writeFileCommand(QStringLiteral("TWO.ADI"));
    EXPECT_EQ(lines(QStringLiteral("TWO.ADI")), QStringList{kRecord1});

    // Answering No to the question leaves the file alone.
    dialogs_->answer(ui::vbNo);
    writeFileCommand(QStringLiteral("TWO.ADI"));
    EXPECT_EQ(lines(QStringLiteral("TWO.ADI")).size(), 1);
    EXPECT_TRUE(dialogs_->allAnswered());
}

// The log is read in chunks; every contact is written once, those without a
// number first, then in number order, also where several share the number
// on which one chunk ends and the next begins.
// A log file's texts and marks go out as they are stored: texts trimmed in
// their ASCII form, empty ones and ones of no ASCII form left out, the QSL
// marks set or not.
TEST_F(AdifExportTest, StoredTextsAndMarksAsTheLogHoldsThem)
{
    addContact(1, QStringLiteral("DL1ABC"),
               {{QStringLiteral("name"), QStringLiteral(" José ")},
                {QStringLiteral("memo"), QStringLiteral("one\r\ntwo")},
                {QStringLiteral("hisRST"), QStringLiteral("599")},
                {QStringLiteral("QTH"), QStringLiteral("日本 😀")},
                {QStringLiteral("QSLSent"), -1},
                {QStringLiteral("Contest"), 1}});
    addContact(2, QStringLiteral("DL2ABC"),
               {{QStringLiteral("name"), QString()}, {QStringLiteral("QSLSent"), 0}, {QStringLiteral("Contest"), 0}});
    dialogs_->answer(ui::vbOK);
    writeFileCommand(QStringLiteral("marks.adi"));
    // The records by their calls (the note holds a line end of its own).
    const QByteArray file = readFile(QStringLiteral("MARKS.ADI"));
    const qsizetype second = file.indexOf("<CALL:6>DL2ABC");
    ASSERT_GT(second, 0) << file.toStdString();
    const QByteArray records[] = {file.left(second), file.mid(second)};
    for (const QByteArray& part : {QByteArray("<RST_SENT:3>599<"), QByteArray("<NAME:4>Jose<"),
                                   QByteArray("<NOTES:8>one\r\ntwo<"), QByteArray("<QSL_SENT:1>Y<QSL_RCVD:1>Y<")})
        EXPECT_TRUE(records[0].contains(part)) << part.toStdString() << " in " << records[0].toStdString();
    EXPECT_FALSE(records[0].contains("<QTH:")) << records[0].toStdString();
    EXPECT_FALSE(records[1].contains("<NAME:")) << records[1].toStdString();
    EXPECT_TRUE(records[1].contains("<QSL_SENT:1>N<QSL_RCVD:1>N<")) << records[1].toStdString();
}

TEST_F(AdifExportTest, EveryContactOnceAcrossTheChunksOfTheLog)
{
    QStringList expected;
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.BeginTrans();
        auto insert = [&db](const QVariant& nr, const QString& call) {
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Date, Time) VALUES (?,?,?,?,?,?)"),
                       {nr, call, QStringLiteral("20"), QStringLiteral("CW"), QDate(2024, 1, 5), QStringLiteral("14:05")});
        };
        // Stored out of number order; the shared number straddles the end
        // of the first chunk.
        QStringList numbered;
        for (int nr = 2100; nr >= 1; --nr) {
            const int copies = nr == 1999 ? 5 : 1;
            for (int k = 0; k < copies; ++k) {
                const QString call = QStringLiteral("K%1X%2").arg(nr).arg(k);
                insert(nr, call);
            }
        }
        for (int nr = 1; nr <= 2100; ++nr)
            for (int k = 0; k < (nr == 1999 ? 5 : 1); ++k)
                numbered << QStringLiteral("K%1X%2").arg(nr).arg(k);
        insert(QVariant(), QStringLiteral("N1NONE"));
        insert(QVariant(), QStringLiteral("N2NONE"));
        db.CommitTrans();
        expected << QStringLiteral("N1NONE") << QStringLiteral("N2NONE") << numbered;
    }
    dialogs_->answer(ui::vbOK);
    writeFileCommand(QStringLiteral("all.adi"));
    QStringList calls;
    for (const QString& l : lines(QStringLiteral("ALL.ADI")))
        if (l.startsWith(QLatin1String("<CALL:")))
            calls << l.section(u'>', 1, 1).section(u'<', 0, 0);
    ASSERT_EQ(calls.size(), expected.size());
    // Within the shared number the order is the log's, so compare as sets there.
    const qsizetype shared = expected.indexOf(QStringLiteral("K1999X0"));
    EXPECT_EQ(calls.mid(0, shared), expected.mid(0, shared));
    QStringList sharedCalls = calls.mid(shared, 5);
    sharedCalls.sort();
    EXPECT_EQ(sharedCalls, expected.mid(shared, 5));
    EXPECT_EQ(calls.mid(shared + 5), expected.mid(shared + 5));
}

TEST_F(AdifExportTest, RefusalsTellTheOperatorAndWriteNothing)
{
    addContact(1, QStringLiteral("DL1ABC"));
    struct Case
    {
        const char* what;
        std::function<void(ADIF*)> set;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"start date no date", [](ADIF* a) { a->STDATE->setText(QStringLiteral("abc")); }, "A.ADI",
         "The start date \"abc\" is not a date"},
        {"end date no date", [](ADIF* a) { a->ENDDATE->setText(QStringLiteral("13/45/2024")); }, "A.ADI",
         "The end date \"13/45/2024\" is not a date"},
        {"opening without <",
         [](ADIF* a) {
             a->Combo3->setText(QStringLiteral("name"));
             a->Text4->setText(QStringLiteral("APP_X_NAME:"));
         },
         "A.ADI", "The string \"APP_X_NAME:\" built for name is not an ADIF field opening"},
        {"opening empty", [](ADIF* a) { a->Combo1->setText(QStringLiteral("PTS")); }, "A.ADI",
         "The string \"\" built for PTS is not an ADIF field opening"},
        {"international field",
         [](ADIF* a) {
             a->Combo2->setText(QStringLiteral("name"));
             a->Text3->setText(QStringLiteral("<name_intl:"));
         },
         "A.ADI", "The string \"<name_intl:\" built for name opens an international field"},
        {"folder missing", [](ADIF*) {}, "NOFOLDER/A.ADI", "The file NOFOLDER/A.ADI can not be written."},
    };
    for (const Case& c : cases) {
        ui::unload<ADIF>();
        w = ui::form<ADIF>();
        c.set(w);
        dialogs_->answer(ui::vbOK);
        writeFileCommand(QString::fromLatin1(c.file));
        ASSERT_EQ(dialogs_->prompts().size(), 1) << c.what;
        EXPECT_TRUE(dialogs_->prompts().last().startsWith(QString::fromLatin1(c.message)))
            << c.what << ": " << dialogs_->prompts().last().toStdString();
        EXPECT_FALSE(exists(QStringLiteral("A.ADI"))) << c.what;
        dialogs_.reset();
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    }
    // A log that can not be opened ends the run with the reason, not "Done".
    main_->UsingDataBase->setText(QStringLiteral("MISSING.LG"));
    dialogs_->answer(ui::vbOK);
    writeFileCommand(QStringLiteral("B.ADI"));
    ASSERT_EQ(dialogs_->prompts().size(), 1);
    EXPECT_TRUE(dialogs_->prompts().first().startsWith(QStringLiteral("The log MISSING.LG can not be read")))
        << dialogs_->prompts().first().toStdString();
}

// A run that fails, with the file written in several pieces by then or
// before any, says so, and leaves the file as it was and nothing beside it.
TEST_F(AdifExportTest, AFailedRunLeavesTheOldFileAndNothingBesideIt)
{
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.BeginTrans();
        for (int nr = 1; nr <= 3000; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Date, Time, name, memo) "
                                      "VALUES (?,?,?,?,?,?,?,?)"),
                       {nr, QStringLiteral("K%1XY").arg(nr), QStringLiteral("20"), QStringLiteral("CW"),
                        QDate(2024, 1, 5), QStringLiteral("14:05"), QStringLiteral("Jos\u00E9"),
                        QStringLiteral("a note long enough to make the file run to several pieces")});
        db.CommitTrans();
    }
    struct Case
    {
        const char* what;
        const char* log;
        unsigned long sizeLimit; // 0: none
        const char* message;
    };
    const Case cases[] = {
        {"the disk fills part-way", "TEST.LG", 300 * 1024, "The file ALL.ADI could not be written: "},
        {"the log can not be read", "MISSING.LG", 0, "The log MISSING.LG can not be read"},
    };
    for (const Case& c : cases) {
        writeFile(QStringLiteral("ALL.ADI"), "the old file");
        main_->UsingDataBase->setText(QString::fromLatin1(c.log));
        {
            std::optional<qvktest::FileSizeLimit> full;
            if (c.sizeLimit)
                full.emplace(c.sizeLimit);
            // The file there is to be replaced; then the run's message.
            dialogs_->answer(ui::vbYes).answer(ui::vbOK);
            writeFileCommand(QStringLiteral("ALL.ADI"));
        }
        ASSERT_EQ(dialogs_->prompts().size(), 2) << c.what;
        EXPECT_TRUE(dialogs_->prompts().last().startsWith(QString::fromLatin1(c.message)))
            << c.what << ": " << dialogs_->prompts().last().toStdString();
        EXPECT_EQ(readFile(QStringLiteral("ALL.ADI")), QByteArray("the old file")) << c.what;
        EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("ALL.ADI*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("ALL.ADI")})
            << c.what;
        dialogs_.reset();
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    }
    // The same log written with room to spare: every contact, whole.
    main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    writeFileCommand(QStringLiteral("ALL.ADI"));
    const QStringList written = lines(QStringLiteral("ALL.ADI"));
    ASSERT_EQ(written.size(), headerLines().size() + 3000);
    for (int nr = 1; nr <= 3000; ++nr) {
        const QString& line = written.at(headerLines().size() + nr - 1);
        ASSERT_TRUE(line.startsWith(QStringLiteral("<CALL:%1>K%2XY").arg(QString::number(nr).size() + 3).arg(nr)) &&
                    line.endsWith(QLatin1String("<EOR>")))
            << line.toStdString();
    }
}

TEST_F(AdifExportTest, DateRangeAndUndatedContactsInTheClosingMessage)
{
    addContact(1, QStringLiteral("DL1ABC"), {{QStringLiteral("Date"), QDate(2024, 1, 14)}});
    addContact(2, QStringLiteral("DL2ABC"), {{QStringLiteral("Date"), QDate(2024, 1, 15)}});
    addContact(3, QStringLiteral("DL3ABC"), {{QStringLiteral("Date"), QVariant()}});
    addContact(4, QStringLiteral("DL4ABC"), {{QStringLiteral("Date"), QVariant()}});
    w->STDATE->setText(QStringLiteral("01/15/2024"));
    w->Check3->setValue(1);
    dialogs_->answer(ui::vbOK);
    writeFileCommand(QStringLiteral("R.ADI"));
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Done. 2 contacts have no date and were left out.")});
    const QStringList out = lines(QStringLiteral("R.ADI"));
    ASSERT_EQ(out.size(), 1);
    EXPECT_TRUE(out[0].startsWith(QLatin1String("<CALL:6>DL2ABC")));
}

TEST_F(AdifExportTest, MissingZipDatabaseIsReportedOncePerExport)
{
    for (int nr = 1; nr <= 3; ++nr)
        addContact(nr, QStringLiteral("K1AB%1").arg(nr),
                   {{QStringLiteral("Prefix"), QStringLiteral("CT")}, {QStringLiteral("County"), QStringLiteral("HART")},
                    {QStringLiteral("QTH"), QStringLiteral("Hartford, CT 06101")}});
    w->ChgAbrev->setValue(1);
    dialogs_->answer(ui::vbOK).answer(ui::vbOK);
    writeFileCommand(QStringLiteral("Z.ADI"));
    ASSERT_EQ(dialogs_->prompts().size(), 2);
    EXPECT_TRUE(dialogs_->prompts()[0].contains(QLatin1String("ZIPCODE.MDB was not found")));
    EXPECT_EQ(dialogs_->prompts()[1], QStringLiteral("Done"));
    EXPECT_EQ(QString::fromLatin1(readFile(QStringLiteral("Z.ADI"))).count(QLatin1String("<CNTY:7>CT,HART")), 3);

    // With the table the long name replaces the abbreviation.
    lookuptest::makeZipDb({{"06101", "Hartford", "CT", "41.7", "72.7", "860", "Hartford", "HART", "5", "Y"}});
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    writeFileCommand(QStringLiteral("Z.ADI"));
    EXPECT_EQ(QString::fromLatin1(readFile(QStringLiteral("Z.ADI"))).count(QLatin1String("<CNTY:11>CT,Hartford")), 3);
}

TEST_F(AdifExportTest, CountyNameFromTheZipCodeOfTheAddress)
{
    lookuptest::makeZipDb({{"62701", "Springfield", "IL", "39.8", "89.6", "217", "Sangamon", "SANG", "6", "Y"},
                           {"06101", "Hartford", "CT", "41.7", "72.7", "860", "Hartford", "HART", "5", "Y"}});
    struct Case
    {
        QVariant call;
        QVariant address;
        const char* county;
    };
    const Case cases[] = {
        {QStringLiteral("K9ABC"), QStringLiteral("Springfield, IL 62701"), "Sangamon"},
        {QStringLiteral("W9ABC"), QStringLiteral("  Springfield, IL 62701-1234 "), "Sangamon"},
        {QStringLiteral("K9ABC"), QStringLiteral("Springfield IL 62701"), ""},
        {QStringLiteral("VE3ABC"), QStringLiteral("Springfield, IL 62701"), ""},
        {QStringLiteral("k9abc"), QStringLiteral("Springfield, IL 62701"), ""},
        {QStringLiteral("K9ABC"), QStringLiteral("Springfield, IL 62701 USA"), ""},
        {QStringLiteral("K9ABC"), QStringLiteral("Springfield, IL 6270"), ""},
        {QVariant(), QStringLiteral("Springfield, IL 62701"), ""},
        {QStringLiteral("K9ABC"), QVariant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w->UnFixZipcode(c.call, c.address), QString::fromLatin1(c.county))
            << c.call.toString().toStdString() << " / " << c.address.toString().toStdString();
}

TEST_F(AdifExportTest, RealTimeAppendRetriesOnTheClockThenAsks)
{
    addContact(1, QStringLiteral("DL1ABC"));
    main_->CCount->setText(QStringLiteral("1"));
    // A folder where the file should be: it can never be opened for appending.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("RT.ADI")));
    RealTimeAdifFile = QStringLiteral("RT.ADI");
    const double before = ui::monotonicSeconds();
    dialogs_->answer(ui::vbYes).answer(ui::vbNo);
    QString mode = QStringLiteral("REAL");
    w->CreateFile(mode);
    const QString question = QStringLiteral("I had trouble appending to RT.ADI. Do you want me to try it again?");
    EXPECT_EQ(dialogs_->prompts(), (QStringList{question, question}));
    // Nine random waits of 0.4 s at least and fifteen of 0.2 s, then after Yes
    // fifteen more of 0.2 s: all on the fake clock.
    EXPECT_GE(ui::monotonicSeconds() - before, 9 * 0.4 + 30 * 0.2);
    EXPECT_EQ(mode, QStringLiteral("REAL")); // the run did not end normally
    EXPECT_FALSE(ADIF::Running);
}

TEST_F(AdifExportTest, RealTimeAppendDuringAnExportWaitsForIt)
{
    // Enough contacts for the run to let events through (every 64 records).
    for (int nr = 1; nr <= 70; ++nr)
        addContact(nr, QStringLiteral("DL%1ABC").arg(nr));
    RealTimeAdifFile = QStringLiteral("RT.ADI");
    main_->CCount->setText(QStringLiteral("70"));
    // Events of the running export: a contact saved (its append) and a
    // second press of Write File.
    QTimer::singleShot(0, w, [this] {
        w->CreateFile(QStringLiteral("REAL"));
        w->Command1_Click();
        // The append is queued, not written yet.
        EXPECT_FALSE(exists(QStringLiteral("RT.ADI")));
    });
    dialogs_->answer(ui::vbOK).answer(ui::vbOK);
    writeFileCommand(QStringLiteral("ALL.ADI"));
    EXPECT_EQ(dialogs_->prompts(),
              (QStringList{QStringLiteral("An ADIF file is being written. Try again when it is done."),
                           QStringLiteral("Done")}));
    EXPECT_EQ(lines(QStringLiteral("ALL.ADI")).size(), 73);
    const QStringList rt = lines(QStringLiteral("RT.ADI"));
    ASSERT_EQ(rt.size(), 4);
    EXPECT_TRUE(rt[3].startsWith(QLatin1String("<CALL:7>DL70ABC")));
    EXPECT_FALSE(ADIF::Running);
    EXPECT_TRUE(ADIF::PendingRealAppends.isEmpty());
}

namespace {

// A program that records its arguments (one a line) into a file of the
// current folder and, when asked, writes a line to its error output.
QString recorder(const QString& folder, const QString& name, const QString& record, bool complain = false)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > %1.tmp\n"
                           "mv %1.tmp %1\n%2")
                .arg(record, complain ? QStringLiteral("echo 'upload refused' >&2\n") : QString())
                .toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

bool waitForFile(const QString& name)
{
    return QTest::qWaitFor([&] { return QFile::exists(name); }, 20000);
}

} // namespace

TEST_F(AdifExportTest, UploadRunsTqslWithItsArgumentsAndKeepsItsReport)
{
    addContact(1, QStringLiteral("DL1ABC"));
    QTemporaryDir bin;
    recorder(bin.path(), QStringLiteral("tqsl"), QStringLiteral("TQSLARGS.TXT"), true);
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    writeFile(QStringLiteral("UPSTATUS.TXT"), "old report");

    // Upload to LOTW: the question, the file written without "Done", tqsl started.
    w->FlName->setText(QStringLiteral("my log.adi"));
    dialogs_->answer(ui::vbYes);
    w->Command4_Click();
    EXPECT_EQ(dialogs_->prompts().size(), 1);
    ASSERT_TRUE(waitForFile(QStringLiteral("TQSLARGS.TXT")));
    EXPECT_EQ(readFile(QStringLiteral("TQSLARGS.TXT")), "-d\n-u\n-a\nask\n-x\nMY LOG.ADI\n");
    EXPECT_TRUE(exists(QStringLiteral("MY LOG.ADI")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(QStringLiteral("UPSTATUS.TXT")) == "upload refused\n"; }, 20000));

    // Upload Report opens the report in the editor the settings name.
    recorder(bin.path(), QStringLiteral("editor"), QStringLiteral("EDITORARGS.TXT"));
    TextEditorProgram = bin.path() + QStringLiteral("/editor");
    w->Command5_Click();
    ASSERT_TRUE(waitForFile(QStringLiteral("EDITORARGS.TXT")));
    EXPECT_EQ(readFile(QStringLiteral("EDITORARGS.TXT")), "UPSTATUS.TXT\n");
    QFile::remove(path(QStringLiteral("EDITORARGS.TXT")));

    // Edit File opens the file, found without regard to case.
    w->Command3_Click();
    ASSERT_TRUE(waitForFile(QStringLiteral("EDITORARGS.TXT")));
    EXPECT_EQ(readFile(QStringLiteral("EDITORARGS.TXT")), "MY LOG.ADI\n");

    // Upload Edited File of a file that is not there starts nothing.
    QFile::remove(path(QStringLiteral("TQSLARGS.TXT")));
    w->FlName->setText(QStringLiteral("gone.adi"));
    dialogs_->answer(ui::vbOK);
    w->Command6_Click();
    EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("gone.adi not found"));
    QFile::remove(path(QStringLiteral("UPSTATUS.TXT")));
    dialogs_->answer(ui::vbOK);
    w->Command5_Click();
    EXPECT_EQ(dialogs_->prompts().last(),
              QStringLiteral("There is no status to report on. The upload may still be in progress"));

    // A missing tqsl is reported; the upload of the edited file still starts.
    TqslProgram = bin.path() + QStringLiteral("/no-tqsl");
    w->FlName->setText(QStringLiteral("MY LOG.ADI"));
    dialogs_->answer(ui::vbOK).answer(ui::vbYes);
    w->Command6_Click();
    EXPECT_TRUE(dialogs_->prompts()[dialogs_->prompts().size() - 2].startsWith(
        QStringLiteral("Could not find the upload program ")));
    EXPECT_TRUE(dialogs_->allAnswered());
    EXPECT_FALSE(exists(QStringLiteral("TQSLARGS.TXT")));
}

// ---- The written file read back -----------------------------------------

namespace {

// A log holding every band and mode the program stores, the fields of the
// edge cases, and Field Day's own fields.
void fillVariedLog()
{
    const char* bands[] = {"160", "80", "60", "40", "30", "20", "17", "15", "12", "10", "6", "2", "220", "440", "35", "23"};
    const char* modes[] = {"CW", "PH", "RY", "PSK", "FM", "AM", "FT8"};
    int nr = 0;
    for (const char* band : bands)
        for (const char* mode : modes) {
            ++nr;
            platform::Database(QStringLiteral("TEST.LG"))
                .execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Date, Time, name, memo, QTH, Address, "
                                        "Prefix, County, Entity, Freq, pts, Operator, info, Cont) "
                                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                         {nr, nr % 2 ? QStringLiteral("K1AB%1").arg(nr) : QStringLiteral("OH2AB%1").arg(nr),
                          QString::fromLatin1(band), QString::fromLatin1(mode), QDate(2024, 1, 1).addDays(nr),
                          nr % 3 ? QStringLiteral("09%1").arg(nr % 60, 2, 10, QChar(u'0')) : QStringLiteral("23:59"),
                          QStringLiteral("José Łoś"), QStringLiteral("S9 > S7 <ok>"),
                          QStringLiteral("Hartford, CT 06101"), QStringLiteral("12 Main St"),
                          nr % 2 ? QStringLiteral("CT") : QStringLiteral("OH"), QStringLiteral("HART"),
                          nr % 2 ? QStringLiteral("K") : QStringLiteral("OH_"), QStringLiteral("14025.5"), 2,
                          QStringLiteral("W1XYZ"), QStringLiteral("2A"), nr % 2 ? QStringLiteral("NA") : QStringLiteral("EU")});
        }
}

} // namespace

TEST_F(AdifExportTest, WrittenFileConformsToAdif)
{
    QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB"));
    fillVariedLog();
    main_->ContestCombo->setText(QStringLiteral("ARRL FIELD DAY"));
    stampLog(QStringLiteral("ARRL FIELD DAY"));
    ui::unload<ADIF>();
    w = ui::form<ADIF>(); // the Field Day pair preset
    w->InfoSerial->setValue(1);
    w->Combo2->setText(QStringLiteral("PTS"));
    w->Text3->setText(QStringLiteral("<APP_N1MM_POINTS:"));
    dialogs_->answer(ui::vbOK);
    writeFileCommand(QStringLiteral("ALL.ADI"));
    const adifcheck::Result r = adifcheck::check(readFile(QStringLiteral("ALL.ADI")));
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(r.records.size(), 16 * 7);
    EXPECT_EQ(adifcheck::value(r.header, QStringLiteral("PROGRAMID")), QByteArray("QVK"));
    // The check itself finds the faults it is for.
    const adifcheck::Result bad = adifcheck::check(
        "<CALL:3>K1A<BAND:4>440M<MODE:3>PH1<QSO_DATE:8>01010101<WHAT:1>x<TIME_ON:4>090<EOR>"
        "<CALL:3>K1A<MODE:5>PSK31<EOR><CALL:3>K1A<MODE:3>FT8<SUBMODE:3>FT4<CQZ:2>41<QSL_RCVD:1>V<EOR>"
        "<CALL:3>K1A<NAME:4>J\xc3\xbcr<NAME_INTL:3>Jur<EOR>");
    const QString found = bad.problems.join(QLatin1Char('|'));
    for (const char* p : {"BAND 440M", "MODE PH1", "QSO_DATE 01010101", "does not define: WHAT",
                          "count of TIME_ON does not match", "MODE PSK31", "SUBMODE FT4", "CQZ 41", "QSL_RCVD V",
                          "the file is not ASCII", "an international field in an ADI file: NAME_INTL"})
        EXPECT_TRUE(found.contains(QLatin1String(p))) << p << " in " << found.toStdString();
    EXPECT_FALSE(found.contains(QLatin1String("count of NAME"))) << found.toStdString();
    EXPECT_TRUE(adifcheck::check("Text\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n<CALL:3>K1A<EOR>")
                    .problems.contains(QStringLiteral("the header has no PROGRAMID")));
    EXPECT_TRUE(adifcheck::check("<CALL:3>K1A<NAME:1>\xfc<EOR>").problems.contains(QStringLiteral("the file is not ASCII")));
}

namespace {

// The fields of an ADIF file read without their counts: each value runs to
// the next "<" (the fixture's values hold none), names in upper case.
QList<QMap<QString, QString>> looseRecords(const QByteArray& file)
{
    QList<QMap<QString, QString>> out;
    const QString text = QString::fromUtf8(file);
    static const QRegularExpression field(QStringLiteral("<([A-Za-z_0-9]+)(?::[0-9]+)?>([^<]*)"));
    QMap<QString, QString> current;
    bool header = true;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toUpper();
        if (name == QLatin1String("EOH")) {
            header = false;
            current.clear();
        } else if (name == QLatin1String("EOR")) {
            out << current;
            current.clear();
        } else if (!header) {
            current.insert(name, m.captured(2).trimmed());
        }
    }
    return out;
}

} // namespace

TEST_F(AdifExportTest, IndependentReaderFindsEveryFieldOfTheLog)
{
    if (nodeToolsMissing())
        GTEST_SKIP() << "node or the npm package adif-parser-ts is missing (scripts/install-node-tools.sh)";
    QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB"));
    fillVariedLog();
    w->Check3->setValue(0);
    dialogs_->answer(ui::vbOK);
    writeFileCommand(QStringLiteral("ALL.ADI"));

    const QJsonArray records = qvktest::readByAdifParserEitherWay(path(QStringLiteral("ALL.ADI")));
    ASSERT_EQ(records.size(), 16 * 7);
    const QJsonObject header = readByAdifParser(path(QStringLiteral("ALL.ADI")), true).first().toObject();
    EXPECT_EQ(header.value("adif_ver").toString(), QStringLiteral("3.1.4"));
    EXPECT_EQ(header.value("programid").toString(), QStringLiteral("QVK"));
    EXPECT_EQ(header.value("created_timestamp").toString().size(), 15);

    platform::Database db(QStringLiteral("TEST.LG"));
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
    const QHash<QString, QString> bandOf{{"220", "1.25m"}, {"440", "70cm"}, {"35", "33cm"}, {"23", "23cm"}};
    const QHash<QString, QString> modeOf{{"PH", "SSB"}, {"RY", "RTTY"}};
    for (const QJsonValue& v : records) {
        ASSERT_FALSE(rs.eof());
        const QJsonObject r = v.toObject();
        auto text = [&rs](const char* f) { return rs.field(QString::fromLatin1(f)).toString(); };
        const QString call = text("Call");
        const bool us = call.startsWith(u'K');
        EXPECT_EQ(r.value("call").toString(), call);
        const QString band = text("Band");
        EXPECT_EQ(r.value("band").toString(), bandOf.value(band, band + QLatin1Char('M')));
        const QString mode = text("mode");
        EXPECT_EQ(r.value("mode").toString(), modeOf.value(mode, mode));
        EXPECT_EQ(r.value("submode").toString(), mode == QLatin1String("PSK") ? QStringLiteral("PSK31") : QString());
        EXPECT_EQ(r.value("qso_date").toString(),
                  rs.field(QStringLiteral("Date")).toDateTime().date().toString(QStringLiteral("yyyyMMdd")));
        EXPECT_EQ(r.value("time_on").toString(), text("Time").remove(u':'));
        EXPECT_EQ(r.value("time_off").toString(), text("Time").remove(u':'));
        EXPECT_EQ(r.value("name").toString(), QStringLiteral("Jose Los"));
        EXPECT_EQ(r.value("comment").toString(), text("memo"));
        EXPECT_FALSE(r.contains("notes"));
        EXPECT_EQ(r.value("qth").toString(), text("QTH"));
        EXPECT_EQ(r.value("address").toString(), text("Address"));
        EXPECT_EQ(r.value("freq").toString(), QStringLiteral("14.0255"));
        EXPECT_FALSE(r.contains("stx")); // no serial numbers in this contest
        EXPECT_EQ(r.value("app_qvk_points").toString(), QStringLiteral("2"));
        EXPECT_EQ(r.value("operator").toString(), text("Operator"));
        EXPECT_EQ(r.value("dxcc").toString(), us ? QStringLiteral("291") : QStringLiteral("224"));
        EXPECT_EQ(r.value("country").toString(), us ? QStringLiteral("United States of America") : QStringLiteral("Finland"));
        EXPECT_EQ(r.value("app_qvk_entity").toString(), us ? QStringLiteral("K") : QStringLiteral("OH"));
        EXPECT_EQ(r.value("app_qvk_prefix").toString(), text("Prefix"));
        EXPECT_EQ(r.value("app_qvk_info").toString(), text("info"));
        EXPECT_EQ(r.value("cont").toString(), text("Cont"));
        EXPECT_EQ(r.value("state").toString(), us ? QStringLiteral("CT") : QString());
        EXPECT_EQ(r.value("arrl_sect").toString(), us ? QStringLiteral("CT") : QString());
        EXPECT_EQ(r.value("cnty").toString(), us ? QStringLiteral("CT,HART") : QString());
        EXPECT_EQ(r.value("qsl_sent").toString(), QStringLiteral("N"));
        EXPECT_EQ(r.value("qsl_rcvd").toString(), QStringLiteral("N"));
        for (const char* gone : {"op", "entity", "prefix", "points", "power", "zone", "cqzone"})
            EXPECT_FALSE(r.contains(QLatin1String(gone))) << gone;
        rs.MoveNext();
    }
}

// A file of another logger imported into the log, the log exported, and the
// export read back by an independent parser.
struct RoundTrip
{
    QList<QMap<QString, QString>> in; // the fixture's records, loosely read
    QJsonArray out;                   // the export, as adif-parser-ts reads it
};

// Every field of the file comes out with the value it came in with (text
// beyond ASCII in its ASCII form), whether the log has a place for it or
// keeps it with the record, except the international fields, which an ADI
// file holds none of; the country's name is the program's own, and a field
// the file did not carry (a locator) is not made up.
void expectEveryFieldBack(const RoundTrip& trip)
{
    ASSERT_EQ(trip.out.size(), trip.in.size());
    // Enumerations and codes compare without regard to case.
    const QStringList anyCase{"CALL", "BAND", "MODE", "SUBMODE", "GRIDSQUARE", "STATE", "CONT", "QSL_SENT",
                              "QSL_RCVD", "LOTW_QSL_RCVD", "PFX", "OPERATOR", "IOTA"};
    for (int i = 0; i < trip.in.size(); ++i) {
        const QJsonObject r = trip.out[i].toObject();
        const QMap<QString, QString>& in = trip.in[i];
        SCOPED_TRACE(in.value(QStringLiteral("CALL")).toStdString());
        for (auto it = in.constBegin(); it != in.constEnd(); ++it) {
            const QString& name = it.key();
            const QString got = r.value(name.toLower()).toString();
            if (name == QLatin1String("COUNTRY"))
                continue;
            if (name.endsWith(QLatin1String("_INTL")))
                EXPECT_FALSE(r.contains(name.toLower())) << name.toStdString();
            else if (!adif::isAscii(it.value()))
                EXPECT_EQ(got, adif::asciiForm(it.value()).trimmed()) << name.toStdString();
            else if (name == QLatin1String("FREQ"))
                EXPECT_DOUBLE_EQ(got.toDouble(), it.value().toDouble()) << "FREQ";
            else if (anyCase.contains(name))
                EXPECT_EQ(got.toUpper(), it.value().toUpper()) << name.toStdString();
            else
                EXPECT_EQ(got, it.value()) << name.toStdString();
        }
        EXPECT_FALSE(r.value("country").toString().isEmpty());
        EXPECT_EQ(r.contains(QStringLiteral("gridsquare")), in.contains(QStringLiteral("GRIDSQUARE")));
        // The exchange texts are the file's: none made up of the columns
        // the import filled (the call's prefix).
        for (const char* exchange : {"SRX_STRING", "STX_STRING"})
            EXPECT_EQ(r.contains(QString::fromLatin1(exchange).toLower()), in.contains(QLatin1String(exchange)))
                << exchange;
        // A field the log has a place for is not written twice.
        EXPECT_FALSE(r.contains(QStringLiteral("app_qvk_info5"))) << "IOTA under the program's own name";
    }
}

class AnotherLoggersFile : public AdifExportTest
{
protected:
    // Imports the fixture through the import window (all records), then
    // writes the log through the export window; the messages of both are
    // left in dialogs_.
    RoundTrip roundTrip(const QString& fixtureName)
    {
        QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB"));
        QFile source(qvktest::fixture(fixtureName));
        if (!source.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << fixtureName.toStdString();
            return {};
        }
        const QByteArray fixture = source.readAll();
        writeFile(QStringLiteral("IN.ADI"), fixture);
        // The import's reload of the log brings messages of the contest set-up
        // that this folder lacks; they are not looked at.
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            if (p.startsWith(QLatin1String("Done")) || p.startsWith(QLatin1String("Do you")))
                ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        auto* import = ui::form<ImpADIF>();
        import->FlName->setText(QStringLiteral("IN.ADI"));
        dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        import->Command1_Click();
        dialogs_->answer(ui::vbOK);
        writeFileCommand(QStringLiteral("OUT.ADI"));
        const adifcheck::Result check = adifcheck::check(readFile(QStringLiteral("OUT.ADI")));
        EXPECT_TRUE(check.problems.isEmpty()) << check.problems.join(u'\n').toStdString();
        return {looseRecords(fixture), qvktest::readByAdifParserEitherWay(path(QStringLiteral("OUT.ADI")))};
    }
};

// A small file: the import's question and its note of a count that ran
// into the next field; the log holds one mode vocabulary and the text as it
// came.
TEST_F(AnotherLoggersFile, ComesBackFieldForField)
{
    if (nodeToolsMissing())
        GTEST_SKIP() << "node or the npm package adif-parser-ts is missing (scripts/install-node-tools.sh)";
    const RoundTrip trip = roundTrip(QStringLiteral("adif/other-logger.adi"));
    ASSERT_GE(dialogs_->shown().size(), 2u);
    // The question is the program's, with a question's icon.
    const ui::DialogRequest& question = dialogs_->shown()[0];
    EXPECT_TRUE(question.prompt.startsWith(QLatin1String("Do you want to import ALL RECORDS")));
    EXPECT_TRUE(question.title.isEmpty());
    EXPECT_EQ(question.style & (ui::vbQuestion | ui::vbCritical), int(ui::vbQuestion));
    EXPECT_TRUE(dialogs_->shown()[1].prompt.contains(QLatin1String("1 value(s) whose length ran into the next field")))
        << dialogs_->shown()[1].prompt.toStdString();

    QStringList modes, names;
    platform::Database(QStringLiteral("TEST.LG"))
        .forEachRow(QStringLiteral("SELECT mode, name, memo FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
            modes << row[0].toString();
            names << row[1].toString().trimmed() + u'|' + row[2].toString().trimmed();
        });
    EXPECT_EQ(modes, (QStringList{"CW", "FT8", "PH", "FT4", "PSK", "RY"}));
    EXPECT_EQ(names.value(4), QStringLiteral("Jürgen|Grüße aus Bayern"));
    EXPECT_EQ(names.value(3), QStringLiteral("Łukasz Źrebiec|Źródło: ü"));
    ASSERT_EQ(trip.in.size(), 6);
    expectEveryFieldBack(trip);
}

// A file with every field another logger keeps: the contact's end (date and
// time), the sidebands, the international names, IOTA, the own station's
// fields, LoTW's sent mark, the contest's identifier and fields of its own,
// in a log whose contest lays out an exchange of the prefix column.
TEST_F(AnotherLoggersFile, KeepsWhatTheLogHasNoPlaceFor)
{
    if (nodeToolsMissing())
        GTEST_SKIP() << "node or the npm package adif-parser-ts is missing (scripts/install-node-tools.sh)";
    qvktest::seedContestData();
    main_->ContestCombo->setText(QStringLiteral("CQ 160 Meter Contest"));
    const RoundTrip trip = roundTrip(QStringLiteral("adif/other-logger-full.adi"));
    ASSERT_EQ(trip.in.size(), 5);
    expectEveryFieldBack(trip);
    // The island is the log's own field, the sideband stays with phone.
    QStringList stored;
    platform::Database(QStringLiteral("TEST.LG"))
        .forEachRow(QStringLiteral("SELECT Info5, mode FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
            stored << row[0].toString().trimmed() + u'|' + row[1].toString();
        });
    EXPECT_EQ(stored.value(1), QStringLiteral("AF-004|PH"));
}

// The days a LoTW download says the cards were received stay with their
// contacts, one typed here and one imported with an older day, and go out
// again as a reader of ADIF reads them; a text that is no day is left out.
TEST_F(AdifExportTest, QslUpdateKeepsTheDaysTheCardsWereReceived)
{
    addContact(1, QStringLiteral("DL1ABC"));
    addContact(2, QStringLiteral("OH2XX"), {{QStringLiteral("AdifFields"), QStringLiteral("<QSLRDATE:8>20231201")}});
    addContact(3, QStringLiteral("G4XYZ"));
    auto rec = [](const char* call, const QString& more) {
        return QStringLiteral("<CALL:%1>%2<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20240105").arg(qstrlen(call)).arg(call) +
               more + QStringLiteral("<EOR>\r\n");
    };
    const QString file = QStringLiteral("LoTW\r\n<EOH>\r\n") +
                         rec("DL1ABC", "<QSL_RCVD:1>Y<QSLRDATE:8>20240109<LOTW_QSL_RCVD:1>Y<lotw_qslrdate:8>20240110") +
                         rec("OH2XX", "<QSL_RCVD:1>Y<QSLRDATE:8>20240111") +
                         rec("G4XYZ", "<QSL_RCVD:1>Y<QSLRDATE:10>2024-01-12");
    writeFile(QStringLiteral("LOTW.ADI"), file.toLatin1());
    ImpADIF* imp = ui::form<ImpADIF>();
    imp->FlName->setText(QStringLiteral("LOTW.ADI"));
    imp->UpdateCB->setValue(1);
    dialogs_->answer(ui::vbYes);
    dialogs_->answer(ui::vbOK);
    imp->Command1_Click();
    ASSERT_TRUE(dialogs_->prompts().last().startsWith(QStringLiteral("There were  0 errors out of  3 records.")))
        << dialogs_->prompts().last().toStdString();

    w = ui::form<ADIF>();
    dialogs_->answer(ui::vbOK);
    writeFileCommand(QStringLiteral("OUT.ADI"));
    const QList<QMap<QString, QString>> written = looseRecords(readFile(QStringLiteral("OUT.ADI")));
    ASSERT_EQ(written.size(), 3);
    const struct
    {
        const char *call, *card, *lotw;
    } expected[] = {{"DL1ABC", "20240109", "20240110"}, {"OH2XX", "20240111", ""}, {"G4XYZ", "", ""}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].call);
        EXPECT_EQ(written[i].value(QStringLiteral("CALL")), QLatin1String(expected[i].call));
        EXPECT_EQ(written[i].value(QStringLiteral("QSLRDATE")), QLatin1String(expected[i].card));
        EXPECT_EQ(written[i].value(QStringLiteral("LOTW_QSLRDATE")), QLatin1String(expected[i].lotw));
    }
    const QString out = QString::fromLatin1(readFile(QStringLiteral("OUT.ADI")));
    EXPECT_EQ(out.count(QLatin1String("<QSLRDATE:")), 2) << out.toStdString();
    if (nodeToolsMissing())
        GTEST_SKIP() << "node or the npm package adif-parser-ts is missing (scripts/install-node-tools.sh)";
    const QJsonArray peer = readByAdifParser(path(QStringLiteral("OUT.ADI")));
    ASSERT_EQ(peer.size(), 3);
    EXPECT_EQ(peer[0].toObject().value("qslrdate").toString(), QStringLiteral("20240109"));
    EXPECT_EQ(peer[0].toObject().value("lotw_qslrdate").toString(), QStringLiteral("20240110"));
    EXPECT_EQ(peer[1].toObject().value("qslrdate").toString(), QStringLiteral("20240111"));
}

// A kept sideband goes only with phone: a contact changed to CW afterwards
// is written without it, and a contact logged here makes up no TIME_OFF
// of its own beyond its start.
TEST_F(AdifExportTest, KeptFieldsGiveWayToTheRecordsOwn)
{
    add({{"Call", "DL1ABC"}, {"Date", QDate(2024, 3, 7)}, {"Time", "14:05"}, {"mode", "CW"}, {"Band", "20"},
         {"AdifFields", "<SUBMODE:3>USB<TIME_OFF:4>1412<COUNTRY:5>Spain<CQZ:2>33"}, {"CQzone", "14"}});
    dialogs_->answer(ui::vbOK);
    writeFileCommand(QStringLiteral("OUT.ADI"));
    const QString out = QString::fromUtf8(readFile(QStringLiteral("OUT.ADI")));
    EXPECT_TRUE(out.contains(QLatin1String("<MODE:2>CW"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("SUBMODE"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("<TIME_OFF:4>1412"))) << out.toStdString();
    EXPECT_EQ(out.count(QLatin1String("<CQZ:")), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("<CQZ:2>14"))) << out.toStdString();
    EXPECT_EQ(out.count(QLatin1String("<COUNTRY:")), 1) << out.toStdString();
}

// The entity and contest fields a log checker reads: a maritime mobile is
// in no entity and a call no prefix of the country table names neither
// (DXCC 0, no COUNTRY); a contact logged in CQ WPX carries the sponsor's
// identifier of its own mode, an imported one only what its file gave.
TEST_F(AdifExportTest, EntityNumbersAndContestIdentifiers)
{
    QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB"));
    qvktest::seedContestData();
    // The log's contest is the one it was kept for, whatever the contest box
    // shows when it is written.
    stampLog(QStringLiteral("CQ WPX Contest"));
    main_->ContestCombo->setText(QStringLiteral("CQ 160 Meter Contest"));
    struct Case
    {
        const char* call;
        const char* entity;
        const char* mode;
        QVariant adifFields; // Null: logged here
        const char* dxcc;
        const char* country;
        const char* contestId;
        bool dailyLog = false;
    };
    const Case cases[] = {
        {"W1AW/MM", "K", "CW", {}, "0", "", "CQ-WPX-CW"},
        {"DL1ABC", "DL", "PH", {}, "230", "Fed. Rep. of Germany", "CQ-WPX-SSB"},
        {"K1ABC", "K", "RY", {}, "291", "United States of America", "CQ-WPX-RTTY"},
        {"Q9XYZ", "", "CW", {}, "0", "", "CQ-WPX-CW"},
        {"F5CC", "F", "CW", QStringLiteral(" "), "227", "France", ""},
        {"G3XYZ", "G", "CW", QStringLiteral("<CONTEST_ID:10>RSGB-160"), "223", "England", "RSGB-160"},
        // An island of the WAE list goes by its DXCC entity's name.
        {"IT9ABC", "IT9", "CW", {}, "248", "Italy", "CQ-WPX-CW"},
        {"2M0BDR", "GM/s", "CW", {}, "279", "Scotland", "CQ-WPX-CW"},
        // Logged on the Daily Log page, outside the contest.
        {"EA3XYZ", "EA", "CW", {}, "281", "Spain", "", true},
    };
    for (const Case& c : cases)
        add({{"Call", c.call}, {"Date", QDate(2024, 3, 7)}, {"Time", "14:05"}, {"mode", c.mode}, {"Band", "20"},
             {"Entity", c.entity}, {"AdifFields", c.adifFields}, {"DailyLog", c.dailyLog}});
    const QList<QMap<QString, QString>> out = writtenRecords(QStringLiteral("OUT.ADI"));
    ASSERT_EQ(out.size(), int(std::size(cases)));
    for (int i = 0; i < out.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.call);
        EXPECT_EQ(out[i].value(QStringLiteral("DXCC")), QLatin1String(c.dxcc));
        EXPECT_EQ(out[i].value(QStringLiteral("COUNTRY")), QLatin1String(c.country));
        EXPECT_EQ(out[i].value(QStringLiteral("CONTEST_ID")), QLatin1String(c.contestId));
    }
}

// The export reads a log file's dates, points and modes from their stored
// form; whatever the file holds, each record goes out as its values read
// through the database give it (the date as the writer makes it of the
// value, the points as a number, a Null mode apart from an empty one).
TEST_F(AdifExportTest, StoredDatesPointsAndModesGoOutAsTheirValues)
{
    struct Case
    {
        QVariant date;
        QVariant pts;
        QVariant mode;
        const char* qsoDate;  // "?": as the date's value gives it
        const char* points;   // "": no APP_QVK_POINTS
        const char* adifMode; // "": no MODE
    };
    const Case cases[] = {
        {QDate(2024, 1, 5), 3, "CW", "20240105", "3", "CW"},
        {"2024-01-05 23:59:59", 2.5, "cw", "20240105", "2.5", "CW"},
        {"2024-02-29 00:00:00", "7x", " PH ", "20240229", "7", "SSB"},
        {"2024-02-30 12:00:00", "abc", "RY", "?", "", "RTTY"},
        {"2024-01-05 24:00:00", QVariant(), QVariant(), "?", "", ""},
        {"2024-01-05 12:60:00", 0, "", "?", "", ""},
        {"2024-01-05", -4, "FT8", "?", "", "FT8"},
        {" 2024-01-05 14:00:00", "5", "USB", "?", "5", "SSB"},
        {"2024-01-05T14:00:00", 1e-3, "PSK31", "?", ".001", "PSK"},
        {"2024-1-5 14:00:00 ", 12, "CW", "?", "12", "CW"},
        {"20240105", 1, "CW", "?", "1", "CW"},
        {"0999-12-31 10:00:00", 1, "CW", "?", "1", "CW"},
        // A mode read after another record's: Null after a text, the empty
        // text after Null and Null after it, then a text again.
        {QDate(2024, 1, 6), 1, QVariant(), "20240106", "1", ""},
        {QDate(2024, 1, 6), 1, "", "20240106", "1", ""},
        {QDate(2024, 1, 6), 1, QVariant(), "20240106", "1", ""},
        {QDate(2024, 1, 6), 1, "CW", "20240106", "1", "CW"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        add({{"NR", i + 1}, {"Call", QStringLiteral("DL%1ABC").arg(i)}, {"Date", cases[i].date}, {"Time", "14:05"},
             {"mode", cases[i].mode}, {"Band", "20"}, {"pts", cases[i].pts}});
    // The dates the values give, read as every other reader of the log reads them.
    QStringList valueDates;
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        const QList<platform::FieldInfo> fields = db.fields(QStringLiteral("LOG"));
        int dateColumn = -1;
        for (int c = 0; c < fields.size(); ++c)
            if (fields[c].name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
                dateColumn = c;
        ASSERT_GE(dateColumn, 0);
        for (const QVariantList& row :
             db.tableRows(QStringLiteral("LOG"), QStringLiteral("SELECT * FROM LOG ORDER BY NR"), {}))
            valueDates << adif::dateValue(row.value(dateColumn));
    }
    ASSERT_EQ(valueDates.size(), int(std::size(cases)));
    QMap<QString, QMap<QString, QString>> byCall;
    for (const QMap<QString, QString>& r : writtenRecords(QStringLiteral("OUT.ADI")))
        byCall.insert(r.value(QStringLiteral("CALL")), r);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const QString call = QStringLiteral("DL%1ABC").arg(i);
        SCOPED_TRACE(call.toStdString() + " " + c.date.toString().toStdString());
        const QString wanted = qstrcmp(c.qsoDate, "?") == 0 ? valueDates[i] : QString::fromLatin1(c.qsoDate);
        EXPECT_EQ(valueDates[i], wanted);
        if (wanted.isEmpty()) {
            EXPECT_FALSE(byCall.contains(call)); // left out as undated
            continue;
        }
        ASSERT_TRUE(byCall.contains(call));
        const QMap<QString, QString>& r = byCall[call];
        EXPECT_EQ(r.value(QStringLiteral("QSO_DATE")), wanted);
        EXPECT_EQ(r.value(QStringLiteral("APP_QVK_POINTS")), QLatin1String(c.points));
        EXPECT_EQ(r.value(QStringLiteral("MODE")), QLatin1String(c.adifMode));
    }

    // The mode filter passes over a contact without a mode, and leaves out
    // one whose mode is empty.
    w->Check2->setValue(1);
    w->ModeEquals->setText(QStringLiteral("CW"));
    QStringList calls;
    for (const QMap<QString, QString>& r : writtenRecords(QStringLiteral("CW.ADI")))
        calls << r.value(QStringLiteral("CALL"));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QVariant& mode = cases[i].mode;
        const bool passes = conv::IsNull(mode) || mode.toString().trimmed().compare(QLatin1String("CW"), Qt::CaseInsensitive) == 0;
        const QString call = QStringLiteral("DL%1ABC").arg(i);
        EXPECT_EQ(calls.contains(call), passes && !valueDates[i].isEmpty()) << call.toStdString();
    }
}

// A log repeats its calls: each contact still gets the country tests of its
// own call and the entity of its own stored code.
TEST_F(AdifExportTest, RepeatedCallsEachGetTheirOwnEntityAndState)
{
    QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB"));
    struct Case
    {
        const char* call;
        const char* entity;
        const char* prefix;
        const char* dxcc;
        const char* state;
    };
    const Case cases[] = {
        {"K1ABC", "K", "CT", "291", "CT"},   {"VE3XYZ", "VE", "ON", "1", "ON"}, {"K1ABC", "KH6", "CT", "110", "CT"},
        {"VE3XYZ", "", "ON", "1", "ON"},     {"K1ABC", "K", "CT", "291", "CT"}, {"DL1ABC", "DL", "CT", "230", ""},
        {"DL1ABC", "K", "CT", "291", ""},    {"K1ABC", "", "CT", "291", "CT"},  {"VE3XYZ", "VE", "ON", "1", "ON"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        add({{"NR", i + 1}, {"Call", cases[i].call}, {"Date", QDate(2024, 3, 7)}, {"Time", "14:05"}, {"mode", "CW"},
             {"Band", "20"}, {"Entity", cases[i].entity}, {"Prefix", cases[i].prefix}});
    const QList<QMap<QString, QString>> out = writtenRecords(QStringLiteral("OUT.ADI"));
    ASSERT_EQ(out.size(), int(std::size(cases)));
    for (int i = 0; i < out.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(i) + " " + c.call + " " + c.entity);
        EXPECT_EQ(out[i].value(QStringLiteral("CALL")), QLatin1String(c.call));
        EXPECT_EQ(out[i].value(QStringLiteral("DXCC")), QLatin1String(c.dxcc));
        EXPECT_EQ(out[i].value(QStringLiteral("STATE")), QLatin1String(c.state));
    }
}

// Times, bands, frequencies and continents read from their stored bytes,
// one record after another repeating or changing them: each record goes
// out with its own (the time as the writer makes it of the text).
TEST_F(AdifExportTest, StoredTimesBandsFrequenciesAndContinentsOfEachRecord)
{
    struct Case
    {
        QVariant time;
        QVariant band;
        QVariant freq;
        QVariant cont;
        const char* adifBand; // "": no BAND
        const char* mhz;      // "": no FREQ
        const char* adifCont; // "": no CONT
    };
    const Case cases[] = {
        {"14:05", "20", "14025", "EU", "20M", "14.025", "EU"},
        {" 9:05 ", "20", "14025", "EU", "20M", "14.025", "EU"},
        {"23:59:59", " 20 ", "14025.00", "eu", "20M", "14.025", "EU"},
        {"24:00", "40", " 7025", "NA", "40M", "7.025", "NA"},
        {"12:60", "40", "7025", QVariant(), "40M", "7.025", ""},
        {"0930", "440", "0", "", "70cm", "", ""},
        {"093012", "440", "abc", " as ", "70cm", "", "AS"},
        {"1:2", QVariant(), QVariant(), "AS", "", "", "AS"},
        {"12:345", "", "", "AS", "", "", "AS"},
        {QString::fromUtf8("14:05\xC2\xA0"), "  ", "475", "OC", "", ".475", "OC"},
        {QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92:00"), "20", "14025", "OC", "20M", "14.025", "OC"},
        {QVariant(), "20", "14025", "OC", "20M", "14.025", "OC"},
        {"14:05", "20", "14025", "OC", "20M", "14.025", "OC"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        add({{"NR", i + 1}, {"Call", QStringLiteral("DL%1ABC").arg(i)}, {"Date", QDate(2024, 3, 7)},
             {"Time", cases[i].time}, {"mode", "CW"}, {"Band", cases[i].band}, {"Freq", cases[i].freq},
             {"Cont", cases[i].cont}});
    const QList<QMap<QString, QString>> out = writtenRecords(QStringLiteral("OUT.ADI"));
    ASSERT_EQ(out.size(), int(std::size(cases)));
    for (int i = 0; i < out.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(i) + " time " + c.time.toString().toStdString());
        const QString time = adif::timeValue(c.time.toString());
        EXPECT_EQ(out[i].value(QStringLiteral("TIME_ON")), time);
        EXPECT_EQ(out[i].value(QStringLiteral("TIME_OFF")), time);
        EXPECT_EQ(out[i].value(QStringLiteral("BAND")), QLatin1String(c.adifBand));
        EXPECT_EQ(out[i].value(QStringLiteral("FREQ")), QLatin1String(c.mhz));
        EXPECT_EQ(out[i].value(QStringLiteral("CONT")), QLatin1String(c.adifCont));
    }
    // The forms the plain reading takes, as the writer gives them.
    const QStringList times{adif::timeValue(QStringLiteral(" 9:05 ")), adif::timeValue(QStringLiteral("23:59:59")),
                            adif::timeValue(QStringLiteral("24:00"))};
    EXPECT_EQ(times, (QStringList{QStringLiteral("0905"), QStringLiteral("235959"), QString()}));
}
