#include "contest/definitions/ContestNameChoice.h"

namespace contestname {

Choice choose(const QString& typed, const QStringList& contests)
{
    Choice c;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return c;
    for (const QString& name : contests) {
        if (name.trimmed().compare(text, Qt::CaseInsensitive) == 0) {
            c.kind = Choice::Kind::Named;
            c.contest = name;
            c.begun.clear();
            return c;
        }
        if (name.trimmed().startsWith(text, Qt::CaseInsensitive))
            c.begun << name;
    }
    if (c.begun.size() == 1) {
        c.kind = Choice::Kind::Begun;
        c.contest = c.begun.takeFirst();
    } else if (c.begun.size() > 1) {
        c.kind = Choice::Kind::Several;
    }
    return c;
}

QString refusal(const QString& typed, const Choice& choice)
{
    const QString text = typed.trimmed();
    switch (choice.kind) {
    case Choice::Kind::Named:
    case Choice::Kind::Begun:
        return {};
    case Choice::Kind::Several: {
        constexpr qsizetype kNamed = 8;
        QString names = choice.begun.mid(0, kNamed).join(QStringLiteral(", "));
        if (choice.begun.size() > kNamed)
            names += QStringLiteral(" and %1 more").arg(choice.begun.size() - kNamed);
        return QStringLiteral("\"%1\" begins the names of %2 contests: %3. Type more of the name, or pick the "
                              "contest from the list.")
            .arg(text)
            .arg(choice.begun.size())
            .arg(names);
    }
    case Choice::Kind::None:
        break;
    }
    if (text.isEmpty())
        return QStringLiteral("Pick the contest from the list.");
    return QStringLiteral("No contest is named \"%1\". Type its name or the beginning of it, or pick the contest "
                          "from the list.")
        .arg(text);
}

} // namespace contestname
