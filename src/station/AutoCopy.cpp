#include "station/AutoCopy.h"

#include "core/Kestrion.h"
#include "core/startup/PosFile.h"
#include "log/LogDatabase.h"
#include "log/LogFiles.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/PostgresAddress.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"

#include <QEvent>
#include <QFileInfo>

namespace autobackup {

namespace {

QString replacedNoCase(QString text, const QString& what, const QString& with)
{
    return text.replace(what, with, Qt::CaseInsensitive);
}

} // namespace

std::array<FilePair, 3> filePairs(const QString& source, const QString& destination)
{
    const FilePair log{source, destination};
    const FilePair lock{replacedNoCase(source, QStringLiteral(".LG"), QStringLiteral(".LDB")),
                        replacedNoCase(destination, QStringLiteral(".LG"), QStringLiteral(".LDB"))};
    const FilePair score{replacedNoCase(lock.from, QStringLiteral(".LDB"), QStringLiteral(".SCR")),
                         replacedNoCase(lock.to, QStringLiteral(".LDB"), QStringLiteral(".SCR"))};
    return {log, lock, score};
}

QString backUp(const QString& source, const QString& destination, const QString& logInUse)
{
    if (platform::pg::isServerAddress(source))
        return ServerLogNotCopied;
    const auto pairs = filePairs(source, destination);
    try {
        logfiles::backUpLog(pairs[0].from, pairs[0].to, logInUse);
    } catch (const platform::RuntimeError& e) {
        // The destination is a log in use: neither it nor its score file is
        // touched.
        if (e.number() == platform::dberr::FileInUse)
            return e.description();
        // A missing log or destination folder: this copy is passed over.
    }
    // Without ".LG" in the names every pair is the log itself, which only
    // the engine's copy may write.
    const FilePair& score = pairs[2];
    if (score.from != pairs[0].from && score.to != pairs[0].to && platform::existsNoCase(score.from))
        logfiles::copyFileOver(platform::resolveCase(score.from), score.to);
    return {};
}

} // namespace autobackup

using lookupui::place;

AutoCopy::AutoCopy()
{
    setObjectName(QStringLiteral("AutoCopy"));
    setWindowTitle(QStringLiteral("Auto Backup"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Source:"));
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Source"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Destinatioin:"));
    Text3 = lookupui::textBox(this, "Text3", QStringLiteral("Destination"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Export every                seconds"));
    Label2->setAccessibleName(QStringLiteral("Export every seconds"));
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("Backup every seconds"));
    Text4 = lookupui::textBox(this, "Text4", QStringLiteral("Status"));
    Check1 = lookupui::checkBox(this, "Check1", QStringLiteral("Start Backup Process"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    place(Label1, 120, 120, 1000, 255);
    place(Text1, 1200, 90, 4575, 285);
    place(Label3, 120, 480, 1000, 255);
    place(Text3, 1200, 450, 4575, 285);
    place(Label2, 120, 840, 3000, 255);
    place(Text2, 1050, 810, 510, 285);
    place(Check1, 3240, 840, 2535, 255);
    place(Text4, 120, 1200, 5655, 285);
    place(Command1, 2400, 1560, 1095, 315);
    // The period box sits inside its label's caption.
    Text2->raise();
    resize(ui::toPixels(5895), ui::toPixels(2000));
    setTabOrder(Text1, Text3);
    setTabOrder(Text3, Text2);
    setTabOrder(Text2, Check1);
    setTabOrder(Check1, Text4);
    setTabOrder(Text4, Command1);

    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &ui::Timer::Tick, this, &AutoCopy::Timer1_Timer);
    connect(Check1, &ui::CheckBox::Click, this, &AutoCopy::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &AutoCopy::Command1_Click);
    Text1->installEventFilter(this);
    Text3->installEventFilter(this);
}

bool AutoCopy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == Text1)
            Text1_LostFocus();
        else if (watched == Text3)
            Text3_LostFocus();
    }
    return ui::Form::eventFilter(watched, event);
}

void AutoCopy::Form_Load()
{
    posfile::Reader file(QStringLiteral("AutoCopy.ini"), posfile::Profile::Shared);
    for (QLineEdit* box : {Text1, Text3, Text2}) {
        if (file.atEnd())
            break;
        box->setText(file.text());
    }
    CpyNr = 0;
}

void AutoCopy::Form_Unload(int& cancel)
{
    (void)cancel;
    posfile::write(QStringLiteral("AutoCopy.ini"), {Text1->text(), Text3->text(), Text2->text()},
                   posfile::Profile::Shared);
}

void AutoCopy::Check1_Click()
{
    if (!Check1->isChecked())
        return;
    const double period = conv::Val(Text2->text());
    if (period == 0) {
        ui::msgBox(QStringLiteral("Please enter the backup increment"));
        Check1->setValue(0);
        return;
    }
    BackupTicks = period - 2;
    RefusalShown = false;
}

void AutoCopy::Timer1_Timer()
{
    if (!Check1->isChecked())
        return;
    try {
        BackupTicks += 1;
        if (conv::Val(Text2->text()) > BackupTicks)
            return;
        BackupTicks = 0;
        // The copy runs here, in the tick: no later tick can start a second
        // backup into the same files while this one writes.
        const Kestrion* k = ui::ifLoaded<Kestrion>();
        const QString note = autobackup::backUp(Text1->text(), Text3->text(),
                                                k ? logdb::logFileName(k->UsingDataBase->text().trimmed()).value_or(QString())
                                                  : QString());
        if (!note.isEmpty()) {
            Text4->setText(note);
            if (note != autobackup::ServerLogNotCopied && !RefusalShown) {
                RefusalShown = true;
                ui::msgBox(QStringLiteral("No backup was made: ") + note + u'.');
            }
            return;
        }
        CpyNr += 1;
        Text4->setText(QStringLiteral("Copy #") + conv::Str(CpyNr).trimmed() + QStringLiteral(" was made"));
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
}

void AutoCopy::Command1_Click() { ui::unload<AutoCopy>(); }

void AutoCopy::Text1_LostFocus()
{
    const QString typed = Text1->text();
    if (typed.isEmpty() || (platform::existsNoCase(typed) && QFileInfo(platform::resolveCase(typed)).isFile()))
        return;
    Text1->setText(QString());
    ui::msgBox(typed + QStringLiteral(" Not Found"));
}

void AutoCopy::Text3_LostFocus()
{
    const QString typed = Text3->text();
    if (!typed.isEmpty() && !typed.contains(QStringLiteral(".LG"), Qt::CaseInsensitive))
        Text3->setText(typed + QStringLiteral(".LG"));
}
