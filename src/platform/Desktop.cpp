#include "platform/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include "platform/DesktopX11.h"

namespace platform {

namespace {
// The name of a process: its executable's file name, else argv[0]'s, else comm.
QString processName(const QString& pidDir)
{
    QFileInfo exe(pidDir + QStringLiteral("/exe"));
    QString target = exe.symLinkTarget();
    if (!target.isEmpty()) {
        QString name = QFileInfo(target).fileName();
        name.remove(QStringLiteral(" (deleted)"));
        return name;
    }
    QFile cmd(pidDir + QStringLiteral("/cmdline"));
    if (cmd.open(QIODevice::ReadOnly)) {
        QByteArray all = cmd.readAll();
        QByteArray first = all.left(all.indexOf('\0'));
        if (!first.isEmpty())
            return QFileInfo(QString::fromLocal8Bit(first)).fileName();
    }
    QFile comm(pidDir + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}
// The most times a key of the notation is pressed ("{LEFT 999}").
constexpr int MaxKeyRepeat = 999;

// Key names of the notation and the X key each stands for.
QString keyName(const QString& name)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("BACKSPACE"), QStringLiteral("BackSpace")}, {QStringLiteral("BS"), QStringLiteral("BackSpace")},
        {QStringLiteral("BKSP"), QStringLiteral("BackSpace")},      {QStringLiteral("BREAK"), QStringLiteral("Break")},
        {QStringLiteral("CAPSLOCK"), QStringLiteral("Caps_Lock")},  {QStringLiteral("DELETE"), QStringLiteral("Delete")},
        {QStringLiteral("DEL"), QStringLiteral("Delete")},          {QStringLiteral("DOWN"), QStringLiteral("Down")},
        {QStringLiteral("END"), QStringLiteral("End")},             {QStringLiteral("ENTER"), QStringLiteral("Return")},
        {QStringLiteral("ESC"), QStringLiteral("Escape")},          {QStringLiteral("HELP"), QStringLiteral("Help")},
        {QStringLiteral("HOME"), QStringLiteral("Home")},           {QStringLiteral("INSERT"), QStringLiteral("Insert")},
        {QStringLiteral("INS"), QStringLiteral("Insert")},          {QStringLiteral("LEFT"), QStringLiteral("Left")},
        {QStringLiteral("NUMLOCK"), QStringLiteral("Num_Lock")},    {QStringLiteral("PGDN"), QStringLiteral("Next")},
        {QStringLiteral("PGUP"), QStringLiteral("Prior")},          {QStringLiteral("PRTSC"), QStringLiteral("Print")},
        {QStringLiteral("RIGHT"), QStringLiteral("Right")},         {QStringLiteral("SCROLLLOCK"), QStringLiteral("Scroll_Lock")},
        {QStringLiteral("TAB"), QStringLiteral("Tab")},             {QStringLiteral("UP"), QStringLiteral("Up")},
    };
    const QString upper = name.toUpper();
    if (auto it = names.find(upper); it != names.end())
        return *it;
    static const QRegularExpression fkey(QStringLiteral("^F([1-9]|1[0-6])$"));
    if (fkey.match(upper).hasMatch())
        return upper;
    return QString();
}

// The X key of one character: letters and digits by name, anything else by code point.
QString charKey(QChar c)
{
    if (c.isLetterOrNumber() && c.unicode() < 128)
        return QString(c);
    if (c == QLatin1Char(' '))
        return QStringLiteral("space");
    return QStringLiteral("U%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
}

QString withModifiers(const QString& key, const QStringList& mods)
{
    return mods.isEmpty() ? key : mods.join(QLatin1Char('+')) + QLatin1Char('+') + key;
}

} // namespace

std::vector<KeyAction> Desktop::parseKeyNotation(const QString& keys, bool* ok)
{
    std::vector<KeyAction> out;
    auto text = [&out](const QString& t) {
        if (!out.empty() && out.back().kind == KeyAction::Text)
            out.back().value += t;
        else
            out.push_back({KeyAction::Text, t, 1});
    };
    auto key = [&out](const QString& k, int repeat) { out.push_back({KeyAction::Key, k, repeat}); };
    bool good = true;
    QStringList mods;       // modifiers waiting for the next key
    QStringList groupMods;  // modifiers held through a group in parentheses
    bool inGroup = false;
    // A key or character with the modifiers in force; plain characters join the text run.
    auto put = [&](const QString& xkey, const QString& plain, int repeat) {
        QStringList all = groupMods + mods;
        all.removeDuplicates();
        if (all.isEmpty() && !plain.isEmpty())
            text(plain.repeated(repeat));
        else
            key(withModifiers(xkey, all), repeat);
        mods.clear();
    };
    for (qsizetype i = 0; good && i < keys.size(); ++i) {
        const QChar c = keys[i];
        if (c == QLatin1Char('^') || c == QLatin1Char('%') || c == QLatin1Char('+')) {
            mods << (c == QLatin1Char('^') ? QStringLiteral("ctrl") : c == QLatin1Char('%') ? QStringLiteral("alt")
                                                                                          : QStringLiteral("shift"));
        } else if (c == QLatin1Char('~')) {
            put(QStringLiteral("Return"), QString(), 1);
        } else if (c == QLatin1Char('(')) {
            if (inGroup) {
                good = false;
                break;
            }
            inGroup = true;
            groupMods = mods;
            mods.clear();
        } else if (c == QLatin1Char(')')) {
            if (!inGroup) {
                good = false;
                break;
            }
            inGroup = false;
            groupMods.clear();
        } else if (c == QLatin1Char('{')) {
            // "{}}" and "{{}" hold a brace; otherwise the name runs to the next "}".
            qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
            if (i + 2 < keys.size() && keys[i + 2] == QLatin1Char('}') && keys[i + 1] == QLatin1Char('}'))
                close = i + 2;
            else if (i + 1 < keys.size() && keys[i + 1] == QLatin1Char('}'))
                close = keys.indexOf(QLatin1Char('}'), i + 2);
            if (close < 0) {
                good = false;
                break;
            }
            QString inner = keys.mid(i + 1, close - i - 1);
            int repeat = 1;
            static const QRegularExpression counted(QStringLiteral("^(.+?) (\\d+)$"));
            if (const auto m = counted.match(inner); m.hasMatch()) {
                inner = m.captured(1);
                bool countRead = false;
                repeat = m.captured(2).toInt(&countRead);
                if (!countRead || repeat > MaxKeyRepeat) {
                    good = false;
                    break;
                }
            }
            if (inner.size() == 1) {
                put(charKey(inner[0]), inner, repeat);
            } else {
                const QString x = keyName(inner);
                if (x.isEmpty()) {
                    good = false;
                    break;
                }
                put(x, QString(), repeat);
            }
            i = close;
        } else if (c == QLatin1Char('}') || c == QLatin1Char(')')) {
            good = false;
        } else {
            put(charKey(c), QString(c), 1);
        }
    }
    if (inGroup)
        good = false;
    if (ok)
        *ok = good;
    return out;
}

bool Desktop::activateWindow(const QString& title)
{
    if (title.isEmpty())
        return false;
    // The title as a case-blind pattern anchored at its start.
    QString pattern = QStringLiteral("^");
    for (QChar c : title) {
        if (c.isLetter())
            pattern += QStringLiteral("[%1%2]").arg(c.toUpper(), c.toLower());
        else if (c.isLetterOrNumber() || c == QLatin1Char(' '))
            pattern += c;
        else
            pattern += QLatin1Char('[') + QString(c) + QLatin1Char(']');
    }
    pattern.replace(QStringLiteral("[\\]"), QStringLiteral("\\\\")).replace(QStringLiteral("[^]"), QStringLiteral("\\^"));
    return x11::activateByName(pattern.toStdString());
}

bool Desktop::activateProcess(qint64 pid) { return x11::activateByPid(static_cast<long>(pid)); }

bool Desktop::typeKeys(const QString& keys)
{
    bool ok = false;
    const std::vector<KeyAction> actions = parseKeyNotation(keys, &ok);
    if (!ok)
        return false;
    for (const KeyAction& a : actions) {
        const bool sent = a.kind == KeyAction::Text ? x11::typeText(a.value.toStdString())
                                                    : x11::sendKeySequence(a.value.toStdString(), a.repeat);
        if (!sent)
            return false;
    }
    return true;
}

bool Desktop::clickMouse(int button) { return x11::clickMouse(button); }
bool Desktop::cursorPosition(int& x, int& y) { return x11::mouseLocation(x, y); }
bool Desktop::moveCursor(int x, int y) { return x11::moveMouse(x, y); }
bool Desktop::moveActiveWindow(int x, int y) { return x11::moveActiveWindow(x, y); }

std::vector<ProcessInfo> Desktop::processes()
{
    std::vector<ProcessInfo> out;
    QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QString name = processName(proc.filePath(entry));
        if (!name.isEmpty())
            out.push_back({pid, name});
    }
    return out;
}

bool Desktop::isRunning(const QString& programName)
{
    for (const ProcessInfo& p : processes())
        if (p.name == programName)
            return true;
    return false;
}

qint64 Desktop::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, workingFolder, &pid))
        return 0;
    return pid;
}

qint64 Desktop::startProgramErrorsTo(const QString& program, const QStringList& arguments, const QString& errorFile)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardErrorFile(errorFile, QIODevice::Truncate);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return 0;
    return pid;
}

qint64 Desktop::openInEditor(const QString& file, const QString& editorProgram)
{
    const QString editor = editorProgram.trimmed();
    return startProgram(editor.isEmpty() ? QStringLiteral("xdg-open") : editor, {file});
}

} // namespace platform
