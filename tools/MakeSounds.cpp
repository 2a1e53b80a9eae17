// Writes the six sound files of the main window's first activation into the
// folder given: side tones and noise, each recorded at the rate the program
// plays it at, so that it plays as written.
#include "platform/AudioWav.h"
#include "platform/Errors.h"

#include <QDir>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    auto path = [&folder](const char* name) { return folder + u'/' + QString::fromLatin1(name); };
    try {
        // The side tone of the local CW and the practice callers' tones. They
        // are played at (pitch x 70.5) samples a second, so one period of the
        // stored tone is 70.5 samples long whatever the file's own rate.
        platform::makeToneWav(path("cw.WAV"), 39690 / 70.5, 1000, 39690, 0.5);
        platform::makeToneWav(path("cw1.WAV"), 39690 / 70.5, 1000, 39690, 0.5);
        platform::makeToneWav(path("CWX.WAV"), 39690 / 70.5, 1000, 39690, 0.5);
        platform::makeToneWav(path("CW2.wav"), 83790 / 70.5, 1000, 83790, 0.5);
        // Band noise and the murmur of a pile-up for the practice simulator.
        platform::makeNoiseWav(path("qrn.wav"), 3000, 39690, 0.25, 1);
        platform::makeNoiseWav(path("pile.wav"), 3000, 39690, 0.15, 2);
        // The sound check tone.
        platform::makeToneWav(path("test_wave.wav"), 1000, 1000, 39690, 0.5);
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "%s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
