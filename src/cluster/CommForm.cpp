#include "cluster/CommForm.h"

CommForm::CommForm() : PlaceholderForm(QStringLiteral("CommForm"), QStringLiteral("Packet or Telnet"))
{
    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}
