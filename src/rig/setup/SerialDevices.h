#pragma once
// The serial devices behind the program's COM numbers. Every port of the
// program is a number, COM 1 to COM 18 (the virtual ports 9 to 18 too);
// the device that stands for COM n is the one chosen in a port window and
// kept in the settings file as "COMDEVICEn=/dev/ttyUSB0", else $QVK_COMn,
// else /dev/ttyS(n-1). The port windows offer the devices present.
#include "ui/Controls.h"

#include <QString>
#include <QStringList>

namespace serialdevices {

// The serial devices below the folder (normally /dev): USB adapters
// (ttyUSB*), modems and USB CDC rigs (ttyACM*), their stable names
// (serial/by-id/*) and the built-in ports (ttyS*), in that order, each
// group in number order.
QStringList present(const QString& devRoot = QStringLiteral("/dev"));

// The settings key of COM n ("COMDEVICE3=").
QString keyOf(int port);
// Maps every COM number the settings file names to its device.
void loadMappings(const QString& iniPath);
// Keeps the device for COM n in the settings file and maps it at once; an
// empty device returns COM n to its default. False, with the reason, when
// the settings file could not be written (the mapping holds for this run).
bool saveMapping(const QString& iniPath, int port, const QString& device, QString* why = nullptr);

// A box that chooses the device of one COM number: its first line is the
// default device, then the devices present; choosing one keeps it.
class DeviceBox : public ui::ComboBox
{
    Q_OBJECT
public:
    explicit DeviceBox(QWidget* parent = nullptr);
    // Shows the devices for COM n, the one in use chosen.
    void setPort(int port, const QString& devRoot = QStringLiteral("/dev"));
    int port() const { return port_; }
    // The device in use for the port (what CommPort opens for it).
    QString device() const;

private:
    void chosen(int index);
    int port_ = 0;
};

} // namespace serialdevices
