#pragma once
// A web server on the loopback that speaks https, for the tests of the
// program's downloads. Its certificate (tests/fixtures/tls, made for
// 127.0.0.1 and valid from 2000 to 2100; the key is a test key and guards
// nothing) is trusted by every https request of the test program while the
// server lives, as a real server's certificate is trusted through the
// system's authorities.
#include <QByteArray>
#include <map>
#include <set>
#include <QSslConfiguration>
#include <QSslServer>
#include <QString>

namespace qvktest {

class HttpsTestServer
{
public:
    // Every request is answered with this body. announced is the
    // Content-Length sent (-1: the body's size, -2: none); the connection
    // closes after the body.
    explicit HttpsTestServer(QByteArray body, qint64 announced = -1);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // https://127.0.0.1:<port><path>
    QString address(const QString& path) const;
    // A request for this path is answered with this body instead.
    void serve(const QString& path, QByteArray body);
    // A request for this path is never answered.
    void hold(const QString& path);
    // A request for this path is answered "404 Not Found".
    void refuse(const QString& path);
    int requests = 0;

private:
    QByteArray body_;
    std::map<QByteArray, QByteArray> bodies_;
    std::set<QByteArray> held_;
    std::set<QByteArray> refused_;
    qint64 announced_;
    QSslServer server_;
    QSslConfiguration previousDefault_;
};

} // namespace qvktest
