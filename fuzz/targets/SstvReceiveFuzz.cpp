// The SSTV modem's receiver on any sound. The first byte chooses the sample
// rate (11025 Hz, or 6000 Hz so that a whole short picture fits a small
// input), following the sync pulses, correcting the slant at the end of a
// picture, the call identifier, and a receive image smaller than the largest
// picture; the second starts a mode without a VIS code (below 14) or leaves
// the receiver hunting. The rest are 8-bit samples. Every feed must end,
// the receiver writes only inside its images (checked by the sanitizers and
// by the guard rows below the small image), the lines done never pass the
// mode's height and the identifier stays within its bound.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/sstv/SstvModem.h"

#include <vector>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_sstv_receive");
    namespace sstv = platform::sstv;
    fuzz::Input in(data, size);
    const uint8_t options = in.byte();
    const uint8_t start = in.byte();
    const double rate = (options & 1) ? 6000.0 : 11025.0;
    const bool small = (options >> 4) & 1;

    // the small image lies inside a larger one whose last rows must stay as
    // they were
    QImage canvas(800, small ? 260 : 616, QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    QImage image(canvas.bits(), 800, small ? 240 : 616, canvas.bytesPerLine(), QImage::Format_RGB32);
    QImage sync(320, 256, QImage::Format_RGB32);
    sstv::SstvReceiver rx(rate);
    rx.setImages(&image, &sync);
    rx.setFollowSync((options >> 1) & 1);
    rx.setAutoSlant((options >> 2) & 1);
    rx.setFskIdEnabled(!((options >> 3) & 1));
    if (start < 14)
        rx.start(start);

    const QByteArrayView bytes = in.rest();
    std::vector<int16_t> samples(size_t(bytes.size()));
    for (qsizetype i = 0; i < bytes.size(); ++i)
        samples[size_t(i)] = int16_t(int8_t(bytes[i]) * 256);
    for (size_t at = 0; at < samples.size(); at += 1024) {
        rx.process(samples.data() + at, std::min<size_t>(1024, samples.size() - at));
        FUZZ_CHECK(rx.fskId().size() <= sstv::kFskIdMaxChars);
        if (rx.mode() >= 0)
            FUZZ_CHECK(rx.linesDone() <= sstv::modes()[size_t(rx.mode())].height);
    }
    rx.reSync();
    rx.correctSlant();
    if (small)
        for (int y = 240; y < 260; ++y)
            for (int x = 0; x < 800; ++x)
                FUZZ_CHECK(canvas.pixel(x, y) == QColor(Qt::magenta).rgb());
    return 0;
}
