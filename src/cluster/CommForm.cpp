#include "cluster/CommForm.h"

void TerminalPanes::build(QWidget* owner, QVBoxLayout* body)
{
    PacketRCV = new QPlainTextEdit(owner);
    PacketRCV->setObjectName(QStringLiteral("PacketRCV"));
    PacketRCV->setAccessibleName(QStringLiteral("Received"));
    PacketRCV->setReadOnly(true);
    Packetxmt = new QPlainTextEdit(owner);
    Packetxmt->setObjectName(QStringLiteral("Packetxmt"));
    Packetxmt->setAccessibleName(QStringLiteral("Send"));
    body->addWidget(PacketRCV, 3);
    body->addWidget(Packetxmt, 1);
}

CommForm::CommForm() : PlaceholderForm(QStringLiteral("CommForm"), QStringLiteral("Packet or Telnet"))
{
    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    build(this, Body);
}
