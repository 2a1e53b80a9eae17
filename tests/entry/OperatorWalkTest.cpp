// An operator at the entry screen, by keyboard only: after each logged
// contact the next call goes into an empty call field; a dupe keeps its call
// whatever is typed next; F12 wipes the entry from any of its fields.
#include "ContactFlowSupport.h"

namespace {

class OperatorWalkTest : public entrytest::ContactFlowFixture
{
protected:
    void SetUp() override
    {
        ContactFlowFixture::SetUp();
        k->CWKEY->setValue(1);
    }
    // One contact by keyboard from the call field: call, his report, my
    // report, zone.
    void contact(const char* call, const char* zone)
    {
        enter(call);
        enter("599");
        enter("599");
        enter(zone);
    }
    static std::string focused()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : std::string("nothing");
    }
};

// In RUN (true) and in search and pounce (false).
class ContactAfterContactTest : public OperatorWalkTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ContactAfterContactTest, TheNextCallGoesIntoAnEmptyCallField)
{
    start(GetParam());
    const char* calls[] = {"dl2xyz", "ve3abc", "ja1aaa"};
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        ASSERT_TRUE(s->ECall->hasFocus()) << focused();
        EXPECT_TRUE(s->ECall->text().isEmpty());
        EXPECT_EQ(s->Label1->text(), QStringLiteral("Call"));
        contact(call, "14");
    }
    ASSERT_EQ(records(), 3);
    EXPECT_EQ(field(QStringLiteral("Call"), 3).toString(), QStringLiteral("JA1AAA"));
    // Each contact after the first was started afresh as its call field took
    // the cursor: numbered and on the band.
    for (int nr = 1; nr <= 3; ++nr) {
        EXPECT_EQ(field(QStringLiteral("band"), nr).toString(), QStringLiteral("20")) << nr;
        EXPECT_EQ(field(QStringLiteral("Operator"), nr).toString(), QStringLiteral("W1XYZ")) << nr;
    }
    EXPECT_TRUE(s->ECall->hasFocus()) << focused();
    EXPECT_EQ(s->Label1->text(), QStringLiteral("Call"));
    // The next key is the first letter of the next call.
    type("k1a");
    EXPECT_EQ(s->ECall->text(), QStringLiteral("K1A"));
}

INSTANTIATE_TEST_SUITE_P(BothModes, ContactAfterContactTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Run" : "SearchAndPounce"; });

TEST_F(OperatorWalkTest, ADupeKeepsItsCallWhateverIsTypedNext)
{
    start(true);
    contact("dl2xyz", "14");
    ASSERT_EQ(records(), 1);
    enter("dl2xyz");
    EXPECT_TRUE(s->Label3->text().startsWith(QStringLiteral("DUPE W/1"))) << s->Label3->text().toStdString();
    EXPECT_TRUE(s->ECall->hasFocus()) << focused();
    // The operator goes on with the exchange out of habit: the call is not
    // replaced by it.
    type("599");
    EXPECT_TRUE(s->ECall->text().startsWith(QStringLiteral("DL2XYZ"))) << s->ECall->text().toStdString();
    EXPECT_EQ(records(), 1);
}

// F12 throws the entry away from whichever of its fields has the cursor:
// nothing is logged and the next call starts in an empty call field.
TEST_F(OperatorWalkTest, F12WipesTheEntryFromAnyOfItsFields)
{
    start(true);
    struct Case
    {
        const char* where;
        int enters; // fields filled with Enter before F12
    };
    const Case cases[] = {{"call", 0}, {"his report", 1}, {"my report", 2}, {"zone", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(s->ECall->hasFocus()) << focused();
        const char* typed[] = {"dl2xyz", "599", "579", "1"};
        for (int i = 0; i < c.enters; ++i)
            enter(typed[i]);
        type(typed[c.enters]);
        key(Qt::Key_F12);
        for (QLineEdit* box : {s->ECall, s->HisRST, s->myRST, s->Col7})
            EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
        EXPECT_TRUE(s->ECall->hasFocus()) << focused();
        EXPECT_EQ(records(), 0);
    }
    // A dupe too is wiped by F12.
    contact("dl2xyz", "14");
    enter("dl2xyz");
    key(Qt::Key_F12);
    EXPECT_TRUE(s->ECall->text().isEmpty());
    EXPECT_EQ(records(), 1);
}

} // namespace
