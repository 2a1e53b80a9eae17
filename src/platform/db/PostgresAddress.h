#pragma once
// Addresses of logs kept on a PostgreSQL server. Wherever the program takes
// the name of a log (USEDATABASE=, the log choice, the log switch), a text
// of the form
//
//     postgresql://user@host:port/database
//
// names a shared log on a server instead of a .LG file. "postgres://" is
// taken as well; the port may be left out (5432), and so may the user (the
// login name). The host may be a folder of the server's Unix socket, written
// percent-encoded (postgresql://op@%2Fvar%2Frun%2Fpostgresql/contest) or as
// "?host=/var/run/postgresql" after the database.
//
// The password never belongs in the address or the settings file: it is
// looked up in the program's secret store under secretName() of the address,
// and without one there the server's client library reads the user's
// ~/.pgpass. A password typed into an address anyway is used, but never
// shown: every text that may carry an address or a server message passes
// through withoutPassword() before the operator sees it.
#include <QString>
#include <optional>

namespace platform::pg {

struct ServerAddress
{
    QString user;
    QString password; // only when typed into the address
    QString host;     // a host name, or a folder holding the server's socket
    int port = 5432;
    QString database;

    // The address as it is shown and remembered: never with a password.
    QString display() const;
    // The server alone, as a message names it: "op@db.example:5432" (a
    // socket folder as the folder), never with a password.
    QString serverName() const;
    // The name of the password in the secret store.
    QString secretName() const { return display(); }
};

// True when the text names a log on a server rather than a file.
bool isServerAddress(const QString& text);
// The parts of an address; nothing when it is not one or lacks a database.
std::optional<ServerAddress> parseAddress(const QString& text);
// The text with any password taken out: the password part of addresses
// ("//user:secret@" becomes "//user@"), "password=..." settings, and every
// occurrence of the given password itself.
QString withoutPassword(const QString& text, const QString& password = {});

} // namespace platform::pg
