// Addresses of logs on a PostgreSQL server, as an operator types them
// wherever a log's name is taken. The input is such a text: an address is
// read into its parts, the form shown and remembered reads back as the same
// address and never holds the password, and a text cleaned of its password
// shows no password any more.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "log/LogDatabase.h"
#include "platform/db/PostgresAddress.h"

namespace pg = platform::pg;

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_postgres_address");
    fuzz::Input in(data, size);
    const QString text = fuzz::utf8(in.line());
    const QString password = fuzz::utf8(in.rest());

    logdb::logFileName(text);
    if (const auto a = pg::parseAddress(text)) {
        FUZZ_CHECK(pg::isServerAddress(text));
        FUZZ_CHECK(!a->database.isEmpty() && a->port > 0 && a->port <= 65535 && !a->host.isEmpty());
        const QString shown = a->display();
        const auto again = pg::parseAddress(shown);
        FUZZ_CHECK(again.has_value(), shown);
        FUZZ_CHECK(again->user == a->user && again->host == a->host && again->port == a->port
                       && again->database == a->database && again->password.isEmpty(),
                   shown + QStringLiteral(" | ") + again->user + u'@' + again->host + u'/' + again->database);
        FUZZ_CHECK(again->display() == shown, shown);
        // (A password holding the mask's "*" may meet it where it was.)
        if (!a->password.isEmpty() && !a->password.contains(u'*')) {
            const QString clean = pg::withoutPassword(text, a->password);
            FUZZ_CHECK(!clean.contains(a->password), clean);
        }
    }
    if (!password.isEmpty() && !password.contains(u'*')) {
        const QString clean = pg::withoutPassword(text + u' ' + password, password);
        FUZZ_CHECK(!clean.contains(password), clean);
    }
    return 0;
}
