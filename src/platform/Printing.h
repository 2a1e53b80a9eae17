#pragma once
// Printing without a printer dialog: the program's image and report prints
// go to the system's default printer, or, when PrintToFile names a file, into
// that PDF file (a machine without a printer, and the tests).
#include <QString>
#include <QStringList>
#include <functional>

class QImage;
class QPrinter;

namespace platform {

// A PDF file that takes the place of the default printer; empty for the
// printer itself.
inline QString PrintToFile;

// Points the printer at the default destination.
void useDefaultPrinter(QPrinter& printer);

// Prints the image on one page, its top-left corner at the page's, at the
// given size in twips (so a window's image prints at its screen size).
// Error 482 (printer error) when the printer cannot be started.
void printImage(const QImage& image, double widthTwips, double heightTwips);

// Prints plain text lines in a fixed-pitch font, a line holding only a
// form feed ("\f") starting a new page (a page that fills starts the next
// one too); a form feed after the last line adds no empty page. Error 482
// when the printer cannot be started.
void printTextLines(const QStringList& lines);

// Runs a print (printImage, printTextLines) on the default printer. Where
// the machine has no printer set up (and PrintToFile names no file), the
// operator is offered to save the page as a PDF file instead; name says what
// is printed ("World Map"), in the dialog and the file name offered. False
// when nothing was printed or saved: the offer refused, or the PDF file
// could not be written (told in a message). A printer that fails raises its
// error 482 to the caller.
bool printOrOfferPdf(const QString& name, const std::function<void()>& print);

} // namespace platform
