#include "rig/setup/RigFieldRules.h"

namespace rigfields {

QString sliderCaption(const QString& description)
{
    const QString t = description.trimmed();
    if (t.size() <= 1 || t == QLatin1String("N/A"))
        return QStringLiteral("na");
    const qsizetype blank = t.indexOf(u' ');
    const QString letters = blank >= 0 ? QString(t[0]) + t[blank + 1] : t.left(2);
    return letters.toLower();
}

SliderLists sliderLists(const QStringList& descriptions)
{
    SliderLists l;
    l.memo3 = QStringLiteral("CW Speed,CW Tone,");
    l.descriptions = QStringLiteral("CW Tone,");
    l.captions = QStringLiteral("tn ");
    for (int i = 0; i < SliderCount - 1; ++i) {
        const QString d = i < descriptions.size() ? descriptions[i] : QString();
        l.memo3 += d + u',';
        l.descriptions += d + u',';
        l.captions += sliderCaption(d) + u' ';
    }
    l.memo3.chop(1);
    l.descriptions.chop(1);
    l.captions.chop(1);
    l.scanCaptions = QStringLiteral("cs ") + l.captions;
    return l;
}

QStringList splitDescriptions(const QString& list) { return list.split(u','); }

} // namespace rigfields
