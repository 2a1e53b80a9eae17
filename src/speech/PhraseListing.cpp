#include "speech/PhraseListing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace voicecmd {

namespace {

// A column: where it starts, the longest text printed whole, and the length
// of the pieces a longer text is cut into.
struct Column
{
    double x;
    qsizetype whole;
    qsizetype piece;
};
constexpr Column PhraseColumn{10, 13, 13};
constexpr Column TypeColumn{37, 8, 8};
constexpr Column ActionColumn{55, 70, 60};
constexpr Column ParentColumn{180, 13, 13};

// Below this the page is full and the next row starts a new page.
constexpr double PageFullMm = 235;
// Where a new page and a later copy begin.
constexpr double PageTopMm = 1;

QStringList pieces(const QString& text, const Column& c)
{
    if (text.size() <= c.whole)
        return {text};
    QStringList out;
    for (qsizetype at = 0; at < text.size(); at += c.piece)
        out << text.mid(at, c.piece);
    return out;
}

class Layout
{
public:
    explicit Layout(std::vector<ListingText>& out) : out_(out) {}

    void heading()
    {
        put(PhraseColumn.x, y_, QStringLiteral("Word Or Phrase"));
        put(TypeColumn.x, y_, QStringLiteral("Function"));
        put(ActionColumn.x, y_, QStringLiteral("Action"));
        put(ParentColumn.x, y_, QStringLiteral("Parent"));
        y_ += 2 * ListingLineMm;
    }

    // Every cell begins on the row's first line.
    void row(const PhraseEntry& e)
    {
        double bottom = y_;
        const std::pair<const QString&, Column> cells[] = {
            {e.wordPhrase, PhraseColumn}, {e.type, TypeColumn}, {e.action, ActionColumn}, {e.parent, ParentColumn}};
        for (const auto& [text, column] : cells) {
            const QStringList lines = pieces(text, column);
            for (qsizetype i = 0; i < lines.size(); ++i)
                put(column.x, y_ + double(i) * ListingLineMm, lines[i]);
            bottom = std::max(bottom, y_ + double(lines.size() - 1) * ListingLineMm);
        }
        y_ = bottom + ListingLineMm;
        if (y_ > PageFullMm)
            newPage();
    }

    // A later copy starts on a page of its own.
    void endCopy(bool last)
    {
        if (!last && pageUsed_)
            newPage();
        y_ = PageTopMm;
    }

private:
    void put(double x, double y, const QString& text)
    {
        if (text.isEmpty())
            return;
        out_.push_back({page_, x, y, text});
        pageUsed_ = true;
    }
    void newPage()
    {
        ++page_;
        pageUsed_ = false;
        y_ = PageTopMm;
    }

    std::vector<ListingText>& out_;
    int page_ = 0;
    bool pageUsed_ = false;
    double y_ = 0;
};

} // namespace

std::vector<ListingText> phraseListing(const QList<PhraseEntry>& rows, int copies)
{
    std::vector<ListingText> out;
    Layout layout(out);
    for (int copy = 1; copy <= copies; ++copy) {
        layout.heading();
        for (const PhraseEntry& e : rows) {
            if (e.wordPhrase.isEmpty())
                break;
            layout.row(e);
        }
        layout.endCopy(copy == copies);
    }
    return out;
}

bool printListing(QPrinter& printer, const std::vector<ListingText>& texts)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font(QStringLiteral("Courier"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(false);
    painter.setFont(font);
    const double perMm = printer.resolution() / 25.4;
    const double ascent = QFontMetricsF(font, &printer).ascent();
    int page = 0;
    for (const ListingText& t : texts) {
        for (; page < t.page; ++page)
            printer.newPage();
        painter.drawText(QPointF(t.x * perMm, t.y * perMm + ascent), t.text);
    }
    return painter.end();
}

} // namespace voicecmd
