#include "platform/SecretStore.h"

#include "platform/Files.h"

#include <QFile>
#include <QMap>

namespace platform::secrets {

namespace {

QMap<QString, QString> readStore()
{
    QMap<QString, QString> out;
    QStringList lines;
    if (!readLines(storeFile(), lines))
        return out;
    for (const QString& line : lines) {
        qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        out.insert(line.left(eq), QString::fromUtf8(QByteArray::fromBase64(line.mid(eq + 1).toLatin1())));
    }
    return out;
}

} // namespace

QString get(const QString& name) { return readStore().value(name); }

bool set(const QString& name, const QString& value)
{
    QMap<QString, QString> all = readStore();
    if (value.isEmpty())
        all.remove(name);
    else
        all.insert(name, value);
    QByteArray out;
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        out += it.key().toLatin1() + '=' + it.value().toUtf8().toBase64() + "\n";

    // The owner-only mode is set before anything is written.
    const QString temp = storeFile() + QStringLiteral(".tmp");
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool ok = f.write(out) == out.size() && f.flush() && syncFile(f.handle());
    f.close();
    if (!ok || !replaceFile(temp, storeFile())) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

} // namespace platform::secrets
