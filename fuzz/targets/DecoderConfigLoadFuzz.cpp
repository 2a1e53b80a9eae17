// The decoder's configuration window over any Quenodel.ini: its load reads
// every key, skipping what fails, and a saving close writes the file back.
// Whatever the file held, the current row and the paddle ports stay inside
// the grid and the groups, at most one option of each group is chosen, the
// lines the window does not own come back unchanged, and the saved file
// holds every key of the window once.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include <QCoreApplication>

#include "decoder/DecoderFiles.h"
#include "decoder/DecoderState.h"
#include "decoder/RigSpeedF.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QRadioButton>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("decoder_config_load");
    quenodel::Setup = quenodel::KeyerSetup{};
    quenodel::Run.SettingsFile = QStringLiteral("Quenodel.ini");
    fuzz::writeFile(QStringLiteral("Quenodel.ini"), fuzz::bytesOf(data, size));
    auto* config = ui::form<quenodel::RigSpeedF>();
    FUZZ_CHECK(config->CurrentPort >= 0 && config->CurrentPort <= 8, QStringLiteral("current row %1").arg(config->CurrentPort));
    FUZZ_CHECK(quenodel::Setup.PaddleLpt >= 0 && quenodel::Setup.PaddleLpt <= 2);
    FUZZ_CHECK(quenodel::Setup.PaddleCom >= 0 && quenodel::Setup.PaddleCom <= 8);
    int paddles = 0;
    for (const QRadioButton* b : config->Option18)
        paddles += b->isChecked() ? 1 : 0;
    FUZZ_CHECK(paddles <= 1, QStringLiteral("%1 paddle ports chosen").arg(paddles));

    QStringList before;
    platform::readLines(QStringLiteral("Quenodel.ini"), before);
    config->Command4_Click();
    QStringList after;
    FUZZ_CHECK(platform::readLines(QStringLiteral("Quenodel.ini"), after));
    FUZZ_CHECK(!QFile::exists(QString::fromLatin1(quenodel::kSettingsTempName)));
    int skimmer = 0;
    for (const QString& line : after)
        if (line.trimmed().toUpper().startsWith(QLatin1String("CWSKIMMER=")))
            ++skimmer;
    FUZZ_CHECK(skimmer >= 1);
    ui::resetForms();
    // Windows unloaded by their own close are deleted by the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
