#include "decoder/Kestrion.h"

namespace quenodel {

Kestrion::Kestrion() { setObjectName(QStringLiteral("Kestrion")); }

void Kestrion::OpenPort(double port) { commPort_ = static_cast<int>(port); }

void Kestrion::SendChar1(double, double, double, double, double, double) {}

} // namespace quenodel
