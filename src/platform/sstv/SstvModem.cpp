/*
 * Turns pictures into SSTV sound and sound back into pictures. SstvEncoder appends tones and pixel
 * sweeps to one buffer under a running phase and sample clock. SstvReceiver::process demodulates
 * incoming samples into a history of frequencies addressed by absolute sample number, then lets
 * the current state work on it: hunting for a VIS code, decoding scans, or reading the call
 * identifier. beginPicture sets the timing (base_, period_) that scan decoding, reSync and
 * correctSlant share and adjust. The sound of a picture stays in the history, because correctSlant
 * decodes it a second time.
 */
#include "platform/sstv/SstvModem.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform::sstv {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A demodulated frequency below this counts as sync. cumSync_ counts such samples, and the pulse
// search works on their share in a span, not on their exact pitch.
constexpr double kSyncThresholdHz = 1350;
// The demodulator mixes the band's middle down to 0 Hz and keeps 1000 to
// 2400 Hz: the picture's tones and their side bands, and little noise.
constexpr int kTaps = 41;
// Half the width of the band kept: 1700 - 700 = 1000 Hz and 1700 + 700 = 2400 Hz, the same limits
// demodulate clamps to.
constexpr double kCutoffHz = 700;
constexpr double kMixHz = 1700;
// A pixel's reading span: the brightness of the colour-difference modes and
// their colour differences.
constexpr double kBrightSpanMs = 0.6;
constexpr double kColourSpanMs = 1.5;
// The part of a scan next to a tone that the demodulator's filter reaches.
constexpr double kEdgeMarginMs = 0.5;
constexpr double kColourEndMarginMs = 1.1;

int clamp255(double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); }

// Gives encode an image of exactly the mode's size in a 32-bit format, since it reads the rows as
// QRgb and indexes them by the mode's width. A null picture becomes a black one; another size is
// stretched without keeping its proportions.
QImage pictureFor(const Mode& m, const QImage& picture)
{
    QImage img = picture.isNull() ? QImage(m.width, m.height, QImage::Format_RGB32) : picture;
    if (picture.isNull())
        img.fill(Qt::black);
    if (img.width() != m.width || img.height() != m.height)
        img = img.scaled(m.width, m.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img.convertToFormat(QImage::Format_RGB32);
}

// The bits of the identifier, LSB first per six-bit character.
std::vector<bool> fskBits(const QString& id)
{
    // These two start characters, sent LSB first, give the bits 000001 010101, the pattern
    // huntFskId looks for in pre[]. Change both together.
    std::vector<int> chars = {0x20, 0x2A};
    int n = 0;
    for (QChar c : id.toUpper()) {
        const ushort u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '/'))
            continue;
        if (++n > kFskIdMaxChars)
            break;
        // Six bits hold the character less 0x20: 'A' (0x41) becomes 0x21 and goes out as
        // 1,0,0,0,0,1.
        chars.push_back((u - 0x20) & 0x3F);
    }
    // The end mark. As text it would be '!' (0x21 - 0x20), which the filter above drops, so an
    // identifier cannot end itself early.
    chars.push_back(0x01);
    std::vector<bool> bits;
    for (int c : chars)
        for (int b = 0; b < 6; ++b)
            bits.push_back((c >> b) & 1);
    return bits;
}

constexpr double kFskOneHz = 1900;
constexpr double kFskZeroHz = 2100;

} // namespace

// Video-range conversion: black gives y 16 and white about 235, while a grey of any level gives
// 128 for both colour differences because their weights sum to zero. yccToRgb undoes this scaling.
void rgbToYcc(double r, double g, double b, double& y, double& cr, double& cb)
{
    y = 16.0 + (65.738 * r + 129.057 * g + 25.064 * b) / 256.0;
    cr = 128.0 + (112.439 * r - 94.154 * g - 18.285 * b) / 256.0;
    cb = 128.0 + (-37.945 * r - 74.494 * g + 112.439 * b) / 256.0;
}

// The inverse of rgbToYcc up to rounding; y = 235 gives 1.164 * 219 = 254.9, so 255. Noisy levels
// can land outside 0 to 255, hence the clamp on each colour.
void yccToRgb(double y, double cr, double cb, int& r, int& g, int& b)
{
    const double yy = 1.164 * (y - 16.0);
    r = clamp255(yy + 1.596 * (cr - 128.0));
    g = clamp255(yy - 0.813 * (cr - 128.0) - 0.391 * (cb - 128.0));
    b = clamp255(yy + 2.018 * (cb - 128.0));
}

// ---------------------------------------------------------------- encoder

SstvEncoder::SstvEncoder(double sampleRate, double amplitude) : rate_(sampleRate), amp_(amplitude) {}

// clock_ holds the exact end of the tone in fractional samples, and the loop fills up to its
// rounded value, so rounding errors do not add up over a picture. Three 30 ms tones at 11025 Hz
// (330.75 samples) come out as 331, 331 and 330. The phase carries over, so the pitch changes
// without a click.
void SstvEncoder::sendTone(double hz, double ms)
{
    clock_ += ms * rate_ / 1000.0;
    const double step = kTwoPi * hz / rate_;
    while (double(out_.size()) < std::round(clock_)) {
        out_.push_back(int16_t(std::lround(amp_ * std::sin(phase_))));
        phase_ = std::fmod(phase_ + step, kTwoPi);
    }
}

// Spreads the frequencies evenly over the duration on the same clock as sendTone. With 320 pixels
// over 960 samples from a whole position, sample 3 gives 3.5 / 960 * 320 = 1.17, pixel 1. The list
// must not be empty, as n - 1 would wrap around.
void SstvEncoder::sendSweep(const std::vector<float>& hz, double ms)
{
    const double from = clock_;
    clock_ += ms * rate_ / 1000.0;
    const double span = clock_ - from;
    const size_t n = hz.size();
    while (double(out_.size()) < std::round(clock_)) {
        // the pixel under the middle of this sample
        const double pos = (double(out_.size()) + 0.5 - from) / span;
        const size_t i = std::min(n - 1, size_t(std::max(0.0, pos * double(n))));
        out_.push_back(int16_t(std::lround(amp_ * std::sin(phase_))));
        phase_ = std::fmod(phase_ + kTwoPi * hz[i] / rate_, kTwoPi);
    }
}

std::vector<int16_t> SstvEncoder::tone(double hz, double ms)
{
    // The previous call moved the buffer out, so it is cleared to a known state, and the clock
    // goes back to zero with it because the fill loops compare the two.
    out_.clear();
    clock_ = 0;
    sendTone(hz, ms);
    return std::move(out_);
}

// Builds the whole transmission in the order the receiver expects: VIS code, preamble, scans, then
// the identifier if one is given. An unknown mode gives an empty result; the picture may be null.
std::vector<int16_t> SstvEncoder::encode(int modeIndex, const QImage& picture, const QString& fskId)
{
    out_.clear();
    clock_ = 0;
    if (modeIndex < 0 || modeIndex >= int(modes().size()))
        return {};
    const Mode& m = modes()[size_t(modeIndex)];
    const QImage img = pictureFor(m, picture);
    for (const Segment& s : visTones(m.vis))
        sendTone(s.hz, s.ms);
    for (const Segment& s : preamble(m))
        sendTone(s.hz, s.ms);
    const int lps = linesPerScan(m);
    std::vector<float> hz(size_t(m.width));
    // Maps brightness linearly to pitch: 0 gives kBlackHz and 255 kWhiteHz. The clamp keeps
    // picture tones out of the sync range below black.
    auto level = [](double v) { return float(kBlackHz + std::clamp(v, 0.0, 255.0) * (kWhiteHz - kBlackHz) / 255.0); };
    for (int scan = 0; scan < scanCount(m); ++scan) {
        const int row = scan * lps;
        const auto* line0 = reinterpret_cast<const QRgb*>(img.constScanLine(row));
        // The second row of a two-row scan, held inside the picture. With one row per scan both
        // pointers name the same row, and the averaging of Cr and Cb below changes nothing.
        const auto* line1 = reinterpret_cast<const QRgb*>(img.constScanLine(std::min(row + lps - 1, m.height - 1)));
        for (const Segment& s : scanLayout(m, scan)) {
            if (s.channel == Channel::Tone) {
                sendTone(s.hz, s.ms);
                continue;
            }
            for (int x = 0; x < m.width; ++x) {
                const QRgb a = line0[x];
                const QRgb b = line1[x];
                double y0, cr0, cb0, y1, cr1, cb1;
                rgbToYcc(qRed(a), qGreen(a), qBlue(a), y0, cr0, cb0);
                rgbToYcc(qRed(b), qGreen(b), qBlue(b), y1, cr1, cb1);
                double v = 0;
                switch (s.channel) {
                case Channel::Red: v = qRed(a); break;
                case Channel::Green: v = qGreen(a); break;
                case Channel::Blue: v = qBlue(a); break;
                case Channel::Y0: v = y0; break;
                case Channel::Y1: v = y1; break;
                case Channel::Cr: v = (cr0 + cr1) / 2; break;
                case Channel::Cb: v = (cb0 + cb1) / 2; break;
                case Channel::Tone: break;
                }
                hz[size_t(x)] = level(v);
            }
            sendSweep(hz, s.ms);
        }
    }
    if (!fskId.isEmpty()) {
        for (bool one : fskBits(fskId))
            sendTone(one ? kFskOneHz : kFskZeroHz, kFskBitMs);
    }
    // a short silence, so that a receiver's filters see the last line out
    const size_t tail = size_t(std::lround(0.05 * rate_));
    out_.insert(out_.end(), tail, 0);
    clock_ += double(tail);
    return std::move(out_);
}

// --------------------------------------------------------------- receiver

SstvReceiver::SstvReceiver(double sampleRate) : fs_(sampleRate), rxRate_(sampleRate)
{
    // Builds a Hamming-windowed low-pass filter for the signal mixed down to 0 Hz. The odd length
    // gives it a middle tap (i = 20), where the sinc takes its limit 2 * fc instead of 0 / 0.
    taps_.resize(kTaps);
    const double fc = kCutoffHz / fs_;
    double sum = 0;
    for (int i = 0; i < kTaps; ++i) {
        const double k = i - (kTaps - 1) / 2.0;
        const double sinc = k == 0 ? 2 * fc : std::sin(kTwoPi * fc * k) / (std::numbers::pi * k);
        const double w = 0.54 - 0.46 * std::cos(kTwoPi * i / (kTaps - 1));
        taps_[size_t(i)] = float(sinc * w);
        sum += sinc * w;
    }
    // Scales the taps to a sum of one, so a steady signal at the middle of the band passes with
    // its level unchanged.
    for (float& t : taps_)
        t = float(t / sum);
    histRe_.assign(kTaps, 0);
    histIm_.assign(kTaps, 0);
    // The running sums start with a zero, so they have one entry more than freq_, and the sum over
    // [a, b) is simply cum_[b] - cum_[a].
    cum_.push_back(0);
    cumSync_.push_back(0);
    chroma_.assign(2, std::vector<float>());
}

// Keeps the bare pointers and takes no ownership: the images must outlive their use here or be
// replaced first. decodeScan skips a null one and writes rows as QRgb, so both need a 32-bit
// format.
void SstvReceiver::setImages(QImage* image, QImage* syncImage)
{
    image_ = image;
    sync_ = syncImage;
}

// Adds one frequency per sample to the history. The filter and the median delay the signal by the
// same amount throughout, so sync pulses and pixels keep their distance from one another. When it
// returns, freq_ holds total_ - origin_ values.
void SstvReceiver::demodulate(const int16_t* s, size_t n)
{
    const double step = kTwoPi * kMixHz / fs_;
    const double toHz = fs_ / kTwoPi;
    for (size_t i = 0; i < n; ++i) {
        const double x = s[i] / 32768.0;
        histRe_[histPos_] = float(x * std::cos(mixPhase_));
        histIm_[histPos_] = float(-x * std::sin(mixPhase_));
        mixPhase_ += step;
        if (mixPhase_ > kTwoPi)
            mixPhase_ -= kTwoPi;
        histPos_ = (histPos_ + 1) % kTaps;
        float re = 0, im = 0;
        // After the step forward histPos_ names the oldest sample in the ring, so the sum runs
        // from oldest to newest.
        size_t h = histPos_;
        for (int k = 0; k < kTaps; ++k) {
            re += taps_[size_t(k)] * histRe_[h];
            im += taps_[size_t(k)] * histIm_[h];
            h = h + 1 == size_t(kTaps) ? 0 : h + 1;
        }
        // phase step from the previous sample: the instantaneous frequency
        const float dr = re * lastRe_ + im * lastIm_;
        const float di = im * lastRe_ - re * lastIm_;
        lastRe_ = re;
        lastIm_ = im;
        const float raw = float(std::clamp(kMixHz + std::atan2(di, dr) * toHz, 1000.0, 2400.0));
        // a median of five takes out the clicks of a weak signal and keeps
        // the steps between pixels
        medianRing_[medianPos_] = raw;
        medianPos_ = (medianPos_ + 1) % medianRing_.size();
        // A copy, because nth_element reorders its input and the ring must keep its order of
        // arrival.
        std::array<float, 5> m = medianRing_;
        std::nth_element(m.begin(), m.begin() + 2, m.end());
        const double f = m[2];
        freq_.push_back(float(f));
        cum_.push_back(cum_.back() + f);
        cumSync_.push_back(cumSync_.back() + (f < kSyncThresholdHz ? 1 : 0));
    }
    total_ += int64_t(n);
}

// Sum of the frequency over [a, b) in absolute samples, fractional edges.
static double cumAt(const std::vector<double>& cum, const std::vector<float>& f, int64_t origin, double t)
{
    // Times outside the history are pulled to its ends, so the missing part of a span adds nothing
    // to a difference of two calls. Ten and a quarter samples after origin gives cum[10] + 0.25 *
    // f[10].
    const double rel = std::clamp(t - double(origin), 0.0, double(f.size()));
    const size_t i = size_t(rel);
    if (i >= f.size())
        return cum.back();
    return cum[i] + (rel - double(i)) * f[i];
}

// The mean over the part of the span still in the history, found from two sums whatever its
// length. With no such part it returns 0, which lies far from the tones the callers test for, so
// their checks fail.
double SstvReceiver::meanHz(int64_t from, int64_t to) const
{
    const int64_t a = std::max(from, origin_), b = std::min(to, total_);
    if (b <= a)
        return 0;
    return (cum_[size_t(b - origin_)] - cum_[size_t(a - origin_)]) / double(b - a);
}

double SstvReceiver::syncShare(int64_t from, int64_t to) const
{
    const int64_t a = std::max(from, origin_), b = std::min(to, total_);
    if (b <= a)
        return 0;
    return double(cumSync_[size_t(b - origin_)] - cumSync_[size_t(a - origin_)]) / double(b - a);
}

// Forgets samples before keepFrom, an absolute position; one already gone changes nothing. The
// three lists must shrink together with origin_ moved by the same count. The sums are not rebased,
// since just their differences are used, and positions stored elsewhere stay valid because they
// are absolute.
void SstvReceiver::trimHistory(int64_t keepFrom)
{
    const int64_t drop = std::min<int64_t>(keepFrom - origin_, int64_t(freq_.size()));
    if (drop <= 0)
        return;
    freq_.erase(freq_.begin(), freq_.begin() + drop);
    cum_.erase(cum_.begin(), cum_.begin() + drop);
    cumSync_.erase(cumSync_.begin(), cumSync_.begin() + drop);
    origin_ += drop;
}

int SstvReceiver::process(const int16_t* samples, size_t count)
{
    int bits = 0;
    // work in slices, so that a long feed is hunted as it would be live
    const size_t slice = size_t(fs_ / 10);
    for (size_t done = 0; done < count;) {
        const size_t n = std::min(slice, count - done);
        demodulate(samples + done, n);
        done += n;
        bool more = true;
        // A step returns true when it changed the state or began a new picture; the loop then lets
        // the new state work on samples already held instead of waiting for the next slice.
        while (more) {
            switch (state_) {
            case State::Hunting: more = huntVis(bits); break;
            case State::Picture:
                // A VIS code heard during a picture starts the picture it
                // announces: a reception started by hand before the far
                // station began, or in another mode, takes its start and its
                // mode from the code, as a reception started on the code does.
                more = huntVis(bits) || decodeScans(bits);
                break;
            case State::FskId: more = huntFskId(bits); break;
            }
        }
        // Trimming here waits until no picture or identifier is being read. It starts above four
        // seconds and cuts back to two, so the costly erase at the front does not run for each
        // slice.
        if (state_ == State::Hunting && total_ - origin_ > int64_t(4 * fs_)) {
            // the last picture's sound stays for a slant correction until
            // half a minute after its end
            int64_t keep = total_ - int64_t(2 * fs_);
            if (pictureFrom_ >= 0 && keep < pictureUntil_ + int64_t(30 * fs_))
                keep = std::min(keep, pictureFrom_);
            else
                pictureFrom_ = -1;
            trimHistory(keep);
        }
    }
    if (receiving_)
        bits |= rxbits::Receiving;
    return bits;
}

// Slides over the history for the fall from leader to start bit, then checks the leader before it
// and the bits after it. It stops early enough that the 300 ms of code after the edge are already
// there, and huntFrom_ makes the next call go on where this one stopped.
bool SstvReceiver::huntVis(int& bits)
{
    const double ms = fs_ / 1000.0;
    const int64_t w = int64_t(5 * ms);
    const int64_t after = int64_t(306 * ms);
    int64_t t = std::max(huntFrom_, origin_ + int64_t(210 * ms));
    for (; t + w + after <= total_; ++t) {
        // The mean of the 5 ms window passes 1550 Hz, halfway between 1900 and 1200, when the edge
        // lies at the window's middle. That is why half a window is added to t below.
        if (!(meanHz(t - 1, t - 1 + w) >= 1550 && meanHz(t, t + w) < 1550))
            continue;
        const double edge = double(t) + double(w) / 2.0;
        auto mean = [&](double a, double b) { return meanHz(int64_t(edge + a * ms), int64_t(edge + b * ms)); };
        if (std::abs(mean(-200, -10) - kLeaderHz) > 80 || std::abs(mean(3, 27) - kSyncHz) > 100)
            continue;
        int code = 0, ones = 0;
        bool ok = true;
        for (int b = 0; b < 8 && ok; ++b) {
            // Bits last 30 ms and are read 4 ms clear of both ends: the first from 34 to 56 ms
            // after the edge. Below 1200 Hz is a one.
            const double f = mean(30.0 * (b + 1) + 4, 30.0 * (b + 2) - 4);
            if (f < 1000 || f > 1400)
                ok = false;
            const bool one = f < 1200;
            ones += one;
            if (b < 7)
                code |= int(one) << b;
        }
        // The eighth bit makes the number of ones even. Code 44 (binary 0101100) has three ones,
        // so its parity bit must be one.
        if (!ok || (ones & 1) || std::abs(mean(274, 296) - kSyncHz) > 100)
            continue;
        const int mode = modeByVis(code);
        if (mode < 0)
            continue;
        huntFrom_ = t + 1;
        beginPicture(mode, edge + 300 * ms, true);
        bits |= rxbits::ModeFound;
        return true;
    }
    huntFrom_ = t;
    return false;
}

// Sets up a picture whose sound starts at the absolute sample `start`, dropping one in progress.
// The timing uses rxRate_, so a sample rate learned by correctSlant serves the next picture too: a
// 150 ms line at 48000 Hz is 7200 samples. Without a VIS code the position is provisional until
// decodeScans finds a sync pulse.
void SstvReceiver::beginPicture(int mode, double start, bool fromVis)
{
    const Mode& m = modes()[size_t(mode)];
    mode_ = mode;
    double pre = 0;
    for (const Segment& s : preamble(m))
        pre += s.ms;
    period_ = m.lineMs * rxRate_ / 1000.0;
    base_ = start + pre * rxRate_ / 1000.0;
    findFirstSync_ = !fromVis;
    nextScan_ = 0;
    syncs_.clear();
    // 128 is no colour, for rows painted before their own colour difference has arrived.
    for (auto& c : chroma_)
        c.assign(size_t(m.width), 128.0f);
    fskId_.clear();
    state_ = State::Picture;
    receiving_ = true;
    trimHistory(int64_t(start) - int64_t(fs_));
    pictureFrom_ = origin_;
    pictureUntil_ = int64_t(start + pictureMs(m) * rxRate_ / 1000.0);
}

void SstvReceiver::start(int mode)
{
    if (mode < 0 || mode >= int(modes().size()))
        return;
    beginPicture(mode, double(total_), false);
}

// Hunting goes on from the present sample, so a start edge heard earlier cannot restart the
// picture. The sound is kept for the time being, and a slant correction remains possible.
void SstvReceiver::stop()
{
    receiving_ = false;
    state_ = State::Hunting;
    huntFrom_ = total_;
}

int SstvReceiver::linesDone() const
{
    if (mode_ < 0)
        return 0;
    return nextScan_ * linesPerScan(modes()[size_t(mode_)]);
}

// Returns the absolute start of the sync pulse within `window` samples of the expected place, or
// NaN. A span fully inside the pulse can score equally at several positions, so the middle of the
// first and last best is taken: 1000 to 1004 gives 1002.
double SstvReceiver::findSync(double expected, double window) const
{
    const Mode& m = modes()[size_t(mode_)];
    const int64_t len = int64_t(syncMs(m) * rxRate_ / 1000.0);
    double best = -1;
    int64_t first = 0, last = 0;
    for (int64_t p = int64_t(expected - window); p <= int64_t(expected + window); ++p) {
        const double s = syncShare(p, p + len);
        if (s > best + 1e-9) {
            best = s;
            first = last = p;
        } else if (s >= best - 1e-9)
            last = p;
    }
    // a pulse only partly inside the window is not where the best share says
    if (best < 0.6 || first == int64_t(expected - window) || last == int64_t(expected + window))
        return std::nan("");
    return (double(first) + double(last)) / 2.0;
}

// Decodes the scans whose sound has fully arrived, and after the last one corrects the slant if
// asked and chooses the next state. It can be called with too little sound: the position reached
// is kept and the next call goes on from there.
bool SstvReceiver::decodeScans(int& bits)
{
    const Mode& m = modes()[size_t(mode_)];
    const double perMs = period_ / m.lineMs;
    const double window = syncMs(m) * perMs;
    if (findFirstSync_) {
        // no VIS code: lock to the first sync pulse that comes
        const int64_t len = int64_t(syncMs(m) * perMs);
        int64_t p = std::max(int64_t(base_), origin_);
        for (; p + len <= total_; ++p)
            if (syncShare(p, p + len) >= 0.85)
                break;
        if (p + len > total_) {
            // Remembers how far the search came, so that the next call does not test the same
            // positions again.
            base_ = double(std::max<int64_t>(p, origin_));
            return false;
        }
        // The pulse may lie inside the scan, so the scan starts before it. If that start is no
        // longer in the history, decoding begins one period later.
        base_ = double(p) - syncOffsetMs(m) * perMs;
        if (base_ < double(origin_))
            base_ += period_;
        findFirstSync_ = false;
    }
    const int scans = scanCount(m);
    bool any = false;
    while (nextScan_ < scans) {
        const double expected = scanStart(nextScan_) + syncOffsetMs(m) * perMs;
        // Wait for the whole scan and for the furthest sample findSync can touch: the window after
        // the expected place plus one pulse length, itself as long as the window. Two samples
        // cover rounding.
        const double need = std::max(expected + 2 * window, scanStart(nextScan_ + 1)) + 2;
        if (need > double(total_))
            break;
        const double found = findSync(expected, window);
        // A missing pulse is stored as NaN, because reSync and correctSlant take the index as the
        // scan number.
        syncs_.push_back(found);
        // Takes a fifth of the error: a pulse found 10 samples late moves the timing by 2, so one
        // false pulse shifts the picture little while a steady drift is followed.
        if (followSync_ && !std::isnan(found))
            base_ += 0.2 * (found - expected);
        decodeScan(nextScan_);
        ++nextScan_;
        bits |= rxbits::ImageChanged;
        any = true;
    }
    if (nextScan_ >= scans) {
        receiving_ = false;
        if (autoSlant_)
            correctSlant();
        // Taken after the slant correction, which may have changed the timing. The identifier
        // search starts 50 ms before this point to allow for a small error in it.
        const int64_t end = int64_t(scanStart(scans));
        if (fskEnabled_) {
            state_ = State::FskId;
            fskFrom_ = end - int64_t(0.05 * fs_);
            fskUntil_ = end + int64_t(1.5 * fs_);
        } else {
            state_ = State::Hunting;
            huntFrom_ = end;
        }
        return true;
    }
    return any && false;
}

// Reads one scan from the history and paints its rows, using the current timing. It consumes
// nothing, so correctSlant can run it again, but Robot36 scans must come in order because chroma_
// and prevY_ carry over between them.
void SstvReceiver::decodeScan(int scan)
{
    const Mode& m = modes()[size_t(mode_)];
    const double perMs = period_ / m.lineMs;
    const int w = m.width;
    // Indexed by the Channel value, so those values must stay below 8.
    std::vector<float> ch[8];
    const std::vector<Segment> layout = scanLayout(m, scan);
    std::vector<float> pick;
    double t = scanStart(scan);
    for (size_t k = 0; k < layout.size(); ++k) {
        const Segment& s = layout[k];
        const double len = s.ms * perMs;
        if (s.channel != Channel::Tone) {
            std::vector<float>& v = ch[int(s.channel)];
            v.resize(size_t(w));
            // Each pixel reads the frequency over its own span, or over a
            // little more where the span is short: the brightness the mean
            // over at least 0.6 ms, the colour differences the median over
            // 1.5 ms, which keeps noise out of the colours and their edges
            // sharp.
            const double pix = len / w;
            const bool colour = s.channel == Channel::Cr || s.channel == Channel::Cb;
            const bool ycc = m.family != Family::Martin && m.family != Family::Scottie;
            // A 44 ms colour scan of 320 pixels has 0.14 ms per pixel and is read over 1.5 ms.
            // Martin and Scottie get 0 here and read their own pixel span.
            const double span = std::max(pix, (colour ? kColourSpanMs : (ycc ? kBrightSpanMs : 0.0)) * perMs);
            // The demodulator's filter spreads a tone next to the scan (a
            // porch, a separator, the next line's sync) into the scan's first
            // and last few tenths of a millisecond, the colour differences'
            // short pixels the furthest: the pixels there read only the part
            // inside those margins, and the last column stays clear of the
            // next line's sync.
            const bool toneBefore = k == 0 || layout[k - 1].channel == Channel::Tone;
            const bool toneAfter = k + 1 == layout.size() || layout[k + 1].channel == Channel::Tone;
            const double lo = t + (toneBefore ? std::min(kEdgeMarginMs * perMs, len / 4) : 0.0);
            const double hi =
                t + len - (toneAfter ? std::min((colour ? kColourEndMarginMs : kEdgeMarginMs) * perMs, len / 4) : 0.0);
            for (int x = 0; x < w; ++x) {
                const double mid = t + (x + 0.5) * pix;
                double a = std::max(lo, mid - span / 2), b = std::min(hi, mid + span / 2);
                // The margins can leave less than a pixel, or a negative span. With 10-sample
                // pixels and a 24-sample margin, column 0 gets a = t + 24 and b = t + 10, so b
                // becomes t + 34. At the far end a moves back from hi instead.
                if (b - a < pix) {
                    if (a == lo)
                        b = std::min(hi, a + pix);
                    else
                        a = std::max(lo, b - pix);
                }
                if (colour) {
                    const auto size = int64_t(freq_.size());
                    const int64_t from = std::clamp(int64_t(std::lround(a)) - origin_, int64_t(0), size);
                    const int64_t to = std::clamp(int64_t(std::lround(b)) - origin_, from, size);
                    // With two samples or fewer a median says little, so the mean below is used.
                    if (to > from + 2) {
                        pick.assign(freq_.begin() + from, freq_.begin() + to);
                        const auto middle = pick.begin() + int64_t(pick.size() / 2);
                        std::nth_element(pick.begin(), middle, pick.end());
                        v[size_t(x)] = float(hzToLevel(*middle));
                        continue;
                    }
                }
                const double sum = cumAt(cum_, freq_, origin_, b) - cumAt(cum_, freq_, origin_, a);
                v[size_t(x)] = float(hzToLevel(sum / std::max(1e-9, b - a)));
            }
        }
        t += len;
    }
    const int lps = linesPerScan(m);
    // Paints one row, cut to the image's size. With ycc set, the arguments r, g and b carry Y, Cr
    // and Cb in that order.
    auto put = [&](int row, const std::vector<float>& r, const std::vector<float>& g, const std::vector<float>& b,
                   bool ycc) {
        if (!image_ || row >= image_->height())
            return;
        auto* line = reinterpret_cast<QRgb*>(image_->scanLine(row));
        const int n = std::min(w, image_->width());
        for (int x = 0; x < n; ++x) {
            int rr, gg, bb;
            if (ycc)
                yccToRgb(r[size_t(x)], g[size_t(x)], b[size_t(x)], rr, gg, bb);
            else {
                rr = clamp255(r[size_t(x)]);
                gg = clamp255(g[size_t(x)]);
                bb = clamp255(b[size_t(x)]);
            }
            line[x] = qRgb(rr, gg, bb);
        }
    };
    auto& Y0 = ch[int(Channel::Y0)];
    auto& Y1 = ch[int(Channel::Y1)];
    auto& Cr = ch[int(Channel::Cr)];
    auto& Cb = ch[int(Channel::Cb)];
    switch (m.family) {
    case Family::Martin:
    case Family::Scottie:
        put(scan, ch[int(Channel::Red)], ch[int(Channel::Green)], ch[int(Channel::Blue)], false);
        break;
    case Family::Robot72: put(scan, Y0, Cr, Cb, true); break;
    case Family::Pd:
        put(scan * lps, Y0, Cr, Cb, true);
        put(scan * lps + 1, Y1, Cr, Cb, true);
        break;
    case Family::Robot36:
        // Even scans bring Cr and odd ones Cb, shared by the two rows. The even row is first shown
        // with the previous pair's Cb, then painted again from prevY_ when its own arrives.
        if (scan % 2 == 0) {
            chroma_[0] = Cr;
            put(scan, Y0, chroma_[0], chroma_[1], true);
            prevY_ = Y0;
        } else {
            chroma_[1] = Cb;
            if (prevY_.size() == size_t(w))
                put(scan - 1, prevY_, chroma_[0], chroma_[1], true);
            put(scan, Y0, chroma_[0], chroma_[1], true);
        }
        break;
    }
    // One row per scan, starting again at the top when the image is full. A column is dark where
    // sync fills over half of its share of the period, so correct timing shows the pulses as an
    // upright bar and a wrong sample rate as a leaning one.
    if (sync_ && !sync_->isNull()) {
        const int row = scan % sync_->height();
        auto* line = reinterpret_cast<QRgb*>(sync_->scanLine(row));
        const int n = sync_->width();
        const double colLen = period_ / n;
        for (int x = 0; x < n; ++x) {
            const double a = scanStart(scan) + x * colLen;
            const double share = syncShare(int64_t(a), std::max(int64_t(a) + 1, int64_t(a + colLen)));
            line[x] = share > 0.5 ? qRgb(0, 0, 0) : qRgb(230, 230, 230);
        }
    }
}

// Works in two steps kept across calls: while fskStart_ is negative it slides along for the start
// pattern, afterwards it reads six-bit characters as their sound arrives. An unreadable bit
// abandons the identifier and leaves fskId_ empty.
bool SstvReceiver::huntFskId(int& bits)
{
    const double ms = fs_ / 1000.0;
    const double bit = kFskBitMs * ms;
    static const int pre[12] = {0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1};
    // Reads a bit 3 ms clear of both ends. Within 70 Hz of 1900 is a one and of 2100 a zero; the
    // gap from 1970 to 2030 belongs to neither and fails.
    auto bitAt = [&](double start, int& value) {
        const double f = meanHz(int64_t(start + 3 * ms), int64_t(start + bit - 3 * ms));
        if (std::abs(f - kFskOneHz) < 70)
            value = 1;
        else if (std::abs(f - kFskZeroHz) < 70)
            value = 0;
        else
            return false;
        return true;
    };
    auto done = [&](int64_t at) {
        state_ = State::Hunting;
        huntFrom_ = at;
        return true;
    };
    if (fskStart_ < 0) {
        int64_t t = std::max(fskFrom_, origin_);
        for (; double(t) + 12 * bit + 2 <= double(total_); ++t) {
            bool ok = true;
            for (int k = 0; k < 12 && ok; ++k) {
                int v = 0;
                ok = bitAt(double(t) + k * bit, v) && v == pre[k];
            }
            if (ok)
                break;
            if (t >= fskUntil_)
                return done(t);
        }
        fskFrom_ = t;
        if (double(t) + 12 * bit + 2 > double(total_))
            return false;
        // centre on the run of matching starts
        fskStart_ = double(t) + 0.15 * bit;
        fskChars_ = 0;
        fskText_.clear();
    }
    for (;;) {
        // Twelve start bits, then six per character: the third character (fskChars_ = 2) begins 24
        // bits after fskStart_.
        const double at = fskStart_ + (12 + 6 * fskChars_) * bit;
        if (at + 6 * bit + 2 > double(total_))
            return false;
        int value = 0;
        for (int b = 0; b < 6; ++b) {
            int v = 0;
            if (!bitAt(at + b * bit, v)) {
                fskStart_ = -1;
                return done(int64_t(at));
            }
            value |= v << b;
        }
        ++fskChars_;
        if (value == 0x01) {
            fskId_ = fskText_;
            fskStart_ = -1;
            if (!fskId_.isEmpty())
                bits |= rxbits::FskIdFound;
            return done(int64_t(at + 6 * bit));
        }
        fskText_ += QChar(value + 0x20);
        // The end mark returns above, so passing this limit means too many text characters came
        // without one, and the search is given up.
        if (fskChars_ > kFskIdMaxChars) {
            fskStart_ = -1;
            return done(int64_t(at + 6 * bit));
        }
    }
}

// Shifts the timing by the mean error of up to eight of the latest pulses found, in full rather
// than by the fifth decodeScans takes. Rows already painted stay as they are, and with no pulse
// found nothing moves.
void SstvReceiver::reSync()
{
    if (!receiving_ || mode_ < 0)
        return;
    const Mode& m = modes()[size_t(mode_)];
    const double perMs = period_ / m.lineMs;
    double sum = 0;
    int n = 0;
    for (int k = int(syncs_.size()) - 1; k >= 0 && n < 8; --k) {
        if (std::isnan(syncs_[size_t(k)]))
            continue;
        sum += syncs_[size_t(k)] - (scanStart(k) + syncOffsetMs(m) * perMs);
        ++n;
    }
    if (n > 0)
        base_ += sum / n;
}

// Fits a straight line through pulse position against scan number: the slope is the true period in
// samples, the intercept the place of the first scan's pulse. The picture is then decoded again
// with that timing. False means that timing and images were left alone, for example with fewer
// than 8 pulses or once the sound has been dropped.
bool SstvReceiver::correctSlant()
{
    if (mode_ < 0 || pictureFrom_ < 0)
        return false;
    const Mode& m = modes()[size_t(mode_)];
    std::vector<std::pair<double, double>> pts;
    for (size_t k = 0; k < syncs_.size(); ++k)
        if (!std::isnan(syncs_[k]))
            pts.emplace_back(double(k), syncs_[k]);
    if (pts.size() < 8)
        return false;
    double slope = 0, icept = 0;
    auto fit = [&]() {
        for (int pass = 0; pass < 2; ++pass) {
            double sx = 0, sy = 0, sxx = 0, sxy = 0;
            const double n = double(pts.size());
            for (auto [x, y] : pts) {
                sx += x;
                sy += y;
                sxx += x * x;
                sxy += x * y;
            }
            const double den = n * sxx - sx * sx;
            if (den <= 0)
                return false;
            slope = (n * sxy - sx * sy) / den;
            icept = (sy - slope * sx) / n;
            // drop the pulses far off the line (noise taken for a sync), fit again
            std::vector<double> res;
            for (auto [x, y] : pts)
                res.push_back(std::abs(y - (icept + slope * x)));
            std::vector<double> sorted = res;
            std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
            // Three times the median deviation, but at least 2 samples, so that a nearly perfect
            // fit does not throw out good pulses over rounding.
            const double limit = std::max(2.0, 3 * sorted[sorted.size() / 2]);
            std::vector<std::pair<double, double>> kept;
            for (size_t i = 0; i < pts.size(); ++i)
                if (res[i] <= limit)
                    kept.push_back(pts[i]);
            if (kept.size() < 8)
                break;
            pts.swap(kept);
        }
        return true;
    };
    if (!fit())
        return false;
    // look for every line's pulse again where the fitted timing puts it, so
    // that the lines whose pulse drifted out of the receiver's window count
    // too, and fit once more
    const double window = syncMs(m) * slope / m.lineMs;
    std::vector<std::pair<double, double>> again;
    for (int k = 0; k < nextScan_; ++k) {
        const double found = findSync(icept + slope * k, window);
        if (!std::isnan(found))
            again.emplace_back(double(k), found);
    }
    // With fewer than 8 pulses found again, the first fit stands.
    if (again.size() >= 8) {
        pts.swap(again);
        if (!fit())
            return false;
    }
    // a period more than 2 % off is no sample clock error
    const double nominal = m.lineMs * fs_ / 1000.0;
    if (std::abs(slope / nominal - 1) > 0.02)
        return false;
    // For a 150 ms line at a nominal 48000 Hz, a slope of 7201.44 samples instead of 7200 gives a
    // rate of 48009.6 Hz. period_ must be set before base_, which uses it to step back from the
    // pulse to the scan's start.
    period_ = slope;
    rxRate_ = slope * 1000.0 / m.lineMs;
    base_ = icept - syncOffsetMs(m) * (period_ / m.lineMs);
    // Puts the carried colours back to neutral, as at the start of a picture, so the first rows do
    // not take colours from the last ones decoded.
    for (auto& c : chroma_)
        c.assign(size_t(m.width), 128.0f);
    for (int k = 0; k < nextScan_; ++k)
        decodeScan(k);
    return true;
}

} // namespace platform::sstv
