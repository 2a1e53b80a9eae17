// RigFunctions.csv: the export in both layouts against golden files, the
// import of both layouts (delete marker, placeholder, records across lines,
// refused values), the double quote round trip and the layouts read through
// the other window's import.
#include "rig/RigTestSupport.h"

#include "platform/Files.h"
#include "rig/scan/FNForm.h"
#include "rig/scan/FunctionGrid.h"
#include "rig/scan/FunctionTableCsv.h"

namespace {

class FunctionTableCsvTest : public rigtest::RigFolderTest
{
protected:
    void SetUp() override
    {
        RigFolderTest::SetUp();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << p.toStdString(); };
    }
    void TearDown() override
    {
        ui::ScriptedDialogs::onUnexpected() = nullptr;
        ui::resetForms();
        RigFolderTest::TearDown();
    }
    // The three rows of the golden files.
    static void goldenRows()
    {
        addRow(QStringLiteral("rigfn"),
               {{"RigName", "Alpha"}, {"Freq", "7010.00"}, {"Mode", "  CW"}, {"Scan", "Y"}, {"Desc", QVariant()},
                {"FNT1", "00060000"}, {"FNT2", "a,b"}, {"FNP1", true}, {"FNP2", false}, {"Slider1", 50}});
        addRow(QStringLiteral("rigfn"), {{"RigName", "Beta"}, {"Freq", "14200.00"}, {"Mode", "USB"}, {"Scan", ""},
                                         {"Desc", ""}, {"FNT9", "say \"hi\""}, {"Slider5", 7}});
        addRow(QStringLiteral("rigfn"), {{"RigName", "O'Brien"}, {"Freq", "3500.00"}, {"Desc", "   "}, {"FNT3", "_"}});
    }
    // Every row as "RigName|Freq|Mode|Scan|Desc|FNT1|FNT9|FNP1|FNP2|Slider1|Slider5",
    // in table order, one a line.
    static std::string table() { return rows().join(u'\n').toStdString(); }
    static std::string lines(const QStringList& l) { return l.join(u'\n').toStdString(); }
    static QStringList rows()
    {
        platform::Database d = db();
        platform::Recordset rs = d.openTable(QStringLiteral("rigfn"));
        QStringList out;
        if (rs.RecordCount() == 0)
            return out;
        const auto show = [&rs](const char* f) {
            const QVariant v = rs.field(QString::fromLatin1(f));
            return conv::IsNull(v) ? QStringLiteral("<null>") : v.toString();
        };
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            QStringList row;
            for (const char* f : {"RigName", "Freq", "Mode", "Scan", "Desc", "FNT1", "FNT9", "FNP1", "FNP2", "Slider1", "Slider5"})
                row << show(f);
            out << row.join(u'|');
        }
        return out;
    }
    void exportAs(fntable::Layout layout)
    {
        dialogs.answer(ui::vbYes).answer(ui::vbOK);
        fntable::exportFile(layout);
    }
    void importAs(fntable::Layout layout, const QByteArray& file)
    {
        writeFile(QStringLiteral("RigFunctions.csv"), file);
        dialogs.answer(ui::vbYes).answer(ui::vbOK);
        fntable::importFile(layout);
    }
    static QByteArray golden(const char* name)
    {
        QFile f(qvktest::fixture(QStringLiteral("rig/") + QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ui::ScriptedDialogs dialogs;
};

TEST_F(FunctionTableCsvTest, ExportWritesBothLayoutsAsTheGoldenFiles)
{
    goldenRows();
    exportAs(fntable::Layout::Full);
    EXPECT_EQ(readFile(QStringLiteral("RigFunctions.CSV")), golden("RigFunctionsFull.csv"));
    exportAs(fntable::Layout::Short);
    EXPECT_EQ(readFile(QStringLiteral("RigFunctions.CSV")), golden("RigFunctionsShort.csv"));
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Do you want to export RigFunctions.csv", "DONE. ",
                                              "Do you want to export RigFunctions.csv", "DONE. "}));
}

TEST_F(FunctionTableCsvTest, NoOrAnEmptyTableLeavesAnEarlierFile)
{
    writeFile(QStringLiteral("RigFunctions.csv"), "earlier");
    dialogs.answer(ui::vbNo);
    fntable::exportFile(fntable::Layout::Full);
    exportAs(fntable::Layout::Short);
    EXPECT_EQ(readFile(QStringLiteral("RigFunctions.csv")), QByteArray("earlier"));
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Do you want to export RigFunctions.csv",
                                              "Do you want to export RigFunctions.csv", "DONE. "}));
}

TEST_F(FunctionTableCsvTest, BothLayoutsReadBackWhatTheyWroteIncludingADoubleQuote)
{
    goldenRows();
    // The full layout keeps Null texts (its placeholder); a Null slider
    // comes back as 0. The short layout then brings the empty texts in.
    const std::string full = lines({"Alpha|7010.00|  CW|Y|<null>|00060000|<null>|true|false|50|0",
                                    "Beta|14200.00|USB|||<null>|say \"hi\"|<null>|<null>|0|7",
                                    "O'Brien|3500.00|<null>|<null>|   |<null>|<null>|<null>|<null>|0|0"});
    const std::string shortToo = lines({"Alpha|7010.00|  CW|Y||00060000||true|false|50|0",
                                        "Beta|14200.00|USB||||say \"hi\"|<null>|<null>|0|7",
                                        "O'Brien|3500.00|||   |||<null>|<null>|0|0"});
    exportAs(fntable::Layout::Full);
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    fntable::importFile(fntable::Layout::Full);
    EXPECT_EQ(table(), full);
    exportAs(fntable::Layout::Short);
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    fntable::importFile(fntable::Layout::Short);
    EXPECT_EQ(table(), shortToo);
}

TEST_F(FunctionTableCsvTest, TheFullImportUpdatesAddsAndDeletes)
{
    addRow(QStringLiteral("rigfn"), {{"RigName", "Alpha"}, {"Freq", "7010.00"}, {"Desc", "kept"}, {"Mode", "CW"}});
    addRow(QStringLiteral("rigfn"), {{"RigName", "Alpha"}, {"Freq", "7020.00"}, {"Desc", "goes"}});
    addRow(QStringLiteral("rigfn"), {{"RigName", "Alpha"}, {"Freq", "7030.00"}, {"Desc", "stays"}});
    const QByteArray m = "\"CHANGE TO THE WORD DELETE TO DELETE THIS RECORD ON IMPORT\"";
    const QByteArray blanks = "\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",";
    QByteArray file;
    // "_" keeps the description; the record runs over two lines; the slider
    // columns hold whole numbers, so 12.5 is kept as 12.
    file += "\"11\"," + blanks + "\"True\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\"\r\n\"alpha\",\"7010.00\",\"USB\",\"Y\",\"_\",\"12.5\",\"\",\"\",\"\",\"9\"," + m + "\r\n";
    file += "\"_\"," + blanks + "\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"Alpha\",\"7020.00\",\"_\",\"_\",\"_\",\"\",\"\",\"\",\"\",\"\",\"DELETE\"\r\n";
    file += "\"_\"," + blanks + "\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"Alpha\",\"7030.00\",\"_\",\"_\",\"_\",\"\",\"\",\"\",\"\",\"\",\"delete\"\r\n";
    // Deleting a row the table lacks changes nothing.
    file += "\"_\"," + blanks + "\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"Gamma\",\"1.00\",\"_\",\"_\",\"_\",\"\",\"\",\"\",\"\",\"\",\"DELETE\"\r\n";
    // A new row with an apostrophe in its name and a value the table refuses.
    file += "\"_\"," + blanks + "\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"O'Brien\",\"3500.00\",\"LSB\",\"_\",\"new\",\"\",\"\",\"\",\"\",\"\"," + m + "\r\n";
    file += "\"_\"," + blanks + "\"maybe\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"_\",\"Delta\",\"1.00\",\"_\",\"_\",\"_\",\"\",\"\",\"\",\"\",\"\"," + m + "\r\n";
    // The last record is cut short by the end of the file.
    file += "\"_\",\"_\",\"_\",\"Epsilon\"\r\n";
    importAs(fntable::Layout::Full, file);
    // Found without regard to case, the row takes the name as the file spells it.
    // A slider value keeps its decimals.
    EXPECT_EQ(table(), lines({"alpha|7010.00|USB|Y|kept|11|<null>|true|<null>|12.5|9",
                              "Alpha|7030.00|<null>|<null>|stays|<null>|<null>|<null>|<null>|0|0",
                              "O'Brien|3500.00|LSB|<null>|new|<null>|<null>|<null>|<null>|0|0"}));
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Do you want to Import RigFunctions.csv ?", "DONE"}));
}

TEST_F(FunctionTableCsvTest, TheShortImportSetsEveryFieldAndNeverDeletes)
{
    addRow(QStringLiteral("rigfn"), {{"RigName", "Alpha"}, {"Freq", "7010.00"}, {"Desc", "old"}, {"Mode", "CW"}});
    QByteArray file;
    file += "\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"_\",\"False\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
            "\"ALPHA\",\"7010.00\",\"\",\"y\",\"\",\"abc\",\"\",\"\",\"\",\"3\"\r\n";
    file += "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
            "\"  A very long rig name\",\" 14000.00 \",\"AM\",\"\",\"DELETE\",\"\",\"\",\"\",\"\",\"\"\r\n";
    // A cut that ends in a blank stores no blank at the end either.
    file += "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
            "\"Long name of a rig\",\"21000.00\r\r\r\r\r\r\r.\",\"AM\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    importAs(fntable::Layout::Short, file);
    EXPECT_EQ(table(), lines({"Alpha|7010.00||y||1|_|false|<null>|0|3",
                              "A very long rig|14000.00|AM||DELETE|||<null>|<null>|0|0",
                              "Long name of a|21000.00|AM|||||<null>|<null>|0|0"}));
}

TEST_F(FunctionTableCsvTest, AFileReadThroughTheOtherWindowsImportGoesOutOfStep)
{
    addRow(QStringLiteral("rigfn"), {{"RigName", "Alpha"}, {"Freq", "7010.00"}, {"Mode", "CW"}, {"FNT1", "1"}});
    addRow(QStringLiteral("rigfn"), {{"RigName", "Beta"}, {"Freq", "7020.00"}, {"Mode", "CW"}, {"FNT1", "2"}});
    exportAs(fntable::Layout::Full);
    // Read as short records: each record takes one field more from the next.
    const QString text = platform::fromFileText(readFile(QStringLiteral("RigFunctions.CSV")));
    const QList<QStringList> asShort = fntable::readRecords(text, fntable::Layout::Short);
    ASSERT_EQ(asShort.size(), 2); // 58 fields: two records of 28, two left over
    EXPECT_EQ(asShort[1][0], fntable::DeleteMarker);
    EXPECT_EQ(asShort[1][19], QStringLiteral("Beta"));
    exportAs(fntable::Layout::Short);
    const QList<QStringList> asFull =
        fntable::readRecords(platform::fromFileText(readFile(QStringLiteral("RigFunctions.CSV"))), fntable::Layout::Full);
    ASSERT_EQ(asFull.size(), 1); // 56 fields: one record of 29
    EXPECT_EQ(asFull[0][28], QStringLiteral("2")); // Beta's FNT1 stands in the marker's place
}

TEST_F(FunctionTableCsvTest, MissingFileAndNoAnswerChangeNothing)
{
    addRow(QStringLiteral("rigfn"), {{"RigName", "Alpha"}, {"Freq", "7010.00"}});
    dialogs.answer(ui::vbNo);
    fntable::importFile(fntable::Layout::Full);
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    fntable::importFile(fntable::Layout::Short);
    EXPECT_EQ(rowCount(QStringLiteral("rigfn")), 1);
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Do you want to Import RigFunctions.csv ?",
                                              "Do you want to Import RigFunctions.csv ?", "RigFunctions.csv not found"}));
}

TEST_F(FunctionTableCsvTest, TheWindowsButtonsRunTheirLayouts)
{
    goldenRows();
    FNForm* list = ui::form<FNForm>();
    list->Timer1->setEnabled(false);
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    list->Command8_Click();
    EXPECT_EQ(readFile(QStringLiteral("RigFunctions.CSV")), golden("RigFunctionsFull.csv"));
    // The list's import shows the table's new state.
    QByteArray file = golden("RigFunctionsFull.csv");
    file.replace("\"Beta\",\"14200.00\"", "\"Gamma\",\"14200.00\"");
    writeFile(QStringLiteral("RigFunctions.CSV"), file);
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    list->Command9_Click();
    EXPECT_EQ(list->rowCount(), 4);

    ImpExp* small = ui::form<ImpExp>();
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    small->Command1_Click();
    EXPECT_EQ(readFile(QStringLiteral("RigFunctions.CSV")).count('\n'), 4);
    EXPECT_FALSE(readFile(QStringLiteral("RigFunctions.CSV")).contains("CHANGE TO THE WORD"));
    small->Command3_Click();
    EXPECT_FALSE(ui::isLoaded<ImpExp>());
}

} // namespace
