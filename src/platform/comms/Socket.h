#pragma once
// A TCP connection as the program uses it: the states the code tests (0
// closed, 2 listening, 6 connecting, 7 connected, 9 error), connect, send
// one text (in the program's 8-bit text form, Windows-1252:
// platform::toFileText) and close, read what arrived. It can also listen on
// a port and take one incoming connection as its own (Accept), which ends
// the listening. Behind it stand QTcpSocket and QTcpServer.
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace platform {

class Socket : public QObject
{
    Q_OBJECT
public:
    static constexpr int Closed = 0;
    static constexpr int Listening = 2;
    static constexpr int Connecting = 6;
    static constexpr int Connected = 7;
    static constexpr int Error = 9;

    explicit Socket(QObject* parent = nullptr);
    ~Socket() override;

    int State() const;
    void Connect(const QString& host, quint16 port);
    // Blocks until connected or the milliseconds ran out; true when connected.
    bool waitConnected(int ms);
    // Sends the text; nothing when not connected.
    void SendData(const QString& text);
    // Ends the connection, the listening and any request not taken; State
    // is 0 afterwards, whatever ended the connection before.
    void Close();
    // Everything that has arrived and was not read yet, as bytes.
    QByteArray readAll();
    // At most maxBytes of what has arrived.
    QByteArray read(qint64 maxBytes);
    // Why the last connect failed or the connection broke ("" when it did not).
    QString ErrorDescription() const;
    qint64 bytesAvailable() const;
    // The host name given to Connect.
    QString RemoteHost() const;

    // The port Listen uses (0: any free port, which LocalPort then tells).
    quint16 LocalPort() const;
    void setLocalPort(quint16 port);
    // Listens on LocalPort on every address; false when the port cannot be
    // had. Each incoming connection is reported by ConnectionRequest.
    bool Listen();
    // Takes the request as this socket's connection (any connection held
    // is closed first) and stops listening; false when no such request waits.
    bool Accept(int requestId);
    // Closes a request that is not wanted; listening goes on.
    void Refuse(int requestId);
    // The address the request comes from (null when no such request waits).
    QHostAddress RequestAddress(int requestId) const;

signals:
    void DataArrival();
    // The other side closed the connection, or the network failed.
    void ConnectionLost();
    // A connection came in while listening.
    void ConnectionRequest(int requestId);

private:
    void adopt(QTcpSocket* socket);
    void takeRequests();
    QTcpSocket* socket_;
    QTcpServer* server_ = nullptr;
    QMap<int, QTcpSocket*> requests_;
    int nextRequest_ = 1;
    quint16 localPort_ = 0;
    // Close was called since the last Connect or Accept: the error the
    // connection ended with no longer counts.
    bool closedHere_ = false;
};

// A UDP socket that only receives: bound to one port of one address (the
// loopback address unless told otherwise), it reports each datagram by
// DatagramArrival. A datagram longer than kMaxDatagram is dropped unread.
// Behind it stands QUdpSocket.
class DatagramSocket : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxDatagram = 64 * 1024;

    explicit DatagramSocket(QObject* parent = nullptr);
    ~DatagramSocket() override;

    // Binds to the port (0: any free port, which LocalPort then tells);
    // false when the port cannot be had. Any earlier binding ends first.
    bool Bind(quint16 port, const QHostAddress& address = QHostAddress::LocalHost);
    // Moves to another port: the new binding is made first, and only when
    // it holds does the old one end; a port that cannot be had leaves the
    // socket listening where it was (ErrorDescription tells why).
    bool MoveTo(quint16 port, const QHostAddress& address = QHostAddress::LocalHost);
    void Close();
    bool isBound() const;
    quint16 LocalPort() const;
    QString ErrorDescription() const;

signals:
    // One datagram, as its bytes.
    void DatagramArrival(const QByteArray& datagram);

private:
    void readPending();
    QUdpSocket* socket_;
    QString moveError_;
};

} // namespace platform
