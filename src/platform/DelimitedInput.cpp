#include "platform/DelimitedInput.h"

namespace platform {

DelimitedInput::DelimitedInput(QString text, Quotes quotes) : text_(std::move(text)), quotes_(quotes)
{
    if (quotes_ == Quotes::Doubled) {
        text_.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text_.replace(u'\r', u'\n');
    } else {
        text_.remove(u'\r');
    }
}

QString DelimitedInput::next(bool& lineEnded)
{
    lineEnded = false;
    const auto separator = [this](qsizetype i) { return text_[i] == u',' || text_[i] == u'\n'; };
    while (at_ < text_.size() && (text_[at_] == u' ' || text_[at_] == u'\t'))
        ++at_;
    QString field;
    if (at_ < text_.size() && text_[at_] == u'"') {
        qsizetype close = text_.indexOf(u'"', at_ + 1);
        qsizetype from = at_ + 1;
        if (quotes_ == Quotes::Doubled) {
            // A doubled quote is one quote of the value.
            while (close >= 0 && close + 1 < text_.size() && text_[close + 1] == u'"') {
                field += QStringView(text_).mid(from, close - from + 1);
                from = close + 2;
                close = text_.indexOf(u'"', from);
            }
        }
        const qsizetype end = close < 0 ? text_.size() : close;
        field += QStringView(text_).mid(from, end - from);
        line_ += static_cast<int>(QStringView(text_).mid(at_, end - at_).count(u'\n'));
        at_ = end < text_.size() ? end + 1 : end;
        while (at_ < text_.size() && !separator(at_))
            ++at_;
    } else {
        const qsizetype start = at_;
        while (at_ < text_.size() && !separator(at_))
            ++at_;
        field = text_.mid(start, at_ - start).trimmed();
    }
    if (at_ < text_.size()) {
        lineEnded = text_[at_] == u'\n';
        if (lineEnded)
            ++line_;
        ++at_;
    }
    return field;
}

void DelimitedInput::skipLine()
{
    const qsizetype nl = text_.indexOf(u'\n', at_);
    at_ = nl < 0 ? text_.size() : nl + 1;
    if (nl >= 0)
        ++line_;
}

} // namespace platform
