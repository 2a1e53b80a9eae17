// The decoder window's position file Ombrel.pos as start-up applies it: the
// scroll values stay in their bars' ranges, places and sizes are never
// negative, the input chosen is one of the device list's (the first byte
// says how many inputs there are), and what was applied writes out as 42
// lines that read back to the same values.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "decoder/DecoderFiles.h"
#include "platform/Files.h"

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("decoder_pos_file");
    fuzz::Input in(data, size);
    const int inputs = in.byte() % 24;
    const QString file = fuzz::writeFile(QStringLiteral("Ombrel.pos"), in.rest());
    quenodel::PositionValues v;
    if (!quenodel::readPositionFile(file, v, inputs))
        return 0;
    FUZZ_CHECK(v.vscroll1 >= 5 && v.vscroll1 <= 50, QStringLiteral("speed scroll %1").arg(v.vscroll1));
    FUZZ_CHECK(v.vscroll2 >= 10 && v.vscroll2 <= 90, QStringLiteral("space scroll %1").arg(v.vscroll2));
    FUZZ_CHECK(v.left >= 0 && v.top >= 0 && v.width >= 0 && v.height >= 0, QStringLiteral("a negative place"));
    FUZZ_CHECK(v.captureDevice >= -1 && v.captureDevice < inputs, QStringLiteral("input %1 of %2").arg(v.captureDevice).arg(inputs));
    FUZZ_CHECK(v.slider1 == 75, QStringLiteral("threshold %1").arg(v.slider1));
    const QStringList lines = quenodel::positionLines(v);
    FUZZ_CHECK(lines.size() == 42, QStringLiteral("%1 lines").arg(static_cast<int>(lines.size())));
    quenodel::PositionValues again;
    quenodel::applyPositionLines(lines, again, inputs);
    FUZZ_CHECK(again.vscroll2 == v.vscroll2 && again.clickX == v.clickX && again.clickY == v.clickY &&
                   again.captureDevice == v.captureDevice && again.left == v.left && again.mode5sp == v.mode5sp &&
                   again.viewMD == v.viewMD && again.autoH == v.autoH && again.noPrompts == v.noPrompts, QStringLiteral("the position file does not read back"));
    return 0;
}
