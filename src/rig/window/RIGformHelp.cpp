// The rig window's help menu and hint.
#include "rig/window/RIGform.h"

#include "dialogs/HelpForm.h"
#include "rig/window/RigPanel.h"
#include "rig/window/RigPanelRules.h"
#include "ui/Dialogs.h"

#include <QPlainTextEdit>

void RIGform::HP_Click()
{
    HelpForm* help = ui::form<HelpForm>();
    help->HelpText->setPlainText(RigPanelRules::panelHelpText());
    help->Show();
}

void RIGform::Hints_Click()
{
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(RigPanelRules::hintSpeech());
    ui::msgBox(RigPanelRules::hintMessage());
}

// The help videos are listed in the program's video help window.
void RIGform::SV_Click() { ui::form<VideoHelp>()->Show(); }

void RIGform::FTCL_Click() { ui::form<VideoHelp>()->Show(); }
