#include "platform/comms/Dde.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QStringList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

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
    otherServer_ = false;
    {
        // A program answering on the name keeps it; only a socket left
        // behind by a program that did not end normally is removed.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            probe.abort();
            otherServer_ = true;
            delete server_;
            server_ = nullptr;
            return false;
        }
    }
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
    advise_.clear();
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
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            std::erase_if(advise_, [socket](const AdviseLink& l) { return l.socket == socket; });
            socket->deleteLater();
        });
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
    } else if (parts.size() == 2 && parts[0] == QLatin1String("ADVISE") && onAdviseStart) {
        // One loop per connection and item.
        constexpr size_t kMaxLinks = 64;
        const bool known = std::any_of(advise_.begin(), advise_.end(), [&](const AdviseLink& l) {
            return l.socket == socket && l.item.compare(parts[1], Qt::CaseInsensitive) == 0;
        });
        if (known || (advise_.size() < kMaxLinks && onAdviseStart(parts[1]))) {
            if (!known)
                advise_.push_back({socket, parts[1]});
            reply = "+";
        }
    }
    socket->write(reply + '\n');
    socket->flush();
}

void DdeServer::postAdvise(const QString& item)
{
    if (advise_.empty() || !onRequest)
        return;
    const std::vector<AdviseLink> links = advise_;
    std::optional<QString> value;
    for (const AdviseLink& l : links) {
        if (l.item.compare(item, Qt::CaseInsensitive) != 0)
            continue;
        if (!value) {
            value = onRequest(item);
            if (!value)
                return;
        }
        l.socket->write('!' + oneLine(l.item) + '\t' + oneLine(*value) + '\n');
        l.socket->flush();
    }
}

DdeAdviseClient::DdeAdviseClient(QObject* parent) : QObject(parent) {}

DdeAdviseClient::~DdeAdviseClient() { stop(); }

bool DdeAdviseClient::start(const QString& service, const QString& topic, const QString& item, int timeoutMs)
{
    stop();
    socket_ = new QLocalSocket(this);
    connect(socket_, &QLocalSocket::readyRead, this, &DdeAdviseClient::read);
    socket_->connectToServer(DdeServer::socketName(service, topic));
    if (!socket_->waitForConnected(timeoutMs)) {
        stop();
        return false;
    }
    socket_->write("\x1b" "ADVISE\t" + oneLine(item) + '\n');
    socket_->flush();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(socket_, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    connect(this, &DdeAdviseClient::Advise, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    answered_ = false;
    while (!answered_ && timer.isActive() && socket_ && socket_->state() == QLocalSocket::ConnectedState) {
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return started_;
}

void DdeAdviseClient::stop()
{
    if (!socket_)
        return;
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
    started_ = answered_ = false;
}

void DdeAdviseClient::read()
{
    while (socket_ && socket_->canReadLine()) {
        QByteArray line = socket_->readLine(kMaxLine + 1);
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (!answered_) {
            answered_ = true;
            started_ = line == "+";
            continue;
        }
        if (line.startsWith('!')) {
            const QString text = QString::fromUtf8(line.mid(1));
            const qsizetype tab = text.indexOf(u'\t');
            if (tab > 0)
                emit Advise(text.left(tab), text.mid(tab + 1));
        }
    }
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
