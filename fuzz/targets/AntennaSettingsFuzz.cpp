// The antenna windows' keys of KESTRION.INI and the antenna position file.
// The input is the settings file (and AntContF.Pos): the antenna window and
// its port settings window load from it, the rotator command is made from
// the template it holds, and both windows write their keys back by the
// rewrite. The command keeps the template's text before the placeholder and
// puts the padded bearing in its place; nothing escapes the loads and
// unloads.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/Convert.h"
#include "station/AntContF.h"
#include "station/AntSpeedF.h"
#include "station/AntennaRules.h"

#include <QLineEdit>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_antenna_settings");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    fuzz::writeFile(QStringLiteral("KESTRION.INI"), bytes);
    fuzz::writeFile(QStringLiteral("AntContF.Pos"), bytes);

    AntContF* ant = ui::form<AntContF>();
    const QString templ = ant->CommString->text();
    const antennactl::Command c = antennactl::FormatIt(templ, QStringLiteral("82"), false, QString());
    const qsizetype at = templ.indexOf(antennactl::Placeholder);
    if (at >= 0) {
        FUZZ_CHECK(c.error.isEmpty());
        const QByteArray before = templ.left(at).toLatin1();
        FUZZ_CHECK(c.bytes.startsWith(before));
        FUZZ_CHECK(c.bytes.mid(before.size(), 3) == "082");
    } else {
        FUZZ_CHECK(!c.error.isEmpty());
    }
    // Whatever the file held, every bearing the window takes is from 0 to 360.
    ant->IBearing->setText(ant->MSec->text());
    FUZZ_CHECK(antennactl::bearingAccepted(ant->IBearing->text()) ==
               (!ant->IBearing->text().isEmpty() && conv::Val(ant->IBearing->text()) >= 0 &&
                conv::Val(ant->IBearing->text()) <= 360));

    AntSpeedF* ports = ui::form<AntSpeedF>();
    ports->activate();
    ui::unload<AntSpeedF>();
    ui::unload<AntContF>();
    return 0;
}
