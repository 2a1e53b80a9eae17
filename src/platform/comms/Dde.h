#pragma once
// The program's DDE service, standing on a local socket. An outside program
// connects to the socket named after the service and the topic and sends
// execute commands, one a line of UTF-8 text ("MODE USB", "FREQ 14025000").
// The socket lies in the user's runtime folder, so only the same user can
// reach it.
//
// Request and poke links travel on the same socket as lines that begin with
// the escape character, which no execute command holds:
//   ESC "REQUEST" TAB item            answered by one line: "+" value, or "-"
//   ESC "POKE" TAB item TAB value     answered by "+" (taken) or "-"
//   ESC "ADVISE" TAB item             answered by "+" (the loop runs) or "-"
// While an advise loop runs, the server writes on that connection, at every
// postAdvise of its item, one line: "!" item TAB value. The loop ends with
// the connection.
// Values are single lines; a line break in a poked value becomes a blank.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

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

    // Starts serving; false when the socket cannot be set up, or when
    // another program answers on it already (otherServerAnswers() then
    // tells so): a name in use is never taken over.
    bool start(const QString& service, const QString& topic);
    bool otherServerAnswers() const { return otherServer_; }
    void stop();
    bool isListening() const;
    QString serverName() const;

    // Called with every execute command received, on the event loop.
    std::function<void(const QString& command)> onExecute;
    // A request for an item: its value, or nothing when the item is unknown.
    std::function<std::optional<QString>(const QString& item)> onRequest;
    // A poke of an item: true when the value was taken.
    std::function<bool(const QString& item, const QString& value)> onPoke;
    // A client asks to be told of an item's changes: true to start the loop.
    std::function<bool(const QString& item)> onAdviseStart;

    // Sends the item's present value (onRequest's answer) to every client
    // with an advise loop on it; nothing when onRequest gives no value.
    void postAdvise(const QString& item);
    int adviseLinks() const { return int(advise_.size()); }

private:
    void accept();
    void read(QLocalSocket* socket);
    void answer(QLocalSocket* socket, const QString& line);

    QLocalServer* server_ = nullptr;
    bool otherServer_ = false;
    struct AdviseLink
    {
        QLocalSocket* socket;
        QString item;
    };
    std::vector<AdviseLink> advise_;
};

// The client side of an advise loop: start() asks the service for the
// item's loop; each value the service posts arrives as Advise.
class DdeAdviseClient : public QObject
{
    Q_OBJECT
public:
    explicit DdeAdviseClient(QObject* parent = nullptr);
    ~DdeAdviseClient() override;
    // True when the service started the loop (waits at most timeoutMs,
    // letting events run).
    bool start(const QString& service, const QString& topic, const QString& item, int timeoutMs = 2000);
    void stop();

signals:
    void Advise(const QString& item, const QString& value);

private:
    void read();
    QLocalSocket* socket_ = nullptr;
    bool started_ = false;
    bool answered_ = false;
};

// Sends one execute command to a service; true when it was handed over.
// The client side of a request or poke link. Both wait at most timeoutMs,
// letting events run meanwhile, so a peer in the same program can answer.
std::optional<QString> ddeRequest(const QString& service, const QString& topic, const QString& item,
                                  int timeoutMs = 2000);
bool ddePoke(const QString& service, const QString& topic, const QString& item, const QString& value,
             int timeoutMs = 2000);

bool ddeExecute(const QString& service, const QString& topic, const QString& command, int timeoutMs = 2000);

} // namespace platform
