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

// Frequencies are the same contact's when they are the same number (the
// senders write "14025" for a stored "14025.00"), or the same text.
bool sameFrequency(const QString& a, const QString& b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    if (x.compare(y, Qt::CaseInsensitive) == 0)
        return true;
    return conv::IsNumeric(x) && conv::IsNumeric(y) && conv::Val(x) == conv::Val(y);
}

// The first record of the log with this call, frequency and operator: its
// NR and stored frequency text, or nothing.
struct Match
{
    QVariant nr;
    QString freq;
};
std::optional<Match> findRecord(platform::Database& db, const QString& call, const QString& freq, const QString& op)
{
    platform::Recordset rs =
        db.openDynaset(QStringLiteral("SELECT NR, Freq FROM log WHERE Call = ? AND Operator = ? ORDER BY NR"),
                       {call, op}, platform::LockMode::ReadOnly);
    for (; !rs.eof(); rs.MoveNext()) {
        const QString stored = conv::Nz(rs.field(QStringLiteral("Freq")));
        if (sameFrequency(stored, freq))
            return Match{rs.field(QStringLiteral("NR")), stored};
    }
    return std::nullopt;
}

// The first contact waiting for the server log with this call, frequency
// and operator: its number in the waiting file.
std::optional<double> findWaiting(const QString& serverLog, const QString& call, const QString& freq, const QString& op)
{
    for (const QVariantMap& r : logstore::waitingRecords(serverLog))
        if (conv::Nz(r.value(QStringLiteral("Call"))) == call && conv::Nz(r.value(QStringLiteral("Operator"))) == op
            && sameFrequency(conv::Nz(r.value(QStringLiteral("Freq"))), freq))
            return conv::Val(conv::Nz(r.value(QStringLiteral("NR"))));
    return std::nullopt;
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
        // it is taken as a new contact, which waits for the server as one
        // typed here does (and is not written twice when the server has it).
        const bool server = platform::pg::isServerAddress(log);
        bool away = server && serverLogAway(*this);
        std::optional<Match> match;
        if (!away) {
            try {
                platform::Database db(log);
                match = findRecord(db, record->call, record->freq, record->op);
            } catch (const platform::RuntimeError& e) {
                if (!server || !platform::isConnectionError(e.number()))
                    throw;
                away = true;
            }
        }
        // The record of a contact that waits already (sent again, or
        // edited there) changes the waiting contact: it waits once.
        if (away)
            if (const std::optional<double> waiting = findWaiting(log, record->call, record->freq, record->op)) {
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
    try {
        bool deleted = false;
        {
            platform::Database db(platform::resolveCase(UsingDataBase->text()));
            if (const std::optional<Match> match = findRecord(db, del->call, del->freq, del->op)) {
                // Only the first such record goes, even when two are alike.
                platform::Recordset rs = db.openDynaset(
                    QStringLiteral("SELECT * FROM log WHERE NR = ? AND Call = ? AND Operator = ? AND Freq = ?"),
                    {match->nr, del->call, del->op, match->freq}, platform::LockMode::Pessimistic);
                if (!rs.eof()) {
                    rs.Delete();
                    deleted = true;
                }
            }
        }
        if (deleted)
            ReFresh2(QString());
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
    return true;
}
