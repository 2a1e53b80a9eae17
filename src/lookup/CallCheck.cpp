#include "lookup/CallCheck.h"

#include <QStringList>

namespace callcheck {

namespace {

constexpr qsizetype MaxLength = 20;

bool isLetter(QChar c) { return c >= u'A' && c <= u'Z'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool hasLetterAndDigit(const QString& part)
{
    bool letter = false, digit = false;
    for (QChar c : part) {
        letter = letter || isLetter(c);
        digit = digit || isDigit(c);
    }
    return letter && digit;
}

} // namespace

QString problem(const QString& typed)
{
    const QString call = typed.trimmed().toUpper();
    if (call.isEmpty())
        return QStringLiteral("there is no call");
    if (call.size() > MaxLength)
        return QStringLiteral("it has %1 characters, more than a call sign has (%2)").arg(call.size()).arg(MaxLength);
    QString others;
    for (QChar c : call)
        if (!isLetter(c) && !isDigit(c) && c != u'/' && !others.contains(c))
            others += c;
    if (!others.isEmpty()) {
        QStringList shown;
        for (QChar c : others)
            shown << (c.isPrint() && !c.isSpace() ? QString(c) : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper());
        return QStringLiteral("%1 %2 no call-sign character%3 (only A to Z, 0 to 9 and /)")
            .arg(shown.join(QStringLiteral(" ")), shown.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                 shown.size() == 1 ? QString() : QStringLiteral("s"));
    }
    const QStringList parts = call.split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty())
            return QStringLiteral("a \"/\" stands at its start, its end or beside another");
    // The main part is the longest; a prefix or a suffix such as /P or /QRP
    // needs no digit of its own.
    QString main;
    for (const QString& part : parts)
        if (part.size() > main.size())
            main = part;
    if (main.size() < 3 || !hasLetterAndDigit(main))
        return QStringLiteral("a call sign has at least one letter and one digit");
    return {};
}

QString refusal(const QString& call, const QString& problem)
{
    return QStringLiteral("\"%1\" is not a call sign: %2. The contact was not logged; correct the call and log it "
                          "again.")
        .arg(call.trimmed(), problem);
}

} // namespace callcheck
