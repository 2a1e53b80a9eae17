// The CSV export window over a real log, read back with Python's csv module:
// the title line and cell rule (Null, commas, quotes, a memo over two lines,
// numbers under a decimal-comma locale), one column, every column, the file
// name rules, an existing file declined, and a failed export.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/startup/StationSettings.h"
#include "dialogs/CreateCSV.h"
#include "dialogs/CsvExport.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>

namespace {

// Each test gets a new, empty log K1ABC.LG with the main window pointing at it. A test fills it
// through add(), ticks boxes in the window, calls the button handlers directly and then checks the
// file or the scripted prompts.
class CreateCSVTest : public qvktest::MainWindowTest
{
protected:
    // The base set-up has to run first, because the lines below use main_.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        logdb::createLog(path(QStringLiteral("K1ABC.LG")));
        main_->UsingDataBase->setText(path(QStringLiteral("K1ABC.LG")));
        // Lower case on purpose: the window is expected to offer "K1ABC.CSV", so the offered file
        // name is the call in capitals.
        OwnCall = QStringLiteral("k1abc");
    }

    // Takes exactly seven values, in the order of the INSERT's columns. An invalid QVariant()
    // stores Null. The connection is local and is gone before the window reads the log.
    void add(const QVariantList& values)
    {
        platform::Database db(path(QStringLiteral("K1ABC.LG")));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, QTH, memo, pts, Date, dupe) VALUES (?,?,?,?,?,?,?)"),
                   values);
    }

    // The offered file name depends on OwnCall, so a test that changes the call does it before
    // this.
    CreateCSV* open()
    {
        CreateCSV* w = ui::form<CreateCSV>();
        w->Show();
        return w;
    }

    // The positions are indexes into Check1, which has a gap: entry 18 is a null pointer and must
    // not be passed here.
    static void tick(CreateCSV* w, std::initializer_list<int> positions)
    {
        for (int p : positions)
            w->Check1[static_cast<size_t>(p)]->setValue(1);
    }

    // The rows of the file as Python's csv module reads them.
    QList<QStringList> readBack(const QString& name) const
    {
        // newline='' keeps Python from translating line endings, so the csv reader itself decides
        // which line breaks lie inside quotes and which end a record.
        QProcess py;
        py.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,json,sys\n"
                                 "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n"),
                  path(name)});
        EXPECT_TRUE(py.waitForFinished(30000));
        QList<QStringList> rows;
        // If python3 fails or prints nothing, the JSON does not parse and the list is empty.
        // Callers therefore assert the row count before they index a row.
        for (const QJsonValue& row : QJsonDocument::fromJson(py.readAllStandardOutput()).array()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            rows << cells;
        }
        return rows;
    }
};

TEST_F(CreateCSVTest, WritesTheTickedColumnsByTheCellRule)
{
    // A default-constructed QLocale takes the current default, so it must be made before
    // setDefault changes it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // One value for each cell rule: a comma, double quotes, a line break, a fraction, a date and a
    // true flag. The second record has Nulls and a negative number instead.
    add({1, QStringLiteral("W1AW"), QStringLiteral("Newington, CT"), QStringLiteral("said \"hi\"\nthen QRT"), 2.5,
         QDate(2024, 3, 2), true});
    add({2, QStringLiteral("K2XYZ"), QVariant(), QVariant(), -1.0, QVariant(), false});
    CreateCSV* w = open();
    EXPECT_EQ(w->FlName->text(), QStringLiteral("K1ABC.CSV"));
    // These positions come out as Call, QTH, Date, Memo, PTS and Dupe, in that order.
    tick(w, {0, 2, 3, 10, 19, 20});
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command2_Click();
    // The locale is process-wide, so it goes back before the ASSERT below, which could leave the
    // test early.
    QLocale::setDefault(previous);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Done")});

    const QByteArray raw = readFile(QStringLiteral("K1ABC.CSV"));
    // Each title is followed by a comma and the line closes with an empty quoted cell, so six
    // ticked columns give seven cells.
    EXPECT_TRUE(raw.startsWith("\"Call\",\"QTH\",\"Date\",\"Memo\",\"PTS\",\"Dupe\",\"\"\r\n"));
    // Under the German locale 2.5 could turn into "2,5", and the rule that replaces commas by
    // spaces would then make it "2 5".
    EXPECT_TRUE(raw.contains("\" 2.5 \",")) << raw.constData(); // no decimal comma, no "2 5"
    const QList<QStringList> rows = readBack(QStringLiteral("K1ABC.CSV"));
    ASSERT_EQ(rows.size(), 3); // the memo's line break stays inside its record
    // The comma in "Newington, CT" becomes a space beside the one already there, hence two spaces.
    // Double quotes become single ones. A number has a trailing space, and a leading one in place
    // of the sign when it is not negative.
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("W1AW"), QStringLiteral("Newington  CT"),
                                    QStringLiteral("03/02/2024"), QStringLiteral("said 'hi'\nthen QRT"),
                                    QStringLiteral(" 2.5 "), QStringLiteral("True"), QString()}));
    // Null gives an empty cell for text and date alike, while a false flag is written out as a
    // word.
    EXPECT_EQ(rows[2], (QStringList{QStringLiteral("K2XYZ"), QString(), QString(), QString(), QStringLiteral("-1 "),
                                    QStringLiteral("False"), QString()}));
}

TEST_F(CreateCSVTest, OneColumnAndEveryColumn)
{
    add({1, QStringLiteral("W1AW"), QStringLiteral("x"), QVariant(), 1.0, QDate(2024, 3, 2), false});
    CreateCSV* w = open();
    tick(w, {43});
    EXPECT_EQ(w->Check1[43]->text(), QStringLiteral("AntenanHeight"));
    // Positions 0 to 43 without this gap make the 43 columns counted below.
    EXPECT_EQ(w->Check1[18], nullptr);
    ui::ScriptedDialogs dialogs;
    // The answers are used in order: OK to the first "Done", Yes to replacing the file, OK to the
    // second "Done".
    dialogs.answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbOK);
    w->Command2_Click();
    EXPECT_TRUE(readFile(QStringLiteral("K1ABC.CSV")).startsWith("\"AntennaHeight\",\"\"\r\n"));

    // Ticks every box, including those that were not ticked by hand.
    w->Command3_Click();
    w->Command2_Click(); // the file exists now: Yes
    const QList<QStringList> rows = readBack(QStringLiteral("K1ABC.CSV"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].size(), 44); // 43 columns and the empty last one
    EXPECT_EQ(rows[1].size(), 44);
    QStringList titles;
    // The expected titles come from the export's own table, so this checks that all columns are
    // written in table order.
    for (const csvexport::Column& c : csvexport::columns())
        titles << QLatin1String(c.title);
    EXPECT_EQ(rows[0].mid(0, 43), titles);
    EXPECT_EQ(rows[1][titles.indexOf(QStringLiteral("HisNR"))], QString());     // no such field in the log
    EXPECT_EQ(rows[1][titles.indexOf(QStringLiteral("ContestNO"))], QString());
    // add() gives SendQSL no value, yet it is written as a zero and not as an empty cell like the
    // fields above.
    EXPECT_EQ(rows[1][titles.indexOf(QStringLiteral("SendQSL"))], QStringLiteral(" 0 "));
    EXPECT_EQ(rows[1][titles.indexOf(QStringLiteral("NR"))], QStringLiteral(" 1 "));
}

// One window goes through all the steps, and each step changes only what it tests, so their order
// matters.
TEST_F(CreateCSVTest, FileNameRulesAndRefusals)
{
    CreateCSV* w = open();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command2_Click();
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("You have not checked any field to be added to the report."));

    tick(w, {0});
    w->FlName->clear();
    dialogs.answer(ui::vbOK);
    w->Command2_Click();
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Please enter a file name."));

    w->FlName->setText(QStringLiteral("LOG"));
    dialogs.answer(ui::vbOK);
    w->Command2_Click();
    // The extension is also put into the box, not just added to the name of the file written.
    EXPECT_EQ(w->FlName->text(), QStringLiteral("LOG.CSV"));
    EXPECT_TRUE(exists(QStringLiteral("LOG.CSV")));

    // An existing file and No: nothing written, no "Done".
    writeFile(QStringLiteral("LOG.CSV"), "keep");
    dialogs.answer(ui::vbNo);
    w->Command2_Click();
    EXPECT_EQ(readFile(QStringLiteral("LOG.CSV")), QByteArray("keep"));
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("LOG.CSV Exists.\nDo you want to continue? "));
    // No queued answer is left over, so every expected prompt did appear.
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(CreateCSVTest, AFailedExportShowsNoSuccess)
{
    // This log is never created, so the export has nothing to open.
    main_->UsingDataBase->setText(path(QStringLiteral("MISSING.LG")));
    CreateCSV* w = open();
    tick(w, {0});
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command2_Click();
    // Exactly one prompt means no "Done" followed the error. It is an ASSERT because the next line
    // indexes the list.
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("Error 20. "))) << dialogs.prompts()[0].toStdString();
    EXPECT_FALSE(w->PWait->isVisible());
}

TEST_F(CreateCSVTest, ReopeningStartsAfresh)
{
    // With no call set, only the extension is left as the offered name.
    OwnCall.clear();
    CreateCSV* w = open();
    EXPECT_EQ(w->FlName->text(), QStringLiteral(".CSV"));
    tick(w, {0});
    w->FlName->setText(QStringLiteral("x.csv"));
    // Closes the window. The old pointer is not used again; open() supplies the window for the
    // checks below.
    w->Command1_Click();
    w = open();
    EXPECT_EQ(w->FlName->text(), QStringLiteral(".CSV"));
    EXPECT_EQ(w->Check1[0]->Value(), 0);
}

} // namespace
