// A new station's first start, as an operator meets it: the set-up window
// comes up and every message shown while it is open opens in front of it;
// "DX Entity" takes an entity code and says so; the saved set-up gets a log
// of the station's own before the first contact.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "core/startup/SetDef.h"
#include "entry/InpScreen.h"

#include <QWidget>

namespace {

using qvktest::crlf;

// Answers OK, Cancel for a name, and notes for each message whether it
// would open in front of a shown set-up window (that window stays on top:
// a message that does not would open behind it).
struct FrontProbe : ui::DialogProvider
{
    QStringList prompts;
    QStringList hidden; // shown while the set-up window was up, but not in front of it
    QString typed;      // the answer to a question for a name (empty: cancel)
    ui::DialogAnswer show(const ui::DialogRequest& r) override
    {
        prompts << r.prompt;
        if (SetDef* setup = ui::ifLoaded<SetDef>(); setup && setup->isVisible()) {
            QWidget box(ui::dialogParent(), Qt::Dialog);
            ui::keepDialogInFront(&box);
            if (!box.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                hidden << r.prompt;
        }
        ui::DialogAnswer a;
        if (r.kind == ui::DialogKind::Input) {
            a.hasText = !typed.isEmpty();
            a.text = typed;
            a.button = typed.isEmpty() ? ui::vbCancel : ui::vbOK;
        }
        return a;
    }
};

class FirstStartWalkTest : public qvktest::StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
        QFile::copy(QStringLiteral(QVK_DATA_DIR "/DXSPOT.MDB"), QStringLiteral("DXSPOT.MDB"));
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        previous_ = ui::setDialogProvider(&probe_);
    }
    void TearDown() override
    {
        ui::setDialogProvider(previous_);
        StartupFixture::TearDown();
    }
    // Saves the set-up with this DX Entity; the message it gave, if any.
    QString saveWith(SetDef* setup, const char* entity)
    {
        const qsizetype before = probe_.prompts.size();
        setup->MyCountry->setText(QLatin1String(entity));
        setup->Command1_Click();
        return probe_.prompts.size() > before ? probe_.prompts[before] : QString();
    }

    FrontProbe probe_;
    ui::DialogProvider* previous_ = nullptr;
};

TEST_F(FirstStartWalkTest, ANewStationIsSetUpAndGetsItsOwnLog)
{
    // The initial settings: no call, no calibration, no log.
    writeFile(QStringLiteral("KESTRION.INI"), crlf({"HISRST=599", "USEDATABASE="}));
    qvktest::writeStartupWavs(dir_.path());
    writeFile(QStringLiteral("BLANK.LG"), "");
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    SetDef* setup = ui::ifLoaded<SetDef>();
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(setup->isVisible());
    ASSERT_GE(probe_.prompts.size(), 2);
    EXPECT_EQ(probe_.prompts[0], QStringLiteral("Please complete the setup screen."));
    // The calibration's notice names where the speed is set, and is not
    // hidden behind the set-up window.
    EXPECT_TRUE(probe_.prompts[1].contains(QStringLiteral("CWOFFSET= of the settings file")));
    EXPECT_FALSE(probe_.prompts[1].contains(QStringLiteral("cw speed tab")));
    EXPECT_TRUE(probe_.hidden.isEmpty()) << probe_.hidden.join(u'|').toStdString();
    EXPECT_TRUE(k->UsingDataBase->text().isEmpty());
    // The window asking for input has the focus, not the entry screen.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), setup)
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");

    // The call typed in small letters, as an operator may: the station's
    // call is the capitals the settings file keeps.
    setup->MCall->setFocus();
    QTest::keyClicks(setup->MCall, QStringLiteral("w1aw"));
    setup->CQZone->setFocus();
    QApplication::processEvents();
    setup->CQZone->setText(QStringLiteral("5"));

    // "DX Entity" takes a code of the country list; anything else is
    // refused with what it takes, and nothing is saved.
    struct Case
    {
        const char* typed;
        const char* said; // part of the message; nullptr: accepted
    };
    const Case cases[] = {
        {"United States", "\"United States\" is not one."},
        {"W", "W is a prefix of United States, whose entity code is K."},
        {"NA", "for example K for the U.S.A."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString said = saveWith(setup, c.typed);
        EXPECT_TRUE(said.contains(QLatin1String(c.said))) << said.toStdString();
        EXPECT_TRUE(setup->isVisible());
        EXPECT_TRUE(setup->MyCountry->hasFocus() || !QApplication::activeWindow());
        EXPECT_FALSE(readFile(QStringLiteral("KESTRION.INI")).contains("COUNTRY="));
    }
    EXPECT_TRUE(probe_.hidden.isEmpty()) << probe_.hidden.join(u'|').toStdString();

    // A code is saved as the country list writes it; the station then names
    // its log (here it takes the one offered), which is made and opened.
    probe_.prompts.clear();
    const QString said = saveWith(setup, "k");
    EXPECT_TRUE(said.startsWith(QStringLiteral("No log of your own is chosen yet."))) << probe_.prompts.join(u'|').toStdString();
    EXPECT_FALSE(ui::isLoaded<SetDef>());
    const QByteArray settings = readFile(QStringLiteral("KESTRION.INI"));
    EXPECT_TRUE(settings.contains("COUNTRY=K\r\n")) << settings.constData();
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("W1AW.LG"));
    EXPECT_TRUE(exists(QStringLiteral("W1AW.LG")));
    EXPECT_EQ(QFileInfo(path(QStringLiteral("BLANK.LG"))).size(), 0);
    // The first contacts are logged by the station's call, before any restart.
    EXPECT_EQ(k->Op->text(), QStringLiteral("W1AW"));
    // The zone is set, but no contest here scores zone pairs: no word of the zone table.
    for (const QString& p : probe_.prompts)
        EXPECT_FALSE(p.contains(QStringLiteral("CQZONE"))) << p.toStdString();
}

// The set-up's help says what each field takes.
TEST_F(FirstStartWalkTest, TheSetUpHelpNamesTheEntityCode)
{
    writeSettings();
    SetDef* setup = SetDef::OpenForEditing();
    setup->Command2_Click();
    ASSERT_EQ(probe_.prompts.size(), 1);
    const QString help = probe_.prompts[0];
    EXPECT_TRUE(help.contains(QStringLiteral("DX Entity      = the entity code of your country"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("K for the U.S.A.")));
    EXPECT_FALSE(help.contains(QStringLiteral("W for stateside")));
    EXPECT_FALSE(help.contains(QStringLiteral("Examples EA, NA")));
    EXPECT_TRUE(setup->MyCountry->toolTip().contains(QStringLiteral("U.S.A. K")));
}

} // namespace
