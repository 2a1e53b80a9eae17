// The key notation typed into other programs.
#include "platform/Desktop.h"
#include "sending/MessageTags.h"

#include <gtest/gtest.h>

namespace {

using platform::KeyAction;

TEST(DesktopKeysTest, NotationBecomesKeysAndText)
{
    const struct
    {
        const char* keys;
        std::vector<KeyAction> actions;
    } cases[] = {
        {"CQ TEST", {{KeyAction::Text, "CQ TEST", 1}}},
        {"{F9}", {{KeyAction::Key, "F9", 1}}},
        {"~", {{KeyAction::Key, "Return", 1}}},
        {"%F E", {{KeyAction::Key, "alt+F", 1}, {KeyAction::Text, " E", 1}}},
        {"^(ab)c", {{KeyAction::Key, "ctrl+a", 1}, {KeyAction::Key, "ctrl+b", 1}, {KeyAction::Text, "c", 1}}},
        {"{LEFT 3}", {{KeyAction::Key, "Left", 3}}},
        {"{BS 999}", {{KeyAction::Key, "BackSpace", 999}}},
        {"{+}{{}{}}", {{KeyAction::Text, "+{}", 1}}},
        {"+{TAB}", {{KeyAction::Key, "shift+Tab", 1}}},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(platform::Desktop::parseKeyNotation(QString::fromLatin1(c.keys), &ok), c.actions) << c.keys;
        EXPECT_TRUE(ok) << c.keys;
    }
}

TEST(DesktopKeysTest, BrokenNotationIsRefused)
{
    // A count that would type a key or a character without end is refused too.
    for (const char* keys : {"{NOSUCHKEY}", "{F9", "(ab", "a)", "{LEFT 1000}", "{a 999999999}", "{x 99999999999}"}) {
        bool ok = true;
        platform::Desktop::parseKeyNotation(QString::fromLatin1(keys), &ok);
        EXPECT_FALSE(ok) << keys;
    }
}

TEST(DesktopKeysTest, EscapedOutsideTextIsTypedAsWritten)
{
    const QString text = QStringLiteral("5NN ~+^%(){}[] TU");
    bool ok = false;
    const auto actions = platform::Desktop::parseKeyNotation(sending::escapeKeyNotation(text), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].value, text);
}

TEST(DesktopKeysTest, NoDisplayFindsNoWindow)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    EXPECT_FALSE(platform::Desktop::activateWindow(QStringLiteral("QVKRTTY")));
    EXPECT_FALSE(platform::Desktop::typeKeys(QStringLiteral("{F9}")));
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
}

} // namespace
