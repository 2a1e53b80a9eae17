// The file chooser's "Go F2": what it does with the chosen file, purpose by
// purpose, and the log copy, delete and repair and the text file load and
// send that it runs.
#include "interchange/Directory.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/adif/ImpADIF.h"
#include "interchange/LogToolWindows.h"
#include "interchange/cabrillo/MergeC.h"
#include "interchange/NewContestF.h"
#include "interchange/TextFileSend.h"
#include "log/LogFiles.h"
#include "log/LogView.h"
#include "modes/ModeWindows.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/db/PostgresAddress.h"
#include "platform/comms/Socket.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "sending/Phrases.h"
#include "sending/VoiceKey.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <climits>

namespace {

bool yes(const QString& question) { return ui::msgBox(question, ui::vbYesNo) == ui::vbYes; }

void tell(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
    ui::msgBox(text);
}

// The digital-mode window's modem as the text send sees it.
class ModemHost : public textfile::ModemSendHost
{
public:
    void setTransmit(bool on) override { modem().SetProperty(14, on); }
    void queue(const QString& line) override { modem().Invoke(62, line); }
    int waiting() override { return modem().Property(35).toInt(); }
    void markSent() override { modem().SetProperty(20, true); }
    void forward(const QString& line) override
    {
        if (ClientMode && ui::isLoaded<RIGform>() && ui::form<RIGform>()->Winsock2->State() == 7)
            ui::form<RIGform>()->SendDigital(line);
    }
    bool stopRequested() override { return ui::form<Kestrion>()->SendBox->text() == QLatin1String("ESC"); }
    void clearStop() override { ui::form<Kestrion>()->SendBox->clear(); }
    double secondsSinceMidnight() override { return ui::secondsSinceMidnight(); }
    void yield() override { ui::DoEvents(); }
    void report(const QString& description) override { ui::msgBox(chooserErrorText(description)); }

private:
    ModemControl& modem() { return ui::form<QVKVARIF>()->MMVARI; }
};

QString describe(const std::exception& e)
{
    if (const auto* r = dynamic_cast<const platform::RuntimeError*>(&e))
        return r->description();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

void handLogToMainWindow(const QString& name, QWidget* next)
{
    Kestrion* k = ui::form<Kestrion>();
    k->UsingDataBase->setText(name);
    k->UsingDataBase->setFocus();
    const bool boxFocused = k->UsingDataBase->hasFocus();
    if (boxFocused && next)
        next->setFocus();
    if (!boxFocused || k->UsingDataBase->hasFocus()) {
        k->UsingDataBase_GotFocus();
        k->UsingDataBase_LostFocus();
    }
}

void Directory::errorBox(const QString& description) { ui::msgBox(chooserErrorText(description)); }

bool Directory::pickedAtStart(const QString& log)
{
    if (!LogChoiceAtStart)
        return false;
    // The start-up waits for the name and opens the log itself.
    LogChoiceAtStart = kFalse;
    ui::form<Kestrion>()->UsingDataBase->setText(log);
    ui::unload(this);
    return true;
}

void Directory::ServerAddress_Enter()
{
    const QString typed = ServerAddress->text().trimmed();
    if (typed.isEmpty()) {
        tell(QStringLiteral("Please type the address of a log on a server, or choose a file."));
        return;
    }
    if (!platform::pg::parseAddress(typed)) {
        tell(QStringLiteral("\"") + platform::pg::withoutPassword(typed)
             + QStringLiteral("\" is no address of a log on a server. Write it as "
                              "postgresql://user@host:port/database (the port may be left out)."));
        return;
    }
    NewContestPending = kFalse;
    if (pickedAtStart(typed))
        return;
    if (Module::IsFormVisible<NewLogF>())
        ui::unload<NewLogF>();
    QPointer<Directory> self(this);
    try {
        openLog(typed);
    } catch (const std::exception& e) {
        errorBox(describe(e));
    }
    if (self)
        commonTail();
}

void Directory::Command2_Click()
{
    const QString word = FSource->text();
    const QString name = chosenName();
    if (choosesLogToOpen() && (addressChosen_ || name.isEmpty()) && !ServerAddress->text().trimmed().isEmpty()) {
        ServerAddress_Enter();
        return;
    }
    if (name.isEmpty()) {
        // Without a chosen file there is nothing to act on: the folder is
        // never taken for the file.
        tell(QStringLiteral("Please choose a file first."));
        return;
    }
    QPointer<Directory> self(this);
    SetupKey.clear();
    if (word == QLatin1String("SAVESET")) {
        // The chooser closes when the replay returns; a replay asked for
        // while one runs is refused and the chooser stays.
        if (!ui::form<RIGform>()->SetupReplayRunning) {
            try {
                GetSetup();
            } catch (const std::exception& e) {
                errorBox(describe(e));
            }
            if (self)
                ui::unload(self.data());
        }
        return;
    }
    NewContestPending = kFalse;
    if (pickedAtStart(name))
        return;
    if (DeleteLogRequest) {
        deleteLog();
        return;
    }
    if (ChooserCopyMode) {
        copyLog();
        return;
    }
    if (ChooserRepairMode) {
        repairLog();
        return;
    }
    if (Module::IsFormVisible<NewLogF>())
        ui::unload<NewLogF>();
    for (int n = 0; n < 10; ++n)
        if (word == QStringLiteral("CBR%1").arg(n)) {
            ui::form<MergeC>()->InputFile[size_t(n)]->setText(fullPath());
            ui::unload(this);
            return;
        }
    if (word == QLatin1String("ADI")) {
        ui::form<ImpADIF>()->FlName->setText(fullPath());
        ui::unload(this);
        return;
    }
    try {
        if (word.isEmpty()) {
            // A log of the program's folder is named alone, as the program
            // opens its files by name; a log elsewhere by its full path.
            const bool here = QFileInfo(folder()).absoluteFilePath() == QDir::current().absolutePath();
            openLog(here ? chosenName() : fullPath());
        } else if (word == QLatin1String("wav")) {
            ui::form<VoiceKey>()->RecordFile->setText(fullPath());
        } else if (word == QLatin1String("xtx")) {
            // The set's name is the file's name before ".xtx", in any case.
            const qsizetype at = name.toUpper().indexOf(QLatin1String("XTX"));
            QString set = at > 0 ? name.left(at - 1) : QString();
            Phrases* phrases = ui::form<Phrases>();
            phrases->FileName1->setText(set);
            phrases->RetIt(set);
            phrases->activateWindow();
        } else if (word == QLatin1String("txt")) {
            textFile();
            return;
        }
    } catch (const std::exception& e) {
        errorBox(describe(e));
    }
    if (self)
        commonTail();
}

void Directory::commonTail()
{
    if (Module::IsFormVisible<NewContestF>())
        ui::unload<NewContestF>();
    ui::unload(this);
}

void Directory::openLog(const QString& log)
{
    hide();
    Kestrion* k = ui::form<Kestrion>();
    QWidget* next = k->Command11.has(9) ? k->Command11[9] : nullptr;
    // The main window waits for another log when the log its box names could
    // not be opened (its view shows none of it): the chosen log goes to it
    // before the contest page shows, since showing that page lists the log
    // the box names.
    if (!k->Data1->holdsListing() || k->Data1->databaseName() != platform::resolveCase(k->UsingDataBase->text().trimmed())) {
        handLogToMainWindow(log, next);
        k->SSTab1->setCurrentIndex(2);
    } else {
        k->SSTab1->setCurrentIndex(2);
        handLogToMainWindow(log, next);
    }
    // The next call is typed into the entry screen's call field.
    if (Module::IsFormVisible<InpScreen>()) {
        InpScreen* entry = ui::form<InpScreen>();
        entry->activateWindow();
        entry->raise();
        entry->ECall->setFocus();
    }
}

void Directory::deleteLog()
{
    const QString name = chosenName();
    const QString path = fullPath();
    if (!yes(QStringLiteral("Are you sure you want to delete ") + name)) {
        ui::unload(this);
        return;
    }
    DeleteLogRequest = kFalse;
    if (!logfiles::isLogName(name)) {
        ui::msgBox(QStringLiteral("This feature can only delete QVK logs"));
    } else if (logfiles::sameLog(path, ui::form<Kestrion>()->UsingDataBase->text())) {
        ui::msgBox(QStringLiteral("You can not delete the log that is acitve"));
    } else {
        try {
            for (const QString& failure : logfiles::deleteLog(path))
                errorBox(failure);
        } catch (const std::exception& e) {
            errorBox(describe(e));
        }
    }
    ui::unload(this);
}

void Directory::copyLog()
{
    const QString name = chosenName();
    const QString path = fullPath();
    if (!yes(QStringLiteral("Are you sure you want to copy ") + name)) {
        ui::unload(this);
        return;
    }
    ChooserCopyMode = kFalse;
    if (!logfiles::isLogName(name)) {
        ui::msgBox(QStringLiteral("This feature can only copy QVK logs"));
        ui::unload(this);
        return;
    }
    const QString typed = ui::inputBox(QStringLiteral("Enter the path\\file name"), QStringLiteral("Path\\File Name"))
                              .trimmed();
    if (typed.isEmpty())
        return; // the chooser stays open
    if (platform::pg::isServerAddress(typed)) {
        ui::msgBox(QStringLiteral("A log on a database server is not copied as a file. Use the server's own backup."));
        ui::unload(this);
        return;
    }
    const QString target = logfiles::copyTarget(typed);
    if (logfiles::sameLog(target, ui::form<Kestrion>()->UsingDataBase->text())) {
        ui::msgBox(QStringLiteral("You can not copy onto the log that is active."));
        ui::unload(this);
        return;
    }
    if (logfiles::sameLog(target, path)) {
        ui::msgBox(QStringLiteral("A log can not be copied onto itself."));
        ui::unload(this);
        return;
    }
    // Enter keeps the log that is there.
    if (platform::existsNoCase(target)
        && ui::msgBox(target + QStringLiteral(" already exists. Continue"), ui::vbYesNo | ui::vbDefaultButton2) != ui::vbYes) {
        ui::unload(this);
        return;
    }
    try {
        for (const QString& failure : logfiles::copyLog(path, target))
            errorBox(failure);
    } catch (const std::exception& e) {
        errorBox(describe(e));
    }
    // The chooser stays open for the next copy.
}

void Directory::repairLog()
{
    const QString path = fullPath();
    ChooserRepairMode = kFalse;
    if (!yes(QStringLiteral("Are you sure you want to repair ") + path)) {
        ui::unload(this);
        return;
    }
    if (!logfiles::isLogName(path)) {
        ui::msgBox(QStringLiteral("This feature can only repair QVK logs"));
        ui::unload(this);
        return;
    }
    if (logfiles::sameLog(path, ui::form<Kestrion>()->UsingDataBase->text())) {
        ui::msgBox(QStringLiteral("You can not repair the log that is acitve"));
        ui::unload(this);
        return;
    }
    logfiles::Repair repair;
    try {
        repair = logfiles::repairLog(path);
    } catch (const std::exception& e) {
        errorBox(describe(e));
        ui::unload(this);
        return;
    }
    if (!repair.problems.isEmpty()) {
        // The repair could not mend the file: say so, and keep running.
        ui::msgBox(path + QStringLiteral(" is still damaged: ") + repair.problems.mid(0, 3).join(QStringLiteral("; ")));
        ui::unload(this);
        return;
    }
    ui::msgBox(path + QStringLiteral(" reapair is complete") + (repair.salvaged.isEmpty() ? QString() : QStringLiteral(". ") + repair.salvaged));
    ui::msgBox(QStringLiteral("QVK must exit to complete the operation."));
    ui::unload(this);
    ui::unload<Kestrion>();
}

void Directory::textFile()
{
    const QString name = chosenName();
    if (!textfile::acceptedName(name)) {
        tell(QStringLiteral("Can only retrieve files with an extent of '.txt'"));
        commonTail();
        return;
    }
    const bool modem = ChooserSendTarget == QLatin1String("MMVARI");
    textfile::Loaded loaded;
    try {
        loaded = textfile::readLines(fullPath(), modem ? INT_MAX : textfile::kSendBoxLines);
    } catch (const std::exception& e) {
        errorBox(describe(e));
        ui::unload(this);
        return;
    }
    Kestrion* k = ui::form<Kestrion>();
    if (!modem) {
        k->Send_Box->clear();
        for (const QString& line : loaded.lines)
            k->Send_Box->setPlainText(k->Send_Box->toPlainText() + line + u'\n');
        if (loaded.more)
            tell(QStringLiteral("File to large. All of the file was not loaded."));
        commonTail();
        return;
    }
    QPointer<Directory> self(this);
    if (PttOnOff == 1) {
        try {
            ui::form<RIGform>()->SendData(QStringLiteral("XSETALPHA"));
        } catch (const std::exception& e) {
            errorBox(describe(e));
        }
    }
    k->SendBox->clear();
    hide();
    ModemHost host;
    try {
        textfile::sendLines(loaded.lines, host);
    } catch (const std::exception& e) {
        // The send has switched transmit off on its way out.
        errorBox(describe(e));
    }
    if (self)
        ui::unload(self.data());
}
