#include "platform/DelimitedInput.h"

namespace platform {

DelimitedInput::DelimitedInput(QString text) : text_(std::move(text)) { text_.remove(u'\r'); }

QString DelimitedInput::next(bool& lineEnded)
{
    lineEnded = false;
    const auto separator = [this](qsizetype i) { return text_[i] == u',' || text_[i] == u'\n'; };
    while (at_ < text_.size() && (text_[at_] == u' ' || text_[at_] == u'\t'))
        ++at_;
    QString field;
    if (at_ < text_.size() && text_[at_] == u'"') {
        const qsizetype close = text_.indexOf(u'"', at_ + 1);
        const qsizetype end = close < 0 ? text_.size() : close;
        field = text_.mid(at_ + 1, end - at_ - 1);
        line_ += static_cast<int>(field.count(u'\n'));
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
