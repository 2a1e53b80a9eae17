#pragma once
// The program's DDE service, standing on a local socket. An outside program
// connects to the socket named after the service and the topic and sends
// execute commands, one a line of UTF-8 text ("MODE USB", "FREQ 14025000").
// The socket lies in the user's runtime folder, so only the same user can
// reach it. Request, poke and advise links are not served here.
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

class DdeServer : public QObject
{
    Q_OBJECT
public:
    explicit DdeServer(QObject* parent = nullptr);
    ~DdeServer() override;

    // The socket of a service and topic: a path in the user's runtime folder.
    static QString socketName(const QString& service, const QString& topic);

    // Starts serving; false when the socket cannot be set up.
    bool start(const QString& service, const QString& topic);
    void stop();
    bool isListening() const;
    QString serverName() const;

    // Called with every execute command received, on the event loop.
    std::function<void(const QString& command)> onExecute;

private:
    void accept();
    void read(QLocalSocket* socket);

    QLocalServer* server_ = nullptr;
};

// Sends one execute command to a service; true when it was handed over.
bool ddeExecute(const QString& service, const QString& topic, const QString& command, int timeoutMs = 2000);

} // namespace platform
