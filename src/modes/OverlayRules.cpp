#include "modes/OverlayRules.h"

#include "platform/Convert.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace overlay {

QString blankForm(double value) { return conv::Str(value); }

QString plainForm(double value) { return conv::Str(value).trimmed(); }

const QStringList& rewriteOrder()
{
    static const QStringList keys = {
        QStringLiteral("PONTNAME="),  QStringLiteral("PONTCOLOR="), QStringLiteral("PONTTRANS="),
        QStringLiteral("PONTSIZE="),  QStringLiteral("PONTTOP="),   QStringLiteral("PONTLEFT="),
        QStringLiteral("PONTIMAGE="), QStringLiteral("P1ONTNAME="), QStringLiteral("P1ONTSIZE="),
        QStringLiteral("P1ONTTOP="),  QStringLiteral("P1ONTLEFT="), QStringLiteral("P1ONTCOLOR=")};
    return keys;
}

const QStringList& appendOrder()
{
    static const QStringList keys = {
        QStringLiteral("PONTNAME="),  QStringLiteral("PONTSIZE="),  QStringLiteral("PONTTRANS="),
        QStringLiteral("PONTTOP="),   QStringLiteral("PONTIMAGE="), QStringLiteral("PONTLEFT="),
        QStringLiteral("PONTCOLOR="), QStringLiteral("P1ONTNAME="), QStringLiteral("P1ONTSIZE="),
        QStringLiteral("P1ONTTOP="),  QStringLiteral("P1ONTLEFT="), QStringLiteral("P1ONTCOLOR=")};
    return keys;
}

QString settingsLine(const QString& key, const EditorState& s, bool appended)
{
    auto size = [&](double v) { return appended ? plainForm(v) : blankForm(v); };
    QString value;
    if (key == QLatin1String("PONTNAME="))
        value = s.font1;
    else if (key == QLatin1String("PONTCOLOR="))
        value = blankForm(double(s.colour1));
    else if (key == QLatin1String("PONTTRANS="))
        value = s.transparent ? QStringLiteral("YES") : QStringLiteral("NO");
    else if (key == QLatin1String("PONTSIZE="))
        value = size(s.size1);
    else if (key == QLatin1String("PONTTOP="))
        value = blankForm(s.top1);
    else if (key == QLatin1String("PONTLEFT="))
        value = blankForm(s.left1);
    else if (key == QLatin1String("PONTIMAGE="))
        value = s.image;
    else if (key == QLatin1String("P1ONTNAME="))
        value = s.font2;
    else if (key == QLatin1String("P1ONTSIZE="))
        value = size(s.size2);
    else if (key == QLatin1String("P1ONTTOP="))
        value = blankForm(s.top2);
    else if (key == QLatin1String("P1ONTLEFT="))
        value = blankForm(s.left2);
    else if (key == QLatin1String("P1ONTCOLOR="))
        value = blankForm(double(s.colour2));
    return key + value;
}

void rewriteRules(const EditorState& state, std::vector<settings::LineRule>& rules,
                  std::vector<settings::AppendLine>& appends)
{
    for (const QString& key : rewriteOrder()) {
        const QString line = settingsLine(key, state, false);
        rules.push_back({{}, [line](const QString&) { return line; }, false, key, key});
    }
    for (const QString& key : appendOrder()) {
        const QString line = settingsLine(key, state, true);
        appends.push_back({key, [line] { return line; }});
    }
}

int topOr(const QString& text, int fallback)
{
    const double v = conv::Val(text);
    return v >= kTopMin && v <= kTopMax ? int(v) : fallback;
}

int leftOr(const QString& text, int fallback)
{
    const double v = conv::Val(text);
    return v >= kLeftMin && v <= kLeftMax ? int(v) : fallback;
}

int clampTop(int top) { return top > kTopMax ? kTopMax : top < kTopMin ? kTopMin : top; }

int clampLeft(int left) { return left < kLeftMin ? kLeftMin : left > kLeftMax ? kLeftMax : left; }

int boxHeight(double points)
{
    if (!(points > 0))
        return 0;
    points = std::min(points, kMaxFontPoints);
    return int(std::lround((points > 12 ? 60 : 30) * points));
}

LineFit fitLine1(int windowWidth, int left, int width, int measuredWidth, int measuredHeight)
{
    LineFit f;
    f.width = windowWidth - 2 * left > 10 ? windowWidth - 2 * left : width;
    if (f.width <= 0)
        return f;
    const int rows = measuredWidth / f.width + 1;
    f.height = rows * measuredHeight;
    f.ok = true;
    return f;
}

QColor toColour(qint64 number, const QColor& systemColour)
{
    if (number < 0)
        return systemColour;
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

qint64 colourNumber(double value)
{
    if (!(value >= -2147483648.0 && value < 4294967296.0))
        return 0;
    return qint64(std::nearbyint(value));
}

qint64 toNumber(const QColor& c) { return c.red() + 256 * c.green() + 65536 * qint64(c.blue()); }

QString practicePicture(double random01)
{
    const int r = int(std::nearbyint(random01 * 6 + 1)); // halves to even
    if (r == 2 || r == 5)
        return QStringLiteral("him1.jpg");
    if (r == 3 || r == 6)
        return QStringLiteral("him2.jpg");
    return QStringLiteral("him.jpg");
}

bool acceptedPicture(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile() && !QImageReader::imageFormat(path).isEmpty();
}

QString pictureFilter()
{
    return QStringLiteral("Picture files (*.bmp *.jpg *.jpeg *.png *.gif *.BMP *.JPG *.JPEG *.PNG *.GIF)");
}

QString savedPictureName(const QDateTime& when, const QString& timeFormat, const QString& dateFormat)
{
    QString s = when.time().toString(timeFormat).trimmed() + when.date().toString(dateFormat);
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char(':'));
    s.remove(QLatin1Char('/'));
    return s + QStringLiteral(".BMP");
}

QString uniqueName(const QString& name, const std::function<bool(const QString&)>& exists)
{
    if (!exists(name))
        return name;
    const QString stem = name.left(name.size() - 4);
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral("_%1.BMP").arg(n);
        if (!exists(candidate))
            return candidate;
    }
}

QString editorHelp()
{
    return QStringLiteral(
               "First RIGHT click on one of the 'A' boxes to set the cursor to that font. Next select the font to be used at that position. ") +
           QStringLiteral(
               "and then select the color of the font. All of this info will be saved in the selecte box and the character in the box ") +
           QStringLiteral(
               "will change to that font and color. During an exchange you easily change the font of the transmitted text by clicking ") +
           QStringLiteral(
               "one of these boxes. The same goes for the text at the bottom of the screen. For this text use the right button for ") +
           QStringLiteral("font and color. You can position the text at the top and bottom by click, hold and dragging the text.");
}

QString quickHelp()
{
    static const char* lines[] = {
        "Sync/Rx/Tx tabs - select rcv/xmit window",
        "Rx and Tx dropdown - select mode",
        "RX button - click to rcv",
        "TX button - click to xmit ",
        "Copy - copy JPG to window ",
        "Save - save received picture ",
        "Tune - send signal to tune xmtr ",
        "Paste - past copied jpg ",
        "load - load JPG from file ",
        "Send text with picture - the text that was entered in text box to ",
        "                         right will be xmited with the picture ",
        "Clear - clear send text box ",
        "Pic1,2,3 - left click to move to xmit box or right click to load JPG ",
        "To use a virtual audio cable select options, setup sstv engine, click on misc tab, then select 'sc_select' in the Device ID box"};
    QStringList l;
    for (const char* s : lines)
        l << QLatin1String(s);
    return l.join(QLatin1Char('\n'));
}

} // namespace overlay
