// The rig definition tables as RIGSETUP.MDB holds them, and the rules of
// the editor's slider lists and rig type check.
#include "rig/RigTestSupport.h"

#include "platform/Convert.h"
#include "rig/setup/RigFieldRules.h"

#include <QSet>

namespace {

namespace rigdb = platform::rigdb;
using rigtest::RigFolderTest;

TEST(RigTablesTest, ColumnsKeepTheirFixedPlaces)
{
    const QStringList& s = rigdb::rigSetupColumns();
    const QStringList& s1 = rigdb::rigSetup1Columns();
    EXPECT_GE(s.size(), 163);
    EXPECT_GT(s1.size(), 39);
    EXPECT_EQ(s[0], QLatin1String("RigName"));
    EXPECT_EQ(s1[0], QLatin1String("RigName"));
    EXPECT_EQ(s[rigdb::NumericColumn], QLatin1String("SendAsHEX"));
    // Columns 1 to 5, which the file always writes empty, are spares.
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(s[i].startsWith(QLatin1String("Spare"))) << i;
    // Every column is there once, the given spellings included.
    EXPECT_EQ(QSet<QString>(s.begin(), s.end()).size(), s.size());
    EXPECT_EQ(QSet<QString>(s1.begin(), s1.end()).size(), s1.size());
    for (const char* c : {"Captioin5", "Tooltip6", "Tooltip8", "Tooltip5", "Tooltip11", "AltSliderDesc", "MEMO3",
                          "SSScan", "FNT9", "Add7", "ANT4", "Meter7", "GENOFF", "RevData", "AFGain", "ReadReq"})
        EXPECT_GE(rigdb::rigSetupPosition(QLatin1String(c)), 0) << c;
    for (const char* c : {"FF4t", "Sldesc4", "S15ONOFF", "FF5C", "SLDesc15"})
        EXPECT_GE(rigdb::rigSetup1Position(QLatin1String(c)), 0) << c;
    // The templates of rigsetup1 are what its file carries.
    for (const char* c : {"SLIDER1", "SLIDER15", "GSLIDER2", "GSLIDER15", "Function9"})
        EXPECT_LT(rigdb::rigSetup1Position(QLatin1String(c)), rigdb::RigSetup1FileColumns) << c;
    for (const char* c : {"RigName", "Freq", "Desc", "Mode", "FNT9", "FNP9", "Scan", "Slider1", "Slider5"})
        EXPECT_TRUE(rigdb::rigFunctionColumns().contains(QLatin1String(c))) << c;
}

class RigDatabaseTest : public RigFolderTest
{
};

TEST_F(RigDatabaseTest, ANewFileHoldsTheTablesInTheirOrder)
{
    platform::Database d = db();
    QStringList stored;
    for (const platform::FieldInfo& f : d.fields(rigdb::RigSetup))
        stored << f.name;
    EXPECT_EQ(stored, rigdb::rigSetupColumns());
    stored.clear();
    for (const platform::FieldInfo& f : d.fields(rigdb::RigSetup1))
        stored << f.name;
    EXPECT_EQ(stored, rigdb::rigSetup1Columns());
    EXPECT_TRUE(d.tableExists(rigdb::RigFunctions));
}

TEST_F(RigDatabaseTest, AnOlderFileGetsTheDecodersFunctionCodes)
{
    const QStringList& all = rigdb::rigSetupColumns();
    // The decoder's columns follow what the interchange file carries.
    ASSERT_EQ(all.size(), rigdb::RigSetupFileColumns + 9);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(rigdb::rigSetupPosition(QStringLiteral("Function%1").arg(i)), rigdb::RigSetupFileColumns + i - 1) << i;
    // A file made before them.
    {
        platform::Database d = db();
        d.execute(QStringLiteral("DROP TABLE rigsetup"));
        platform::TableDef older = rigdb::rigSetupTable();
        older.fields = older.fields.mid(0, rigdb::RigSetupFileColumns);
        d.createTable(older);
        d.execute(QStringLiteral("INSERT INTO rigsetup (RigName, VFOA) VALUES ('TS-850S', 'FR0;')"));
    }
    platform::Database d = db();
    QStringList stored;
    for (const platform::FieldInfo& f : d.fields(rigdb::RigSetup))
        stored << f.name;
    EXPECT_EQ(stored, all);
    platform::Recordset rs = d.openDynaset(QStringLiteral("SELECT * FROM rigsetup"));
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("VFOA")).toString(), QLatin1String("FR0;"));
    EXPECT_TRUE(conv::IsNull(rs.field(QStringLiteral("Function9"))));
}

TEST_F(RigDatabaseTest, FunctionMemorySlidersKeepDecimalsAlsoInAnOlderFile)
{
    // A file made when the slider values were whole numbers.
    {
        platform::Database d = db();
        d.execute(QStringLiteral("DROP TABLE rigfn"));
        d.execute(QStringLiteral("CREATE TABLE rigfn (RigName TEXT, Freq TEXT, Desc TEXT, Mode TEXT, FNT1 TEXT, FNT2 TEXT, "
                                 "FNT3 TEXT, FNT4 TEXT, FNT5 TEXT, FNT6 TEXT, FNT7 TEXT, FNT8 TEXT, FNT9 TEXT, FNP1 BOOLEAN, "
                                 "FNP2 BOOLEAN, FNP3 BOOLEAN, FNP4 BOOLEAN, FNP5 BOOLEAN, FNP6 BOOLEAN, FNP7 BOOLEAN, "
                                 "FNP8 BOOLEAN, FNP9 BOOLEAN, Scan TEXT, Slider1 INT, Slider2 INT, Slider3 INT, "
                                 "Slider4 INT, Slider5 INT)"));
        d.execute(QStringLiteral("CREATE INDEX rigfreq ON rigfn (RigName, Freq)"));
        d.execute(QStringLiteral("INSERT INTO rigfn (RigName, Freq, Slider1, FNT1) VALUES ('TS-2000', '7010.00', 12, 'x')"));
    }
    platform::Database d = db();
    for (const platform::FieldInfo& f : d.fields(rigdb::RigFunctions)) {
        if (f.name.startsWith(QLatin1String("Slider"))) {
            EXPECT_EQ(f.type, platform::FieldType::Double) << f.name.toStdString();
        }
    }
    platform::Recordset rs = d.openDynaset(QStringLiteral("SELECT * FROM rigfn WHERE RigName = 'TS-2000'"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("Slider1")).toDouble(), 12.0);
    EXPECT_EQ(rs.field(QStringLiteral("FNT1")).toString(), QStringLiteral("x"));
    rs.Edit();
    rs.setField(QStringLiteral("Slider1"), 12.5);
    rs.Update();
    EXPECT_EQ(d.openDynaset(QStringLiteral("SELECT Slider1 FROM rigfn")).field(0).toDouble(), 12.5);
}

TEST_F(RigDatabaseTest, NamesAreUniqueWithoutRegardToCaseAndListedInIndexOrder)
{
    addRig(QStringLiteral("ts-2000"));
    addRig(QStringLiteral("FT-817"));
    addRig(QStringLiteral("IC-706MKIIG"));
    try {
        addRig(QStringLiteral("TS-2000"));
        ADD_FAILURE() << "a second row of the same name was stored";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::dberr::DuplicateKey);
    }
    platform::Database d = db();
    EXPECT_EQ(rigdb::rigNames(d), QStringList({"FT-817", "IC-706MKIIG", "ts-2000"}));
    // A new row's flags are clear.
    EXPECT_EQ(value(rigdb::RigSetup, QStringLiteral("FT-817"), QStringLiteral("SendAsHEX"))->toInt(), 0);
    EXPECT_EQ(value(rigdb::RigSetup, QStringLiteral("FT-817"), QStringLiteral("RevData"))->toInt(), 0);
}

TEST(RigFieldRulesTest, SliderCaptions)
{
    const struct
    {
        const char* description;
        const char* caption;
    } cases[] = {
        {"Audio Gain", "ag"}, {"Notch", "no"}, {"N/A", "na"},     {"X", "na"}, {"", "na"},
        {" RF Gain ", "rg"},  {" ", "na"},     {"Low Slope", "ls"}, {"n/a", "n/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rigfields::sliderCaption(QLatin1String(c.description)), QLatin1String(c.caption)) << c.description;
}

TEST(RigFieldRulesTest, SliderListsFollowTheDescriptions)
{
    const rigfields::SliderLists empty = rigfields::sliderLists(QStringList(14));
    EXPECT_EQ(empty.memo3, QStringLiteral("CW Speed,CW Tone,") + QString(13, u','));
    EXPECT_EQ(empty.descriptions, QStringLiteral("CW Tone,") + QString(13, u','));
    EXPECT_EQ(empty.captions, QStringLiteral("tn") + QStringLiteral(" na").repeated(14));
    EXPECT_EQ(empty.scanCaptions, QStringLiteral("cs tn") + QStringLiteral(" na").repeated(14));

    QStringList d(14);
    d[4] = QStringLiteral(" Audio Gain"); // slider 6, kept as typed in the description lists
    d[5] = QStringLiteral("RF, Gain");    // a comma adds an entry
    const rigfields::SliderLists l = rigfields::sliderLists(d);
    EXPECT_EQ(l.descriptions, QStringLiteral("CW Tone,,,,, Audio Gain,RF, Gain,,,,,,,,"));
    EXPECT_EQ(l.captions, QStringLiteral("tn na na na na ag rg na na na na na na na na"));
    EXPECT_EQ(rigfields::splitDescriptions(l.descriptions).size(), 16);
    EXPECT_EQ(rigfields::splitDescriptions(empty.descriptions).size(), rigfields::SliderCount);
}

TEST(RigFieldRulesTest, FamilySpellings)
{
    for (const char* ok : {"Icom", "Kenwood", "Yaesu", "Ten-Tec"})
        EXPECT_TRUE(rigdb::isKnownFamilySpelling(QLatin1String(ok))) << ok;
    for (const char* warned : {"ICOM", "kenwood", "Yeasu", "Ten Tec", "CI-V"})
        EXPECT_FALSE(rigdb::isKnownFamilySpelling(QLatin1String(warned))) << warned;
}

} // namespace
