#pragma once
// The printed listing of the phrase table ("Print Table"): four columns
// (phrase, type, action, parent) in Courier 10 pt, laid out in millimetres
// from the top-left corner of the printable area. A cell too long for its
// column goes on in pieces on the lines below, and the next row starts below
// the longest cell of the one before. A page takes rows down to 235 mm, and
// each copy of the listing starts on a new page with its own heading.
#include "speech/VoiceCommand.h"

#include <QList>
#include <QString>
#include <vector>

class QPrinter;

namespace voicecmd {

// One text of the listing: its page (from 0) and its top-left corner in mm.
struct ListingText
{
    int page = 0;
    double x = 0;
    double y = 0;
    QString text;
    bool operator==(const ListingText&) const = default;
};

// The height of a printed line, in mm.
constexpr double ListingLineMm = 4;

// The listing of the rows, in their order, `copies` times. A row with an
// empty phrase ends a copy.
std::vector<ListingText> phraseListing(const QList<PhraseEntry>& rows, int copies);

// Prints the listing on the printer (set up already); false when the
// printer could not be started.
bool printListing(QPrinter& printer, const std::vector<ListingText>& texts);

} // namespace voicecmd
