// The rig form's layout loaded from the current rig's record.
#include "RigDbSupport.h"

#include "decoder/RigForm.h"
#include "ui/Form.h"

#include <QFile>

namespace {

using namespace quenodel;
using dectest::Columns;

class RigFormRecordTest : public dectest::RigDbTest
{
protected:
    RigForm* panel() { return ui::form<RigForm>(); }
};

TEST_F(RigFormRecordTest, FindsTheRigByNameWithoutRegardToCaseAndTakesItsSpelling)
{
    addRig(QStringLiteral("NONE"));
    addRig(QStringLiteral("TS-850S"));
    addRig(QStringLiteral(""));
    addRig(QStringLiteral("K3 \"Elecraft\" O'Brien"));
    struct Case
    {
        const char* current;
        const char* after;   // Setup.CurrentRig afterwards
        const char* caption; // the form's caption afterwards
    };
    const Case cases[] = {
        {"NONE", "NONE", "Form1"},  // no rig: the table is not read, though a row has that name
        {"none", "NONE", "NONE"},   // the word in small letters is a rig name like any other
        {"PADDLE", "PADDLE", "Form1"}, // a device that is no rig
        {"ts-850S", "TS-850S", "TS-850S"},
        {"", "", ""},
        {"k3 \"elecraft\" o'brien", "K3 \"Elecraft\" O'Brien", "K3 \"Elecraft\" O'Brien"},
        {"TS-850S' OR '1'='1", "TS-850S' OR '1'='1", "Form1"},
    };
    for (const Case& c : cases) {
        ui::resetForms();
        quenodel::Setup.CurrentRig = QString::fromLatin1(c.current);
        panel()->SetRig();
        EXPECT_EQ(quenodel::Setup.CurrentRig, QLatin1String(c.after)) << c.current;
        EXPECT_EQ(panel()->Caption(), QLatin1String(c.caption)) << c.current;
    }
}

TEST_F(RigFormRecordTest, AnEmptyNameMatchesOnlyARowWithTheEmptyName)
{
    addRig(QVariant(), {{"SSScan", QStringLiteral("no name")}});
    quenodel::Setup.CurrentRig.clear();
    panel()->SetRig();
    EXPECT_EQ(panel()->Label2->text(), QLatin1String("Label1"));
    EXPECT_EQ(panel()->Caption(), QLatin1String("Form1"));
}

TEST_F(RigFormRecordTest, FillsTheSliderNamesAndButtonCaptions)
{
    addRig(QStringLiteral("Empty"), {{"SSScan", QStringLiteral("")}, {"Cap5", QStringLiteral("")}});
    addRig(QStringLiteral("Named"), {{"SSScan", QStringLiteral("NA NA NA SH SL")}, {"Cap1", QStringLiteral("ATT")},
                                     {"Cap7", QStringLiteral("Split")}, {"Cap9", QStringLiteral("NB")}});
    addRig(QStringLiteral("Null")); // SSScan and the captions Null
    const struct
    {
        const char* rig;
        const char* names;
        std::array<const char*, 9> captions;
    } cases[] = {
        {"Empty", "AF RF Pwr Fil Notch", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"Null", "AF RF Pwr Fil Notch", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"Named", "NA NA NA SH SL", {"ATT", "2", "3", "4", "5", "6", "Split", "8", "NB"}},
    };
    const char* const buttons[9] = {"Command2", "Command3", "Command4", "Command5", "Command6",
                                    "Command7", "Command19", "Command20", "Command21"};
    for (const auto& c : cases) {
        quenodel::Setup.CurrentRig = QLatin1String(c.rig);
        panel()->SetRig();
        EXPECT_EQ(panel()->Label2->text(), QLatin1String(c.names)) << c.rig;
        for (size_t i = 0; i < 9; ++i) {
            QPushButton* b = panel()->findChild<QPushButton*>(QLatin1String(buttons[i]));
            ASSERT_NE(b, nullptr) << buttons[i];
            EXPECT_EQ(b->text(), QLatin1String(c.captions[i])) << c.rig << " " << buttons[i];
        }
    }
}

TEST(SliderRangeTest, ReadsTheSuffixOrGivesTheReversedDefault)
{
    const struct
    {
        const char* command;
        double min;
        double max;
    } cases[] = {
        {"SH<NOTCH>{20-0}", 20, 0},
        {"AG<AFGAIN>", 255, 0},
        {"", 255, 0},
        {"RG{0-255}", 0, 255},
        {"RG-X{10-20}", 10, 0},    // the first "-" stands before the "{"
        {"RG-3{10-20}", 10, 3},
        {"{-5-10}", -5, 5},        // the minimum's own sign is the first "-"
        {"XX{50}", 50, 0},         // no "-": the maximum is read from the start
        {"{50}", 50, 0},
        {"7{50}", 50, 7},
        {"{ 2 0 - 1.5}", 20, 1.5}, // blanks are passed over
        {"{40000-0}", 40000, 0},
    };
    for (const auto& c : cases) {
        const SliderRange r = sliderRange(QLatin1String(c.command));
        EXPECT_EQ(r.min, c.min) << c.command;
        EXPECT_EQ(r.max, c.max) << c.command;
    }
}

TEST_F(RigFormRecordTest, SetsTheThreeSliderRanges)
{
    addRig(QStringLiteral("TS-850S"), {{"Filter", QStringLiteral("SH<FILTER>{20-0}")},
                                       {"AFGain", QStringLiteral("AG<AFGAIN>")},
                                       {"RFGain", QStringLiteral("RG{0-255}")}});
    addRig(QStringLiteral("Minus"), {{"Filter", QStringLiteral("FL{-5-10}")}, {"RFGain", QStringLiteral("{2.5-3.5}")}});
    addRig(QStringLiteral("Wide"), {{"Filter", QStringLiteral("{40000-7}")}, {"AFGain", QStringLiteral("{1-99999}")}});
    RigForm* p = panel();
    const struct
    {
        const char* rig;
        int filterMin, filterMax, afMin, afMax, rfMin, rfMax;
    } cases[] = {
        {"TS-850S", 20, 0, 255, 0, 0, 255},
        {"Minus", -5, 5, 255, 0, 2, 4}, // AFGain Null; halves go to the even neighbour
        // A bound outside 16 bits stays as it was; the other one is set.
        {"Wide", -5, 7, 1, 0, 255, 0},
    };
    for (const auto& c : cases) {
        quenodel::Setup.CurrentRig = QLatin1String(c.rig);
        p->SetRig();
        EXPECT_EQ(p->Filter->Min(), c.filterMin) << c.rig;
        EXPECT_EQ(p->Filter->Max(), c.filterMax) << c.rig;
        EXPECT_EQ(p->AFgain->Min(), c.afMin) << c.rig;
        EXPECT_EQ(p->AFgain->Max(), c.afMax) << c.rig;
        EXPECT_EQ(p->RFgain->Min(), c.rfMin) << c.rig;
        EXPECT_EQ(p->RFgain->Max(), c.rfMax) << c.rig;
    }
}

TEST_F(RigFormRecordTest, ADatabaseThatCannotBeReadChangesNothing)
{
    RigForm* p = panel();
    const int min = p->Filter->Min();
    // No file at all, then a file without the table.
    ASSERT_TRUE(QFile::remove(path(platform::rigdb::databaseName())));
    quenodel::Setup.CurrentRig = QStringLiteral("ts-850s");
    p->SetRig();
    EXPECT_EQ(quenodel::Setup.CurrentRig, QLatin1String("ts-850s"));
    EXPECT_FALSE(QFile::exists(path(platform::rigdb::databaseName())));
    {
        platform::Database d(path(platform::rigdb::databaseName()), platform::OpenOptions{true, false, false});
        d.execute(QStringLiteral("CREATE TABLE other (a TEXT)"));
    }
    p->SetRig();
    EXPECT_EQ(quenodel::Setup.CurrentRig, QLatin1String("ts-850s"));
    EXPECT_EQ(p->Caption(), QLatin1String("Form1"));
    EXPECT_EQ(p->Label2->text(), QLatin1String("Label1"));
    EXPECT_EQ(p->Filter->Min(), min);
}

TEST_F(RigFormRecordTest, AColumnTheRecordLacksLeavesItsControl)
{
    // An older table of a few columns only.
    ASSERT_TRUE(QFile::remove(path(platform::rigdb::databaseName())));
    {
        platform::Database d(path(platform::rigdb::databaseName()), platform::OpenOptions{true, false, false});
        d.execute(QStringLiteral("CREATE TABLE rigsetup (RigName TEXT COLLATE NOCASE, Cap1 TEXT, Filter TEXT)"));
        d.execute(QStringLiteral("INSERT INTO rigsetup VALUES ('FT-1000', 'Lock', '{3-9}')"));
    }
    RigForm* p = panel();
    quenodel::Setup.CurrentRig = QStringLiteral("ft-1000");
    p->SetRig();
    EXPECT_EQ(quenodel::Setup.CurrentRig, QLatin1String("FT-1000"));
    EXPECT_EQ(p->Caption(), QLatin1String("FT-1000"));
    EXPECT_EQ(p->Label2->text(), QLatin1String("Label1"));
    EXPECT_EQ(p->FunctionButton[0]->text(), QLatin1String("Lock"));
    EXPECT_EQ(p->FunctionButton[1]->text(), QLatin1String("Command1"));
    EXPECT_EQ(p->Filter->Min(), 3);
    EXPECT_EQ(p->Filter->Max(), 9);
    EXPECT_EQ(p->AFgain->Max(), 32767);
}

} // namespace
