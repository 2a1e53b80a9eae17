#pragma once
// Program-wide values of the speech output.
#include <QString>
#include <cstdint>

// Speech support on: every message is also written to the speak box.
inline int16_t SpeechOn = 0;
// The speech setting of the settings file (VISUALLY IMPARED=YES).
inline int16_t SpeechSetting = 0;
// Voice recognition on.
inline int16_t VoiceRecOn = 0;
// The speech window's next tick speaks the clipboard even when unchanged.
inline int16_t ClipboardReread = 0;
// The latest recognised text.
inline QString RecoText;
// The operator was told that no voice could be made (said once a run).
inline int16_t NoVoiceTold = 0;

// The program's start is running: what it sets by itself (sliders, pages,
// previous contacts) is not said, as an operator's change would be; its
// messages still are.
inline int16_t StartSpeechHeld = 0;

// Writes the text into the speak box TTSSetup.SPKBX while SpeechOn is set
// (and the start does not hold the echoes).
void SpeechEcho(const QString& text);
