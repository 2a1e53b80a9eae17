#include "core/startup/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace single {

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

class LockGuard : public InstanceGuard
{
public:
    bool activateOther(const QString& title) override
    {
        const QString base = runtimeFolder() + QStringLiteral("/qvk32-") + title;
        if (!lock_) {
            lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
            // A lock is never old enough to be taken over while its process
            // lives; one whose process is gone is taken over at once.
            lock_->setStaleLockTime(0);
        }
        if (lock_->isLocked() || lock_->tryLock(0)) {
            listen(base + QStringLiteral(".sock"));
            return false;
        }
        if (lock_->error() != QLockFile::LockFailedError) {
            // No lock can be made here (a read-only folder): do not refuse to run.
            return false;
        }
        QLocalSocket socket;
        socket.connectToServer(base + QStringLiteral(".sock"));
        if (socket.waitForConnected(2000)) {
            socket.write("ACTIVATE\n");
            socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
        }
        return true;
    }

    void release() override
    {
        if (server_) {
            server_->close();
            server_.reset();
        }
        if (lock_)
            lock_->unlock();
    }

private:
    void listen(const QString& name)
    {
        if (server_)
            return;
        server_ = std::make_unique<QLocalServer>();
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        // Holding the lock, a socket file left by a copy that died is ours to remove.
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) {
            server_.reset();
            return;
        }
        QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
            while (QLocalSocket* s = server_->nextPendingConnection()) {
                QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
                    if (s->readAll().contains("ACTIVATE") && onActivateRequest)
                        onActivateRequest();
                });
            }
        });
    }

    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

namespace {
std::unique_ptr<InstanceGuard>& current()
{
    static std::unique_ptr<InstanceGuard> g;
    return g;
}
} // namespace

InstanceGuard& guard()
{
    if (!current())
        current() = std::make_unique<LockGuard>();
    return *current();
}

void setGuard(std::unique_ptr<InstanceGuard> g) { current() = std::move(g); }

} // namespace single
