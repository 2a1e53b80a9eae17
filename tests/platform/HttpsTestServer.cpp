#include "platform/HttpsTestServer.h"

#include "TestSupport.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace qvktest {

namespace {

QByteArray fixtureBytes(const char* name)
{
    QFile f(fixture(QStringLiteral("tls/") + QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

HttpsTestServer::HttpsTestServer(QByteArray body, qint64 announced)
    : body_(std::move(body)), announced_(announced), previousDefault_(QSslConfiguration::defaultConfiguration())
{
    const QSslCertificate certificate(fixtureBytes("loopback-cert.pem"), QSsl::Pem);
    QSslConfiguration serverSide = QSslConfiguration::defaultConfiguration();
    serverSide.setLocalCertificate(certificate);
    serverSide.setPrivateKey(QSslKey(fixtureBytes("loopback-key.pem"), QSsl::Rsa, QSsl::Pem));
    server_.setSslConfiguration(serverSide);

    QSslConfiguration trusting = previousDefault_;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);

    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                const QByteArray request = s->readAll();
                if (!request.contains("\r\n\r\n"))
                    return;
                ++requests;
                const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
                const QByteArray path = words.size() > 1 ? words[1] : QByteArray();
                if (held_.count(path))
                    return;
                if (refused_.count(path)) {
                    s->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
                    s->disconnectFromHost();
                    return;
                }
                const auto own = bodies_.find(path);
                const QByteArray& body = own != bodies_.end() ? own->second : body_;
                QByteArray head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n";
                if (announced_ != -2)
                    head += "Content-Length: " +
                            QByteArray::number(announced_ == -1 || own != bodies_.end() ? body.size() : announced_) +
                            "\r\n";
                s->write(head + "\r\n" + body);
                s->disconnectFromHost();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    server_.listen(QHostAddress::LocalHost);
}

void HttpsTestServer::serve(const QString& path, QByteArray body) { bodies_[path.toUtf8()] = std::move(body); }

void HttpsTestServer::hold(const QString& path) { held_.insert(path.toUtf8()); }

void HttpsTestServer::refuse(const QString& path) { refused_.insert(path.toUtf8()); }

HttpsTestServer::~HttpsTestServer() { QSslConfiguration::setDefaultConfiguration(previousDefault_); }

QString HttpsTestServer::address(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

} // namespace qvktest
