#include "interchange/adif/ImportMarker.h"

#include "platform/db/Database.h"
#include "platform/Files.h"

#include <QFile>
#include <QStringList>

namespace importmark {

namespace {

QString markPath() { return platform::resolveCase(QString::fromLatin1(FileName)); }

int recordsOf(const QString& log)
{
    platform::Database db(platform::resolveCase(log), platform::OpenOptions{.readOnly = true});
    const int n = db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
    db.close();
    return n;
}

} // namespace

bool write(const Mark& mark)
{
    const QByteArray text = platform::toFileText(QStringList{mark.log, mark.file, QString::number(mark.before), mark.started}
                                                     .join(QStringLiteral("\r\n")))
                            + "\r\n";
    return platform::writeFileAtomic(QString::fromLatin1(FileName), text);
}

void remove()
{
    if (platform::existsNoCase(QString::fromLatin1(FileName)))
        QFile::remove(markPath());
}

std::optional<Mark> read()
{
    QStringList lines;
    if (!platform::existsNoCase(QString::fromLatin1(FileName)) || !platform::readLines(markPath(), lines))
        return std::nullopt;
    Mark m;
    m.log = lines.value(0).trimmed();
    m.file = lines.value(1).trimmed();
    m.before = lines.value(2).trimmed().toInt();
    m.started = lines.value(3).trimmed();
    return m;
}

QString unfinishedNotice()
{
    const std::optional<Mark> m = read();
    if (!m)
        return {};
    remove();
    QString kept;
    try {
        const int now = recordsOf(m->log);
        const int added = std::max(0, now - m->before);
        kept = QStringLiteral("The log kept %1 of its records and holds %2 contact(s).").arg(added).arg(now);
    } catch (const platform::RuntimeError& e) {
        kept = QStringLiteral("The log could not be read to count what it kept: ") + e.description();
    }
    return QStringLiteral("The last ADIF import did not finish: QVK ended while it imported %1 into %2 (started %3 "
                          "UTC). %4 To add the rest, import the file again with \"Only add records that do not "
                          "already exist\" ticked.")
        .arg(m->file, m->log, m->started, kept);
}

} // namespace importmark
