#pragma once
// Windows of other areas that the entry screen opens; each arrives with its
// own work and says so in its body until then.
#include "core/PlaceholderForm.h"
#include "interchange/MemoF.h"
#include "rig/SetScanF.h"
#include "ui/Controls.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <array>

// The keyer window (Ctrl+K, Ctrl+V).
class KeyScreen : public PlaceholderForm
{
    Q_OBJECT
public:
    KeyScreen() : PlaceholderForm(QStringLiteral("KeyScreen"), QStringLiteral("Keyboard Send")) {}
    // The window's message table (entries 0 to 12) and the send of one
    // entry (arrives with the keyer window; until then nothing is sent).
    std::array<QString, 13> Messages;
    void Sendx(int index) { (void)index; }
};

// The pick list of the current exchange field.
class SelectListF : public PlaceholderForm
{
    Q_OBJECT
public:
    SelectListF() : PlaceholderForm(QStringLiteral("SelectListF"), QStringLiteral("Select List")) {}
};

// "Add Spot": a call to be worked by another station of the network.
class CallForm : public PlaceholderForm
{
    Q_OBJECT
public:
    CallForm() : PlaceholderForm(QStringLiteral("CallForm"), QStringLiteral("Add Spot"))
    {
        Text1 = new QLineEdit(this);
        Text1->setObjectName(QStringLiteral("Text1"));
        Text1->setAccessibleName(QStringLiteral("Call"));
        Body->addWidget(Text1);
        connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_Enter(); });
    }
    QLineEdit* Text1;
    // Stores a spot at the rig's dial for the call typed (RIGform.UpDateCall).
    void Text1_Enter();
};

