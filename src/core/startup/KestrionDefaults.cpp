// The main window's way into the station defaults window: the Setup menu's
// "&Defaults" command.
#include "core/Kestrion.h"

#include "core/startup/SetDef.h"
#include "speech/SpeechState.h"

void Kestrion::buildStationMenus()
{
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
