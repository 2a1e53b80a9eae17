#include "platform/comms/Dde.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QStringList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {

namespace {
// A command line longer than this ends the connection.
constexpr qsizetype kMaxLine = 4096;

QByteArray oneLine(const QString& s)
{
    QByteArray b = s.toUtf8();
    b.replace('\n', ' ').replace('\r', ' ');
    return b;
}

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
        if (line.startsWith('\x1b')) {
            answer(socket, QString::fromUtf8(line.mid(1)));
            continue;
        }
        if (onExecute)
            onExecute(QString::fromUtf8(line));
    }
    if (socket->bytesAvailable() > kMaxLine)
        socket->abort();
}

void DdeServer::answer(QLocalSocket* socket, const QString& line)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    QByteArray reply = "-";
    if (parts.size() == 2 && parts[0] == QLatin1String("REQUEST") && onRequest) {
        if (const std::optional<QString> value = onRequest(parts[1]))
            reply = '+' + oneLine(*value);
    } else if (parts.size() >= 3 && parts[0] == QLatin1String("POKE") && onPoke) {
        if (onPoke(parts[1], parts.mid(2).join(QLatin1Char('\t'))))
            reply = "+";
    }
    socket->write(reply + '\n');
    socket->flush();
}

namespace {
// One exchange: sends the line and waits for the answer line, letting events run.
std::optional<QByteArray> exchange(const QString& service, const QString& topic, const QByteArray& line,
                                   int timeoutMs)
{
    QLocalSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (socket.canReadLine())
            loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    socket.connectToServer(DdeServer::socketName(service, topic));
    if (socket.state() == QLocalSocket::UnconnectedState)
        return std::nullopt;
    socket.write(line + '\n');
    timer.start(timeoutMs);
    while (!socket.canReadLine() && timer.isActive() && socket.state() != QLocalSocket::UnconnectedState)
        loop.exec();
    if (!socket.canReadLine())
        return std::nullopt;
    QByteArray reply = socket.readLine(kMaxLine + 1);
    while (reply.endsWith('\n') || reply.endsWith('\r'))
        reply.chop(1);
    socket.disconnectFromServer();
    return reply;
}
} // namespace

std::optional<QString> ddeRequest(const QString& service, const QString& topic, const QString& item, int timeoutMs)
{
    const auto reply = exchange(service, topic, "\x1bREQUEST\t" + oneLine(item), timeoutMs);
    if (!reply || !reply->startsWith('+'))
        return std::nullopt;
    return QString::fromUtf8(reply->mid(1));
}

bool ddePoke(const QString& service, const QString& topic, const QString& item, const QString& value, int timeoutMs)
{
    const auto reply = exchange(service, topic, "\x1bPOKE\t" + oneLine(item) + '\t' + oneLine(value), timeoutMs);
    return reply && *reply == "+";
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
