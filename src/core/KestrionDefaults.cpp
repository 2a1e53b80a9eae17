// The main window's way into the station defaults window: the Setup menu's
// "&Defaults" command and the launcher items whose captions that window sets.
#include "core/Kestrion.h"

#include "core/SetDef.h"
#include "speech/SpeechState.h"

void Kestrion::buildStationMenus()
{
    ApplicationsMenu->addSeparator();
    for (int n = 1; n <= 9; ++n) {
        QAction* item = ApplicationsMenu->addAction(QStringLiteral("%1 - ").arg(n));
        item->setObjectName(QStringLiteral("funf%1").arg(n));
        funf[static_cast<size_t>(n)] = item;
    }
    setup = MenuBar->addMenu(QStringLiteral("&Setup"));
    setup->setObjectName(QStringLiteral("setup"));
    defaults = setup->addAction(QStringLiteral("&Defaults"));
    defaults->setObjectName(QStringLiteral("defaults"));
    connect(defaults, &QAction::triggered, this, [this] { defaults_Click(); });
}

void Kestrion::defaults_Click()
{
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Defaults set up"));
    SetDef::OpenForEditing();
}
