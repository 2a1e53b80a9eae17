// The decoder program's settings file Quenodel.ini, as its start-up reads it
// through the key table: the values that pick a list entry (the paddle port,
// the rig port of XRIG=, the LPT paddle, the skimmer port) stay inside their
// lists whatever the file says; a reading that failed has stopped at a line.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "decoder/DecoderFiles.h"
#include "decoder/DecoderState.h"

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("decoder_settings");
    quenodel::Setup = quenodel::KeyerSetup{};
    const QString file = fuzz::writeFile(QStringLiteral("Quenodel.ini"), fuzz::bytesOf(data, size));
    quenodel::readSettings(file);
    const quenodel::KeyerSetup& s = quenodel::Setup;
    FUZZ_CHECK(s.Option18 >= 0 && s.Option18 <= 2, QStringLiteral("LPT paddle choice %1").arg(s.Option18));
    FUZZ_CHECK(s.Option24 >= -1 && s.Option24 <= 10, QStringLiteral("skimmer port choice %1").arg(s.Option24));
    FUZZ_CHECK(s.RedRigLabel >= 0 && s.RedRigLabel <= 7, QStringLiteral("rig label %1").arg(s.RedRigLabel));
    for (const QString& entry : s.ComPort)
        FUZZ_CHECK(entry.size() <= 255, QStringLiteral("port list entry of %1 characters").arg(static_cast<int>(entry.size())));
    return 0;
}
