#include "core/Module.h"
#include "core/PLWaitx.h"
#include "platform/Errors.h"
#include "ui/Dialogs.h"

#include "TestSupport.h"

#include <QProcess>

namespace {

TEST(ModuleConversionTest, BinToHexAndByteToBin)
{
    const std::pair<const char*, const char*> bin[] = {
        {"00010010", "12"}, {"1", "1"}, {"11111", "1F"}, {"", ""}, {"1x1", "5"}, {"11111111", "FF"},
    };
    for (const auto& [in, out] : bin)
        EXPECT_EQ(Module1::BinToHex(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_EQ(Module1::ByteToBin(18), QStringLiteral("00010010"));
    EXPECT_EQ(Module1::ByteToBin(255), QStringLiteral("11111111"));
    EXPECT_EQ(Module1::ByteToBin(0), QStringLiteral("00000000"));
}

TEST(ModuleConversionTest, HexToDecCountsEveryPosition)
{
    const std::pair<const char*, int> cases[] = {{"1F", 31}, {"ff", 255}, {"", 0}, {"1 F", 271}, {"7FFFFFFF", 2147483647}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Module1::HexToDec(QString::fromLatin1(in)), out) << in;
    try {
        Module1::HexToDec(QStringLiteral("FFFFFFFF"));
        ADD_FAILURE();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::err::Overflow);
    }
}

TEST(ModuleConversionTest, HexToBytesTakesPairsFromTheEnd)
{
    struct Case { const char* in; QByteArray bytes; const char* rewritten; };
    const Case cases[] = {
        {" A ", QByteArray("\x0A", 1), "0A"},
        {"01 02 03", QByteArray("\x03\x02\x01", 3), "010203"},
        {"0102", QByteArray("\x02\x01", 2), "0102"},
        {"12345", QByteArray("\x45\x23", 2), "12345"},
        {"0G", QByteArray(), "0G"},
        {"FE", QByteArray("\xFE", 1), "FE"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.in);
        EXPECT_EQ(Module::HexToBytes(text), c.bytes) << c.in;
        EXPECT_EQ(text, QString::fromLatin1(c.rewritten)) << c.in;
    }
}

class ModuleFolderTest : public qvktest::ProgramFolderTest
{
};

TEST_F(ModuleFolderTest, CheckBusyCreatesTheMarkerThenReportsBusy)
{
    EXPECT_FALSE(Module1::CheckBusy());
    EXPECT_EQ(readFile(QStringLiteral("77qwaz48.uu")), QByteArray("XX\r\n"));
    EXPECT_TRUE(Module1::CheckBusy());
}

TEST_F(ModuleFolderTest, SoundBuffersFillSlotsOneToSixOnly)
{
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(false));
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(Module1::LoadSoundBuffer(QStringLiteral("cw.WAV"), 7, 11025), nullptr);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    // No sound device: the operator is told once and the slot stays empty.
    dialogs.answer(ui::vbOK);
    EXPECT_EQ(Module1::LoadSoundBuffer(QStringLiteral("cw.WAV"), 1, 11025), nullptr);
    EXPECT_EQ(Module1::LoadSoundBuffer(QStringLiteral("cw.WAV"), 2, 11025), nullptr);
    EXPECT_EQ(dialogs.prompts(), QStringList{QString::fromLatin1(Module1::NoSoundDeviceText)});
    EXPECT_EQ(Module1::SoundBufferSlot(1), nullptr);
    EXPECT_FALSE(Module::HasSoundCard());
    platform::AudioDevice::setInstance(nullptr);
}

TEST(ModuleWindowTest, IsFormVisibleNeverLoads)
{
    EXPECT_FALSE(Module::IsFormVisible<PLWaitx>());
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
    PLWaitx* w = ui::form<PLWaitx>();
    EXPECT_FALSE(Module::IsFormVisible<PLWaitx>());
    w->Show();
    EXPECT_TRUE(Module::IsFormVisible(w));
}

TEST(ModuleWindowTest, SetTopMostOnlyForMinusOne)
{
    ui::Form f;
    f.Show();
    Module1::SetTopMost(&f, -1);
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(f.isVisible());
    Module1::SetTopMost(&f, 1);
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(ModuleWindowTest, WaitWindowTakesTheLastCaptionAndReturnsToItsPlace)
{
    WaitWindow(QStringLiteral("Loading Please Wait"));
    PLWaitx* w = ui::ifLoaded<PLWaitx>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NEAR(w->Left(), 500, 15);
    WaitWindow(QStringLiteral("      Please Wait"));
    EXPECT_EQ(w->PlWait->Caption(), QStringLiteral("      Please Wait"));
    w->setLeft(3000);
    w->UnloadMe();
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
    CloseWaitWindow(); // not loaded: nothing happens
    WaitWindow(QStringLiteral("Please Wait"));
    EXPECT_NEAR(ui::ifLoaded<PLWaitx>()->Left(), 500, 15);
}

TEST(ModuleSystemTest, OpenUrlPutsHttpInFront)
{
    QStringList opened;
    Module::setUrlOpener([&](const QString& a) {
        opened << a;
        return true;
    });
    EXPECT_TRUE(Module::OpenURL(QStringLiteral("HTTPS://example.org")));
    EXPECT_TRUE(Module::OpenURL(QStringLiteral("example.org/help")));
    EXPECT_EQ(opened, (QStringList{"HTTPS://example.org", "http://example.org/help"}));
}

TEST(ModuleSystemTest, ProcessRunningMatchesTheExactName)
{
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    EXPECT_TRUE(Module1::IsProcessRunning(QStringLiteral("sleep")));
    EXPECT_FALSE(Module1::IsProcessRunning(QStringLiteral("SLEEP")));
    EXPECT_FALSE(Module1::IsProcessRunning(QStringLiteral("no-such-program-here")));
    child.kill();
    child.waitForFinished();
}

TEST(ModuleSystemTest, PortExistsFollowsTheDeviceMapping)
{
    Module5::SetSerialDevice(42, QStringLiteral("/dev/null"));
    EXPECT_NE(Module5::PortExists(42), 0);
    Module5::SetSerialDevice(43, QStringLiteral("/dev/no-such-tty"));
    EXPECT_EQ(Module5::PortExists(43), 0);
    EXPECT_EQ(Module5::PortExists(0), 0);
}

} // namespace

#include "platform/db/Database.h"

namespace {

class CompactTest : public qvktest::ProgramFolderTest
{
};

TEST_F(CompactTest, CompactsABareNameInThePlaceOfTheOriginal)
{
    {
        platform::Database db(QStringLiteral("Field.LG"), platform::OpenOptions{true, false, false});
        db.execute(QStringLiteral("CREATE TABLE LOG (Call VARCHAR(20) COLLATE NOCASE)"));
        for (int i = 0; i < 200; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (Call) VALUES (?)"), {QStringLiteral("K%1ABC").arg(i)});
        db.execute(QStringLiteral("DELETE FROM LOG WHERE Call <> ?"), {QStringLiteral("K1ABC")});
        db.close();
    }
    Module::CompactDB(QStringLiteral("Field.LG"), QString());
    EXPECT_FALSE(exists(QStringLiteral("tmpField.LG")));
    platform::Database db(QStringLiteral("Field.LG"));
    auto rs = db.openDynaset(QStringLiteral("SELECT Call FROM LOG"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("call")).toString(), QStringLiteral("K1ABC"));
}

TEST_F(CompactTest, AFailedCompactionLeavesTheOriginal)
{
    writeFile(QStringLiteral("Broken.LG"), "not a database at all, just text");
    EXPECT_THROW(Module::CompactDB(QStringLiteral("Broken.LG"), QString()), platform::RuntimeError);
    EXPECT_EQ(readFile(QStringLiteral("Broken.LG")), QByteArray("not a database at all, just text"));
}

} // namespace
