#include "rig/RIGform.h"

#include "rig/LDisplay.h"

RIGform::RIGform() : PlaceholderForm(QStringLiteral("RIGform"), QStringLiteral("Rig Control"))
{
    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    RIGGMT = new ui::Label(this);
    RIGGMT->setObjectName(QStringLiteral("RIGGMT"));
    RIGGMT->setAccessibleName(QStringLiteral("UTC"));
    Body->addWidget(RIGGMT);
    XmitDot1 = new QFrame(this);
    XmitDot1->setObjectName(QStringLiteral("XmitDot1"));
    XmitDot1->setAccessibleName(QStringLiteral("Transmitting"));
    XmitDot1->setFixedSize(12, 12);
    XmitDot1->setStyleSheet(QStringLiteral("background: red; border-radius: 6px;"));
    XmitDot1->hide();
    Body->addWidget(XmitDot1);
    Rport = new QLineEdit(QStringLiteral("0"), this);
    Rport->setObjectName(QStringLiteral("Rport"));
    Rport->setAccessibleName(QStringLiteral("Rig port"));
    Rport->hide();
    connect(RIGGMT, &ui::Label::Change, this, &RIGform::RIGGMT_Change);
}

void RIGform::RIGGMT_Change()
{
    // Polling the rig arrives with rig control.
}

void RIGform::DispLarge(const QString& text)
{
    if (text != QLatin1String(" "))
        return;
    ui::form<LDisplay>()->Show();
}
