// The main window's senders and keyer set-up boxes that start-up, the main
// clock and shutdown use. Message sending arrives with the sending work;
// until then the senders send nothing.
#include "core/Kestrion.h"

#include "core/Module.h"

void Kestrion::SendChar1(int16_t speed, int16_t character, int16_t tone, int16_t speaker, int16_t mode, int16_t timing)
{
    if (KeyingLibrarySendChar)
        KeyingLibrarySendChar(speed, character, tone, speaker, mode, timing);
}

void Kestrion::SendFkey(const QString& message) { (void)message; }
void Kestrion::SendBoth(const QString& message) { (void)message; }
void Kestrion::SendRTTYFun(const QString& message) { (void)message; }
void Kestrion::SendVoice(const QString& player, const QString& message)
{
    (void)player;
    (void)message;
}
void Kestrion::SendSynth(QString& message) { (void)message; }
void Kestrion::PracticeMode(const QString& text) { (void)text; }

QByteArray Kestrion::ConvertHex(const QString& hex)
{
    QString h = hex;
    h.remove(u' ');
    if (h.size() == 1)
        h.prepend(u'0');
    QByteArray out;
    for (qsizetype i = 0; i + 1 < h.size(); i += 2)
        out.append(static_cast<char>(h.mid(i, 2).toInt(nullptr, 16)));
    return out;
}

void Kestrion::Practice_Click()
{
    // Ending practice mode arrives with the practice simulator.
}

void Kestrion::QRN_Click()
{
    // Cleared: the practice noise stops.
    if (QRN->Value() == 0)
        if (platform::SoundBuffer* noise = Module1::SoundBufferSlot(4))
            noise->stop();
}

void Kestrion::Paddle_Click()
{
    if (CWKEY->Value() != 1) {
        Paddle->setValue(0);
        SKey->setValue(0);
    }
    if (Paddle->Value() != 1 && SKey->Value() != 1)
        Timer2->setInterval(1000);
    if (Paddle->Value() == 1) {
        Timer1->setEnabled(true);
        SKey->setValue(0);
    } else {
        Timer1->setEnabled(false);
    }
}

void Kestrion::SKey_Click()
{
    if (SKey->Value() != 1)
        return;
    Practice->setValue(0);
    QRN->setValue(0);
    Paddle->setValue(0);
}

void Kestrion::SpeakerYN_Click()
{
    // The side-tone switch of the keyer arrives with the keyer set-up.
}

void Kestrion::UseP_Click(int index)
{
    if (index == 1)
        Module1::SetTopMost(this, UseP[1]->Value() == 1 ? int16_t(-1) : int16_t(0));
}

void Kestrion::SendF10x() {}
