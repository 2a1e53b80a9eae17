#include "platform/Printing.h"

#include "platform/Errors.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

void useDefaultPrinter(QPrinter& printer)
{
    if (!PrintToFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PrintToFile);
        return;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        printer.setPrinterName(info.printerName());
}

void printImage(const QImage& image, double widthTwips, double heightTwips)
{
    QPrinter printer(QPrinter::HighResolution);
    useDefaultPrinter(printer);
    printer.setFullPage(true);
    QPainter painter;
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        throw RuntimeError(err::PrinterError, QStringLiteral("No printer is set up"));
    if (!painter.begin(&printer))
        throw RuntimeError(err::PrinterError, QStringLiteral("Printer error"));
    const double dpi = printer.resolution();
    painter.drawImage(QRectF(0, 0, widthTwips / 1440 * dpi, heightTwips / 1440 * dpi), image);
    if (!painter.end())
        throw RuntimeError(err::PrinterError, QStringLiteral("Printer error"));
}

} // namespace platform
