#pragma once
// A TCP connection as the program uses it: the states the code tests (0
// closed, 6 connecting, 7 connected, 9 error), connect, send one text (in
// the program's 8-bit text form, Windows-1252: platform::toFileText) and
// close, read what arrived. Behind it stands QTcpSocket.
#include <QObject>
#include <QString>

class QTcpSocket;

namespace platform {

class Socket : public QObject
{
    Q_OBJECT
public:
    static constexpr int Closed = 0;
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
    void Close();
    // Everything that has arrived and was not read yet, as bytes.
    QByteArray readAll();
    // The host name given to Connect.
    QString RemoteHost() const;

signals:
    void DataArrival();
    // The other side closed the connection, or the network failed.
    void ConnectionLost();

private:
    QTcpSocket* socket_;
};

} // namespace platform
