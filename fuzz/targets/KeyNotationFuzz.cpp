// The key notation that the program types into other programs ("{F9}",
// "^(ab)", "{LEFT 3}", "~"). The input is a notation as a message macro or a
// voice command's action holds it; it becomes keys and text or is refused,
// and what it asks to type stays in proportion to what was written. Any text
// escaped for the notation comes back as that text, typed as it is.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/Desktop.h"
#include "sending/MessageTags.h"

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_key_notation");
    const QString keys = fuzz::text8(fuzz::bytesOf(data, size));
    bool ok = false;
    const std::vector<platform::KeyAction> actions = platform::Desktop::parseKeyNotation(keys, &ok);
    qsizetype typed = 0;
    for (const platform::KeyAction& a : actions) {
        FUZZ_CHECK(a.repeat >= 0);
        FUZZ_CHECK(!a.value.isEmpty() || a.kind == platform::KeyAction::Text);
        typed += a.kind == platform::KeyAction::Text ? a.value.size() : a.repeat;
    }
    // No count may ask for more than a few pages of keys.
    FUZZ_CHECK(typed <= (keys.size() + 1) * 1000, QString::number(typed));

    const QString escaped = sending::escapeKeyNotation(keys);
    const std::vector<platform::KeyAction> plain = platform::Desktop::parseKeyNotation(escaped, &ok);
    FUZZ_CHECK(ok);
    QString back;
    for (const platform::KeyAction& a : plain) {
        FUZZ_CHECK(a.kind == platform::KeyAction::Text);
        back += a.value;
    }
    FUZZ_CHECK(back == keys, back);
    return 0;
}
