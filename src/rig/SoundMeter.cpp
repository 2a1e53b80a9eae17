#include "rig/SoundMeter.h"

#include "rig/RigState.h"

namespace SoundMeter {
void FillCmbDevices(QWidget* window) { (void)window; }

std::optional<QByteArray> HexToBytes(QString& text, const QString& rigType)
{
    if (rigType.toUpper() == QLatin1String("KENWOOD"))
        return text.toLatin1();
    if (text.contains(u'.') || text.contains(u';'))
        return std::nullopt;
    QString hex = text.trimmed();
    hex.remove(u' ');
    // An odd count of digits takes its missing leading zero ("168" is 01 68).
    if (hex.size() % 2 == 1)
        hex.prepend(u'0');
    text = hex;
    QByteArray out;
    for (qsizetype at = hex.size() - 2; at >= 0; at -= 2) {
        bool ok = false;
        const int v = hex.mid(at, 2).toInt(&ok, 16);
        if (!ok || hex.mid(at, 2).contains(u'+') || hex.mid(at, 2).contains(u'-'))
            return std::nullopt;
        out.append(static_cast<char>(v));
    }
    if (hex.isEmpty())
        return std::nullopt;
    return out;
}

std::optional<QByteArray> HexToBytes(QString& text) { return HexToBytes(text, RigDef.RigType); }
} // namespace SoundMeter
