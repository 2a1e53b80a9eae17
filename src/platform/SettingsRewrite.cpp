#include "platform/SettingsRewrite.h"

#include "platform/Files.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {
// Where a line's first word starts: after its leading blanks and tabs.
qsizetype indentOf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    return i;
}
} // namespace

bool startsWithKey(const QString& upper, const QString& key)
{
    return QStringView(upper).mid(indentOf(upper)).startsWith(key);
}

std::optional<QString> valueAtStart(const Line& line, const QString& key, int width)
{
    if (!startsWithKey(line.upper, key))
        return std::nullopt;
    return line.text.mid(indentOf(line.upper) + key.size(), width);
}

bool containsKey(const QString& upper, const QString& key)
{
    for (qsizetype at = upper.indexOf(key); at >= 0; at = upper.indexOf(key, at + 1)) {
        // A key found as the tail of a longer word belongs to another setting.
        if (at == 0 || !(upper[at - 1].isLetterOrNumber() || upper[at - 1] == u'_'))
            return true;
    }
    return false;
}


KeyIndex::KeyIndex(const QStringList& keys) : keys_(keys)
{
    for (qsizetype i = 0; i < keys_.size(); ++i) {
        const qsizetype before = keys_[i].indexOf(u'=');
        if (before < 4) {
            direct_.push_back(static_cast<int>(i));
            continue;
        }
        buckets_[bucketOf(keys_[i], before)].push_back({static_cast<int>(i), static_cast<int>(before)});
    }
}

size_t KeyIndex::bucketOf(QStringView text, qsizetype eq)
{
    uint32_t code = 0;
    for (qsizetype i = eq - 4; i < eq; ++i)
        code = (code << 8) ^ text[i].unicode();
    return (code * 2654435761u) >> 22;
}

void KeyIndex::find(QStringView upper, std::vector<int>& out) const
{
    out.clear();
    for (qsizetype eq = upper.indexOf(u'=', 4); eq >= 0; eq = upper.indexOf(u'=', eq + 1)) {
        for (const Candidate& c : buckets_[bucketOf(upper, eq)]) {
            const QString& key = keys_[c.key];
            const qsizetype start = eq - c.before;
            if (start >= 0 && start + key.size() <= upper.size() && upper.mid(start, key.size()) == key)
                out.push_back(c.key);
        }
    }
    for (int i : direct_)
        if (upper.contains(keys_[i]))
            out.push_back(i);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// ---------------------------------------------------------------------------
// The wait for another rewrite

double RewriteWait::monotonicSeconds() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RewriteWait::waitForEvents(double maxSeconds)
{
    // The event loop sleeps until an event comes or the timer ends it.
    QEventLoop loop;
    QTimer::singleShot(std::max(1, static_cast<int>(maxSeconds * 1000.0)), &loop, &QEventLoop::quit);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    loop.exec();
}

namespace {

RewriteWait*& installedWait()
{
    static RewriteWait* w = nullptr;
    return w;
}

RewriteWait& rewriteWait()
{
    static RewriteWait real;
    return installedWait() ? *installedWait() : real;
}

// How long one turn of the wait sleeps at most while no event comes.
constexpr double WaitTurnSeconds = 0.05;
constexpr double WaitLimitSeconds = 6;

void waitForOtherRewrite(const QString& tempPath)
{
    // The time of day only decides whether to wait at all: the wait is left
    // out near midnight, as the program always did.
    if (!ui::pauseAllowedAt(ui::secondsSinceMidnight()))
        return;
    RewriteWait& wait = rewriteWait();
    const double start = wait.monotonicSeconds();
    while (QFileInfo::exists(tempPath)) {
        const double left = WaitLimitSeconds - (wait.monotonicSeconds() - start);
        if (left <= 0)
            break;
        wait.waitForEvents(std::min(WaitTurnSeconds, left));
    }
}

// What the operator can do about a rewrite that failed.
const QString kRewriteAdvice = QStringLiteral(
    "Make room on its disk, or make the file and its folder writable; the next save of these settings writes them.");

// What a failed rewrite while the program closes means, and what to do.
const QString kClosingOutcome = QStringLiteral(
    "QVK closes without these settings: the file keeps those it held before, and QVK starts with those next time. "
    "Make room on its disk, or make the file and its folder writable, before you change settings again.");

// The settings files whose failure was told while the program closes, by
// their whole path; active while a OneReportWhileClosing lives.
struct ClosingReports
{
    int open = 0;
    std::set<QString> told;
};
ClosingReports& closingReports()
{
    static ClosingReports r;
    return r;
}

QString wholePath(const QString& iniPath) { return QFileInfo(platform::resolveCase(iniPath)).absoluteFilePath(); }

// While the program closes: true when the file's failure is told now (the
// first time), false when it was told before. Outside a close always true.
bool firstReportWhileClosing(const QString& iniPath)
{
    ClosingReports& r = closingReports();
    return r.open == 0 || r.told.insert(wholePath(iniPath)).second;
}

void tellOperator(const QString& iniPath, const QString& why)
{
    if (!firstReportWhileClosing(iniPath))
        return;
    if (closingReports().open > 0) {
        ui::msgBox(QStringLiteral("The settings could not be saved to ") + wholePath(iniPath) + QStringLiteral(": ") + why
                       + QStringLiteral(". ") + kClosingOutcome,
                   ui::vbExclamation);
        return;
    }
    ui::msgBox(QStringLiteral("The settings could not be saved to ") + wholePath(iniPath) + QStringLiteral(": ") + why +
                   QStringLiteral(". The settings file was left as it was. ") + kRewriteAdvice,
               ui::vbExclamation);
}

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Creates the temporary file for this rewrite alone. A file of that name
// still there after the wait was left by a rewrite that never ended: it is
// removed, and the name taken once more; a second failure means another
// rewrite took it in between, and this one gives up.
int createTemporary(const QString& tempPath, mode_t mode, QString& error)
{
    const QByteArray name = QFile::encodeName(tempPath);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (::fchmod(fd, mode) != 0) {
                error = errnoText();
                ::close(fd);
                ::unlink(name.constData());
                return -1;
            }
            return fd;
        }
        error = errnoText();
        if (errno != EEXIST || attempt > 0)
            return -1;
        struct stat st{};
        // Only a left-over file is removed, never a folder in the way.
        if (::lstat(name.constData(), &st) != 0 || S_ISDIR(st.st_mode) || ::unlink(name.constData()) != 0)
            return -1;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// True while the name still stands for the file open as fd.
bool stillOurs(const QString& path, int fd)
{
    struct stat byName{}, byHandle{};
    return ::stat(QFile::encodeName(path).constData(), &byName) == 0 && ::fstat(fd, &byHandle) == 0 &&
           byName.st_dev == byHandle.st_dev && byName.st_ino == byHandle.st_ino;
}

// The text of the file after the rules and the appended lines.
QByteArray rewrittenText(const QStringList& source, const std::vector<LineRule>& rules,
                         const std::vector<AppendLine>& appends)
{
    QStringList keys;
    std::vector<int> keyedRule; // rule of each key
    for (size_t r = 0; r < rules.size(); ++r) {
        if (rules[r].key.isEmpty())
            continue;
        keys << rules[r].key;
        keyedRule.push_back(static_cast<int>(r));
    }
    const KeyIndex index(keys);
    std::vector<char> holds(rules.size());
    std::vector<int> found;
    // Marks the keyed rules whose key the upper-cased text holds.
    auto look = [&](const QString& upper) {
        std::fill(holds.begin(), holds.end(), 0);
        index.find(upper, found);
        for (int k : found) {
            const size_t r = static_cast<size_t>(keyedRule[static_cast<size_t>(k)]);
            holds[r] = containsKey(upper, rules[r].key) ? 1 : 0;
        }
    };

    std::set<QString> met;
    QString upper;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(source.size()) * 24 + 8192);
    for (const QString& original : source) {
        QString text = original;
        // Each rule sees the text as the earlier rules left it; the
        // upper-cased copy is made again only after a replacement.
        upperInto(text, upper);
        look(upper);
        bool dropped = false;
        for (size_t r = 0; r < rules.size(); ++r) {
            const LineRule& rule = rules[r];
            const bool applies = rule.key.isEmpty() ? rule.test && rule.test(upper)
                                                    : holds[r] && (!rule.test || rule.test(upper));
            if (!applies)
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
                look(upper);
            }
        }
        if (dropped)
            continue;
        out += platform::toFileText(text);
        out += "\r\n";
    }
    for (const AppendLine& a : appends) {
        if (!a.unlessMet.isEmpty() && met.count(a.unlessMet))
            continue;
        out += platform::toFileText(a.line());
        out += "\r\n";
    }
    return out;
}

} // namespace

RewriteWait* setRewriteWait(RewriteWait* wait)
{
    RewriteWait* previous = installedWait();
    installedWait() = wait;
    return previous;
}

namespace {

// The rewrite itself; the failure's description, or nothing.
std::optional<QString> rewrite(const QString& iniPath, const std::vector<LineRule>& rules,
                               const std::vector<AppendLine>& appends, const QString& tempName, bool mustExist)
{
    // A link is followed: the file it names is the one rewritten, and the
    // temporary file lies beside it so that the rename stays in its folder.
    const QString target = platform::rewriteTarget(platform::resolveCase(iniPath));
    const QString tempPath = QFileInfo(target).dir().filePath(QFileInfo(tempName).fileName());
    waitForOtherRewrite(tempPath);

    QStringList source;
    struct stat existing{};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    if (!exists && mustExist)
        return QStringLiteral("File not found");
    if (exists && !platform::readLines(target, source))
        return QStringLiteral("the file cannot be read");
    const QByteArray out = rewrittenText(source, rules, appends);

    QString error;
    const int fd = createTemporary(tempPath, exists ? (existing.st_mode & 07777) : static_cast<mode_t>(platform::newFileMode()), error);
    if (fd < 0)
        return error;
    const bool written = writeAll(fd, out) && platform::syncFile(fd);
    if (!written)
        error = errnoText();
    // Another rewrite that removed this one's file as left over and made its
    // own must not have its file renamed by this one.
    if (written && !stillOurs(tempPath, fd)) {
        ::close(fd);
        return QStringLiteral("another program is saving the settings at the same time");
    }
    const bool closed = ::close(fd) == 0;
    if (written && !closed)
        error = errnoText();
    if (!written || !closed) {
        QFile::remove(tempPath);
        return error;
    }
    // One rename replaces the old file: a crash leaves either the old or the
    // new file whole; the folder is synced after it.
    if (!platform::replaceFile(tempPath, target, &error)) {
        QFile::remove(tempPath);
        return error;
    }
    return std::nullopt;
}

} // namespace

bool SettingsRewrite(const QString& iniPath, const std::vector<LineRule>& rules, const std::vector<AppendLine>& appends,
                     const QString& tempName)
{
    if (const auto failure = rewrite(iniPath, rules, appends, tempName, false)) {
        tellOperator(iniPath, *failure);
        return false;
    }
    return true;
}

std::optional<QString> SettingsRewriteExisting(const QString& iniPath, const std::vector<LineRule>& rules,
                                               const std::vector<AppendLine>& appends)
{
    const std::optional<QString> failure = rewrite(iniPath, rules, appends, QString::fromLatin1(TempFileName), true);
    if (!failure || !firstReportWhileClosing(iniPath))
        return std::nullopt;
    // Said with the file it was about and what it still holds.
    return wholePath(iniPath) + QStringLiteral(" could not be written (") + *failure
           + (closingReports().open > 0 ? QStringLiteral("): ") + kClosingOutcome
                                        : QStringLiteral("): it keeps the settings it held before. ") + kRewriteAdvice);
}

OneReportWhileClosing::OneReportWhileClosing() { ++closingReports().open; }

OneReportWhileClosing::~OneReportWhileClosing()
{
    if (--closingReports().open == 0)
        closingReports().told.clear();
}

} // namespace settings
