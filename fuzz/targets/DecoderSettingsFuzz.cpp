// The decoder program's settings file Quenodel.ini, as its start-up reads it
// through the key table: the values that pick a row, slot or button (the
// paddle port, the rig port of XRIG=, the LPT paddle, the skimmer port) stay
// inside the grid and the groups whatever the file says.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include <QCoreApplication>

#include "decoder/DecoderFiles.h"
#include "decoder/DecoderState.h"
#include "decoder/RigSpeedF.h"

#include <QRadioButton>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("decoder_settings");
    quenodel::Setup = quenodel::KeyerSetup{};
    const QString file = fuzz::writeFile(QStringLiteral("Quenodel.ini"), fuzz::bytesOf(data, size));
    quenodel::Run.SettingsFile = QStringLiteral("Quenodel.ini");
    quenodel::readSettings(file);
    const quenodel::KeyerSetup& s = quenodel::Setup;
    FUZZ_CHECK(s.PaddleLpt >= 0 && s.PaddleLpt <= 2, QStringLiteral("LPT paddle %1").arg(s.PaddleLpt));
    FUZZ_CHECK(s.PaddleCom >= 0 && s.PaddleCom <= 8, QStringLiteral("paddle port %1").arg(s.PaddleCom));
    if (auto* config = ui::ifLoaded<quenodel::RigSpeedF>()) {
        FUZZ_CHECK(config->CurrentPort >= 0 && config->CurrentPort <= 8,
                   QStringLiteral("current row %1").arg(config->CurrentPort));
        for (const auto* row : config->ComPort)
            FUZZ_CHECK(row->Text().size() <= 255,
                       QStringLiteral("port row of %1 characters").arg(static_cast<int>(row->Text().size())));
    }
    ui::resetForms();
    // Windows unloaded by their own close are deleted by the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
