#include "interchange/LogFileWindow.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "interchange/FileWindowSupport.h"
#include "lookup/LookupControls.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

LogFileWindow::LogFileWindow(const Shape& shape)
{
    setObjectName(QString::fromLatin1(shape.name));
    setWindowTitle(shape.caption);
    setAccessibleName(shape.caption);
    lookupui::useDialogFont(this);
    auto* layout = new QVBoxLayout(this);

    waitLabel_ = lookupui::label(this, shape.waitLabel, QStringLiteral("Please Wait"));
    waitLabel_->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: %1pt;").arg(shape.waitPoints));
    waitLabel_->setAlignment(Qt::AlignCenter);
    waitLabel_->hide();
    layout->addWidget(waitLabel_);

    Label2 = lookupui::label(this, "Label2", QStringLiteral("Enter the file name including the extension"));
    layout->addWidget(Label2);
    auto* nameRow = new QHBoxLayout;
    Label1 = lookupui::label(this, "Label1", QStringLiteral("File Name:"));
    FlName = lookupui::textBox(this, "FlName", QStringLiteral("File Name:"));
    Label1->setBuddy(FlName);
    nameRow->addWidget(Label1);
    nameRow->addWidget(FlName, 1);
    layout->addLayout(nameRow);
    if (!shape.information.isEmpty()) {
        QLabel* info = lookupui::label(this, "Label3", shape.information);
        info->setWordWrap(true);
        layout->addWidget(info);
    }

    auto* buttons = new QHBoxLayout;
    buttonRow_ = buttons;
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Write File"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Edit File"));
    CloseF = lookupui::button(this, "CloseF", QStringLiteral("Close"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(CloseF);
    layout->addLayout(buttons);
    // Tab goes in reading order: the name, then the buttons left to right.
    setTabOrder(FlName, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, CloseF);

    connect(Command1, &QPushButton::clicked, this, &LogFileWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &LogFileWindow::Command2_Click);
    connect(CloseF, &QPushButton::clicked, this, &LogFileWindow::CloseF_Click);
    watched_ = {FlName, Command1, Command2, CloseF};
    for (QWidget* w : watched_) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
}

LogFileWindow::~LogFileWindow()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

void LogFileWindow::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, true);
    FlName->setText(proposedName());
    // The window opens on what it is for: Write File, the name offered.
    Command1->setFocus();
}

void LogFileWindow::UnloadMe() { ui::unload(this); }

void LogFileWindow::CloseF_Click() { ui::unload(this); }

void LogFileWindow::Command1_Click()
{
    const QString name = FlName->text();
    if (name.isEmpty()) {
        MessageText = QStringLiteral("Please enter a file name.");
        SpeechEcho(MessageText);
        ui::msgBox(MessageText);
        return;
    }
    if (!filewindow::confirmOverwrite(name))
        return;
    QPointer<LogFileWindow> self(this);
    waitLabel_->show();
    beforeWriting();
    CreateFile();
    if (!self)
        return;
    afterWriting();
    waitLabel_->hide();
    filewindow::refreshSharedLog();
}

void LogFileWindow::Command2_Click() { filewindow::editFile(FlName->text()); }

void LogFileWindow::Control_MouseDown(const QString& control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (control == QLatin1String("CloseF"))
        SpeechEcho(QStringLiteral("Close"));
    else if (control == QLatin1String("Command1"))
        SpeechEcho(QStringLiteral("Write File"));
    else if (control == QLatin1String("FlName") && !FlName->text().isEmpty())
        SpeechEcho(filewindow::spelledFileName(FlName->text()));
}

void LogFileWindow::Control_MouseMove(const QString& control)
{
    if (!DisplayPrompts)
        return;
    if (control == QLatin1String("Command1"))
        Command1->setToolTip(QStringLiteral("Write the file from the log"));
    else if (control == QLatin1String("Command2"))
        Command2->setToolTip(QStringLiteral("Open the written file in the text editor"));
    else if (control == QLatin1String("FlName"))
        FlName->setToolTip(QStringLiteral("The file name including the extension"));
}

bool LogFileWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        Control_MouseDown(name, ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        Control_MouseMove(name);
        break;
    default:
        break;
    }
    return ui::Form::eventFilter(watched, event);
}
