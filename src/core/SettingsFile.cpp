#include "core/SettingsFile.h"

#include "platform/Files.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFile>
#include <QFileInfo>
#include <set>
#include <unistd.h>

namespace settings {

bool readFile(const QString& path, std::vector<Line>& lines)
{
    lines.clear();
    QStringList raw;
    if (!platform::readLines(path, raw))
        return false;
    lines.reserve(raw.size());
    for (const QString& t : raw)
        lines.push_back({t, t.toUpper()});
    return true;
}

std::optional<QString> valueOf(const Line& line, const QString& key, int width)
{
    if (!line.upper.contains(key))
        return std::nullopt;
    // The value starts where it would after a key at the start of the line.
    return line.text.mid(key.size(), width);
}

Reader::Reader(const QString& path) { ok_ = readFile(path, lines_); }

std::optional<QString> Reader::last(const QString& key, int width) const
{
    std::optional<QString> found;
    for (const Line& l : lines_)
        if (auto v = valueOf(l, key, width))
            found = v;
    return found;
}

bool startsWithKey(const QString& upper, const QString& key) { return upper.startsWith(key); }

bool containsKey(const QString& upper, const QString& key)
{
    for (qsizetype at = upper.indexOf(key); at >= 0; at = upper.indexOf(key, at + 1)) {
        // A key found as the tail of a longer word belongs to another setting.
        if (at == 0 || !(upper[at - 1].isLetterOrNumber() || upper[at - 1] == u'_'))
            return true;
    }
    return false;
}

void upperInto(const QString& line, QString& upper)
{
    upper.resize(line.size());
    const QChar* from = line.constData();
    QChar* to = upper.data();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = from[i].unicode();
        to[i] = c < 128 ? QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) : from[i].toUpper();
    }
}

namespace {

// Appends the line in the file's 8-bit form.
void appendFileText(QByteArray& out, const QString& text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    for (QChar c : text)
        *to++ = c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?';
}

void waitForOtherRewrite(const QString& tempName)
{
    double now = ui::secondsSinceMidnight();
    if (!ui::pauseAllowedAt(now))
        return;
    const double deadline = now + 6;
    for (;;) {
        if (ui::secondsSinceMidnight() >= deadline)
            break;
        ui::DoEvents();
        if (!QFile::exists(tempName))
            break;
    }
}

void tellOperator(const QString& iniPath, const QString& why)
{
    ui::msgBox(QStringLiteral("The settings could not be saved to ") + iniPath + QStringLiteral(": ") + why +
                   QStringLiteral(". The settings file was left as it was."),
               ui::vbExclamation);
}

} // namespace

bool SettingsRewrite(const QString& iniPath, const std::vector<LineRule>& rules, const std::vector<AppendLine>& appends,
                     const QString& tempName)
{
    waitForOtherRewrite(tempName);

    const QString target = platform::resolveCase(iniPath);
    QStringList source;
    if (QFileInfo::exists(target) && !platform::readLines(target, source)) {
        tellOperator(iniPath, QStringLiteral("the file cannot be read"));
        return false;
    }

    std::set<QString> met;
    QString upper;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(source.size()) * 24 + 8192);
    for (const QString& original : source) {
        QString text = original;
        // Each rule sees the text as the earlier rules left it; the
        // upper-cased copy is made again only after a replacement.
        upperInto(text, upper);
        bool dropped = false;
        for (const LineRule& rule : rules) {
            if (!rule.test(upper))
                continue;
            if (!rule.met.isEmpty())
                met.insert(rule.met);
            if (rule.drop) {
                dropped = true;
                break;
            }
            if (rule.replace) {
                text = rule.replace(text);
                upperInto(text, upper);
            }
        }
        if (dropped)
            continue;
        appendFileText(out, text);
        out += "\r\n";
    }
    for (const AppendLine& a : appends) {
        if (!a.unlessMet.isEmpty() && met.count(a.unlessMet))
            continue;
        out += platform::toFileText(a.line());
        out += "\r\n";
    }

    QFile temp(tempName);
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        tellOperator(iniPath, temp.errorString());
        return false;
    }
    bool written = temp.write(out) == out.size() && temp.flush() && platform::syncFile(temp.handle());
    QString writeError = temp.errorString();
    temp.close();
    if (!written) {
        QFile::remove(tempName);
        tellOperator(iniPath, writeError);
        return false;
    }
    // One rename replaces the old file: a crash leaves either the old or the new file whole.
    QString error;
    if (!platform::replaceFile(tempName, target, &error)) {
        QFile::remove(tempName);
        tellOperator(iniPath, error);
        return false;
    }
    return true;
}

} // namespace settings
