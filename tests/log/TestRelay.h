#pragma once
// The relay between networked stations in a test: it keeps what the stations
// send it and passes text on to the stations connected to it, as the relay
// of a networked log passes one station's messages on to the others. And a
// log record read by the fields a record message carries.
#include "core/startup/StationSettings.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "rig/cat/RigState.h"
#include "station/Chatfrm.h"
#include "station/NetworkState.h"

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVariantMap>

namespace qvktest {

class TestRelay : public QObject
{
public:
    TestRelay()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                stations << s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { heard += QString::fromLatin1(s->readAll()); });
            }
        });
    }
    QString port() const { return QString::number(server.serverPort()); }
    // The record messages heard so far, in order.
    QStringList records() const
    {
        QStringList out;
        for (qsizetype at = heard.indexOf(QLatin1String("//DBUPDATE:")); at >= 0;
             at = heard.indexOf(QLatin1String("//DBUPDATE:"), at + 1))
            out << heard.mid(at, heard.indexOf(u';', at) - at + 1);
        return out;
    }
    // Passes the text on to every station connected now.
    void pass(const QString& text)
    {
        for (const QPointer<QTcpSocket>& s : std::as_const(stations))
            if (s && s->state() == QAbstractSocket::ConnectedState) {
                s->write(text.toLatin1());
                s->flush();
            }
    }

    QTcpServer server;
    QString heard;
    QList<QPointer<QTcpSocket>> stations;
};

// The station's chat window up and linked to the relay, as a networked
// station's is (its own datagram port left to the system); its link is
// connected when it returns.
inline Chatfrm* linkToRelay(const TestRelay& relay)
{
    NetworkedLog = 1;
    ClientMode = 1;
    LinkHost = QStringLiteral("127.0.0.1");
    ChatPort = relay.port();
    RemoteLoginCall = OwnCall;
    Ft8Port = QStringLiteral("0");
    Chatfrm* chat = ui::form<Chatfrm>();
    chat->Show();
    chat->ConnectChat();
    return chat;
}

// The fields a record message carries.
inline constexpr const char* kRelayedFields[] = {
    "Call", "Info5", "Entity", "Prefix", "Date",  "Time",  "hisRST", "myRST",  "info", "mode",  "Operator", "Cont", "Info1",
    "Info2", "Info3", "Info4", "contestname", "Grid", "Zone", "Pref", "County", "CQzone", "Freq", "Band", "pts"};

// The first record of the log with the call, by those fields (trimmed
// text; a moment by its date and time, whatever zone the database gives it);
// empty when there is none.
inline QVariantMap relayedFieldsOf(const QString& log, const QString& call)
{
    QVariantMap out;
    platform::Database db(log);
    auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE Call = ?"), {call});
    if (rs.eof())
        return out;
    for (const char* f : kRelayedFields) {
        const QVariant v = rs.field(QLatin1String(f));
        out.insert(QLatin1String(f), v.metaType().id() == QMetaType::QDateTime
                                         ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                         : conv::Nz(v).trimmed());
    }
    return out;
}

} // namespace qvktest
