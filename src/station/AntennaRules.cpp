#include "station/AntennaRules.h"

#include "platform/Convert.h"
#include "rig/scan/SoundMeter.h"

namespace antennactl {

bool bearingAccepted(const QString& text)
{
    if (text.isEmpty())
        return false;
    const double v = conv::Val(text);
    return v >= 0 && v <= 360;
}

Command FormatIt(const QString& templ, const QString& bearing, bool hex, const QString& rigType)
{
    QString b = bearing;
    if (const qsizetype dot = b.indexOf(u'.'); dot >= 0)
        b.truncate(dot);
    b = b.trimmed();
    if (b.size() == 1)
        b.prepend(QStringLiteral("00"));
    else if (b.size() == 2)
        b.prepend(u'0');

    QByteArray value = b.toLatin1();
    if (hex) {
        const double v = conv::Val(b);
        QString digits = QString::number(static_cast<qulonglong>(v < 0 ? 0 : v), 16).toUpper();
        value = SoundMeter::HexToBytes(digits, rigType).value_or(QByteArray());
    }

    const qsizetype at = templ.indexOf(Placeholder);
    if (at < 0)
        return {{}, QStringLiteral("The Comm String holds no ") + Placeholder};
    QByteArray out = templ.left(at).toLatin1();
    out += value;
    out += templ.mid(at + Placeholder.size(), 255).toLatin1();
    return {out, {}};
}

std::vector<int> antennasFor(const std::array<QString, 4>& from, const std::array<QString, 4>& to, double bearing)
{
    std::vector<int> out;
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        if (conv::Val(from[i]) <= bearing && conv::Val(to[i]) >= bearing)
            out.push_back(n);
    }
    return out;
}

QString HexToBin(const QString& hex)
{
    qulonglong value = 0;
    for (const QChar c : hex) {
        const int d = QString(c).toInt(nullptr, 16);
        const bool digit = (c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
        if (!digit)
            return {};
        value = value * 16 + static_cast<qulonglong>(d);
    }
    return QString::number(value, 2);
}

QString bitsOfByte(int byte) { return QString::number(byte & 0xFF, 2).rightJustified(8, u'0'); }

std::array<bool, 4> lampsOf(const QString& bits)
{
    auto at = [&bits](int pos) { return bits.size() >= pos && bits[pos - 1] == u'1'; };
    return {at(6), at(5), at(4), at(3)};
}

} // namespace antennactl
