#pragma once
// Sound devices and the level meter.
class QWidget;

namespace SoundMeter {
// Lists the sound output devices and selects the saved one (PgmInIndex). The
// device lists arrive with the sound device dialog; the sound layer already
// plays on the system's default output.
void FillCmbDevices(QWidget* window);
} // namespace SoundMeter
