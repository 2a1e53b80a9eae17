#pragma once
// The antenna control window, the QTC window and the automatic ADIF import.
#include "core/PlaceholderForm.h"
#include "station/QTCForm.h"
#include "ui/Controls.h"

#include <QLineEdit>
#include <array>

class AntContF : public PlaceholderForm
{
    Q_OBJECT
public:
    AntContF();
    // The rotator's serial port ("0" none), its speed, start and stop bits,
    // and the parallel port of the beverage relays ("1" LPT1, "2" LPT2); the
    // configuration window writes them.
    QLineEdit* Rport;
    QLineEdit* Rspeed;
    QLineEdit* Rstart;
    QLineEdit* Rstop;
    QLineEdit* PPort;
    // The heading a band window or the look-up hands over, the last heading
    // turned to, and the turn to the bearing box's heading (the rotator
    // itself comes with the antenna window).
    QLineEdit* IBearing;
    QLabel* LastBearing;
    void SendIt();
};

class AutoADIFImport : public PlaceholderForm
{
    Q_OBJECT
public:
    AutoADIFImport() : PlaceholderForm(QStringLiteral("AutoADIFImport"), QStringLiteral("Auto ADIF Import")) {}
};
