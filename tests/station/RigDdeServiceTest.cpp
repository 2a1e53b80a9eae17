// The DDE rig service on its local socket, met as an outside program meets
// it: requests, executes, pokes, advise loops, and a second server.
#include "core/StartupSupport.h"

#include "core/Kestrion.h"
#include "log/LogDatabase.h"
#include "platform/comms/Dde.h"
#include "rig/window/RIGform.h"
#include "station/HrdRules.h"
#include "station/NetworkState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QEvent>

namespace {

class RigDdeServiceTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        qvktest::seedContestData();
        ui::setClock(&clock_);
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = std::make_unique<Kestrion>();
        ui::detail::add(typeid(Kestrion), k.get());
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        rig = ui::form<RIGform>();
        k->INITDDE();
    }
    void TearDown() override
    {
        k->DDEUnload();
        k.reset();
        ui::resetForms();
        ui::setClock(nullptr);
        ProgramFolderTest::TearDown();
    }
    static std::optional<QString> request(const char* item)
    {
        return platform::ddeRequest(hrd::kService, hrd::kTopic, QString::fromLatin1(item));
    }
    template <class F> static bool until(F done)
    {
        for (int i = 0; i < 2000 && !done(); ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return done();
    }
    static void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    ui::FakeClock clock_{QDateTime(QDate(2024, 3, 7), QTime(12, 0)), 0.05};
    std::unique_ptr<Kestrion> k;
    RIGform* rig = nullptr;
};

TEST_F(RigDdeServiceTest, RequestsReadTheRigWindow)
{
    rig->FreqDisp->setText(QStringLiteral("7025.5"));
    EXPECT_EQ(request("HRD_HERTZ").value_or(QStringLiteral("none")), QStringLiteral("07025500"));
    EXPECT_EQ(k->Text8->text(), QStringLiteral("X07025500X"));
    rig->FreqDisp->setText(QStringLiteral("999.99"));
    EXPECT_FALSE(request("HRD_HERTZ"));
    EXPECT_EQ(k->Text8->text(), QStringLiteral("X07025500X"));

    rig->Mode->setCaption(QStringLiteral("RTTY"));
    EXPECT_EQ(request("hrd_mode").value_or(QStringLiteral("none")), QStringLiteral("FSK"));
    rig->Mode->setCaption(QStringLiteral("  FM"));
    EXPECT_FALSE(request("HRD_MODE"));
    rig->setWindowTitle(QStringLiteral("  ft-1000mp "));
    EXPECT_EQ(request("HRD_RADIO").value_or(QStringLiteral("none")), QStringLiteral("FT-1000MP"));
    EXPECT_FALSE(request("SOMETHING"));
}

TEST_F(RigDdeServiceTest, ExecutesTuneAndSwitchOnlyWithCheckedValues)
{
    auto execute = [](const char* text) {
        EXPECT_TRUE(platform::ddeExecute(hrd::kService, hrd::kTopic, QString::fromLatin1(text)));
        settle();
    };
    execute("FREQ 14000000");
    ASSERT_TRUE(until([&] { return rig->FreqDisp->text() == QLatin1String("14000.00"); }));
    execute("freq=7025017");
    ASSERT_TRUE(until([&] { return rig->FreqDisp->text() == QLatin1String("7025.01"); }));
    for (const char* bad : {"FREQ 12", "FREQ 14,000,000", "FREQ 1e9"}) {
        execute(bad);
        EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7025.01")) << bad;
    }
    execute("MODE LSB FREQ 3700000");
    ASSERT_TRUE(until([&] { return rig->FreqDisp->text() == QLatin1String("3700.00"); }));
    EXPECT_EQ(rig->Mode->text().trimmed(), QStringLiteral("LSB"));
    execute("MODE CW-R");
    ASSERT_TRUE(until([&] { return rig->Mode->text().trimmed() == QLatin1String("CW"); }));
    execute("MODE DIGU");
    EXPECT_EQ(rig->Mode->text().trimmed(), QStringLiteral("CW"));
    EXPECT_EQ(SetByDde, 0);
    EXPECT_EQ(InDdeCallback, 0);
}

TEST_F(RigDdeServiceTest, PokeTakesOnlyItsItem)
{
    // (Showing the main window in this bare folder runs its start-up work,
    // so the restoring itself is seen in the program, not here.)
    EXPECT_TRUE(platform::ddePoke(hrd::kService, hrd::kTopic, QStringLiteral("poke"), QStringLiteral("1")));
    EXPECT_FALSE(k->isMinimized());
    EXPECT_FALSE(platform::ddePoke(hrd::kService, hrd::kTopic, QStringLiteral("OTHER"), QStringLiteral("1")));
}

TEST_F(RigDdeServiceTest, AdviseLoopsHearOfChangesMadeElsewhere)
{
    platform::DdeAdviseClient hertz, mode, radio;
    QStringList heard;
    QObject::connect(&hertz, &platform::DdeAdviseClient::Advise, [&](const QString& item, const QString& value) {
        heard << item + u'=' + value;
    });
    QObject::connect(&mode, &platform::DdeAdviseClient::Advise, [&](const QString& item, const QString& value) {
        heard << item + u'=' + value;
    });
    EXPECT_FALSE(radio.start(hrd::kService, hrd::kTopic, QStringLiteral("HRD_RADIO")));
    EXPECT_EQ(AdviseActive, 0);
    ASSERT_TRUE(hertz.start(hrd::kService, hrd::kTopic, QStringLiteral("HRD_HERTZ")));
    ASSERT_TRUE(mode.start(hrd::kService, hrd::kTopic, QStringLiteral("HRD_MODE")));
    EXPECT_EQ(AdviseActive, 1);

    rig->FreqDisp->setText(QStringLiteral("14025.00"));
    ASSERT_TRUE(until([&] { return heard.contains(QStringLiteral("HRD_HERTZ=14025000")); })) << heard.join(u',').toStdString();
    rig->Mode->setCaption(QStringLiteral("USB"));
    ASSERT_TRUE(until([&] { return heard.contains(QStringLiteral("HRD_MODE=USB")); })) << heard.join(u',').toStdString();

    // A change a client made is not posted back.
    heard.clear();
    ASSERT_TRUE(platform::ddeExecute(hrd::kService, hrd::kTopic, QStringLiteral("FREQ 21010000")));
    ASSERT_TRUE(until([&] { return rig->FreqDisp->text() == QLatin1String("21010.00"); }));
    settle();
    EXPECT_TRUE(heard.isEmpty()) << heard.join(u',').toStdString();
}

TEST_F(RigDdeServiceTest, ASecondServerLeavesTheNameToTheFirst)
{
    platform::DdeServer second;
    second.onRequest = [](const QString&) { return std::optional<QString>(QStringLiteral("impostor")); };
    EXPECT_FALSE(second.start(hrd::kService, hrd::kTopic));
    EXPECT_TRUE(second.otherServerAnswers());
    rig->FreqDisp->setText(QStringLiteral("14000.00"));
    EXPECT_EQ(request("HRD_HERTZ").value_or(QStringLiteral("none")), QStringLiteral("14000000"));
    // The link service's name is guarded the same way.
    platform::DdeServer third;
    EXPECT_FALSE(third.start(QStringLiteral("QVK32"), QStringLiteral("Kestrion")));
    EXPECT_TRUE(third.otherServerAnswers());
}

} // namespace
