// Texts that are no call signs are refused by name with the reason: on the
// entry screen the contact stays as typed and nothing is logged; real calls
// of every shape are taken.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "lookup/CallCheck.h"
#include "platform/db/Database.h"

namespace {

TEST(CallCheck, CallSignsAndTextsThatAreNone)
{
    const struct
    {
        const char* text;
        const char* problem; // part of the reason, "" for a call sign
    } rows[] = {
        {"W1AW", ""},         {"dl1abc", ""},         {" K1ABC ", ""},     {"4U1ITU", ""},
        {"DL1ABC/P", ""},     {"VP2E/K1ABC", ""},     {"W1AW/QRP", ""},    {"KH6/W1AW/M", ""},
        {"E74A", ""},         {"3DA0RU", ""},         {"K1A", ""},
        {"///", "a \"/\""},   {"/W1AW", "a \"/\""},   {"W1AW//P", "a \"/\""},
        {"ABC", "at least one letter and one digit"}, {"123", "at least one letter and one digit"},
        {"W1", "at least one letter and one digit"},
        {"", "there is no call"}, {"   ", "there is no call"},
        {"W1AW-5", "- is no call-sign character"},    {"W1 AW", "U+0020"},
        {"ABCDEFGHIJ1KLMNOPQRST", "21 characters"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const QString p = callcheck::problem(QString::fromLatin1(r.text));
        if (*r.problem == 0)
            EXPECT_TRUE(p.isEmpty()) << p.toStdString();
        else
            EXPECT_TRUE(p.contains(QLatin1String(r.problem))) << p.toStdString();
    }
    // Letters beyond A to Z, and control characters, by name.
    EXPECT_TRUE(callcheck::problem(QStringLiteral("DL1ÄÖ")).startsWith(QStringLiteral("Ä Ö are no call-sign characters")));
    EXPECT_TRUE(callcheck::problem(QStringLiteral("W1\aAW")).contains(QLatin1String("U+0007")));
    EXPECT_TRUE(callcheck::problem(QString(500, u'K')).contains(QLatin1String("500 characters")));
}

class CallCheckEntryTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
    }
};

// Typed on the entry screen and logged with the keys of any contact: the
// text that is no call sign is refused with its reason, stays in the call
// box as typed and is not stored; the call typed in its place is.
TEST_F(CallCheckEntryTest, ACallThatIsNoCallIsRefusedAndKeptAsTyped)
{
    ui::ScriptedDialogs dialogs;
    startStation();
    InpScreen* e = entryInFront();
    e->StartE_Click();
    for (const QString& typed : {QStringLiteral("///"), QStringLiteral("ABC"), QStringLiteral("DL1ÄÖ"),
                                 QStringLiteral("DL1AB;C\"X")}) {
        SCOPED_TRACE(typed.toStdString());
        const qsizetype before = dialogs.prompts().size();
        dialogs.answer(ui::vbOK);
        // The operator wipes the entry (F12) and starts the next one.
        QString none;
        e->ClearIt(none);
        e->StartE_Click();
        QApplication::processEvents();
        ASSERT_TRUE(e->ECall->hasFocus()) << entrytest::focused();
        QTest::keyClicks(e->ECall, typed);
        entrytest::key(Qt::Key_Return);
        for (const char* rest : {"599", "599", "ny"}) {
            entrytest::type(rest);
            entrytest::key(Qt::Key_Return);
        }
        const QStringList said = dialogs.prompts().mid(before);
        ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
        EXPECT_TRUE(said.first().startsWith(QStringLiteral("\"%1\" is not a call sign").arg(typed))) << said.first().toStdString();
        EXPECT_TRUE(storedCalls().isEmpty()) << storedCalls().join(u' ').toStdString();
        EXPECT_EQ(e->ECall->text(), typed);
    }
    const qsizetype before = dialogs.prompts().size();
    QString none;
    e->ClearIt(none);
    e->ECall->setFocus();
    QApplication::processEvents();
    entrytest::enter("dl1abc");
    entrytest::enter("599");
    entrytest::enter("599");
    entrytest::enter("ny");
    EXPECT_EQ(storedCalls(), QStringList{QStringLiteral("DL1ABC")});
    EXPECT_EQ(dialogs.prompts().size(), before) << dialogs.prompts().join(u'|').toStdString();
}

} // namespace
