#pragma once
// The settings file: one setting a line, an upper-case key ending in "="
// followed directly by its value. Readers find a key anywhere in the
// upper-cased line; writers rewrite the whole file through KESTRION.$$$.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/SettingsReader.h"

namespace settings {

constexpr const char* TempFileName = "KESTRION.$$$";

// Finds which of a fixed list of keys an upper-cased line holds anywhere,
// without searching the line for each key in turn. A key with at least four
// characters before its first "=" can only stand where one of the line's "="
// is, with the same four characters before it, so for each "=" of the line
// only the keys sharing those four characters are compared; shorter keys (and
// keys without "=") are searched for directly.
class KeyIndex
{
public:
    explicit KeyIndex(const QStringList& keys);
    // The positions in the key list of the keys that the line holds, in the
    // list's order, each once.
    void find(QStringView upper, std::vector<int>& out) const;

private:
    struct Candidate
    {
        int key;
        int before; // characters before the key's first "="
    };
    static constexpr size_t Buckets = 1024;
    static size_t bucketOf(QStringView text, qsizetype eq);
    QStringList keys_;
    std::array<std::vector<Candidate>, Buckets> buckets_;
    std::vector<int> direct_;
};

// Flag forms of values.
inline bool isYes(const QString& v) { return v == QLatin1String("YES"); }
inline bool isTrueWord(const QString& v) { return v.toUpper() == QLatin1String("TRUE"); }
inline QString yesNo(bool on) { return on ? QStringLiteral("YES") : QStringLiteral("NO"); }

// One line rule of a writer: when the upper-cased current text of a line
// holds `key` (anywhere, as readers find it, but not as the tail of a longer
// key word) and `test`, when given, accepts it (a rule without a key: when
// `test` accepts it), the line is dropped or replaced, and `met` (when not
// empty) is marked as written.
struct LineRule
{
    std::function<bool(const QString& upper)> test;
    std::function<QString(const QString& text)> replace;
    bool drop = false;
    QString met;
    QString key;
};

// A line appended after the copy: always when `unlessMet` is empty, otherwise
// only when that key was not met.
struct AppendLine
{
    QString unlessMet;
    std::function<QString()> line;
};

// Tests for the line rules: a key that starts the line (after any blanks and
// tabs), or that stands in it not as the tail of a longer key word (INVERT=
// is not the end of DIRECTINVERT=).
bool startsWithKey(const QString& upper, const QString& key);
bool containsKey(const QString& upper, const QString& key);
// The value of a key that starts the line (after any blanks and tabs): the
// text after the key as the line was read, at most `width` characters;
// nothing when the line does not start with the key.
std::optional<QString> valueAtStart(const Line& line, const QString& key, int width = 255);

// How a rewrite waits for another one to finish: the time waited is measured
// on a monotonic clock (a clock set back or forward does not change it), and
// each turn lets events run, sleeping until one comes or a short time has
// passed. Tests install their own.
class RewriteWait
{
public:
    virtual ~RewriteWait() = default;
    // Seconds on a monotonic clock, from any origin.
    virtual double monotonicSeconds() const;
    // Lets pending events run, waiting at most the given seconds for them.
    virtual void waitForEvents(double maxSeconds);
};
// Installs a wait (nullptr: the real one); returns the one installed before.
RewriteWait* setRewriteWait(RewriteWait* wait);

// The rewrite protocol shared by every writer. Waits up to six seconds for a
// rewrite in progress (not near midnight), copies the file through the line
// rules into the temporary file, appends the missing lines, flushes, and
// renames the temporary file over the settings file in one step. The
// temporary file is created exclusively (a left-over one is removed first),
// so two rewrites never write into the same file; the settings file keeps its
// mode, a symbolic link keeps pointing at the file it names (the file
// rewritten, with the temporary file beside it), and the folder is synced
// after the rename. On failure the old file stays, the operator is told, and
// false is returned.
bool SettingsRewrite(const QString& iniPath, const std::vector<LineRule>& rules,
                     const std::vector<AppendLine>& appends, const QString& tempName = QString::fromLatin1(TempFileName));
// The same rewrite for a writer that tells the operator itself: a settings
// file that does not exist is not made, and on failure nobody is told; the
// failure's description is returned (nothing when the file was rewritten,
// or, while the program closes, when that file's failure was told already).
std::optional<QString> SettingsRewriteExisting(const QString& iniPath, const std::vector<LineRule>& rules,
                                               const std::vector<AppendLine>& appends);

// While the program closes, the main window and then each window that keeps
// keys of its own write one settings file in turn: when that file cannot be
// rewritten, the operator is told once, not once by each of them. For the
// life of this object a settings file's failure is told by the first writer
// it meets (in the words of a close: the program closes without the
// settings, the file keeps those it held) and by none after it.
class OneReportWhileClosing
{
public:
    OneReportWhileClosing();
    ~OneReportWhileClosing();
    OneReportWhileClosing(const OneReportWhileClosing&) = delete;
    OneReportWhileClosing& operator=(const OneReportWhileClosing&) = delete;
};

} // namespace settings
