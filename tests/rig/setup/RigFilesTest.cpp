// The rig command table files RIGNAME.CSV.TXT and RIGNAME1.CSV.TXT: what the
// export writes, what the import stores and refuses, and the shipped starter
// definitions, which the build reads with the same importer.
#include "rig/RigTestSupport.h"

#include "platform/Files.h"
#include "rig/setup/RigFiles.h"

#include <QFile>

namespace {

namespace rigdb = platform::rigdb;
using rigfiles::ImportResult;

// Three rigs whose values show every change a round trip makes.
class RigFilesTest : public rigtest::RigFolderTest
{
protected:
    // The base SetUp runs first because addRig needs the rig database it prepares. The rigs go in
    // out of name order, so the sorted export cannot pass by mere insertion order.
    void SetUp() override
    {
        RigFolderTest::SetUp();
        // This rig carries the values a round trip changes: two spares that come back blank, a
        // caret that becomes a comma in rigsetup, quotes at either end that are stripped, and the
        // word Null, which is written as an empty field. Its name holds both kinds of quote, to
        // show that names are passed as values and not pasted into SQL.
        addRig(QStringLiteral("Rig \"Q\" O'Brien"),
               {{"RigType", "Kenwood"}, {"SetFreq", "FA<FREQ11>;"}, {"Spare1", "dropped"}, {"Spare5", "dropped"},
                {"AltSliderDesc", "CW Tone^N/A"}, {"Caption1", "\"quoted\""}, {"US7", "  007 "},
                {"Tooltip1", "Null"}, {"SendAsHEX", 0}, {"RevData", -1}},
               QVariantMap{{"SLIDER6", "AG0<AFGAIN>;^"}, {"Function1", "\"A"}, {"GSLIDER15", "B\""}});
        addRig(QStringLiteral("FT-817"), {{"RigType", "Yaesu"}, {"SendAsHEX", -1}, {"GetFreq", "0000000003[1-8]10"}},
               QVariantMap{{"SLIDER1", "x"}, {"FF1", "not in the file"}});
        addRig(QStringLiteral("Alone"), {{"RigType", "Icom"}}, std::nullopt);
    }
    // If bad is given, the export adds to it the values that would not survive being read back.
    // The text is still written in full either way.
    static QString exported(const rigfiles::FileLayout& layout, std::vector<rigfiles::Unreadable>* bad = nullptr)
    {
        platform::Database d = db();
        return rigfiles::exportText(d, layout, bad);
    }
    // Passing true lets the import work on a file that does not exist yet, such as COPY.MDB on
    // first use. The connection is local and closed on return, so the tests open the copy again to
    // look at it.
    static ImportResult import(const QString& file, const rigfiles::FileLayout& layout, const QString& text)
    {
        platform::Database d = rigdb::openRigDatabase(file, true);
        return rigfiles::importText(d, layout, text);
    }
};

TEST_F(RigFilesTest, ExportWritesAHeaderAndOneLinePerRigInNameOrder)
{
    const QString text = exported(rigfiles::rigSetupFile());
    ASSERT_TRUE(text.endsWith(QLatin1String("\tEND\r\n")));
    // The last line ends in CR LF too. Without chopping those two characters the split would give
    // a fifth, empty element; with it there are four, the header and three rigs.
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("RigName\tSpare1\t")));
    for (const QString& line : lines) {
        // 163 tabs make 164 fields: the 163 table columns at positions 0 to 162 and END at
        // position 163, which is also the value of RigSetupFileColumns.
        EXPECT_EQ(line.count(u'\t'), 163);
        EXPECT_TRUE(line.endsWith(QLatin1String("\tEND")));
    }
    // Six tabs put RigType at position 6: the name is at 0 and the five spares at 1 to 5 are
    // empty. The line for the quoted rig below looks the same although its Spare1 and Spare5 hold
    // text, so the export itself blanks them.
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("Alone\t\t\t\t\t\tIcom\t")));
    EXPECT_TRUE(lines[2].startsWith(QLatin1String("FT-817\t")));
    EXPECT_TRUE(lines[3].startsWith(QLatin1String("Rig \"Q\" O'Brien\t\t\t\t\t\tKenwood\t")));
    // The flags as numbers; "Null" and a missing value empty.
    const QStringList yaesu = lines[2].split(u'\t');
    EXPECT_EQ(yaesu[rigdb::NumericColumn], QLatin1String("-1"));
    EXPECT_EQ(yaesu[rigdb::rigSetupPosition(QStringLiteral("Tooltip1"))], QString());
    EXPECT_EQ(lines[3].split(u'\t')[rigdb::rigSetupPosition(QStringLiteral("Tooltip1"))], QString());
    // rigsetup1 travels whole: templates, descriptions, on/off pairs, FF keys.
    const QStringList header1 = exported(rigfiles::rigSetup1File()).split(QStringLiteral("\r\n"))[0].split(u'\t');
    // Dropping the last field leaves the column names alone, which must match the table's full
    // list in the same order. A column added to rigsetup1 but not to the file layout fails here.
    EXPECT_EQ(header1.mid(0, header1.size() - 1), rigdb::rigSetup1Columns());
    EXPECT_EQ(header1.last(), QLatin1String("END"));
}

TEST_F(RigFilesTest, TheSliderDescriptionsOnOffPairsAndFfKeysTravelAndOlderFilesStillRead)
{
    db().execute(QStringLiteral("UPDATE rigsetup1 SET SLDesc6 = ?, S3ONOFF = ?, FF2 = ?, FF2C = ?, FF4t = ? WHERE RigName = ?"),
                 {QStringLiteral("Audio Gain"), QStringLiteral("NB1;/NB0;"), QStringLiteral("AN1;"), QStringLiteral("ANT"),
                  QStringLiteral("Antenna 1"), QStringLiteral("FT-817")});
    ASSERT_EQ(import(QStringLiteral("COPY.MDB"), rigfiles::rigSetup1File(), exported(rigfiles::rigSetup1File())).outcome,
              ImportResult::Stored);
    platform::Database copy = rigdb::openRigDatabase(QStringLiteral("COPY.MDB"));
    auto field = [&copy](const char* column) {
        platform::Recordset rs = copy.openDynaset(QStringLiteral("SELECT * FROM rigsetup1 WHERE RigName = 'FT-817'"));
        return rs.eof() ? QStringLiteral("<none>") : conv::Nz(rs.field(QLatin1String(column)));
    };
    EXPECT_EQ(field("SLDesc6"), QStringLiteral("Audio Gain"));
    EXPECT_EQ(field("S3ONOFF"), QStringLiteral("NB1;/NB0;"));
    EXPECT_EQ(field("FF2"), QStringLiteral("AN1;"));
    EXPECT_EQ(field("FF2C"), QStringLiteral("ANT"));
    EXPECT_EQ(field("FF4t"), QStringLiteral("Antenna 1"));

    // A file of the older layout (its first 39 columns) still reads; what it
    // does not carry stays as it was.
    QStringList names = rigdb::rigSetup1Columns().mid(0, rigdb::RigSetup1FileColumns);
    QStringList row(names.size(), QString());
    row[0] = QStringLiteral("FT-817");
    row[rigdb::rigSetup1Position(QStringLiteral("SLIDER6"))] = QStringLiteral("older");
    const QString older = names.join(u'\t') + QStringLiteral("\tEND\r\n") + row.join(u'\t') + QStringLiteral("\tEND\r\n");
    const ImportResult r = import(QStringLiteral("COPY.MDB"), rigfiles::rigSetup1File(), older);
    EXPECT_EQ(r.outcome, ImportResult::Stored) << r.message.toStdString();
    EXPECT_EQ(field("SLIDER6"), QStringLiteral("older"));
    EXPECT_EQ(field("SLDesc6"), QStringLiteral("Audio Gain"));
    // A header of neither length is refused.
    const ImportResult cut = import(QStringLiteral("COPY.MDB"), rigfiles::rigSetup1File(),
                                    names.mid(0, 20).join(u'\t') + QStringLiteral("\tEND\r\n"));
    // Twenty names match neither the older nor the full length. The test asks only that nothing
    // counts as stored and leaves open which refusal is given.
    EXPECT_NE(cut.outcome, ImportResult::Stored);
}

TEST_F(RigFilesTest, AnEmptyTableGivesAnEmptyFile)
{
    db().execute(QStringLiteral("DELETE FROM rigsetup1"));
    // With no rigs even the header is left out. The import takes the empty text as a success with
    // 0 rows, so an export of an empty table can be read back without an error.
    EXPECT_TRUE(exported(rigfiles::rigSetup1File()).isEmpty());
    const ImportResult r = import(QStringLiteral("COPY.MDB"), rigfiles::rigSetup1File(), QString());
    EXPECT_EQ(r.outcome, ImportResult::Stored);
    EXPECT_EQ(r.rows, 0);
}

TEST_F(RigFilesTest, ARoundTripGivesEveryValueBackButTheFilesOwnChanges)
{
    for (const rigfiles::FileLayout* layout : {&rigfiles::rigSetupFile(), &rigfiles::rigSetup1File()}) {
        // Both tables are imported into the same COPY.MDB, one per pass of the loop. The second
        // import adds to the file the first one made.
        ASSERT_EQ(import(QStringLiteral("COPY.MDB"), *layout, exported(*layout)).outcome, ImportResult::Stored);
        platform::Database original = db();
        platform::Database copy = rigdb::openRigDatabase(QStringLiteral("COPY.MDB"));
        platform::Recordset a = original.openTable(layout->table);
        // Both recordsets walk the name index, so stepping them together pairs the same rig on
        // both sides. Without the index the stored order could differ and unrelated rows would be
        // compared.
        a.setIndex(rigdb::NameIndex);
        platform::Recordset b = copy.openTable(layout->table);
        b.setIndex(rigdb::NameIndex);
        ASSERT_EQ(a.RecordCount(), b.RecordCount());
        for (a.MoveFirst(), b.MoveFirst(); !a.eof(); a.MoveNext(), b.MoveNext()) {
            for (int i = 0; i < a.fieldCount(); ++i) {
                // The expected value is worked out from the original by applying the file's rules
                // in turn, so a new rule in the importer or exporter needs its counterpart here.
                QString expected = conv::Nz(a.field(i));
                if (i >= layout->columns)
                    expected.clear(); // not carried: a new row keeps its default
                // Columns 1 to 5 are the spares, and they are blanked only where the layout says
                // so. In rigsetup1 those positions hold real values, and column 1 is SLIDER1.
                if (expected == QLatin1String("Null") || (layout->blankSpares && i >= 1 && i <= 5))
                    expected.clear();
                // Only a layout with caretIsComma changes carets, so CW Tone^N/A is expected as CW
                // Tone,N/A, while a caret in a rigsetup1 template must survive.
                if (layout->caretIsComma)
                    expected.replace(u'^', u',');
                expected = rigfiles::unquoted(expected);
                EXPECT_EQ(conv::Nz(b.field(i)), expected)
                    << layout->table.toStdString() << " " << conv::Nz(a.field(0)).toStdString() << " column " << i;
            }
        }
    }
    // The listed changes, seen on the copy.
    platform::Database copy = rigdb::openRigDatabase(QStringLiteral("COPY.MDB"));
    platform::Recordset rs = copy.openTable(rigdb::RigSetup1);
    rs.setIndex(rigdb::NameIndex);
    // Seek works on the index chosen just before and compares the name as a plain value, so the
    // quotes and the apostrophe need no escaping.
    rs.seek(QStringLiteral("="), QStringLiteral("Rig \"Q\" O'Brien"));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(QStringLiteral("SLIDER6")).toString(), QLatin1String("AG0<AFGAIN>;^")); // caret kept here
    EXPECT_EQ(rs.field(QStringLiteral("Function1")).toString(), QLatin1String("A"));
    EXPECT_EQ(rs.field(QStringLiteral("GSLIDER15")).toString(), QLatin1String("B"));
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("Alone"), QStringLiteral("RigType")), QLatin1String("Icom"));
}

TEST_F(RigFilesTest, ValuesThatCannotTravelAreWrittenAndNamed)
{
    // A carriage return ends a line of the file, so this value breaks the FT-817 row in two when
    // the file is read.
    db().execute(QStringLiteral("UPDATE rigsetup SET US7 = ? WHERE RigName = ?"),
                 {QStringLiteral("AI0;\r\nPS1;"), QStringLiteral("FT-817")});
    std::vector<rigfiles::Unreadable> bad;
    const QString text = exported(rigfiles::rigSetupFile(), &bad);
    EXPECT_TRUE(text.contains(QLatin1String("AI0;\r\nPS1;")));
    // Exactly one entry is expected: the quoted, Null and spare values of the other rig change on
    // the way but do not stop the file from being read, so they are not reported.
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].rig, QLatin1String("FT-817"));
    EXPECT_EQ(bad[0].column, QLatin1String("US7"));
    // Such a file does not read back, and stores nothing.
    EXPECT_EQ(import(QStringLiteral("COPY.MDB"), rigfiles::rigSetupFile(), text).outcome, ImportResult::LoadError);
    // Alone comes before FT-817 in the file and its line is sound, yet the count is 0. The import
    // is all or nothing: a bad line also keeps the good lines before it out of the table.
    EXPECT_EQ(platform::rigdb::openRigDatabase(QStringLiteral("COPY.MDB")).openTable(rigdb::RigSetup).RecordCount(), 0);
}

TEST_F(RigFilesTest, FileLinesEndAtCarriageReturns)
{
    // A line ends at a carriage return, and a line feed right after it belongs to that ending. A
    // line feed on its own is ordinary text. An ending at the very end of the text adds no further
    // line, but a second one does, so a, CR LF, CR LF gives a and an empty line.
    const struct
    {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\r\n", {"a\nb"}},
        {"a\r\n\r\n", {"a", ""}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rigfiles::fileLines(QLatin1String(c.text)), c.lines) << c.text;
}

TEST_F(RigFilesTest, QuoteRule)
{
    EXPECT_EQ(rigfiles::unquoted(QStringLiteral("\"ABC\"")), QLatin1String("ABC"));
    // One quote is dropped from the front and one from the back if present. A field that is a
    // single quote thus becomes empty, and a quote inside the text stays.
    EXPECT_EQ(rigfiles::unquoted(QStringLiteral("\"")), QString());
    EXPECT_EQ(rigfiles::unquoted(QStringLiteral("A\"B")), QLatin1String("A\"B"));
    // The field is 2000 characters long, a quote and 1999 times x. The quote goes first and the
    // cut to 1024 comes after; the other order would leave only 1023 characters.
    const QString longField = u'"' + QString(1999, u'x');
    EXPECT_EQ(rigfiles::unquoted(longField), QString(1024, u'x'));
    // Stored whole through an import.
    QStringList lines = exported(rigfiles::rigSetup1File()).split(QStringLiteral("\r\n"));
    QStringList row = lines[1].split(u'\t'); // FT-817
    row[1] = longField;
    // The split left an empty last element after the final CR LF, and joining puts that ending
    // back, so only the one field differs from the export.
    lines[1] = row.join(u'\t');
    ASSERT_EQ(import(QStringLiteral("COPY.MDB"), rigfiles::rigSetup1File(), lines.join(QStringLiteral("\r\n"))).outcome,
              ImportResult::Stored);
    platform::Database copy = rigdb::openRigDatabase(QStringLiteral("COPY.MDB"));
    platform::Recordset rs = copy.openDynaset(QStringLiteral("SELECT SLIDER1 FROM rigsetup1 WHERE RigName = 'FT-817'"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.field(0).toString(), QString(1024, u'x'));
}

// The import against a database that already holds the rig "Keep".
class RigImportTest : public RigFilesTest
{
protected:
    // The file text must be taken before the table is emptied, since an empty table exports
    // nothing. Afterwards the table holds two rigs: Keep, which the file does not contain, and
    // FT-817, which it does, with other values.
    void SetUp() override
    {
        RigFilesTest::SetUp();
        file_ = exported(rigfiles::rigSetupFile());
        platform::Database d = db();
        d.execute(QStringLiteral("DELETE FROM rigsetup"));
        addRig(QStringLiteral("Keep"), {{"RigType", "Kenwood"}, {"USB", "MD2;"}}, std::nullopt);
        addRig(QStringLiteral("FT-817"), {{"RigType", "old"}, {"LSB", "stays"}, {"USB", "replaced"}}, std::nullopt);
    }
    // The file with one field of one line changed (line 0 is the header).
    QString withField(int line, int position, const QString& value) const
    {
        QStringList lines = file_.split(QStringLiteral("\r\n"));
        QStringList fields = lines[line].split(u'\t');
        fields[position] = value;
        lines[line] = fields.join(u'\t');
        return lines.join(QStringLiteral("\r\n"));
    }
    ImportResult run(const QString& text)
    {
        platform::Database d = db();
        return rigfiles::importText(d, rigfiles::rigSetupFile(), text);
    }
    // It checks the row count for added rigs, FT-817 for an overwrite and Keep for damage to a rig
    // outside the file. It holds only while the table is as SetUp left it.
    void expectNothingStored()
    {
        EXPECT_EQ(rowCount(rigdb::RigSetup), 2);
        EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("FT-817"), QStringLiteral("RigType")), QLatin1String("old"));
        EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("Keep"), QStringLiteral("USB")), QLatin1String("MD2;"));
    }
    // The rigsetup export of the three base rigs. Split at CR LF it gives the header at 0, Alone
    // at 1, FT-817 at 2, the quoted rig at 3 and an empty element at 4.
    QString file_;
};

TEST_F(RigImportTest, StoresEveryLineAndLeavesOtherRigsAlone)
{
    const ImportResult r = run(file_);
    EXPECT_EQ(r.outcome, ImportResult::Stored);
    EXPECT_EQ(r.rows, 3);
    // The file's three lines update FT-817 and add Alone and the quoted rig. With Keep untouched
    // that makes four rigs, though rows counts three.
    EXPECT_EQ(rowCount(rigdb::RigSetup), 4);
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("FT-817"), QStringLiteral("RigType")), QLatin1String("Yaesu"));
    // An empty field is a value and overwrites the old text. Only the exact word Null leaves what
    // an existing rig has.
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("FT-817"), QStringLiteral("USB")), QString());
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("Keep"), QStringLiteral("USB")), QLatin1String("MD2;"));
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("Rig \"Q\" O'Brien"), QStringLiteral("AltSliderDesc")),
              QLatin1String("CW Tone,N/A"));
}

TEST_F(RigImportTest, RefusedFilesStoreNothing)
{
    const int typeColumn = rigdb::rigSetupPosition(QStringLiteral("RigType"));
    const int end = rigdb::RigSetupFileColumns;
    // Too few fields is a load error, while a line that has a field in the END position with other
    // text there is a missing END. The lower-case end sits on the last rig, so two sound lines
    // come before it. The blank last line arises because a second CR LF makes one more, empty
    // line. Messages are compared whole, so any change of wording shows up here.
    const struct
    {
        const char* what;
        QString text;
        ImportResult::Outcome outcome;
        QString message;
    } cases[] = {
        {"header in other case", withField(0, typeColumn, QStringLiteral("RIGTYPE")), ImportResult::HeaderMismatch,
         QStringLiteral("Existing Column named RigType lines up with RIGTYPE. Please adjust the CSV file")},
        {"end in lower case", withField(3, end, QStringLiteral("end")), ImportResult::MissingEnd,
         QStringLiteral("Row Rig \"Q\" O'Brien Does not end with 'END' but ends with end")},
        {"END and more", withField(2, end, QStringLiteral("ENDX")), ImportResult::MissingEnd,
         QStringLiteral("Row FT-817 Does not end with 'END' but ends with ENDX")},
        {"a blank last line", file_ + QStringLiteral("\r\n"), ImportResult::LoadError, QStringLiteral("Error Loading File")},
        {"a short line", file_.left(file_.lastIndexOf(QLatin1String("\tEND"))) + QStringLiteral("\r\n"),
         ImportResult::LoadError, QStringLiteral("Error Loading File")},
        {"a flag that is no number", withField(2, rigdb::rigSetupPosition(QStringLiteral("RevData")), QStringLiteral("x")),
         ImportResult::LoadError, QStringLiteral("Error Loading File")},
    };
    // The cases share one database without a reset between them. That works because a refused file
    // changes nothing, which is checked after each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportResult r = run(c.text);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, c.message);
        // The count stays 0 even if sound lines were read before the bad one, so it gives the rows
        // stored and not the rows read.
        EXPECT_EQ(r.rows, 0);
        expectNothingStored();
    }
}

TEST_F(RigImportTest, AcceptedVariants)
{
    const int end = rigdb::RigSetupFileColumns;
    // END with blanks, fields after it, a lone CR, and lower-case null.
    QString file = withField(2, end, QStringLiteral(" END \tignored\tmore"));
    // All line endings change together, so the header line is also read with a lone carriage
    // return.
    file.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    ASSERT_EQ(run(file).outcome, ImportResult::Stored);
    // FT-817 held the type old before, so Yaesu shows that the line with the padded END was really
    // stored and not skipped.
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("FT-817"), QStringLiteral("RigType")), QLatin1String("Yaesu"));
    // A field "Null" leaves an existing rig's value; "null" is text.
    const int lsb = rigdb::rigSetupPosition(QStringLiteral("LSB"));
    const int usb = rigdb::rigSetupPosition(QStringLiteral("USB"));
    addRig(QStringLiteral("Extra"), {{"LSB", "kept"}}, std::nullopt);
    // The row is built from the untouched FT-817 line, renamed to extra. The other fields are
    // FT-817's, and only LSB and USB carry the two spellings under test.
    QStringList lines = file_.split(QStringLiteral("\r\n"));
    QStringList fields = lines[2].split(u'\t');
    fields[0] = QStringLiteral("extra"); // found without regard to case
    fields[lsb] = QStringLiteral("Null");
    fields[usb] = QStringLiteral("null");
    // A file needs the header but not all the rigs. This one has a header and a single line, and
    // it updates the existing Extra.
    ASSERT_EQ(run(lines[0] + QStringLiteral("\r\n") + fields.join(u'\t') + QStringLiteral("\r\n")).outcome,
              ImportResult::Stored);
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("Extra"), QStringLiteral("LSB")), QLatin1String("kept"));
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("Extra"), QStringLiteral("USB")), QLatin1String("null"));
}

TEST_F(RigImportTest, ALineFeedOnlyFileIsOneHeaderLine)
{
    QString file = file_;
    // Without a carriage return the whole text is one line. Its first 163 fields still match the
    // column names, so it passes as a header with no rig lines after it: a success with 0 rows.
    file.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const ImportResult r = run(file);
    EXPECT_EQ(r.outcome, ImportResult::Stored);
    EXPECT_EQ(r.rows, 0);
    expectNothingStored();
}

TEST_F(RigImportTest, ColumnNinetySevenIsReadAsANumber)
{
    // This column takes whatever number the text begins with, unlike RevData, where text that is
    // no number refuses the file. Blanks are skipped, so 1 5 gives 15; &H marks hexadecimal, so
    // &H1F is 16 + 15 = 31; an empty field gives 0. Quotes are stripped before the number is read,
    // which is how "-1" becomes -1.
    const struct
    {
        const char* field;
        int stored;
    } cases[] = {{"12abc", 12}, {"1 5", 15}, {"&H1F", 31}, {"", 0}, {"Null", 0}, {"\"-1\"", -1}};
    for (const auto& c : cases) {
        ASSERT_EQ(run(withField(2, rigdb::NumericColumn, QLatin1String(c.field))).outcome, ImportResult::Stored) << c.field;
        // SendAsHEX is the column at NumericColumn, so the field is written by position and read
        // back by name.
        EXPECT_EQ(value(rigdb::RigSetup, QStringLiteral("FT-817"), QStringLiteral("SendAsHEX"))->toInt(), c.stored)
            << c.field;
    }
}

// The starter definitions: one rig of each family the reply reader decodes,
// shipped as the two files and made into the shipped RIGSETUP.MDB by the
// importer at build time.
TEST(RigStarterDefinitionsTest, OneRigOfEachFamilyWhoseFilesReadBack)
{
    const QString data = QStringLiteral(QVK_DATA_DIR);
    platform::OpenOptions readOnly;
    // The shipped database is opened read-only so that the test cannot alter the file it checks.
    readOnly.readOnly = true;
    platform::Database shipped(data + QStringLiteral("/RIGSETUP.MDB"), readOnly);
    platform::Recordset rs = shipped.openTable(rigdb::RigSetup, platform::LockMode::ReadOnly);
    // The frequency digits go least significant first on the Icom rigs and
    // on the Yaesu record rigs (FT-990, FT-1000MP), most significant first
    // on every other rig; one other rig of each family is looked at below.
    const QStringList lsbFirst{QStringLiteral("FT-990"), QStringLiteral("FT-1000MP")};
    QMap<QString, QString> families;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString name = rs.field(0).toString();
        const QString family = rs.field(QStringLiteral("RigType")).toString();
        // RevData is -1 exactly when the digits go least significant first. The comparison works
        // both ways: it fails for a rig that lacks the flag and for one that has it without
        // reason.
        EXPECT_EQ(rs.field(QStringLiteral("RevData")).toInt() == -1, family == QLatin1String("Icom") || lsbFirst.contains(name))
            << name.toStdString();
        // Later rigs replace earlier ones, so one name per family remains. The two Yaesu
        // exceptions are kept out because the loop below expects RevData 0 for that family.
        if (!lsbFirst.contains(name))
            families[family] = name;
    }
    // QMap returns its keys sorted, so the list must be written in alphabetical order. A rig with
    // a misspelt RigType would appear as a fifth family.
    EXPECT_EQ(families.keys(), QStringList({"Icom", "Kenwood", "Ten-Tec", "Yaesu"}));
    // Binary families send hex text; Icom's frequency digits go least significant first.
    for (const QString& family : families.keys()) {
        // The walk above left the recordset past its last row; this search puts it on the chosen
        // rig before the fields are read.
        rs.FindFirst(QStringLiteral("RigName = ?"), {families[family]});
        EXPECT_EQ(rs.field(QStringLiteral("SendAsHEX")).toInt(), family == QLatin1String("Kenwood") ? 0 : -1);
        EXPECT_EQ(rs.field(QStringLiteral("RevData")).toInt(), family == QLatin1String("Icom") ? -1 : 0);
        EXPECT_FALSE(rs.field(QStringLiteral("SetFreq")).toString().isEmpty()) << family.toStdString();
        EXPECT_FALSE(rs.field(QStringLiteral("GetFreq")).toString().isEmpty()) << family.toStdString();
    }
    // Writing the shipped database out gives the shipped files byte for byte.
    const QString sources = QStringLiteral(QVK_FIXTURES_DIR "/../../data/rigs/");
    for (const rigfiles::FileLayout* layout : {&rigfiles::rigSetupFile(), &rigfiles::rigSetup1File()}) {
        QFile f(sources + layout->fileName);
        // The file is opened without the Text flag, so CR LF reaches the comparison unchanged on
        // any platform.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << layout->fileName.toStdString();
        // Equality requires the shipped files to be in the exporter's own form: rigs in name
        // order, CR LF after the last line, empty spares and no stray quotes. A hand edit that the
        // importer would accept can still fail here.
        EXPECT_EQ(platform::toFileText(rigfiles::exportText(shipped, *layout)), f.readAll()) << layout->fileName.toStdString();
    }
}

} // namespace
