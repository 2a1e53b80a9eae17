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
                if (!s->readAll().contains("\r\n\r\n"))
                    return;
                ++requests;
                QByteArray head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n";
                if (announced_ != -2)
                    head += "Content-Length: " + QByteArray::number(announced_ == -1 ? body_.size() : announced_) + "\r\n";
                s->write(head + "\r\n" + body_);
                s->disconnectFromHost();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    server_.listen(QHostAddress::LocalHost);
}

HttpsTestServer::~HttpsTestServer() { QSslConfiguration::setDefaultConfiguration(previousDefault_); }

QString HttpsTestServer::address(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

} // namespace qvktest
