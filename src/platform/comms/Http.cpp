#include "platform/comms/Http.h"

#include "platform/Files.h"

#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace platform::http {

namespace {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QString refusal(const QString& address) { return refusal(address, Schemes::HttpsOnly); }

QString refusal(const QString& address, Schemes schemes)
{
    const QUrl url(address.trimmed());
    if (url.isValid() && !url.host().isEmpty()) {
        if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            return {};
        if (schemes == Schemes::HttpsOrLoopbackHttp &&
            url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && isLoopbackHost(url.host()))
            return {};
    }
    return QStringLiteral("The address %1 was not fetched: only https addresses are downloaded, since a file "
                          "fetched over plain http (or any other way without encryption) can be changed on its way.")
        .arg(shownAddress(address));
}

QString shownAddress(const QString& address)
{
    return QUrl(address.trimmed()).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

namespace {

// The data of one transfer on its way to its file: it keeps at most cap
// bytes and writes the file at finish().
class DownloadSink
{
public:
    DownloadSink(QString path, qint64 cap) : path_(std::move(path)), cap_(cap) {}
    // The size the server announces; false (the transfer is refused) when it
    // is over the cap.
    bool announce(qint64 bytes);
    // More data; false once the cap is passed (nothing of it is written).
    bool append(QByteArrayView data);
    // Writes the file; false after a refusal or when the file cannot be
    // written (the old file stays as it was).
    bool finish();
    // What went wrong, for the operator; empty while nothing did.
    QString error() const { return error_; }

private:
    bool refuseSize();
    QString path_;
    qint64 cap_;
    QByteArray data_;
    QString error_;
};

bool DownloadSink::refuseSize()
{
    data_.clear();
    error_ = QStringLiteral("The download is larger than %1 bytes, the most a file fetched by the program may "
                            "have; %2 was left as it was.")
                 .arg(cap_)
                 .arg(path_);
    return false;
}

bool DownloadSink::announce(qint64 bytes)
{
    if (!error_.isEmpty())
        return false;
    return bytes <= cap_ || refuseSize();
}

bool DownloadSink::append(QByteArrayView data)
{
    if (!error_.isEmpty())
        return false;
    if (data_.size() + data.size() > cap_)
        return refuseSize();
    data_.append(data);
    return true;
}

bool DownloadSink::finish()
{
    if (!error_.isEmpty())
        return false;
    QString why;
    if (!writeFileAtomic(path_, data_, &why)) {
        error_ = why.isEmpty() ? QStringLiteral("%1 could not be written.").arg(path_) : why;
        return false;
    }
    return true;
}

} // namespace

QString fetchToFile(const QString& address, const QString& path, const std::function<void()>& idle, qint64 cap,
                    int* errorNumber)
{
    if (errorNumber)
        *errorNumber = 0;
    if (const QString why = refusal(address); !why.isEmpty())
        return why;
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(address.trimmed())};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(60000);
    DownloadSink sink(path, cap);
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&sink, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && !sink.announce(length.toLongLong()))
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&sink, reply] {
        if (!sink.append(reply->readAll()))
            reply->abort();
    });
    while (!reply->isFinished())
        idle();
    QString failure = sink.error();
    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError) {
        const QUrl url(address.trimmed());
        failure = reply->errorString()
                      .replace(url.toString(), shownAddress(address))
                      .replace(url.toString(QUrl::FullyEncoded), shownAddress(address));
        if (errorNumber) {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            *errorNumber = status.isValid() && status.toInt() >= 400 ? status.toInt() : int(reply->error());
        }
    }
    if (failure.isEmpty() && !(sink.append(reply->readAll()) && sink.finish()))
        failure = sink.error();
    reply->disconnect();
    delete reply;
    return failure;
}

TextAnswer fetchText(const QString& address, const TextLimits& limits)
{
    TextAnswer answer;
    if (const QString why = refusal(address, limits.schemes); !why.isEmpty()) {
        answer.error = why;
        return answer;
    }
    QNetworkAccessManager manager;
    const QUrl url(address.trimmed());
    QNetworkRequest request{url};
    // Plain http (to this machine only) may not be sent on anywhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                             ? QNetworkRequest::NoLessSafeRedirectPolicy
                             : QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    bool oversized = false;
    auto overCap = [&](qint64 bytes) {
        if (bytes > limits.cap && !oversized) {
            oversized = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            overCap(length.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (oversized)
            return;
        answer.body += reply->readAll();
        overCap(answer.body.size());
    });
    const double start = limits.seconds ? limits.seconds() : 0;
    for (;;) {
        if (reply->isFinished())
            break;
        if (!limits.seconds || limits.seconds() - start >= limits.timeLimit) {
            answer.timedOut = true;
            break;
        }
        if (limits.idle)
            limits.idle();
    }
    if (answer.timedOut) {
        reply->disconnect();
        reply->abort();
        answer.body.clear();
        answer.error = QStringLiteral("The service did not answer in time.");
    } else if (oversized) {
        answer.body.clear();
        answer.error = QStringLiteral("The answer is larger than %1 bytes and was not read.").arg(limits.cap);
    } else if (reply->error() != QNetworkReply::NoError) {
        answer.body.clear();
        answer.error = QStringLiteral("The service could not be reached (%1).")
                           .arg(QNetworkReply::staticMetaObject.enumerator(
                                    QNetworkReply::staticMetaObject.indexOfEnumerator("NetworkError"))
                                    .valueToKey(reply->error()));
    } else {
        answer.body += reply->readAll();
        if (answer.body.size() > limits.cap) {
            answer.body.clear();
            answer.error = QStringLiteral("The answer is larger than %1 bytes and was not read.").arg(limits.cap);
        } else {
            answer.complete = true;
        }
    }
    reply->disconnect();
    delete reply;
    return answer;
}

} // namespace platform::http
