#pragma once
// What the build tools share: reading a whole input file as UTF-8 text, and
// putting a finished temporary file in place of the target.
#include <QFile>
#include <QString>
#include <cstdio>

namespace tools {

inline bool readText(const QString& path, QString& text)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(in.readAll());
    return true;
}

// Renames temp over target; says so on stderr (as tool) and drops temp when
// that fails.
inline bool renameOver(const QString& temp, const QString& target, const char* tool)
{
    QFile::remove(target);
    if (QFile::rename(temp, target))
        return true;
    std::fprintf(stderr, "%s: cannot write %s\n", tool, qPrintable(target));
    QFile::remove(temp);
    return false;
}

} // namespace tools
