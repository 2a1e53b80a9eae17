#include "platform/Csv.h"

namespace platform::csv {

namespace {

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

} // namespace

bool needsQuotes(QStringView value)
{
    for (QChar c : value)
        if (c == u',' || c == u'"' || isLineEnd(c))
            return true;
    return false;
}

QString quoted(QStringView value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    for (QChar c : value) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
    return out;
}

QString field(QStringView value) { return needsQuotes(value) ? quoted(value) : value.toString(); }

Reader::Reader(QString text) : text_(std::move(text)) {}

bool Reader::atEnd() const { return pos_ >= text_.size(); }

Record Reader::next()
{
    Record r;
    r.line = line_;
    const qsizetype start = pos_;
    const qsizetype n = text_.size();
    // Counts a line break at pos_ (CR LF as one) and steps over it.
    auto passLineEnd = [&](QString* into) {
        const qsizetype width = (text_[pos_] == u'\r' && pos_ + 1 < n && text_[pos_ + 1] == u'\n') ? 2 : 1;
        if (into)
            *into += QStringView(text_).mid(pos_, width);
        pos_ += width;
        ++line_;
    };
    for (;;) {
        Value v;
        if (pos_ < n && text_[pos_] == u'"') {
            v.quoted = true;
            ++pos_;
            while (pos_ < n) {
                const QChar c = text_[pos_];
                if (c == u'"') {
                    if (pos_ + 1 < n && text_[pos_ + 1] == u'"') {
                        v.text += u'"';
                        pos_ += 2;
                        continue;
                    }
                    // Only a quote before a comma or a line end closes the
                    // value; older files wrote a lone quote inside it bare.
                    if (pos_ + 1 >= n || text_[pos_ + 1] == u',' || isLineEnd(text_[pos_ + 1])) {
                        ++pos_;
                        break;
                    }
                }
                if (isLineEnd(c)) {
                    passLineEnd(&v.text);
                    continue;
                }
                v.text += c;
                ++pos_;
            }
        }
        // An unquoted value, or what follows a closing quote, up to the comma.
        const qsizetype from = pos_;
        while (pos_ < n && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
        v.text += QStringView(text_).mid(from, pos_ - from);
        r.values << v;
        if (pos_ < n && text_[pos_] == u',') {
            ++pos_;
            continue;
        }
        r.length = pos_ - start;
        if (pos_ < n)
            passLineEnd(nullptr);
        return r;
    }
}

} // namespace platform::csv
