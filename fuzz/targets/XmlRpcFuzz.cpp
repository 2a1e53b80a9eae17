// Replies of the modem program's XML-RPC interface: the HTTP reply around
// the body (with the connection closed or still open) and the body. A reply
// is a value, a fault or broken, never two of them; a complete HTTP reply's
// body lies inside the input; a text sent as a value reads back the same.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/comms/XmlRpc.h"

namespace {

void checkReply(const platform::xmlrpc::Reply& r)
{
    FUZZ_CHECK(!(r.ok && r.fault));
    FUZZ_CHECK(r.ok || !r.value.isValid());
    FUZZ_CHECK(r.ok || !r.error.isEmpty() || r.fault);
}

bool plainText(const QString& s)
{
    for (const QChar c : s)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n') || c.isSurrogate() || c.unicode() >= 0xfffe)
            return false;
    return true;
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_xml_rpc");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QByteArray whole = bytes.toByteArray();
    for (const bool closed : {false, true}) {
        const platform::xmlrpc::HttpReply http = platform::xmlrpc::readHttp(whole, closed);
        if (http.complete) {
            FUZZ_CHECK(http.body.size() <= whole.size());
            FUZZ_CHECK(whole.contains(http.body));
            checkReply(platform::xmlrpc::readReply(http.body));
        }
    }
    checkReply(platform::xmlrpc::readReply(whole));

    // The input as a text value of a reply reads back as that text.
    const QString text = fuzz::utf8(bytes.first(std::min<qsizetype>(bytes.size(), 512)));
    if (plainText(text)) {
        QByteArray body = platform::xmlrpc::request(QStringLiteral("x"), {text});
        body.replace("methodCall", "methodResponse").replace("<methodName>x</methodName>", "");
        const platform::xmlrpc::Reply back = platform::xmlrpc::readReply(body);
        FUZZ_CHECK(back.ok, back.error);
        FUZZ_CHECK(back.value.toString() == text, back.value.toString());
    }
    return 0;
}
