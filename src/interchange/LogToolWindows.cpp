// The "New Log" and "Save File" windows.
#include "interchange/LogToolWindows.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "interchange/Directory.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

void speak(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

} // namespace

// ---- New Log ------------------------------------------------------------------------------

NewLogF::NewLogF()
{
    setObjectName(QStringLiteral("NewLogF"));
    setCaption(QStringLiteral("New Log"));
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Enter Log name (No Extent)."), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Log name"));
    Command3 = makeButton(this, "Command3", QStringLiteral("File:"));
    Command2 = makeButton(this, "Command2", QStringLiteral("Create Log"));
    Command1 = makeButton(this, "Command1", QStringLiteral("Close"));
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Command3, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(Command2, 2, 0);
    grid->addWidget(Command1, 2, 1);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    connect(Command1, &QPushButton::clicked, this, &NewLogF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &NewLogF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &NewLogF::Command3_Click);
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Command1, Command2, Command3})
        w->installEventFilter(this);
    resize(ui::toPixels(5000), sizeHint().height());
}

NewLogF::~NewLogF()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Command1, Command2, Command3})
        w->removeEventFilter(this);
}

void NewLogF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
}

void NewLogF::UnloadMe() { ui::unload(this); }
void NewLogF::Command1_Click() { ui::unload(this); }

void NewLogF::Command2_Click()
{
    if (Text1->text().isEmpty()) {
        speak(QStringLiteral("Please enter a log name"));
        ui::msgBox(QStringLiteral("Please enter a log name"));
        return;
    }
    QString name = Text1->text();
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    name = name.toUpper();
    Text1->setText(name);
    if (platform::existsNoCase(name + QStringLiteral(".LG"))) {
        speak(QStringLiteral("Log exits. Retreiving existing log"));
        ui::msgBox(QStringLiteral("Log exits. Retreiving existing log"));
    }
    handLogToMainWindow(name, ui::form<Kestrion>()->CallSign);
    ui::unload(this);
}

void NewLogF::Command3_Click()
{
    ChooserPending = kFalse;
    ui::form<Directory>()->Show();
}

void NewLogF::Control_MouseDown(QWidget* control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (control == Command1)
        SpeechEcho(QStringLiteral("Close"));
    else if (control == Command2)
        SpeechEcho(QStringLiteral("Create log"));
    else if (control == Command3)
        SpeechEcho(QStringLiteral("File Lookup"));
    else if (control == Text1 && !Text1->text().isEmpty())
        SpeechEcho(Text1->text());
}

bool NewLogF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        Control_MouseDown(qobject_cast<QWidget*>(watched), 2);
    return ui::Form::eventFilter(watched, event);
}

// ---- Save File ----------------------------------------------------------------------------

SaveAS::SaveAS()
{
    setObjectName(QStringLiteral("SaveAS"));
    setCaption(QStringLiteral("Save File"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("File Name:"), this);
    Save_File = new QLineEdit(this);
    Save_File->setObjectName(QStringLiteral("Save_File"));
    Save_File->setAccessibleName(QStringLiteral("File Name:"));
    label->setBuddy(Save_File);
    Command1 = makeButton(this, "Command1", QStringLiteral("Store File"));
    Command2 = makeButton(this, "Command2", QStringLiteral("Close"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(Save_File, 0, 1);
    grid->addWidget(Command1, 1, 0);
    grid->addWidget(Command2, 1, 1);
    connect(Command1, &QPushButton::clicked, this, &SaveAS::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SaveAS::Command2_Click);
    for (QWidget* w : std::initializer_list<QWidget*>{Save_File, Command1, Command2})
        w->installEventFilter(this);
    resize(ui::toPixels(5000), sizeHint().height());
}

SaveAS::~SaveAS()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Save_File, Command1, Command2})
        w->removeEventFilter(this);
}

void SaveAS::UnloadMe() { ui::unload(this); }
void SaveAS::Command2_Click() { ui::unload(this); }

void SaveAS::Command1_Click()
{
    const auto say = [](const QString& text) {
        speak(text);
        ui::msgBox(text);
    };
    if (Save_File->text().contains(u'.')) {
        say(QStringLiteral("Do not include an extent. the '.txt' extent is automatically added to the end of your file "
                           "name."));
        return;
    }
    if (Save_File->text().isEmpty()) {
        say(QStringLiteral("Please enter a File Name."));
        return;
    }
    Save_File->setText(Save_File->text() + QStringLiteral(".txt"));
    const QString name = Save_File->text();
    if (QFileInfo::exists(name)) {
        speak(QStringLiteral("File exists. Do you wish to continue? Enter Y or N"));
        if (ui::msgBox(QStringLiteral("File exists. Do you wish to continue?"),
                       ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2)
            != ui::vbYes)
            return;
    }
    QString error;
    const QString text = ui::form<Kestrion>()->Send_Box->toPlainText() + QStringLiteral("\r\n");
    if (!platform::writeFileAtomic(name, platform::toFileText(text), &error)) {
        ui::msgBox(QStringLiteral("Error 42 ") + error);
        return;
    }
    Hide();
    ui::unload(this);
}

void SaveAS::Control_MouseDown(QWidget* control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (control == Command1)
        SpeechEcho(QStringLiteral("Store File"));
    else if (control == Command2)
        SpeechEcho(QStringLiteral("Close"));
    else if (control == Save_File && !Save_File->text().isEmpty())
        SpeechEcho(Save_File->text());
}

bool SaveAS::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        Control_MouseDown(qobject_cast<QWidget*>(watched), 2);
    return ui::Form::eventFilter(watched, event);
}
