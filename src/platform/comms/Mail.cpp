#include "platform/comms/Mail.h"

#include <curl/curl.h>

#include <QByteArray>
#include <algorithm>
#include <memory>

namespace platform::mail {

namespace {

// The error number given for a field refused before sending (the library's
// "bad function argument").
constexpr int RefusedField = CURLE_BAD_FUNCTION_ARGUMENT;

bool hasLineBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

struct Easy
{
    CURL* handle = curl_easy_init();
    curl_slist* recipients = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    ~Easy()
    {
        curl_slist_free_all(recipients);
        curl_slist_free_all(headers);
        curl_mime_free(mime);
        if (handle)
            curl_easy_cleanup(handle);
    }
};

// The bare address of a "Name <address>" or plain address text.
QByteArray envelopeAddress(const QString& address)
{
    const qsizetype open = address.lastIndexOf(u'<');
    const qsizetype close = address.lastIndexOf(u'>');
    if (open >= 0 && close > open)
        return '<' + address.mid(open + 1, close - open - 1).trimmed().toUtf8() + '>';
    return '<' + address.trimmed().toUtf8() + '>';
}

} // namespace

Result send(const Message& m)
{
    for (const QString* field : {&m.server, &m.from, &m.to, &m.subject})
        if (hasLineBreak(*field))
            return {RefusedField, QStringLiteral("a line break in the server, sender, recipient or subject")};
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Easy e;
    if (!ready || !e.handle)
        return {CURLE_FAILED_INIT, QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT))};

    const QString host = m.server.trimmed();
    const QByteArray url = "smtp://" + host.toUtf8() + (host.contains(u':') ? "" : ":25");
    const QByteArray user = m.user.toUtf8();
    const QByteArray password = m.password.toUtf8();
    const QByteArray from = envelopeAddress(m.from);
    const QByteArray to = envelopeAddress(m.to);
    const QByteArray caFile = m.caFile.toLocal8Bit();
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(e.handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(e.handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(e.handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e.handle, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(e.handle, CURLOPT_TIMEOUT, 30L);
    // STARTTLS or nothing; the certificate and host name are checked.
    curl_easy_setopt(e.handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(e.handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e.handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(e.handle, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(e.handle, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(e.handle, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(e.handle, CURLOPT_MAIL_FROM, from.constData());
    e.recipients = curl_slist_append(e.recipients, to.constData());
    curl_easy_setopt(e.handle, CURLOPT_MAIL_RCPT, e.recipients);

    const QByteArray fromHeader = "From: " + m.from.toUtf8();
    const QByteArray toHeader = "To: " + m.to.toUtf8();
    const QByteArray subjectHeader = "Subject: " + headerText(m.subject);
    for (const QByteArray* h : {&fromHeader, &toHeader, &subjectHeader})
        e.headers = curl_slist_append(e.headers, h->constData());
    curl_easy_setopt(e.handle, CURLOPT_HTTPHEADER, e.headers);
    e.mime = curl_mime_init(e.handle);
    curl_mimepart* part = curl_mime_addpart(e.mime);
    const QByteArray body = m.htmlBody.toUtf8();
    curl_mime_data(part, body.constData(), static_cast<size_t>(body.size()));
    curl_mime_type(part, "text/html; charset=utf-8");
    curl_easy_setopt(e.handle, CURLOPT_MIMEPOST, e.mime);

    const CURLcode code = curl_easy_perform(e.handle);
    if (code == CURLE_OK)
        return {};
    QString description = QString::fromUtf8(curl_easy_strerror(code));
    if (errorText[0] != '\0')
        description += QStringLiteral(" (") + QString::fromUtf8(errorText).trimmed() + u')';
    return {static_cast<int>(code), description};
}

QByteArray headerText(const QString& text)
{
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
    if (plain)
        return text.toLatin1();
    // 45 bytes of UTF-8 give 60 of base64: with "=?UTF-8?B?" and "?=" a
    // word stays within 75 characters.
    constexpr qsizetype MostBytes = 45;
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size();) {
        // One character: a surrogate pair counts as one.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, n).toUtf8();
        if (chunk.size() + bytes.size() > MostBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
        i += n;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray out;
    for (const QByteArray& w : words) {
        if (!out.isEmpty())
            out += ' ';
        out += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return out;
}

} // namespace platform::mail
