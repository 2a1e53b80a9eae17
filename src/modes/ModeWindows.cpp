#include "modes/ModeWindows.h"

#include "core/startup/StartupState.h"
#include "modes/ModesState.h"

#include <QMenu>
#include <QMenuBar>

void QVKVARIF::Form_Activate() { VariWindowShown = kTrue; }
void QVKVARIF::Form_Unload(int&) { VariWindowShown = kFalse; }

QVKVARIF::QVKVARIF() : PlaceholderForm(QStringLiteral("QVKVARIF"), QStringLiteral("PSK and RTTY"))
{
    auto* bar = new QMenuBar(this);
    QMenu* remote = bar->addMenu(QStringLiteral("Remote Sound"));
    remote->setObjectName(QStringLiteral("mnuRemoteSound"));
    auto item = [remote](const QString& name, const QString& caption) {
        QAction* a = remote->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        return a;
    };
    RDEFAULT = item(QStringLiteral("RDEFAULT"), QStringLiteral("Default"));
    for (size_t n = 0; n < RTXS.size(); ++n)
        RTXS[n] = item(QStringLiteral("RTXS%1").arg(n), QStringLiteral("Device %1").arg(n + 1));
    Body->setMenuBar(bar);
    RxWindow[0] = new QPlainTextEdit(this);
    RxWindow[0]->setObjectName(QStringLiteral("RxWindow0"));
    RxWindow[0]->setAccessibleName(QStringLiteral("Received text"));
    RxWindow[0]->setReadOnly(true);
    Body->addWidget(RxWindow[0]);
}

MixerWin::MixerWin() : PlaceholderForm(QStringLiteral("MixerWin"), QStringLiteral("Mixer"))
{
    cboDev = new ui::ComboBox(this);
    cboDev->setObjectName(QStringLiteral("cboDev"));
    cboDev->setAccessibleName(QStringLiteral("Mixer device"));
    Body->addWidget(cboDev);
}
