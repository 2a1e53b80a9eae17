#pragma once
// A serial port as the program uses it: a port number ("COMn", mapped to a
// device) or a device path, a settings text such as "1200,N,8,1", open and
// close, output of byte texts, input, the RTS and DTR lines and a receive
// event. Behind it stands QSerialPort.
//
// Right after opening, RTS and DTR are put to their idle state (off) and the
// hang-up-on-close flag is cleared: Linux raises both lines when a port opens
// and would drop them again on close, which keys or unkeys a transmitter
// wired to them. Line control that the device refuses (a pseudo-terminal has
// no modem lines) is passed over: the port keeps working.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSerialPort;

namespace platform {

class CommPort : public QObject
{
    Q_OBJECT
public:
    explicit CommPort(QObject* parent = nullptr);
    ~CommPort() override;

    // The device that stands for "COMn": a mapping the program set, else
    // $QVK_COMn (as the keying library reads it), else /dev/ttyS(n-1).
    static QString deviceFor(int port);
    static void mapDevice(int port, const QString& device);
    static void clearMappings();

    // The port by number (used at the next open); CommPort() reads it back.
    void setCommPort(int port);
    int commPort() const { return port_; }
    // A device path used as it is (instead of a port number).
    void setDevice(const QString& device);
    QString device() const;

    // "baud,parity,data,stop", for example "1200,N,8,1"; false when the text
    // is not of that form (the settings stay).
    bool setSettings(const QString& settings);
    QString settings() const { return settings_; }

    // Opens the port; false with errorText() when it cannot be opened.
    bool open();
    void close();
    bool isOpen() const;
    QString errorText() const { return error_; }

    // Writes the bytes; false when the port is closed or the write failed.
    bool output(const QByteArray& bytes);
    // Lets the written bytes go out before returning (at most the given ms).
    void flush(int waitMs = 200);
    // Takes every byte received so far.
    QByteArray input();
    // Bytes received and not yet taken.
    qint64 inBufferCount() const;

    // The modem lines; setting one on a device without modem lines is
    // remembered and otherwise passed over.
    void setRts(bool on);
    bool rts() const { return rts_; }
    void setDtr(bool on);
    bool dtr() const { return dtr_; }

    // The file descriptor of the open port (-1 when closed), for tests.
    int handle() const;

signals:
    // Bytes arrived (the receive threshold of 1: every arrival).
    void received();

private:
    void applyIdleLines();
    QSerialPort* serial_;
    int port_ = 0;
    QString device_;
    QString settings_ = QStringLiteral("9600,N,8,1");
    QString error_;
    bool rts_ = false;
    bool dtr_ = false;
};

} // namespace platform
