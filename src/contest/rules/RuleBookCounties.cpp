#include "contest/rules/RuleBookCounties.h"

#include "platform/Files.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <exception>
#include <mutex>

namespace rulebook::counties {

namespace {

// What a list was read from: the file where it stood then, its size and
// time; a file that was not there has neither.
struct Stamp
{
    QString path;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QString& fileName)
{
    const QFileInfo info(platform::resolveCase(fileName));
    Stamp s{info.absoluteFilePath(), -1, {}};
    if (info.exists()) {
        s.size = info.size();
        s.modified = info.lastModified();
    }
    return s;
}

// A list as it was read: its entries by key, each with its value.
struct Read
{
    Stamp stamp;
    QHash<QString, QString> entries;
    bool made = false;
};

std::mutex& listsMutex()
{
    static std::mutex m;
    return m;
}

// The entries of the list of a file, read again once the file changed.
// Called with the mutex held.
template <typename Reader>
const QHash<QString, QString>& entriesOf(Read& kept, const QString& fileName, Reader&& read)
{
    const Stamp now = stampOf(fileName);
    if (!kept.made || !(kept.stamp == now)) {
        kept.entries.clear();
        if (now.size >= 0)
            read(now.path, kept.entries);
        kept.stamp = now;
        kept.made = true;
    }
    return kept.entries;
}

void readAwardCounties(const QString& path, QHash<QString, QString>& out)
{
    try {
        platform::Database db(path, platform::OpenOptions{.readOnly = true});
        db.forEachRow(QStringLiteral("SELECT state, County FROM County"), {}, [&out](const QVariantList& row) {
            const QString state = row.value(0).toString().trimmed().toUpper();
            const QString county = nameKey(row.value(1).toString());
            if (state.size() == 2 && !county.isEmpty())
                out.insert(state + u'|' + county, QString());
        });
    } catch (const std::exception&) {
        // A file that is no database holds no counties.
        out.clear();
    }
}

void readPartyList(const QString& path, QHash<QString, QString>& out)
{
    QStringList lines;
    if (!platform::readLines(path, lines))
        return;
    for (const QString& line : lines) {
        // The abbreviation from column 25, the state after it.
        const QStringList parts = line.mid(24).split(u' ', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        const QString abbreviation = nameKey(parts.first());
        if (!abbreviation.isEmpty())
            out.insert(abbreviation, parts.size() > 1 ? parts.at(1).trimmed().toUpper() : QString());
    }
}

Read& awardCounties()
{
    static Read kept;
    return kept;
}

Read& partyList(const QString& fileName)
{
    static QHash<QString, Read> kept;
    return kept[fileName.trimmed().toUpper()];
}

} // namespace

QString nameKey(const QString& text)
{
    QString key;
    key.reserve(text.size());
    for (QChar ch : text)
        if (ch.isLetterOrNumber())
            key += ch.toUpper();
    return key;
}

QString usCountyOf(const QString& state, const QString& countyName)
{
    const QString st = state.trimmed().toUpper();
    const QString county = nameKey(countyName);
    if (st.size() != 2 || county.isEmpty())
        return {};
    const QString key = st + u'|' + county;
    std::lock_guard<std::mutex> lock(listsMutex());
    const QHash<QString, QString>& list =
        entriesOf(awardCounties(), QStringLiteral("AWARDS.MDB"), readAwardCounties);
    return list.contains(key) ? key : QString();
}

QString partyCountyOf(const QString& listFile, const QString& sent)
{
    const QString abbreviation = nameKey(sent);
    if (abbreviation.isEmpty())
        return {};
    std::lock_guard<std::mutex> lock(listsMutex());
    const QHash<QString, QString>& list = entriesOf(partyList(listFile), listFile, readPartyList);
    return list.contains(abbreviation) ? abbreviation : QString();
}

QString partyCountyState(const QString& listFile, const QString& abbreviation)
{
    std::lock_guard<std::mutex> lock(listsMutex());
    return entriesOf(partyList(listFile), listFile, readPartyList).value(nameKey(abbreviation));
}

} // namespace rulebook::counties
