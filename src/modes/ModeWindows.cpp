#include "modes/ModeWindows.h"

#include "core/startup/StartupState.h"
#include "modes/ModesState.h"

#include <QMenu>
#include <QMenuBar>


MixerWin::MixerWin() : PlaceholderForm(QStringLiteral("MixerWin"), QStringLiteral("Mixer"))
{
    cboDev = new ui::ComboBox(this);
    cboDev->setObjectName(QStringLiteral("cboDev"));
    cboDev->setAccessibleName(QStringLiteral("Mixer device"));
    Body->addWidget(cboDev);
}
