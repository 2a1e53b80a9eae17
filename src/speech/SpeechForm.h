#pragma once
// The voice command window. Recognition and the command table arrive with
// voice recognition; until then nothing listens, so the stop button stays
// disabled and starting or stopping listening does nothing.
#include "ui/Form.h"

#include <QPushButton>

class SpeechForm : public ui::Form
{
    Q_OBJECT
public:
    SpeechForm();

    void StartListening();
    void StopListening();
    // Acts on the latest recognition, RecoText.
    void RecoIt();

    QPushButton* BtnStart;
    // Enabled exactly while recognition listens.
    QPushButton* BtnStop;
};
