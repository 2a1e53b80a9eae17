// The main window's part of the shared log: the whole-log send that answers
// another station's request, and the applying of received records and
// deletes. Received messages are checked whole before anything is stored,
// and every value reaches the database as a bound parameter.
#include "core/Kestrion.h"

#include "core/Module.h"
#include "log/ContactFields.h"
#include "log/KestrionLogInternal.h"
#include "log/LogGridEditing.h"
#include "log/ServerWait.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/PostgresAddress.h"
#include "station/Chatfrm.h"
#include "station/NetworkState.h"
#include "station/RelayLink.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QPointer>

namespace {

// The chat window when it is shown; the lamps change and records go out only then.
Chatfrm* shownChat()
{
    Chatfrm* chat = ui::ifLoaded<Chatfrm>();
    return chat && Module::IsFormVisible(chat) ? chat : nullptr;
}

void updateingLamp(bool lit)
{
    if (Chatfrm* chat = shownChat())
        chat->Shape3->setVisible(lit);
}

} // namespace

void Kestrion::SendUpdate()
{
    updateingLamp(true);
    NoDBUpdate = 1;
    QStringList records;
    try {
        platform::Database db(platform::resolveCase(UsingDataBase->text()));
        platform::Recordset rs =
            db.openDynaset(QStringLiteral("SELECT * FROM log ORDER BY NR"), {}, platform::LockMode::ReadOnly);
        for (; !rs.eof(); rs.MoveNext())
            records << gridedit::recordMessage(rs, QStringLiteral("//IMUPDATEING:"), QStringLiteral("//LAST:"));
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
        return;
    }
    // Every record but the last says more follow; the last closes the transfer.
    QPointer<Kestrion> self(this);
    for (qsizetype i = 0; i < records.size(); ++i) {
        QString message = records.at(i);
        const bool last = i + 1 == records.size();
        if (last) {
            message.replace(message.size() - 9, 9, QStringLiteral("//DONE:^;"));
            updateingLamp(false);
        }
        if (Chatfrm* chat = shownChat(); chat && chat->Winsock3.State() == platform::Socket::Connected)
            chat->Winsock3.SendData(message);
        if (StopRequested || last)
            break;
        ui::PauseWithEvents(0.1);
        if (!self)
            return;
    }
    StopRequested = 0;
    NoDBUpdate = 0;
    updateingLamp(false);
}

bool Kestrion::StripDBFields(const QString& message)
{
    const std::optional<relaylink::Record> record = relaylink::parseRecord(message);
    if (!record)
        return false;
    updateingLamp(true);
    if (record->last)
        updateingLamp(false);
    NetFields = record->parts;
    try {
        const QString log = platform::resolveCase(UsingDataBase->text());
        // A log server that does not answer cannot be asked for the record:
        // it waits for the server as a contact typed here does, and is
        // applied when the server answers as it would have been now: as the
        // edit of the record it names when the log holds one, else as a new
        // contact (ServerWait.h).
        const bool server = platform::pg::isServerAddress(log);
        bool away = server && serverLogAway(*this);
        std::optional<logstore::NamedRecord> match;
        if (!away) {
            try {
                platform::Database db(log);
                match = logstore::findNamedRecord(db, record->call, record->freq, record->op);
            } catch (const platform::RuntimeError& e) {
                if (!server || !platform::isConnectionError(e.number()))
                    throw;
                away = true;
            }
        }
        // The record of a contact that waits already (sent again, or
        // edited there) changes the waiting contact: it waits once.
        if (away)
            if (const std::optional<double> waiting = logstore::waitingNamed(log, record->call, record->freq, record->op)) {
                logstore::updateWaiting(log, *waiting, contactfields::receivedWrites(NetFields));
                showServerLogNotice(*this, QString(), record->call);
                return true;
            }
        if (match) {
            // The record store finds the record by the stored frequency text.
            NetFields[23] = match->freq;
            SaveIt(QStringLiteral("DBUP"));
        } else {
            SaveIt(QStringLiteral("DBNEW"));
        }
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
    return true;
}

bool Kestrion::NetDel(const QString& message)
{
    const std::optional<relaylink::Delete> del = relaylink::parseDelete(message);
    if (!del)
        return false;
    const QString log = platform::resolveCase(UsingDataBase->text());
    // A log server that does not answer cannot be asked for the record: the
    // deletion waits for the server, behind what waits already, and takes the
    // record it names when the server answers.
    const bool server = platform::pg::isServerAddress(log);
    bool away = server && serverLogAway(*this);
    QString cause;
    try {
        bool deleted = false;
        if (!away)
            try {
                platform::Database db(log);
                if (const auto match = logstore::findNamedRecord(db, del->call, del->freq, del->op)) {
                    // Only the first such record goes, even when two are alike.
                    platform::Recordset rs = db.openDynaset(
                        QStringLiteral("SELECT * FROM log WHERE NR = ? AND Call = ? AND Operator = ? AND Freq = ?"),
                        {match->nr, del->call, del->op, match->freq}, platform::LockMode::Pessimistic);
                    if (!rs.eof()) {
                        rs.Delete();
                        deleted = true;
                    }
                }
            } catch (const platform::RuntimeError& e) {
                if (!server || !platform::isConnectionError(e.number()))
                    throw;
                away = true;
                cause = e.description();
            }
        if (away) {
            try {
                logstore::keepWaitingDeletion(log, del->call, del->freq, del->op);
            } catch (const platform::RuntimeError& e) {
                ui::msgBox(QStringLiteral("Error ") + QString::number(e.number()) + u' ' + e.description()
                           + QStringLiteral(" The log server is not answering and the deletion of ") + del->call
                           + QStringLiteral(" that another station made could not be kept until it does."));
            }
            serverLogUnreachable(*this, cause);
            return true;
        }
        if (deleted)
            ReFresh2(QString());
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
    return true;
}
