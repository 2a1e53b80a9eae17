// The decoder program's test main: an offscreen application, the null sound
// device, a runtime folder of its own, and after every test the decoder's
// program-wide state put back as it was, so that the tests pass in any order.
#include "DecoderSupport.h"
#include "StateScan.h"

#include "decoder/MtrForm.h"
#include "decoder/RigForm.h"
#include "decoder/SoundMeter.h"
#include "decoder/StreamCapture.h"
#include "platform/comms/CommPort.h"
#include "platform/CurrentFolder.h"
#include "platform/sound/Audio.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <dlfcn.h>

namespace dectest {

void FolderTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    previous_ = QDir::currentPath();
    platform::setCurrentFolder(dir_.path());
}

void FolderTest::TearDown() { platform::setCurrentFolder(previous_); }

void FolderTest::writeFile(const QString& name, const QByteArray& content) const
{
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray FolderTest::readFile(const QString& name) const
{
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WindowTest::SetUp()
{
    FolderTest::SetUp();
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>());
}

quenodel::MtrForm* WindowTest::openWindow()
{
    quenodel::MtrForm* w = ui::form<quenodel::MtrForm>();
    w->Timer1->setEnabled(false);
    w->Timer2->setEnabled(false);
    return w;
}

namespace {
void* recorder()
{
    static void* handle = dlopen(QVK_PORT_RECORDER, RTLD_NOW);
    return handle;
}
} // namespace

std::vector<KeyingCall> keyingCalls()
{
    auto* calls = static_cast<const KeyingCall*>(dlsym(recorder(), "qvkRecorderCalls"));
    auto* count = static_cast<const int*>(dlsym(recorder(), "qvkRecorderCount"));
    if (!calls || !count)
        return {};
    return std::vector<KeyingCall>(calls, calls + *count);
}

void clearKeyingCalls()
{
    if (auto reset = reinterpret_cast<void (*)()>(dlsym(recorder(), "qvkRecorderReset")))
        reset();
}

void key(FakeHost& host, bool down, int ticks, int step)
{
    for (int t = 0; t < ticks; t += step) {
        quenodel::Run.TickCount += step;
        quenodel::Run.StreamTicks += step;
        quenodel::checkIt(host, down ? 40 : -1);
    }
}

} // namespace dectest

namespace {

// The decoder's program-wide variables and how each is put back.
const QStringList& resetNames()
{
    static const QStringList names{"Run", "Cw", "Setup", "Spec"};
    return names;
}

void resetState()
{
    ui::resetForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    quenodel::SoundMeter::StopWaveIn();
    quenodel::capture::close();
    quenodel::capture::useDevice();
    quenodel::Run = {};
    quenodel::Cw = {};
    quenodel::Setup = {};
    quenodel::Spec = {};
    platform::AudioDevice::setInstance(nullptr);
    platform::CommPort::clearMappings();
    dectest::clearKeyingCalls();
}

class ResetListener : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { resetState(); }
};

TEST(DecoderStateTest, EveryProgramWideVariableIsReset)
{
    QDirIterator it(QStringLiteral(QVK_SOURCE_DIR "/src/decoder"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int found = 0;
    while (it.hasNext()) {
        const QString header = it.next();
        QFile f(header);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& name : qvktest::programWideVariablesOf(QString::fromUtf8(f.readAll()))) {
            ++found;
            EXPECT_TRUE(resetNames().contains(name)) << name.toStdString() << " of " << header.toStdString()
                                                     << " is not in the decoder test main's reset";
        }
    }
    EXPECT_GT(found, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QVK_AUDIO"))
        qputenv("QVK_AUDIO", "null");
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/qvk-decoder-test-XXXXXX"));
    if (runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    // Every keyer of the tests keys into the recording stand-in.
    qputenv("QVK_KEYER_LIBRARY", QVK_PORT_RECORDER);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    bool seedOk = false;
    const int seed = qEnvironmentVariableIntValue("QVK_SHUFFLE_SEED", &seedOk);
    if (seedOk && seed > 0 && GTEST_FLAG_GET(random_seed) == 0)
        GTEST_FLAG_SET(random_seed, seed);
    ui::ScriptedDialogs::onUnexpected() = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    static ui::ScriptedDialogs noDialogsExpected;
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    return RUN_ALL_TESTS();
}
