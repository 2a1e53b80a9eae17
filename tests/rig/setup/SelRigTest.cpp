// The rig chooser: the rigs it lists, what a double click does, a table with
// nothing to list, and its spoken echoes; opened from the rig window's menu.
#include "rig/RigTestSupport.h"

#include "core/startup/StartupState.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "rig/setup/SelRig.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"

#include <QTest>

namespace {

class SelRigTest : public rigtest::RigFolderTest
{
protected:
    void TearDown() override
    {
        ui::resetForms();
        RigFolderTest::TearDown();
    }
    static QStringList listed(SelRig* w)
    {
        QStringList l;
        for (int i = 0; i < w->List1->ListCount(); ++i)
            l << w->List1->List(i);
        return l;
    }
};

TEST_F(SelRigTest, ListsEveryRigOnceInNameOrder)
{
    addRig(QStringLiteral("TS-2000"));
    addRig(QStringLiteral("ft-817"));
    addRig(QStringLiteral("IC-706MKIIG"), {}, std::nullopt);
    SelRig* w = ui::form<SelRig>();
    EXPECT_EQ(listed(w), QStringList({"ft-817", "IC-706MKIIG", "TS-2000"}));
    EXPECT_EQ(w->Caption(), QLatin1String("Select Rig"));
}

TEST_F(SelRigTest, ADoubleClickMakesTheRigTheOneInUse)
{
    addRig(QStringLiteral("O'Neil \"A\""), {{QStringLiteral("RigType"), QStringLiteral("Yaesu")}});
    addRig(QStringLiteral("Kenwood"));
    writeFile(QStringLiteral("KESTRION.INI"), "XRIG=Kenwood\r\n");
    RigDef.RigName = QStringLiteral("NONE");
    SelRig* w = ui::form<SelRig>();
    w->show();
    const QPoint item = w->List1->visualItemRect(w->List1->item(1)).center();
    QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, item);
    QTest::mouseDClick(w->List1->viewport(), Qt::LeftButton, {}, item);
    EXPECT_EQ(RigDef.RigName, QLatin1String("O'Neil \"A\""));
    ASSERT_TRUE(ui::isLoaded<RIGform>());
    // The rig is loaded and the rig keys rewritten; the start-up rig is the
    // one chosen.
    EXPECT_EQ(ui::form<RIGform>()->Caption(), QLatin1String("O'Neil \"A\""));
    EXPECT_EQ(RigDef.RigType, QLatin1String("Yaesu"));
    EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI")).startsWith("XRIG=O'Neil \"A\"\r\nFORCEPOLL=FALSE\r\n"))
        << readFile(QStringLiteral("KESTRION.INI")).constData();
    EXPECT_FALSE(ui::isLoaded<SelRig>());
}

TEST_F(SelRigTest, NothingToListIsToldAndTheChooserStaysOpen)
{
    for (bool missingFile : {false, true}) {
        if (missingFile)
            QFile::remove(path(platform::rigdb::databaseName()));
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        SelRig* w = ui::form<SelRig>();
        EXPECT_EQ(dialogs.prompts(), QStringList("No rig definitions were found in RIGSETUP.MDB."));
        EXPECT_EQ(w->List1->ListCount(), 0);
        w->List1_DblClick();
        EXPECT_TRUE(ui::isLoaded<SelRig>());
        EXPECT_FALSE(ui::isLoaded<RIGform>());
        w->CC_Click();
        EXPECT_FALSE(ui::isLoaded<SelRig>());
        ui::resetForms();
    }
}

TEST_F(SelRigTest, RightClicksSpeakWhileSpeechIsOn)
{
    addRig(QStringLiteral("TS-2000"));
    SelRig* w = ui::form<SelRig>();
    w->List1->setListIndex(0);
    TTSSetup* speech = ui::form<TTSSetup>();
    speech->SPKBX->clear();
    w->List1_MouseDown(2);
    w->CC_MouseDown(2);
    EXPECT_TRUE(speech->SPKBX->text().isEmpty());
    SpeechOn = kTrue;
    w->List1_MouseDown(2);
    EXPECT_EQ(speech->SPKBX->text(), QLatin1String("TS-2000"));
    w->CC_MouseDown(1);
    EXPECT_EQ(speech->SPKBX->text(), QLatin1String("TS-2000"));
    w->CC_MouseDown(2);
    EXPECT_EQ(speech->SPKBX->text(), QLatin1String("Close"));
    speech->SPKBX->clear();
}

TEST_F(SelRigTest, TheRigWindowsMenuOpensIt)
{
    addRig(QStringLiteral("TS-2000"));
    RIGform* rig = ui::form<RIGform>();
    EXPECT_EQ(ui::withoutAccessKey(rig->mnuSelRig->text()), QLatin1String("Select Rig"));
    rig->mnuSelRig->trigger();
    ASSERT_TRUE(ui::isLoaded<SelRig>());
    EXPECT_TRUE(ui::form<SelRig>()->isVisible());
    // Not while the program shuts down.
    ui::resetForms();
    ShuttingDown = kTrue;
    ui::form<RIGform>()->mnuSelRig->trigger();
    EXPECT_EQ(ui::form<SelRig>()->List1->ListCount(), 0);
}

} // namespace
