#include "cluster/BandWindows.h"

#include "core/StartupState.h"

BandWindow::BandWindow(const QString& name, const QString& caption, Band b) : PlaceholderForm(name, caption), band(b)
{
    AutoRef = new ui::CheckBox(QStringLiteral("Auto Refresh"), this);
    AutoRef->setObjectName(QStringLiteral("AutoRef"));
    Body->addWidget(AutoRef);
    buildSpotLabels();
}

void BandWindow::Form_Activate()
{
    // The 160 m window does not mark itself shown once the program is closing.
    if (band == Band::B160 && ProgramClosing)
        return;
    bandWindowOpen(band) = kTrue;
}

void BandWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    bandWindowOpen(band) = kFalse;
}

void BandWindow::DisplayDX(const QString& text) { (void)text; }

void BandWindow::FindPre(QString& call) { (void)call; }
