// The main window's send box: keys typed into it go out at once by the
// ticked route, and the exact text "ESC" is the program's stop request.
#include <QSignalBlocker>
#include "TestSupport.h"

#include "PtyPair.h"
#include "core/Kestrion.h"
#include "platform/comms/CommPort.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RIGform.h"
#include "rig/setup/PortConfig.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace {

// Puts a box of the keyer panel into a state without running the panel's
// cascades: these tests are about what the entry screen does with the state.
inline void setQuietly(ui::CheckBox* box, int value)
{
    const QSignalBlocker block(box);
    box->setValue(value);
}

class RecordingMain : public Kestrion
{
public:
    QStringList spoken;
    std::vector<int> sounded;
    void SendSynth(QString& m) override { spoken << m; }
    void sendwave(int16_t code, double speed, int buffer, double volume) override
    {
        (void)speed;
        (void)buffer;
        (void)volume;
        sounded.push_back(code);
    }
};

class KestrionSendBoxTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        k = std::make_unique<RecordingMain>();
        Kestrion::KeyingLibrarySendChar = [this](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
            keyed += QChar(c);
        };
    }
    void TearDown() override
    {
        Kestrion::KeyingLibrarySendChar = nullptr;
        k.reset();
        dialogs.reset();
        ProgramFolderTest::TearDown();
    }
    void typeIntoBox(const QString& text)
    {
        for (QChar c : text) {
            int code = c.unicode();
            k->SendBox_KeyPress(code);
        }
    }

    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    std::unique_ptr<RecordingMain> k;
    QString keyed;
};

TEST_F(KestrionSendBoxTest, KeysGoOutByTheTickedRoute)
{
    setQuietly(k->VSynth, 1);
    setQuietly(k->QRN, 1);
    typeIntoBox(QStringLiteral("a"));
    EXPECT_EQ(k->spoken, QStringList{QStringLiteral("A")});
    EXPECT_TRUE(k->sounded.empty());
    setQuietly(k->VSynth, 0);
    typeIntoBox(QStringLiteral("b"));
    EXPECT_EQ(k->sounded, std::vector<int>{'b'});
    EXPECT_TRUE(keyed.isEmpty());
    setQuietly(k->QRN, 0);
    typeIntoBox(QStringLiteral("c\r"));
    EXPECT_EQ(keyed, QStringLiteral("c\r"));
}

TEST_F(KestrionSendBoxTest, FirstKeyAfterTheFocusIsPrecededByASpaceWithTheXpAdjustment)
{
    XpAdjust = kTrue;
    k->SendBox_GotFocus();
    typeIntoBox(QStringLiteral("AB"));
    EXPECT_EQ(keyed, QStringLiteral(" AB"));
    k->SendBox->setText(QStringLiteral("AB"));
    k->SendBox_GotFocus();
    EXPECT_TRUE(k->SendBox->text().isEmpty());
    typeIntoBox(QStringLiteral("C"));
    EXPECT_EQ(keyed, QStringLiteral(" AB C"));
    XpAdjust = kFalse;
    k->SendBox_GotFocus();
    typeIntoBox(QStringLiteral("D"));
    EXPECT_EQ(keyed, QStringLiteral(" AB CD"));
}

TEST_F(KestrionSendBoxTest, EscClearsTheWinKeysBufferOnItsOpenKeyerPort)
{
    qvktest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    platform::CommPort::mapDevice(5, pty.path());
    PortKeyerPort[0] = QStringLiteral("COM5");
    ui::ComboBox* role = ui::form<RigSpeedF>()->ComPort[4];
    role->setText(QStringLiteral("WinKey"));
    // The configuration window's load brought the rig window up: no rig port.
    ui::form<RIGform>()->Rport->setText(QStringLiteral("0"));
    k->MSComm1->setCommPort(5);
    ASSERT_TRUE(k->MSComm1->open());
    pty.readAvailable();
    // Only the exact text is a stop request.
    for (const char* text : {"esc", " ESC", "ESC "})
        k->SendBox->setText(QString::fromLatin1(text));
    EXPECT_TRUE(pty.readAvailable().isEmpty());
    k->SendBox->setText(QStringLiteral("ESC"));
    EXPECT_EQ(pty.read(1), QByteArray(1, '\x0A'));
    // A port that is not the WinKey's gets nothing.
    k->SendBox->clear();
    role->Clear();
    role->AddItem(QStringLiteral("KY"));
    role->setListIndex(0);
    k->SendBox->setText(QStringLiteral("ESC"));
    EXPECT_TRUE(pty.readAvailable().isEmpty());
    k->MSComm1->close();
    ui::resetForms();
}

} // namespace
