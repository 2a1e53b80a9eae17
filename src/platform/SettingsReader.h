#pragma once
// The reading half of the settings files of both programs: one setting a
// line, an upper-case key ending in "=" followed directly by its value,
// found anywhere in the upper-cased line.
#include <QString>
#include <optional>
#include <vector>

namespace settings {

struct Line
{
    QString text;  // as read
    QString upper; // upper-cased copy that keys are tested on (upperInto)
};

// Every line of a settings file; false when it cannot be read.
bool readFile(const QString& path, std::vector<Line>& lines);

// The reading rule: when the upper-cased line contains the key anywhere, the
// value is the text of the line from position (length of key + 1), counted
// from the start of the line, at most `width` characters.
std::optional<QString> valueOf(const Line& line, const QString& key, int width = 255);

// The upper-cased copy of a line, character for character (the value's
// positions stay those of the line as read; a letter without a single
// capital, such as "ß", stays as it is), into a buffer that can be used again
// for the next line.
void upperInto(const QString& line, QString& upper);

// A whole settings file held for one reader's pass.
class Reader
{
public:
    explicit Reader(const QString& path);
    bool ok() const { return ok_; }
    const std::vector<Line>& lines() const { return lines_; }
    // The value from the last line that holds the key (every line is applied
    // in turn, so the later line wins), or nothing when no line holds it.
    std::optional<QString> last(const QString& key, int width = 255) const;

private:
    std::vector<Line> lines_;
    bool ok_ = false;
};

} // namespace settings
