// The server address list: its file, Add, Delete, pick and Retrieve.
#include "core/StartupSupport.h"

#include "controls/CandyButton.h"
#include "core/startup/StationSettings.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "station/SelectIPPort.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"

namespace {

class SelectIPPortTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        ui::setClock(&clock_);
    }
    void TearDown() override
    {
        ui::resetForms();
        ui::setClock(nullptr);
        ProgramFolderTest::TearDown();
    }
    static QStringList entries(const SelectIPPort* w)
    {
        QStringList out;
        for (int i = 0; i < w->List1->ListCount(); ++i)
            out << w->List1->List(i);
        return out;
    }
    ui::FakeClock clock_{QDateTime(QDate(2024, 3, 7), QTime(12, 0)), 0.05};
};

TEST_F(SelectIPPortTest, LoadAddsTheCurrentServerOnlyWhenTheFileLacksIt)
{
    LinkHost = QStringLiteral("10.1.2.3");
    LinkPort = QStringLiteral("7302");
    writeFile(QStringLiteral("selectipport.TXT"), "192.168.1.9:4532\r\n\r\n10.1.2.3:7302\r\n");
    SelectIPPort* w = ui::form<SelectIPPort>();
    EXPECT_EQ(entries(w), (QStringList{QStringLiteral("192.168.1.9:4532"), QStringLiteral("10.1.2.3:7302")}));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("10.1.2.3"));
    ui::unload<SelectIPPort>();

    writeFile(QStringLiteral("SelectIPPort.txt"), "192.168.1.9:4532\r\n");
    w = ui::form<SelectIPPort>();
    EXPECT_EQ(entries(w), (QStringList{QStringLiteral("192.168.1.9:4532"), QStringLiteral("10.1.2.3:7302")}));
    // The window's own file is written back, one line an entry.
    ui::unload<SelectIPPort>();
    EXPECT_EQ(readFile(QStringLiteral("SelectIPPort.txt")), QByteArray("192.168.1.9:4532\r\n10.1.2.3:7302\r\n"));
}

TEST_F(SelectIPPortTest, AddDeleteAndPick)
{
    SelectIPPort* w = ui::form<SelectIPPort>();
    EXPECT_TRUE(entries(w).isEmpty());
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    w->Text1->setText(QStringLiteral("10.1.2.3"));
    w->Command1_Click(); // no port
    w->Text2->setText(QStringLiteral("7302"));
    w->Command1_Click();
    w->Command1_Click();
    EXPECT_EQ(entries(w), (QStringList{QStringLiteral("10.1.2.3:7302"), QStringLiteral("10.1.2.3:7302")}));
    w->List1->setCurrentRow(-1);
    w->Command4_Click();
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("Enter the IP address and the Port in the boxes provided."),
                                              QStringLiteral("Click on item to be deleted first")}));
    w->List1->setCurrentRow(0);
    w->Command4_Click();
    EXPECT_EQ(entries(w).size(), 1);
    w->Text1->clear();
    w->Text2->clear();
    w->List1->setCurrentRow(0);
    w->List1_DblClick();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("7302"));
    ui::unload<SelectIPPort>();
    // An empty list gives an empty file.
    w = ui::form<SelectIPPort>();
    w->List1->Clear();
    ui::unload<SelectIPPort>();
    EXPECT_EQ(readFile(QStringLiteral("SelectIPPort.txt")), QByteArray());
}

TEST_F(SelectIPPortTest, RetrieveMakesTheServerTheRigWindowsServer)
{
    RIGform* rig = ui::form<RIGform>();
    SelectIPPort* w = ui::form<SelectIPPort>();
    RemoteServerMode = 1;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    w->Command2_Click(); // no address
    w->Text1->setText(QStringLiteral("10.1.2.3"));
    w->Text2->setText(QStringLiteral("7302"));
    w->Check1->setValue(1);
    w->Check1_Click();
    w->Text3->setText(QStringLiteral("K1ABC"));
    w->Text4->clear();
    w->Text5->setText(QStringLiteral("7303"));
    w->Command2_Click(); // no password
    EXPECT_EQ(dialogs.prompts(),
              (QStringList{QStringLiteral("Either enter the IP and Port or Populate IP from list box before you retreive."),
                           QStringLiteral("Please fill out all of the information")}));
    EXPECT_EQ(ClientMode, 0);
    EXPECT_EQ(w->Text4->echoMode(), QLineEdit::Password);

    w->Text4->setText(QStringLiteral("secret"));
    w->Command2_Click();
    EXPECT_EQ(LinkHost, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(LinkPort, QStringLiteral("7302"));
    EXPECT_EQ(RemoteLoginCall, QStringLiteral("K1ABC"));
    EXPECT_EQ(RemoteLoginPassword, QStringLiteral("secret"));
    EXPECT_EQ(ChatPort, QStringLiteral("7303"));
    EXPECT_EQ(RemoteServerMode, 1);
    EXPECT_EQ(ClientMode, 1);
    EXPECT_TRUE(rig->IAAC->isChecked());
    EXPECT_EQ(ui::withoutAccessKey(rig->IAAC->text()), QStringLiteral("I Am A Client Attaching to 10.1.2.3:7302"));
    EXPECT_EQ(rig->CandyButton2->Caption(), QStringLiteral("Connect"));
    EXPECT_FALSE(ui::isLoaded<SelectIPPort>());

    // Without the box ticked the FT2000RC mode goes off.
    w = ui::form<SelectIPPort>();
    w->Check1->setValue(0);
    w->Check1_Click();
    w->Text1->setText(QStringLiteral("10.1.2.3"));
    w->Text2->setText(QStringLiteral("7302"));
    w->Command2_Click();
    EXPECT_EQ(RemoteServerMode, 0);
}

} // namespace
