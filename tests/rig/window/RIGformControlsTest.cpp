// A census of the rig window's controls: each one the rig areas name stands
// once on the window, and every control can be reached by a screen reader.
#include "TestSupport.h"

#include "controls/CandyButton.h"
#include "rig/window/RIGform.h"
#include "ui/Form.h"

#include <QAccessible>
#include <QAction>
#include <QSet>

namespace {

class RIGformControlsTest : public ::testing::Test
{
protected:
    void TearDown() override { ui::resetForms(); }
};

QStringList numbered(const QString& stem, std::initializer_list<std::pair<int, int>> ranges)
{
    QStringList out;
    for (const auto& [from, to] : ranges)
        for (int n = from; n <= to; ++n)
            out << stem.arg(n);
    return out;
}

QString accessibleNameOf(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

TEST_F(RIGformControlsTest, EveryNamedControlStandsOnceWithANameForScreenReaders)
{
    RIGform* rig = ui::form<RIGform>();
    QStringList controls = {
        "Image1", "Command1", "Shape2", "Polling", "PollOn", "Command58", "CandyButton2", "Shape9", "Shape6",
        "Label1", "CandyButton4", "Text8", "Front", "Command30", "Label9", "Label8", "Rport", "Rspeed", "Rstop",
        "RIGGMT", "TuneIt", "XmitDot1", "SpotTone", "HScroll2", "Label21", "CWspeed", "FreqDisp", "Mode", "VFO",
        "Text2", "Text3", "MsgArea", "Label13", "Novice", "General", "Advanced", "Extra", "Gauge1", "Picture1",
        "Picture2", "Picture3", "Picture4", "Picture5", "Command24", "Shape5", "Text6", "CandyButton3", "Text7",
        "USB", "LSB", "CW", "Command32", "GreenUSB", "GreenLSB", "GreenCW", "GreenFM", "GreenAM", "GreenRtty",
        "Command8", "Command9", "Command10", "Command11", "Command12", "Command13", "Sixty", "Thirty", "seventeen",
        "twelve", "six", "two", "command47", "Command55", "Command56", "Red160", "Red80", "Red40", "Red20", "Red15",
        "Red10", "LabelSixty", "LabelThirty", "LabelSeventeen", "LabelTwelve", "LabelSix", "LabelTwo", "Label18",
        "Label19", "Label20", "Label2", "VScroll2", "VOX", "AFGain", "RFGain", "PGain", "Filter", "KNotch",
        "VScroll4", "Command29", "Label17", "Command22", "Command28", "BlueLeft", "BlueRight", "Command27",
        "Command26", "VioletUp", "VioletRight", "Command51", "Command52", "Command16", "Command17", "Command18",
        "Command14", "Channel", "VFOA", "VFOB", "Shape29", "Shape30", "VFOBText", "Command38", "Command41", "SDDe",
        "Command35", "GenDot", "YellowGen", "Command39", "Nar1", "Command37", "Command54", "Shape23", "Shape8",
        "Command59", "Command60", "Command61", "Command62", "Text4", "Command2", "Command3", "Command4", "Command5",
        "Command6", "Command7", "Command19", "Command20", "Command21", "Command23", "Command31", "Command25",
        "Command15", "Command42", "Command43", "Command44", "Command57", "Command40", "Rem1", "Command45",
        "Command46", "Command49", "Picture9", "VScroll3", "Label5", "Text1", "HScroll1", "FromF", "ToF"};
    controls << numbered(QStringLiteral("CandyButton1_%1"), {{0, 9}, {11, 13}, {21, 36}})
             << numbered(QStringLiteral("Label7_%1"), {{0, 0}, {6, 7}})
             << numbered(QStringLiteral("Text5_%1"), {{0, 8}}) << numbered(QStringLiteral("Picture10_%1"), {{0, 15}})
             << numbered(QStringLiteral("Picture6_%1"), {{1, 1}, {3, 17}})
             << numbered(QStringLiteral("VScroll1_%1"), {{1, 3}, {12, 16}})
             << numbered(QStringLiteral("xRig%1"), {{1, 8}}) << numbered(QStringLiteral("xC%1"), {{0, 8}})
             << numbered(QStringLiteral("FF%1"), {{1, 5}}) << numbered(QStringLiteral("gh%1"), {{0, 46}});
    for (const QString& name : controls) {
        const QList<QWidget*> found = rig->findChildren<QWidget*>(name);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        EXPECT_FALSE(accessibleNameOf(found.first()).trimmed().isEmpty()) << name.toStdString();
    }
    for (const char* name : {"MSComm1", "MSComm2", "MSComm3", "Winsock2", "Timer1"})
        EXPECT_EQ(rig->findChildren<QObject*>(QLatin1String(name)).size(), 1) << name;

    // The menu's items, captioned.
    const QStringList items = {"PSetting", "CmdSetup", "mnuSelRig", "BTS", "antt", "DebugWindow", "SSUP",
                               "RSetup",   "AMScb",    "IAAC",      "MME", "DGT",  "Chat",        "ADS",
                               "ASR",      "MA",       "HP",        "SV",  "FTCL", "Hints",       "XT"};
    for (const QString& name : items) {
        const QList<QAction*> found = rig->findChildren<QAction*>(name);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        EXPECT_FALSE(found.first()->text().isEmpty()) << name.toStdString();
    }

    // No control of the panel is nameless to a screen reader, and no name is
    // given twice.
    QSet<QString> seen;
    for (QWidget* w : rig->Panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_FALSE(w->objectName().isEmpty());
        EXPECT_FALSE(seen.contains(w->objectName())) << w->objectName().toStdString();
        seen.insert(w->objectName());
        EXPECT_FALSE(accessibleNameOf(w).trimmed().isEmpty()) << w->objectName().toStdString();
    }
}

TEST_F(RIGformControlsTest, DesignCaptionsStandUntilARigIsLoaded)
{
    RIGform* rig = ui::form<RIGform>();
    const std::pair<CandyButton*, const char*> captions[] = {
        {rig->CandyButton1[0], "NB"},    {rig->CandyButton1[1], "IPO"},   {rig->CandyButton1[4], "RFa"},
        {rig->CandyButton1[6], "Brk In"}, {rig->CandyButton1[12], "Rcv"}, {rig->CandyButton1[11], "PR"},
        {rig->CandyButton1[13], "N/A"},  {rig->Command15, "AutoInfo"},    {rig->Command41, "Lock"},
        {rig->Command42, "Noise R"},     {rig->Command35, "Gen"},         {rig->Command39, "Filter/R"},
        {rig->Command1, "Power"},        {rig->Command2, "1"},            {rig->Command21, "9"},
        {rig->FF[5], "FF5"},
    };
    for (const auto& [button, caption] : captions)
        EXPECT_EQ(button->Caption(), QLatin1String(caption)) << button->objectName().toStdString();
    EXPECT_EQ(rig->xRig[3]->Caption(), QLatin1String("   3"));
    EXPECT_EQ(rig->xRig[8]->Caption(), QLatin1String("8"));
    EXPECT_EQ(rig->xRig[0], nullptr);
}

} // namespace
