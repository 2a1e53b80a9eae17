#include "platform/Report.h"

#include <QWindow>

#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

namespace platform {

namespace {

// A page is US Letter, laid out at 96 pixels to the inch.
constexpr double kLayoutDpi = 96;
constexpr double kPageWidth = 8.5 * kLayoutDpi;
constexpr double kPageHeight = 11 * kLayoutDpi;

RuntimeError badTemplate(const QString& why)
{
    return RuntimeError(321, QStringLiteral("Invalid file format: ") + why);
}

QString valueText(const QVariant& v)
{
    if (conv::IsNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("MM/dd/yyyy"))
                                        : dt.toString(QStringLiteral("MM/dd/yyyy hh:mm"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return conv::Str(v.toDouble()).trimmed();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    default: {
        // A date an aggregate gives back comes as the stored text.
        static const QRegularExpression stored(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        const QString text = v.toString();
        if (stored.match(text).hasMatch())
            return valueText(QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return text;
    }
    }
}

// The type of the reports, without ligatures, so that a reader of the PDF
// finds "fi" as two letters.
QFont reportFont(double points)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// The text of a frame as the report prints it, line by line: a paragraph
// is a line, and a table row is one line of its cells from left to right,
// so a reader hears a row as a sighted reader reads it across the page.
void appendFrameText(const QTextFrame* frame, QStringList& lines)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            const auto* table = qobject_cast<const QTextTable*>(child);
            if (!table) {
                appendFrameText(child, lines);
                continue;
            }
            for (int r = 0; r < table->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // A cell spanning columns is read once, where it starts.
                    if (!cell.isValid() || cell.row() != r || cell.column() != c)
                        continue;
                    QStringList inCell;
                    for (auto b = cell.begin(); !b.atEnd(); ++b)
                        if (b.currentBlock().isValid())
                            inCell << b.currentBlock().text();
                    cells << inCell.join(QLatin1Char(' ')).trimmed();
                }
                lines << cells.join(QLatin1Char(' ')).trimmed();
            }
        } else if (it.currentBlock().isValid()) {
            lines << it.currentBlock().text();
        }
    }
}

// A table report: one text document cut into pages.
class TablePages : public ReportPages
{
public:
    explicit TablePages(const QString& html)
    {
        doc_.setDocumentMargin(0.5 * kLayoutDpi);
        doc_.setDefaultFont(reportFont(9));
        doc_.setHtml(html);
        doc_.setPageSize(QSizeF(kPageWidth, kPageHeight));
    }
    int pageCount() const override { return std::max(1, doc_.pageCount()); }
    void paintPage(QPainter& p, int page, double dpi) const override
    {
        p.save();
        p.scale(dpi / kLayoutDpi, dpi / kLayoutDpi);
        p.translate(0, -page * kPageHeight);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * kPageHeight, kPageWidth, kPageHeight);
        p.setClipRect(context.clip);
        doc_.documentLayout()->draw(&p, context);
        p.restore();
    }
    QString plainText() const override
    {
        QStringList lines;
        appendFrameText(doc_.rootFrame(), lines);
        return lines.join(QLatin1Char('\n'));
    }

private:
    QTextDocument doc_;
};

// Labels on a sheet: columns and rows of labels of one size, in inches.
struct Sheet
{
    int columns, rows;
    double width, height, left, top, pitchX, pitchY;
    double points;
};
// 5160: 30 labels of 2 5/8 x 1 inch; 5197: 12 labels of 4 x 1 1/2 inch.
constexpr Sheet k5160{3, 10, 2.625, 1.0, 0.1875, 0.5, 2.75, 1.0, 8};
constexpr Sheet k5197{2, 6, 4.0, 1.5, 0.15625, 0.5, 4.1875, 1.5, 10};
constexpr Sheet k5197Large{2, 6, 4.0, 1.5, 0.15625, 0.5, 4.1875, 1.5, 13};

class LabelPages : public ReportPages
{
public:
    LabelPages(const Sheet& sheet, QStringList labels) : sheet_(sheet), labels_(std::move(labels)) {}
    int pageCount() const override
    {
        const int perSheet = sheet_.columns * sheet_.rows;
        return std::max(1, int((labels_.size() + perSheet - 1) / perSheet));
    }
    void paintPage(QPainter& p, int page, double dpi) const override
    {
        const int perSheet = sheet_.columns * sheet_.rows;
        const double pad = 0.08;
        for (int k = 0; k < perSheet; ++k) {
            const qsizetype at = qsizetype(page) * perSheet + k;
            if (at >= labels_.size())
                break;
            const double x = sheet_.left + (k % sheet_.columns) * sheet_.pitchX + pad;
            const double y = sheet_.top + (k / sheet_.columns) * sheet_.pitchY + pad;
            QTextDocument d;
            d.setDocumentMargin(0);
            d.setDefaultFont(reportFont(sheet_.points));
            d.setHtml(labels_[at]);
            const QSizeF box((sheet_.width - 2 * pad) * kLayoutDpi, (sheet_.height - 2 * pad) * kLayoutDpi);
            d.setTextWidth(box.width());
            p.save();
            p.scale(dpi / kLayoutDpi, dpi / kLayoutDpi);
            p.translate(x * kLayoutDpi, y * kLayoutDpi);
            d.drawContents(&p, QRectF(QPointF(0, 0), box));
            p.restore();
        }
    }
    QString plainText() const override
    {
        QString out;
        for (const QString& l : labels_) {
            QTextDocument d;
            d.setHtml(l);
            out += d.toPlainText() + QLatin1Char('\n');
        }
        return out;
    }

private:
    Sheet sheet_;
    QStringList labels_;
};

// The field positions of the names a template uses; 321 for an unknown one.
int fieldAt(const Recordset& rs, const QString& name)
{
    const int at = rs.fieldIndex(name.trimmed());
    if (at < 0)
        throw badTemplate(QStringLiteral("no field ") + name);
    return at;
}

QString tableHtml(const ReportTemplate& t, const QString& heading, Recordset& rs)
{
    QString html = QStringLiteral("<h2>%1</h2>").arg(heading.toHtmlEscaped());
    if (rs.eof()) {
        html += QStringLiteral("<p>%1</p>").arg((t.empty.isEmpty() ? QStringLiteral("Nothing to report.") : t.empty).toHtmlEscaped());
        return html;
    }
    std::vector<int> at;
    for (const auto& c : t.columns)
        at.push_back(fieldAt(rs, c.field));
    const int groupAt = t.group.isEmpty() ? -1 : fieldAt(rs, t.group);
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>");
    for (const auto& c : t.columns)
        html += QStringLiteral("<th align=\"left\" width=\"%1%\">%2</th>").arg(c.width).arg(c.heading.toHtmlEscaped());
    html += QStringLiteral("</tr>");
    QString lastGroup;
    bool first = true;
    int records = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        if (groupAt >= 0) {
            const QString g = valueText(rs.field(groupAt));
            if (first || g != lastGroup)
                html += QStringLiteral("<tr><td colspan=\"%1\"><b>%2</b></td></tr>")
                            .arg(t.columns.size())
                            .arg(g.isEmpty() ? QStringLiteral("(none)") : g.toHtmlEscaped());
            lastGroup = g;
        }
        first = false;
        html += QStringLiteral("<tr>");
        for (int a : at)
            html += QStringLiteral("<td>%1</td>").arg(valueText(rs.field(a)).toHtmlEscaped());
        html += QStringLiteral("</tr>");
        ++records;
    }
    html += QStringLiteral("</table><p>Records: %1</p>").arg(records);
    return html;
}

QStringList labelsOf(const ReportTemplate& t, Recordset& rs)
{
    static const QRegularExpression field(QStringLiteral("\\{([^}]*)\\}"));
    // Each line's pieces: text, then fields by position.
    struct Piece
    {
        QString text;
        int at = -1;
    };
    std::vector<std::vector<Piece>> lines;
    for (const QString& line : t.lines) {
        std::vector<Piece> pieces;
        qsizetype from = 0;
        for (auto it = field.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            pieces.push_back({line.mid(from, m.capturedStart() - from)});
            pieces.push_back({{}, fieldAt(rs, m.captured(1))});
            from = m.capturedEnd();
        }
        pieces.push_back({line.mid(from)});
        lines.push_back(std::move(pieces));
    }
    QStringList labels;
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList out;
        for (const auto& pieces : lines) {
            QString text;
            for (const Piece& p : pieces)
                text += p.at < 0 ? p.text : valueText(rs.field(p.at));
            out << text.toHtmlEscaped();
        }
        labels << out.join(QStringLiteral("<br>"));
    }
    return labels;
}

void paintAll(const ReportPages& pages, QPagedPaintDevice& device, double dpi, int errorNumber)
{
    QPainter p;
    if (!p.begin(&device))
        throw RuntimeError(errorNumber, QStringLiteral("The report could not be written"));
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (i > 0)
            device.newPage();
        pages.paintPage(p, i, dpi);
    }
    if (!p.end())
        throw RuntimeError(errorNumber, QStringLiteral("The report could not be written"));
}

// The preview's pages one under the other. It takes the focus and scrolls
// its pages with the keys (Page Up / Page Down, the arrows, Home / End), and
// a screen reader reads the report's text, from where the pages show.
class PagesView : public QWidget
{
public:
    PagesView()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setObjectName(QStringLiteral("ReportPages"));
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("Report"));
        ui::exposeText(this, [this] { return ui::AccessibleText{text_, readingAt()}; });
    }
    void setPages(std::shared_ptr<ReportPages> pages)
    {
        pages_ = std::move(pages);
        text_ = pages_ ? pages_->plainText() : QString();
        const int n = pages_ ? pages_->pageCount() : 0;
        setFixedSize(int(kPageWidth) + 2 * kGap, n * (int(kPageHeight) + kGap) + kGap);
        if (QScrollArea* area = scrollArea()) {
            area->verticalScrollBar()->setValue(0);
            area->horizontalScrollBar()->setValue(0);
        }
        update();
        ui::textChanged(this);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        QScrollArea* area = scrollArea();
        if (!area || event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
            QWidget::keyPressEvent(event);
            return;
        }
        QScrollBar* v = area->verticalScrollBar();
        QScrollBar* h = area->horizontalScrollBar();
        switch (event->key()) {
        case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
        case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
        case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case Qt::Key_Home: v->triggerAction(QAbstractSlider::SliderToMinimum); break;
        case Qt::Key_End: v->triggerAction(QAbstractSlider::SliderToMaximum); break;
        case Qt::Key_Escape: window()->close(); return;
        default: QWidget::keyPressEvent(event); return;
        }
        ui::readingMoved(this);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), QColor(128, 128, 128));
        if (!pages_)
            return;
        for (int i = 0; i < pages_->pageCount(); ++i) {
            const QRect page(kGap, kGap + i * (int(kPageHeight) + kGap), int(kPageWidth), int(kPageHeight));
            if (!page.adjusted(-kFocusBand, -kFocusBand, kFocusBand, kFocusBand).intersects(event->rect()))
                continue;
            // The focus shows as a wide band in the highlight colour round
            // every page, seen wherever the pages are scrolled to.
            if (hasFocus())
                p.fillRect(page.adjusted(-kFocusBand, -kFocusBand, kFocusBand, kFocusBand),
                           palette().color(QPalette::Active, QPalette::Highlight));
            p.fillRect(page, Qt::white);
            p.save();
            p.translate(page.topLeft());
            pages_->paintPage(p, i, kLayoutDpi);
            p.restore();
        }
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    QScrollArea* scrollArea() const
    {
        // The view sits in the scroll area's viewport.
        QWidget* viewport = parentWidget();
        return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    }

    // The start of the line the shown part of the pages has reached, as far
    // down the text as the scroll is down the pages.
    int readingAt() const
    {
        QScrollArea* area = scrollArea();
        if (!area || text_.isEmpty())
            return 0;
        const QScrollBar* v = area->verticalScrollBar();
        if (v->maximum() <= v->minimum())
            return 0;
        const double down = double(v->value() - v->minimum()) / double(v->maximum() - v->minimum());
        const int at = std::clamp(int(down * text_.size()), 0, int(text_.size()));
        const qsizetype line = at == 0 ? -1 : text_.lastIndexOf(QLatin1Char('\n'), at - 1);
        return int(line + 1);
    }

    static constexpr int kGap = 12;
    static constexpr int kFocusBand = 4;
    std::shared_ptr<ReportPages> pages_;
    QString text_;
};

} // namespace

ReportTemplate parseReportTemplate(const QString& text)
{
    ReportTemplate t;
    QString key;
    QString* continued = nullptr;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        QString line = raw;
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        if (line[0].isSpace()) {
            if (!continued)
                throw badTemplate(line);
            *continued += QLatin1Char(' ') + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            throw badTemplate(line);
        key = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1).trimmed();
        continued = nullptr;
        if (key == QLatin1String("title")) {
            t.title = value;
        } else if (key == QLatin1String("files")) {
            for (const QString& n : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int f = n.toInt(&ok);
                if (!ok || f < 1 || f > 5)
                    throw badTemplate(line);
                t.files.push_back(f);
            }
        } else if (key == QLatin1String("query")) {
            t.query = value;
            continued = &t.query;
        } else if (key == QLatin1String("param")) {
            t.params << value;
        } else if (key == QLatin1String("layout")) {
            const QString v = value.simplified().toLower();
            if (v == QLatin1String("table"))
                t.layout = ReportTemplate::Layout::Table;
            else if (v == QLatin1String("labels 5160"))
                t.layout = ReportTemplate::Layout::Labels5160;
            else if (v == QLatin1String("labels 5197"))
                t.layout = ReportTemplate::Layout::Labels5197;
            else if (v == QLatin1String("labels 5197 large"))
                t.layout = ReportTemplate::Layout::Labels5197Large;
            else
                throw badTemplate(line);
        } else if (key == QLatin1String("column")) {
            const QStringList parts = value.split(QLatin1Char('|'));
            if (parts.size() != 3)
                throw badTemplate(line);
            t.columns.push_back({parts[0].trimmed(), parts[1].trimmed(), parts[2].trimmed().toInt()});
        } else if (key == QLatin1String("group")) {
            t.group = value;
        } else if (key == QLatin1String("line")) {
            t.lines << value;
        } else if (key == QLatin1String("empty")) {
            t.empty = value;
            continued = &t.empty;
        } else {
            throw badTemplate(line);
        }
    }
    if (t.query.isEmpty())
        throw badTemplate(QStringLiteral("no query"));
    if (t.layout == ReportTemplate::Layout::Table ? t.columns.empty() : t.lines.isEmpty())
        throw badTemplate(QStringLiteral("nothing to print"));
    return t;
}

struct Report::Preview
{
    QWidget window;
    QPushButton* print;
    QPushButton* save;
    QScrollArea* scroll;
    PagesView* view;
};

namespace {

// A log kept on a server cannot attach the report's other files: its tables
// are copied into a local database file in the folder, which then reads them
// with the files attached.
QString localCopyOfServerLog(Database& server, const QString& folder)
{
    const QString path = folder + QStringLiteral("/REPORTLOG.MDB");
    OpenOptions options;
    options.create = true;
    Database local(path, options);
    for (const QString& table : server.tableNames()) {
        TableDef def{table, {}, {}};
        QStringList names;
        for (const FieldInfo& f : server.fields(table)) {
            // A kind the local file has no name for is kept as text.
            const FieldType type = f.type == FieldType::Other ? FieldType::Text : f.type;
            def.fields << FieldDef{f.name, type, type == FieldType::Text ? f.size : 0};
            names << f.name;
        }
        if (names.isEmpty())
            continue;
        local.createTable(def);
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (%3)")
                                   .arg(table, names.join(QStringLiteral("\", \"")), marks.join(u','));
        local.BeginTrans();
        server.forEachRow(QStringLiteral("SELECT * FROM \"%1\"").arg(table), {},
                          [&](const QVariantList& row) { local.execute(insert, row.mid(0, names.size())); });
        local.CommitTrans();
    }
    local.close();
    return path;
}

} // namespace

Report::Report() = default;
Report::~Report() = default;

QString Report::DataFiles(int index) const
{
    if (index < 0 || index > 5)
        throw RuntimeError(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return dataFiles_[size_t(index)];
}

void Report::setDataFiles(int index, const QString& file)
{
    if (index < 0 || index > 5)
        throw RuntimeError(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    dataFiles_[size_t(index)] = file;
}

QWidget* Report::preview() const { return preview_ ? &preview_->window : nullptr; }

void Report::setAction(int action)
{
    if (action != 1)
        return;
    QFile file(resolveCase(ReportFileName));
    if (ReportFileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw RuntimeError(err::FileNotFound, QStringLiteral("File not found: ") + ReportFileName);
    const ReportTemplate t = parseReportTemplate(QString::fromUtf8(file.readAll()));

    OpenOptions options;
    options.readOnly = true;
    Database db(resolveCase(dataFiles_[0]), options);
    QTemporaryDir copyFolder;
    if (db.isServer() && !t.files.empty()) {
        if (!copyFolder.isValid())
            throw databaseError(dberr::FileNotFound, copyFolder.path());
        const QString copy = localCopyOfServerLog(db, copyFolder.path());
        db.close();
        db = Database(copy, options);
    }
    for (int f : t.files) {
        const QString path = resolveCase(dataFiles_[size_t(f)]);
        // Attaching a file that is missing would make an empty one.
        if (dataFiles_[size_t(f)].isEmpty() || !QFileInfo(path).isFile())
            throw databaseError(dberr::FileNotFound, dataFiles_[size_t(f)]);
        db.execute(QStringLiteral("ATTACH DATABASE ? AS f%1").arg(f), {path});
    }
    QVariantList params;
    for (const QString& p : t.params)
        params << p;
    Recordset rs = db.openSnapshot(t.query, params);
    const QString heading = t.title.isEmpty() ? WindowTitle.trimmed() : t.title;
    if (t.layout == ReportTemplate::Layout::Table || rs.eof()) {
        ReportTemplate table = t;
        if (!Columns.empty())
            table.columns = Columns;
        if (table.columns.empty())
            table.columns.push_back({});
        pages_ = std::make_shared<TablePages>(tableHtml(table, heading, rs));
    } else {
        const Sheet& sheet = t.layout == ReportTemplate::Layout::Labels5160   ? k5160
                             : t.layout == ReportTemplate::Layout::Labels5197 ? k5197
                                                                              : k5197Large;
        pages_ = std::make_shared<LabelPages>(sheet, labelsOf(t, rs));
    }
    rs.Close();
    db.close();
    showPreview();
}

void Report::showText(const QString& text)
{
    // The sheet's own line breaks and columns, its blanks kept.
    pages_ = std::make_shared<TablePages>(QStringLiteral("<pre style=\"font-family: monospace; font-size: 8pt\">") +
                                          text.toHtmlEscaped() + QStringLiteral("</pre>"));
    showPreview();
}

void Report::showPreview()
{
    if (!preview_) {
        preview_ = std::make_unique<Preview>();
        QWidget& w = preview_->window;
        w.setObjectName(QStringLiteral("ReportPreview"));
        auto* layout = new QVBoxLayout(&w);
        auto* buttons = new QHBoxLayout;
        preview_->print = new QPushButton(QStringLiteral("Print"), &w);
        preview_->print->setAccessibleName(QStringLiteral("Print"));
        preview_->save = new QPushButton(QStringLiteral("Save as PDF"), &w);
        preview_->save->setAccessibleName(QStringLiteral("Save as PDF"));
        buttons->addWidget(preview_->print);
        buttons->addWidget(preview_->save);
        buttons->addStretch();
        layout->addLayout(buttons);
        preview_->scroll = new QScrollArea(&w);
        // One stop for the keys: the pages, which scroll the area themselves.
        preview_->scroll->setFocusPolicy(Qt::NoFocus);
        preview_->view = new PagesView;
        preview_->scroll->setWidget(preview_->view);
        layout->addWidget(preview_->scroll);
        QObject::connect(preview_->print, &QPushButton::clicked, &w, [this] {
            QPrinter printer(QPrinter::HighResolution);
            const int copies = ui::printerDialog(printer, 1);
            try {
                for (int c = 0; c < copies; ++c)
                    print(printer);
            } catch (const RuntimeError& e) {
                ui::msgBox(e.description(), ui::vbExclamation);
            }
        });
        QObject::connect(preview_->save, &QPushButton::clicked, &w, [this] {
            const QString target = ui::saveFileDialog(QStringLiteral("Save Report"), WindowTitle.trimmed() + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF files (*.pdf)"));
            if (target.isEmpty())
                return;
            try {
                savePdf(target);
            } catch (const RuntimeError& e) {
                ui::msgBox(e.description(), ui::vbExclamation);
            }
        });
    }
    preview_->view->setPages(pages_);
    preview_->print->setVisible(PreviewPrintButton);
    preview_->save->setVisible(PreviewSaveButton);
    QWidget& w = preview_->window;
    w.setWindowTitle(WindowTitle);
    w.setAccessibleName(WindowTitle);
    w.setGeometry(WindowLeft, WindowTop, WindowWidth, WindowHeight);
    // In front of its owner: the window manager keeps a window above the one
    // it belongs to, and above every window when its owner stays on top.
    QWidget* owner = Owner ? Owner->window() : nullptr;
    const bool onTop = owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        w.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    w.winId();
    if (QWindow* handle = w.windowHandle())
        handle->setTransientParent(owner && owner->winId() ? owner->windowHandle() : nullptr);
    w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    w.show();
    w.raise();
    w.activateWindow();
    // A report opened anew takes the focus, on its pages, which a reader
    // reads and the keys scroll; another report shown in the same window too.
    preview_->view->setFocus(Qt::ActiveWindowFocusReason);
}

void Report::savePdf(const QString& file) const
{
    if (!pages_)
        throw RuntimeError(err::FileNotFound, QStringLiteral("No report"));
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(WindowTitle);
    paintAll(*pages_, writer, writer.resolution(), 75);
}

void Report::print(QPrinter& printer) const
{
    if (!pages_)
        throw RuntimeError(err::PrinterError, QStringLiteral("No report"));
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    paintAll(*pages_, printer, printer.resolution(), err::PrinterError);
}

} // namespace platform
