#include "rig/PortWindows.h"

DebugFormF::DebugFormF() : PlaceholderForm(QStringLiteral("DebugFormF"), QStringLiteral("Port Monitor"))
{
    PTTx = new QFrame(this);
    PTTx->setObjectName(QStringLiteral("PTTx"));
    PTTx->setAccessibleName(QStringLiteral("PTT"));
    PTTx->setFixedSize(16, 16);
    PTTx->setAutoFillBackground(true);
    Body->addWidget(PTTx);
    setPttLamp(false);
}

void DebugFormF::setPttLamp(bool on)
{
    PttLampColor = on ? 255 : 0xC000;
    // The colours are held as 0xBBGGRR numbers.
    QPalette p = PTTx->palette();
    p.setColor(QPalette::Window, QColor(PttLampColor & 0xFF, (PttLampColor >> 8) & 0xFF, (PttLampColor >> 16) & 0xFF));
    PTTx->setPalette(p);
}
