#include "station/StationWindows.h"

AntContF::AntContF() : PlaceholderForm(QStringLiteral("AntContF"), QStringLiteral("Antenna Control"))
{
    auto box = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(QString::fromLatin1(name));
        edit->hide();
        return edit;
    };
    Rport = box("Rport");
    Rspeed = box("Rspeed");
    Rstart = box("Rstart");
    Rstop = box("Rstop");
    PPort = box("PPort");
    IBearing = new QLineEdit(this);
    IBearing->setObjectName(QStringLiteral("IBearing"));
    IBearing->setAccessibleName(QStringLiteral("Bearing"));
    Body->addWidget(IBearing);
    LastBearing = new QLabel(this);
    LastBearing->setObjectName(QStringLiteral("LastBearing"));
    Body->addWidget(LastBearing);
}

void AntContF::SendIt() {}
