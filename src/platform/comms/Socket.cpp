#include "platform/comms/Socket.h"

#include "platform/Files.h"

#include <QSignalBlocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace platform {

Socket::Socket(QObject* parent) : QObject(parent), socket_(nullptr) { adopt(new QTcpSocket(this)); }

Socket::~Socket() = default;

void Socket::adopt(QTcpSocket* socket)
{
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
    }
    socket_ = socket;
    socket_->setParent(this);
    connect(socket_, &QTcpSocket::readyRead, this, &Socket::DataArrival);
    connect(socket_, &QTcpSocket::disconnected, this, &Socket::ConnectionLost);
}

int Socket::State() const
{
    switch (socket_->state()) {
    case QAbstractSocket::ConnectedState:
        return Connected;
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        return Connecting;
    case QAbstractSocket::UnconnectedState:
        if (server_ && server_->isListening())
            return Listening;
        return closedHere_ || socket_->error() == QAbstractSocket::UnknownSocketError ? Closed : Error;
    default:
        return Closed;
    }
}

void Socket::Connect(const QString& host, quint16 port)
{
    closedHere_ = false;
    socket_->connectToHost(host, port);
}

bool Socket::waitConnected(int ms) { return socket_->waitForConnected(ms); }

void Socket::SendData(const QString& text)
{
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return;
    socket_->write(toFileText(text));
    socket_->flush();
}

void Socket::Close()
{
    // Closing here is no close of the other side: ConnectionLost stays quiet.
    const QSignalBlocker quiet(socket_);
    socket_->abort();
    closedHere_ = true;
    if (server_)
        server_->close();
    for (QTcpSocket* s : std::as_const(requests_)) {
        s->abort();
        s->deleteLater();
    }
    requests_.clear();
}

QByteArray Socket::readAll() { return socket_->readAll(); }

QByteArray Socket::read(qint64 maxBytes) { return socket_->read(maxBytes); }

QString Socket::ErrorDescription() const
{
    return closedHere_ || socket_->error() == QAbstractSocket::UnknownSocketError ? QString() : socket_->errorString();
}

qint64 Socket::bytesAvailable() const { return socket_->bytesAvailable(); }

QString Socket::RemoteHost() const { return socket_->peerName(); }

quint16 Socket::LocalPort() const { return server_ && server_->isListening() ? server_->serverPort() : localPort_; }

void Socket::setLocalPort(quint16 port) { localPort_ = port; }

bool Socket::Listen()
{
    if (!server_) {
        server_ = new QTcpServer(this);
        connect(server_, &QTcpServer::newConnection, this, &Socket::takeRequests);
    }
    server_->close();
    return server_->listen(QHostAddress::Any, localPort_);
}

void Socket::takeRequests()
{
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket* s = server_->nextPendingConnection();
        s->setParent(this);
        const int id = nextRequest_++;
        requests_.insert(id, s);
        emit ConnectionRequest(id);
    }
}

bool Socket::Accept(int requestId)
{
    QTcpSocket* s = requests_.take(requestId);
    if (!s)
        return false;
    if (server_)
        server_->close();
    adopt(s);
    closedHere_ = false;
    // Text the peer sent before it was taken is reported like any arrival.
    if (s->bytesAvailable() > 0)
        QTimer::singleShot(0, this, [this, s] {
            if (socket_ == s && s->bytesAvailable() > 0)
                emit DataArrival();
        });
    if (s->state() != QAbstractSocket::ConnectedState)
        QTimer::singleShot(0, this, [this, s] {
            if (socket_ == s)
                emit ConnectionLost();
        });
    return true;
}

void Socket::Refuse(int requestId)
{
    if (QTcpSocket* s = requests_.take(requestId)) {
        s->abort();
        s->deleteLater();
    }
}

QHostAddress Socket::RequestAddress(int requestId) const
{
    const QTcpSocket* s = requests_.value(requestId);
    return s ? s->peerAddress() : QHostAddress();
}

DatagramSocket::DatagramSocket(QObject* parent) : QObject(parent), socket_(new QUdpSocket(this))
{
    connect(socket_, &QUdpSocket::readyRead, this, &DatagramSocket::readPending);
}

DatagramSocket::~DatagramSocket() = default;

bool DatagramSocket::Bind(quint16 port, const QHostAddress& address)
{
    moveError_.clear();
    socket_->close();
    return socket_->bind(address, port);
}

bool DatagramSocket::MoveTo(quint16 port, const QHostAddress& address)
{
    moveError_.clear();
    if (!isBound())
        return Bind(port, address);
    if (socket_->localPort() == port && socket_->localAddress() == address)
        return true;
    auto* fresh = new QUdpSocket(this);
    if (!fresh->bind(address, port)) {
        moveError_ = fresh->errorString();
        delete fresh;
        return false;
    }
    connect(fresh, &QUdpSocket::readyRead, this, &DatagramSocket::readPending);
    QUdpSocket* old = socket_;
    socket_ = fresh;
    // What came in on the old port before the move is still delivered.
    while (old->hasPendingDatagrams()) {
        const qint64 size = old->pendingDatagramSize();
        QByteArray bytes(size < 0 || size > kMaxDatagram ? 0 : size, Qt::Uninitialized);
        const qint64 got = old->readDatagram(bytes.isEmpty() ? nullptr : bytes.data(), bytes.size());
        if (got > 0 && !bytes.isEmpty()) {
            bytes.truncate(got);
            emit DatagramArrival(bytes);
        }
    }
    old->close();
    old->deleteLater();
    return true;
}

void DatagramSocket::Close() { socket_->close(); }

bool DatagramSocket::isBound() const { return socket_->state() == QAbstractSocket::BoundState; }

quint16 DatagramSocket::LocalPort() const { return socket_->localPort(); }

QString DatagramSocket::ErrorDescription() const { return moveError_.isEmpty() ? socket_->errorString() : moveError_; }

void DatagramSocket::readPending()
{
    while (socket_->hasPendingDatagrams()) {
        const qint64 size = socket_->pendingDatagramSize();
        if (size < 0 || size > kMaxDatagram) {
            // Read into nothing: the datagram is dropped.
            socket_->readDatagram(nullptr, 0);
            continue;
        }
        QByteArray bytes(size, Qt::Uninitialized);
        const qint64 got = socket_->readDatagram(bytes.data(), size);
        if (got < 0)
            continue;
        bytes.truncate(got);
        emit DatagramArrival(bytes);
    }
}

} // namespace platform
