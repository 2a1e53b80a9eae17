// The "Add Spot" box: where it opens, Enter storing the spot at the dial,
// and its tool tip.
#include "TestSupport.h"
#include "contest/LookupTestSupport.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/CallForm.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

class CallFormTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createSpotDatabase(path(QStringLiteral("DXSPOT.MDB")));
        lookuptest::makeFixturePrefixDb(path(QStringLiteral("PREFIX.MDB")));
        SpotPath.clear();
        main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        main->GMTdate->setCaption(QStringLiteral("12/18/2026"));
        main->GMT->setCaption(QStringLiteral("12:30:00"));
        // The rig and entry windows without their start-up work.
        ShuttingDown = kTrue;
        rig = ui::form<RIGform>();
        entry = ui::form<InpScreen>();
        ShuttingDown = kFalse;
    }
    void TearDown() override
    {
        ui::resetForms();
        ProgramFolderTest::TearDown();
    }

    Kestrion* main = nullptr;
    RIGform* rig = nullptr;
    InpScreen* entry = nullptr;
    ui::ScriptedDialogs dialogs;
};

TEST_F(CallFormTest, OpensBesideTheRigWindowOrTheEntryScreen)
{
    rig->Move(1500, 900);
    auto* box = ui::form<CallForm>();
    EXPECT_NEAR(box->Left(), 6500, 15); // to the pixel
    EXPECT_NEAR(box->Top(), 3100, 15);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Add Spot"));
    ui::unload<CallForm>();

    // A visible entry screen moves the box beside it and hands the call over.
    entry->Move(3000, 600);
    entry->show();
    entry->ECall->setText(QStringLiteral("W1AW"));
    entry->Command4_Click();
    box = ui::form<CallForm>();
    EXPECT_NEAR(box->Left(), 5000, 15);
    EXPECT_EQ(box->Top(), 600);
    EXPECT_EQ(box->Text1->text(), QStringLiteral("W1AW"));

    // An empty call field leaves an open box's text alone.
    box->Text1->setText(QStringLiteral("K1ABC"));
    entry->ECall->clear();
    entry->Command4_Click();
    EXPECT_EQ(box->Text1->text(), QStringLiteral("K1ABC"));
}

TEST_F(CallFormTest, EnterStoresTheCallUpperCasedAtTheDialAndCloses)
{
    rig->FreqDisp->setText(QStringLiteral(" 14025.5 "));
    auto* box = ui::form<CallForm>();
    box->Text1->setText(QStringLiteral("dl1abc"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box->Text1, &enter);
    EXPECT_FALSE(ui::isLoaded<CallForm>());
    platform::Database db(QStringLiteral("DXSPOT.MDB"));
    QStringList rows;
    db.forEachRow(QStringLiteral("SELECT Call, Freq, Manual FROM DXspot"), {}, [&rows](const QVariantList& v) {
        rows << v[0].toString() + u'@' + v[1].toString() + u'@' + (v[2].toBool() ? u'M' : u'-');
    });
    EXPECT_EQ(rows, QStringList{"DL1ABC@14025.50@M"});

    // Other keys do nothing.
    box = ui::form<CallForm>();
    box->Text1_KeyDown(65, 0);
    EXPECT_TRUE(ui::isLoaded<CallForm>());
}

TEST_F(CallFormTest, ToolTipOnlyWithPrompts)
{
    auto* box = ui::form<CallForm>();
    box->Text1_MouseMove();
    EXPECT_TRUE(box->Text1->toolTip().isEmpty());
    DisplayPrompts = kTrue;
    box->Text1_MouseMove();
    EXPECT_EQ(box->Text1->toolTip(), QStringLiteral("Can be left blank"));
}

} // namespace
