#include "platform/Dde.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {

namespace {
// A command line longer than this ends the connection.
constexpr qsizetype kMaxLine = 4096;

QString cleanName(const QString& s)
{
    QString out = s;
    out.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return out;
}
} // namespace

DdeServer::DdeServer(QObject* parent) : QObject(parent) {}

DdeServer::~DdeServer() { stop(); }

QString DdeServer::socketName(const QString& service, const QString& topic)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("qvk-dde-%1-%2").arg(cleanName(service), cleanName(topic)));
}

bool DdeServer::start(const QString& service, const QString& topic)
{
    stop();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = socketName(service, topic);
    // A socket left behind by a program that did not end normally.
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &DdeServer::accept);
    return true;
}

void DdeServer::stop()
{
    if (!server_)
        return;
    server_->close();
    delete server_;
    server_ = nullptr;
}

bool DdeServer::isListening() const { return server_ && server_->isListening(); }

QString DdeServer::serverName() const { return server_ ? server_->fullServerName() : QString(); }

void DdeServer::accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        read(socket);
    }
}

void DdeServer::read(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine(kMaxLine + 1);
        if (!line.endsWith('\n')) {
            socket->abort();
            return;
        }
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (onExecute)
            onExecute(QString::fromUtf8(line));
    }
    if (socket->bytesAvailable() > kMaxLine)
        socket->abort();
}

bool ddeExecute(const QString& service, const QString& topic, const QString& command, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(DdeServer::socketName(service, topic));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray bytes = command.toUtf8();
    bytes.replace('\n', ' ');
    socket.write(bytes + '\n');
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace platform
