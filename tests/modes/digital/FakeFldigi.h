#pragma once
// A stand-in for fldigi's XML-RPC interface on a loopback port, served on a
// thread of its own (the modem's client waits for each reply): it keeps a
// transmit queue that it sends one character every `msPerCharacter` of real
// time while transmitting, reports what it sent through tx.get_data, goes
// back to receive at a "^r" in the queue, and logs every method called.
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QXmlStreamReader>

namespace digitaltest {

class FakeFldigi
{
public:
    explicit FakeFldigi(int msPerCharacter) : msPerCharacter_(msPerCharacter)
    {
        thread_.start();
        server_.moveToThread(&thread_);
        QMetaObject::invokeMethod(
            &server_,
            [this] {
                server_.listen(QHostAddress::LocalHost, 0);
                QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
                port_ = server_.serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~FakeFldigi()
    {
        QMetaObject::invokeMethod(&server_, [this] { server_.close(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    quint16 port() const { return port_; }

    // What the modem called, in order (the poll's own queries left out).
    QStringList calls() const
    {
        QMutexLocker lock(&mutex_);
        return calls_;
    }
    QString sent() const
    {
        QMutexLocker lock(&mutex_);
        return sent_;
    }
    bool transmitting() const
    {
        QMutexLocker lock(&mutex_);
        return tx_;
    }
    // Text reported sent that nobody has fetched yet (a transmission before).
    void leaveUnfetched(const QString& text)
    {
        QMutexLocker lock(&mutex_);
        unfetched_ += text;
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }
    void read(QTcpSocket* socket)
    {
        QByteArray& got = pending_[socket];
        got += socket->readAll();
        const qsizetype end = got.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const qsizetype lengthAt = got.toLower().indexOf("content-length:");
        const int length = lengthAt < 0 ? 0 : got.mid(lengthAt + 15, got.indexOf('\r', lengthAt) - lengthAt - 15).trimmed().toInt();
        if (got.size() < end + 4 + length)
            return;
        const QByteArray body = got.mid(end + 4, length);
        pending_.remove(socket);
        const QByteArray reply = answer(body);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(reply.size()) +
                      "\r\nConnection: close\r\n\r\n" + reply);
        socket->disconnectFromHost();
    }
    static QByteArray value(const QString& type, const QString& text)
    {
        return "<?xml version=\"1.0\"?><methodResponse><params><param><value><" + type.toLatin1() + ">" +
               text.toHtmlEscaped().toUtf8() + "</" + type.toLatin1() + "></value></param></params></methodResponse>";
    }
    // Sends what the time since the last step allows.
    void step()
    {
        const qint64 now = clock_.elapsed();
        if (!tx_) {
            lastStep_ = now;
            return;
        }
        while (now - lastStep_ >= msPerCharacter_) {
            lastStep_ += msPerCharacter_;
            if (queue_.startsWith(QLatin1String("^r"))) {
                queue_.remove(0, 2);
                tx_ = false;
                return;
            }
            if (queue_.isEmpty())
                continue; // idling
            const QChar c = queue_.front();
            queue_.remove(0, 1);
            sent_ += c;
            unfetched_ += c;
        }
    }
    QByteArray answer(const QByteArray& body)
    {
        QXmlStreamReader r(body);
        QString method;
        QStringList params;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("methodName"))
                method = r.readElementText();
            else if (r.isStartElement() && (r.name() == QLatin1String("string") || r.name() == QLatin1String("int") ||
                                            r.name() == QLatin1String("boolean")))
                params << r.readElementText();
        }
        QMutexLocker lock(&mutex_);
        if (!clock_.isValid())
            clock_.start();
        step();
        static const QStringList quiet = {"main.get_trx_state", "text.get_rx_length", "modem.get_carrier",
                                          "modem.get_quality", "tx.get_data", "fldigi.version"};
        if (!quiet.contains(method))
            calls_ << (params.isEmpty() ? method : method + u' ' + params.first());
        if (method == QLatin1String("main.tx")) {
            tx_ = true;
            lastStep_ = clock_.elapsed();
        } else if (method == QLatin1String("main.abort") || method == QLatin1String("main.rx")) {
            tx_ = false;
        } else if (method == QLatin1String("text.add_tx") && !params.isEmpty()) {
            queue_ += params.first();
        } else if (method == QLatin1String("text.clear_tx")) {
            queue_.clear();
        } else if (method == QLatin1String("main.get_trx_state")) {
            return value(QStringLiteral("string"), tx_ ? QStringLiteral("TX") : QStringLiteral("RX"));
        } else if (method == QLatin1String("tx.get_data")) {
            const QString data = std::exchange(unfetched_, QString());
            // fldigi breaks its base64 into lines of 76 characters.
            QByteArray lines = data.toLatin1().toBase64();
            for (qsizetype at = 76; at < lines.size(); at += 77)
                lines.insert(at, '\n');
            return value(QStringLiteral("base64"), QString::fromLatin1(lines));
        } else if (method == QLatin1String("text.get_rx_length")) {
            return value(QStringLiteral("int"), QStringLiteral("0"));
        } else if (method == QLatin1String("modem.get_carrier")) {
            return value(QStringLiteral("int"), QStringLiteral("1500"));
        } else if (method == QLatin1String("fldigi.version")) {
            return value(QStringLiteral("string"), QStringLiteral("4.1"));
        }
        return value(QStringLiteral("string"), QString());
    }

    int msPerCharacter_;
    QThread thread_;
    QTcpServer server_;
    quint16 port_ = 0;
    QHash<QTcpSocket*, QByteArray> pending_;
    mutable QMutex mutex_;
    QElapsedTimer clock_;
    qint64 lastStep_ = 0;
    bool tx_ = false;
    QString queue_;
    QString sent_;
    QString unfetched_;
    QStringList calls_;
};

} // namespace digitaltest
