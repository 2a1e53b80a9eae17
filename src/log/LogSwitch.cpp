#include "log/LogSwitch.h"

namespace logswitch {

QString prevSetup(const StationSetup& setup)
{
    auto flag = [](bool on) { return on ? u'1' : u'0'; };
    QString text;
    text += flag(setup.digitalWindow);
    for (bool shown : setup.bandWindows)
        text += flag(shown);
    text += flag(setup.cluster1);
    text += flag(setup.cluster2);
    text += (setup.redRigSlot >= 1 && setup.redRigSlot <= 7) ? QString::number(setup.redRigSlot) : QStringLiteral("8");

    static const std::pair<const char*, char> modes[] = {{"CW", '1'}, {"USB", '2'}, {"LSB", '3'}, {"AM", '4'}, {"RTTY", '5'}};
    QChar mode = u'0';
    for (const auto& [caption, code] : modes)
        if (setup.modeCaption.trimmed() == QLatin1String(caption))
            mode = QLatin1Char(code);
    text += mode;

    static const std::pair<const char*, char> bandCodes[] = {{"10", '1'}, {"12", '2'},  {"15", '3'},  {"17", '4'},
                                                             {"20", '5'}, {"30", '6'},  {"40", '7'},  {"60", '8'},
                                                             {"2", '9'},  {"6", 'A'},   {"440", 'B'}, {"35", 'C'},
                                                             {"220", 'D'}, {"160", 'E'}};
    for (const auto& [band, code] : bandCodes)
        if (setup.bandCode.trimmed() == QLatin1String(band))
            text += QLatin1Char(code);
    return text;
}

std::optional<QString> lockFolderOf(const QString& logText)
{
    const qsizetype at = std::max(logText.lastIndexOf(u'\\'), logText.lastIndexOf(u'/'));
    if (at < 0)
        return std::nullopt;
    return logText.left(at + 1);
}

} // namespace logswitch
