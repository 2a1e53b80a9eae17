#include "platform/Socket.h"

#include "platform/Files.h"

#include <QTcpSocket>

namespace platform {

Socket::Socket(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this))
{
    connect(socket_, &QTcpSocket::readyRead, this, &Socket::DataArrival);
    connect(socket_, &QTcpSocket::disconnected, this, &Socket::ConnectionLost);
}

Socket::~Socket() = default;

int Socket::State() const
{
    switch (socket_->state()) {
    case QAbstractSocket::ConnectedState:
        return Connected;
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        return Connecting;
    case QAbstractSocket::UnconnectedState:
        return socket_->error() == QAbstractSocket::UnknownSocketError ? Closed : Error;
    default:
        return Closed;
    }
}

void Socket::Connect(const QString& host, quint16 port) { socket_->connectToHost(host, port); }

bool Socket::waitConnected(int ms) { return socket_->waitForConnected(ms); }

void Socket::SendData(const QString& text)
{
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return;
    socket_->write(toFileText(text));
    socket_->flush();
}

void Socket::Close() { socket_->abort(); }

QByteArray Socket::readAll() { return socket_->readAll(); }

QString Socket::RemoteHost() const { return socket_->peerName(); }

} // namespace platform
