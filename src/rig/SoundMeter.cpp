#include "rig/SoundMeter.h"

namespace SoundMeter {
void FillCmbDevices(QWidget* window) { (void)window; }
} // namespace SoundMeter
