#include "platform/comms/XmlRpc.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::xmlrpc {

namespace {

constexpr int kMaxDepth = 32;

void writeValue(QXmlStreamWriter& w, const QVariant& v)
{
    w.writeStartElement(QStringLiteral("value"));
    switch (v.typeId()) {
    case QMetaType::Bool: w.writeTextElement(QStringLiteral("boolean"), v.toBool() ? QStringLiteral("1") : QStringLiteral("0")); break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: w.writeTextElement(QStringLiteral("int"), QString::number(v.toLongLong())); break;
    case QMetaType::Double:
    case QMetaType::Float: w.writeTextElement(QStringLiteral("double"), QString::number(v.toDouble(), 'g', 17)); break;
    case QMetaType::QByteArray: w.writeTextElement(QStringLiteral("base64"), QString::fromLatin1(v.toByteArray().toBase64())); break;
    case QMetaType::QVariantList: {
        w.writeStartElement(QStringLiteral("array"));
        w.writeStartElement(QStringLiteral("data"));
        for (const QVariant& item : v.toList())
            writeValue(w, item);
        w.writeEndElement();
        w.writeEndElement();
        break;
    }
    case QMetaType::QVariantMap: {
        w.writeStartElement(QStringLiteral("struct"));
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it) {
            w.writeStartElement(QStringLiteral("member"));
            w.writeTextElement(QStringLiteral("name"), it.key());
            writeValue(w, it.value());
            w.writeEndElement();
        }
        w.writeEndElement();
        break;
    }
    default:
        if (!v.isValid())
            w.writeEmptyElement(QStringLiteral("nil"));
        else
            w.writeTextElement(QStringLiteral("string"), v.toString());
        break;
    }
    w.writeEndElement();
}

struct Broken
{
    QString why;
};

class ValueReader
{
public:
    explicit ValueReader(QXmlStreamReader& r) : r_(r) {}

    // Positioned on <value>: reads through its </value>.
    QVariant value(int depth)
    {
        if (depth > kMaxDepth)
            throw Broken{QStringLiteral("values nested too deeply")};
        QString bare;
        QVariant out;
        bool typed = false;
        while (!r_.atEnd()) {
            const auto token = r_.readNext();
            if (token == QXmlStreamReader::Characters) {
                if (!typed)
                    bare += r_.text();
            } else if (token == QXmlStreamReader::StartElement) {
                if (typed)
                    throw Broken{QStringLiteral("two types in one value")};
                typed = true;
                out = typedValue(depth);
            } else if (token == QXmlStreamReader::EndElement) {
                return typed ? out : QVariant(bare);
            }
        }
        throw Broken{QStringLiteral("the reply ends inside a value")};
    }

private:
    // Positioned on the type element inside <value>.
    QVariant typedValue(int depth)
    {
        const QString type = r_.name().toString();
        if (type == QLatin1String("array"))
            return array(depth);
        if (type == QLatin1String("struct"))
            return structure(depth);
        if (type == QLatin1String("nil")) {
            r_.skipCurrentElement();
            return {};
        }
        const QString text = r_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r_.hasError())
            throw Broken{r_.errorString()};
        bool good = true;
        QVariant v;
        if (type == QLatin1String("int") || type == QLatin1String("i4")) {
            v = text.trimmed().toInt(&good);
        } else if (type == QLatin1String("i8")) {
            v = text.trimmed().toLongLong(&good);
        } else if (type == QLatin1String("double")) {
            v = text.trimmed().toDouble(&good);
        } else if (type == QLatin1String("boolean")) {
            const QString t = text.trimmed();
            good = t == QLatin1String("0") || t == QLatin1String("1");
            v = t == QLatin1String("1");
        } else if (type == QLatin1String("string") || type == QLatin1String("dateTime.iso8601")) {
            v = text;
        } else if (type == QLatin1String("base64")) {
            // Senders break long base64 into lines (fldigi every 76
            // characters): white space is no part of the data.
            QByteArray data = text.toLatin1();
            data.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
            auto decoded = QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
            good = static_cast<bool>(decoded);
            v = decoded.decoded;
        } else {
            throw Broken{QStringLiteral("unknown value type ") + type.left(40)};
        }
        if (!good)
            throw Broken{QStringLiteral("unreadable ") + type};
        return v;
    }

    QVariant array(int depth)
    {
        QVariantList items;
        while (r_.readNextStartElement()) {
            if (r_.name() != QLatin1String("data"))
                throw Broken{QStringLiteral("array without data")};
            while (r_.readNextStartElement()) {
                if (r_.name() != QLatin1String("value"))
                    throw Broken{QStringLiteral("array item without value")};
                items << value(depth + 1);
            }
        }
        if (r_.hasError())
            throw Broken{r_.errorString()};
        return items;
    }

    QVariant structure(int depth)
    {
        QVariantMap members;
        while (r_.readNextStartElement()) {
            if (r_.name() != QLatin1String("member"))
                throw Broken{QStringLiteral("struct item without member")};
            QString name;
            QVariant v;
            bool haveValue = false;
            while (r_.readNextStartElement()) {
                if (r_.name() == QLatin1String("name")) {
                    name = r_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                } else if (r_.name() == QLatin1String("value")) {
                    v = value(depth + 1);
                    haveValue = true;
                } else {
                    throw Broken{QStringLiteral("unknown member part")};
                }
            }
            if (!haveValue)
                throw Broken{QStringLiteral("member without value")};
            members.insert(name, v);
        }
        if (r_.hasError())
            throw Broken{r_.errorString()};
        return members;
    }

    QXmlStreamReader& r_;
};

// Moves to the next start element named name below the current one.
bool enter(QXmlStreamReader& r, QLatin1StringView name)
{
    if (!r.readNextStartElement())
        return false;
    if (r.name() != name)
        throw Broken{QStringLiteral("expected ") + name + QStringLiteral(", found ") + r.name().toString().left(40)};
    return true;
}

} // namespace

QByteArray request(const QString& method, const QVariantList& params)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("methodCall"));
    w.writeTextElement(QStringLiteral("methodName"), method);
    w.writeStartElement(QStringLiteral("params"));
    for (const QVariant& p : params) {
        w.writeStartElement(QStringLiteral("param"));
        writeValue(w, p);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

Reply readReply(const QByteArray& body)
{
    Reply reply;
    QXmlStreamReader r(body);
    try {
        if (!enter(r, QLatin1StringView("methodResponse")))
            throw Broken{r.hasError() ? r.errorString() : QStringLiteral("no methodResponse")};
        if (!r.readNextStartElement())
            throw Broken{QStringLiteral("empty methodResponse")};
        ValueReader values(r);
        if (r.name() == QLatin1String("fault")) {
            if (!enter(r, QLatin1StringView("value")))
                throw Broken{QStringLiteral("fault without value")};
            const QVariantMap f = values.value(0).toMap();
            reply.fault = true;
            reply.error = f.value(QStringLiteral("faultString")).toString();
            if (reply.error.isEmpty())
                reply.error = QStringLiteral("fault ") + f.value(QStringLiteral("faultCode")).toString();
            return reply;
        }
        if (r.name() != QLatin1String("params"))
            throw Broken{QStringLiteral("neither params nor fault")};
        if (enter(r, QLatin1StringView("param"))) {
            if (!enter(r, QLatin1StringView("value")))
                throw Broken{QStringLiteral("param without value")};
            reply.value = values.value(0);
        }
        if (r.hasError())
            throw Broken{r.errorString()};
        reply.ok = true;
    } catch (const Broken& b) {
        reply.ok = false;
        reply.value = QVariant();
        reply.error = b.why;
    }
    return reply;
}

HttpReply readHttp(const QByteArray& bytes, bool connectionClosed)
{
    HttpReply out;
    const qsizetype headerEnd = bytes.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return out;
    const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    if (status.size() >= 2 && status[0].startsWith("HTTP/1."))
        out.status = status[1].toInt();
    qint64 length = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            bool good = false;
            const qint64 n = line.mid(colon + 1).trimmed().toLongLong(&good);
            length = good && n >= 0 ? n : -1;
        }
    }
    const QByteArray rest = bytes.mid(headerEnd + 4);
    if (length >= 0) {
        if (rest.size() < length)
            return out;
        out.body = rest.left(length);
        out.complete = true;
    } else {
        out.body = rest;
        out.complete = connectionClosed;
    }
    return out;
}

Reply Client::call(const QString& method, const QVariantList& params) const
{
    Reply fail;
    const QByteArray body = request(method, params);
    QTcpSocket socket;
    socket.connectToHost(host_, port_);
    if (!socket.waitForConnected(timeoutMs_)) {
        fail.error = socket.errorString();
        return fail;
    }
    QByteArray head = "POST /RPC2 HTTP/1.1\r\nHost: " + host_.toLatin1() + ':' + QByteArray::number(port_) +
                      "\r\nUser-Agent: QVK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n";
    socket.write(head + body);
    QElapsedTimer clock;
    clock.start();
    QByteArray got;
    while (true) {
        const bool closed = socket.state() != QAbstractSocket::ConnectedState;
        got += socket.readAll();
        const HttpReply http = readHttp(got, closed);
        if (http.complete) {
            if (http.status != 200) {
                fail.error = QStringLiteral("HTTP status %1").arg(http.status);
                return fail;
            }
            return readReply(http.body);
        }
        if (closed) {
            fail.error = QStringLiteral("the connection closed before the reply was complete");
            return fail;
        }
        const qint64 left = timeoutMs_ - clock.elapsed();
        if (left <= 0 || (!socket.waitForReadyRead(static_cast<int>(left)) && socket.state() == QAbstractSocket::ConnectedState)) {
            fail.error = QStringLiteral("no reply in time");
            return fail;
        }
    }
}

} // namespace platform::xmlrpc
