#include "log/LogSwitch.h"

namespace logswitch {

namespace {

// FM and 80 m came last: their codes follow the others, which keep theirs.
const std::pair<const char*, char> modeCodes[] = {{"CW", '1'}, {"USB", '2'},  {"LSB", '3'},
                                                  {"AM", '4'}, {"RTTY", '5'}, {"FM", '6'}};
const std::pair<const char*, char> bandCodes[] = {{"10", '1'},  {"12", '2'},  {"15", '3'},  {"17", '4'},
                                                  {"20", '5'},  {"30", '6'},  {"40", '7'},  {"60", '8'},
                                                  {"2", '9'},   {"6", 'A'},   {"440", 'B'}, {"35", 'C'},
                                                  {"220", 'D'}, {"160", 'E'}, {"80", 'F'}};

} // namespace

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

    QChar mode = u'0';
    for (const auto& [caption, code] : modeCodes)
        if (setup.modeCaption.trimmed() == QLatin1String(caption))
            mode = QLatin1Char(code);
    text += mode;

    for (const auto& [band, code] : bandCodes)
        if (setup.bandCode.trimmed() == QLatin1String(band))
            text += QLatin1Char(code);
    return text;
}

SetupRestore readPrevSetup(const QString& text)
{
    SetupRestore r;
    for (qsizetype i = 0; i < 13 && i < text.size(); ++i)
        r.windows[size_t(i)] = text[i] == u'1';
    if (text.size() > 13 && text[13] >= u'1' && text[13] <= u'8')
        r.rigSlot = text[13].unicode() - u'0';
    if (text.size() > 14)
        for (const auto& [caption, code] : modeCodes)
            if (text[14] == QLatin1Char(code))
                r.modeCaption = QString::fromLatin1(caption);
    if (text.size() > 15)
        for (const auto& [band, code] : bandCodes)
            if (text[15] == QLatin1Char(code))
                r.band = QString::fromLatin1(band);
    return r;
}

std::optional<QString> lockFolderOf(const QString& logText)
{
    const qsizetype at = std::max(logText.lastIndexOf(u'\\'), logText.lastIndexOf(u'/'));
    if (at < 0)
        return std::nullopt;
    return logText.left(at + 1);
}

QString cannotOpenMessage(const QString& chosen, const QString& reason, const QString& staying, bool diskFull)
{
    QString text = QStringLiteral("The log ") + chosen + QStringLiteral(" could not be opened: ") + reason.trimmed();
    if (!text.endsWith(u'.'))
        text += u'.';
    if (diskFull)
        text += QStringLiteral(" The disk that holds it is full.");
    text += staying.isEmpty() ? QStringLiteral(" No log is open.")
                              : QStringLiteral(" The log ") + staying
                                    + QStringLiteral(" stays open, with every contact it holds; QVK goes on with it.");
    text += diskFull ? QStringLiteral(" Make room on that disk, then choose the log again.")
                     : QStringLiteral(" Check that the file can be read and written, then choose the log again.");
    return text;
}

} // namespace logswitch
