// A day at the station: what the operator types goes where the operator
// meant it, and what the log stores is what the contact was. Contest
// contacts on the entry screen and everyday contacts on the Daily Log page
// follow each other; every stored record is read back field by field.
#include "LoggedContactSupport.h"

namespace {

using namespace loggedtest;

class LoggedDayTest : public LoggedContactFixture
{
protected:
    Kestrion* startHere() { return start(qvktest::crlf({"CQZONE=5", "ITUZONE=8", "STATE=MA"})); }
    // The contest page clicked, the contact keyed on the entry screen.
    void contestContact(const char* call)
    {
        showPage(2);
        entry_ = entryInFront();
        keyContact(call, "25");
    }
    // The Daily Log page clicked, its call box clicked and typed into, the
    // contact saved with F2.
    void dailyContact(const char* call)
    {
        showPage(0);
        click(main_->CallSign);
        type(call);
        key(Qt::Key_Tab);
        key(Qt::Key_F2);
    }
    ui::ScriptedDialogs dialogs_;
};

// After a contest contact the Daily Log page starts its next contact empty:
// the call typed there is the call stored, not the contest's last call with
// the new one appended, however often the operator goes back and forth.
TEST_F(LoggedDayTest, ADailyLogCallAfterAContestContactIsStoredAsTyped)
{
    startHere();
    struct Case
    {
        const char* contest;
        const char* daily;
        const char* dailyEntity;
    };
    const Case cases[] = {{"ja1xyz", "vk2abc", "VK"}, {"ja2xyz", "vk3abc", "VK"}, {"dl1abc", "g4abc", "G"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daily);
        contestContact(c.contest);
        dailyContact(c.daily);
    }
    const QList<Record> stored = storedRecords(log());
    ASSERT_EQ(stored.size(), 6);
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.daily);
        EXPECT_EQ(text(stored[2 * i], "Call"), QString::fromLatin1(c.contest).toUpper());
        EXPECT_EQ(text(stored[2 * i + 1], "Call"), QString::fromLatin1(c.daily).toUpper());
        EXPECT_EQ(text(stored[2 * i + 1], "Entity"), QLatin1String(c.dailyEntity));
        EXPECT_EQ(stored[2 * i + 1].value(QStringLiteral("nr")).toInt(), 2 * i + 2);
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// A call no prefix of the country list matches is stored with no entity
// (not the own station's K), whether it came through the contest entry or
// the Daily Log page; known calls keep theirs.
TEST_F(LoggedDayTest, ACallOfNoKnownCountryIsStoredWithNoEntity)
{
    startHere();
    struct Case
    {
        const char* call;
        bool contest;
        const char* entity; // nullptr: no entity stored
    };
    const Case cases[] = {{"qz1xyz", true, nullptr},  {"qz2xyz", false, nullptr}, {"ja1xyz", true, "JA"},
                          {"qz3xyz", true, nullptr},  {"w2xyz", true, "K"},       {"qz4xyz", false, nullptr},
                          {"ve3xyz", false, "VE"}};
    for (const Case& c : cases) {
        if (c.contest)
            contestContact(c.call);
        else
            dailyContact(c.call);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const Record r = recordOf(log(), QString::fromLatin1(c.call).toUpper());
        ASSERT_FALSE(r.isEmpty());
        if (c.entity)
            EXPECT_EQ(text(r, "Entity"), QLatin1String(c.entity));
        else
            EXPECT_TRUE(text(r, "Entity").isEmpty()) << text(r, "Entity").toStdString();
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

} // namespace
