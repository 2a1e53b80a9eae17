// XML-RPC as the modem program serves it: call bodies, reply bodies (values,
// faults and broken replies) and the HTTP reply around them.
#include "platform/comms/XmlRpc.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using platform::xmlrpc::readHttp;
using platform::xmlrpc::readReply;

QByteArray response(const QByteArray& value)
{
    return "<?xml version=\"1.0\"?><methodResponse><params><param><value>" + value +
           "</value></param></params></methodResponse>";
}

TEST(XmlRpc, ReplyValuesOfEveryKind)
{
    struct Case
    {
        QByteArray value;
        QVariant expected;
    } cases[] = {
        {"<string>RTTY</string>", QStringLiteral("RTTY")},
        {"bare text", QStringLiteral("bare text")},
        {"<string>a &amp; b &lt;c&gt;</string>", QStringLiteral("a & b <c>")},
        {"<i4>1500</i4>", 1500},
        {"<int> -7 </int>", -7},
        {"<double>12.5</double>", 12.5},
        {"<boolean>1</boolean>", true},
        {"<boolean>0</boolean>", false},
        {"<base64>Q1EgREU=</base64>", QByteArray("CQ DE")},
        {"<base64></base64>", QByteArray()},
        // fldigi's long texts: lines of 76 characters
        {"<base64>PEJUPlYgVlZWIFZWViA1ODkgWU9VIDU1OSA1NTkgSTBWQSAvIE4zU04gNU5OIFNNOVdXIFJJ\nRyBJNUJFSyBCSwpXN0hXSyA=</base64>",
         QByteArray("<BT>V VVV VVV 589 YOU 559 559 I0VA / N3SN 5NN SM9WW RIG I5BEK BK\nW7HWK ")},
        {"<base64>\r\n Q1Eg\r\n REU=\r\n</base64>", QByteArray("CQ DE")},
        {"<array><data><value>BPSK31</value><value><string>RTTY</string></value></data></array>",
         QVariantList{QStringLiteral("BPSK31"), QStringLiteral("RTTY")}},
        {"<struct><member><name>a</name><value><int>1</int></value></member></struct>", QVariantMap{{"a", 1}}},
    };
    for (const Case& c : cases) {
        const auto r = readReply(response(c.value));
        EXPECT_TRUE(r.ok) << c.value.toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(r.value, c.expected) << c.value.toStdString();
    }
    // A reply without a value (fldigi's answer to main.tx) is still an answer.
    const auto empty = readReply("<methodResponse><params></params></methodResponse>");
    EXPECT_TRUE(empty.ok);
    EXPECT_FALSE(empty.value.isValid());
}

TEST(XmlRpc, FaultsAndBrokenRepliesAreNoValue)
{
    const auto fault = readReply("<methodResponse><fault><value><struct>"
                                 "<member><name>faultCode</name><value><int>-506</int></value></member>"
                                 "<member><name>faultString</name><value><string>no such mode</string></value></member>"
                                 "</struct></value></fault></methodResponse>");
    EXPECT_FALSE(fault.ok);
    EXPECT_TRUE(fault.fault);
    EXPECT_EQ(fault.error, QStringLiteral("no such mode"));

    const QByteArray broken[] = {
        "",
        "<html>not found</html>",
        "<methodResponse><params><param><value><int>12x</int></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><boolean>yes</boolean></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><float>1</float></value></param></params></methodResponse>",
        "<methodResponse><params><param><value><int>1</int>",
        "<methodResponse><params><param><value><base64>@@@</base64></value></param></params></methodResponse>",
        response(QByteArray("<array><data>").repeated(40) + "<value>1</value>" +
                 QByteArray("</data></array>").repeated(40)),
    };
    for (const QByteArray& b : broken) {
        const auto r = readReply(b);
        EXPECT_FALSE(r.ok) << b.left(80).toStdString();
        EXPECT_FALSE(r.fault);
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST(XmlRpc, ACallBodyReadsBackAsItsParameters)
{
    const QByteArray body = platform::xmlrpc::request(
        QStringLiteral("text.get_rx"), {150, QStringLiteral("a<b>&"), true, 2.5, QByteArray("\x01\xff", 2)});
    QXmlStreamReader check(body);
    while (!check.atEnd())
        check.readNext();
    EXPECT_FALSE(check.hasError());
    EXPECT_TRUE(body.contains("<methodName>text.get_rx</methodName>"));
    EXPECT_TRUE(body.contains("<int>150</int>"));
    EXPECT_TRUE(body.contains("<string>a&lt;b&gt;&amp;</string>"));
    EXPECT_TRUE(body.contains("<boolean>1</boolean>"));
    EXPECT_TRUE(body.contains("<base64>Af8=</base64>"));
}

TEST(XmlRpc, HttpRepliesAreCompleteWhenTheirBodyIsIn)
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nServer: XMLRPC++\r\ncontent-length: 5\r\n\r\n";
    EXPECT_FALSE(readHttp("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", false).complete);
    EXPECT_FALSE(readHttp(head + "abc", false).complete);
    const auto whole = readHttp(head + "abcdeXYZ", false);
    EXPECT_TRUE(whole.complete);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, QByteArray("abcde"));
    // Without a length the body ends with the connection.
    EXPECT_FALSE(readHttp("HTTP/1.0 200 OK\r\n\r\nabc", false).complete);
    EXPECT_EQ(readHttp("HTTP/1.0 200 OK\r\n\r\nabc", true).body, QByteArray("abc"));
    EXPECT_EQ(readHttp("garbage\r\n\r\n", true).status, 0);
    EXPECT_EQ(readHttp("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false).status, 404);
}

} // namespace
