/*
 * Keeps a list of servers on screen, copies a chosen row into the two address boxes and hands
 * those boxes to the rig window. Form_Load fills the window from the list file and from the shared
 * settings LinkHost, LinkPort, RemoteLoginCall, RemoteLoginPassword, ChatPort and
 * RemoteServerMode. Adding and deleting change the rows alone; Form_Unload writes them back to the
 * file. The link settings are set in Command2_Click, from the boxes and not from the selected row,
 * so a row has to be taken over by List1_DblClick first.
 */
#include "station/SelectIPPort.h"

#include "controls/CandyButton.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "platform/Files.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "ui/ChooseOnEnter.h"
#include "ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QVBoxLayout>

namespace {
// Form_Load and Form_Unload both pass this name through resolveCase, so they must keep using the
// same constant to read and write one list.
const QString kListFile = QStringLiteral("SelectIPPort.txt");
}

SelectIPPort::SelectIPPort()
{
    setObjectName(QStringLiteral("SelectIPPort"));
    setWindowTitle(QStringLiteral("Select IP/Port"));
    setAccessibleName(windowTitle());

    Label1 = lookupui::label(this, "Label1", QStringLiteral("IP:"));
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("IP:"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("PORT:"));
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("PORT:"));
    List1 = new ui::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Servers"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Double click on list item then click Retrieive IP:Port"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Add to List"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Delete from List"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Retreive IP:Port"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Close"));
    Check1 = lookupui::checkBox(this, "Check1", QStringLiteral("Connecting to FT2000RC"));
    Label4 = lookupui::label(this, "Label4", QStringLiteral("Login Callsign:"));
    Text3 = lookupui::textBox(this, "Text3", QStringLiteral("Login Callsign:"));
    Label5 = lookupui::label(this, "Label5", QStringLiteral("Login Password"));
    Text4 = lookupui::textBox(this, "Text4", QStringLiteral("Login Password"));
    Text4->setEchoMode(QLineEdit::Password);
    Label6 = lookupui::label(this, "Label6", QStringLiteral("Chat Port #"));
    Text5 = lookupui::textBox(this, "Text5", QStringLiteral("Chat Port #"));
    // The buddy ties each caption to its box, and LabelAccessible reports that tie to a screen
    // reader as a label relation.
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Label4->setBuddy(Text3);
    Label5->setBuddy(Text4);
    Label6->setBuddy(Text5);

    auto* layout = new QVBoxLayout(this);
    auto* address = new QGridLayout;
    address->addWidget(Label1, 0, 0);
    address->addWidget(Text1, 0, 1);
    address->addWidget(Label2, 1, 0);
    address->addWidget(Text2, 1, 1);
    layout->addLayout(address);
    // The stretch of 1 gives the list the spare height when the window grows.
    layout->addWidget(List1, 1);
    layout->addWidget(Label3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command4, Command2, Command3})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    layout->addWidget(Check1);
    auto* login = new QGridLayout;
    login->addWidget(Label4, 0, 0);
    login->addWidget(Text3, 0, 1);
    login->addWidget(Label5, 1, 0);
    login->addWidget(Text4, 1, 1);
    login->addWidget(Label6, 2, 0);
    login->addWidget(Text5, 2, 1);
    layout->addLayout(login);
    resize(420, 380);
    // The log-in fields start hidden; Form_Load shows them again when RemoteServerMode is already
    // set.
    showLogin(false);

    connect(Check1, &ui::CheckBox::Click, this, &SelectIPPort::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &SelectIPPort::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SelectIPPort::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &SelectIPPort::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &SelectIPPort::Command4_Click);
    // The lambda drops the clicked item, as List1_DblClick asks the list for its current row; that
    // lets the next line use the same handler.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    ui::chooseOnEnter(List1, [this] { List1_DblClick(); });
}

// Captions and boxes are switched together, so no caption is left without its box. The list type
// is spelled out because labels and line edits have no common pointer type to deduce.
void SelectIPPort::showLogin(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, Label5, Label6, Text3, Text4, Text5})
        w->setVisible(on);
}

void SelectIPPort::Form_Load()
{
    QStringList lines;
    if (platform::readLines(platform::resolveCase(kListFile), lines)) {
        bool matched = false;
        for (const QString& line : std::as_const(lines)) {
            // A blank line would become an empty row, and Form_Unload would write it back.
            if (line.isEmpty())
                continue;
            List1->AddItem(line);
            if (line.contains(u':' + LinkPort) && line.contains(LinkHost))
                matched = true;
            if (!LinkHost.isEmpty())
                Text1->setText(LinkHost);
            if (!LinkPort.isEmpty())
                Text2->setText(LinkPort);
        }
        // A server in use that no line matched gets a row of its own, and Form_Unload then saves
        // it with the rest.
        if (!LinkHost.isEmpty() && !LinkPort.isEmpty() && !matched)
            List1->AddItem(LinkHost + u':' + LinkPort);
    }
    // Filled even while hidden, so ticking the box later shows the stored values.
    Text3->setText(RemoteLoginCall);
    Text4->setText(RemoteLoginPassword);
    Text5->setText(ChatPort);
    if (RemoteServerMode) {
        Check1->setValue(1);
        showLogin(true);
    }
}

// Replaces the whole file with the rows as they stand, one per line; an empty list gives an empty
// file. The cancel argument is left as it came.
void SelectIPPort::Form_Unload(int& cancel)
{
    (void)cancel;
    QByteArray bytes;
    for (int i = 0; i < List1->ListCount(); ++i)
        bytes += platform::toFileText(List1->List(i)) + "\r\n";
    platform::writeFileAtomic(platform::resolveCase(kListFile), bytes);
}

// The mode follows the box at once, without waiting for Command2_Click.
void SelectIPPort::Check1_Click()
{
    const bool on = Check1->Value() == 1;
    showLogin(on);
    RemoteServerMode = on ? 1 : 0;
}

void SelectIPPort::Command1_Click()
{
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Enter the IP address and the Port in the boxes provided."));
        return;
    }
    List1->AddItem(Text1->text() + u':' + Text2->text());
}

void SelectIPPort::Command4_Click()
{
    const int at = List1->ListIndex();
    if (at < 0) {
        ui::msgBox(QStringLiteral("Click on item to be deleted first"));
        return;
    }
    List1->RemoveItem(at);
}

void SelectIPPort::List1_DblClick()
{
    const int at = List1->ListIndex();
    // A negative index means no row is selected.
    if (at < 0)
        return;
    const QString entry = List1->List(at);
    // The first colon divides the row: "host:7300" has it at 4, so left(4) gives "host" and mid(5)
    // gives "7300". A row without a colon leaves both boxes as they were.
    const qsizetype colon = entry.indexOf(u':');
    if (colon < 0)
        return;
    Text1->setText(entry.left(colon));
    Text2->setText(entry.mid(colon + 1, 255));
}

// Checks every needed box before the first setting is written, so a refused click changes nothing.
// With the box unticked the stored log-in values stay and only the mode is cleared.
void SelectIPPort::Command2_Click()
{
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Either enter the IP and Port or Populate IP from list box before you retreive."));
        return;
    }
    if (Check1->Value() == 1) {
        if (Text3->text().isEmpty() || Text4->text().isEmpty() || Text5->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Please fill out all of the information"));
            return;
        }
        RemoteLoginCall = Text3->text();
        RemoteLoginPassword = Text4->text();
        ChatPort = Text5->text();
        RemoteServerMode = 1;
    } else {
        RemoteServerMode = 0;
    }
    // Set before the rig window is touched, since its caption is built from them and
    // listenForServer is called after them.
    LinkHost = Text1->text();
    LinkPort = Text2->text();
    RIGform* rig = ui::form<RIGform>();
    rig->IAAC->setText(QStringLiteral("I Am A Client Attaching to ") + LinkHost + u':' + LinkPort);
    rig->CandyButton2->setCaption(QStringLiteral("Connect"));
    rig->IAAC->setChecked(true);
    ClientMode = 1;
    if (ReverseConnect)
        rig->listenForServer();
    // Comes last, as nothing here should use the window's controls once it is unloaded.
    ui::unload(this);
}

void SelectIPPort::Command3_Click() { ui::unload(this); }
