#include "rig/setup/SerialDevices.h"

#include "core/Kestrion.h"
#include "core/startup/SettingsFile.h"
#include "platform/comms/CommPort.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace serialdevices {

namespace {

constexpr int HighestPort = 18;

QString defaultDevice(int port)
{
    const QByteArray env = qgetenv(QStringLiteral("QVK_COM%1").arg(port).toLatin1().constData());
    return env.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port - 1) : QString::fromLocal8Bit(env);
}

// The entries of a folder matching a pattern, in number order (ttyUSB2
// before ttyUSB10).
QStringList matching(const QString& folder, const QString& pattern)
{
    QStringList names = QDir(folder).entryList({pattern}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    // The name without its trailing digits, then the number they make.
    auto key = [](const QString& n) {
        qsizetype digits = n.size();
        while (digits > 0 && n[digits - 1].isDigit())
            --digits;
        return std::make_pair(n.left(digits), digits < n.size() ? n.mid(digits).toULongLong() : 0ULL);
    };
    std::sort(names.begin(), names.end(), [&key](const QString& a, const QString& b) { return key(a) < key(b); });
    QStringList out;
    for (const QString& n : names)
        out << QDir(folder).filePath(n);
    return out;
}

} // namespace

QStringList present(const QString& devRoot)
{
    return matching(devRoot + QStringLiteral("/serial/by-id"), QStringLiteral("*")) +
           matching(devRoot, QStringLiteral("ttyUSB*")) + matching(devRoot, QStringLiteral("ttyACM*")) +
           matching(devRoot, QStringLiteral("rfcomm*")) + matching(devRoot, QStringLiteral("ttyS*"));
}

QString refusal(const QString& device)
{
    for (QChar c : device)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("a device name cannot hold control characters");
    return QString();
}

QString keyOf(int port) { return QStringLiteral("COMDEVICE%1=").arg(port); }

void loadMappings(const QString& iniPath)
{
    std::vector<settings::Line> lines;
    if (!settings::readFile(platform::resolveCase(iniPath), lines))
        return;
    for (int port = 1; port <= HighestPort; ++port)
        for (const settings::Line& line : lines)
            if (const auto v = settings::valueAtStart(line, keyOf(port)); v && !v->trimmed().isEmpty())
                platform::CommPort::mapDevice(port, v->trimmed());
}

bool saveMapping(const QString& iniPath, int port, const QString& device, QString* why)
{
    if (port < 1 || port > HighestPort)
        return false;
    const QString key = keyOf(port);
    const QString path = device.trimmed();
    if (path.isEmpty())
        platform::CommPort::mapDevice(port, defaultDevice(port));
    else
        platform::CommPort::mapDevice(port, path);
    const QString line = key + path;
    std::vector<settings::LineRule> rules{
        {[key](const QString& upper) { return settings::startsWithKey(upper, key); },
         [line](const QString&) { return line; }, path.isEmpty(), key, QString()}};
    std::vector<settings::AppendLine> appends;
    if (!path.isEmpty())
        appends.push_back({key, [line] { return line; }});
    if (const auto failure = settings::SettingsRewriteExisting(iniPath, rules, appends)) {
        if (why)
            *why = *failure;
        return false;
    }
    return true;
}

DeviceBox::DeviceBox(QWidget* parent) : ui::ComboBox(parent)
{
    setObjectName(QStringLiteral("DeviceBox"));
    // Named before a port is chosen, and then after its port.
    setAccessibleName(QStringLiteral("Serial device"));
    // A typed path is kept as typed: no completion to a listed name.
    setCompleter(nullptr);
    connect(this, qOverload<int>(&QComboBox::activated), this, &DeviceBox::chosen);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &DeviceBox::typed);
}

void DeviceBox::setPort(int port, const QString& devRoot) { setPort(port, devRoot, present(devRoot)); }

void DeviceBox::setPort(int port, const QString& devRoot, QStringList devices)
{
    port_ = port;
    devRoot_ = devRoot;
    const QSignalBlocker quiet(this);
    Clear();
    setAccessibleName(QStringLiteral("Device of Com %1").arg(port));
    if (port < 1 || port > HighestPort)
        return;
    AddItem(QStringLiteral("Default: ") + defaultDevice(port));
    const QString inUse = device();
    if (inUse != defaultDevice(port) && !devices.contains(inUse))
        devices.prepend(inUse); // kept even while it is unplugged
    for (const QString& d : devices)
        AddItem(d);
    setListIndex(inUse == defaultDevice(port) ? 0 : static_cast<int>(devices.indexOf(inUse)) + 1);
}

QString DeviceBox::device() const { return port_ > 0 ? platform::CommPort::deviceFor(port_) : QString(); }

void DeviceBox::chosen(int index)
{
    if (port_ < 1)
        return;
    keep(index <= 0 ? QString() : List(index));
}

void DeviceBox::typed()
{
    if (port_ < 1)
        return;
    const QString text = currentText().trimmed();
    // The default line, or a device already in use, changes nothing.
    if (text == List(0) || (currentIndex() > 0 && text == List(currentIndex()) && text == device()))
        return;
    if (text.isEmpty()) {
        if (device() != defaultDevice(port_))
            keep(QString());
        return;
    }
    if (text == device())
        return;
    keep(text);
}

void DeviceBox::keep(const QString& device)
{
    if (const QString why = refusal(device); !why.isEmpty()) {
        ui::msgBox(QStringLiteral("The device for Com %1 was not kept: ").arg(port_) + why);
        setPort(port_, devRoot_);
        return;
    }
    QString why;
    if (!saveMapping(Kestrion::IniPath, port_, device, &why))
        ui::msgBox(QStringLiteral("The device for Com %1 could not be kept in the settings file: ").arg(port_) + why);
    // The list shows the device in use, a typed one among the others.
    setPort(port_, devRoot_);
    emit deviceChanged(port_);
}

} // namespace serialdevices
