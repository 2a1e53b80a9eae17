#pragma once
// The two DX cluster terminals. Built by the cluster work; for now they hold
// what start-up and shutdown touch.
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

class CommForm : public PlaceholderForm
{
    Q_OBJECT
public:
    CommForm();
    // The connection and log-in timer.
    ui::Timer* Timer1;
};

class commformxx : public PlaceholderForm
{
    Q_OBJECT
public:
    commformxx() : PlaceholderForm(QStringLiteral("commformxx"), QStringLiteral("Packet or Telnet 2")) {}
};
