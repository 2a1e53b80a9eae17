#pragma once
// The SSTV engine the SSTV window drives: our own modem (SstvModem.h) behind
// the operations the window calls, under their given names.
//
// Images ("DIBs") are QImages kept by the engine under small integer handles
// (0 is no image); the window hands the engine its receive, sync and
// transmit images and its three tuning displays, and paints them with
// mmsDrawDIBdc. Copy and paste go through the clipboard.
//
// The modem's signal work runs on a worker thread: the sound input's blocks
// go there in order, and so does the encoding of a picture to send. The
// user-interface thread learns of it only through mmsDoJob(1), which returns
// the status bits gathered since its previous call (each change is seen
// once) and copies the received pictures and the displays into the window's
// images:
//   1 receive or sync image changed, 2 receiving, 4 receive mode identified,
//   8 transmitting, 0x10 call identifier received, 0x20 new spectrum data.
// Control words: receive 1 call identifier on, 2 follow the sync pulses line
// by line, 4 correct the slant when a picture ends, 0x40 receive sample
// frequency followed, 0x100000 slant correction possible; tuning bits 4-5 the
// spectrum display (0 off, 1 FFT, 2 FM decoder). Sample frequencies are in
// hundredths of Hz.
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>
#include <map>
#include <memory>

class QWidget;

namespace platform::sstv {

class SstvEngine
{
public:
    virtual ~SstvEngine() = default;

    // False (with the reason) when the engine cannot work here, for example
    // without a sound input or output; every modem call then does nothing.
    virtual bool usable(QString* why = nullptr) const = 0;

    virtual int mmsCreate(QWidget* window, int flags) = 0;
    virtual int mmsStart() = 0;
    virtual void mmsDelete() = 0;
    virtual int mmsSetBitmap(int rx, int sync, int tx) = 0;
    virtual int mmsSetTuneBitmap(int spec, int water, int level) = 0;
    virtual int mmsSetSpecRange(int low, int width) = 0;
    virtual int mmsSetRxControl(int word) = 0;
    virtual int mmsSetTxControl(int word) = 0;
    virtual int mmsSetTuneControl(int word) = 0;
    virtual int mmsDoJob(int what) = 0;
    virtual int mmsGetPos(int which) = 0;
    virtual int mmsGetMode(int which) = 0;
    virtual QString mmsGetFSKID() = 0;
    virtual int mmsGetSampleFreq(int which) = 0;
    virtual QString mmsGetModeName(int mode) = 0;
    virtual int mmsGetImageSize(int mode) = 0;
    virtual int mmsGetModeSize(int mode) = 0;
    virtual int mmsGetModeLength(int mode) = 0;
    virtual int mmsStartScan(int mode) = 0;
    virtual int mmsStopScan(int how) = 0;
    virtual int mmsReSync() = 0;
    virtual int mmsCorrectSlant() = 0;
    virtual int mmsSendPic(int mode) = 0;
    virtual int mmsSendTone(int hz) = 0;
    virtual int mmsSendStop() = 0;
    virtual int mmsSetNotch(int hz) = 0;
    virtual int mmsOption() = 0;

    // Images, the same for every engine.
    int mmsCreateDIB(int width, int height);
    void mmsDeleteDIB(int dib);
    void mmsFillDIB(int dib, QRgb colour);
    QRgb mmsGetClearColor() const { return qRgb(0, 0, 0); }
    int mmsGetDIBSize(QRect& rect, int dib) const;
    // Scales `source` of `dib` into `target` of the painter's device.
    void mmsDrawDIBdc(QPainter& painter, const QRect& target, int dib, const QRect& source, int mode);
    void mmsDrawDIBbmp(int targetDib, const QRect& target, int dib, const QRect& source, int mode);
    void mmsDrawTransDIBbmp(int targetDib, int x, int y, int dib, int transparent);
    void mmsCopyDIB(int dib);
    int mmsPasteDIB();
    QImage* dib(int handle);

private:
    std::map<int, QImage> dibs_;
    int nextDib_ = 1;
};

// The engine the SSTV window uses: our modem on the program's sound devices,
// made on first use. Tests put a scripted one in its place.
SstvEngine& engine();
void setEngine(std::unique_ptr<SstvEngine> e);

// The modem's own choice of sound devices, from its settings dialog: ids of
// the audio layer's input and output lists (empty: the defaults).
struct ModemDevices
{
    QByteArray input;
    QByteArray output;
};

std::unique_ptr<SstvEngine> makeModemEngine();

} // namespace platform::sstv
