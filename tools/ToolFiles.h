#pragma once
// What the build tools share: reading a whole input file as UTF-8 text.
#include <QFile>
#include <QString>

namespace tools {

inline bool readText(const QString& path, QString& text)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(in.readAll());
    return true;
}

} // namespace tools
