#include "speech/SpeechForm.h"

#include <QHBoxLayout>

SpeechForm::SpeechForm()
{
    setObjectName(QStringLiteral("SpeechForm"));
    BtnStart = new QPushButton(QStringLiteral("Start Recognition"), this);
    BtnStart->setObjectName(QStringLiteral("BtnStart"));
    BtnStart->setAccessibleName(BtnStart->text());
    BtnStop = new QPushButton(QStringLiteral("Stop Recognition"), this);
    BtnStop->setObjectName(QStringLiteral("BtnStop"));
    BtnStop->setAccessibleName(BtnStop->text());
    BtnStop->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BtnStart);
    layout->addWidget(BtnStop);
}

// Recognition is not there yet: there is no listening to start or stop.
void SpeechForm::StartListening() {}
void SpeechForm::StopListening() {}

// The voice-command handling arrives with the command table; until then a
// recognition is not acted on.
void SpeechForm::RecoIt() {}
