// The main window's log view: binding the log grid and the off-time grid to
// the log, re-reading them, the log position after a set-up change, and the
// operations on the whole log.
#include "core/Kestrion.h"

#include "core/Module.h"
#include "core/startup/AbnormalEnd.h"
#include "speech/SpeechState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/Directory.h"
#include "log/LogDatabase.h"
#include "log/LogFiles.h"
#include "log/LogGridRows.h"
#include "log/LogOperations.h"
#include "log/LogState.h"
#include "log/RecordStore.h"
#include "log/ServerWait.h"
#include "log/KestrionLogInternal.h"
#include "contest/rules/RuleBookScoring.h"
#include "log/LogView.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/PostgresAddress.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include <sys/stat.h>

namespace {

const QString kWirelessMessage = QStringLiteral(
    "Error 3011 Most likely related to wireless connection. You will have to re-start QVK to fix the problem.");

void say(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
    ui::msgBox(text);
}

} // namespace

// A log server that does not answer is no reason to choose another log: the
// notice says so where the operator looks (the main window's notice line and
// the entry screen's status line; spoken once an outage when speech is on),
// the contacts saved meanwhile wait for the server (ServerWait.h), and the
// log is bound again by itself every few seconds until the server answers.
namespace {

// The retry timer of an outage of the log server, a child of the main window.
const QString kServerRetryTimer = QStringLiteral("serverLogRetry");
constexpr int kServerRetryMs = 3000;
// The entry screen's status line as it was before the outage.
constexpr const char* kStatusBefore = "serverLogStatusBefore";
constexpr const char* kStatusStyleBefore = "serverLogStatusStyleBefore";
// The notice line's own width.
constexpr const char* kNoticeWidthBefore = "serverLogNoticeWidthBefore";

QString serverWaitCount(int waiting)
{
    return waiting == 1 ? QStringLiteral("1 contact waits") : QString::number(waiting) + QStringLiteral(" contacts wait");
}

} // namespace

namespace {

// The retry timer while an outage lasts (the window's own child, gone with
// the window): asked on every save and every number, where a search of the
// window's children by name would cost more than the answer.
QPointer<QTimer>& serverRetryTimer()
{
    static QPointer<QTimer> timer;
    return timer;
}

QTimer* serverRetryTimerOf(const Kestrion& k)
{
    QTimer* timer = serverRetryTimer();
    return timer && timer->parent() == &k ? timer : nullptr;
}

} // namespace

bool serverLogAway(const Kestrion& k) { return serverRetryTimerOf(k) != nullptr; }

void showServerLogNotice(Kestrion& k, const QString& description, const QString& lastWaiting)
{
    const QString address = k.UsingDataBase->text();
    const int waiting = logstore::waitingContacts(address);
    // The server's own words go into the tip: the line says it plainly.
    QString cause = description.trimmed();
    if (cause.isEmpty())
        cause = k.Text7->property("serverLogCause").toString();
    k.Text7->setProperty("serverLogCause", cause);
    const QString last = lastWaiting.isEmpty() ? k.Text7->property("serverLogLast").toString() : lastWaiting;
    k.Text7->setProperty("serverLogLast", last);
    const auto plain = platform::pg::parseAddress(address);
    const int deletions = logstore::waitingDeletions(address);
    QString notice = QStringLiteral("The log server is not answering.");
    if (waiting > 0)
        notice += u' ' + serverWaitCount(waiting) + QStringLiteral(" for it")
                  + (last.isEmpty() ? QString() : QStringLiteral(" (the last: ") + last + u')')
                  + (waiting == 1 ? QStringLiteral("; it goes") : QStringLiteral("; they go"))
                  + QStringLiteral(" into the log when the server answers.");
    if (deletions > 0)
        notice += (deletions == 1 ? QStringLiteral(" 1 deletion another station made waits")
                                  : u' ' + QString::number(deletions) + QStringLiteral(" deletions other stations made wait"))
                  + (waiting > 0 ? QStringLiteral(" too") : QStringLiteral(" for it"))
                  + QStringLiteral(", made in the log when the server answers.");
    if (waiting == 0 && deletions == 0)
        notice += QStringLiteral(" The log is opened again when it answers.");
    cause = QStringLiteral("The log: ") + (plain ? plain->display() : address) + u'\n' + cause;
    k.Text7->setText(notice);
    k.Text7->setToolTip(notice + u'\n' + cause);
    // The log grid goes on showing what it showed, and the waiting contacts
    // after it, marked, until the server has taken them.
    k.Data1->setWaitingRows(logstore::waitingRecords(address));
    // The line is as wide as its notice (within the window), read from its
    // beginning, and stands in front of the controls around it.
    if (!k.Text7->property(kNoticeWidthBefore).isValid())
        k.Text7->setProperty(kNoticeWidthBefore, k.Text7->width());
    const int wanted = k.Text7->fontMetrics().horizontalAdvance(notice) + 16;
    const int room = k.width() - k.Text7->x() - 4;
    k.Text7->resize(std::max(k.Text7->property(kNoticeWidthBefore).toInt(), std::min(wanted, room)), k.Text7->height());
    k.Text7->setCursorPosition(0);
    k.Text7->raise();
    k.Text7->show();
    if (InpScreen* inp = ui::ifLoaded<InpScreen>()) {
        if (!inp->Label3->property(kStatusBefore).isValid()) {
            inp->Label3->setProperty(kStatusBefore, inp->Label3->text());
            inp->Label3->setProperty(kStatusStyleBefore, inp->Label3->styleSheet());
        }
        const QString status = waiting + deletions > 0 ? QStringLiteral("LOG SERVER AWAY: ") + QString::number(waiting + deletions)
                                                 + QStringLiteral(" WAITING")
                                           : QStringLiteral("LOG SERVER AWAY");
        inp->Label3->setCaption(status);
        inp->Label3->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
        inp->Label3->setToolTip(k.Text7->toolTip());
        inp->Label3->setAccessibleDescription(notice);
    }
}

void serverLogUnreachable(Kestrion& k, const QString& description)
{
    QTimer* retry = serverRetryTimerOf(k);
    if (!retry) {
        // The outage begins: said once, however long it lasts.
        if (SpeechOn)
            SpeechEcho(QStringLiteral("The log server is not answering"));
        retry = new QTimer(&k);
        retry->setObjectName(kServerRetryTimer);
        serverRetryTimer() = retry;
        retry->setSingleShot(true);
        QObject::connect(retry, &QTimer::timeout, &k, [&k] {
            if (ShuttingDown || Kestrion::ProgramEnded)
                return;
            // The views' connections went down with the server: they are
            // opened afresh, and show what they showed until it answers.
            k.Data1->reconnect();
            k.Data3->reconnect();
            k.ReFresh2(QString());
        });
    }
    showServerLogNotice(k, description, QString());
    retry->start(kServerRetryMs);
}

namespace {

// After the server answered again: the notices of the outage go.
void serverLogAnswers(Kestrion& k)
{
    QTimer* retry = serverRetryTimerOf(k);
    if (!retry)
        return;
    delete retry;
    k.Text7->hide();
    k.Text7->clear();
    k.Text7->setToolTip(QString());
    if (k.Text7->property(kNoticeWidthBefore).isValid())
        k.Text7->resize(k.Text7->property(kNoticeWidthBefore).toInt(), k.Text7->height());
    k.Text7->setProperty(kNoticeWidthBefore, QVariant());
    k.Text7->setProperty("serverLogCause", QVariant());
    k.Text7->setProperty("serverLogLast", QVariant());
    if (InpScreen* inp = ui::ifLoaded<InpScreen>(); inp && inp->Label3->property(kStatusBefore).isValid()) {
        inp->Label3->setCaption(inp->Label3->property(kStatusBefore).toString());
        inp->Label3->setStyleSheet(inp->Label3->property(kStatusStyleBefore).toString());
        inp->Label3->setToolTip(QString());
        inp->Label3->setAccessibleDescription(QString());
        inp->Label3->setProperty(kStatusBefore, QVariant());
        inp->Label3->setProperty(kStatusStyleBefore, QVariant());
    }
}

// The contacts that waited for the server log go into it before the log is
// shown again; the server's errors are raised.
void writeWaitingContacts(Kestrion& k)
{
    const QString address = k.UsingDataBase->text();
    if (!platform::pg::isServerAddress(address)
        || logstore::waitingContacts(address) + logstore::waitingDeletions(address) == 0)
        return;
    QList<logstore::WrittenContact> written;
    try {
        logstore::writeWaiting(address, written);
    } catch (const platform::RuntimeError&) {
        if (!written.isEmpty())
            rulebook::followLog(k);
        throw;
    }
    if (!written.isEmpty()) {
        rulebook::followLog(k);
        k.ShowContactCount();
    }
}

// Binds both data controls to the log named in the log box; errors are raised.
void bind(Kestrion& k)
{
    LogViewStale = kFalse;
    const QString path = platform::resolveCase(k.UsingDataBase->text());
    // The blank log is made from the program's own schema when it is
    // missing, and a blank log shipped as an empty file becomes a log on its
    // first use.
    if (!QFileInfo::exists(path) && QFileInfo(path).fileName().compare(QLatin1String("BLANK.LG"), Qt::CaseInsensitive) == 0)
        logdb::createLog(path);
    // A log on a server whose database is there without the tables of a
    // log (made empty for the stations) becomes a log on its first use; a
    // log being opened whose database the server lacks gets it, when the
    // server lets this user make one (a log the view shows already is not
    // made again should its database go).
    if (platform::pg::isServerAddress(path))
        logdb::makeServerLogWhole(path, k.Data1->databaseName() != path);
    logdb::makeLogOfEmptyFile(path);
    k.Data1->setDatabaseName(path);
    k.Data1->setRecordSource(logops::logView(k.OpOnly->Value() == 1, k.Op->text()));
    k.Data1->Refresh();
    k.Data3->setDatabaseName(path);
    k.Data3->setRecordSource({QStringLiteral("SELECT * FROM Offtime"), {}});
    k.Data3->Refresh();
}

// Whether the log box names a log file that the damaged log's question can
// be put about (a file, not a log on a server).
bool offersRepair(Kestrion& k)
{
    const std::optional<QString> name = logdb::logFileName(k.UsingDataBase->text().trimmed());
    return name && !name->isEmpty() && !platform::pg::isServerAddress(*name);
}

// The log named in the log box cannot be read as a log. Yes (the default,
// which Enter gives) repairs it; No keeps the file under another name and
// starts a new empty log of the name; Cancel chooses another log. After a
// repair that could not mend the file, No is the default: Enter does not
// repair the same file for ever. True when the log is to be opened again.
bool offerNewLogOrRepair(Kestrion& k, const QString& why, bool repairFailed = false)
{
    const std::optional<QString> name = logdb::logFileName(k.UsingDataBase->text().trimmed());
    if (!name || name->isEmpty() || platform::pg::isServerAddress(*name))
        return false;
    const QString file = platform::resolveCase(*name);
    const int answer = ui::msgBox(
        *name + QStringLiteral(" cannot be opened as a log: ") + why
            + QStringLiteral("\r\n\r\nYes: try to repair the file (QVK says how many contacts it got back).")
            + QStringLiteral("\r\nNo: keep that file as ") + *name
            + QStringLiteral(".DAMAGED and start a new, empty log named ") + *name
            + QStringLiteral(".\r\nCancel: choose another log."),
        ui::vbYesNoCancel | (repairFailed ? ui::vbDefaultButton2 : 0));
    if (answer == ui::vbNo) {
        const QString kept = file + QStringLiteral(".DAMAGED");
        QFile::remove(kept);
        platform::Database::closeConnectionsTo(file);
        if (!QFile::rename(file, kept)) {
            ui::msgBox(QStringLiteral("The file could not be put aside as ") + kept + QStringLiteral("; no new log was made."));
            return false;
        }
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        try {
            logdb::createLog(file);
        } catch (const platform::RuntimeError& e) {
            ui::msgBox(QStringLiteral("A new log could not be made: ") + e.description());
            return false;
        }
        ui::msgBox(QStringLiteral("A new, empty log ") + *name + QStringLiteral(" was made; the old file is kept as ")
                   + kept + u'.');
        return true;
    }
    if (answer == ui::vbYes) {
        try {
            const logfiles::Repair repair = logfiles::repairLog(file);
            if (repair.problems.isEmpty()) {
                ui::msgBox(*name + QStringLiteral(" was repaired.")
                           + (repair.salvaged.isEmpty() ? QString() : u' ' + repair.salvaged));
                return true;
            }
            ui::msgBox(*name + QStringLiteral(" is still damaged: ") + repair.problems.mid(0, 3).join(QStringLiteral("; ")));
        } catch (const platform::RuntimeError& e) {
            ui::msgBox(*name + QStringLiteral(" could not be repaired: ") + e.description());
        }
        return offerNewLogOrRepair(k, why, true);
    }
    return false;
}

// The log named in the log box failed its check at the start after an
// abnormal end, and fails it still: why, once (the mark is taken away as it
// is asked); nothing for another log or a log that passes now.
std::optional<QString> failedItsCheck(Kestrion& k)
{
    const std::optional<abnormalend::FailedCheck> failed = abnormalend::failedCheck();
    if (!failed)
        return std::nullopt;
    const std::optional<QString> name = logdb::logFileName(k.UsingDataBase->text().trimmed());
    if (!name || name->isEmpty() || platform::pg::isServerAddress(*name))
        return std::nullopt;
    const QString file = platform::resolveCase(*name);
    if (!platform::sameFile(file, failed->log))
        return std::nullopt;
    abnormalend::forgetFailedCheck();
    QStringList problems;
    try {
        problems = platform::Database::integrityProblems(file);
    } catch (const platform::RuntimeError& e) {
        problems << e.description();
    }
    if (problems.isEmpty())
        return std::nullopt;
    return QStringLiteral("it did not pass its check (%1)").arg(problems.first());
}

} // namespace

void Kestrion::SetDataBase(const QString& text)
{
    (void)text;
    // No log named (a refused name was just taken out of the box): the views
    // show nothing until a log is named.
    if (UsingDataBase->text().trimmed().isEmpty()) {
        Data1->close();
        Data3->close();
        return;
    }
    // A log that could not be opened is tried again when a log is chosen,
    // not by the refreshes that run while the chooser is up.
    if (!logNotOpened_.isEmpty() && UsingDataBase->text().trimmed() == logNotOpened_ && !Data1->holdsListing())
        return;
    logNotOpened_.clear();
    for (;;) {
        // A log that failed its check at the start after an abnormal end is
        // offered its repair before anything writes to it.
        const std::optional<QString> failedCheck = failedItsCheck(*this);
        if (failedCheck && offerNewLogOrRepair(*this, *failedCheck))
            continue;
        if (!failedCheck) {
            try {
                writeWaitingContacts(*this);
                bind(*this);
                serverLogAnswers(*this);
                return;
            } catch (const platform::RuntimeError& e) {
                if (e.number() == 3011) {
                    ui::msgBox(kWirelessMessage);
                    return;
                }
                if (platform::pg::isServerAddress(UsingDataBase->text()) && platform::isConnectionError(e.number())) {
                    serverLogUnreachable(*this, e.description());
                    return;
                }
                // A log file that is no database (cut short, damaged, another
                // file under its name): a new log of its name or the repair, as
                // well as another log.
                const bool offered = e.number() == platform::dberr::UnrecognizedFormat && offersRepair(*this);
                if (offered && offerNewLogOrRepair(*this, e.description()))
                    continue;
                // A server without the log's database that may not make it: the
                // chooser offers the logs here and a box for a server's address.
                // (The damaged log's question, answered, said it all.)
                if (!offered && platform::pg::isServerAddress(UsingDataBase->text())
                    && e.number() == platform::dberr::FileNotFound)
                    ui::msgBox(e.description()
                               + QStringLiteral(" Choose another log, or type the address of a log on a server into the "
                                                "chooser's box for it."));
                else if (!offered)
                    ui::msgBox(QStringLiteral("Error connecting to log. Err 211-") + QString::number(e.number()) + u' '
                               + e.description() + QStringLiteral(" Please select a different log."));
            }
        }
        if (!loadRunning_) {
            // The program goes on without a log: the views show nothing, and
            // the chooser offers this log again, another one, or a new one.
            logNotOpened_ = UsingDataBase->text().trimmed();
            Data1->close();
            Data3->close();
            ui::form<Directory>()->offerNewLog(true);
            ui::form<Directory>()->Show();
            return;
        }
        // The start waits for the operator to choose another log in the
        // chooser, and without one ends with its reason given.
        // (The name is taken before the chooser shows: showing it runs events,
        // and a log may be chosen meanwhile.)
        const QString remembered = UsingDataBase->text();
        ui::form<Directory>()->Show();
        for (int waits = 0; UsingDataBase->text() == remembered; ++waits) {
            if (waits >= 10) {
                ui::msgBox(QStringLiteral("I could not restart so I am ending the program"));
                EndProgram(ExitNoLog);
                return;
            }
            ui::PauseWithEvents(1);
            ui::DoEvents();
        }
    }
}

namespace {

// The log view stands at its last record, selected and in sight. A follow
// passes what the grid stood on before it added the saved rows.
void goToLastLogRecord(Kestrion& k, const std::optional<loggrid::FollowMark>& mark = std::nullopt)
{
    platform::Recordset& rs = k.Data1->recordset();
    if (!rs.eof() || !rs.bof()) {
        rs.MoveLast();
        if (mark)
            loggrid::layOutFollowedRows(*k.TDBgrids1, *mark);
        // The last row alone, whatever keys are held while the save runs
        // (the grid's own row selection would extend or toggle it with
        // Shift or Ctrl down).
        const int column = std::max(0, k.TDBgrids1->columnAt(0));
        const QModelIndex last = k.Data1->index(k.Data1->rowCount() - 1, column);
        k.TDBgrids1->selectionModel()->setCurrentIndex(
            last, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        loggrid::scrollToBottom(*k.TDBgrids1);
    }
}

// The log view is bound to the log file the log box names, as a bind would
// leave it now, and holds its listing.
bool logViewBoundAsNamed(Kestrion& k)
{
    const QString named = k.UsingDataBase->text().trimmed();
    if (named.isEmpty() || platform::pg::isServerAddress(named) || serverLogAway(k) || !k.Data1->holdsListing())
        return false;
    // The file is looked at once: by the name the box gives when a file of
    // that name is there, else by the name its case search finds. Right
    // after a save the save's own look at the file under that name answers
    // (a file put under the name since is seen at the next save or refresh,
    // as another station's commit after the save is).
    QString path = named;
    bool there = false;
    bool filled = false;
    if (const std::optional<bool> found = logstore::logFileFoundInSpan(named)) {
        there = true;
        filled = *found;
    } else {
        struct stat file = {};
        there = ::stat(QFile::encodeName(path).constData(), &file) == 0;
        if (!there) {
            path = platform::resolveCase(named);
            there = ::stat(QFile::encodeName(path).constData(), &file) == 0;
        }
        filled = there && S_ISREG(file.st_mode) && file.st_size > 0;
    }
    return there && k.Data1->databaseName() == path && filled
           && k.Data1->recordSource().sameRecords(logops::logView(k.OpOnly->Value() == 1, k.Op->text()));
}

} // namespace

void followSavedContact(Kestrion& k, std::optional<qint64> logCount)
{
    if (RecalcRunning || ShuttingDown || Kestrion::ProgramEnded)
        return;
    if (!logViewBoundAsNamed(k)) {
        k.ReFresh2(QString());
        return;
    }
    // What the follow read stands for this save only.
    struct EndFollow
    {
        LogView& view;
        ~EndFollow() { view.endFollow(); }
    } endFollow{*k.Data1};
    try {
        LogViewStale = kFalse;
        // The count of the whole log is the view's own count when the view
        // lists every contact.
        const bool wholeLog = k.OpOnly->Value() != 1;
        const loggrid::FollowMark mark = loggrid::markBeforeFollow(*k.TDBgrids1);
        k.Data1->followNewRecords(wholeLog ? logCount : std::nullopt);
        // The rows in sight show what the log holds now.
        k.TDBgrids1->viewport()->update();
        // The saves write no off-time record: the off-time grid is listed
        // afresh only when someone else wrote the file.
        k.Data3->refreshAfterSave(k.TDBgrids2);
        goToLastLogRecord(k, mark);
    } catch (const platform::RuntimeError&) {
        // The full refresh says what went wrong.
        k.ReFresh2(QString());
    }
}

void Kestrion::followAddedContacts() { followSavedContact(*this); }

void Kestrion::ReFresh2(const QString& text)
{
    (void)text;
    if (RecalcRunning || ShuttingDown)
        return;
    try {
        SetDataBase(QString());
        // While the log server is away, or no log could be opened, there is
        // no record to go to.
        if (ProgramEnded || UsingDataBase->text().trimmed().isEmpty() || serverLogAway(*this) || !Data1->holdsListing())
            return;
        goToLastLogRecord(*this);
    } catch (const platform::RuntimeError& e) {
        if (e.number() == 3021)
            return;
        if (platform::pg::isServerAddress(UsingDataBase->text()) && platform::isConnectionError(e.number())) {
            serverLogUnreachable(*this, e.description());
            return;
        }
        if (e.number() == 3011)
            ui::msgBox(kWirelessMessage);
        else
            ui::msgBox(QStringLiteral("Error 101-") + QString::number(e.number()) + u' ' + e.description());
    }
}

void Kestrion::InitC(const QString& text)
{
    (void)text;
    EntryActive = kTrue;
    if (RunOn) {
        SpeechOn = kFalse;
        ui::form<InpScreen>()->TalkOnOff->setColorButtonUp(0xE0E0E0);
    }
    try {
        platform::Recordset& rs = Data1->recordset();
        rs.MoveLast();
        ShowContactCount();
        const int row = rs.AbsolutePosition();
        TDBgrids1->setCurrentIndex(Data1->index(std::min(row + 1, Data1->rowCount() - 1), 4));
    } catch (const platform::RuntimeError&) {
    }
    // The entry screen to the front with the cursor where it was, so that
    // what the operator types next shows in that field.
    if (Module::IsFormVisible<InpScreen>())
        ui::form<InpScreen>()->ReturnToTheEntry();
    else if (SSTab1->currentIndex() == 2)
        TDBgrids1->setFocus();
}

void Kestrion::ReloadIt(QString& msg)
{
    (void)msg;
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Reloading"));
    TDBgrids1->setFocus();
    try {
        platform::Recordset& rs = Data1->recordset();
        rs.MoveFirst();
        if (conv::Nz(rs.field(0)).isEmpty())
            return;
    } catch (const platform::RuntimeError&) {
        return; // an empty log
    }
    LoadingFile->setText(QStringLiteral("Touch ESC to interrupt"));
    LoadingFile->show();
    for (int i = 0; i < 100; ++i)
        ui::DoEvents();
    ContestInit(QString());
    LoadingFile->hide();
    EntryActive = kFalse;
    EntryScored = kFalse;
    SpeechOn = SpeechSetting;
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Reload is done"));
}

void Kestrion::ReNumber(QString& msg)
{
    (void)msg;
    TDBgrids1->hide();
    LoadingFile->setText(QStringLiteral("Renumber"));
    LoadingFile->show();
    // The log view's connection lets go of the log while it changes.
    Data1->releaseRecordset();
    try {
        const int count = logops::renumber(platform::resolveCase(UsingDataBase->text()));
        CCount->setText(QString::number(count));
    } catch (const platform::RuntimeError& e) {
        say(QStringLiteral("The log could not be renumbered, so its numbers are as they were: ") + e.description());
    }
    LoadingFile->hide();
    TDBgrids1->show();
}

void Kestrion::ChgMode(QString& msg)
{
    TDBgrids1->hide();
    LoadingFile->setText(QStringLiteral("Change Mode"));
    LoadingFile->show();
    Data1->releaseRecordset();
    try {
        logops::changeMode(platform::resolveCase(UsingDataBase->text()), DigiMode->text());
    } catch (const platform::RuntimeError&) {
        say(QStringLiteral("One or more records are locked"));
    }
    TDBgrids1->show();
    LoadingFile->hide();
    ReFresh2(msg);
}

double Kestrion::LastContactNumber() const
{
    const QString path = UsingDataBase->text().trimmed();
    if (path.isEmpty())
        return 0;
    // The server is away: the contacts waiting for it are numbered on from
    // what the log showed last.
    if (serverLogAway(*this))
        return conv::Val(CCount->text()) + logstore::waitingContacts(path);
    try {
        // Right after this program's own save the log's highest number is
        // the one that save left, while nobody else has written since. The
        // saves' connection is on the file by the name the box gives when
        // it answers: that name needs no search for its case.
        if (const std::optional<double> saved = logstore::highestNumberAfterSave(path))
            return *saved;
        const QString file = platform::resolveCase(path);
        if (const std::optional<double> saved = logstore::highestNumberAfterSave(file))
            return *saved;
        return logops::highestNumber(file);
    } catch (const platform::RuntimeError&) {
        return conv::Val(CCount->text());
    }
}

double Kestrion::NextContactNumber() const { return logstore::nextContactNumber(LastContactNumber()); }

void Kestrion::ShowContactCount()
{
    const QString path = UsingDataBase->text().trimmed();
    if (path.isEmpty())
        return;
    try {
        const double count = logops::contactCount(platform::resolveCase(path));
        CCount->setText(count > 0 ? conv::Str(count).trimmed() : QString());
    } catch (const platform::RuntimeError&) {
        // The box keeps what it showed.
    }
}
