#include "log/KeyStrokeJournal.h"

#include "platform/Files.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

namespace journal {

QString lineFor(const QStringList& columns1to14)
{
    QString line;
    for (int i = 0; i < 14; ++i)
        line += columns1to14.value(i) + u',';
    return line + QStringLiteral("\r\n");
}

namespace {

// Drops the first lines of an over-long journal, rewriting it through the
// temporary file that is renamed over it.
bool rotate(const QString& path, QString* error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    const QByteArray all = in.readAll();
    in.close();
    qsizetype start = 0;
    for (int n = 0; n < LinesDropped && start < all.size(); ++n) {
        const qsizetype lf = all.indexOf('\n', start);
        start = lf < 0 ? all.size() : lf + 1;
    }
    const QString temp = QFileInfo(path).dir().filePath(QString::fromLatin1(TempFileName));
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(all.mid(start)) < 0 || !out.flush()) {
        if (error)
            *error = out.errorString();
        out.remove();
        return false;
    }
    platform::syncFile(out.handle());
    out.close();
    return platform::replaceFile(temp, path, error);
}

} // namespace

bool append(const QString& line, QString* error)
{
    const QString path = platform::resolveCase(QString::fromLatin1(FileName));
    const QFileInfo file(path);
    if (file.exists() && file.size() > RotateAbove && !rotate(path, error))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = platform::toFileText(line);
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace journal
