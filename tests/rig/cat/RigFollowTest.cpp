// The program follows the radio: with each shipped rig definition and the
// stand-in rig of its family on a pseudo-terminal, the rig's dial and mode
// reach the rig window, the band buttons and band plan, the entry screen and
// the next stored contact within one poll, and nothing goes back to the rig;
// a frequency typed meanwhile is never overwritten. Then the Kenwood path
// against hamlib: rigctlcom's TS-2000 emulation over rigctld's dummy rig.
#include "core/StartupSupport.h"
#include "rig/RigSimulators.h"
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "interchange/adif/ImpADIF.h"
#include "log/LogDatabase.h"
#include "platform/comms/CommPort.h"
#include "rig/cat/BandPlan.h"
#include "rig/cat/RigState.h"
#include "rig/setup/CmdSetupF.h"
#include "rig/setup/RigSpeedF.h"
#include "rig/setup/SelRig.h"
#include "rig/setup/SerialDevices.h"
#include "rig/window/RigPanel.h"
#include "rig/window/RigWindowRules.h"
#include "rig/setup/PortConfig.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/Chatfrm.h"
#include "station/WsjtxSender.h"
#include "core/startup/StationSettings.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUdpSocket>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cctype>
#include <poll.h>
#include <memory>

namespace {

using platform::Database;

// The FT-990: five bytes, the opcode last, as the FT-1000MP (0A frequency,
// 0C mode, F7 meter), but 10 with 02 in the fourth byte sends the current
// operating record and VFO A's (16 bytes each): band, the frequency in three
// bytes of 10 Hz steps (most significant first), status, the clarifier
// offset in two bytes, the mode (0 LSB, 1 USB, 2 CW, 3 AM, 4 FM, 5 RTTY,
// 6 packet), the filter, ...
class Ft990Simulator : public rigsim::YaesuBinarySimulator
{
protected:
    void command(const QByteArray& c, QByteArray& answer) override
    {
        if (static_cast<uint8_t>(c[4]) != 0x10) {
            YaesuBinarySimulator::command(c, answer);
            return;
        }
        if (c[3] != 2)
            return;
        for (int n = 0; n < 2; ++n) {
            QByteArray record(16, '\0');
            const uint64_t steps = vfoA / 10;
            for (int i = 0; i < 3; ++i)
                record[1 + i] = static_cast<char>((steps >> (8 * (2 - i))) & 0xFF);
            record[5] = '\x12'; // a clarifier offset, which is no mode
            record[6] = '\x34';
            record[7] = static_cast<char>(mode);
            answer += record;
        }
    }
};

// A rig's name as a test's name: its letters and digits.
std::string testNameOf(const char* rig)
{
    std::string name;
    for (const char c : std::string(rig))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

// A stand-in for every shipped rig, and its code of the mode logged as phone
// (upper sideband).
struct StandIn
{
    const char* rig;
    std::function<std::unique_ptr<rigsim::RigSimulator>()> make;
    int usb;
};

void PrintTo(const StandIn& s, std::ostream* os)
{
    *os << s.rig;
}

const std::vector<StandIn>& standIns()
{
    auto kenwood = [] { return std::make_unique<rigsim::KenwoodSimulator>(); };
    auto yaesuText = [] { return std::make_unique<rigsim::YaesuTextSimulator>(); };
    auto icom = [](uint8_t address) { return [address] { return std::make_unique<rigsim::IcomSimulator>(address); }; };
    static const std::vector<StandIn> all = {
        {"FT-1000MP", [] { return std::make_unique<rigsim::YaesuBinarySimulator>(); }, 1},
        {"FT-710", yaesuText, 2},
        {"FT-817", [] { return std::make_unique<rigsim::YaesuSimulator>(); }, 1},
        {"FT-990", [] { return std::make_unique<Ft990Simulator>(); }, 1},
        {"FT-991A", yaesuText, 2},
        {"FTDX10", yaesuText, 2},
        {"FTDX101D", yaesuText, 2},
        {"FTDX101MP", yaesuText, 2},
        {"IC-705", icom(0xA4), 1},
        {"IC-706MKIIG", icom(0x58), 1},
        {"IC-7300", icom(0x94), 1},
        {"IC-7610", icom(0x98), 1},
        {"IC-9700", icom(0xA2), 1},
        {"K3", kenwood, 2},
        {"K4", kenwood, 2},
        {"TS-2000", kenwood, 2},
        {"TS-590SG", kenwood, 2},
        {"TS-890S", kenwood, 2},
        {"TT-538 Jupiter", [] { return std::make_unique<rigsim::TenTecSimulator>(); }, 1},
    };
    return all;
}

class RigFollowFixture : public rigtest::RigWindowFolderTest
{
protected:
    void SetUp() override
    {
        RigWindowFolderTest::SetUp();
        qvktest::resetProgramState();
        qvktest::seedContestData();
        // The shipped rig definitions.
        QFile::remove(path(QStringLiteral("RIGSETUP.MDB")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/RIGSETUP.MDB"), path(QStringLiteral("RIGSETUP.MDB"))));
        QFile(path(QStringLiteral("RIGSETUP.MDB"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ui::setClock(&clock_);
        QsoCols.fill(QString());
        CurBand = QStringLiteral("20");
        logdb::createLog(QStringLiteral("TEST.LG"));
        main_ = std::make_unique<Kestrion>();
        ui::detail::add(typeid(Kestrion), main_.get());
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        main_->GMTdate->setCaption(QStringLiteral("03/01/2024"));
        main_->GMT->setCaption(QStringLiteral("12:00:00"));
        entry_ = ui::form<InpScreen>();
        rig = ui::form<RIGform>();
        rig->Timer1->setEnabled(false);
        RigWindowActivated = 1;
        AutoPowerDone = 1;
        DisplaySchemeActive = 1;
        rig->show();
        ASSERT_TRUE(pty.ok());
        platform::CommPort::mapDevice(2, pty.path());
    }
    void TearDown() override
    {
        clock_.pump = nullptr;
        platform::CommPort::clearMappings();
        ui::resetForms(); // the main window is deleted with the rest
        (void)main_.release();
        RigWindowFolderTest::TearDown();
    }
    // Makes a shipped rig current on port 2 with `sim` at the far end; a slow
    // rig's answers reach the line `latency` seconds of the clock after the
    // request.
    void useRig(const QString& name, rigsim::RigSimulator& sim, double latency = 0)
    {
        RigDef.RigName = name;
        ASSERT_TRUE(rig->SetRig());
        rig->Rport->setText(QStringLiteral("2"));
        RigNumber = QStringLiteral("1");
        rig->MSComm1->close();
        rig->MSComm1->setCommPort(2);
        ASSERT_TRUE(rig->MSComm1->open());
        pty.readAvailable();
        late_.clear();
        clock_.pump = [this, &sim, latency] {
            const double now = clock_.monotonicSeconds();
            const QByteArray got = pty.read(1 << 16, 0);
            if (!got.isEmpty())
                late_.append({now + latency, sim.feed(got)});
            while (!late_.isEmpty() && late_.front().first <= now) {
                const QByteArray answer = late_.takeFirst().second;
                pty.write(answer);
                answered_ = answered_ || !answer.isEmpty();
            }
        };
        if (rig->PollOn->isHidden())
            rig->PollingOF();
        rig->Shape2->show();
        rig->Shape29->show(); // VFO A
    }
    // `ms` of the program's clock pass in steps of 10 ms (a slow rig's
    // answers come due on the way). At each step the rig answers what
    // reached it, its answer is on the program's side of the line before
    // the program's events run, and what the program sends then is given
    // a moment to reach the rig. The thread sleeps in every wait instead of
    // spinning, and the program's clock moves by the same amount on every
    // machine.
    void settle(int ms)
    {
        if (farEndRuns_) {
            settleRealTime(ms);
            return;
        }
        for (int passed = 0; passed < ms; passed += 10) {
            clock_.advance(0.01);
            answered_ = false;
            if (clock_.pump)
                clock_.pump();
            if (answered_ && line_)
                waitReadable(line_->slave(), 200);
            QCoreApplication::processEvents();
            if (line_)
                waitReadable(line_->master(), 2);
        }
        QCoreApplication::processEvents();
    }
    // An outside program at the far end answers in its own time: `ms` of
    // real time pass, the program's clock running on meanwhile, and the
    // thread sleeps between the turns of events until an event or a
    // millisecond comes.
    void settleRealTime(int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            clock_.advance(0.01);
            if (clock_.pump)
                clock_.pump();
            QCoreApplication::processEvents();
            QEventLoop turn;
            QTimer::singleShot(1, Qt::PreciseTimer, &turn, &QEventLoop::quit);
            turn.exec();
        }
    }
    // Sleeps until the line holds bytes on that side, at most waitMs.
    static void waitReadable(int fd, int waitMs)
    {
        pollfd p{fd, POLLIN, 0};
        (void)::poll(&p, 1, waitMs);
    }
    // One poll period: the clock's tick and the answers it brings.
    void poll(int settleMs = 400)
    {
        rig->RIGGMT_Change();
        settle(settleMs);
    }
    // An FT-991A in its data mode (DATA-USB) on 20 m, the main window
    // naming PSK31 as the station's digital mode.
    void ft991InDataWithPsk31(rigsim::YaesuTextSimulator& sim)
    {
        sim.vfoA = 14070000;
        sim.mode = 0xC;
        useRig(QStringLiteral("FT-991A"), sim);
        main_->DigiMode->setText(QStringLiteral("PSK31"));
        poll();
    }
    // The names of the shipped rig definitions, in order.
    QStringList shippedRigNames() const
    {
        QStringList names;
        Database db(path(QStringLiteral("RIGSETUP.MDB")));
        for (auto rs = db.openDynaset(QStringLiteral("SELECT RigName FROM rigsetup ORDER BY RigName")); !rs.eof(); rs.MoveNext())
            names << rs.field(0).toString();
        return names;
    }
    // A contact typed on the entry screen and stored; its stored row.
    QVariantMap storeContact(const QString& call)
    {
        QsoCols[4] = call;
        entry_->ECall->setText(call);
        entry_->HisRST->setText(QStringLiteral("599"));
        main_->SaveIt(QString());
        Database db(QStringLiteral("TEST.LG"));
        auto rs = db.openDynaset(QStringLiteral("SELECT Freq, Band, Mode FROM log WHERE Call = ?"), {call});
        if (rs.eof())
            return {};
        return {{"freq", rs.field(QStringLiteral("Freq")).toString()},
                {"band", rs.field(QStringLiteral("Band")).toString()},
                {"mode", rs.field(QStringLiteral("Mode")).toString()}};
    }

    rigtest::PumpClock clock_{QDateTime(QDate(2024, 3, 1), QTime(12, 0)), 0.05};
    // Answers on their way from a slow rig: when they arrive, and the bytes.
    QList<QPair<double, QByteArray>> late_;
    bool answered_ = false; // the rig wrote an answer on this turn
    qvktest::PtyPair pty;
    qvktest::PtyPair* line_ = &pty; // the line the rig is on now, if any
    bool farEndRuns_ = false;       // an outside program plays the rig
    std::unique_ptr<Kestrion> main_;
    InpScreen* entry_ = nullptr;
    RIGform* rig = nullptr;
};

struct Family
{
    const char* rig;   // a shipped definition
    std::function<std::unique_ptr<rigsim::RigSimulator>()> make;
    int usb;           // the stand-in's mode codes
    int cw;
};

const Family& family(int i)
{
    static const Family families[] = {
        {"TS-2000", [] { return std::make_unique<rigsim::KenwoodSimulator>(); }, 2, 3},
        {"FT-817", [] { return std::make_unique<rigsim::YaesuSimulator>(); }, 1, 2},
        {"IC-706MKIIG", [] { return std::make_unique<rigsim::IcomSimulator>(0x58); }, 1, 3},
        {"TT-538 Jupiter", [] { return std::make_unique<rigsim::TenTecSimulator>(); }, 1, 3},
    };
    return families[i];
}

class RigFollowTest : public RigFollowFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(RigFollowTest, KnobAndModeReachThePanelTheEntryAndTheNextContactWithinOnePoll)
{
    const Family& f = family(GetParam());
    SCOPED_TRACE(f.rig);
    const std::unique_ptr<rigsim::RigSimulator> sim = f.make();
    sim->vfoA = 14025000;
    sim->mode = f.cw;
    useRig(QLatin1String(f.rig), *sim);
    poll();
    ASSERT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));

    struct Turn
    {
        uint64_t hz;
        bool usb;
        const char* dial;
        int16_t band;
        CandyButton* RIGform::*bandButton;
        const char* mode;
    } turns[] = {{7012000, true, "7012.00", 40, &RIGform::Command10, "PH"},
                 {21030000, false, "21030.00", 15, &RIGform::Command12, "CW"}};
    int contact = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.dial);
        sim->vfoA = t.hz;
        sim->mode = t.usb ? f.usb : f.cw;
        poll();
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(t.dial));
        EXPECT_EQ(rig->Mode->Caption().contains(QLatin1String("USB")), t.usb) << rig->Mode->Caption().toStdString();
        EXPECT_EQ(rig->BandCode, t.band);
        EXPECT_TRUE(rigpanel::isLit(rig->*t.bandButton));
        EXPECT_EQ(rig->MsgArea->text(), bandplan::privilegesAt(t.hz / 1000.0).text);
        EXPECT_EQ(CurBand, QString::number(t.band));
        EXPECT_EQ(QsoCols[2], QLatin1String(t.dial));
        const QVariantMap stored = storeContact(QStringLiteral("DL%1ABC").arg(++contact));
        EXPECT_EQ(stored.value("freq").toString(), QLatin1String(t.dial));
        EXPECT_EQ(stored.value("band").toString(), QString::number(t.band));
        EXPECT_EQ(stored.value("mode").toString(), QLatin1String(t.mode));
    }
    // What the rig reported never went back to it.
    EXPECT_EQ(sim->frequencySets, 0);
    EXPECT_EQ(sim->vfoA, 21030000u);
}

TEST_P(RigFollowTest, AFrequencyTypedWhileTheDialMovesReachesTheRig)
{
    const Family& f = family(GetParam());
    SCOPED_TRACE(f.rig);
    const std::unique_ptr<rigsim::RigSimulator> sim = f.make();
    sim->vfoA = 14025000;
    useRig(QLatin1String(f.rig), *sim);
    poll();
    rig->activateWindow();
    QApplication::setActiveWindow(rig);
    rig->FreqDisp->setFocus();
    rig->FreqDisp->selectAll();
    // A key every 0.2 s, the rig's dial moving on each poll meanwhile.
    const QString typed = QStringLiteral("7012.50");
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QTest::keyClick(rig->FreqDisp, typed[i].toLatin1());
        sim->vfoA += 1000;
        if (i % 2 == 1)
            rig->RIGGMT_Change();
        settle(200);
        EXPECT_EQ(rig->FreqDisp->text(), typed.left(i + 1));
    }
    QTest::keyClick(rig->FreqDisp, Qt::Key_Return);
    settle(300);
    EXPECT_EQ(sim->vfoA, 7012500u);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7012.50"));
    EXPECT_EQ(CurBand, QStringLiteral("40"));
    // While the cursor stays in the box the rig's dial does not overwrite it;
    // leaving the box sends nothing more, and the dial follows again.
    sim->vfoA = 7020000;
    poll();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7012.50"));
    const int sets = sim->frequencySets;
    rig->Command1->setFocus();
    settle(200);
    EXPECT_FALSE(rig->FreqDisp->hasFocus());
    EXPECT_EQ(sim->frequencySets, sets);
    poll();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7020.00"));
}

INSTANTIATE_TEST_SUITE_P(Families, RigFollowTest, ::testing::Range(0, 4));

// ---- data modes ----

// Every shipped rig kind in its sound-card data modes, as its stand-in
// reports them: the panel shows DATA and the contact is logged in the log's
// data mode, not as RTTY; the rig's own FSK stays RTTY. A data spot (FT8)
// puts the rig into its data mode on USB, or USB where it has none.
TEST_F(RigFollowFixture, EveryShippedRigsDataModesLogAsTheDataModeAndADataSpotTunesThem)
{
    struct Setting
    {
        int mode;
        bool data; // the data switch of the rigs that keep it apart
    };
    struct Kind
    {
        const char* rig;
        std::function<std::unique_ptr<rigsim::RigSimulator>()> make;
        std::vector<Setting> dataModes; // each reads DATA
        std::optional<Setting> fsk;     // the rig's own RTTY, which reads RTTY
        Setting spot;                   // where an FT8 spot puts it
        int cw;                         // the stand-in's CW
    };
    auto yaesuText = [] { return std::make_unique<rigsim::YaesuTextSimulator>(); };
    auto kenwood = [] { return std::make_unique<rigsim::KenwoodSimulator>(); };
    auto icom = [](uint8_t address) { return [address] { return std::make_unique<rigsim::IcomSimulator>(address); }; };
    const Kind kinds[] = {
        {"FT-710", yaesuText, {{0x8, false}, {0xC, false}}, Setting{0x6, false}, {0xC, false}, 3},
        {"FT-991A", yaesuText, {{0x8, false}, {0xC, false}}, Setting{0x6, false}, {0xC, false}, 3},
        {"FTDX10", yaesuText, {{0x8, false}, {0xC, false}}, Setting{0x9, false}, {0xC, false}, 3},
        {"FTDX101D", yaesuText, {{0x8, false}, {0xC, false}}, Setting{0x6, false}, {0xC, false}, 3},
        {"FTDX101MP", yaesuText, {{0x8, false}, {0xC, false}}, Setting{0x6, false}, {0xC, false}, 3},
        {"FT-817", [] { return std::make_unique<rigsim::YaesuSimulator>(); }, {{0x0A, false}}, std::nullopt, {0x0A, false}, 2},
        // The record rigs' packet mode is their data mode; with FSK on the
        // RTTY button a data spot tunes USB.
        {"FT-990", [] { return std::make_unique<Ft990Simulator>(); }, {{6, false}}, Setting{5, false}, {1, false}, 2},
        {"FT-1000MP", [] { return std::make_unique<rigsim::YaesuBinarySimulator>(); }, {{6, false}}, Setting{5, false}, {1, false}, 2},
        {"IC-705", icom(0xA4), {{1, true}, {0, true}}, std::nullopt, {1, true}, 3},
        {"IC-7300", icom(0x94), {{1, true}, {0, true}}, std::nullopt, {1, true}, 3},
        {"IC-7610", icom(0x98), {{1, true}, {0, true}}, std::nullopt, {1, true}, 3},
        {"IC-9700", icom(0xA2), {{1, true}, {0, true}}, std::nullopt, {1, true}, 3},
        {"IC-706MKIIG", icom(0x58), {}, Setting{4, false}, {1, false}, 3},
        {"K3", kenwood, {{6, false}}, std::nullopt, {6, false}, 3},
        {"K4", kenwood, {{6, false}}, std::nullopt, {6, false}, 3},
        {"TS-2000", kenwood, {}, Setting{6, false}, {2, false}, 3},
        {"TS-590SG", kenwood, {{2, true}, {1, true}}, Setting{6, false}, {2, true}, 3},
        {"TS-890S", kenwood, {{0xD, false}, {0xC, false}}, Setting{6, false}, {0xD, false}, 3},
        {"TT-538 Jupiter", [] { return std::make_unique<rigsim::TenTecSimulator>(); }, {}, std::nullopt, {1, false}, 3},
    };
    // The table holds every shipped rig.
    QStringList listed;
    for (const Kind& k : kinds)
        listed << QLatin1String(k.rig);
    listed.sort();
    EXPECT_EQ(listed, shippedRigNames());

    int contact = 0;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.rig);
        const std::unique_ptr<rigsim::RigSimulator> sim = k.make();
        sim->vfoA = 14074000;
        sim->mode = k.cw;
        sim->dataMode = false;
        useRig(QLatin1String(k.rig), *sim);
        poll();
        ASSERT_EQ(rig->FreqDisp->text(), QStringLiteral("14074.00"));
        for (const Setting& d : k.dataModes) {
            SCOPED_TRACE(d.mode);
            sim->mode = d.mode;
            sim->dataMode = d.data;
            poll();
            EXPECT_EQ(rig->Mode->Caption().trimmed(), QStringLiteral("DATA"));
            EXPECT_EQ(storeContact(QStringLiteral("DL%1DAT").arg(++contact)).value("mode").toString(), QStringLiteral("FT8"));
        }
        if (k.fsk) {
            sim->mode = k.fsk->mode;
            sim->dataMode = k.fsk->data;
            poll();
            EXPECT_EQ(rig->Mode->Caption().trimmed(), QStringLiteral("RTTY"));
            EXPECT_EQ(storeContact(QStringLiteral("DL%1RTY").arg(++contact)).value("mode").toString(), QStringLiteral("RY"));
        }
        // In CW, an FT8 spot is clicked.
        sim->mode = k.cw;
        sim->dataMode = false;
        poll();
        rig->SpotMode(QStringLiteral("FT8 -12dB"));
        settle(300);
        EXPECT_EQ(sim->mode, k.spot.mode);
        EXPECT_EQ(sim->dataMode, k.spot.data);
    }
    // A station that names its digital mode logs that one.
    rigsim::YaesuTextSimulator ft991;
    ft991InDataWithPsk31(ft991);
    EXPECT_EQ(storeContact(QStringLiteral("DL1PSK")).value("mode").toString(), QStringLiteral("PSK"));
}

// WSJT-X says in its status what it decodes and sends: a contact in the
// rig's data mode is logged in that mode, before the main window's digital
// mode; a status without a mode and other datagrams change nothing.
TEST_F(RigFollowFixture, TheModeWsjtxReportsIsTheDataModeLogged)
{
    rigsim::YaesuTextSimulator ft991;
    ft991InDataWithPsk31(ft991);
    ASSERT_EQ(rig->Mode->Caption().trimmed(), QStringLiteral("DATA"));
    Ft8Port = QStringLiteral("0");
    Chatfrm* chat = ui::form<Chatfrm>();
    chat->Show();
    ASSERT_TRUE(chat->Winsock1.isBound());
    QUdpSocket wsjtx;
    // Each datagram goes out followed by a line of plain text, which the
    // window shows once it has read both (they come in order).
    int sent = 0;
    auto send = [&](const QByteArray& datagram) {
        const QString marker = QStringLiteral("read %1").arg(++sent);
        for (const QByteArray& d : {datagram, marker.toLatin1()})
            ASSERT_EQ(wsjtx.writeDatagram(d, QHostAddress::LocalHost, chat->Winsock1.LocalPort()), d.size());
        for (int turn = 0; turn < 500 && chat->Text1->toPlainText() != marker; ++turn)
            settle(10);
        ASSERT_EQ(chat->Text1->toPlainText(), marker);
    };
    const struct
    {
        QByteArray datagram;
        const char* logged;
    } steps[] = {{wsjtxtest::status(QStringLiteral("FT4")), "FT4"},
                 {wsjtxtest::status(QString()), "FT4"},
                 {wsjtxtest::header(1), "FT4"}, // cut short
                 {wsjtxtest::status(QStringLiteral("FT8")), "FT8"}};
    int contact = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.logged);
        send(step.datagram);
        EXPECT_EQ(storeContact(QStringLiteral("DL%1WSJ").arg(++contact)).value("mode").toString(),
                  QLatin1String(step.logged));
    }
    ui::unload<Chatfrm>();
}

// ---- the rig chosen, over a restart ----

// Select Rig › FT-991A on a station whose port slot had no rig: the rig is
// followed at once, and a restart (the rig window loaded afresh from the
// settings file, as a start loads it) comes back with it, without Port
// Settings being saved.
TEST_F(RigFollowFixture, TheRigChosenInSelectRigIsTheRigAfterARestart)
{
    rigsim::YaesuTextSimulator sim;
    sim.vfoA = 14074000;
    clock_.pump = [this, &sim] {
        const QByteArray got = pty.read(1 << 16, 0);
        if (!got.isEmpty())
            pty.write(sim.feed(got));
    };
    writeFile(QStringLiteral("KESTRION.INI"),
              "[Station]\r\nRIGPORT=2\r\nRIGSPEED=9600\r\nCOMDEVICE2=" + pty.path().toLocal8Bit() + "\r\n");
    // The program ends (its port goes with it) and starts again.
    auto restart = [this] {
        if (RIGform* old = ui::ifLoaded<RIGform>())
            old->MSComm1->close();
        ui::unload<RIGform>();
        RigDef = RigDefinition();
        RigPortSlots.Rig.fill(QString());
        RigWindowActivated = 0;
        AutoPowerDone = 0;
        rig = ui::form<RIGform>();
        rig->Timer1->setEnabled(false);
        rig->show();
        rig->Form_Activate();
        settle(500);
    };
    restart();
    EXPECT_EQ(rig->MsgArea->text(), rigwindow::NoRigNotice);
    rig->mnuSelRig->trigger();
    SelRig* chooser = ui::form<SelRig>();
    chooser->List1->setFocus();
    for (int i = 0; i < chooser->List1->ListCount(); ++i)
        if (chooser->List1->List(i) == QLatin1String("FT-991A"))
            chooser->List1->setCurrentRow(i);
    QTest::keyClick(chooser->List1, Qt::Key_Return);
    settle(500);
    EXPECT_EQ(RigDef.RigName, QStringLiteral("FT-991A"));
    const QByteArray settings = readFile(QStringLiteral("KESTRION.INI"));
    EXPECT_TRUE(settings.contains("XRIG=FT-991A\r\n")) << settings.constData();
    EXPECT_TRUE(settings.contains("RIG 2=FT-991A\r\n")) << settings.constData();

    restart();
    EXPECT_EQ(RigDef.RigName, QStringLiteral("FT-991A"));
    EXPECT_EQ(rig->windowTitle(), QStringLiteral("FT-991A")) << rig->windowTitle().toStdString();
    EXPECT_NE(rig->MsgArea->text(), rigwindow::NoRigNotice);
    poll();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14074.00"));
}

// ---- the first second after a start ----

// The rig window as a start brings it: loaded from its files (the last run
// ended on 18075 kHz in CW, polling on) with the rig set up on port 2 and
// its display dark until the rig talks, then activated. The rig stands on
// 21025 kHz in its voice mode. The operator logs a contact one second into
// the start, while the window's start-up is still under way.
class RigStartFixture : public RigFollowFixture
{
protected:
    // The files of the last run and the rig on port 2, which answers what
    // reaches it while `answering`.
    void prepareStart(const QString& rigName, rigsim::RigSimulator& sim)
    {
        // The last run ended, its port with it.
        if (RIGform* old = ui::ifLoaded<RIGform>())
            old->MSComm1->close();
        ui::unload<RIGform>();
        rig = nullptr;
        RigWindowActivated = 0;
        AutoPowerDone = 0;
        DisplaySchemeActive = 0;
        writeFile(QStringLiteral("RigF.pos"), "1500\r\n6000\r\nFalse\r\n18075.00\r\n  CW\r\n0\r\n8415\r\nYES\r\n");
        writeFile(QStringLiteral("KESTRION.INI"), "[Station]\r\nRIGPORT=2\r\nRIGSPEED=9600\r\nRIGSTOP=1\r\nXRIG=" +
                                                      rigName.toLatin1() + "\r\nRIG 2=" + rigName.toLatin1() +
                                                      "\r\nSPEED 2=9600\r\nSTOPBIT 2=1\r\nSCREENCOLOR=0\r\n");
        pty.readAvailable();
        clock_.pump = [this, &sim] {
            const QByteArray got = pty.read(1 << 16, 0);
            if (!got.isEmpty() && answering)
                pty.write(sim.feed(got));
        };
    }
    // The rig window loaded and activated, as a start brings it.
    void openRigWindow()
    {
        rig = ui::form<RIGform>();
        rig->Timer1->setEnabled(false);
        rig->show();
        rig->Form_Activate();
    }
    // The contact stored at `at` seconds of the program's clock after the
    // window's load began, or an empty map when none was.
    QVariantMap startAndStoreAt(const QString& rigName, rigsim::RigSimulator& sim, double at)
    {
        prepareStart(rigName, sim);
        const double start = clock_.monotonicSeconds();
        QVariantMap stored;
        bool saved = false;
        // The operator's save comes as an event when its moment has come,
        // inside whatever the window is waiting for then.
        const std::function<void()> pump = clock_.pump;
        clock_.pump = [&, pump] {
            pump();
            if (!saved && clock_.monotonicSeconds() - start >= at) {
                saved = true;
                QTimer::singleShot(0, main_.get(), [&] { stored = storeContact(QStringLiteral("G4XYZ")); });
            }
        };
        openRigWindow();
        // The start-up has run its course; what is left of the second passes.
        while (!saved)
            settle(100);
        settle(200);
        clock_.pump = pump;
        return stored;
    }
    bool answering = true; // the rig answers what it is asked
};

class RigStartTest : public RigStartFixture, public ::testing::WithParamInterface<StandIn>
{
};

TEST_P(RigStartTest, AContactLoggedOneSecondIntoAStartIsStampedWithTheRigsFrequencyAndMode)
{
    const StandIn& k = GetParam();
    const std::unique_ptr<rigsim::RigSimulator> sim = k.make();
    sim->vfoA = 21025000;
    sim->mode = k.usb;
    const QVariantMap stored = startAndStoreAt(QLatin1String(k.rig), *sim, 1.0);
    EXPECT_EQ(stored.value("freq").toString(), QStringLiteral("21025.00"));
    EXPECT_EQ(stored.value("band").toString(), QStringLiteral("15"));
    EXPECT_EQ(stored.value("mode").toString(), QStringLiteral("PH"));
    // The window shows the rig's dial and polls it.
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("21025.00"));
    EXPECT_FALSE(rig->PollOn->isHidden());
}

INSTANTIATE_TEST_SUITE_P(EveryShippedRig, RigStartTest, ::testing::ValuesIn(standIns()),
                         [](const ::testing::TestParamInfo<StandIn>& info) { return testNameOf(info.param.rig); });

// The start table above holds a stand-in for every shipped rig.
TEST_F(RigStartFixture, EveryShippedRigHasAStandIn)
{
    QStringList listed;
    for (const StandIn& k : standIns())
        listed << QLatin1String(k.rig);
    EXPECT_EQ(listed, shippedRigNames());
}

// A rig that answers from the first second of a start is never said not to
// answer: for ten seconds of the program's clock the window's once-a-second
// tick comes as an event, inside whatever the window is doing then (its
// start-up's waits, a reply being read), as the clock's tick does.
TEST_F(RigStartFixture, ARigThatAnswersFromTheStartIsNeverSaidNotToAnswer)
{
    for (const char* name : {"TS-2000", "FT-991A", "FT-817", "FT-1000MP", "IC-7300", "TT-538 Jupiter"}) {
        SCOPED_TRACE(name);
        const auto standIn = std::find_if(standIns().begin(), standIns().end(),
                                          [name](const StandIn& k) { return QLatin1String(k.rig) == QLatin1String(name); });
        ASSERT_NE(standIn, standIns().end());
        const std::unique_ptr<rigsim::RigSimulator> sim = standIn->make();
        sim->vfoA = 7012000;
        prepareStart(QLatin1String(name), *sim);
        const double start = clock_.monotonicSeconds();
        int ticks = 0;
        clock_.pump = [&, pump = clock_.pump] {
            pump();
            if (clock_.monotonicSeconds() - start >= ticks + 1) {
                ++ticks;
                QTimer::singleShot(0, main_.get(), [] {
                    if (RIGform* window = ui::ifLoaded<RIGform>())
                        window->RIGGMT_Change();
                });
            }
        };
        openRigWindow();
        const qsizetype before = sim->commands.size();
        while (ticks < 10) {
            settle(100);
            ASSERT_EQ(rig->rigPortState(), RIGform::RigPortState::Fine) << rig->PortNotice->text().toStdString();
            ASSERT_FALSE(rig->PortNotice->isVisible()) << rig->PortNotice->text().toStdString();
        }
        // It was polled all along (a record rig's poll asks once for its
        // record), and followed.
        EXPECT_GE(sim->commands.size() - before, 5);
        EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7012.00"));
        clock_.pump = nullptr; // the stand-in goes
    }
}

// A rig that does not answer: the last run's dial is no frequency of the
// rig's. The contact is not logged and stays typed, and the operator is told
// why; once the rig reports its dial, the same Enter logs it there.
TEST_F(RigStartFixture, AContactIsNotStampedWithTheLastRunsDialBeforeTheRigReportsItsOwn)
{
    rigsim::KenwoodSimulator sim;
    sim.vfoA = 21025000;
    answering = false;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    EXPECT_TRUE(startAndStoreAt(QStringLiteral("TS-2000"), sim, 1.0).isEmpty());
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts().front(),
              QStringLiteral("The rig has not reported its frequency yet: the rig window still shows 18075.00 kHz "
                             "from the last run. The contact was not logged; it stays on the entry screen. Log it "
                             "once the rig window shows the rig's frequency, or type the frequency into the rig "
                             "window."));
    EXPECT_EQ(entry_->ECall->text(), QStringLiteral("G4XYZ"));
    // The rig is switched on and answers; the operator presses Power.
    answering = true;
    QTest::mouseClick(rig->Command1, Qt::LeftButton);
    settle(8000);
    poll();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("21025.00"));
    EXPECT_EQ(storeContact(QStringLiteral("G4XYZ")).value("freq").toString(), QStringLiteral("21025.00"));
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

// ---- a rig port that goes away and comes back ----

class RigPortComesBackTest : public RigFollowFixture
{
protected:
    void SetUp() override
    {
        RigFollowFixture::SetUp();
        // The adapter's stable name, a link to the pseudo-terminal of the
        // moment, as udev makes it.
        link_ = path(QStringLiteral("usb-FTDI_FT232R-if00-port0"));
        SpeechOn = kTrue;
        QObject::connect(ui::form<TTSSetup>()->SPKBX, &QLineEdit::textChanged, [this](const QString& t) {
            if (!t.isEmpty())
                said_ << t;
        });
    }
    // The rig is plugged in: a new pseudo-terminal behind the link, with
    // the simulator answering on it.
    void plugIn(rigsim::RigSimulator& sim)
    {
        adapter_ = std::make_unique<qvktest::PtyPair>();
        ASSERT_TRUE(adapter_->ok());
        QFile::remove(link_);
        ASSERT_TRUE(QFile::link(adapter_->path(), link_));
        clock_.pump = [this, &sim] {
            if (!adapter_)
                return;
            const QByteArray got = adapter_->read(1 << 16, 0);
            if (!got.isEmpty() && answering_) {
                const QByteArray answer = sim.feed(got);
                adapter_->write(answer);
                answered_ = answered_ || !answer.isEmpty();
            }
        };
        line_ = adapter_.get();
    }
    void pullOut()
    {
        adapter_->vanish();
        QFile::remove(link_);
        line_ = nullptr;
        adapter_.reset();
    }
    QStringList saidSince(qsizetype from) const { return said_.mid(from); }
    QString link_;
    std::unique_ptr<qvktest::PtyPair> adapter_;
    bool answering_ = true;
    QStringList said_;
};

TEST_F(RigPortComesBackTest, APulledAdapterIsToldOnceAndTheRigIsFollowedAgainWhenItIsBack)
{
    rigsim::KenwoodSimulator sim;
    sim.vfoA = 14025000;
    plugIn(sim);
    // The rig's port slot names the link as its device.
    platform::CommPort::mapDevice(2, link_);
    RigDef.RigName = QStringLiteral("TS-2000");
    ASSERT_TRUE(rig->SetRig());
    rig->Rport->setText(QStringLiteral("2"));
    rig->Rspeed->setText(QStringLiteral("9600"));
    rig->Rstop->setText(QStringLiteral("1"));
    RigNumber = QStringLiteral("1");
    rig->InitComm(QString());
    ASSERT_TRUE(rig->MSComm1->isOpen());
    if (rig->PollOn->isHidden())
        rig->PollingOF();
    rig->Shape2->show();
    rig->Shape29->show();
    poll(150);
    ASSERT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));
    EXPECT_EQ(rig->windowTitle(), QStringLiteral("TS-2000"));

    // Pulled while polling: said once, the lamp red, the title says so.
    const qsizetype before = said_.size();
    pullOut();
    for (int i = 0; i < 4; ++i)
        poll(150);
    EXPECT_FALSE(rig->MSComm1->isOpen());
    EXPECT_EQ(rig->rigPortState(), RIGform::RigPortState::Waiting);
    const QString lost = QStringLiteral("Rig port Com 2 (") + link_ + QStringLiteral(") is lost");
    ASSERT_EQ(saidSince(before).size(), 1) << saidSince(before).join(u'|').toStdString();
    EXPECT_TRUE(saidSince(before).front().startsWith(lost)) << saidSince(before).front().toStdString();
    EXPECT_TRUE(rig->windowTitle().contains(lost)) << rig->windowTitle().toStdString();
    // The whole notice can be read over the dial, however narrow the window.
    EXPECT_TRUE(rig->PortNotice->isVisible());
    EXPECT_TRUE(rig->PortNotice->text().startsWith(lost)) << rig->PortNotice->text().toStdString();
    EXPECT_EQ(rig->PortNotice->text(), saidSince(before).front());
    EXPECT_GE(rig->PortNotice->height(), rig->PortNotice->heightForWidth(rig->PortNotice->width()));
    EXPECT_EQ(rig->PortNotice->accessibleDescription(), rig->PortNotice->text());
    EXPECT_EQ(rig->PollOn->property("FillColor").toUInt(), 0x0000FFu);
    EXPECT_FALSE(rig->PollOn->isHidden());

    // Put back, with the knob turned meanwhile: the next tick opens it, and
    // the dial, the entry screen and the contact follow again.
    sim.vfoA = 7012000;
    plugIn(sim);
    poll(150);
    poll(150);
    EXPECT_TRUE(rig->MSComm1->isOpen());
    EXPECT_EQ(rig->rigPortState(), RIGform::RigPortState::Fine);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7012.00"));
    EXPECT_EQ(saidSince(before).size(), 2);
    EXPECT_EQ(saidSince(before).back(), QStringLiteral("Rig port Com 2 (") + link_ + QStringLiteral(") is open again"));
    EXPECT_EQ(rig->windowTitle(), QStringLiteral("TS-2000"));
    EXPECT_FALSE(rig->PortNotice->isVisible());
    EXPECT_EQ(rig->PollOn->property("FillColor").toUInt(), 0x00FF00u);
    EXPECT_EQ(storeContact(QStringLiteral("DL1BAK")).value("freq").toString(), QStringLiteral("7012.00"));

    // A rig that stops answering on a port that stays: told after a few
    // polls, once, and again when it answers.
    const qsizetype quiet = said_.size();
    answering_ = false;
    for (int i = 0; i < RIGform::SilentPolls + 3; ++i)
        poll(150);
    EXPECT_EQ(rig->rigPortState(), RIGform::RigPortState::Silent);
    EXPECT_EQ(saidSince(quiet), QStringList{QStringLiteral("The rig on Com 2 (") + link_ + QStringLiteral(") does not answer")});
    answering_ = true;
    sim.vfoA = 7014000;
    poll(150);
    poll(150);
    EXPECT_EQ(rig->rigPortState(), RIGform::RigPortState::Fine);
    EXPECT_EQ(saidSince(quiet).size(), 2);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7014.00"));
}

TEST_F(RigPortComesBackTest, ARigIsSetUpFromADevicePathTypedInPortSettings)
{
    rigsim::KenwoodSimulator sim;
    sim.vfoA = 18075000;
    plugIn(sim);
    writeFile(QStringLiteral("KESTRION.INI"), "[Station]\r\nRIGPORT=2\r\nRIG 2=TS-2000\r\nSPEED 2=9600\r\n");
    RigDef.RigName = QStringLiteral("TS-2000");
    ASSERT_TRUE(rig->SetRig());
    rig->Rport->setText(QStringLiteral("2"));
    rig->Rspeed->setText(QStringLiteral("9600"));
    RigNumber = QStringLiteral("1");
    if (rig->PollOn->isHidden())
        rig->PollingOF();
    rig->Shape2->show();
    rig->Shape29->show();
    // Port Settings: the device of Com 2 typed, as the operator does.
    rig->PSetting->trigger();
    RigSpeedF* settings = ui::form<RigSpeedF>();
    ASSERT_TRUE(settings->isVisible());
    serialdevices::DeviceBox* box = settings->ComDevice[1];
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Device of Com 2"));
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), link_);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI")).contains(("COMDEVICE2=" + link_).toUtf8()));
    ASSERT_TRUE(rig->MSComm1->isOpen());
    EXPECT_EQ(rig->MSComm1->device(), link_);
    EXPECT_EQ(said_.value(said_.size() - 1), QStringLiteral("Rig port Com 2 (") + link_ + QStringLiteral(") is open"));
    poll(150);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("18075.00"));
    EXPECT_EQ(storeContact(QStringLiteral("DL1DEV")).value("freq").toString(), QStringLiteral("18075.00"));
}

TEST_F(RigPortComesBackTest, ADeviceNotPluggedInYetIsToldAndOpenedWhenItComes)
{
    rigsim::KenwoodSimulator sim;
    sim.vfoA = 21030000;
    platform::CommPort::mapDevice(2, link_);
    RigDef.RigName = QStringLiteral("TS-2000");
    ASSERT_TRUE(rig->SetRig());
    rig->Rport->setText(QStringLiteral("2"));
    RigNumber = QStringLiteral("1");
    if (rig->PollOn->isHidden())
        rig->PollingOF();
    rig->Shape2->show();
    rig->Shape29->show();
    rig->InitComm(QString());
    EXPECT_FALSE(rig->MSComm1->isOpen());
    ASSERT_EQ(said_.size(), 1);
    EXPECT_TRUE(said_.front().startsWith(QStringLiteral("Rig port Com 2 (") + link_ + QStringLiteral(") could not be opened")))
        << said_.front().toStdString();
    poll(150);
    poll(150);
    EXPECT_EQ(said_.size(), 1);
    plugIn(sim);
    poll(150);
    poll(150);
    EXPECT_TRUE(rig->MSComm1->isOpen());
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("21030.00"));
}

// ---- the Yaesu rigs of binary records ----

// The Yaesu rigs of binary records, on their shipped definitions. The
// FT-1000MP reads the records of VFO A and B for both frequency and mode;
// the FT-990 reads frequency and mode from its one operating record. The
// records hold the mode codes (0 LSB, 1 USB, 2 CW, 3 AM, 4 FM, 5 RTTY,
// 6 packet): the mode follows the rig's mode switch, and each contact is
// logged in it.
TEST_F(RigFollowFixture, TheModeOfAYaesuRecordRigIsReadBackByThePoll)
{
    const struct
    {
        const char* rig;
        const char* calls; // the suffix of the calls logged with it
        std::function<std::unique_ptr<rigsim::RigSimulator>()> make;
        std::vector<int> modes;
    } rigs[] = {
        {"FT-1000MP", "YAE", [] { return std::make_unique<rigsim::YaesuBinarySimulator>(); }, {1, 5, 4, 6, 2, 0}},
        {"FT-990", "YAF", [] { return std::make_unique<Ft990Simulator>(); }, {1, 5, 4, 3, 6, 2, 0}},
    };
    const QMap<int, std::pair<const char*, const char*>> shown{{0, {" LSB", "PH"}}, {1, {" USB", "PH"}},
                                                               {2, {"  CW", "CW"}},  {3, {"  AM", "PH"}},
                                                               {4, {"  FM", "PH"}},  {5, {"RTTY", "RY"}},
                                                               {6, {"DATA", "FT8"}}};
    std::vector<std::unique_ptr<rigsim::RigSimulator>> sims;
    for (const auto& r : rigs) {
        SCOPED_TRACE(r.rig);
        rigsim::RigSimulator& sim = *sims.emplace_back(r.make());
        sim.vfoA = 14025000;
        sim.mode = 2;
        // At 4800 baud the records come a quarter of a second after each request.
        useRig(QLatin1String(r.rig), sim, 0.25);
        poll();
        ASSERT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));
        EXPECT_EQ(rig->Mode->Caption(), QStringLiteral("  CW"));
        int contact = 0;
        for (int mode : r.modes) {
            const auto [caption, logged] = shown.value(mode);
            SCOPED_TRACE(caption);
            sim.mode = mode;
            sim.vfoA += 1000;
            poll();
            EXPECT_EQ(rig->Mode->Caption(), QLatin1String(caption));
            EXPECT_EQ(rig->FreqDisp->text(), bandplan::dialText(sim.vfoA / 1000.0));
            const QString call = QStringLiteral("DL%1%2").arg(++contact).arg(QLatin1String(r.calls));
            EXPECT_EQ(storeContact(call).value("mode").toString(), QLatin1String(logged));
        }
        EXPECT_EQ(sim.frequencySets, 0);
    }
}

// ---- VFO B ----

TEST_F(RigFollowFixture, OnVfoBTheDialAndTheContactFollowVfoB)
{
    rigsim::KenwoodSimulator sim;
    sim.vfoA = 21025000;
    sim.vfoB = 14025000;
    sim.mode = 3;
    useRig(QStringLiteral("TS-2000"), sim);
    poll();
    ASSERT_EQ(rig->FreqDisp->text(), QStringLiteral("21025.00"));
    // The poll that is under way when VFO B is clicked brings VFO A's answer
    // after the switch.
    rig->RIGGMT_Change();
    QTest::mouseClick(rig->VFOB, Qt::LeftButton);
    settle(400);
    ASSERT_TRUE(sim.commands.contains("FR1;"));
    ASSERT_TRUE(sim.commands.contains("FT1;"));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));
    EXPECT_EQ(rig->VFOBText->text(), QStringLiteral("14025.00"));
    // The knob turned on VFO B: the poll asks for VFO B, and the dial, the
    // entry screen and the stored contact follow it.
    sim.vfoB = 14031500;
    sim.commands.clear();
    poll();
    EXPECT_TRUE(sim.commands.contains("FB;"));
    EXPECT_FALSE(sim.commands.contains("FA;"));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14031.50"));
    EXPECT_EQ(rig->VFOBText->text(), QStringLiteral("14031.50"));
    EXPECT_EQ(CurBand, QStringLiteral("20"));
    EXPECT_EQ(storeContact(QStringLiteral("DL1VFO")).value("freq").toString(), QStringLiteral("14031.50"));
    // Typed on VFO B, it goes to VFO B; VFO A stays where it was.
    rig->FreqDisp->selectAll();
    QTest::keyClicks(rig->FreqDisp, QStringLiteral("14.0405"));
    QTest::keyClick(rig->FreqDisp, Qt::Key_Return);
    settle(300);
    EXPECT_EQ(sim.vfoB, 14040500u);
    EXPECT_EQ(sim.vfoA, 21025000u);
    // Back on VFO A the dial is VFO A's again.
    rig->Command1->setFocus();
    QTest::mouseClick(rig->VFOA, Qt::LeftButton);
    settle(400);
    poll();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("21025.00"));
    EXPECT_EQ(rig->VFOBText->text(), QStringLiteral("14040.50"));
    EXPECT_EQ(storeContact(QStringLiteral("DL2VFO")).value("freq").toString(), QStringLiteral("21025.00"));
}

// ---- the rigs most operated today, from the shipped list ----

struct OperatedRig
{
    const char* rig;
    std::function<std::unique_ptr<rigsim::RigSimulator>()> make;
    int usb, cw, data; // the stand-in's mode codes
    bool dataSwitch;   // the data mode is USB with data on
    uint64_t hz[3];    // three frequencies on its bands
};

class ShippedRigFollowTest : public RigFollowFixture, public ::testing::WithParamInterface<OperatedRig>
{
};

TEST_P(ShippedRigFollowTest, DialModeAndTypedFrequencyFollowTheRigAndTheContactIsLoggedSo)
{
    const OperatedRig& r = GetParam();
    const std::unique_ptr<rigsim::RigSimulator> sim = r.make();
    sim->vfoA = r.hz[0];
    sim->mode = r.usb;
    useRig(QLatin1String(r.rig), *sim);
    poll(200);
    EXPECT_EQ(rig->FreqDisp->text(), bandplan::dialText(r.hz[0] / 1000.0));
    EXPECT_EQ(rig->Mode->Caption(), QStringLiteral(" USB"));
    // Knob and mode turned at the rig: CW, then its data mode, which logs
    // as the log's data mode.
    const struct
    {
        uint64_t hz;
        int mode;
        bool data;
        const char* caption;
        const char* logged;
    } turns[] = {{r.hz[1], r.cw, false, "  CW", "CW"}, {r.hz[2], r.dataSwitch ? r.usb : r.data, r.dataSwitch, "DATA", "FT8"}};
    int contact = 0;
    for (const auto& t : turns) {
        SCOPED_TRACE(t.caption);
        sim->vfoA = t.hz;
        sim->mode = t.mode;
        sim->dataMode = t.data;
        poll(200);
        EXPECT_EQ(rig->FreqDisp->text(), bandplan::dialText(t.hz / 1000.0));
        EXPECT_EQ(rig->Mode->Caption(), QLatin1String(t.caption));
        const QVariantMap stored = storeContact(QStringLiteral("DL%1OP").arg(++contact));
        EXPECT_EQ(stored.value("freq").toString(), bandplan::dialText(t.hz / 1000.0));
        EXPECT_EQ(stored.value("mode").toString(), QLatin1String(t.logged));
    }
    // A frequency typed in the box reaches the rig exactly.
    rig->FreqDisp->setFocus();
    rig->FreqDisp->selectAll();
    const uint64_t typed = r.hz[0] + 1230;
    QTest::keyClicks(rig->FreqDisp, QString::number(typed / 1000.0, 'f', 2));
    QTest::keyClick(rig->FreqDisp, Qt::Key_Return);
    settle(200);
    EXPECT_EQ(sim->vfoA, typed);
    EXPECT_EQ(sim->frequencySets, 1);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedRigs, ShippedRigFollowTest,
    ::testing::Values(
        OperatedRig{"IC-7300", [] { return std::make_unique<rigsim::IcomSimulator>(0x94, false); }, 1, 3, 1, true,
                    {14025000, 7012000, 14074000}},
        OperatedRig{"IC-7610", [] { return std::make_unique<rigsim::IcomSimulator>(0x98, false); }, 1, 3, 1, true,
                    {3790000, 1830000, 10136000}},
        OperatedRig{"IC-705", [] { return std::make_unique<rigsim::IcomSimulator>(0xA4, false); }, 1, 3, 1, true,
                    {144300000, 432050000, 50313000}},
        OperatedRig{"IC-9700", [] { return std::make_unique<rigsim::IcomSimulator>(0xA2, false); }, 1, 3, 1, true,
                    {144300000, 432050000, 1296200000}},
        OperatedRig{"FT-991A", [] { return std::make_unique<rigsim::YaesuTextSimulator>("0570"); }, 2, 3, 0xC, false,
                    {14025000, 144050000, 432174000}},
        OperatedRig{"FTDX10", [] { return std::make_unique<rigsim::YaesuTextSimulator>("0761"); }, 2, 3, 0xC, false,
                    {21250000, 21025000, 21074000}},
        OperatedRig{"FT-710", [] { return std::make_unique<rigsim::YaesuTextSimulator>("0800"); }, 2, 3, 0xC, false,
                    {50150000, 50090000, 50313000}},
        OperatedRig{"FTDX101D", [] { return std::make_unique<rigsim::YaesuTextSimulator>("0681"); }, 2, 3, 0xC, false,
                    {7150000, 7025000, 7074000}},
        OperatedRig{"FTDX101MP", [] { return std::make_unique<rigsim::YaesuTextSimulator>("0682"); }, 2, 3, 0xC, false,
                    {18130000, 18080000, 18100000}},
        OperatedRig{"TS-590SG", [] { return std::make_unique<rigsim::KenwoodSimulator>("021"); }, 2, 3, 2, true,
                    {14250000, 14030000, 14074000}},
        OperatedRig{"TS-890S", [] { return std::make_unique<rigsim::KenwoodSimulator>("024"); }, 2, 3, 0xD, false,
                    {28450000, 28025000, 28074000}},
        OperatedRig{"K3", [] { return std::make_unique<rigsim::KenwoodSimulator>("017"); }, 2, 3, 6, false,
                    {24950000, 24900000, 24915000}},
        OperatedRig{"K4", [] { return std::make_unique<rigsim::KenwoodSimulator>("017"); }, 2, 3, 6, false,
                    {3800000, 3525000, 3573000}}),
    [](const ::testing::TestParamInfo<OperatedRig>& info) { return testNameOf(info.param.rig); });

// ---- choosing the rig from the menus ----

TEST_F(RigFollowFixture, ChoosingARigTurnsPollingOnAndReadsTheRigAtOnce)
{
    rigsim::KenwoodSimulator sim;
    sim.vfoA = 7012000;
    sim.mode = 2;
    useRig(QStringLiteral("TS-2000"), sim);
    rig->PollingOF();
    ASSERT_TRUE(rig->PollOn->isHidden());
    SelRig* chooser = ui::form<SelRig>();
    for (int i = 0; i < chooser->List1->ListCount(); ++i)
        if (chooser->List1->List(i) == QLatin1String("TS-2000"))
            chooser->List1->setListIndex(i);
    chooser->List1_DblClick();
    settle(400);
    EXPECT_FALSE(rig->PollOn->isHidden());
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7012.00"));
    EXPECT_TRUE(rig->Mode->Caption().contains(QLatin1String("USB")));
}

// ---- a rig made in Command Setup ----

TEST_F(RigFollowFixture, ARigCopiedAndEditedInCommandSetupIsOperatedAtOnce)
{
    // An IC-7300 on the line (address 94, no echo), the rig window on the
    // IC-706MKIIG's definition (address 58): nothing is followed.
    rigsim::IcomSimulator sim(0x94, false);
    sim.vfoA = 7012000;
    sim.mode = 3;
    writeFile(QStringLiteral("KESTRION.INI"), "[Station]\r\nRIGPORT=2\r\nRIG 2=IC-706MKIIG\r\n");
    useRig(QStringLiteral("IC-706MKIIG"), sim);
    poll(200);
    ASSERT_NE(rig->FreqDisp->text(), QStringLiteral("7012.00"));
    // Port Settings stays open meanwhile.
    rig->PSetting->trigger();
    RigSpeedF* settings = ui::form<RigSpeedF>();
    const QString made = QStringLiteral("MY IC-7300");
    EXPECT_EQ(settings->ComPort[1]->findText(made), -1);

    // Command Setup: the IC-706MKIIG copied, renamed, its address typed.
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->CmdSetup->trigger();
    CmdSetupF* editor = ui::form<CmdSetupF>();
    editor->ContestCombo->setText(QStringLiteral("IC-706MKIIG"));
    editor->ContestCombo_Click();
    QTest::mouseClick(editor->Command2, Qt::LeftButton); // Copy to New Record
    editor->RigN->setFocus();
    editor->RigN->selectAll();
    QTest::keyClicks(editor->RigN, made);
    for (const char* address : {"Text11", "Text46", "Text47", "Text48", "Text49", "Text50", "Text51"}) {
        QLineEdit* b = editor->box(QLatin1String(address));
        b->selectAll();
        QTest::keyClicks(b, QStringLiteral("94"));
    }
    QTest::mouseClick(editor->Command4, Qt::LeftButton); // Update
    EXPECT_EQ(text(platform::rigdb::RigSetup, made, QStringLiteral("Add1")), QStringLiteral("94"));
    // The open Port Settings offers it at once; chosen from the rig chooser
    // it is followed at once.
    EXPECT_GE(settings->ComPort[1]->findText(made), 0);
    SelRig* chooser = ui::form<SelRig>();
    for (int i = 0; i < chooser->List1->ListCount(); ++i)
        if (chooser->List1->List(i) == made)
            chooser->List1->setListIndex(i);
    ASSERT_EQ(chooser->List1->Text(), made);
    chooser->List1_DblClick();
    poll(200);
    EXPECT_EQ(RigDef.RigName, made);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7012.00"));
    EXPECT_EQ(storeContact(QStringLiteral("DL1CMD")).value("mode").toString(), QStringLiteral("CW"));

    // Edited while in use: the panel takes it without a restart.
    editor->ContestCombo->setText(made);
    editor->ContestCombo_Click();
    QLineEdit* caption = editor->box(QStringLiteral("Text100")); // Caption1
    caption->selectAll();
    QTest::keyClicks(caption, QStringLiteral("AMP"));
    QTest::mouseClick(editor->Command4, Qt::LeftButton);
    EXPECT_EQ(rig->CandyButton1[1]->Caption(), QStringLiteral("AMP"));
    sim.vfoA = 7014500;
    poll(200);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7014.50"));
    // Closing the editor asks for no restart.
    QTest::mouseClick(editor->Command1, Qt::LeftButton);
    EXPECT_EQ(dialogs.prompts().size(), 1); // the copy's "Ready for entry"
}

// ---- hamlib: rigctlcom's TS-2000 over rigctld's dummy rig ----

class RigHamlibFollowTest : public RigFollowFixture
{
protected:
    void SetUp() override
    {
        RigFollowFixture::SetUp();
        farEndRuns_ = true;
        line_ = nullptr;
        if (const QString missing = dummy_.start(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    void TearDown() override
    {
        dummy_.stop();
        RigFollowFixture::TearDown();
    }
    QString hamlib(const QStringList& command) { return dummy_.hamlib(command); }
    // A Kenwood rig that asks only for what rigctlcom answers (FA and SM,
    // not MD), on port 3, which is rigctlcom's line; polling on.
    void useRigctlcom()
    {
        addRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"},
                                         {"SetFreq", "FA<FREQ11>;"},
                                         {"GetFreq", "FA;"},
                                         {"GetSMeter", "SM0;"}},
               QVariantMap());
        platform::CommPort::mapDevice(3, dummy_.ours());
        RigDef.RigName = QStringLiteral("Kenny");
        ASSERT_TRUE(rig->SetRig());
        rig->Rport->setText(QStringLiteral("3"));
        rig->Rspeed->setText(QStringLiteral("9600"));
        rig->Rstop->setText(QStringLiteral("1"));
        rig->InitComm(QString());
        ASSERT_TRUE(rig->MSComm1->isOpen());
        if (rig->PollOn->isHidden())
            rig->PollingOF();
    }
    rigtest::HamlibDummyRig dummy_;
};

TEST_F(RigHamlibFollowTest, TheDialFollowsRigctldAndATypedFrequencyReachesIt)
{
    useRigctlcom();
    ASSERT_EQ(hamlib({"F", "7012000"}), QString());
    // rigctlcom empties its port when it opens it: poll until it answers.
    for (int i = 0; i < 25 && rig->FreqDisp->text() != QLatin1String("7012.00"); ++i)
        poll();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7012.00"));
    EXPECT_EQ(CurBand, QStringLiteral("40"));
    EXPECT_EQ(QsoCols[2], QStringLiteral("7012.00"));
    // Turned at rigctld: by the next poll the window and the entry follow
    // (rigctlcom keeps what it read from rigctld for half a second).
    ASSERT_EQ(hamlib({"F", "14074000"}), QString());
    settle(600);
    poll();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14074.00"));
    EXPECT_EQ(CurBand, QStringLiteral("20"));
    EXPECT_EQ(storeContact(QStringLiteral("OH2XYZ")).value("freq").toString(), QStringLiteral("14074.00"));
    // Typed here: rigctld's rig goes there.
    rig->FreqDisp->selectAll();
    QTest::keyClicks(rig->FreqDisp, QStringLiteral("21025.5"));
    QTest::keyClick(rig->FreqDisp, Qt::Key_Return);
    settle(500);
    EXPECT_EQ(hamlib({"f"}), QStringLiteral("21025500"));
    rig->Command1->setFocus();
    settle(600);
    poll();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("21025.50"));
}

TEST_F(RigHamlibFollowTest, TheRigIsFollowedAgainWhenSocatsLinkIsMadeAgain)
{
    useRigctlcom();
    ASSERT_EQ(hamlib({"F", "7012000"}), QString());
    for (int i = 0; i < 25 && rig->FreqDisp->text() != QLatin1String("7012.00"); ++i)
        poll();
    ASSERT_EQ(rig->FreqDisp->text(), QStringLiteral("7012.00"));

    dummy_.pullOut();
    for (int i = 0; i < 3; ++i)
        poll();
    EXPECT_EQ(rig->rigPortState(), RIGform::RigPortState::Waiting);
    EXPECT_TRUE(rig->RigPortNotice.contains(QStringLiteral("is lost"))) << rig->RigPortNotice.toStdString();
    ASSERT_EQ(hamlib({"F", "14074000"}), QString());
    ASSERT_EQ(dummy_.plugIn(), QString());
    for (int i = 0; i < 25 && rig->FreqDisp->text() != QLatin1String("14074.00"); ++i)
        poll();
    EXPECT_TRUE(rig->MSComm1->isOpen());
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14074.00"));
    EXPECT_TRUE(rig->RigPortNotice.isEmpty());
    EXPECT_EQ(storeContact(QStringLiteral("OH2BAK")).value("freq").toString(), QStringLiteral("14074.00"));
}

// The dial turned at rigctld while a file's import runs: the station stays
// on the dial, not on the band of the file's records (80 and 160 m) and not
// where it stood before the import; the contact after it is stored there.
TEST_F(RigHamlibFollowTest, TheDialTurnedDuringAnImportIsWhereTheNextContactIsStored)
{
    useRigctlcom();
    ASSERT_EQ(hamlib({"F", "7012000"}), QString());
    for (int i = 0; i < 25 && rig->FreqDisp->text() != QLatin1String("7012.00"); ++i)
        poll();
    ASSERT_EQ(rig->FreqDisp->text(), QStringLiteral("7012.00"));
    QByteArray file;
    for (int n = 0; n < 20; ++n)
        for (const char* freq : {"3.525", "1.830"})
            file += "<CALL:5>G4IMP<QSO_DATE:8>20240301<TIME_ON:4>" + QByteArray::number(1000 + n) + "<FREQ:5>" + freq +
                    "<MODE:2>CW<RST_SENT:3>599<RST_RCVD:3>599<EOR>\n";
    QFile in(path(QStringLiteral("IN.ADI")));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(file);
    in.close();
    ui::ScriptedDialogs dialogs;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    ImpADIF* import = ui::form<ImpADIF>();
    bool turned = false;
    QObject::connect(import->Text1, &QLineEdit::textChanged, import, [&](const QString& count) {
        if (turned || count.trimmed().toInt() != 20)
            return;
        turned = true;
        QMetaObject::invokeMethod(import, [&] {
            ASSERT_EQ(hamlib({"F", "14074000"}), QString());
            settle(600);
            poll();
        }, Qt::QueuedConnection);
    });
    import->FlName->setText(in.fileName());
    dialogs.answer(ui::vbYes);
    dialogs.answer(ui::vbOK);
    import->ImportFile(QString());
    ui::ScriptedDialogs::onUnexpected() = strict;
    ASSERT_TRUE(turned);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14074.00"));
    EXPECT_EQ(CurBand, QStringLiteral("20"));
    const QVariantMap stored = storeContact(QStringLiteral("OH2AFT"));
    EXPECT_EQ(stored.value("freq").toString(), QStringLiteral("14074.00"));
    EXPECT_EQ(stored.value("band").toString(), QStringLiteral("20"));
    Database db(QStringLiteral("TEST.LG"));
    auto rs = db.openDynaset(QStringLiteral("SELECT count(*) FROM log WHERE Call = 'G4IMP'"));
    EXPECT_EQ(rs.field(0).toInt(), 40);
}

// Every shipped rig's VFO B button says what it does there: the rigs whose
// VFO B command only moves the transmitter (split, receiving on VFO A) say
// so; the others receive and transmit on VFO B.
TEST_F(RigFollowFixture, EveryShippedRigsVfoBButtonSaysWhatItDoes)
{
    QStringList names;
    {
        Database db(path(QStringLiteral("RIGSETUP.MDB")));
        auto rs = db.openDynaset(QStringLiteral("SELECT RigName, VFOB FROM rigsetup ORDER BY RigName"));
        while (!rs.eof()) {
            names << rs.field(0).toString();
            rs.MoveNext();
        }
    }
    ASSERT_GE(names.size(), 17);
    const QStringList split = {QStringLiteral("K3"), QStringLiteral("K4")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        RigDef.RigName = name;
        ASSERT_TRUE(rig->SetRig());
        const QString expected = RigDef.VFOB.trimmed().isEmpty() ? QStringLiteral("VFO B")
                                 : split.contains(name)            ? QStringLiteral("VFO B: transmit on VFO B, keep receiving on VFO A (split)")
                                                                   : QStringLiteral("VFO B: receive and transmit on VFO B");
        EXPECT_EQ(rig->VFOB->accessibleDescription(), expected);
        // The pointer over the button shows the same words.
        QTest::mouseMove(rig->VFOB, rig->VFOB->rect().center());
        QApplication::processEvents();
        EXPECT_TRUE(rig->VFOB->toolTip().startsWith(expected)) << rig->VFOB->toolTip().toStdString();
    }
}


// Odd text typed into every box of the rig window by the operator's keys,
// ended by Enter and a click into another box. The frequency box tunes the
// rig and gives the next contact its frequency only with a frequency in
// range; anything else is refused with the box named and why, stays typed,
// and neither the rig nor the contact moves. The other boxes keep what was
// typed and send nothing.
TEST_F(RigFollowFixture, OddTextInEveryBoxOfTheRigWindow)
{
    rigsim::KenwoodSimulator sim;
    sim.vfoA = 14025000;
    useRig(QStringLiteral("TS-2000"), sim);
    poll();
    ASSERT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));
    const QString odd[] = {QString(1000, u'7'),
                           QStringLiteral("O'Neil; \"x\" \\"),
                           QStringLiteral("Zürich Ωmega 東京"),
                           QStringLiteral("99999999999999999999"),
                           QStringLiteral("-1"),
                           QStringLiteral("1e308"),
                           QStringLiteral("300000000.01"),
                           QStringLiteral("0")};
    struct Tuned
    {
        const char* typed;
        uint64_t hz;     // where the rig goes
        const char* kHz; // what the dial and the contact show
    };
    const Tuned tuned[] = {{"14025.5", 14025500, "14025.50"}, {"14.0405", 14040500, "14040.50"},
                           {"7003", 7003000, "7003.00"}};
    const char* boxes[] = {"FreqDisp", "VFO",      "Text2",   "Text3",   "Text4",  "Text7",
                           "Text8",    "Channel",  "VFOBText", "CWspeed", "Text5_0"};
    int contact = 0;
    // The operator types into the box, presses Enter and clicks into another box.
    auto operate = [&](QLineEdit* box, const QString& text) {
        box->show();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        qvktest::typeText(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::mouseClick(box == rig->Channel ? rig->Text4 : rig->Channel, Qt::LeftButton);
        settle(150);
    };
    auto tuneCommands = [&] {
        QList<QByteArray> sent;
        for (const QByteArray& c : sim.commands)
            if (c.startsWith("FA") && c.size() > 3)
                sent << c;
        return sent;
    };
    for (const char* name : boxes) {
        auto* box = rig->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        const bool dial = box == rig->FreqDisp;
        for (const QString& text : odd) {
            SCOPED_TRACE(std::string(name) + " [" + text.left(24).toStdString() + "]");
            ui::ScriptedDialogs dialogs;
            if (dial)
                dialogs.answer(ui::vbOK);
            sim.commands.clear();
            operate(box, text);
            EXPECT_EQ(box->text(), text);
            EXPECT_TRUE(tuneCommands().isEmpty());
            EXPECT_EQ(sim.vfoA, 14025000u);
            if (dial) {
                ASSERT_EQ(dialogs.prompts().size(), 1u) << dialogs.prompts().join(u'|').toStdString();
                const QString shown = dialogs.prompts().front();
                EXPECT_TRUE(shown.startsWith(QStringLiteral("Frequency takes the dial frequency in kHz, or in MHz with a "
                                                             "decimal point (14025.5 or 14.0255), above 0 and at most "
                                                             "300000000 kHz; ")))
                    << shown.toStdString();
                EXPECT_TRUE(shown.endsWith(QStringLiteral(" is not one. The rig was not tuned."))) << shown.toStdString();
                // The typed text stays while the rig is polled.
                poll();
                EXPECT_EQ(box->text(), text);
            } else {
                EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
            }
            // The next contact is logged on the rig's frequency, read back.
            const QVariantMap logged = storeContact(QStringLiteral("K%1ODD").arg(++contact));
            EXPECT_EQ(logged.value("freq").toString(), QStringLiteral("14025.00"));
            EXPECT_EQ(logged.value("band").toString(), QStringLiteral("20"));
            if (dial) {
                // Mended, the dial goes back to the rig's.
                rig->FreqDisp->setText(QStringLiteral("14025.00"));
                settle(50);
            }
        }
    }
    // A frequency in range tunes the rig and is the next contact's.
    for (const Tuned& t : tuned) {
        SCOPED_TRACE(t.typed);
        ui::ScriptedDialogs dialogs;
        sim.commands.clear();
        operate(rig->FreqDisp, QString::fromLatin1(t.typed));
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
        EXPECT_EQ(sim.vfoA, t.hz);
        EXPECT_EQ(tuneCommands().size(), 1);
        EXPECT_EQ(rig->FreqDisp->text(), QString::fromLatin1(t.kHz));
        EXPECT_EQ(storeContact(QStringLiteral("K%1ODD").arg(++contact)).value("freq").toString(), QString::fromLatin1(t.kHz));
    }
}

} // namespace
