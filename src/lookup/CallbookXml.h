#pragma once
// The callbook XML service's answer to a call-sign query, as the main
// window's look-up reads it: the nodes it knows, found anywhere in the
// answer by their names (case as the service writes them), the look-up box's
// summary built from them, and the address of the query itself.
#include "entry/MainWindowState.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace callbookxml {

// What one answer holds: the text of the first element of each name (an
// answer that stops being well-formed XML keeps what came before the fault).
struct Answer
{
    QHash<QString, QString> nodes;

    bool has(const QString& name) const { return nodes.contains(name); }
    QString text(const QString& name) const { return nodes.value(name); }
    // The station was found: a "call" node.
    bool found() const { return has(QStringLiteral("call")); }
    // The service answered with an error, and it is not "not found" (an
    // expired or wrong key, a service fault).
    bool keyRefused() const;
    // The service answered that it holds no such call.
    bool notFound() const;
};

Answer readAnswer(const QByteArray& xml);

// The look-up box's text for the call as shown and the answer: the call
// upper-cased and three blanks, then node by node the name, address,
// licence and further lines (CR LF line ends).
QString summary(const QString& shownCall, const Answer& answer);

// Copies each node the answer holds into its field of the call-book entry;
// fields whose node is missing keep their value.
void fill(const Answer& answer, CallbookEntryFields& entry);

// The query for one call: the service's scheme and host, then
// "/xml/current/?s=" + key + ";callsign=" + the call percent-encoded where
// it holds characters other than letters, digits and "/".
QString queryAddress(const QString& service, const QString& key, const QString& call);

} // namespace callbookxml
