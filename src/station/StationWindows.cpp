#include "station/StationWindows.h"

QTCForm::QTCForm() : PlaceholderForm(QStringLiteral("QTCForm"), QStringLiteral("QTC"))
{
    Label4 = new ui::Label(QStringLiteral("5 QTC's available to send"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Body->addWidget(Label4);
}
