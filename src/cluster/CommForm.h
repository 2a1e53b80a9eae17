#pragma once
// The two DX cluster terminals. Built by the cluster work; for now they hold
// what start-up, shutdown and the colour windows touch.
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

#include <QPlainTextEdit>

// The typing (transmit) pane and the receive pane of a terminal; the colour
// windows set their back and text colours.
struct TerminalPanes
{
    QPlainTextEdit* Packetxmt = nullptr;
    QPlainTextEdit* PacketRCV = nullptr;
    void build(QWidget* owner, QVBoxLayout* body);
};

class CommForm : public PlaceholderForm, public TerminalPanes
{
    Q_OBJECT
public:
    CommForm();
    // The connection and log-in timer.
    ui::Timer* Timer1;
};

class commformxx : public PlaceholderForm, public TerminalPanes
{
    Q_OBJECT
public:
    commformxx() : PlaceholderForm(QStringLiteral("commformxx"), QStringLiteral("Packet or Telnet 2"))
    {
        build(this, Body);
    }
};
