// A sound file as the decoders' sound input (the spectrum window's input
// list, the decoder program's File > Open Sound File): any bytes as the WAV
// file, read by the sound file input, handed over in blocks by captures made
// one after another, some stopped before all their blocks were taken. The
// first byte chooses the block length (16 to 4096 frames) and how many blocks
// each capture gives before the next is made. The read either throws the
// layer's errors (file missing, unreadable, not a WAV file it plays) or
// gives a mono sound whose captures hand over exactly its frames and a second
// of silence, in order, nothing twice and nothing left out.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/Errors.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"

#include <vector>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_sound_file");
    fuzz::Input in(data, size);
    const uint8_t options = in.byte();
    const int frames = 16 << (options & 7);
    const int perCapture = 1 + ((options >> 3) & 7);
    const QString path = fuzz::writeFile(QStringLiteral("input.wav"), in.rest());
    std::unique_ptr<platform::SoundFileInput> file;
    try {
        file = std::make_unique<platform::SoundFileInput>(path);
    } catch (const platform::RuntimeError& e) {
        FUZZ_CHECK(e.number() == platform::err::FileNotFound || e.number() == platform::err::PermissionDenied ||
                       e.number() == platform::audioerr::InvalidFileFormat,
                   QString::number(e.number()));
        return 0;
    }
    FUZZ_CHECK(file->sampleRate() > 0, QStringLiteral("rate %1").arg(file->sampleRate()));
    const platform::PcmClip clip = platform::readWav(path);
    FUZZ_CHECK(file->frames() == clip.frames(), QStringLiteral("%1 frames of %2").arg(file->frames()).arg(clip.frames()));
    // The mono sound as the captures must hand it over.
    std::vector<int16_t> expected;
    for (int64_t f = 0; f < clip.frames(); ++f) {
        int sum = 0;
        for (int c = 0; c < clip.channels; ++c)
            sum += clip.samples[static_cast<size_t>(f * clip.channels + c)];
        expected.push_back(static_cast<int16_t>(sum / clip.channels));
    }
    expected.insert(expected.end(), static_cast<size_t>(file->sampleRate()), 0);
    std::vector<int16_t> heard;
    std::vector<int16_t> block;
    // Enough captures for every block, and a few that find nothing left.
    const size_t captures = expected.size() / static_cast<size_t>(frames * perCapture) + 3;
    for (size_t c = 0; c < captures; ++c) {
        std::unique_ptr<platform::SoundCapture> capture = file->createCapture(1);
        capture->setBlockQueue(frames, 4, {});
        capture->start();
        for (int b = 0; b < perCapture && capture->takeBlock(block); ++b) {
            FUZZ_CHECK(block.size() == static_cast<size_t>(frames), QString::number(block.size()));
            heard.insert(heard.end(), block.begin(), block.end());
        }
    }
    // Only whole blocks come: the last part shorter than a block stays.
    const size_t whole = expected.size() / static_cast<size_t>(frames) * static_cast<size_t>(frames);
    FUZZ_CHECK(heard.size() == whole, QStringLiteral("%1 samples of %2").arg(heard.size()).arg(whole));
    FUZZ_CHECK(std::equal(heard.begin(), heard.end(), expected.begin()), QStringLiteral("not the file's sound"));
    return 0;
}
