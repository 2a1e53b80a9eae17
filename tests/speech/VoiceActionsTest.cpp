// The keystroke and mouse player of the voice commands, on a recording
// desktop.
#include "speech/VoiceTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct MacroCase
{
    const char* action;
    QStringList steps;
};

class ActionMacroTest : public ::testing::TestWithParam<MacroCase>
{
};

TEST_P(ActionMacroTest, PlaysKeysAndMouseStepsInOrder)
{
    qvktest::RecordingDesktop desktop;
    voicecmd::playActionMacro(QString::fromLatin1(GetParam().action), desktop);
    EXPECT_EQ(desktop.steps, GetParam().steps) << GetParam().action;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionMacroTest,
    ::testing::Values(
        MacroCase{"ABC{ENTER}", {"keys ABC{ENTER}"}},
        MacroCase{"{LEFT CLICK}ABC", {"click L", "keys ABC"}},
        MacroCase{"{left click} ABC", {"click L", "keys  ABC"}},
        MacroCase{"{LEFT CLICK}{RIGHT CLICK}", {"click L", "click R"}},
        MacroCase{"HELLO{CURSOR DOWN}", {"keys HELLO", "cursor 100,120"}},
        MacroCase{"{CURSOR UP}{CURSOR LEFT}X", {"cursor 100,80", "cursor 80,80", "keys X"}},
        MacroCase{"{CURSOR RIGHT}", {"cursor 120,100"}},
        MacroCase{"{CURSOR 100,200}", {"cursor 100,200"}},
        MacroCase{"{CURSOR 12.5, 7.5}", {"cursor 12,8"}},
        MacroCase{"{CURSOR 300}", {}},
        MacroCase{"{PAUSE 2}", {"pause 2"}},
        MacroCase{"{PAUSE 0.5}A", {"pause 0.5", "keys A"}},
        MacroCase{"{PAUSE 0}", {}},
        MacroCase{"{PAUSE 45}", {}},
        MacroCase{"{POSITION 0, 0}", {"window 0,0"}},
        MacroCase{"%F{POSITION 10,20}O", {"keys %F", "window 10,20", "keys O"}},
        MacroCase{"ABC{QUIT}DEF", {"quit"}},
        MacroCase{"", {}},
        MacroCase{" ", {}}));

struct MouseCase
{
    const char* said;
    const char* entry;
    bool handled;
    QStringList steps;
};

class MouseCommandTest : public ::testing::TestWithParam<MouseCase>
{
};

TEST_P(MouseCommandTest, ActsOnTheSpokenPhrase)
{
    qvktest::RecordingDesktop desktop;
    const MouseCase& c = GetParam();
    EXPECT_EQ(voicecmd::mouseVoiceCommand(QString::fromLatin1(c.said), QString::fromLatin1(c.entry), desktop),
              c.handled)
        << c.said;
    EXPECT_EQ(desktop.steps, c.steps) << c.said;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseCommandTest,
    ::testing::Values(MouseCase{"left click", "LEFT CLICK", true, {"click L"}},
                      MouseCase{"RIGHT CLICK", "RIGHT CLICK", true, {"click R"}},
                      MouseCase{"LEFT CLICK NOW", "LEFT CLICK NOW", false, {}},
                      MouseCase{"CURSOR DOWN", "CURSOR", true, {"cursor 100,120"}},
                      MouseCase{"CURSOR UP", "CURSOR", true, {"cursor 100,80"}},
                      MouseCase{"CURSOR LEFT", "CURSOR", true, {"cursor 80,100"}},
                      MouseCase{"CURSOR RIGHT", "CURSOR", true, {"cursor 120,100"}},
                      MouseCase{"CURSOR 300, 200", "CURSOR", true, {"cursor 300,200"}},
                      MouseCase{"CURSOR 300,200", "CURSOR", true, {}},
                      MouseCase{"SELECT 3", "SELECT", true,
                                {"keys-nowait +{RIGHT}", "keys-nowait +{RIGHT}", "keys-nowait +{RIGHT}"}},
                      MouseCase{"SELECT 0", "SELECT", true, {}},
                      MouseCase{"WIPE", "WIPE", false, {}}));

TEST(MouseCommandLimits, SelectingStopsAtTheLongestPhraseTheHandlingReads)
{
    qvktest::RecordingDesktop desktop;
    EXPECT_TRUE(voicecmd::mouseVoiceCommand(QStringLiteral("SELECT 2000000000"), QStringLiteral("SELECT"), desktop));
    EXPECT_EQ(desktop.steps.size(), 1024);
}

} // namespace
