// Contest definitions as CSV: the file's columns and layouts, the editor's
// Export and Import against a CONTEST.MDB of the test's own, round trips of
// every field kind and of the shipped definitions, and files of the older
// layout.
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestS.h"
#include "core/Kestrion.h"
#include "core/StartupSupport.h"
#include "interchange/ContestCsv.h"
#include "platform/Convert.h"
#include "platform/Csv.h"
#include "platform/Files.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <map>

namespace {

using contest::FieldKind;
using contestcsv::columns;

// Counts from 1, so "Contest" gives 1 and callers take 1 off again to index a record. A name that
// is no column gives 0, because indexOf returns -1.
int columnNumber(const char* name) { return int(columns().indexOf(QLatin1String(name))) + 1; }

// The position found for the name indexes the field list unchecked, so the name must be one of the
// table's fields.
FieldKind kindOf(const QString& name)
{
    return contest::contestFields()[size_t(contest::contestFieldPosition(name))].kind;
}

// A line in the full layout from raw value texts (as they stand in the file,
// quotes included); columns not given hold what the older export wrote for a
// blank record: "" for texts, False, and " 0 " for numbers.
QString fullLine(const std::map<QString, QString>& raw)
{
    // Values are put together in column order whatever the order of the map. A key that is not a
    // column name is never looked up, so a misspelt one leaves the default in place without
    // notice.
    QString line;
    for (const QString& c : columns()) {
        auto it = raw.find(c);
        QString v;
        if (it != raw.end())
            v = it->second;
        else if (kindOf(c) == FieldKind::YesNo)
            v = QStringLiteral("False");
        else if (kindOf(c) == FieldKind::Number || kindOf(c) == FieldKind::Whole)
            v = QStringLiteral(" 0 ");
        // The raw text goes in unescaped, so a caller whose value holds a comma must supply the
        // quotes. The comma after the last column too makes a reader see 174 values for 173
        // columns, the last one empty.
        line += v + u',';
    }
    return line;
}

// Every line is ended with CR LF, the last one included, and an empty list gives an empty file.
// The tests of an empty table compare whole exports with this.
QByteArray fileOf(const QStringList& lines)
{
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return platform::toFileText(text);
}

// Reads through the program's own CSV reader, so a line break inside quotes stays part of its
// value and does not start a new record.
std::vector<platform::csv::Record> records(const QByteArray& bytes)
{
    std::vector<platform::csv::Record> out;
    platform::csv::Reader r(platform::fromFileText(bytes));
    while (!r.atEnd())
        out.push_back(r.next());
    return out;
}

// Every field of every record, by contest name.
using Snapshot = std::map<QString, QVariantList>;

// Shows every dialog's moment to the test, then answers from the script.
class DialogWatch : public ui::DialogProvider
{
public:
    // Puts itself in front of the provider in place and keeps that one for the destructor to
    // restore. The script must outlive this object, and the two have to go in reverse order of
    // their making, or a provider that is gone would be put back.
    DialogWatch(ui::ScriptedDialogs& script, std::function<void()> at) : script_(script), at_(std::move(at))
    {
        previous_ = ui::setDialogProvider(this);
    }
    ~DialogWatch() override { ui::setDialogProvider(previous_); }
    ui::DialogAnswer show(const ui::DialogRequest& r) override
    {
        // The callback runs before the script answers, so it sees the window as it stands when the
        // dialog opens, not after the answer has moved the code on.
        at_();
        return script_.show(r);
    }

private:
    ui::ScriptedDialogs& script_;
    std::function<void()> at_;
    ui::DialogProvider* previous_ = nullptr;
};

// The prompts spell the name CONTESTUser.CSV while the tests read CONTESTuser.CSV from the folder.
// Both spellings are compared or opened as they stand, so they must not be made alike.
const QString kExportQuestion = QStringLiteral("Do you want to Export CONTESTUser.CSV ?");
const QString kExportDone = QStringLiteral(
    "Done. To import this data change the name from CONTESTUser.CSV to CONTEST.CSV and then click on import.");
const QString kImportQuestion = QStringLiteral("Do you want to Import CONTEST.CSV ?");

// Fixture for the tests that go through the editor. ContestS::FullLayout is static and outlives
// any one editor, so a test either sets it or relies on finding it False at its start.
class ContestCsvTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        qvktest::resetProgramState();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(0, 0, 10)), 0.25);
        // The program gets only a raw pointer; clock_ keeps the ownership, so TearDown has to take
        // the pointer back before the fixture is destroyed.
        ui::setClock(clock_.get());
        main_ = new Kestrion;
        // Registers the main window among the forms under its type, so that code asking for the
        // Kestrion form finds this one.
        ui::detail::add(typeid(Kestrion), main_);
    }
    void TearDown() override
    {
        // The forms go while the fake clock is still installed, then the clock pointer is cleared,
        // and the base class finishes last, in the reverse of SetUp.
        ui::resetForms();
        ui::setClock(nullptr);
        ContestFolderTest::TearDown();
    }

    // One record of every field kind with the values that older files lost:
    // commas, quotes, line breaks, Null, empty and literal "Null" texts,
    // fractions and negative numbers, a value longer than 1000 characters.
    void addEveryKind()
    {
        // Member is 3000 + 5 = 3005 characters long and holds a comma near its end, so a cut or a
        // wrong split would show. User3 holds the text "True" while Col7A holds a real yes/no
        // value, so the two kinds must not be mixed up on the way back.
        addContest(QStringLiteral("Round, \"Trip\" Sprint"),
                   {{"Col7Label", "a, b"}, {"Col8Label", "say \"hi\""}, {"Col9Label", "one\r\ntwo"},
                    {"Col10Label", QVariant()}, {"Col11Label", ""}, {"Col12Label", "Null"}, {"SET", "ROUND"},
                    {"Member", QString(3000, u'M') + QStringLiteral(",W1AW")}, {"URL", "https://x.example/?a=1,b=\"2\""},
                    {"User3", "True"}, {"User2", QVariant()}, {"Col7A", true}, {"Col10A", QVariant()}, {"AUTORst", true},
                    {"QSOPoints", 2.5}, {"NAPoints", -1.25}, {"VEPoints", QVariant()}, {"PowerLow", 0.1},
                    {"PutCell", 7}, {"ContestType", -3}, {"NTMult", QVariant()}, {"Name", "Jo Operator"}});
        // In name order this record comes before "Round...", so in the short layout, which has no
        // header, the file's first line starts with the word Contest and must still be read as a
        // contest.
        addContest(QStringLiteral("Contest Club Sprint"), {{"SET", "CLUB"}, {"QSOPoints", 1.0}, {"Col7A", true}});
    }
    // Reads the table directly and not through the editor, so it shows what was stored. The map
    // sorts by name, so tests that list its keys get them in that order, not in the order of
    // insertion.
    Snapshot snapshot()
    {
        Snapshot out;
        platform::Database db = contest::openContestDatabase(QStringLiteral("CONTEST.MDB"));
        platform::Recordset rs = db.openTable(QStringLiteral("Contest"));
        // An empty table returns an empty map here, before MoveFirst is asked for a record that
        // does not exist.
        if (rs.RecordCount() == 0)
            return out;
        rs.MoveFirst();
        while (!rs.eof()) {
            QVariantList values;
            // Fields are fetched by name in the order of contestFields(), the order by which
            // expectSame pairs a value with its field.
            for (const contest::ContestField& f : contest::contestFields())
                values << rs.field(QLatin1String(f.name));
            out[rs.field(0).toString()] = values;
            rs.MoveNext();
        }
        return out;
    }
    // Equal sizes plus every wanted name found means that the names are the same on both sides. A
    // failing ASSERT leaves only this helper; the calling test goes on.
    void expectSame(const Snapshot& got, const Snapshot& want, const QStringList& skip = {})
    {
        ASSERT_EQ(got.size(), want.size());
        for (const auto& [name, values] : want) {
            auto it = got.find(name);
            ASSERT_NE(it, got.end()) << name.toStdString();
            for (size_t i = 0; i < contest::contestFields().size(); ++i) {
                const QString field = QLatin1String(contest::contestFields()[i].name);
                if (skip.contains(field))
                    continue;
                const QVariant& w = values[qsizetype(i)];
                const QVariant& g = it->second[qsizetype(i)];
                // Null is compared on its own, so that a missing value that came back as an empty
                // text, or the reverse, is reported as such.
                EXPECT_EQ(conv::IsNull(g), conv::IsNull(w)) << name.toStdString() << " " << field.toStdString();
                // The texts in the message are cut to 60 characters, since a Member value here can
                // run to thousands.
                EXPECT_EQ(g, w) << name.toStdString() << " " << field.toStdString() << ": "
                                << g.toString().left(60).toStdString() << " / " << w.toString().left(60).toStdString();
            }
        }
    }
    void emptyTable()
    {
        // The connection is a temporary and ends with this statement; the table and its fields
        // stay, only the records go.
        contest::openContestDatabase(QStringLiteral("CONTEST.MDB")).execute(QStringLiteral("DELETE FROM Contest"));
    }

    // An export from a freshly opened editor, answered Yes; the prompts shown.
    QStringList exportWith(int button)
    {
        // An export that succeeds closes the editor, so the next call gets a new one, filled from
        // the table as it is by then.
        ContestS* w = ui::form<ContestS>();
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).answer(ui::vbOK);
        // Button 1 also switches ContestS::FullLayout on, and it stays on. Button 2 exports in
        // whatever layout is set, which is why tests of the short layout pass 2.
        w->ExportIt_MouseDown(button);
        // Both answers must be used up, which shows that the question and the closing message
        // really appeared.
        EXPECT_TRUE(dialogs.allAnswered());
        return dialogs.prompts();
    }
    // CONTEST.CSV imported from a freshly opened editor; the answers after
    // the Yes to the first question; the prompts shown.
    QStringList importWith(const QByteArray& file, std::initializer_list<int> answers = {ui::vbOK})
    {
        // Replaces the file of an earlier import in the same test, so each call reads only the
        // bytes it was given.
        writeFile(QStringLiteral("CONTEST.CSV"), file);
        ContestS* w = ui::form<ContestS>();
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes);
        // The default is one OK, for the closing message. A test that expects a further dialog,
        // such as the list of values not taken, passes an answer for each, in the order they
        // appear.
        for (int a : answers)
            dialogs.answer(a);
        w->ImportIt_Click();
        EXPECT_TRUE(dialogs.allAnswered());
        return dialogs.prompts();
    }
    // CONTESTuser.CSV renamed to CONTEST.CSV and imported.
    QStringList importExported(std::initializer_list<int> answers = {ui::vbOK})
    {
        // The exported file is copied, not moved, so the same export can be imported again over
        // the records it made.
        return importWith(readFile(QStringLiteral("CONTESTuser.CSV")), answers);
    }

    // Owned here and lent to ui::setClock from SetUp to TearDown.
    std::unique_ptr<ui::FakeClock> clock_;
    Kestrion* main_ = nullptr;
};

// The columns keep the order of the files other stations have; the table
// keeps another one.
TEST(ContestCsvColumns, FollowTheFileOrderAndNameEveryFieldOnce)
{
    // An ASSERT, since the checks below index the list up to entry 172.
    ASSERT_EQ(columns().size(), 173);
    const std::pair<int, const char*> places[] = {
        {1, "Contest"},     {2, "Col7Label"},   {13, "Col12Field"},  {14, "QSOPoints"},  {17, "RPLY"},
        {21, "DAT"},        {38, "NumCols"},    {39, "1Len"},        {54, "CallSign"},   {63, "Name"},
        {75, "QSOPoints8"}, {96, "DXPrefixCB"}, {117, "Col7A"},      {123, "User1"},     {156, "Member"},
        {158, "URL"},       {159, "MemberIsCountry"}, {170, "USAPrefixCB"}, {172, "VEPoints2"}, {173, "AUTORst"},
    };
    // The numbers count from 1, as in the import's messages; 163 there is entry 162 here.
    for (const auto& [number, name] : places)
        EXPECT_EQ(columns()[number - 1], QLatin1String(name)) << number;
    QStringList fields;
    for (const contest::ContestField& f : contest::contestFields())
        fields << QLatin1String(f.name);
    QStringList sortedColumns = columns();
    sortedColumns.sort();
    fields.sort();
    // Both lists are sorted before they are compared, so a missing, extra or doubled name fails
    // but the differing order does not.
    EXPECT_EQ(sortedColumns, fields);
    // A header in the table's order is not the file's header.
    QString tableOrder;
    for (const contest::ContestField& f : contest::contestFields())
        tableOrder += QLatin1String(f.name) + u',';
    EXPECT_NE(tableOrder, contestcsv::headerLine());
    platform::csv::Reader tableHeader(tableOrder);
    // All the right names in the wrong order must be refused: taken as a header, such a line would
    // let values be stored under other columns.
    EXPECT_FALSE(contestcsv::isHeader(tableHeader.next()));
    platform::csv::Reader header(contestcsv::headerLine().toLower());
    // The header is recognised in lower case as well, so its letter case does not matter.
    EXPECT_TRUE(contestcsv::isHeader(header.next()));
}

TEST(ContestCsvValues, ReadByTheFieldsKind)
{
    // One value as the CSV reader hands it over: its text and whether it stood in quotes. When ok
    // is False the text was refused and value is not looked at.
    struct Case
    {
        FieldKind kind;
        const char* text;
        bool quoted;
        bool ok;
        QVariant value;
    };
    // Quotes decide what Null means: bare it is no value, quoted it is the text, which a yes/no
    // field refuses. Only that exact spelling counts, so "NULL" stays a text. For yes/no "-1" is
    // True but "1" is refused. Numbers drop blanks and take a comma as the decimal sign: " 2,5 "
    // gives 2.5 and "1 000" gives 1000, while "abc" gives 0.
    const Case cases[] = {
        {FieldKind::YesNo, "True", false, true, true},       {FieldKind::YesNo, " false ", false, true, false},
        {FieldKind::YesNo, "Yes", true, true, true},         {FieldKind::YesNo, "no", false, true, false},
        {FieldKind::YesNo, "-1", false, true, true},         {FieldKind::YesNo, " 0 ", false, true, false},
        {FieldKind::YesNo, "", false, false, QVariant()},    {FieldKind::YesNo, "1", false, false, QVariant()},
        {FieldKind::YesNo, "Null", false, true, QVariant()}, {FieldKind::YesNo, "Null", true, false, QVariant()},
        {FieldKind::Number, " 2.5 ", false, true, 2.5},      {FieldKind::Number, "-1.25 ", false, true, -1.25},
        {FieldKind::Number, " 2,5 ", true, true, 2.5},       {FieldKind::Number, "1 000", false, true, 1000.0},
        {FieldKind::Number, "abc", false, true, 0.0},        {FieldKind::Number, "Null", false, true, QVariant()},
        {FieldKind::Whole, " 7 ", false, true, 7},           {FieldKind::Whole, "2.5", false, true, 2},
        {FieldKind::Whole, "-3", true, true, -3},            {FieldKind::Text, " a, b ", true, true, " a, b "},
        {FieldKind::Text, "Null", true, true, "Null"},       {FieldKind::Text, "Null", false, true, QVariant()},
        {FieldKind::Text, "NULL", false, true, "NULL"},      {FieldKind::FlagText, "True", false, true, "True"},
    };
    for (const Case& c : cases) {
        const auto v = contestcsv::readValue(c.kind, {QLatin1String(c.text), c.quoted});
        EXPECT_EQ(v.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(conv::IsNull(v.value), conv::IsNull(c.value)) << c.text;
            EXPECT_EQ(v.value, c.value) << c.text;
        }
    }
    // 40000 is above 32767, the largest signed 16-bit number. It throws instead of coming back
    // with ok False, so a caller has to handle the two failures separately.
    EXPECT_THROW(contestcsv::readValue(FieldKind::Whole, {QStringLiteral("40000"), false}), platform::RuntimeError);
}

TEST_F(ContestCsvTest, EveryKindComesBackFromTheFullLayout)
{
    // Under a decimal-comma locale the numbers keep their full stop.
    const QLocale previous;
    // Only the export runs under this locale. No ASSERT stands between here and the restoring
    // call, so a failed check cannot leave the German default to later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    addEveryKind();
    // These values survive only in the full layout; the short one trims the blanks and cuts the 45
    // characters of Name to 40.
    addContest(QStringLiteral("Edges"), {{"Col7Label", "  blanks at both ends  "}, {"Name", QString(45, u'n')}});
    const Snapshot before = snapshot();
    // Set directly, because button 2 would not choose the full layout by itself.
    ContestS::FullLayout = true;
    EXPECT_EQ(exportWith(2), (QStringList{kExportQuestion, kExportDone}));
    QLocale::setDefault(previous);
    // With the table empty the import has to add every record, so no value can be left over from
    // before the export.
    emptyTable();
    EXPECT_EQ(importExported(), QStringList(kImportQuestion) << QStringLiteral("DONE"));
    expectSame(snapshot(), before);
    // Imported over the same records: updated in place, nothing added.
    importExported();
    // Running the import twice must give the same table as running it once.
    expectSame(snapshot(), before);
}

TEST_F(ContestCsvTest, EveryKindComesBackFromTheShortLayout)
{
    // The layout is left as the test finds it, which is the short one, and button 2 does not
    // change it.
    addEveryKind();
    const Snapshot before = snapshot();
    EXPECT_EQ(exportWith(2), (QStringList{kExportQuestion, kExportDone}));
    emptyTable();
    importExported();
    // The short layout leaves AUTORst out: a new record gets False.
    expectSame(snapshot(), before, {QStringLiteral("AUTORst")});
    // The record had True before the export, so False shows that the value is really absent from
    // the file and not just unequal.
    EXPECT_FALSE(fieldOf(QStringLiteral("Round, \"Trip\" Sprint"), QStringLiteral("AUTORst")).toBool());
    // An existing record keeps its own.
    contest::openContestDatabase(QStringLiteral("CONTEST.MDB"))
        .execute(QStringLiteral("UPDATE Contest SET AUTORst = 1 WHERE Contest = ?"), {QStringLiteral("Round, \"Trip\" Sprint")});
    importExported();
    EXPECT_TRUE(fieldOf(QStringLiteral("Round, \"Trip\" Sprint"), QStringLiteral("AUTORst")).toBool());
    // Nothing is skipped this time: AUTORst was set back to 1 by hand for the first contest, and
    // the other contest never had it set.
    expectSame(snapshot(), before);
}

TEST_F(ContestCsvTest, ShippedDefinitionsComeBackEqual)
{
    // QFile::copy does not overwrite, so the fixture's own database has to go first.
    QFile::remove(QStringLiteral("CONTEST.MDB"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB"), QStringLiteral("CONTEST.MDB")));
    // A copy takes over the permissions of its source, and the table must be writable for the
    // emptying and the import.
    QFile::setPermissions(QStringLiteral("CONTEST.MDB"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Snapshot before = snapshot();
    // Guards against a comparison of two nearly empty tables, which would pass without testing
    // much.
    ASSERT_GT(before.size(), 100u);
    ContestS::FullLayout = true;
    exportWith(1);
    emptyTable();
    importExported();
    expectSame(snapshot(), before);
}

TEST_F(ContestCsvTest, FullLayoutLines)
{
    addContest(QStringLiteral("Layout, Test"), {{"Col7Label", "Null"}, {"Col8Label", QVariant()}, {"Col9Label", "x\"y"},
                                                {"QSOPoints", 5.0}, {"NAPoints", -5.0}, {"VEPoints", 0.5},
                                                {"PutCell", 7}, {"Col7A", true}, {"AUTORst", true}});
    ContestS::FullLayout = true;
    // FullLayout is already on, so the button given here makes no difference.
    exportWith(2);
    const QByteArray file = readFile(QStringLiteral("CONTESTuser.CSV"));
    ASSERT_TRUE(file.endsWith(",\r\n"));
    // Taking off the final CR LF keeps split from returning an empty third piece. Splitting at the
    // line feed alone leaves the CR on the header, which is why it is added to the expected text
    // below. None of the values set above holds a line break.
    const QList<QByteArray> lines = file.chopped(2).split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(platform::fromFileText(lines[0]), contestcsv::headerLine() + u'\r');
    const auto recs = records(file);
    ASSERT_EQ(recs.size(), 2u);
    const auto& v = recs[1].values;
    // 173 columns, plus the empty value after the comma that ends the line.
    ASSERT_EQ(v.size(), 174);
    EXPECT_TRUE(v[173].text.isEmpty());
    // Turns the column's number, counted from 1, into the index of its value, so the checks do not
    // depend on positions written out by hand.
    auto raw = [&](const char* column) { return v[columnNumber(column) - 1]; };
    EXPECT_EQ(raw("Contest").text, QLatin1String("Layout, Test"));
    EXPECT_TRUE(raw("Contest").quoted);
    EXPECT_TRUE(raw("Col7Label").quoted); // the text Null
    EXPECT_EQ(raw("Col8Label").text, QLatin1String("Null"));
    EXPECT_FALSE(raw("Col8Label").quoted); // no value
    EXPECT_EQ(raw("Col9Label").text, QLatin1String("x\"y"));
    // A positive number has a blank on each side; a negative one has its minus sign in place of
    // the first, and 0.5 loses its leading zero.
    EXPECT_EQ(raw("QSOPoints").text, QLatin1String(" 5 "));
    EXPECT_EQ(raw("NAPoints").text, QLatin1String("-5 "));
    EXPECT_EQ(raw("VEPoints").text, QLatin1String(" .5 "));
    EXPECT_EQ(raw("PutCell").text, QLatin1String(" 7 "));
    EXPECT_EQ(raw("Col7A").text, QLatin1String("True"));
    EXPECT_EQ(raw("Col10A").text, QLatin1String("False"));
    EXPECT_EQ(raw("Col11Label").text, QString());
    EXPECT_EQ(raw("AUTORst").text, QLatin1String("True"));
    // Bare values stand as they are, the rest between quotes.
    const QString line = platform::fromFileText(lines[1]);
    // Checks the raw text, as the reader has already removed the quoting from the values above.
    // The quote inside x"y is doubled: "x""y".
    EXPECT_TRUE(line.startsWith(QLatin1String("\"Layout, Test\",\"Null\",Null,\"x\"\"y\",")));
}

TEST_F(ContestCsvTest, ShortLayoutLines)
{
    addContest(QStringLiteral("B Short"), {{"Col7Label", "  trimmed  "}, {"Name", QString(45, u'n')}, {"QSOPoints", 5.0},
                                           {"NAPoints", QVariant()}, {"Col8Label", "q\"q"}, {"AUTORst", true}});
    // Added second but expected first, so the order of insertion cannot pass for the order of
    // names.
    addContest(QStringLiteral("A Short"));
    exportWith(2);
    const QByteArray file = readFile(QStringLiteral("CONTESTuser.CSV"));
    const auto recs = records(file);
    ASSERT_EQ(recs.size(), 2u);
    // In the order of the name index, no header.
    EXPECT_EQ(recs[0].values[0].text, QLatin1String("A Short"));
    const auto& v = recs[1].values;
    // Unlike the full layout there is no empty value at the end, so the count equals the number of
    // columns: 173 less AUTORst.
    ASSERT_EQ(v.size(), 172);
    auto raw = [&](const char* column) { return v[columnNumber(column) - 1]; };
    EXPECT_EQ(raw("Col7Label").text, QLatin1String("trimmed"));
    // Name holds 45 characters in the table and keeps its first 40 in this layout.
    EXPECT_EQ(raw("Name").text, QString(40, u'n'));
    EXPECT_EQ(raw("QSOPoints").text, QLatin1String("5"));
    EXPECT_EQ(raw("Col8Label").text, QLatin1String("q\"q"));
    EXPECT_EQ(raw("NAPoints").text, QLatin1String("Null"));
    EXPECT_FALSE(raw("NAPoints").quoted);
    int quoted = 0;
    for (const auto& value : v)
        quoted += value.quoted ? 1 : 0;
    // All 172 values are quoted but one, the bare Null of NAPoints.
    EXPECT_EQ(quoted, 171);
    // Column 172 (VEPoints2) ends the line, without a comma.
    EXPECT_TRUE(file.endsWith(",\"0\"\r\n"));
}

// A line in the short layout: every value quoted, columns 1 to 172.
QString shortLine(const QString& name)
{
    // Builds what the short export writes for a blank record, so a test can import this layout
    // without exporting first.
    QStringList values;
    // Stopping at kShortColumns leaves out the last column, AUTORst.
    for (int i = 0; i < contestcsv::kShortColumns; ++i) {
        const FieldKind kind = kindOf(columns()[i]);
        const QString v = i == 0                       ? name
                          : kind == FieldKind::YesNo   ? QStringLiteral("False")
                          : kind == FieldKind::Number || kind == FieldKind::Whole ? QStringLiteral("0")
                                                                                  : QString();
        // Quoting goes through the program's own function, so a name may hold commas or quotes,
        // unlike one given to named().
        values << platform::csv::quoted(v);
    }
    return values.join(u',');
}

// The name goes in bare, so it must hold no comma, which would shift every later value by one
// column.
QString named(const char* name) { return fullLine({{QStringLiteral("Contest"), QLatin1String(name)}}); }

TEST_F(ContestCsvTest, OlderFullLayoutReadsTheSameValues)
{
    // As the older export wrote it under a decimal-comma locale: blanks around
    // numbers, quotes only around a value with a comma, Null for no value.
    const QString line = fullLine({{"Contest", "Old Layout Party"}, {"QSOPoints", " 3 "}, {"NAPoints", "-2 "},
                                   {"VEPoints", "\" 1,5 \""}, {"PowerLow", " .5 "}, {"Col7Label", "\"a, b\""},
                                   {"Col8Label", "say \"hi\""}, {"Col9Label", "Null"}, {"Col7A", "True"},
                                   {"Col10A", "Null"}, {"PutCell", " 7 "}, {"User3", "True"}, {"Member", " "},
                                   {"AUTORst", "True"}});
    // Nothing but the question and DONE may appear: a value the import could not read would add a
    // dialog.
    EXPECT_EQ(importWith(fileOf({contestcsv::headerLine(), line})), QStringList(kImportQuestion) << QStringLiteral("DONE"));
    const QString n = QStringLiteral("Old Layout Party");
    // The value " 1,5 " in quotes becomes 1.5, the quotes inside a bare say "hi" stay, and a
    // single blank in Member is kept as text. Col11Label and VEPoints2 were not given, so they
    // hold the defaults of fullLine.
    const std::pair<const char*, QVariant> expected[] = {
        {"QSOPoints", 3.0},   {"NAPoints", -2.0},     {"VEPoints", 1.5},  {"PowerLow", 0.5},
        {"Col7Label", "a, b"}, {"Col8Label", "say \"hi\""}, {"Col9Label", QVariant()}, {"Col7A", true},
        {"Col10A", QVariant()}, {"Col11A", false},    {"PutCell", 7},     {"User3", "True"},
        {"Member", " "},      {"AUTORst", true},      {"Col11Label", ""}, {"VEPoints2", 0.0},
    };
    for (const auto& [field, value] : expected) {
        const QVariant got = fieldOf(n, QLatin1String(field));
        EXPECT_EQ(conv::IsNull(got), conv::IsNull(value)) << field;
        EXPECT_EQ(got, value) << field;
    }
}

TEST_F(ContestCsvTest, NullAndTheTextNullInOneRecord)
{
    // The line has no header before it; the full layout is accepted without one.
    importWith(fileOf({fullLine({{"Contest", "Nulls"}, {"Col7Label", "\"Null\""}, {"Col8Label", "Null"},
                                 {"Col7A", "Null"}, {"QSOPoints", "Null"}, {"PutCell", "Null"}})}));
    const QString n = QStringLiteral("Nulls");
    EXPECT_EQ(fieldOf(n, QStringLiteral("Col7Label")).toString(), QLatin1String("Null"));
    // One field of each kind: text, yes/no, number and whole number. A bare Null must not turn
    // into "", False or 0.
    for (const char* field : {"Col8Label", "Col7A", "QSOPoints", "PutCell"})
        EXPECT_TRUE(conv::IsNull(fieldOf(n, QLatin1String(field)))) << field;
}

TEST_F(ContestCsvTest, FilesWithoutContestsEndAtOnce)
{
    addContest(QStringLiteral("Kept"));
    // No bytes at all, a header alone, and a header followed by an empty line and a line that is
    // no contest. The last two lines are passed over without a question.
    const QByteArray cases[] = {QByteArray(), fileOf({contestcsv::headerLine()}),
                                fileOf({contestcsv::headerLine(), QString(), QStringLiteral("a short note")})};
    for (const QByteArray& file : cases) {
        EXPECT_EQ(importWith(file), QStringList(kImportQuestion) << QStringLiteral("DONE")) << file.left(40).data();
        EXPECT_FALSE(ui::isLoaded<ContestS>());
        // The record already there stays, so a file without contests does not clear the table.
        EXPECT_EQ(contestCount(), 1);
    }
}

TEST_F(ContestCsvTest, AMissingFileOrANoChangesNothing)
{
    ContestS* w = ui::form<ContestS>();
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).answer(ui::vbOK);
        w->ImportIt_Click();
        EXPECT_EQ(dialogs.prompts(), QStringList(kImportQuestion) << QStringLiteral("CONTEST.CSV not found"));
    }
    // After a missing file the editor stays open, so the same window can be used again below.
    EXPECT_TRUE(ui::isLoaded<ContestS>());
    writeFile(QStringLiteral("contest.csv"), fileOf({named("Lower Case Name")}));
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        w->ImportIt_Click();
        // The style is compared as a whole sum, so a change of the buttons, the icon or the added
        // 256 fails here.
        EXPECT_EQ(dialogs.shown().at(0).style, ui::vbYesNo + ui::vbCritical + 256);
        EXPECT_EQ(dialogs.shown().at(0).title, QString()); // the program's own title
    }
    // The file exists by now, so only the answer No can have kept the table empty.
    EXPECT_EQ(contestCount(), 0);
    // The file's name matches in any letter case.
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    w->ImportIt_Click();
    EXPECT_EQ(fieldOf(QStringLiteral("Lower Case Name"), QStringLiteral("Col7A")).toBool(), false);
}

TEST_F(ContestCsvTest, AFaultyLineAsksWhetherToGoOn)
{
    // The third of five contests (line 4, after the header) lacks values.
    const QString faulty = named("Three").split(u',').mid(0, 150).join(u',');
    // The cut keeps the first 150 of 174 values. The line must stay long, since a short one such
    // as "a short note" in the test above is passed over without asking.
    ASSERT_GE(faulty.size(), 100);
    const QByteArray file =
        fileOf({contestcsv::headerLine(), named("One"), named("Two"), faulty, named("Four"), named("Five")});
    const QString problem =
        QStringLiteral("There was a problem with this contest on line 4: Three. Shall I move on to the next one?");
    // One run per answer to the problem question: the prompts in order, the contests stored
    // (sorted by name), the Import button's caption at each dialog, and whether the editor is
    // still open afterwards.
    struct Case
    {
        int answer;
        QStringList prompts;
        QStringList stored;
        QStringList captions;
        bool windowOpen;
    };
    // With No, One and Two stay stored, as what was read before the faulty line is not undone.
    // With Yes only Three is left out. The caption is WAIT while the import runs and is Import
    // again by the time DONE appears.
    const Case cases[] = {
        {ui::vbNo, {kImportQuestion, problem}, {"One", "Two"}, {"Import", "WAIT"}, true},
        {ui::vbYes, {kImportQuestion, problem, "DONE"}, {"Five", "Four", "One", "Two"}, {"Import", "WAIT", "Import"}, false},
    };
    for (const Case& c : cases) {
        emptyTable();
        writeFile(QStringLiteral("CONTEST.CSV"), file);
        ContestS* w = ui::form<ContestS>();
        ui::ScriptedDialogs dialogs;
        // The third answer is for DONE and stays unused after No, so this test does not check that
        // all answers were taken.
        dialogs.answer(ui::vbYes).answer(c.answer).answer(ui::vbOK);
        QStringList captions;
        {
            // Made after the script so that it stands in front of it, and in a scope of its own so
            // that it is gone before the script is.
            DialogWatch watch(dialogs, [&] { captions << w->ImportIt->text(); });
            w->ImportIt_Click();
        }
        EXPECT_EQ(dialogs.prompts(), c.prompts);
        EXPECT_EQ(dialogs.shown().at(1).style, ui::vbYesNo);
        EXPECT_EQ(captions, c.captions);
        QStringList stored;
        for (const auto& [name, values] : snapshot())
            stored << name;
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(ui::isLoaded<ContestS>(), c.windowOpen);
        // After a finished import the editor is closed, so w may be used only when the window is
        // expected to be open.
        if (c.windowOpen) {
            EXPECT_EQ(w->ImportIt->text(), QLatin1String("Import"));
        }
        // The next run must start from a new editor, also when this one was left open.
        ui::unload<ContestS>();
    }
}

TEST_F(ContestCsvTest, ContestsNamedContestAreNoHeader)
{
    // The contest's name starts with the header's first word, yet the line has to be stored; a
    // test of that word alone would drop it.
    importWith(fileOf({contestcsv::headerLine(), named("Contest Club Sprint")}));
    EXPECT_EQ(contestCount(), 1);
    // A file of the short layout starts with a contest.
    importWith(fileOf({shortLine(QStringLiteral("Contest Opener")), shortLine(QStringLiteral("CONTEST Closer"))}));
    EXPECT_EQ(fieldOf(QStringLiteral("Contest Opener"), QStringLiteral("QSOPoints")).toDouble(), 0.0);
    // The one from the first import plus the two of the short file: the opening line was not taken
    // for a header, and the earlier contest was not removed.
    EXPECT_EQ(contestCount(), 3);
}

TEST_F(ContestCsvTest, UpdatesByNameAddsAndNeverDeletes)
{
    addContest(QStringLiteral("Alpha Sprint"), {{"SET", "OLD"}, {"QSOPoints", 1.0}, {"Col7A", true}});
    addContest(QStringLiteral("Kept Party"), {{"SET", "KEPT"}});
    // Taken before the import, so that the untouched record can be compared field by field.
    const Snapshot before = snapshot();
    importWith(fileOf({fullLine({{"Contest", "alpha sprint"}, {"SET", "NEW"}, {"QSOPoints", " 2 "}}),
                       fullLine({{"Contest", "Beta Sprint"}, {"SET", "BETA"}})}));
    const Snapshot after = snapshot();
    // Alpha, Kept and Beta. A comparison of names that minded letter case would give four.
    ASSERT_EQ(after.size(), 3u);
    // The record of the same name (letter case aside) takes the file's values.
    EXPECT_EQ(fieldOf(QStringLiteral("alpha sprint"), QStringLiteral("SET")).toString(), QLatin1String("NEW"));
    EXPECT_EQ(fieldOf(QStringLiteral("alpha sprint"), QStringLiteral("QSOPoints")).toDouble(), 2.0);
    // The file's line does not set Col7A, so it carries the False of fullLine, which replaces the
    // stored True. A full line overwrites every field, not only those that a test names.
    EXPECT_FALSE(fieldOf(QStringLiteral("alpha sprint"), QStringLiteral("Col7A")).toBool());
    EXPECT_EQ(fieldOf(QStringLiteral("Beta Sprint"), QStringLiteral("SET")).toString(), QLatin1String("BETA"));
    EXPECT_EQ(after.at(QStringLiteral("Kept Party")), before.at(QStringLiteral("Kept Party")));
}

TEST_F(ContestCsvTest, YesNoValuesThatAreNeitherKeepTheirField)
{
    // Both flags start as True, so a refused value that was stored as False after all would show.
    addContest(QStringLiteral("Flags"), {{"DCisMult", true}, {"SCSCisMult", true}});
    const QString notes = QStringLiteral(
        "These values are not True or False, so their fields were left as they were:\n"
        "line 1, column 163 DCisMult: \"\"\n"
        "line 1, column 165 SCSCisMult: \"maybe\"\n"
        "line 2, column 165 SCSCisMult: \"1\"");
    // Yes, no, " -1 ", 0 and " false " are taken and so do not appear in the notes. The two OKs
    // answer the notes and then DONE.
    const QStringList prompts = importWith(
        fileOf({fullLine({{"Contest", "Flags"}, {"Col7A", "Yes"}, {"Col10A", "no"}, {"Col11A", " -1 "}, {"Col12A", "0"},
                          {"TMode", " false "}, {"DCisMult", ""}, {"SCSCisMult", "maybe"}}),
                fullLine({{"Contest", "New Flags"}, {"SCSCisMult", "1"}})}),
        {ui::vbOK, ui::vbOK});
    EXPECT_EQ(prompts, (QStringList{kImportQuestion, notes, QStringLiteral("DONE")}));
    const std::pair<const char*, bool> expected[] = {{"Col7A", true},  {"Col10A", false},   {"Col11A", true},
                                                     {"Col12A", false}, {"TMode", false},   {"DCisMult", true},
                                                     {"SCSCisMult", true}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(fieldOf(QStringLiteral("Flags"), QLatin1String(field)).toBool(), value) << field;
    // A new record has no earlier value to keep, so the refused "1" leaves it False.
    EXPECT_FALSE(fieldOf(QStringLiteral("New Flags"), QStringLiteral("SCSCisMult")).toBool());
}

TEST_F(ContestCsvTest, AValueTheTableCannotTakeStopsTheImport)
{
    // A record from before the import, to show that stopping does not remove what was there.
    addContest(QStringLiteral("Zulu"));
    const QStringList prompts = importWith(
        fileOf({named("One"), fullLine({{"Contest", "Two"}, {"Col7Label", QString(256, u'x')}}), named("Three")}));
    EXPECT_EQ(prompts, QStringList(kImportQuestion) << QStringLiteral("Error Loading File"));
    // Zulu and One. Two failed on its label of 256 characters and left no partial record, and
    // Three was never reached.
    EXPECT_EQ(contestCount(), 2);
    // fieldOf gives this text when no record has the name.
    EXPECT_EQ(fieldOf(QStringLiteral("Two"), QStringLiteral("Contest")).toString(), QLatin1String("<missing>"));
    ASSERT_TRUE(ui::isLoaded<ContestS>());
    ContestS* w = ui::form<ContestS>();
    EXPECT_EQ(w->ImportIt->text(), QLatin1String("Import"));
    // The editor's list is read afresh.
    EXPECT_EQ(w->ContestCombo->ListCount(), 2);
    // The list runs in name order, so One stands before Zulu and is the record shown after the
    // reload.
    EXPECT_EQ(w->ContestCombo->Text(), QLatin1String("One"));
}

TEST_F(ContestCsvTest, TheLeftButtonChoosesTheFullLayoutForTheRun)
{
    addContest(QStringLiteral("Only One"));
    EXPECT_FALSE(ContestS::FullLayout);
    exportWith(2);
    const QByteArray shortFile = readFile(QStringLiteral("CONTESTuser.CSV"));
    // The file opens with a contest and not a header, which marks the short layout.
    EXPECT_TRUE(shortFile.startsWith("\"Only One\","));
    // A left press answered No writes nothing, leaves the editor open, and
    // still chooses the full layout.
    ContestS* w = ui::form<ContestS>();
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        w->ExportIt_MouseDown(1);
    }
    EXPECT_TRUE(ContestS::FullLayout);
    // The bytes are still those of the first export, so No came before any writing.
    EXPECT_EQ(readFile(QStringLiteral("CONTESTuser.CSV")), shortFile);
    EXPECT_TRUE(ui::isLoaded<ContestS>());
    // Also from an editor opened anew, whatever the button.
    ui::unload<ContestS>();
    // A button other than the left one, on a new editor: the layout holds for the whole run, not
    // for one window.
    exportWith(4);
    EXPECT_TRUE(readFile(QStringLiteral("CONTESTuser.CSV")).startsWith(platform::toFileText(contestcsv::headerLine())));
    EXPECT_FALSE(ui::isLoaded<ContestS>());
}

TEST_F(ContestCsvTest, AnEmptyTableAndTheRescanFlag)
{
    // All four pairs of layout and flag are tried, since the export has to leave RescanDone as it
    // found it, whether True or False.
    for (const bool full : {true, false}) {
        for (const int16_t done : {kTrue, kFalse}) {
            RescanDone = done;
            ContestS::FullLayout = full;
            EXPECT_EQ(exportWith(2), (QStringList{kExportQuestion, kExportDone}));
            EXPECT_EQ(RescanDone, done);
            // With no records the full layout still writes its header line, while the short one
            // gives a file of no bytes.
            EXPECT_EQ(readFile(QStringLiteral("CONTESTuser.CSV")),
                      full ? fileOf({contestcsv::headerLine()}) : QByteArray());
        }
    }
}

TEST_F(ContestCsvTest, AFileThatCannotBeWrittenIsTold)
{
    addContest(QStringLiteral("Only One"));
    // A folder of that name stands in the way, so the file cannot be opened for writing.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("CONTESTuser.CSV")));
    ContestS* w = ui::form<ContestS>();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    w->ExportIt_MouseDown(1);
    ASSERT_EQ(dialogs.prompts().size(), 2);
    // Only the start is compared, as the text after the number may differ between systems.
    EXPECT_TRUE(dialogs.prompts()[1].startsWith(QLatin1String("Error 40 "))) << dialogs.prompts()[1].toStdString();
    EXPECT_TRUE(ui::isLoaded<ContestS>());
    // The editor stays on the record it shows, so Update still stores it.
    ui::ScriptedDialogs none;
    qobject_cast<QLineEdit*>(w->control(QStringLiteral("Col7Label")))->setText(QStringLiteral("kept"));
    w->SaveAll();
    EXPECT_TRUE(none.prompts().isEmpty());
    // Read from the table, so it shows that the failed export did not move the editor off its
    // record.
    EXPECT_EQ(fieldOf(QStringLiteral("Only One"), QStringLiteral("Col7Label")).toString(), QLatin1String("kept"));
}

TEST_F(ContestCsvTest, PressesWhileTheExportRunsAndClosingTheEditor)
{
    addContest(QStringLiteral("One"));
    addContest(QStringLiteral("Two"));
    ContestS* w = ui::form<ContestS>();
    // A further press on Export or Import while the export lets events run
    // does nothing (an unexpected question would fail the test).
    QTimer::singleShot(0, w, [w] {
        // The timer of 0 ms fires at the first moment the export lets events run, so both calls
        // land inside the running export. With w as its context the timer is dropped if the editor
        // goes first.
        w->ExportIt_MouseDown(1);
        w->ImportIt_Click();
    });
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).answer(ui::vbOK);
        w->ExportIt_MouseDown(1);
        // Two prompts in all, so neither nested call asked anything.
        EXPECT_EQ(dialogs.prompts(), (QStringList{kExportQuestion, kExportDone}));
    }
    // The editor's fields followed the records: the last one is shown.
    EXPECT_EQ(w->ContestCombo->Text(), QLatin1String("Two"));
    // The closed editor waits for its deferred deletion, which is why its combo could still be
    // read just above. It is deleted here, and w must be set again before its next use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the editor while it runs ends the export with nothing written.
    QFile::remove(QStringLiteral("CONTESTuser.CSV"));
    w = ui::form<ContestS>();
    // Closes the editor from inside its own export, which must notice this and stop before it
    // writes.
    QTimer::singleShot(0, w, [] { ui::unload<ContestS>(); });
    ui::ScriptedDialogs dialogs;
    // Only the question is answered, because no closing message may follow.
    dialogs.answer(ui::vbYes);
    w->ExportIt_MouseDown(1);
    EXPECT_EQ(dialogs.prompts(), QStringList{kExportQuestion});
    EXPECT_FALSE(exists(QStringLiteral("CONTESTuser.CSV")));
}

TEST_F(ContestCsvTest, MouseKeyboardSpeechAndToolTips)
{
    ContestS* w = ui::form<ContestS>();
    w->Show();
    // Collects each text put into the speech window's box, which is how the test sees what would
    // be spoken.
    QStringList spoken;
    TTSSetup* speech = ui::form<TTSSetup>();
    QObject::connect(speech->SPKBX, &QLineEdit::textChanged, speech, [&](const QString& t) {
        // The box being cleared also counts as a change and is not speech.
        if (!t.isEmpty())
            spoken << t;
    });
    // Switched on only after the listener is connected, so no text is missed.
    SpeechOn = kTrue;
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        QTest::mousePress(w->ExportIt, Qt::RightButton);
        EXPECT_EQ(dialogs.prompts(), QStringList{kExportQuestion});
        // The keyboard does not export.
        w->ExportIt->click();
        // The export hangs on the mouse press, so neither a click made by code nor the space bar
        // starts it. The list of spoken texts below, with one question in it, confirms this.
        QTest::keyClick(w->ExportIt, Qt::Key_Space);
    }
    EXPECT_EQ(spoken, (QStringList{QStringLiteral("Export"), kExportQuestion + QStringLiteral(" Entr Y or N")}));
    // A right press exports in the layout already set and does not choose the full one.
    EXPECT_FALSE(ContestS::FullLayout);
    spoken.clear();
    {
        ui::ScriptedDialogs dialogs;
        QTest::mousePress(w->ImportIt, Qt::RightButton);
        // Import works the other way round: a press alone does nothing, and the click asks the
        // question.
        EXPECT_TRUE(dialogs.prompts().isEmpty());
        dialogs.answer(ui::vbNo);
        w->ImportIt->click();
        EXPECT_EQ(dialogs.prompts(), QStringList{kImportQuestion});
    }
    EXPECT_EQ(spoken, (QStringList{QStringLiteral("Import"), kImportQuestion + QStringLiteral(" Enter Y or N")}));
    // Speech goes off before the mouse moves, and nothing more is collected for comparison.
    SpeechOn = kFalse;
    // Tool tips while prompts are on.
    QTest::mouseMove(w->ImportIt);
    QTest::mouseMove(w->ExportIt);
    // DisplayPrompts is still off here, so moving over the buttons sets no tool tip.
    EXPECT_TRUE(w->ImportIt->toolTip().isEmpty());
    EXPECT_TRUE(w->ExportIt->toolTip().isEmpty());
    DisplayPrompts = kTrue;
    // The handlers are called directly, so the result does not depend on where the pointer was
    // left by the moves above.
    w->ImportIt_MouseMove();
    w->ExportIt_MouseMove();
    EXPECT_EQ(w->ImportIt->toolTip(), QLatin1String("Import from CONTEST.CSV. Will only modify will not delete entries"));
    EXPECT_EQ(w->ExportIt->toolTip(), QLatin1String("Export to CONTESTuser.CSV"));
}
} // namespace
