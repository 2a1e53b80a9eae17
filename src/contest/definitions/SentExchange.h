#pragma once
// The exchange a station sends in a contest, as its messages give it. The
// contest's Cabrillo layout says what the station sent: the used columns
// between the own call ("MyCall") and the worked call ("call"). Each of them
// becomes the message text that sends what the Cabrillo file writes for it:
//
//   hisRST       the report word of the message set ("5NN", "59")
//   NR           "<ZCOUNT>", the serial number of the contact
//   <TAG>        the same tag: the own-station tags (<CQZONE>, <STATE> ...),
//                <SENTn>, <SECTION> and <PREC> expand to the values the
//                Cabrillo writer uses (sending/MessageTags.h)
//   <PREC>       "<PREC> <MYCALL>": the Sweepstakes exchange sends the own
//                call after the precedence, although its QSO line gives the
//                call in its own column
//   @text        the text itself
//   a|b          both sides, joined by "|": the expander sends the first in
//                the USA or Canada and the second elsewhere, as the Cabrillo
//                writer chooses
//   Power        the contest's power text
//   Blank        nothing
#include "interchange/cabrillo/Cabrillo.h"

#include <QString>
#include <QStringList>

namespace sentexchange {

// The sources of the sent columns of a layout, in their order (trimmed);
// empty for a layout without both calls.
QStringList sentSources(const cabrillo::Template& t);

// The message text of one source with the report word of the set; "" for a
// source the keyer has nothing to send for (Blank, a log field).
QString messageText(const QString& source, const QString& report, const QString& power = {});

// The message text of the whole sent exchange: the texts of the sources,
// joined by blanks.
QString exchangeText(const QStringList& sources, const QString& report, const QString& power = {});

} // namespace sentexchange
