// The 6 m beacon list: the reader's rules (comments, short lines, lines
// without a call, extra fields, the 400-beacon limit), the fixed-width rows
// in file order and by call, a missing file, and a table another window
// filled earlier shown without reading the file.
#include "TestSupport.h"

#include "dialogs/BeaconInfo.h"
#include "maps/SixMetreBeacons.h"
#include "ui/Dialogs.h"

namespace {

class BeaconInfoTest : public qvktest::ProgramFolderTest
{
protected:
    void TearDown() override
    {
        ui::resetForms();
        ProgramFolderTest::TearDown();
    }
    static QStringList shown(const BeaconInfo* w) { return w->Text1->toPlainText().split(QLatin1Char('\n')); }
};

TEST_F(BeaconInfoTest, ReaderRules)
{
    const beacons::Parsed p = beacons::parse(QStringLiteral(
        "; comment, with commas,,,\r\n"
        "50000,GB3BUX,Buxton,IO93BF\r\n"
        "\r\n"
        "50010\r\n"                          // no call: skipped
        "50020,,desc,grid\r\n"               // empty call: skipped
        "50030,K1ABC\r\n"                    // missing fields read as empty
        "50040,W1XYZ,desc,FN42,extra,more\n" // what follows the locator is ignored
        "50050,OH1SIX,last,KP20"));
    ASSERT_EQ(p.rows.size(), 4u);
    EXPECT_EQ(p.rows[0].Grid, QStringLiteral("IO93BF"));
    EXPECT_EQ(p.rows[1].Call, QStringLiteral("K1ABC"));
    EXPECT_EQ(p.rows[1].Description, QString());
    EXPECT_EQ(p.rows[2].Grid, QStringLiteral("FN42"));
    EXPECT_EQ(p.rows[3].Grid, QStringLiteral("KP20"));
    EXPECT_EQ(p.leftOut, 0);

    QString many;
    for (int i = 0; i < 403; ++i)
        many += QStringLiteral("%1,C%2,d,g\n").arg(50000 + i).arg(i);
    const beacons::Parsed full = beacons::parse(many);
    EXPECT_EQ(full.rows.size(), 400u);
    EXPECT_EQ(full.rows.back().Call, QStringLiteral("C399"));
    EXPECT_EQ(full.leftOut, 3);
}

TEST_F(BeaconInfoTest, ListsInFileOrderAndByCall)
{
    writeFile(QStringLiteral("50meterbeacons.CSV"), "; list\r\n"
                                                    "50001,ZZ1AAA,first,AA00\r\n"
                                                    "50002,VERYLONGCALLSIGN,A description longer than thirty-two letters,BB11\r\n"
                                                    "50003,AB1CD,same call earlier,CC22\r\n"
                                                    "50004,ab1cd,lower case,DD33\r\n"
                                                    "50005,AB1CD,same call later,EE44\r\n");
    BeaconInfo* w = ui::form<BeaconInfo>();
    EXPECT_EQ(SixMetreBeaconCount, 5);
    QStringList rows = shown(w);
    EXPECT_EQ(rows[0], QString(52, QLatin1Char(' '))); // row 0 comes first in file order
    EXPECT_EQ(rows[2], QStringLiteral("50002     VERYLONGCAA description longer than thirty"));
    EXPECT_EQ(rows[1], QStringLiteral("50001     ZZ1AAA    first                           "));
    w->Command2_Click();
    rows = shown(w);
    ASSERT_GE(rows.size(), 5);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("50005     AB1CD"))); // the later of equal calls first
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("50003     AB1CD")));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("50002")));
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral("50001     ZZ1AAA")));
    EXPECT_TRUE(rows[4].startsWith(QStringLiteral("50004     ab1cd"))); // lower case after upper case
    w->Command3_Click();
    EXPECT_EQ(shown(w)[0], QString(52, QLatin1Char(' ')));
    EXPECT_FALSE(w->Label1->isVisibleTo(w));
}

TEST_F(BeaconInfoTest, ATableFilledEarlierIsShownWithoutTheFile)
{
    SixMetreBeaconList[1] = {QStringLiteral("50100"), QStringLiteral("K9MAP"), QStringLiteral("from the map"),
                             QStringLiteral("EN50")};
    SixMetreBeaconCount = 1;
    BeaconInfo* w = ui::form<BeaconInfo>(); // no file: no message either
    EXPECT_TRUE(shown(w)[1].startsWith(QStringLiteral("50100     K9MAP")));
}

TEST_F(BeaconInfoTest, MissingFileAndBeaconsLeftOut)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    BeaconInfo* w = ui::form<BeaconInfo>();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("50MeterBeacons.csv not found")});
    EXPECT_TRUE(w->Text1->toPlainText().isEmpty());
    ui::unload(w);

    QByteArray many;
    for (int i = 0; i < 405; ++i)
        many += QByteArray::number(50000 + i) + ",C" + QByteArray::number(i) + ",d,g\r\n";
    writeFile(QStringLiteral("50MeterBeacons.csv"), many);
    w = ui::form<BeaconInfo>();
    EXPECT_EQ(SixMetreBeaconCount, 400);
    EXPECT_TRUE(w->Label1->isVisibleTo(w));
    EXPECT_TRUE(w->Label1->text().startsWith(QStringLiteral("5 more beacons")));
}

} // namespace
