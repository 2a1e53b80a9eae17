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

QString wordAt(const std::function<QString()>& text, int caret, const std::function<void()>& turn)
{
    // Positions count from 1 here, as the click's rule counts them.
    int f = 0;
    for (int pos = caret - 1; pos >= 1; --pos) {
        turn();
        const QString t = text();
        if (pos <= t.size() && isSeparator(t[pos - 1])) {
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
        if (isSeparator(t[pos - 1])) {
            e = pos;
            break;
        }
    }
    return trimSeparators(text().mid(f - 1, e - f));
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
