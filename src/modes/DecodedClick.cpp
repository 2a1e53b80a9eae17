#include "modes/DecodedClick.h"

namespace decodedclick {

namespace {

bool isSeparator(QChar c) { return c == u' ' || c == u'\n'; }

QString trimSeparators(const QString& s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && isSeparator(s[from]))
        ++from;
    while (to > from && isSeparator(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

} // namespace

namespace {

// The raw word of a click: from the nearest separator left of the caret (the
// character just left of it not tested; that separator included) to the
// next separator after it (not included). Nothing when there is no
// separator before the caret.
QString scanWord(const std::function<QString()>& text, int caret, const std::function<void()>& turn,
                 bool (*separator)(QChar))
{
    // Positions count from 1 here, as the click's rule counts them.
    int f = 0;
    for (int pos = caret - 1; pos >= 1; --pos) {
        turn();
        const QString t = text();
        if (pos <= t.size() && separator(t[pos - 1])) {
            f = pos;
            break;
        }
    }
    if (f == 0)
        return {};
    int e = 0;
    for (int pos = f + 2;; ++pos) {
        turn();
        const QString t = text();
        if (pos > t.size()) {
            e = static_cast<int>(t.size()) + 1;
            break;
        }
        if (separator(t[pos - 1])) {
            e = pos;
            break;
        }
    }
    return text().mid(f - 1, e - f);
}

bool isDigitalSeparator(QChar c) { return c == u' ' || c == u'\n' || c == u'-'; }

} // namespace

QString wordAt(const std::function<QString()>& text, int caret, const std::function<void()>& turn)
{
    return trimSeparators(scanWord(text, caret, turn, isSeparator));
}

QString receivedWordAt(const std::function<QString()>& text, int caret, const std::function<void()>& turn)
{
    QString word = scanWord(text, caret, turn, isDigitalSeparator);
    if (word.startsWith(u'\n'))
        word.remove(0, 1);
    if (word.endsWith(u'\r'))
        word.chop(1);
    while (word.startsWith(u' '))
        word.remove(0, 1);
    while (word.endsWith(u' '))
        word.chop(1);
    if (word.startsWith(u'-'))
        word = word.mid(1, 128);
    return word;
}

bool isQtcLine(const QString& word) { return word.count(u'-') == 2; }

int qtcRow(int digiTarget, const std::function<bool(int row)>& timeFilled)
{
    if (digiTarget >= 7 && digiTarget <= 16 && !timeFilled(digiTarget - 7))
        return digiTarget - 7;
    for (int r = 9; r >= 0; --r)
        if (timeFilled(r))
            return r < 9 ? r + 1 : 9;
    return -1;
}

Route routeFor(int digiTarget, const std::function<bool(Field)>& visible)
{
    auto onOrStay = [&](Field next, Field self) { return Place{visible(next) ? next : self, 0}; };
    switch (digiTarget) {
    case 1: return {{Field::Call, 0}, {Field::Call, 0}};
    case 2: return {{Field::Col7, 0}, onOrStay(Field::Col10, Field::Col7)};
    case 3: return {{Field::Col10, 0}, onOrStay(Field::Col11, Field::Col10)};
    case 4: return {{Field::Col11, 0}, onOrStay(Field::Col12, Field::Col11)};
    case 5: return {{Field::Col12, 0}, {Field::Col12, 0}};
    case 6: return {{Field::QtcHeader, 0}, {Field::QtcTime, 0}};
    default: break;
    }
    if (digiTarget >= 7 && digiTarget <= 16)
        return {{Field::QtcTime, digiTarget - 7}, {Field::QtcCall, digiTarget - 7}};
    if (digiTarget >= 17 && digiTarget <= 26)
        return {{Field::QtcCall, digiTarget - 17}, {Field::QtcNumber, digiTarget - 17}};
    if (digiTarget >= 27 && digiTarget <= 35)
        return {{Field::QtcNumber, digiTarget - 27}, {Field::QtcTime, digiTarget - 26}};
    if (digiTarget == 36)
        return {{Field::QtcNumber, 9}, {}};
    return {};
}

} // namespace decodedclick
