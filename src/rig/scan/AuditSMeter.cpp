// The S-meter audit window and its file.
#include "rig/scan/AuditSMeter.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/Desktop.h"
#include "rig/window/RIGform.h"
#include "ui/Pause.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QVBoxLayout>
#include <cmath>

namespace {

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
}

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    place(b, left, top, width, height);
    return b;
}

QFrame* lamp(QWidget* parent, const QString& name, int left, int top)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setAccessibleName(name);
    place(f, left, top, 330, 240);
    f->setStyleSheet(QStringLiteral("background-color: red; border: 1px solid black; border-radius: %1px;")
                         .arg(ui::toPixels(120)));
    f->hide();
    return f;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

AuditSMeter::AuditSMeter()
{
    setObjectName(QStringLiteral("AuditSMeter"));
    setCaption(QStringLiteral("Audit S Meter"));
    lookupui::useDialogFont(this);

    MenuBar = new QMenuBar(this);
    HP = MenuBar->addAction(QStringLiteral("Help"));
    connect(HP, &QAction::triggered, this, [this] { HP_Click(); });
    auto* area = new QWidget(this);
    area->setFixedSize(ui::toPixels(4260), ui::toPixels(3180));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(MenuBar);
    layout->addWidget(area);

    auto* heading = new ui::Label(QStringLiteral("Write out S Meter reading at each defined interval"), area);
    place(heading, 180, 90, 3690, 300);
    place(new ui::Label(QStringLiteral("File Name:"), area), 60, 630, 1080, 255);
    Text1 = new QLineEdit(area);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("File Name"));
    place(Text1, 1170, 570, 2835, 375);
    place(new ui::Label(QStringLiteral("Interval"), area), 300, 1305, 860, 255);
    Text2 = new QLineEdit(QStringLiteral("6000"), area);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(QStringLiteral("Interval in seconds"));
    place(Text2, 1185, 1245, 1110, 360);
    place(new ui::Label(QStringLiteral("seconds"), area), 2370, 1305, 900, 255);
    Command5 = button(area, QStringLiteral("Write to file"), 885, 1860, 1125, 315);
    Shape1 = lamp(area, QStringLiteral("Shape1"), 2325, 1905);
    Command6 = button(area, QStringLiteral("Append to file"), 870, 2355, 1125, 315);
    Shape2 = lamp(area, QStringLiteral("Shape2"), 2325, 2400);
    Command8 = button(area, QStringLiteral("Close File"), 2895, 1845, 1050, 315);
    Command7 = button(area, QStringLiteral("Display File"), 2925, 2340, 1050, 315);
    Command1 = button(area, QStringLiteral("Close"), 2940, 2790, 1050, 315);

    QWidget* order[] = {Command8, Command7, Command6, Command5, Text2, Text1, Command1};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void AuditSMeter::Form_Load()
{
    if (!ShuttingDown)
        Module1::SetTopMost(this, -1);
}

// ---- the line and the file ----

QString AuditSMeter::meterFigure(double gauge)
{
    if (gauge < 1)
        return QStringLiteral("0");
    return QString::number(static_cast<long long>(std::floor(gauge / 21)));
}

QByteArray AuditSMeter::auditLine()
{
    QString date, time;
    if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
        date = k->GMTdate->Caption();
        time = k->GMT->Caption();
    } else {
        // No main window (a test): the same forms from the clock.
        const QDateTime utc = ui::clock().utcNow();
        date = twoDigits(utc.date().month()) + u'/' + twoDigits(utc.date().day()) + u'/'
               + QString::number(utc.date().year());
        time = twoDigits(utc.time().hour()) + u':' + twoDigits(utc.time().minute()) + u':'
               + twoDigits(utc.time().second());
    }
    const RIGform* rig = ui::ifLoaded<RIGform>();
    const QString figure = meterFigure(rig ? rig->Gauge1Value() : 0);
    return (date + u' ' + time + u' ' + figure + QStringLiteral("\r\n")).toLatin1();
}

void AuditSMeter::closeAuditFile()
{
    if (AuditFile)
        AuditFile->close();
    AuditFile.reset();
}

bool AuditSMeter::writeAuditLine()
{
    if (!AuditFile || !AuditFile->isOpen())
        return false;
    const QByteArray line = auditLine();
    return AuditFile->write(line) == line.size() && AuditFile->flush();
}

bool AuditSMeter::openAuditFile(const QString& name, bool append)
{
    closeAuditFile();
    auto file = std::make_shared<QFile>(name);
    const QIODevice::OpenMode mode = append ? QIODevice::WriteOnly | QIODevice::Append
                                            : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file->open(mode)) {
        ui::msgBox(QStringLiteral("The file ") + name + QStringLiteral(" cannot be opened: ") + file->errorString());
        return false;
    }
    AuditFile = std::move(file);
    return true;
}

// ---- buttons ----

void AuditSMeter::Command5_Click() { startAudit(false); }

void AuditSMeter::Command6_Click() { startAudit(true); }

void AuditSMeter::startAudit(bool append)
{
    const QString name = Text1->text();
    if (name.isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter a filename."));
        return;
    }
    const QString question = append ? QStringLiteral(" exists. Would you like to append to it")
                                    : QStringLiteral(" exists. Would you like to overwrite it");
    // No leaves the file and any audit already running.
    if (QFileInfo::exists(name) && ui::msgBox(name + question, ui::vbYesNo) == ui::vbNo)
        return;
    if (!openAuditFile(name, append))
        return;
    (append ? Shape2 : Shape1)->show();
    writeAuditLine();
}

void AuditSMeter::Command7_Click()
{
    const QString name = Text1->text();
    if (name.isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter a filename"));
        return;
    }
    if (!QFileInfo::exists(name)) {
        ui::msgBox(name + QStringLiteral(" does not exist"));
        return;
    }
    closeAuditFile();
    ui::msgBox(QStringLiteral(
        "Once you have read the file, close it then click 'Append to File' to continue writing to the same file."));
    Shape1->hide();
    Shape2->hide();
    const QString path = QFileInfo(name).absoluteFilePath();
    const qint64 started = startViewer ? startViewer(path) : platform::Desktop::openInEditor(path, TextEditorProgram);
    if (started == 0)
        ui::msgBox(QStringLiteral("Could not open ") + name);
}

void AuditSMeter::Command8_Click()
{
    closeAuditFile();
    Shape1->hide();
    Shape2->hide();
}

void AuditSMeter::Command1_Click() { ui::unload(this); }

void AuditSMeter::HP_Click()
{
    ui::msgBox(
        QStringLiteral("This window is for tracking the noise level over a period of time. ")
        + QStringLiteral("Enter a text file name in the field 'File Name', with a path if you like; a bare name goes "
                         "to the program's folder. ")
        + QStringLiteral("Now enter a number in the interval field in seconds. I.E. every fifteen minutes would be 900 "
                         "seconds. ")
        + QStringLiteral("Click 'Write to file' to start: the S meter reading is then written with the date and time "
                         "at every interval. 'Display File' closes the file and opens it in the text editor. ")
        + QStringLiteral("Since the file had to be closed to be displayed, click 'Append to file' to go on writing to "
                         "the same file."));
}

// ---- the tick's part ----

void AuditSMeter::AuditTick(double& elapsed)
{
    if (!Module::IsFormVisible(this) || (Shape1->isHidden() && Shape2->isHidden()))
        return;
    elapsed += 0.1;
    // Tenths added up in binary fall just short of whole seconds (ten of
    // them make 0.9999...): a hair's tolerance keeps the interval exact.
    if (elapsed + 1e-9 < conv::Val(Text2->text()))
        return;
    elapsed = 0;
    // A line that cannot be written is passed over; the audit goes on.
    writeAuditLine();
}
