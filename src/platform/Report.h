#pragma once
// Printed reports. A report run takes a template file (a text file in the
// program's folder), up to six database files by position, a title and a
// place for its preview window, and a run command; it reads the template's
// query from the databases, lays the rows out and shows the preview window,
// which prints them or saves them as a PDF file.
//
// Template files: one "key: value" a line; "#" starts a comment line; a
// line that starts with a blank goes on with the value of the line before.
//   title:    the heading printed above a table (table reports)
//   files:    the data files besides file 0 that the query reads, as
//             numbers ("1 2"); each is attached under the name f1 .. f5
//   query:    one SELECT over data file 0 (its own tables by name) and the
//             attached files (f1.Country ...); "?" marks a parameter
//   param:    a value bound to the next "?" of the query, in order
//   layout:   "table" (the default), "labels 5160" (3 x 10 a sheet) or
//             "labels 5197" (2 x 6 a sheet), "labels 5197 large"
//   column:   heading | field | width in percent (tables)
//   group:    a field whose every new value starts a heading row (tables)
//   line:     a line of a label; {Field} stands for the field's value
//   empty:    the text printed instead when the query gives no rows
// Values are never pasted into the query: parameters are bound.
//
// Errors of a run: 53 (file not found) for a missing template, 321 (invalid
// file format) for a template without a query or naming an unknown field,
// 3024 for a missing database, and the database layer's errors for a query
// that fails. The callers turn every one into "<template> not found or
// corrupt.".
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace platform {

struct ReportTemplate
{
    QString title;
    std::vector<int> files;
    QString query;
    QStringList params;
    enum class Layout { Table, Labels5160, Labels5197, Labels5197Large } layout = Layout::Table;
    struct Column
    {
        QString heading;
        QString field;
        int width = 0;
    };
    std::vector<Column> columns;
    QString group;
    QStringList lines;
    QString empty;
};

// Reads a template's text; error 321 when it has no query or a line it
// cannot read.
ReportTemplate parseReportTemplate(const QString& text);

// The pages of a report laid out: US Letter, painted at any resolution.
class ReportPages
{
public:
    virtual ~ReportPages() = default;
    virtual int pageCount() const = 0;
    // Paints the page with the painter's origin at the page's top-left
    // corner, dpi device pixels to the inch.
    virtual void paintPage(QPainter& painter, int page, double dpi) const = 0;
    // The report's text, page by page (what a reader of the PDF finds).
    virtual QString plainText() const = 0;
};

class Report
{
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The settings of a run, in the order the callers set them.
    // Data files 0 to 5 (error 9 outside).
    QString DataFiles(int index) const;
    void setDataFiles(int index, const QString& file);
    // The preview window's Print and Save as PDF buttons.
    bool PreviewPrintButton = false;
    bool PreviewSaveButton = false;
    // The preview window's place and size in pixels.
    int WindowTop = 0;
    int WindowLeft = 0;
    int WindowWidth = 640;
    int WindowHeight = 480;
    QString ReportFileName;
    QString WindowTitle;
    // Columns of a table report that stand in for the template's own: a
    // caller whose columns are known only when it runs (the statistics
    // table) gives their headings and fields here. Empty: the template's.
    std::vector<ReportTemplate::Column> Columns;
    // The window the report was asked for from: the preview stands in front
    // of it (a window kept above the others keeps its preview above it too),
    // so that the preview's buttons are never under it. None: a preview of
    // its own.
    QWidget* Owner = nullptr;
    // 1 runs the report and shows its preview window; other values do nothing.
    void setAction(int action);
    // Shows a text (a sheet the program wrote) in the preview window, in a
    // fixed-pitch font line for line, to be printed or saved as PDF.
    void showText(const QString& text);

    // The last run's pages (nullptr before a run), its preview window.
    const ReportPages* pages() const { return pages_.get(); }
    QWidget* preview() const;
    // Writes the last run's pages into a PDF file; error 75 (path/file
    // access error) when the file cannot be written.
    void savePdf(const QString& file) const;
    // Prints the last run's pages on the printer; error 482 when it cannot
    // be started.
    void print(QPrinter& printer) const;

private:
    void showPreview();
    std::array<QString, 6> dataFiles_;
    std::shared_ptr<ReportPages> pages_;
    struct Preview;
    std::unique_ptr<Preview> preview_;
};

} // namespace platform
