#pragma once
// One e-mail over SMTP (libcurl): the connection must be protected with
// STARTTLS before anything else is said (a server that does not offer it
// fails the send before the log-in, so a password never crosses the network
// in the clear), the server's certificate is checked, and the sender logs in
// with user name and password. The body goes out as an HTML part exactly as
// given (no markup added, nothing escaped).
//
// The call is synchronous and bounded: 10 s to connect, 30 s for the whole
// send. It keeps no state between calls.
#include <QString>

namespace platform::mail {

struct Message
{
    QString server;   // "host" (port 25) or "host:port"
    QString user;
    QString password;
    QString from;
    QString to;
    QString subject;
    QString htmlBody;
    // The certificates trusted for the server; empty: the system's store.
    QString caFile;
};

struct Result
{
    int error = 0;       // 0 when the server took the message
    QString description; // what went wrong, empty on success
};

// Sends the message. A line break in the server, From, To or Subject is
// refused before anything is sent (it could add headers or commands).
Result send(const Message& message);

// A header's text as it may stand in the header: printable ASCII as it is,
// anything else as RFC 2047 encoded words ("=?UTF-8?B?...?="), each at most
// 75 characters and cut between characters, one blank between them.
QByteArray headerText(const QString& text);

// The trusted certificates the program's mail uses (empty: the system's
// store); tests point it at their own certificate.
inline QString MailCaFile;

} // namespace platform::mail
