/*
 * Turns keyer port bytes into a busy flag of -1 or 0 and shortens the stored input.
 */
#include "sending/KeyerStatus.h"

namespace keyerstatus {

int16_t scan(const QString& bytes, int16_t busy)
{
    for (QChar c : bytes) {
        const ushort b = c.unicode();
        // Tested first, since 196 would also pass the 190 test.
        if (b == 196)
            busy = -1;
        else if (b >= 190)
            busy = 0;
    }
    return busy;
}

QString trimmed(const QString& input) { return input.size() >= 255 ? input.mid(255) : input; }

} // namespace keyerstatus
