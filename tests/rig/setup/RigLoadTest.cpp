// Loading a rig definition into the rig window: rig A, then rig B whose
// columns are Null, empty, the word "Null" or "null", from tables that lack
// a column each; a rig found in one table only; names found case-blind; a
// database or table that cannot be used.
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "controls/SLD60MDL.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "ui/Form.h"

#include <QAccessible>
#include <QFile>
#include <functional>

namespace {

const QVariant Null;

class RigLoadTest : public rigtest::RigFolderTest
{
protected:
    void SetUp() override
    {
        RigFolderTest::SetUp();
        rig = ui::form<RIGform>();
    }
    void TearDown() override
    {
        ui::resetForms();
        RigFolderTest::TearDown();
    }
    static void dropColumn(const QString& table, const QString& column)
    {
        db().execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
    }
    bool load(const QString& name)
    {
        RigDef.RigName = name;
        return rig->SetRig();
    }
    // Rigs A and B; rigsetup lacks Cap2 and AGC3, rigsetup1 lacks GSLIDER9.
    void addRigsAAndB()
    {
        addRig(QStringLiteral("Alpha"),
               {{"ADesc", "RX1/RX0"},  {"USER5", "NB1/NB0"}, {"Meter1", "RM1"},  {"Meter2", "RM2"},
                {"Meter3", "RM3"},     {"AGC1", "GT0"},      {"AGC3", "x"},      {"MEMO5", "PS1;/PS0;"},
                {"USB", "MD2;"},       {"RigType", "Icom"},  {"SendAsHEX", -1},  {"ReadFreq", "FA;"},
                {"SSScan", "SC1;"},    {"Alpha", "TX;"},     {"Bravo", "RX;"},   {"ANT1", "AN1;"},
                {"ANT2", "AN2;"},      {"ANT3", "AN3;"},     {"Add3", "5E"},     {"Cap1", "Tune"},
                {"Cap2", "Two"},       {"Cap4", "Four"},     {"Caption1", "IP"}, {"Caption2", "ATT"},
                {"Caption9", "AI"},    {"Tooltip3", "NR"},   {"Tooltip4", "LK"}, {"FNT3", "25"},
                {"FNT4", "44"},        {"F1Desc", "GET FREQ"},
                {"AltSliderCaptions", "tn af"},
                {"AltSliderDesc", "CW Speed, CW Tone,  AUDIO GAIN,RF Gain,Power"}},
               QVariantMap{{"SLIDER10", "SH<NOTCH>{20-0}"}, {"SLIDER11", "SH<NOTCH>{20-0}"},
                           {"SLIDER1", "KS{1000-(1000)}"},   {"SLIDER2", "AL{0-9}"},
                           {"SLIDER3", "BR{9-0}"},           {"GSLIDER8", "PC;[3-3]"},
                           {"GSLIDER9", "x"},                {"Function1", "FN1"},
                           {"S5ONOFF", "PA1;/PA0;"},         {"S7ONOFF", "RA1;/RA0;"},
                           {"FF2", "FF2A"},                  {"FF2T", "tip"},
                           {"FF3C", "Tune"}});
        addRig(QStringLiteral("Bravo's Rig"),
               {{"ADesc", Null},       {"USER5", Null},      {"Meter1", "BM1"},  {"Meter2", ""},
                {"Meter3", Null},      {"AGC1", Null},       {"MEMO5", Null},    {"USB", ""},
                {"RigType", Null},     {"SendAsHEX", 0},     {"ReadFreq", "IF;"},
                {"ANT1", "null"},      {"ANT2", "Null"},     {"ANT3", ""},       {"Add3", Null},
                {"Cap1", ""},          {"Cap2", "Deux"},     {"Cap4", " "},      {"Caption1", " "},
                {"Caption2", Null},    {"Caption9", ""},     {"Tooltip3", ""},   {"Tooltip4", Null},
                {"FNT3", Null},        {"FNT4", "7"},        {"F1Desc", Null},
                {"AltSliderCaptions", Null}, {"AltSliderDesc", Null}},
               QVariantMap{{"SLIDER10", Null},  {"SLIDER11", ""},    {"SLIDER1", Null},
                           {"SLIDER2", Null},   {"SLIDER3", "BR"},   {"GSLIDER8", Null},
                           {"Function1", ""},   {"S5ONOFF", Null},   {"S7ONOFF", ""},
                           {"FF2", Null},       {"FF2T", ""},        {"FF3C", Null}});
        dropColumn(QStringLiteral("rigsetup"), QStringLiteral("Cap2"));
        dropColumn(QStringLiteral("rigsetup"), QStringLiteral("AGC3"));
        dropColumn(QStringLiteral("rigsetup1"), QStringLiteral("GSLIDER9"));
    }
    std::pair<int, int> barRange(ui::ScrollBar* bar) const { return {bar->Min(), bar->Max()}; }
    std::pair<int, int> recordRange(int n) const
    {
        const SliderRecord& r = SLD60MDL::Sliders[static_cast<size_t>(n)];
        return {static_cast<int>(r.Max), static_cast<int>(r.Min)};
    }

    RIGform* rig = nullptr;
};

QString shown(const QVariant& v) { return v.isNull() ? QStringLiteral("<Null>") : v.toString(); }

TEST_F(RigLoadTest, RigBAfterRigAKeepsWhatItsNullAndMissingColumnsDoNotGive)
{
    addRigsAAndB();
    RigDef.GSLIDER[9] = QStringLiteral("before");
    rig->Command3->setCaption(QStringLiteral("design"));
    ASSERT_TRUE(load(QStringLiteral("alpha")));
    // What A itself gives where B differs below.
    EXPECT_EQ(RigDef.RigName, QLatin1String("Alpha"));
    EXPECT_EQ(rig->Caption(), QLatin1String("Alpha"));
    EXPECT_EQ(rig->Label7[6]->Caption(), QLatin1String("ALC"));
    EXPECT_EQ(RigDef.PowerOn, QLatin1String("PS1;"));
    EXPECT_EQ(rig->Command3->Caption(), QLatin1String("design")); // no Cap2 column
    EXPECT_TRUE(RigDef.SendAsHex);
    EXPECT_EQ(SliderDesc, QStringList({"Cw tone", "Audio gain", "Rf gain", "Power"}));
    EXPECT_EQ(recordRange(4), std::make_pair(1000, -1000));
    EXPECT_EQ(barRange(rig->VScroll2), std::make_pair(1000, -1000));
    rig->Text5[0]->setText(QStringLiteral("typed"));
    rig->VScroll1[2]->setValue(3);
    rig->Picture10[3]->show();

    ASSERT_TRUE(load(QStringLiteral("BRAVO'S RIG")));
    const std::pair<const char*, std::function<QString()>> expected[] = {
        {"Bravo's Rig", [] { return RigDef.RigName; }},
        {"Bravo's Rig", [&] { return rig->Caption(); }},
        // Null keeps, "" empties; the meters and AGC empty on Null and on a
        // missing column.
        {"RX1/RX0", [] { return RigDef.ADesc; }},
        {"NB1/NB0", [] { return RigDef.User5; }},
        {"", [] { return RigDef.USB; }},
        {"Icom", [] { return RigDef.RigType; }},
        {"BM1", [] { return RigDef.Meter[1]; }},
        {"", [] { return RigDef.Meter[3]; }},
        {"", [] { return RigDef.AGC[1]; }},
        {"", [] { return RigDef.AGC[3]; }},
        {"2", [&] { return rig->Label7[6]->Caption(); }},
        // Memo5 Null: A's pair is derived again.
        {"PS1;", [] { return RigDef.PowerOn; }},
        {"PS0;", [] { return RigDef.PowerOff; }},
        {"false", [] { return QVariant(RigDef.SendAsHex).toString(); }},
        // Second copies hold the same text as the first.
        {"IF;", [] { return RigDef.ReadFreq; }},
        {"IF;", [] { return RigDef.GetFreqB; }},
        {"SC1;", [] { return RigDef.SetHam; }},
        {"TX;", [] { return RigDef.SetAlpha; }},
        // Antennas: the word "Null" keeps, "null" is a text.
        {"null", [] { return RigDef.ANT[1]; }},
        {"AN2;", [] { return RigDef.ANT[2]; }},
        {"", [] { return RigDef.ANT[3]; }},
        {"5E", [] { return RigDef.Add[3]; }},
        {"GET FREQ", [] { return RigDef.Fdesc[1]; }},
        // Captions: Null and "" give the default, a blank stays a blank, a
        // missing column keeps the caption.
        {"1", [&] { return rig->Command2->Caption(); }},
        {"design", [&] { return rig->Command3->Caption(); }},
        {" ", [&] { return rig->Command5->Caption(); }},
        {" ", [&] { return rig->CandyButton1[1]->Caption(); }},
        {"RFa", [&] { return rig->CandyButton1[4]->Caption(); }},
        {"AutoInfo", [&] { return rig->Command15->Caption(); }},
        {"", [] { return RigDef.tooltip[3]; }},
        {"", [] { return RigDef.tooltip[4]; }},
        // The value boxes hold only what FNT1-FNT9 give.
        {"", [&] { return rig->Text5[0]->text(); }},
        {"", [&] { return rig->Text5[2]->text(); }},
        {"7", [&] { return rig->Text5[3]->text(); }},
        // The slider label and descriptions: A's shortened text again.
        {"tn  na na na na af rf  pw fl  nt na na na na na", [&] { return rig->Label2->Caption(); }},
        {" CW Tone,  AUDIO GAIN,RF Gain,Power", [] { return RigDef.altsliderdesc; }},
        {"Cw tone|Audio gain|Rf gain|Power", [] { return SliderDesc.join(u'|'); }},
        // The second table: Null keeps, "" empties, a missing column keeps.
        {"PC;[3-3]", [] { return RigDef.GSLIDER[8]; }},
        {"before", [] { return RigDef.GSLIDER[9]; }},
        {"", [] { return RigDef.Function[1]; }},
        {"", [] { return RigDef.SideTone; }},
        {"<Null>", [] { return shown(RigDef.SONOFF[5]); }},
        {"", [] { return shown(RigDef.SONOFF[7]); }},
        {"", [] { return shown(RigDef.SONOFF[0]); }},
        {"FF2A", [] { return RigDef.FF[2]; }},
        {"", [] { return RigDef.FFT[2]; }},
        {"FF3", [&] { return rig->FF[3]->Caption(); }},
        {"FF2", [&] { return rig->FF[2]->Caption(); }},
    };
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(expected[i].second(), QString::fromUtf8(expected[i].first)) << "row " << i;

    // Ranges: record (Max, Min) and bar (Min, Max), every bar inverted.
    EXPECT_EQ(recordRange(10), std::make_pair(255, 0));
    EXPECT_EQ(barRange(rig->KNotch), std::make_pair(255, 0));
    EXPECT_EQ(recordRange(12), std::make_pair(255, 0));
    EXPECT_EQ(barRange(rig->VScroll1[12]), std::make_pair(255, 0));
    EXPECT_EQ(recordRange(4), std::make_pair(15, 0));
    EXPECT_EQ(barRange(rig->VScroll2), std::make_pair(15, 0));
    EXPECT_EQ(recordRange(11), std::make_pair(255, 0));
    EXPECT_EQ(rig->VScroll1[2]->value(), 0);
    EXPECT_EQ(rig->VScroll1[1]->value(), 0);
    for (size_t n = 0; n < rig->Picture10.size(); ++n)
        EXPECT_FALSE(rig->Picture10[n]->isVisibleTo(rig)) << n;
}

TEST_F(RigLoadTest, RangesOfRigAAndTheValuesTheyLeave)
{
    addRigsAAndB();
    rig->VScroll1[2]->setValue(3);
    ASSERT_TRUE(load(QStringLiteral("Alpha")));
    EXPECT_EQ(recordRange(10), std::make_pair(20, 0));
    EXPECT_EQ(barRange(rig->KNotch), std::make_pair(20, 0));
    EXPECT_EQ(recordRange(12), std::make_pair(20, 0));
    EXPECT_EQ(barRange(rig->VScroll1[12]), std::make_pair(20, 0));
    // SLIDER2 with range text leaves its bar's value; SLIDER3 always zeroes.
    EXPECT_EQ(recordRange(11), std::make_pair(0, 9));
    EXPECT_EQ(rig->VScroll1[2]->value(), 3);
    EXPECT_EQ(recordRange(3), std::make_pair(9, 0));
    EXPECT_EQ(rig->VScroll1[1]->value(), 0);
    EXPECT_EQ(RigDef.SideTone, QLatin1String("KS{1000-(1000)}"));
    EXPECT_EQ(rig->FF[3]->Caption(), QLatin1String("Tune"));
}

TEST_F(RigLoadTest, ARigInOneTableOnlyKeepsWhatTheOtherTableGave)
{
    addRigsAAndB();
    addRig(QStringLiteral("First Only"), {{"USB", "FO;"}, {"Cap1", "F1"}}, std::nullopt);
    addRow(QStringLiteral("rigsetup1"), {{"RigName", "Second Only"}, {"SLIDER10", "X{30-1}"}, {"S5ONOFF", "Z"}});
    ASSERT_TRUE(load(QStringLiteral("Alpha")));
    rig->Picture10[5]->show();

    ASSERT_TRUE(load(QStringLiteral("First Only")));
    EXPECT_EQ(RigDef.USB, QLatin1String("FO;"));
    EXPECT_EQ(rig->Command2->Caption(), QLatin1String("F1"));
    EXPECT_EQ(RigDef.SLIDER[10], QLatin1String("SH<NOTCH>{20-0}"));
    EXPECT_EQ(recordRange(10), std::make_pair(20, 0));
    EXPECT_EQ(RigDef.SONOFF[5].toString(), QLatin1String("PA1;/PA0;"));
    EXPECT_TRUE(rig->Picture10[5]->isVisibleTo(rig));
    EXPECT_EQ(rig->FF[3]->Caption(), QLatin1String("Tune"));

    ASSERT_TRUE(load(QStringLiteral("Second Only")));
    EXPECT_EQ(RigDef.RigName, QLatin1String("Second Only"));
    EXPECT_EQ(rig->Caption(), QLatin1String("First Only"));
    EXPECT_EQ(RigDef.USB, QLatin1String("FO;"));
    EXPECT_EQ(rig->Command2->Caption(), QLatin1String("F1"));
    EXPECT_EQ(recordRange(10), std::make_pair(30, 1));
    EXPECT_EQ(RigDef.SONOFF[5].toString(), QLatin1String("Z"));
    EXPECT_FALSE(rig->Picture10[5]->isVisibleTo(rig));
}

TEST_F(RigLoadTest, ASecondTableThatCannotBeSearchedOrOpenedGivesNoRow)
{
    addRigsAAndB();
    ASSERT_TRUE(load(QStringLiteral("Alpha")));
    rig->Picture10[5]->show();
    // A table without its RigName column finds no row: nothing of another
    // rig is read.
    db().execute(QStringLiteral("DROP TABLE rigsetup1"));
    db().execute(QStringLiteral("CREATE TABLE rigsetup1 (Name TEXT, SLIDER10 TEXT, S5ONOFF TEXT)"));
    db().execute(QStringLiteral("INSERT INTO rigsetup1 VALUES ('Other', 'X{1-0}', 'Q')"));
    ASSERT_TRUE(load(QStringLiteral("Alpha")));
    EXPECT_EQ(RigDef.SLIDER[10], QLatin1String("SH<NOTCH>{20-0}"));
    EXPECT_EQ(RigDef.SONOFF[5].toString(), QLatin1String("PA1;/PA0;"));
    EXPECT_TRUE(rig->Picture10[5]->isVisibleTo(rig));

    // No table at all: the on/off pairs empty and their markers hide; the
    // templates stay.
    db().execute(QStringLiteral("DROP TABLE rigsetup1"));
    ASSERT_TRUE(load(QStringLiteral("Alpha")));
    EXPECT_EQ(RigDef.SLIDER[10], QLatin1String("SH<NOTCH>{20-0}"));
    EXPECT_EQ(RigDef.SONOFF[5], QVariant(QString()));
    EXPECT_FALSE(rig->Picture10[5]->isVisibleTo(rig));
}

TEST_F(RigLoadTest, NoneOpensNothingAndAFailedOpenChangesNothing)
{
    addRigsAAndB();
    ASSERT_TRUE(load(QStringLiteral("Alpha")));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("RIGSETUP.MDB"))));
    const QString usb = RigDef.USB;

    EXPECT_TRUE(load(QStringLiteral("NONE")));
    EXPECT_EQ(RigDef.RigName, QLatin1String("NONE"));
    EXPECT_FALSE(exists(QStringLiteral("RIGSETUP.MDB")));

    // "None" is a name like any other: the missing database reaches the caller.
    EXPECT_FALSE(load(QStringLiteral("None")));
    EXPECT_EQ(RigDef.RigName, QLatin1String("None"));
    EXPECT_EQ(RigDef.USB, usb);
    EXPECT_EQ(rig->Caption(), QLatin1String("Alpha"));
    EXPECT_EQ(rig->Command2->Caption(), QLatin1String("Tune"));
}

TEST_F(RigLoadTest, TheTs520SetsItsDialOffsetFromTheMode)
{
    addRig(QStringLiteral("TS-520"));
    addRig(QStringLiteral("ts-520x"));
    const struct
    {
        const char* rig;
        const char* mode;
        const char* offset;
        bool ts520;
    } cases[] = {
        {"TS-520", " USB", "-1.5", true}, {"TS-520", "LSB", "1.5", true},  {"TS-520", "  CW", "0", true},
        {"TS-520", "  FM", "kept", true}, {"ts-520x", " USB", "0", false}, {"TS-520", "LSB", "1.5", true},
    };
    for (const auto& c : cases) {
        rig->Mode->setCaption(QLatin1String(c.mode));
        rig->Text2->setText(QStringLiteral("kept"));
        ASSERT_TRUE(load(QLatin1String(c.rig)));
        EXPECT_EQ(rig->Text2->text(), QLatin1String(c.offset)) << c.rig << c.mode;
        EXPECT_EQ(TS520Mode != 0, c.ts520) << c.rig << c.mode;
    }
}

// The window is titled by its rig; with no rig named yet (a first start)
// it keeps its own title, and a reader hears that, not the program's name.
TEST_F(RigLoadTest, WithNoRigNamedTheWindowKeepsItsOwnTitle)
{
    {
        QFile settings(Kestrion::IniPath);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("MYCALL=K1ABC\r\n");
    }
    for (const char* name : {"", "  "}) {
        SCOPED_TRACE(name);
        RigDef.RigName = QString::fromLatin1(name);
        ASSERT_TRUE(rig->SaveRig(QString()));
        EXPECT_EQ(rig->windowTitle(), QStringLiteral("Rig Control"));
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(rig);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Rig Control"));
    }
    addRigsAAndB();
    ASSERT_TRUE(rig->SaveRig(QStringLiteral("Alpha")));
    EXPECT_EQ(rig->windowTitle(), QStringLiteral("Alpha"));
}

} // namespace
