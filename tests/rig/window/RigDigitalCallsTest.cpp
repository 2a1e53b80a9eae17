// A new frequency on the rig window empties the digital-mode window's list
// of calls heard: they were heard on the old one.
#include "rig/RigTestSupport.h"

#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "ui/Twips.h"

namespace {

class RigDigitalCallsTest : public rigtest::LoadedRigTest
{
};

TEST_F(RigDigitalCallsTest, ANewFrequencyEmptiesTheCallsHeard)
{
    QVKVARIF* digital = ui::form<QVKVARIF>();
    for (const char* call : {"K1ABC", "W1AW", "DL1XYZ"})
        digital->List1->AddItem(QString::fromLatin1(call));
    digital->SizeList1();
    const int three = digital->List1->height();

    // Only while the window is open.
    rig->FreqDisp->setText(QStringLiteral("14080.00"));
    rig->FreqDisp_Change();
    EXPECT_EQ(digital->List1->ListCount(), 3);

    VariWindowShown = 1;
    rig->FreqDisp->setText(QStringLiteral("14082.00"));
    rig->FreqDisp_Change();
    EXPECT_EQ(digital->List1->ListCount(), 0);
    EXPECT_LT(digital->List1->height(), three); // one row again
}

} // namespace
