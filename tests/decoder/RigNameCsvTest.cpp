// RIGNAME.CSV: the rig command records written out and read back.
#include "RigDbSupport.h"

#include "decoder/CmdSetupF.h"
#include "decoder/RigNameCsv.h"
#include "platform/Csv.h"
#include "platform/CurrentFolder.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"

#include <QDir>

namespace {

using namespace quenodel;
namespace csv = rignamecsv;
using dectest::Columns;

class RigNameCsvTest : public dectest::RigDbTest
{
protected:
    static QString exportAll()
    {
        platform::Database d = db();
        platform::Recordset rs = d.openTable(platform::rigdb::RigSetup);
        rs.setIndex(platform::rigdb::NameIndex);
        return csv::exportText(rs);
    }
    static csv::ImportResult importAll(const QString& text)
    {
        platform::Database d = db();
        return csv::importText(d, text);
    }
    // A line of 59 fields: field 1 the name, the others from the list (1-based field numbers).
    static QString line(const QString& name, const std::vector<std::pair<int, QString>>& fields = {}, int count = 59)
    {
        QStringList values(count);
        values[0] = name;
        for (const auto& [n, v] : fields)
            values[n - 1] = v;
        QString out;
        for (const QString& v : values)
            out += platform::csv::quoted(v) + u',';
        out.chop(1);
        return out + QStringLiteral("\r\n");
    }
    static QStringList fieldsOf(const QString& oneLine)
    {
        platform::csv::Reader r(oneLine);
        QStringList out;
        for (const auto& v : r.next().values)
            out << v.text;
        return out;
    }
};

TEST(RigNameCsvColumnsTest, FiftyNineFieldsWithBandTwice)
{
    const QStringList& c = csv::fileColumns();
    ASSERT_EQ(c.size(), csv::FieldCount);
    EXPECT_EQ(c[0], QLatin1String("RigName"));
    EXPECT_EQ(c[6], QLatin1String("Band"));
    EXPECT_EQ(c[57], QLatin1String("Band"));
    EXPECT_EQ(c[15], QLatin1String("RigType"));
    EXPECT_EQ(c[21], QLatin1String("Function1"));
    EXPECT_EQ(c[29], QLatin1String("Function9"));
    EXPECT_EQ(c[31], QLatin1String("SendAsHEX"));
    EXPECT_EQ(c[32], QLatin1String("RevData"));
    EXPECT_EQ(c[50], QLatin1String("Add1"));
    EXPECT_EQ(c[58], QLatin1String("ReadReq"));
    // Every column is one of the table's.
    for (const QString& column : c)
        EXPECT_GE(platform::rigdb::rigSetupPosition(column), 0) << column.toStdString();
}

TEST_F(RigNameCsvTest, WritesEveryRigInNameOrderEvenATableOfOne)
{
    EXPECT_EQ(exportAll(), QString());
    addRig(QStringLiteral("TS-850S"), {{"Band", QStringLiteral("GN1;")}, {"SendAsHEX", -1}});
    const QString one = exportAll();
    ASSERT_EQ(one.count(QStringLiteral("\r\n")), 1);
    const QStringList f = fieldsOf(one);
    ASSERT_EQ(f.size(), 59);
    EXPECT_EQ(f[0], QLatin1String("TS-850S"));
    EXPECT_EQ(f[6], QLatin1String("GN1;"));
    EXPECT_EQ(f[57], QLatin1String("GN1;"));
    EXPECT_EQ(f[31], QLatin1String("True"));
    EXPECT_EQ(f[32], QLatin1String("False"));
    EXPECT_EQ(f[1], QString()); // Null
    EXPECT_TRUE(one.startsWith(QLatin1String("\"TS-850S\",\"\",")));
    EXPECT_TRUE(one.endsWith(QLatin1String(",\"\"\r\n")));

    addRig(QStringLiteral("ic-706"));
    addRig(QStringLiteral("FT-1000"));
    QStringList names;
    platform::csv::Reader r(exportAll());
    while (!r.atEnd())
        names << r.next().values.value(0).text;
    EXPECT_EQ(names, (QStringList{"FT-1000", "ic-706", "TS-850S"}));
}

TEST_F(RigNameCsvTest, ValuesComeBackWholeTrimmedOfTheirBlanks)
{
    const Columns values = {
        {"AFGain", QStringLiteral("AG0,<AFGAIN>;")},              // a comma
        {"RFGain", QStringLiteral("say \"RG\"")},                  // quotes
        {"Power", QStringLiteral("PC\",\"<POWER>")},               // quote, comma, quote
        {"Notch", QStringLiteral("two\r\nlines\nand\rmore")},      // line breaks
        {"VFOA", QStringLiteral("  FR0;  ")},                     // blanks around
        {"VFOB", QStringLiteral("")},                             // empty
        {"Function3", QStringLiteral("FN3")},
        {"F9Desc", QStringLiteral("Nine")},
        {"GetAF", QStringLiteral("AG?")},
        {"Add7", QStringLiteral("E0")},
        {"ReadReq", QString(600, u'r')},
        {"RevData", -1},
    };
    addRig(QStringLiteral("Odd"), values);
    addRig(QStringLiteral("Plain"), {{"RigType", QStringLiteral("Kenwood")}});
    addRig(QStringLiteral("Third"));
    const QString text = exportAll();
    EXPECT_EQ(text.count(u'\n'), 3 + 2); // the two line feeds inside Notch

    // Into an empty table of another program folder.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    platform::setCurrentFolder(other.path());
    platform::rigdb::openRigDatabase(platform::rigdb::databaseName(), true).close();
    const csv::ImportResult result = importAll(text);
    EXPECT_EQ(result.stored, 3);
    EXPECT_EQ(result.refused, 0);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(rigCount(), 3);
    for (const auto& [column, value] : values) {
        const QVariant back = stored(QStringLiteral("Odd"), column);
        if (value.typeId() == QMetaType::QString)
            EXPECT_EQ(back.toString(), value.toString().trimmed()) << column;
        else
            EXPECT_EQ(back.toInt(), value.toInt()) << column;
    }
    // A Null comes back as the empty text, the flags as they were.
    EXPECT_EQ(stored(QStringLiteral("Third"), "AFGain"), QVariant(QStringLiteral("")));
    EXPECT_EQ(stored(QStringLiteral("Third"), "SendAsHEX").toInt(), 0);
    EXPECT_EQ(stored(QStringLiteral("Plain"), "RigType").toString(), QLatin1String("Kenwood"));
    platform::setCurrentFolder(dir_.path());
}

TEST_F(RigNameCsvTest, ImportOverwritesColumnByColumnAndTheLaterLineWins)
{
    addRig(QStringLiteral("TS-850S"), {{"Cap1", QStringLiteral("ATT")}, {"GENOFF", QStringLiteral("GN0;")},
                                       {"AFGain", QStringLiteral("old")}, {"RigType", QStringLiteral("Kenwood")}});
    const QString text = line(QStringLiteral("ts-850s"), {{2, QStringLiteral("first")}, {16, QStringLiteral("Kenwood")}})
                         + line(QStringLiteral("TS-850S"), {{2, QStringLiteral(" second ")}, {7, QStringLiteral("gen7")},
                                                            {58, QStringLiteral("gen58")}, {32, QStringLiteral("Yes")}});
    const csv::ImportResult result = importAll(text);
    EXPECT_EQ(result.stored, 2);
    EXPECT_EQ(rigCount(), 1);
    const QString rig = QStringLiteral("TS-850S");
    EXPECT_EQ(stored(rig, "AFGain").toString(), QLatin1String(" second ")); // stored as read, not trimmed
    EXPECT_EQ(stored(rig, "Band").toString(), QLatin1String("gen58"));
    EXPECT_EQ(stored(rig, "RigType").toString(), QString()); // the later line's empty field
    EXPECT_EQ(stored(rig, "SendAsHEX").toInt(), -1);
    // Columns the file does not carry keep their values.
    EXPECT_EQ(stored(rig, "Cap1").toString(), QLatin1String("ATT"));
    EXPECT_EQ(stored(rig, "GENOFF").toString(), QLatin1String("GN0;"));
}

TEST_F(RigNameCsvTest, AnOlderLineWithALoneQuoteReadsWhole)
{
    // Older files wrote every value bare between its quotes.
    QString old = QStringLiteral("\"FT-990\",\"AG\"0\"");
    for (int i = 3; i <= 59; ++i)
        old += QStringLiteral(",\"%1\"").arg(i == 16 ? QStringLiteral("Yaesu") : QString());
    const csv::ImportResult result = importAll(old + QStringLiteral("\r\n"));
    EXPECT_EQ(result.stored, 1);
    EXPECT_EQ(stored(QStringLiteral("FT-990"), "AFGain").toString(), QLatin1String("AG\"0"));
    EXPECT_EQ(stored(QStringLiteral("FT-990"), "RigType").toString(), QLatin1String("Yaesu"));
}

TEST_F(RigNameCsvTest, ShortLinesAreRefusedEmptyLinesPassedAndFailuresToldByLine)
{
    addRig(QStringLiteral("Kept"), {{"AFGain", QStringLiteral("kept")}});
    const QString text = line(QStringLiteral("A"), {{2, QStringLiteral("a2")}}) // line 1
                         + QStringLiteral("\r\n")                                 // line 2: empty
                         + line(QStringLiteral("Kept"), {{2, QStringLiteral("lost")}}, 40) // line 3: short
                         + line(QStringLiteral("Bad"), {{33, QStringLiteral("maybe")}})   // line 4: a flag no column takes
                         + line(QStringLiteral("B"), {{5, QStringLiteral("b5")}}, 62)    // line 5: extra fields unused
                         + QStringLiteral("\"\"\r\n");                                   // line 6: one field
    const csv::ImportResult result = importAll(text);
    EXPECT_EQ(result.stored, 2);
    EXPECT_EQ(result.refused, 2);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].line, 4);
    EXPECT_EQ(stored(QStringLiteral("Kept"), "AFGain").toString(), QLatin1String("kept"));
    EXPECT_FALSE(stored(QStringLiteral("Bad"), "RigName").isValid());
    EXPECT_EQ(stored(QStringLiteral("A"), "AFGain").toString(), QLatin1String("a2"));
    EXPECT_EQ(stored(QStringLiteral("B"), "Filter").toString(), QLatin1String("b5"));
    const QString report = csv::importReport(result);
    EXPECT_TRUE(report.startsWith(QLatin1String("DONE\r\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QLatin1String("fewer than 59 fields, not stored: 2")));
    EXPECT_TRUE(report.contains(QLatin1String("Line 4 not stored: "))) << report.toStdString();
    EXPECT_EQ(csv::importReport({}), QLatin1String("DONE"));
}

// The window's Export and Import.
class RigNameFileTest : public dectest::RigDbTest
{
protected:
    CmdSetupF* window() { return ui::form<CmdSetupF>(); }
};

TEST_F(RigNameFileTest, ExportWritesTheFileSaysDoneAndCloses)
{
    addRig(QStringLiteral("TS-850S"));
    addRig(QStringLiteral("IC-706"));
    writeFile(QStringLiteral("rigname.csv"), "old");
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        window()->ExportRigNames();
        EXPECT_EQ(readFile(QStringLiteral("rigname.csv")), QByteArray("old"));
        EXPECT_TRUE(ui::isLoaded<CmdSetupF>());
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, QLatin1String("Do you want to Export RIGNAME.CSV ?"));
        EXPECT_EQ(dialogs.shown()[0].title, QString()); // the program's own title
        EXPECT_EQ(dialogs.shown()[0].style, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2);
    }
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    window()->ExportRigNames();
    EXPECT_EQ(dialogs.prompts().value(1), QLatin1String("Done"));
    EXPECT_FALSE(ui::isLoaded<CmdSetupF>());
    // The file of that name is replaced, in any letter case.
    const QByteArray written = readFile(QStringLiteral("rigname.csv"));
    EXPECT_TRUE(written.startsWith("\"IC-706\",")) << written.left(40).toStdString();
    EXPECT_EQ(written.count("\r\n"), 2);
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*.csv")}, QDir::Files), QStringList{QStringLiteral("rigname.csv")});
}

TEST_F(RigNameFileTest, AnExportThatCannotBeWrittenIsToldAndNotDone)
{
    addRig(QStringLiteral("TS-850S"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("RIGNAME.CSV")));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    window()->ExportRigNames();
    ASSERT_EQ(dialogs.prompts().size(), 2);
    EXPECT_TRUE(dialogs.prompts()[1].startsWith(QLatin1String("Unable to write RIGNAME.CSV"))) << dialogs.prompts()[1].toStdString();
    EXPECT_TRUE(ui::isLoaded<CmdSetupF>());
}

TEST_F(RigNameFileTest, ImportFindsTheFileByAnyCaseAndCloses)
{
    QString text = QStringLiteral("\"Ünï\"");
    for (int i = 2; i <= 59; ++i)
        text += i == 32 || i == 33 ? QStringLiteral(",\"False\"") : QStringLiteral(",\"x\"");
    writeFile(QStringLiteral("RigName.csv"), platform::toFileText(text + QStringLiteral("\r\n")));
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        window()->ImportRigNames();
        EXPECT_EQ(rigCount(), 0);
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Do you want to Import RIGNAME.CSV ?")});
    }
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    window()->ImportRigNames();
    EXPECT_EQ(dialogs.prompts().value(1), QLatin1String("DONE"));
    EXPECT_EQ(stored(QStringLiteral("Ünï"), "AFGain").toString(), QLatin1String("x"));
    EXPECT_FALSE(ui::isLoaded<CmdSetupF>());
}

TEST_F(RigNameFileTest, AMissingFileIsToldAndTheWindowStays)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    window()->ImportRigNames();
    EXPECT_EQ(dialogs.prompts().value(1), QLatin1String("RIGNAME.CSV not found"));
    EXPECT_TRUE(ui::isLoaded<CmdSetupF>());
    EXPECT_EQ(window()->ImportIt->text(), QLatin1String("Import"));
}

} // namespace
