#pragma once
// The voice keyer window. Built by the keyer work; for now it takes the stop
// command of its player.
#include "core/PlaceholderForm.h"

class VoiceKey : public PlaceholderForm
{
    Q_OBJECT
public:
    VoiceKey() : PlaceholderForm(QStringLiteral("VoiceKey"), QStringLiteral("Voice Keyer")) {}
    // A command to the window's player ("stop").
    void MMControl1_Command(const QString& command) { (void)command; }
};
