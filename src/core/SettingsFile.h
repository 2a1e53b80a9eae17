#pragma once
// The settings file: one setting a line, an upper-case key ending in "="
// followed directly by its value. Readers find a key anywhere in the
// upper-cased line; writers rewrite the whole file through KESTRION.$$$.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace settings {

constexpr const char* TempFileName = "KESTRION.$$$";

struct Line
{
    QString text;  // as read
    QString upper; // upper-cased copy that keys are tested on
};

// Every line of a settings file; false when it cannot be read.
bool readFile(const QString& path, std::vector<Line>& lines);

// The reading rule: when the upper-cased line contains the key anywhere, the
// value is the text of the line from position (length of key + 1), counted
// from the start of the line, at most `width` characters.
std::optional<QString> valueOf(const Line& line, const QString& key, int width = 255);

// The upper-cased copy of a line, character for character (the value's
// positions stay those of the line as read), into a buffer that can be used
// again for the next line.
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

// Flag forms of values.
inline bool isYes(const QString& v) { return v == QLatin1String("YES"); }
inline bool isTrueWord(const QString& v) { return v.toUpper() == QLatin1String("TRUE"); }
inline QString yesNo(bool on) { return on ? QStringLiteral("YES") : QStringLiteral("NO"); }

// One line rule of a writer: when `test` accepts the upper-cased current text
// of a line, the line is dropped or replaced, and `met` (when not empty) is
// marked as written.
struct LineRule
{
    std::function<bool(const QString& upper)> test;
    std::function<QString(const QString& text)> replace;
    bool drop = false;
    QString met;
};

// A line appended after the copy: always when `unlessMet` is empty, otherwise
// only when that key was not met.
struct AppendLine
{
    QString unlessMet;
    std::function<QString()> line;
};

// Tests for the line rules: a key that starts the line, or that stands in it
// not as the tail of a longer key word (INVERT= is not the end of
// DIRECTINVERT=).
bool startsWithKey(const QString& upper, const QString& key);
bool containsKey(const QString& upper, const QString& key);

// The rewrite protocol shared by every writer. Waits up to six seconds for a
// rewrite in progress (not near midnight), copies the file through the line
// rules into the temporary file, appends the missing lines, flushes, and
// renames the temporary file over the settings file in one step. On failure
// the old file stays, the operator is told, and false is returned.
bool SettingsRewrite(const QString& iniPath, const std::vector<LineRule>& rules,
                     const std::vector<AppendLine>& appends, const QString& tempName = QString::fromLatin1(TempFileName));

} // namespace settings
