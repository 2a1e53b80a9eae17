#pragma once
// XML-RPC over HTTP POST, as the sound-card modem program (fldigi) serves its
// control interface. Three pieces: the request body of one call, the reader
// of a reply body (a value or a fault), and the reader of the HTTP reply
// around it; a small blocking client joins them for a server on this
// machine or the local network.
//
// Values map onto QVariant: int/i4 -> int, double -> double, boolean ->
// bool, string (or bare text) -> QString, base64 -> QByteArray, array ->
// QVariantList, struct -> QVariantMap, nil -> an invalid QVariant.
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace platform::xmlrpc {

// The XML body of a call; parameters as above (a QByteArray goes as base64).
QByteArray request(const QString& method, const QVariantList& params = {});

struct Reply
{
    bool ok = false;     // a value arrived (a fault or a broken reply leaves it false)
    bool fault = false;  // the server answered with a fault
    QVariant value;      // the value, when ok
    QString error;       // the fault's text, or what was wrong with the reply
};

// Reads a methodResponse body. Never throws; nesting deeper than 32 levels
// is refused as broken.
Reply readReply(const QByteArray& body);

struct HttpReply
{
    bool complete = false; // the whole reply is in (headers and the body its length names)
    int status = 0;        // the status code, 0 when the status line is unreadable
    QByteArray body;
};

// Reads an HTTP/1.x reply held in bytes; incomplete until the header ends
// and, with a Content-Length, until the body is that long. Without a length
// the body is what follows the header (the server closes the connection).
HttpReply readHttp(const QByteArray& bytes, bool connectionClosed);

// One call at a time to host:port, blocking for at most timeoutMs.
class Client
{
public:
    Client(QString host, quint16 port, int timeoutMs = 1500) : host_(std::move(host)), port_(port), timeoutMs_(timeoutMs) {}
    Reply call(const QString& method, const QVariantList& params = {}) const;
    QString host() const { return host_; }
    quint16 port() const { return port_; }

private:
    QString host_;
    quint16 port_;
    int timeoutMs_;
};

} // namespace platform::xmlrpc
