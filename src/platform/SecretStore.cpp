#include "platform/SecretStore.h"

#include "platform/Files.h"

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
        out.insert(line.left(eq), QString::fromUtf8(QByteArray::fromBase64(toFileText(QStringView(line).mid(eq + 1)))));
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
        out += toFileText(it.key()) + '=' + it.value().toUtf8().toBase64() + "\n";

    // The file is owner-only from the moment it is created, before anything
    // is written to it, and replaces the old store in one step.
    return writeOwnerOnlyFileAtomic(storeFile(), out);
}

} // namespace platform::secrets
