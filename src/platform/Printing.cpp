#include "platform/Printing.h"

#include "platform/Errors.h"
#include "ui/Dialogs.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopedValueRollback>
#include <QStringList>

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

void printTextLines(const QStringList& lines)
{
    QPrinter printer(QPrinter::HighResolution);
    useDefaultPrinter(printer);
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        throw RuntimeError(err::PrinterError, QStringLiteral("No printer is set up"));
    QPainter painter;
    if (!painter.begin(&printer))
        throw RuntimeError(err::PrinterError, QStringLiteral("Printer error"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(10);
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), &printer);
    const double lineHeight = metrics.lineSpacing();
    const double bottom = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    double y = metrics.ascent();
    bool pageHasText = false;
    const auto newPage = [&] {
        printer.newPage();
        y = metrics.ascent();
        pageHasText = false;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line == QLatin1String("\f")) {
            if (i + 1 < lines.size())
                newPage();
            continue;
        }
        if (pageHasText && y + lineHeight - metrics.ascent() > bottom)
            newPage();
        painter.drawText(QPointF(0, y), line);
        y += lineHeight;
        pageHasText = true;
    }
    if (!painter.end())
        throw RuntimeError(err::PrinterError, QStringLiteral("Printer error"));
}

bool printOrOfferPdf(const QString& name, const std::function<void()>& print)
{
    if (!PrintToFile.isEmpty() || !QPrinterInfo::defaultPrinter().isNull()) {
        print();
        return true;
    }
    const QString target = ui::saveFileDialog(QStringLiteral("No printer: save the ") + name + QStringLiteral(" as PDF"),
                                              name + QStringLiteral(".pdf"), QStringLiteral("PDF files (*.pdf)"));
    if (target.isEmpty())
        return false;
    const QScopedValueRollback<QString> toFile(PrintToFile, target);
    try {
        print();
    } catch (const RuntimeError& e) {
        ui::msgBox(QStringLiteral("The ") + name + QStringLiteral(" could not be saved in ") + target +
                       QStringLiteral(": ") + e.description(),
                   ui::vbExclamation);
        return false;
    }
    return true;
}

} // namespace platform
