#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "platform/comms/CommPort.h"

#include "platform/Desktop.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QNetworkInterface>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace Module {

bool IsFormVisible(const ui::Form* form)
{
    return ui::isLoadedForm(form) && form->isVisible();
}

namespace {
// Watches the Tab key for the whole application.
class TabWatcher : public QObject
{
public:
    bool down = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Tab && !k->isAutoRepeat())
                down = e->type() == QEvent::KeyPress;
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

bool TabKeyDown()
{
    static TabWatcher* watcher = nullptr;
    if (watcher == nullptr) {
        watcher = new TabWatcher;
        qApp->installEventFilter(watcher);
    }
    return watcher->down;
}

bool HasSoundCard() { return platform::AudioDevice::instance().available(); }

bool IsOnline()
{
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        if (!i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

namespace {
std::function<bool(const QString&)>& urlOpener()
{
    static std::function<bool(const QString&)> opener = [](const QString& address) {
        return QDesktopServices::openUrl(QUrl(address));
    };
    return opener;
}
} // namespace

bool OpenHelpPage(const QString& page, const ProgramStarter& start)
{
    const QString file = platform::resolveCase(page);
    if (!QFileInfo::exists(file)) {
        ui::msgBox(QStringLiteral("Could not open ") + page);
        return false;
    }
    if (start(QStringLiteral("xdg-open"), {QFileInfo(file).absoluteFilePath()}) != 0)
        return true;
    // The page is there, but nothing shows it: the desktop's opener is
    // missing.
    ui::msgBox(QStringLiteral("The help page %1 cannot be shown: no program that opens it is installed (xdg-open was "
                              "not found). Install the package xdg-utils and a web browser, then try again.")
                   .arg(QFileInfo(file).absoluteFilePath()));
    return false;
}

bool OpenURL(const QString& address)
{
    QString a = address;
    if (!a.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        a.prepend(QStringLiteral("http://"));
    return urlOpener()(a);
}

void setUrlOpener(std::function<bool(const QString&)> opener) { urlOpener() = std::move(opener); }

QByteArray HexToBytes(QString& hex)
{
    hex = hex.trimmed();
    if (hex.size() == 1)
        hex.prepend(u'0');
    hex.remove(u' ');
    auto pairValue = [](const QString& pair, bool& ok) {
        ok = !pair.isEmpty();
        for (QChar c : pair)
            if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
                ok = false;
        return ok ? pair.toInt(nullptr, 16) : 0;
    };
    QByteArray out;
    bool ok = true;
    const qsizetype n = hex.size();
    if (n <= 2) {
        int v = pairValue(hex, ok);
        if (!ok)
            return {};
        out.append(static_cast<char>(v));
        return out;
    }
    // Pairs from the end: position L-1, L-3, ... while at least 1 (counted from 1).
    for (qsizetype start = n - 1; start >= 1; start -= 2) {
        int v = pairValue(hex.mid(start - 1, 2), ok);
        if (!ok)
            return {};
        out.append(static_cast<char>(v));
    }
    return out;
}

} // namespace Module

namespace Module1 {

void SetTopMost(QWidget* window, int16_t flag)
{
    if (window == nullptr)
        return;
    const bool onTop = flag == -1;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool wasVisible = window->isVisible();
    // The inside's place and size: the window comes back where it was
    // whether or not the window system has framed it again yet.
    const QRect inside = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setGeometry(inside);
    // Changing a window's flags hides it; show it again where it was.
    if (wasVisible)
        window->show();
}

namespace {
std::array<std::unique_ptr<platform::SoundBuffer>, 7>& soundSlots()
{
    static std::array<std::unique_ptr<platform::SoundBuffer>, 7> s;
    return s;
}
} // namespace

const char* const NoSoundDeviceText =
    "Error accessing sound card: no sound device was found. QVK works on without sound, but these will not be "
    "heard or sent until a sound device is connected: the CW practice pile-up and its noise, the CW tone of the PC "
    "speaker, the voice keyer's messages, spoken messages and the sound of the digital modes.";

void TellNoSoundDevice()
{
    if (NoSoundDeviceTold)
        return;
    NoSoundDeviceTold = kTrue;
    ui::msgBox(QString::fromLatin1(NoSoundDeviceText));
}

platform::SoundBuffer* LoadSoundBuffer(const QString& wavFile, int slot, int frequencyHz)
{
    if (slot < 1 || slot > 6)
        return nullptr;
    auto& device = platform::AudioDevice::instance();
    if (!device.available()) {
        TellNoSoundDevice();
        return nullptr;
    }
    try {
        auto buffer = device.createBuffer(platform::resolveCase(wavFile));
        soundSlots()[slot] = std::move(buffer);
        soundSlots()[slot]->setFrequency(frequencyHz);
        return soundSlots()[slot].get();
    } catch (const std::exception&) {
        ui::msgBox(QStringLiteral("Error accessing sound card"));
        return nullptr;
    }
}

platform::SoundBuffer* SoundBufferSlot(int slot) { return slot >= 1 && slot <= 6 ? soundSlots()[slot].get() : nullptr; }

void ClearSoundBuffers()
{
    for (auto& s : soundSlots())
        s.reset();
}

void WaitSeconds(double seconds) { ui::PauseWithEvents(seconds); }

QString BinToHex(const QString& bits)
{
    static const QString digits = QStringLiteral("0123456789ABCDEF");
    QString reversed = bits;
    std::reverse(reversed.begin(), reversed.end());
    QString out;
    for (qsizetype i = 0; i < reversed.size(); i += 4) {
        int value = 0;
        for (int k = 0; k < 4 && i + k < reversed.size(); ++k)
            if (reversed[i + k] == u'1')
                value += 1 << k;
        out.prepend(digits[value]);
    }
    return out;
}

QString ByteToBin(uint8_t value)
{
    QString out;
    for (int bit = 7; bit >= 0; --bit)
        out.append((value >> bit) & 1 ? u'1' : u'0');
    return out;
}

int32_t HexToDec(const QString& hex)
{
    const qsizetype n = hex.size();
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = hex[i].toUpper();
        int v = -1;
        if (c >= u'0' && c <= u'9')
            v = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            v = c.unicode() - u'A' + 10;
        if (v > 0)
            sum += v * std::pow(16.0, static_cast<double>(n - 1 - i));
    }
    if (sum > 2147483647.0)
        throw platform::RuntimeError(platform::err::Overflow, QStringLiteral("Overflow"));
    return static_cast<int32_t>(sum);
}

bool CheckBusy()
{
    const QString name = QStringLiteral("77qwaz48.uu");
    if (platform::existsNoCase(name))
        return true;
    // Made exclusively: of two programs that test at the same moment, one
    // makes the marker and the other finds it.
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFile::exists(name))
            return true;
        throw platform::RuntimeError(platform::err::PermissionDenied, f.errorString());
    }
    f.write("XX\r\n");
    return false;
}

bool IsProcessRunning(const QString& programName)
{
    for (const platform::ProcessInfo& p : platform::Desktop::processes()) {
        ui::DoEvents();
        if (p.name == programName)
            return true;
    }
    return false;
}

} // namespace Module1

namespace Module5 {

// One mapping of port numbers to devices, the serial port layer's.
QString SerialDeviceFor(int port) { return platform::CommPort::deviceFor(port); }

void SetSerialDevice(int port, const QString& device) { platform::CommPort::mapDevice(port, device); }

int32_t PortExists(int16_t port)
{
    if (port < 1)
        return 0;
    return QFileInfo::exists(SerialDeviceFor(port)) ? 1 : 0;
}

} // namespace Module5
