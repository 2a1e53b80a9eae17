#include "platform/db/PostgresAddress.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace platform::pg {

namespace {

QString decoded(const QString& part) { return QUrl::fromPercentEncoding(part.toUtf8()); }

// A host as written in an address: percent-encoded but for the characters
// of host names and addresses ("[::1]"), so that a socket folder, or a host
// given after "?host=" that holds "@", "/" or "%", reads back as itself.
QString encodedHost(const QString& host)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(host, QByteArrayLiteral("[]:")));
}

} // namespace

bool isServerAddress(const QString& text)
{
    const QString t = text.trimmed();
    return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::optional<ServerAddress> parseAddress(const QString& text)
{
    if (!isServerAddress(text))
        return std::nullopt;
    QString rest = text.trimmed();
    rest = rest.mid(rest.indexOf(QLatin1String("://")) + 3);
    QString query;
    if (const qsizetype q = rest.indexOf(u'?'); q >= 0) {
        query = rest.mid(q + 1);
        rest = rest.left(q);
    }
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    QString authority = rest.left(slash);
    ServerAddress a;
    a.database = decoded(rest.mid(slash + 1));
    if (a.database.isEmpty() || a.database.contains(u'/'))
        return std::nullopt;
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype colon = userInfo.indexOf(u':');
        a.user = decoded(colon < 0 ? userInfo : userInfo.left(colon));
        if (colon >= 0)
            a.password = decoded(userInfo.mid(colon + 1));
    }
    QString hostPart = authority;
    if (const qsizetype colon = authority.lastIndexOf(u':'); colon >= 0 && !authority.endsWith(u']')) {
        bool ok = false;
        const int port = authority.mid(colon + 1).toInt(&ok);
        if (!ok || port <= 0 || port > 65535)
            return std::nullopt;
        a.port = port;
        hostPart = authority.left(colon);
    }
    a.host = decoded(hostPart);
    const QUrlQuery options(query);
    if (options.hasQueryItem(QStringLiteral("host")))
        a.host = options.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (options.hasQueryItem(QStringLiteral("port"))) {
        bool ok = false;
        a.port = options.queryItemValue(QStringLiteral("port")).toInt(&ok);
        if (!ok || a.port <= 0 || a.port > 65535)
            return std::nullopt;
    }
    if (a.host.isEmpty())
        a.host = QStringLiteral("localhost");
    return a;
}

QString ServerAddress::display() const
{
    QString out = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        out += QString::fromUtf8(QUrl::toPercentEncoding(user)) + u'@';
    out += encodedHost(host) + u':' + QString::number(port) + u'/'
           + QString::fromUtf8(QUrl::toPercentEncoding(database));
    return out;
}

QString ServerAddress::serverName() const
{
    return (user.isEmpty() ? QString() : user + u'@') + host + u':' + QString::number(port);
}

QString withoutPassword(const QString& text, const QString& password)
{
    QString out = text;
    // "scheme://user:secret@host" keeps the user only.
    static const QRegularExpression inAddress(QStringLiteral("(://[^:/@\\s]*):[^@\\s]*@"));
    out.replace(inAddress, QStringLiteral("\\1@"));
    // "password=secret" or password='secret' in connection settings; a
    // quote inside is written '' (SQL) or \' (connection strings).
    static const QRegularExpression setting(QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.|'')*'|[^\\s;]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    out.replace(setting, QStringLiteral("\\1***"));
    if (!password.isEmpty())
        out.replace(password, QStringLiteral("***"));
    return out;
}

} // namespace platform::pg
