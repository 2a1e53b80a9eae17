#pragma once
// The texts that the contest editor's "Quick Help", "Samples" and "DB
// Assignments" buttons show, by the button's name; lines joined by a line
// feed.
#include <QString>
#include <QStringList>

namespace contest {

// The message of a button ("Command7" ...); empty for a button without one.
QString helpText(const QString& button);
// Whether the message is also put into the speak box.
bool helpAnnounced(const QString& button);
// The Cabrillo contest identifiers the sample names, in its order.
QStringList contestIdentifiers();
// The sample of Cabrillo contest identifiers: one line, ", " between them,
// a blank only after CQ-160-SSB, " or " before the last.
QString contestIdentifierSample();

} // namespace contest
