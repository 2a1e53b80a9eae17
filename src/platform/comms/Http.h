#pragma once
// Files fetched from the internet (the country file, the master call list)
// through QNetworkAccessManager, with three rules:
//  - only https: any other address (plain http, ftp, a local file) is
//    refused before a connection is made, with a message that says why, since
//    a file fetched in the clear can be changed by anyone on its way;
//  - a cap on the size: a transfer that announces or brings more bytes than
//    the cap is ended, so that a wrong address or a broken server fills
//    neither the memory nor the disk;
//  - whole or not at all: the file is replaced only once everything came,
//    through a temporary file renamed over it (writeFileAtomic, Files.h); a
//    failed, refused or oversized transfer leaves the old file as it was.
// A redirect may not lead from https to anything less safe.
//
// Answers read as text (a web service's reply) follow the same address rule,
// with one exception a caller may ask for: plain http to the machine itself
// (a loopback address), where nothing travels over a network. They are held
// in memory up to a smaller cap and end after a time limit measured on the
// caller's clock.
#include <QByteArray>
#include <QString>

#include <functional>

namespace platform::http {

// The most bytes a download may bring unless the caller gives its own cap.
constexpr qint64 DefaultDownloadCap = 32 * 1024 * 1024;

// Why the address is not fetched (a message for the operator); empty when it
// may be fetched.
QString refusal(const QString& address);

// Fetches the address into the file at path. idle() is called again and
// again while the transfer runs (it lets the program's events run). Returns
// an empty text when the file was written, else what went wrong (the
// address in it without its query). errorNumber, when given, receives the
// server's HTTP status for an error answer, the network error's code when
// no answer came, else 0.
QString fetchToFile(const QString& address, const QString& path, const std::function<void()>& idle,
                    qint64 cap = DefaultDownloadCap, int* errorNumber = nullptr);

// The address as it may be shown or logged: without its query and user.
QString shownAddress(const QString& address);

// The most bytes an answer read as text may bring unless the caller gives its own cap.
constexpr qint64 DefaultTextCap = 256 * 1024;

// Which addresses a fetch accepts.
enum class Schemes {
    HttpsOnly,
    HttpsOrLoopbackHttp, // also plain http to 127.0.0.0/8, ::1 or "localhost"
};

// As refusal(address), under the given rule.
QString refusal(const QString& address, Schemes schemes);

// How a text fetch ended.
struct TextAnswer
{
    QByteArray body;       // the whole answer, when it came
    bool complete = false; // the whole answer came, within the cap and the time
    bool timedOut = false; // the time limit ended the transfer
    QString error;         // what went wrong, for the operator; empty when complete
};

// What a text fetch may use: idle() lets the program's events run once (and
// moves a test clock on); seconds() reads the clock that the time limit is
// measured on. A limit of 0 examines the transfer once and ends it.
struct TextLimits
{
    std::function<void()> idle;
    std::function<double()> seconds;
    double timeLimit = 30;
    qint64 cap = DefaultTextCap;
    Schemes schemes = Schemes::HttpsOnly;
};

// Fetches the address (a GET) and returns its answer. Refused addresses make
// no connection. The error texts never hold the address's query, which may
// carry a password.
TextAnswer fetchText(const QString& address, const TextLimits& limits);

} // namespace platform::http
