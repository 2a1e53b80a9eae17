// The update server's answers: the version file's reply as the version check
// reads it (first line, offer), and the digest file published beside the
// update program. The first line is a prefix of the reply without line
// breaks; an offer needs a leading number above 0; a digest read is 32 bytes
// that match only a file with that SHA-256 digest.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "dialogs/UpdateCheck.h"

#include <QCryptographicHash>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_version_reply");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QString reply = fuzz::text8(bytes).left(1024);
    if (const std::optional<QString> line = update::firstLine(reply)) {
        FUZZ_CHECK(reply.startsWith(*line));
        FUZZ_CHECK(!line->contains(u'\r') && !line->contains(u'\n'));
        FUZZ_CHECK(line->size() >= 4);
        if (update::offered(*line, QStringLiteral("0.1.0")))
            FUZZ_CHECK(line->trimmed() != QStringLiteral("0.1.0"));
    }
    if (const std::optional<QByteArray> digest = update::publishedDigest(bytes.toByteArray())) {
        FUZZ_CHECK(digest->size() == 32);
        const QByteArray file = bytes.toByteArray();
        FUZZ_CHECK(update::matchesDigest(file, *digest) ==
                   (QCryptographicHash::hash(file, QCryptographicHash::Sha256) == *digest));
    }
    return 0;
}
