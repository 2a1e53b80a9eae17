#include "dialogs/UpdateCheck.h"

#include "platform/Convert.h"

#include <QCryptographicHash>

namespace update {

std::optional<QString> firstLine(const QString& reply)
{
    QString text = reply;
    for (;;) {
        if (text.size() < 4)
            return std::nullopt;
        const qsizetype cr = text.indexOf(QLatin1Char('\r'));
        const qsizetype lf = text.indexOf(QLatin1Char('\n'));
        if (cr >= 0)
            text = text.left(cr);
        else if (lf >= 0)
            text = text.left(lf);
        else
            return text;
    }
}

bool offered(const QString& line, const QString& running)
{
    return conv::Val(line) > 0 && line.trimmed() != running;
}

std::optional<QByteArray> publishedDigest(const QByteArray& digestFile)
{
    qsizetype end = digestFile.indexOf('\n');
    QByteArray line = (end < 0 ? digestFile : digestFile.left(end)).trimmed();
    end = line.indexOf(' ');
    if (end >= 0)
        line = line.left(end);
    if (line.size() != 64)
        return std::nullopt;
    for (char c : line)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return QByteArray::fromHex(line);
}

bool matchesDigest(const QByteArray& file, const QByteArray& digest)
{
    return QCryptographicHash::hash(file, QCryptographicHash::Sha256) == digest;
}

} // namespace update
