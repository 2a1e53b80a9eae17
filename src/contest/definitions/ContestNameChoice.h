#pragma once
// What a contest name the operator typed (into New Contest's list or the
// main window's Contest box) names among the contests of the list: the
// contest of that name (letter case aside), the one contest whose name
// begins so ("ARRL Ten" for "ARRL Ten Meter Contest"), several, or none.
// Only a name that leads to one contest chooses it; the windows tell the
// operator otherwise and choose nothing.
#include <QString>
#include <QStringList>

namespace contestname {

struct Choice
{
    enum class Kind
    {
        Named, // the whole name typed
        Begun, // the beginning of one contest's name typed
        Several, // the beginning of several contests' names typed
        None,  // no contest's name, nor the beginning of one (or nothing typed)
    };
    Kind kind = Kind::None;
    // Named and Begun: the contest as the list spells it.
    QString contest;
    // Several: the contests whose names begin so, in the list's order.
    QStringList begun;
    bool chosen() const { return kind == Kind::Named || kind == Kind::Begun; }
};

// The typed text, blanks around it aside, among the list's names.
Choice choose(const QString& typed, const QStringList& contests);

// What the operator is told of a typed text that chooses no contest: the
// contests it begins (at most eight named), or that no contest has that
// name; empty for a text that chooses one.
QString refusal(const QString& typed, const Choice& choice);

} // namespace contestname
