// What the log stores of a contact is what was worked: its date and time
// are those of the moment it was logged, whether by Enter, by the Save button
// or by F2 on the Daily Log page, before the main clock's first tick as
// after it; its band, frequency and mode are the rig's when a rig is on the
// desk, else the band the operator set, which a Setup save leaves alone;
// every contact carries the entity and zones of its own call; and a contact
// saved by mouse is the same record as one saved by keys.
#include "LoggedContactSupport.h"

#include "core/startup/SetDef.h"

namespace {

using namespace loggedtest;

class LoggedContactTest : public LoggedContactFixture
{
protected:
    // A new contact typed on the Daily Log page: the call, Tab into the name.
    void dailyLogCall(const char* call)
    {
        click(main_->CallSign);
        type(call);
        key(Qt::Key_Tab);
    }
    ui::ScriptedDialogs dialogs_;
};

// A restart after a crash with a pile-up waiting: the first contact, logged
// before the main clock has ticked once, is stored at the moment of its save.
TEST_F(LoggedContactTest, TheFirstContactAfterAStartIsStoredAtTheMomentOfItsSave)
{
    // Logged within the first second: the main clock has not ticked yet.
    start(QByteArray(), true);
    const Moment saved = keyContact("dl1abc", "14");
    main_->Timer2->setEnabled(true);
    const Record r = recordOf(log(), QStringLiteral("DL1ABC"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(storedAt(r, saved));
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// A contact finished with the mouse is stored at the moment the Save button
// is clicked, not when the previous one was logged, and as the same record
// a contact finished with Enter is.
TEST_F(LoggedContactTest, AContactSavedByMouseIsStoredAsByKeysAtTheMomentOfItsSave)
{
    start();
    keyContact("dl1abc", "14");
    pass(40);
    const Moment byMouse = mouseContact("g4xyz", "14");
    pass(75);
    const Moment byKeys = keyContact("f5abc", "14");
    const Record mouse = recordOf(log(), QStringLiteral("G4XYZ"));
    const Record keys = recordOf(log(), QStringLiteral("F5ABC"));
    ASSERT_FALSE(mouse.isEmpty());
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_TRUE(storedAt(mouse, byMouse));
    EXPECT_TRUE(storedAt(keys, byKeys));
    // Both English and French stations are in Europe, CQ zone 14; the two
    // paths store the same fields.
    for (const char* f : {"Band", "Freq", "mode", "hisRST", "myRST", "Prefix", "CQzone", "Cont", "pts", "Operator", "power"})
        EXPECT_EQ(text(mouse, f), text(keys, f)) << f;
    EXPECT_EQ(text(mouse, "Entity"), QStringLiteral("G"));
    EXPECT_EQ(text(mouse, "Zone"), QStringLiteral("27"));
    EXPECT_EQ(text(keys, "Entity"), QStringLiteral("F"));
    EXPECT_EQ(text(keys, "Zone"), QStringLiteral("27"));
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// Each contact logged is counted once in its band's total, however it was
// finished: Enter in the exchange, the Save button after clicks into the
// boxes or after Tab through them, or Tab out of the exchange and then Save.
// The total then agrees with the stored records, as a rescan counts them.
TEST_F(LoggedContactTest, EveryLoggedContactIsCountedOnceInItsBandsTotal)
{
    start();
    const auto total20 = [this] { return main_->ContTotal[3]->text().trimmed(); };
    enum class Finish { SaveButton, TabThenSaveButton };
    const auto tabbed = [this](const char* call, const char* exchange, Finish finish) {
        click(entry_->ECall);
        type(call);
        for (const char* report : {"599", "599"}) {
            key(Qt::Key_Tab);
            type(report);
        }
        key(Qt::Key_Tab);
        type(exchange);
        if (finish == Finish::TabThenSaveButton)
            key(Qt::Key_Tab);
        click(entry_->Command5);
    };
    struct Way
    {
        const char* name;
        std::function<void()> log;
    };
    const Way ways[] = {
        {"Enter", [&] { keyContact("dl1abc", "14"); }},
        {"clicks and Save", [&] { mouseContact("g4xyz", "14"); }},
        {"Tab through and Save", [&] { tabbed("f5abc", "14", Finish::SaveButton); }},
        {"Tab out of the exchange and Save", [&] { tabbed("ea3abc", "14", Finish::TabThenSaveButton); }},
        {"Tab through and Save again", [&] { tabbed("i2abc", "15", Finish::SaveButton); }},
        {"Enter after the mouse", [&] { keyContact("oh2abc", "15"); }},
    };
    int logged = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.log();
        ++logged;
        ASSERT_EQ(records(log()), logged) << dialogs_.prompts().join(u'|').toStdString() << " focus " << focused();
        EXPECT_EQ(total20().toStdString(), std::to_string(logged));
    }
    for (const Record& r : storedRecords(log()))
        EXPECT_EQ(text(r, "Band"), QStringLiteral("20")) << text(r, "Call").toStdString();
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// Contact after contact: each record holds the entity, continent and zones
// of its own call, though the Daily Log page shows the record saved before.
TEST_F(LoggedContactTest, EveryContactCarriesTheEntityAndZonesOfItsOwnCall)
{
    start();
    struct Case
    {
        const char* call;
        const char* exchange;
        const char* entity;
        const char* continent;
        const char* cq;
        const char* itu;
    };
    const Case cases[] = {
        {"dl1abc", "14", "DL", "EU", "14", "28"}, {"dl2xyz", "14", "DL", "EU", "14", "28"},
        {"ja1aaa", "25", "JA", "AS", "25", "45"}, {"ea8aa", "33", "EA8", "AF", "33", "36"},
        {"ua9aa", "17", "UA9", "AS", "17", "30"}, {"g4xyz", "14", "G", "EU", "14", "27"},
    };
    for (const Case& c : cases)
        keyContact(c.call, c.exchange);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const Record r = recordOf(log(), QString::fromLatin1(c.call).toUpper());
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(text(r, "Entity"), QLatin1String(c.entity));
        EXPECT_EQ(text(r, "Cont"), QLatin1String(c.continent));
        EXPECT_EQ(text(r, "CQzone"), QLatin1String(c.cq));
        EXPECT_EQ(text(r, "Zone"), QLatin1String(c.itu));
        // The exchange is stored as it was typed.
        EXPECT_EQ(text(r, "Prefix"), QLatin1String(c.exchange));
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// Without a rig the band is the operator's: a frequency typed as the call
// sets it, a Setup save with nothing changed leaves it, and only a default
// band changed in the Setup window moves the contacts to that band.
TEST_F(LoggedContactTest, ASetupSaveLeavesTheOperatorsBandAlone)
{
    start();
    clickCallField();
    enter("21025");
    keyContact("dl1abc", "14");
    keyContact("dl2abc", "14");
    main_->defaults->trigger();
    SetDef* setup = ui::form<SetDef>();
    ASSERT_TRUE(setup->isVisible());
    click(setup->Command1);
    entry_ = entryInFront();
    keyContact("dl3abc", "14");
    for (const char* call : {"DL1ABC", "DL2ABC", "DL3ABC"}) {
        SCOPED_TRACE(call);
        const Record r = recordOf(log(), QLatin1String(call));
        EXPECT_EQ(r.value(QStringLiteral("freq")).toDouble(), 21025);
        EXPECT_EQ(text(r, "Band"), QStringLiteral("15"));
    }
    // The default band changed in the Setup window is the band from now on.
    main_->defaults->trigger();
    setup = ui::form<SetDef>();
    ASSERT_TRUE(setup->isVisible());
    retype(setup->DFreq, "7025");
    click(setup->Command1);
    entry_ = entryInFront();
    keyContact("dl4abc", "14");
    const Record moved = recordOf(log(), QStringLiteral("DL4ABC"));
    EXPECT_EQ(moved.value(QStringLiteral("freq")).toDouble(), 7025);
    EXPECT_EQ(text(moved, "Band"), QStringLiteral("40"));
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// The band set in the Setup window holds while messages go out and the rig
// window's port settings wake up behind the scenes, with no rig on the desk:
// a CQ sent with F1 after the Setup save leaves the next contacts on 40 m.
TEST_F(LoggedContactTest, TheSetupBandHoldsWhenAMessageGoesOutWithoutARig)
{
    start();
    main_->defaults->trigger();
    SetDef* setup = ui::form<SetDef>();
    ASSERT_TRUE(setup->isVisible());
    retype(setup->DFreq, "40");
    click(setup->Command1);
    entry_ = entryInFront();
    keyContact("dl1abc", "14");
    clickCallField();
    key(Qt::Key_F1);
    QTest::qWait(50);
    keyContact("dl2abc", "14");
    for (const char* call : {"DL1ABC", "DL2ABC"}) {
        SCOPED_TRACE(call);
        const Record r = recordOf(log(), QLatin1String(call));
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(text(r, "Band"), QStringLiteral("40"));
        EXPECT_EQ(r.value(QStringLiteral("freq")).toDouble(), 7000);
    }
    EXPECT_FALSE(Module::IsFormVisible<RIGform>());
}

// With a rig on the desk every contact takes the rig's dial and mode at the
// moment it is logged: a contest contact by keys, and a Daily Log contact
// whose call was typed before the rig was tuned elsewhere.
TEST_F(LoggedContactTest, WithARigEveryContactTakesTheRigsDialAndModeAtItsSave)
{
    DeskRig rig;
    rig.tune(14200000, DeskRig::USB);
    start(rigSettings(rig));
    ASSERT_EQ(main_->CWKEY->Value(), 1);
    openRig(rig);
    // Phone with the CW keyer ticked: the rig says how the contact was made.
    keyContact("dl1abc", "14");
    rig.tune(14025000, DeskRig::CW);
    ASSERT_TRUE(waitForDial(rig));
    keyContact("dl2abc", "14");

    // The Daily Log: the call typed on 21250 USB, the rig tuned to 3795 LSB,
    // F2 half a minute later.
    rig.tune(21250000, DeskRig::USB);
    ASSERT_TRUE(waitForDial(rig));
    showPage(0);
    dailyLogCall("w1aw");
    rig.tune(3795000, DeskRig::LSB);
    ASSERT_TRUE(waitForDial(rig)) << ui::form<RIGform>()->FreqDisp->text().toStdString() << " "
                                  << ui::form<RIGform>()->Mode->Caption().toStdString();
    pass(30);
    const Moment f2 = during([] { key(Qt::Key_F2); });

    struct Case
    {
        const char* call;
        double freq;
        const char* band;
        const char* mode;
    };
    for (const Case& c : {Case{"DL1ABC", 14200, "20", "PH"}, Case{"DL2ABC", 14025, "20", "CW"}, Case{"W1AW", 3795, "80", "PH"}}) {
        SCOPED_TRACE(c.call);
        const Record r = recordOf(log(), QLatin1String(c.call));
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r.value(QStringLiteral("freq")).toDouble(), c.freq);
        EXPECT_EQ(text(r, "Band"), QLatin1String(c.band));
        EXPECT_EQ(text(r, "mode"), QLatin1String(c.mode));
    }
    EXPECT_TRUE(storedAt(recordOf(log(), QStringLiteral("W1AW")), f2));
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

} // namespace
