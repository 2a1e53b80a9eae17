#pragma once
// The F-key definition boxes F2 to F9 (elements 0 to 7): the title each box
// must keep in the RUN or the S&P set, what leaving a box stores, and the
// help texts of the message controls.
//
// A box text is "title,message": the title is the text before the first
// comma, the message the text after it. The RUN set is shown when the boxes
// carry the RUN colour; any other colour counts as the S&P set.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace fkeys {

// Background colour (OLE BGR) of the boxes while the RUN set is shown.
inline constexpr uint32_t RunSetColor = 0xC0C0FF;

// The title box `box` must begin with (comma included); empty when any
// title will do.
QString requiredTitle(int box, bool runSet);

struct BoxLeave
{
    QString boxText;
    // The new message of the box's F-key; none when the title was corrected.
    std::optional<QString> message;
    // The operator's notice; empty for none.
    QString notice;
};
// What leaving box `box` with `text` does in the set shown.
BoxLeave leaveBox(int box, const QString& text, bool runSet);

// The tool tip of box `box`.
QString boxToolTip(int box);

// The function-key help: the daily-log keys (pages "Daily Log" and "Memo
// Pad") or the contest keys with the messages of F2 to F9; lines end with a
// line feed, the last without one. `messages` is indexed by F-key number.
QString functionKeyHelp(bool dailyLog, bool runSet, const std::array<QString, 9>& messages);

// The list of the message tags; `callbookName` names the service the call-book
// look-up uses.
QString reservedWordHelp(const QString& callbookName);

} // namespace fkeys
