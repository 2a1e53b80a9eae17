#include "platform/sstv/SstvEngine.h"

#include "platform/Fft.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/sstv/SstvModem.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <numbers>
#include <thread>

namespace platform::sstv {

// ------------------------------------------------------------------ images

int SstvEngine::mmsCreateDIB(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return 0;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::black);
    dibs_[nextDib_] = std::move(img);
    return nextDib_++;
}

void SstvEngine::mmsDeleteDIB(int dib) { dibs_.erase(dib); }

QImage* SstvEngine::dib(int handle)
{
    auto it = dibs_.find(handle);
    return it == dibs_.end() ? nullptr : &it->second;
}

void SstvEngine::mmsFillDIB(int d, QRgb colour)
{
    if (QImage* img = dib(d))
        img->fill(colour);
}

int SstvEngine::mmsGetDIBSize(QRect& rect, int d) const
{
    auto it = dibs_.find(d);
    if (it == dibs_.end())
        return 0;
    rect = QRect(0, 0, it->second.width(), it->second.height());
    return 1;
}

void SstvEngine::mmsDrawDIBdc(QPainter& painter, const QRect& target, int d, const QRect& source, int)
{
    if (QImage* img = dib(d))
        painter.drawImage(target, *img, source);
}

void SstvEngine::mmsDrawDIBbmp(int targetDib, const QRect& target, int d, const QRect& source, int)
{
    QImage* to = dib(targetDib);
    QImage* from = dib(d);
    if (!to || !from)
        return;
    QPainter p(to);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, *from, source);
}

void SstvEngine::mmsDrawTransDIBbmp(int targetDib, int x, int y, int d, int)
{
    QImage* to = dib(targetDib);
    QImage* from = dib(d);
    if (!to || !from)
        return;
    // the colour of the top left pixel is the transparent one
    QImage masked = from->convertToFormat(QImage::Format_ARGB32);
    const QRgb key = masked.pixel(0, 0);
    for (int row = 0; row < masked.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(row));
        for (int col = 0; col < masked.width(); ++col)
            if ((line[col] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[col] = 0;
    }
    QPainter p(to);
    p.drawImage(x, y, masked);
}

void SstvEngine::mmsCopyDIB(int d)
{
    if (QImage* img = dib(d))
        QGuiApplication::clipboard()->setImage(*img);
}

int SstvEngine::mmsPasteDIB()
{
    const QImage img = QGuiApplication::clipboard()->image();
    if (img.isNull())
        return 0;
    const int d = mmsCreateDIB(img.width(), img.height());
    if (QImage* to = dib(d))
        *to = img.convertToFormat(QImage::Format_RGB32);
    return d;
}

// ------------------------------------------------------------- the modem

namespace {

constexpr int kRate = 11025;
constexpr int kBlockFrames = 1024;

ModemDevices& chosenDevices()
{
    static ModemDevices d;
    return d;
}

// A notch of the receive audio: a second-order IIR stop band at one frequency.
struct Notch
{
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    bool on = false;
    void set(double hz)
    {
        on = hz > 0;
        if (!on)
            return;
        const double w = 2 * std::numbers::pi * hz / kRate, q = 8, alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0 = 1 / a0;
        b1 = -2 * std::cos(w) / a0;
        b2 = 1 / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    void run(std::vector<int16_t>& s)
    {
        if (!on)
            return;
        for (auto& v : s) {
            const double x = v;
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            v = int16_t(std::clamp(std::lround(y), -32768L, 32767L));
        }
    }
};

class ModemEngine : public SstvEngine
{
public:
    ModemEngine() : worker_([this] { work(); }) {}
    ~ModemEngine() override
    {
        mmsDelete();
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    bool usable(QString* why) const override
    {
        AudioDevice& dev = AudioDevice::instance();
        if (!dev.captureAvailable() || !dev.available()) {
            if (why)
                *why = QStringLiteral("The SSTV modem needs a sound input and a sound output, and this machine "
                                      "has no usable one.");
            return false;
        }
        return true;
    }

    int mmsCreate(QWidget*, int) override
    {
        mmsDelete();
        post([this] {
            rx_ = std::make_unique<SstvReceiver>(kRate);
            rx_->setImages(&rxImage_, &syncImage_);
            applyRxControl();
        });
        created_ = true;
        return 1;
    }

    int mmsStart() override
    {
        if (!created_ || !usable(nullptr))
            return 0;
        try {
            capture_ = AudioDevice::instance().createCaptureOn(chosenDevices().input, kRate, 1);
            capture_->setBlockQueue(kBlockFrames, 64, [this] { takeBlocks(); });
            capture_->start();
        } catch (const std::exception&) {
            capture_.reset();
            return 0;
        }
        return 1;
    }

    void mmsDelete() override
    {
        if (capture_)
            capture_->stop();
        capture_.reset();
        stopTx();
        created_ = false;
        waitIdle();
    }

    int mmsSetBitmap(int rx, int sync, int tx) override
    {
        rxDib_ = rx;
        syncDib_ = sync;
        txDib_ = tx;
        QImage* r = dib(rx);
        QImage* s = dib(sync);
        const QImage rImg = r ? r->copy() : QImage();
        const QImage sImg = s ? s->copy() : QImage();
        post([this, rImg, sImg] {
            std::lock_guard lock(imageMutex_);
            rxImage_ = rImg;
            syncImage_ = sImg;
        });
        return 1;
    }
    int mmsSetTuneBitmap(int spec, int water, int level) override
    {
        specDib_ = spec;
        waterDib_ = water;
        levelDib_ = level;
        return 1;
    }
    int mmsSetSpecRange(int low, int width) override
    {
        specLow_ = low;
        specWidth_ = std::max(1, width);
        return 1;
    }
    int mmsSetRxControl(int word) override
    {
        if (word != -1) {
            rxControl_ = word;
            post([this] { applyRxControl(); });
        }
        return rxControl_;
    }
    int mmsSetTxControl(int word) override
    {
        if (word != -1)
            txControl_ = word;
        return txControl_;
    }
    int mmsSetTuneControl(int word) override
    {
        if (word != -1)
            tuneControl_ = word;
        return tuneControl_;
    }

    int mmsDoJob(int) override
    {
        int bits = 0;
        std::vector<double> spectrum;
        double level = 0;
        {
            std::lock_guard lock(mutex_);
            bits = gathered_;
            gathered_ = 0;
            spectrum.swap(spectrum_);
            level = level_;
            if (!encoded_.empty())
                startBuffer();
        }
        if (bits & rxbits::ImageChanged) {
            std::lock_guard lock(imageMutex_);
            if (QImage* r = dib(rxDib_); r && r->size() == rxImage_.size())
                *r = rxImage_.copy();
            if (QImage* s = dib(syncDib_); s && s->size() == syncImage_.size())
                *s = syncImage_.copy();
        }
        if (receiving_.load())
            bits |= rxbits::Receiving;
        if (transmitting())
            bits |= 8;
        else if (buffer_)
            stopTx();
        if (!spectrum.empty() && ((tuneControl_ >> 4) & 3) != 0) {
            drawSpectrum(spectrum);
            bits |= 0x20;
        }
        drawLevel(level);
        return bits;
    }

    int mmsGetPos(int which) override
    {
        if (which == 0)
            return rxLines_.load();
        if (!buffer_ || !txClock_.isValid() || txMode_ < 0)
            return 0;
        const Mode& m = modes()[size_t(txMode_)];
        const double ms = double(txClock_.elapsed()) - kVisMs;
        return std::clamp(int(ms / m.lineMs) * linesPerScan(m), 0, m.height);
    }
    int mmsGetMode(int) override { return rxMode_.load(); }
    QString mmsGetFSKID() override
    {
        std::lock_guard lock(mutex_);
        return fskId_;
    }
    int mmsGetSampleFreq(int which) override
    {
        if (which == 1)
            return 0;
        if (which == 2)
            return int(std::lround(rxRateHundredths_.load()));
        return kRate * 100;
    }
    QString mmsGetModeName(int mode) override
    {
        if (mode < 0 || mode >= int(modes().size()))
            return {};
        return QString::fromLatin1(modes()[size_t(mode)].name);
    }
    int mmsGetImageSize(int mode) override { return modeSize(mode); }
    int mmsGetModeSize(int mode) override { return modeSize(mode); }
    int mmsGetModeLength(int mode) override
    {
        if (mode < 0 || mode >= int(modes().size()))
            return 0;
        return int(std::lround(pictureMs(modes()[size_t(mode)])));
    }
    int mmsStartScan(int mode) override
    {
        post([this, mode] {
            if (!rx_)
                return;
            rx_->start(mode);
            receiving_ = rx_->receiving();
            rxMode_ = mode;
        });
        return 1;
    }
    int mmsStopScan(int) override
    {
        post([this] {
            if (rx_)
                rx_->stop();
            receiving_ = false;
        });
        return 1;
    }
    int mmsReSync() override
    {
        post([this] {
            if (rx_)
                rx_->reSync();
        });
        return 1;
    }
    int mmsCorrectSlant() override
    {
        post([this] {
            if (rx_ && rx_->correctSlant()) {
                rxRateHundredths_ = rx_->rxSampleRate() * 100;
                std::lock_guard lock(mutex_);
                gathered_ |= rxbits::ImageChanged;
            }
        });
        waitIdle();
        return 1;
    }
    int mmsSendPic(int mode) override
    {
        QImage* tx = dib(txDib_);
        if (!tx || mode < 0 || mode >= int(modes().size()))
            return 0;
        stopTx();
        const Mode& m = modes()[size_t(mode)];
        const QImage pic = tx->copy(0, 0, m.width, m.height);
        txMode_ = mode;
        encoding_ = true;
        post([this, mode, pic] {
            SstvEncoder enc(kRate);
            std::vector<int16_t> s = enc.encode(mode, pic);
            std::lock_guard lock(mutex_);
            if (encoding_) {
                encoded_ = std::move(s);
                looped_ = false;
            }
        });
        return 1;
    }
    int mmsSendTone(int hz) override
    {
        stopTx();
        txMode_ = -1;
        const int64_t frames = loopableToneFrames(hz, 1000, kRate);
        std::lock_guard lock(mutex_);
        encoded_ = toneSamples(hz, frames, kRate, 0.5);
        looped_ = true;
        encoding_ = true;
        return 1;
    }
    int mmsSendStop() override
    {
        stopTx();
        return 1;
    }
    int mmsSetNotch(int hz) override
    {
        if (hz == -1)
            return notch_;
        notch_ = std::max(0, hz);
        post([this, hz] { notchFilter_.set(hz); });
        return notch_;
    }
    int mmsOption() override;

private:
    static int modeSize(int mode)
    {
        if (mode < 0 || mode >= int(modes().size()))
            return 0;
        const Mode& m = modes()[size_t(mode)];
        return m.width | (m.height << 16);
    }

    void post(std::function<void()> job)
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }
    void waitIdle()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    void work()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_)
                return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
            if (jobs_.empty())
                idle_.notify_all();
        }
    }
    void applyRxControl()
    {
        if (!rx_)
            return;
        rx_->setFskIdEnabled(rxControl_ & 1);
        rx_->setFollowSync(rxControl_ & 2);
        rx_->setAutoSlant(rxControl_ & 4);
    }

    void takeBlocks()
    {
        std::vector<int16_t> block;
        while (capture_ && capture_->takeBlock(block))
            post([this, b = std::move(block)]() mutable { analyse(b); });
    }

    // On the worker: one block of the input.
    void analyse(std::vector<int16_t>& block)
    {
        if (!rx_)
            return;
        notchFilter_.run(block);
        int bits;
        {
            std::lock_guard lock(imageMutex_);
            bits = rx_->process(block.data(), block.size());
        }
        receiving_ = rx_->receiving();
        rxLines_ = rx_->linesDone();
        rxMode_ = rx_->mode();
        // the spectrum of the block, and its peak level
        std::vector<double> re(kBlockFrames / 2 + 1), im(kBlockFrames / 2 + 1), in(kBlockFrames, 0.0);
        double peak = 0;
        for (size_t i = 0; i < block.size() && i < in.size(); ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / kBlockFrames);
            in[i] = block[i] / 32768.0 * w;
            peak = std::max(peak, std::abs(block[i] / 32768.0));
        }
        fft_.forwardReal(in.data(), re.data(), im.data());
        std::vector<double> mag(re.size());
        for (size_t k = 0; k < re.size(); ++k)
            mag[k] = std::hypot(re[k], im[k]);
        std::lock_guard lock(mutex_);
        gathered_ |= bits & ~rxbits::Receiving;
        if (bits & rxbits::FskIdFound)
            fskId_ = rx_->fskId();
        spectrum_ = std::move(mag);
        level_ = peak;
    }

    void drawSpectrum(const std::vector<double>& mag)
    {
        QImage* spec = dib(specDib_);
        QImage* water = dib(waterDib_);
        const double binHz = double(kRate) / kBlockFrames;
        auto at = [&](int x, int width) {
            const double hz = specLow_ + double(specWidth_) * x / std::max(1, width);
            const size_t k = std::min(mag.size() - 1, size_t(std::max(0.0, hz / binHz)));
            // dB above a floor, 0..1
            return std::clamp((20 * std::log10(mag[k] + 1e-6) + 40) / 60, 0.0, 1.0);
        };
        if (spec) {
            spec->fill(Qt::black);
            QPainter p(spec);
            p.setPen(QColor(0, 230, 0));
            for (int x = 0; x < spec->width(); ++x)
                p.drawLine(x, spec->height() - 1, x, int((1 - at(x, spec->width())) * (spec->height() - 1)));
        }
        if (water && water->height() > 1) {
            std::memmove(water->scanLine(1), water->scanLine(0), size_t(water->bytesPerLine()) * (water->height() - 1));
            auto* line = reinterpret_cast<QRgb*>(water->scanLine(0));
            for (int x = 0; x < water->width(); ++x) {
                const int v = int(255 * at(x, water->width()));
                line[x] = qRgb(v / 3, v, v / 2);
            }
        }
    }
    void drawLevel(double level)
    {
        QImage* img = dib(levelDib_);
        if (!img)
            return;
        img->fill(Qt::black);
        QPainter p(img);
        const int h = int(std::clamp(level, 0.0, 1.0) * img->height());
        p.fillRect(0, img->height() - h, img->width(), h, level > 0.9 ? QColor(230, 0, 0) : QColor(0, 200, 0));
    }

    // Starts what the worker encoded (with mutex_ held).
    void startBuffer()
    {
        std::vector<int16_t> samples = std::move(encoded_);
        encoded_.clear();
        encoding_ = false;
        try {
            buffer_ = AudioDevice::instance().createBufferFromSamples(QStringLiteral("SSTV"), std::move(samples), kRate,
                                                                     chosenDevices().output);
            buffer_->play(looped_);
            txClock_.start();
        } catch (const std::exception&) {
            buffer_.reset();
        }
    }
    bool transmitting() const { return encoding_ || (buffer_ && buffer_->isPlaying()); }
    void stopTx()
    {
        {
            std::lock_guard lock(mutex_);
            encoding_ = false;
            encoded_.clear();
        }
        if (buffer_)
            buffer_->stop();
        buffer_.reset();
        txClock_.invalidate();
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool quit_ = false;
    bool busy_ = false;
    int gathered_ = 0;
    QString fskId_;
    std::vector<double> spectrum_;
    double level_ = 0;
    std::vector<int16_t> encoded_;
    bool looped_ = false;
    bool encoding_ = false;

    // worker side
    std::mutex imageMutex_;
    QImage rxImage_, syncImage_;
    std::unique_ptr<SstvReceiver> rx_;
    Notch notchFilter_;
    Fft fft_{kBlockFrames};
    std::atomic<bool> receiving_{false};
    std::atomic<int> rxLines_{0};
    std::atomic<int> rxMode_{0};
    std::atomic<double> rxRateHundredths_{kRate * 100.0};

    // user-interface side
    bool created_ = false;
    std::unique_ptr<SoundCapture> capture_;
    std::unique_ptr<SoundBuffer> buffer_;
    QElapsedTimer txClock_;
    int txMode_ = -1;
    int rxDib_ = 0, syncDib_ = 0, txDib_ = 0, specDib_ = 0, waterDib_ = 0, levelDib_ = 0;
    int specLow_ = 700, specWidth_ = 2000;
    int rxControl_ = 0x1 | 0x2 | 0x40 | 0x100000;
    int txControl_ = 0;
    int tuneControl_ = 0x12;
    int notch_ = 0;

    std::thread worker_;
};

int ModemEngine::mmsOption()
{
    QDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(QStringLiteral("SSTV engine"));
    auto* tabs = new QTabWidget(&dlg);
    auto* misc = new QWidget;
    auto* form = new QFormLayout(misc);
    auto* input = new QComboBox(misc);
    input->setAccessibleName(QStringLiteral("Device ID"));
    auto* output = new QComboBox(misc);
    output->setAccessibleName(QStringLiteral("Output Device ID"));
    AudioDevice& dev = AudioDevice::instance();
    for (const SoundDeviceEntry& e : dev.inputDevices()) {
        input->addItem(e.description, e.id);
        if (e.id == chosenDevices().input)
            input->setCurrentIndex(input->count() - 1);
    }
    for (const SoundDeviceEntry& e : dev.outputDevices()) {
        output->addItem(e.description, e.id);
        if (e.id == chosenDevices().output)
            output->setCurrentIndex(output->count() - 1);
    }
    form->addRow(QStringLiteral("Device ID"), input);
    form->addRow(QStringLiteral("Output Device ID"), output);
    tabs->addTab(misc, QStringLiteral("Misc"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto* lay = new QVBoxLayout(&dlg);
    lay->addWidget(tabs);
    lay->addWidget(buttons);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    const ModemDevices now{input->currentData().toByteArray(), output->currentData().toByteArray()};
    if (now.input == chosenDevices().input && now.output == chosenDevices().output)
        return 0;
    chosenDevices() = now;
    // the capture moves to the new input
    if (capture_) {
        capture_->stop();
        capture_.reset();
        mmsStart();
    }
    return 1;
}

std::unique_ptr<SstvEngine>& current()
{
    static std::unique_ptr<SstvEngine> e;
    return e;
}

} // namespace

std::unique_ptr<SstvEngine> makeModemEngine() { return std::make_unique<ModemEngine>(); }

SstvEngine& engine()
{
    if (!current())
        current() = makeModemEngine();
    return *current();
}

void setEngine(std::unique_ptr<SstvEngine> e) { current() = std::move(e); }

} // namespace platform::sstv
