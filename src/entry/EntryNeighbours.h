#pragma once
// Windows of other areas that the entry screen opens; each arrives with its
// own work and says so in its body until then.
#include "core/PlaceholderForm.h"

#include <QLineEdit>
#include <QPushButton>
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

// The memo of a log record.
class MemoF : public PlaceholderForm
{
    Q_OBJECT
public:
    MemoF() : PlaceholderForm(QStringLiteral("MemoF"), QStringLiteral("Memo")) {}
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
    }
    QLineEdit* Text1;
};

// The band scan window; the rig steps only while Command4 reads "Stop".
class SetScanF : public PlaceholderForm
{
    Q_OBJECT
public:
    SetScanF() : PlaceholderForm(QStringLiteral("SetScanF"), QStringLiteral("Scan"))
    {
        Command4 = new QPushButton(QStringLiteral("Scan"), this);
        Command4->setObjectName(QStringLiteral("Command4"));
        Body->addWidget(Command4);
    }
    QPushButton* Command4;
};
