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

// The serial devices below the folder (normally /dev): the stable names of
// USB devices (serial/by-id/*, which stay with the adapter whatever order it
// is plugged in), USB adapters (ttyUSB*), modems and USB CDC rigs (ttyACM*),
// Bluetooth serial links (rfcomm*) and the built-in ports (ttyS*), in that
// order, each group in number order.
QStringList present(const QString& devRoot = QStringLiteral("/dev"));

// Why a device text cannot be kept ("" when it can): a text with control
// characters would break the settings file's line.
QString refusal(const QString& device);

// The settings key of COM n ("COMDEVICE3=").
QString keyOf(int port);
// Maps every COM number the settings file names to its device.
void loadMappings(const QString& iniPath);
// Keeps the device for COM n in the settings file and maps it at once; an
// empty device returns COM n to its default. False, with the reason, when
// the settings file could not be written (the mapping holds for this run).
bool saveMapping(const QString& iniPath, int port, const QString& device, QString* why = nullptr);

// A box that chooses the device of one COM number: its first line is the
// default device, then the devices present. Choosing one, or typing a path
// (a device not plugged in yet, a pseudo-terminal, /dev/rfcomm0) and
// pressing Enter or leaving the box, keeps it as typed; an emptied box
// returns the port to its default. A rig window whose port it is opens the
// new device at once.
class DeviceBox : public ui::ComboBox
{
    Q_OBJECT
public:
    explicit DeviceBox(QWidget* parent = nullptr);
    // Shows the devices for COM n, the one in use chosen.
    void setPort(int port, const QString& devRoot = QStringLiteral("/dev"));
    // The same with the devices present already listed (present(devRoot)):
    // a window with a box for each port looks below the folder once.
    void setPort(int port, const QString& devRoot, QStringList devices);
    int port() const { return port_; }
    // The device in use for the port (what CommPort opens for it).
    QString device() const;

signals:
    // The port's device was kept.
    void deviceChanged(int port);

private:
    void chosen(int index);
    void typed();
    void keep(const QString& device);
    int port_ = 0;
    QString devRoot_ = QStringLiteral("/dev");
};

} // namespace serialdevices
