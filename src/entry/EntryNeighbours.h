#pragma once
// Windows of other areas that the entry screen opens; each arrives with its
// own work and says so in its body until then.
#include "core/PlaceholderForm.h"
#include "dialogs/SelectListF.h"
#include "entry/CallForm.h"
#include "interchange/MemoF.h"
#include "rig/scan/SetScanF.h"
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
    // The function-key buttons (their captions are the keys' titles).
    std::array<QPushButton*, 12> Command2{};
};


