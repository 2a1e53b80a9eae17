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
//
// A device that goes away while the port is open (an adapter pulled, the far
// end of a pseudo-terminal closed) fails the port's reads and writes: the
// port closes itself at the first such failure and raises lost() once, with
// lostReason() saying why. deviceStillThere() tells whether the path still
// names the device that was opened (a link made again points elsewhere).
//
// The input lines CD, CTS and DSR: while the open device reports them, they
// are watched every 100 ms and each change is an event (commEvent() 3, 4 or
// 5); a device without modem lines reports them off and raises no event.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSerialPort;
class QTimer;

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
    // Where a device name lies in the file system: a path as it is, a bare
    // name ("ttyUSB0") below /dev, as the serial port opens it.
    static QString systemPath(const QString& device);

    // The port by number (used at the next open); CommPort() reads it back.
    void setCommPort(int port);
    int commPort() const { return port_; }
    // A device path used as it is (instead of a port number).
    void setDevice(const QString& device);
    QString device() const;
    // How messages name the port: "Com 3 (/dev/ttyUSB0)", or the device
    // alone when it was set as a path.
    QString label() const;

    // "baud,parity,data,stop", for example "1200,N,8,1"; false when the text
    // is not of that form (the settings stay).
    bool setSettings(const QString& settings);
    QString settings() const { return settings_; }

    // Opens the port; false with errorText() when it cannot be opened.
    bool open();
    void close();
    bool isOpen() const;
    QString errorText() const { return error_; }
    // The open device failed a read or write and the port closed itself;
    // cleared by the next open.
    bool wasLost() const { return lost_; }
    QString lostReason() const { return lostReason_; }
    // The port is open and its path still names the device it opened (false
    // when the path is gone or now leads to another device).
    bool deviceStillThere() const;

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

    // The code of the port's last event: 2 characters received, 3 CTS, 4 DSR
    // or 5 CD changed.
    enum Event { EvReceive = 2, EvCts = 3, EvDsr = 4, EvCd = 5 };
    int commEvent() const { return event_; }
    // The input lines as the device reports them now; off when the port is
    // closed or its device has no modem lines. A device that fails the read
    // otherwise (unplugged) raises RuntimeError CommReadError.
    bool cdHolding() const;
    bool ctsHolding() const;
    bool dsrHolding() const;
    // The modem bits of an open device (TIOCM_CAR, TIOCM_CTS, TIOCM_DSR), or
    // nothing when it has no modem lines; may throw as above. The default
    // asks the device; a test puts a fake device's lines here.
    using LineSource = std::function<std::optional<int>(int fd)>;
    void setLineSource(LineSource source);
    // Compares the lines with their last states and raises lineChanged for
    // each that changed, CTS, DSR, then CD. The open port does this every
    // 100 ms while its device reports lines; a failed read stops the watch.
    void pollLines();

signals:
    // Bytes arrived (the receive threshold of 1: every arrival).
    void received();
    // An input line changed; commEvent() tells which.
    void lineChanged();
    // The open device went away; the port has closed itself.
    void lost();

private:
    void loseDevice(const QString& reason);
    void applyIdleLines();
    std::optional<int> readLines() const;
    void startLineWatch();
    LineSource lineSource_;
    QTimer* lineWatch_ = nullptr;
    int lastLines_ = 0;
    int event_ = 0;
    QSerialPort* serial_;
    int port_ = 0;
    QString device_;
    QString settings_ = QStringLiteral("9600,N,8,1");
    QString error_;
    bool rts_ = false;
    bool dtr_ = false;
    bool lost_ = false;
    QString lostReason_;
};

} // namespace platform
