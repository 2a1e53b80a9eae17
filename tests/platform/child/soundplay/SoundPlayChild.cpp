// A program of the sound tests: it plays through the program's own sound
// output (QtMultimedia on the sound server named by the environment) the way
// the station program does, so that a test can record the server's monitor
// while a process of its own owns the output.
//
//   qvk_soundplay speak PHRASE...      speaks each phrase, all queued at once
//   qvk_soundplay play FILE.wav        plays a 16-bit mono WAV made in memory,
//                                      as the SSTV engine sends a picture
//
// "--busy N" before the command keeps N threads spinning meanwhile, with the
// whole process held to one processor: the audio thread competes with them
// for it, and the rest of the machine (other tests) stays free. It prints
// "start N" and "end N" as each speech stream starts and ends, "end" when the
// played file is over, and exits 0 when everything has ended.
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/sound/SpeechEspeak.h"
#include "ui/Pause.h"

#include <QCoreApplication>

#include <sched.h>

#include <atomic>
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

namespace {

void sayLine(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Held to one processor before any thread starts, so that every thread
    // of the process (Qt's, the sound server client's) shares it.
    if (argc > 2 && std::string_view(argv[1]) == "--busy") {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(std::max(0, sched_getcpu()), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int busy = 0;
    if (args.size() >= 2 && args.front() == QLatin1String("--busy")) {
        busy = args.at(1).toInt();
        args = args.mid(2);
    }
    if (args.size() < 2) {
        std::fputs("usage: qvk_soundplay [--busy N] speak PHRASE... | play FILE.wav\n", stderr);
        return 2;
    }
    std::atomic<bool> quit{false};
    std::vector<std::thread> spinners;
    for (int i = 0; i < busy; ++i)
        spinners.emplace_back([&quit] {
            volatile unsigned long n = 0;
            while (!quit.load(std::memory_order_relaxed))
                n = n + 1;
        });
    const auto joinSpinners = [&] {
        quit = true;
        for (std::thread& t : spinners)
            t.join();
    };

    platform::AudioDevice& device = platform::AudioDevice::instance();
    if (!device.available()) {
        joinSpinners();
        std::fputs("no sound output\n", stderr);
        return 3;
    }
    int result = 0;
    const QString command = args.takeFirst();
    if (command == QLatin1String("speak")) {
        platform::EspeakVoice voice;
        if (!voice.available()) {
            joinSpinners();
            std::fputs(qPrintable(voice.errorText() + QLatin1Char('\n')), stderr);
            return 3;
        }
        int last = 0;
        QObject::connect(&voice, &platform::SpeechVoice::StartStream, [](int stream) {
            sayLine(QStringLiteral("start %1").arg(stream));
        });
        QObject::connect(&voice, &platform::SpeechVoice::EndStream, [&](int stream) {
            sayLine(QStringLiteral("end %1").arg(stream));
            if (stream == last)
                app.quit();
        });
        for (const QString& phrase : args)
            last = voice.speak(phrase, platform::SpeakAsync);
        result = app.exec();
    } else if (command == QLatin1String("play")) {
        const platform::PcmClip clip = platform::readWav(args.front());
        std::unique_ptr<platform::SoundBuffer> buffer =
            device.createBufferFromSamples(QStringLiteral("clip"), clip.samples, clip.sampleRate, {});
        buffer->play(false);
        device.waitForEnd(*buffer, [] { ui::clock().waitForEvents(0.02); });
        sayLine(QStringLiteral("end"));
    } else {
        result = 2;
    }
    joinSpinners();
    return result;
}
