#include "dialogs/AboutFrm.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/StartupState.h"
#include "dialogs/HelpForm.h"
#include "dialogs/UpdateCheck.h"
#include "entry/EntryKeys.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "lookup/LookupControls.h"
#include "platform/Desktop.h"
#include "platform/Errors.h"
#include "platform/comms/Http.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

using lookupui::place;

namespace {

// The largest digest file and version reply looked at.
constexpr qint64 kSmallAnswerCap = 64 * 1024;

platform::http::TextLimits checkLimits(double timeLimit)
{
    platform::http::TextLimits limits;
    limits.idle = [] { ui::clock().waitForEvents(0.05); };
    limits.seconds = [] { return ui::monotonicSeconds(); };
    limits.timeLimit = timeLimit;
    limits.cap = kSmallAnswerCap;
    return limits;
}

} // namespace

AboutFrm::AboutFrm()
{
    setObjectName(QStringLiteral("AboutFrm"));
    setWindowTitle(QStringLiteral("About"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Start = [](const QString& program, const QStringList& arguments) {
        return platform::Desktop::startProgram(program, arguments);
    };
    EndProgram = [] {
        if (Kestrion* k = ui::ifLoaded<Kestrion>())
            ui::unload(k);
    };
    Label1 = lookupui::label(this, "Label1", aboutText());
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Latest Version:"));
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Latest Version:"));
    Text1->setReadOnly(true);
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Check latest version on WEB"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Install Latest Update"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral("What changes were made in latest revision?"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Speak"));
    Command6 = lookupui::button(this, "Command6", QStringLiteral("Donate"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Close"));
    place(Label1, 240, 120, 5400, 1500);
    place(Label2, 240, 1740, 1300, 255);
    place(Text1, 1560, 1710, 4080, 315);
    place(Command1, 240, 2160, 5400, 375);
    place(Command3, 240, 2620, 5400, 375);
    place(Command4, 240, 3080, 5400, 375);
    place(Command5, 240, 3540, 1700, 375);
    place(Command6, 2090, 3540, 1700, 375);
    place(Command2, 3940, 3540, 1700, 375);
    resize(ui::toPixels(5880), ui::toPixels(4080));
    QWidget* order[] = {Text1, Command1, Command3, Command4, Command5, Command6, Command2};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, &AboutFrm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &AboutFrm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &AboutFrm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &AboutFrm::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &AboutFrm::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &AboutFrm::Command6_Click);
    Label1->installEventFilter(this);
    Text1->installEventFilter(this);
}

AboutFrm::~AboutFrm()
{
    Label1->removeEventFilter(this);
    Text1->removeEventFilter(this);
}

QString AboutFrm::aboutText()
{
    return QStringLiteral("Your QVK32 Version is ") + ProgramVersion + QStringLiteral("\r\n") +
           QStringLiteral("QVK, a contest station program for Linux, written by the QVK project.") +
           QStringLiteral("\n") +
           (UpdateServer.trimmed().isEmpty() ? QStringLiteral("No update server is set (UPDATESERVER=).")
                                             : QStringLiteral("Updates from ") + UpdateServer.trimmed()) +
           QStringLiteral("\n\n") + QStringLiteral("To update you can simply click on the update button below.");
}

void AboutFrm::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    Label1->setText(aboutText());
}

void AboutFrm::transferState(int state, const QString& response)
{
    if (InpScreen* entry = ui::ifLoaded<InpScreen>()) {
        entry->Inet1_StateChanged(state, response);
        return;
    }
    bool known = false;
    const QString text = entrykeys::transferStateText(state, response, &known);
    if (known)
        Text1->setText(text);
}

void AboutFrm::DownloadFile(const QString& address, const QString& localFile)
{
    (void)localFile;
    try {
        ui::DoEvents();
        transferState(3);
        const platform::http::TextAnswer answer = platform::http::fetchText(address, checkLimits(CheckTimeLimit));
        if (answer.timedOut)
            return; // no answer in time: the check ends quietly
        if (!answer.complete) {
            transferState(11);
        } else {
            transferState(12, QString::fromLatin1(answer.body.left(1024)));
        }
        const std::optional<QString> line = update::firstLine(Text1->text());
        if (!line) {
            // Too short to be a version: what is left of the first line stays shown.
            QString text = Text1->text();
            for (QChar end : {QLatin1Char('\r'), QLatin1Char('\n')})
                if (const qsizetype at = text.indexOf(end); at >= 0)
                    text.truncate(at);
            Text1->setText(text);
            return;
        }
        Text1->setText(*line);
        if (!update::offered(*line, ProgramVersion))
            return;
        if (ui::msgBox(QStringLiteral("Version ") + *line + QStringLiteral(" is available. Would you like to download it?"),
                       ui::vbYesNo) == ui::vbYes)
            DWN();
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromLocal8Bit(e.what()));
    }
}

void AboutFrm::DWN()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::DoEvents();
    try {
        const QString base = UpdateServer.trimmed();
        if (base.isEmpty()) {
            ui::msgBox(QStringLiteral("No update server is set (UPDATESERVER=), so there is no update to fetch."));
        } else {
            WaitWindow(QStringLiteral("  Downloading Please Wait"));
            const bool started = fetchAndStart(base);
            CloseWaitWindow();
            QApplication::restoreOverrideCursor();
            if (started)
                EndProgram();
            return;
        }
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromLocal8Bit(e.what()));
    }
    CloseWaitWindow();
    QApplication::restoreOverrideCursor();
}

bool AboutFrm::fetchAndStart(const QString& base)
{
    const QString refused = platform::http::refusal(base + QStringLiteral("/qvkupdate"));
    if (!refused.isEmpty()) {
        ui::msgBox(refused, ui::vbOKOnly, QStringLiteral("Download Error"));
        return false;
    }
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/qvkupdate-XXXXXX"));
    if (!folder.isValid()) {
        ui::msgBox(QStringLiteral("No folder could be made for the update."));
        return false;
    }
    const QString program = folder.filePath(QStringLiteral("qvkupdate"));
    if (!ui::form<Kestrion>()->DownloadFile(base + QStringLiteral("/qvkupdate"), program))
        return false;
    const platform::http::TextAnswer digestFile =
        platform::http::fetchText(base + QStringLiteral("/qvkupdate.sha256"), checkLimits(CheckTimeLimit));
    const std::optional<QByteArray> digest =
        digestFile.complete ? update::publishedDigest(digestFile.body) : std::nullopt;
    QFile file(program);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    if (!digest || !update::matchesDigest(bytes, *digest)) {
        ui::msgBox(!digest ? QStringLiteral("The update was not started: its digest (qvkupdate.sha256) could not be "
                                            "read from the update server.")
                           : QStringLiteral("The update was not started: it does not match the digest the update "
                                            "server publishes for it."),
                   ui::vbOKOnly, QStringLiteral("Update"));
        return false;
    }
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (Start(program, {QDir::currentPath()}) == 0) {
        ui::msgBox(QStringLiteral("The update program could not be started."), ui::vbOKOnly, QStringLiteral("Update"));
        return false;
    }
    // The update program runs from the folder after this program has ended.
    folder.setAutoRemove(false);
    return true;
}

void AboutFrm::Command1_Click()
{
    const QString base = UpdateServer.trimmed();
    if (base.isEmpty()) {
        ui::msgBox(QStringLiteral("No update server is set (UPDATESERVER=), so there is no version to check."));
        return;
    }
    DownloadFile(base + QStringLiteral("/VERSION.TXT"), QStringLiteral("VERSION.TXT"));
}

void AboutFrm::Command2_Click() { ui::unload(this); }

void AboutFrm::Command3_Click()
{
    if (ui::msgBox(QStringLiteral("Do you want to download and install the latest update?"), ui::vbYesNo) == ui::vbYes)
        DWN();
}

void AboutFrm::Command4_Click() { ui::form<LatestChanges>()->Show(); }

void AboutFrm::Command5_Click() { ui::form<TTSSetup>()->SPKBX->setText(Label1->text()); }

void AboutFrm::Command6_Click()
{
    if (DonationAddress.isEmpty()) {
        ui::msgBox(QStringLiteral("No donation page is set."));
        return;
    }
    Module::OpenURL(DonationAddress);
}

void AboutFrm::Label1_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(Label1->text());
}

void AboutFrm::Text1_MouseDown(int button)
{
    if (button != 2 || !SpeechOn)
        return;
    Text1->setEnabled(false);
    SpeechEcho(QStringLiteral("Latest Version = ") + Text1->text());
    const double start = ui::monotonicSeconds();
    while (ui::monotonicSeconds() - start < 1)
        ui::clock().waitForEvents(0.05);
    Text1->setEnabled(true);
    Text1->setFocus();
}

bool AboutFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const int button = ui::buttonCode(static_cast<QMouseEvent*>(event)->button());
        if (watched == Label1)
            Label1_MouseDown(button);
        else if (watched == Text1)
            Text1_MouseDown(button);
    }
    return ui::Form::eventFilter(watched, event);
}
