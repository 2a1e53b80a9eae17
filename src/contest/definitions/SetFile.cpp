#include "contest/definitions/SetFile.h"

#include "contest/definitions/SentExchange.h"
#include "platform/Convert.h"
#include "platform/Files.h"

#include <QHash>
#include <QVariant>

#include <QRegularExpression>
#include <cmath>
#include <tuple>

namespace setfile {

QString encodeDefinition(const QString& definition)
{
    QString s = definition;
    int replaced = 0;
    // Positions count from 1: index 7 is position 8.
    for (int i = 7; i < s.size() && replaced < 7; ++i) {
        if (s[i] == u',') {
            s[i] = u'^';
            ++replaced;
        }
    }
    return s;
}

KeyDefinition decodeDefinition(const QString& line, int fKey)
{
    KeyDefinition d;
    const int comma = line.indexOf(u',');
    if (comma >= 0)
        d.caption = QStringLiteral("F%1-").arg(fKey) + line.left(comma);
    d.boxText = line;
    d.boxText.replace(u'^', u',');
    const int first = d.boxText.indexOf(u',');
    d.message = first >= 0 ? d.boxText.mid(first + 1).left(255) : d.boxText;
    return d;
}

QString fileName(const QString& setBase, const QString& keyBoxText)
{
    return setBase + keyBoxText.left(1) + QStringLiteral(".SET");
}

double lineValue(const QString& line) { return std::nearbyint(conv::Val(line)); }

bool lineFlag(const QString& line) { return line.startsWith(QLatin1String("True")); }

QString padded(int value)
{
    return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value) + QLatin1Char(' ');
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return platform::writeFileAtomic(platform::resolveCase(path), platform::toFileText(text));
}

bool readLines(const QString& path, QStringList& lines, int count)
{
    QStringList all;
    if (!platform::readLines(platform::resolveCase(path), all))
        return false;
    lines = all.mid(0, count);
    return true;
}

QString exchangeTag(const QString& col7Field)
{
    const QString f = col7Field.trimmed().toUpper();
    if (f == QLatin1String("COUNT"))
        return QStringLiteral("<ZCOUNT>");
    if (f == QLatin1String("CQZONE"))
        return QStringLiteral("<CQZONE>");
    if (f == QLatin1String("ZONE"))
        return QStringLiteral("<ITUZONE>");
    if (f == QLatin1String("GRID"))
        return QStringLiteral("<MYGRID>");
    if (f == QLatin1String("NAME"))
        return QStringLiteral("<MYNAME>");
    return QStringLiteral("<STATE>");
}

namespace {

// The exchange placeholder of the templates, with the report word before it.
const QRegularExpression& placeholderPattern()
{
    static const QRegularExpression p(QStringLiteral("(?:(?<=^|[ ,^])([1-5][1-9N]{1,2}) )?<STATE>"));
    return p;
}

} // namespace

QString withExchange(const QString& templateDefinition, const SetExchange& exchange, const QString& report)
{
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = placeholderPattern().globalMatch(templateDefinition); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString word = m.captured(1);
        QString text;
        if (exchange.sources.isEmpty())
            text = (word.isEmpty() ? QString() : word + u' ') + exchange.ownTag;
        else
            text = sentexchange::exchangeText(exchange.sources, word.isEmpty() ? report : word, exchange.power);
        out += templateDefinition.mid(from, m.capturedStart() - from) + text;
        from = m.capturedEnd();
    }
    return out + templateDefinition.mid(from);
}

SetExchange setExchangeOf(const QHash<QString, QVariant>& record)
{
    SetExchange exchange;
    exchange.ownTag = exchangeTag(record.value(QStringLiteral("col7field")).toString());
    const cabrillo::Template layout =
        cabrillo::templateOf([&record](const QString& name) { return record.value(name.toLower()); });
    exchange.sources = sentexchange::sentSources(layout);
    exchange.power = layout.power;
    return exchange;
}

namespace {

// What provideSets and renewSetsMadeBefore ask of the sets of one contest.
struct SetsRequest
{
    QString folder; // where the sets and their templates are; empty: the program's folder
    QString setBase;
    QString contestName;
    SetExchange exchange;
    // Renewing after the contest's definition was replaced: the exchange
    // the replaced definition sent. Then no set is made, and only a set
    // that names the contest is renewed.
    std::optional<SetExchange> earlier;
};

QStringList provideSetsOf(const SetsRequest& r)
{
    QStringList made;
    if (r.setBase.isEmpty() || r.contestName.isEmpty())
        return made;
    auto inFolder = [&r](const QString& name) { return r.folder.isEmpty() ? name : r.folder + u'/' + name; };
    auto make = [&](const QString& key, const QString& templateName, const QString& report) {
        const QString target = inFolder(fileName(r.setBase, key));
        QStringList lines;
        if (!readLines(inFolder(templateName), lines) || lines.isEmpty())
            return;
        const QStringList templ = lines;
        for (int line = FirstKeyLine; line <= LastKeyLine && line <= lines.size(); ++line)
            lines[line - 1] = withExchange(templ[line - 1], r.exchange, report);
        if (!platform::existsNoCase(target)) {
            if (r.earlier)
                return;
            lines[0] = r.contestName;
            if (writeLines(target, lines))
                made << target;
            return;
        }
        // An existing set: renewed only while its messages are the ones
        // the program made.
        QStringList kept;
        if (!readLines(target, kept) || kept.size() < LastKeyLine || templ.size() < LastKeyLine)
            return;
        if (r.earlier && kept[0].trimmed().compare(r.contestName, Qt::CaseInsensitive) != 0)
            return;
        bool programMade = true;
        bool renew = false;
        for (int line = FirstKeyLine; line <= LastKeyLine && programMade; ++line) {
            const QString& now = kept[line - 1];
            const QString& from = templ[line - 1];
            const QString before = QString(from).replace(QLatin1String("<STATE>"), r.exchange.ownTag);
            programMade = now == lines[line - 1] || now == before || now == from;
            // What the replaced definition made, by either rule.
            if (!programMade && r.earlier)
                programMade = now == withExchange(from, *r.earlier, report)
                              || now == QString(from).replace(QLatin1String("<STATE>"), r.earlier->ownTag);
            renew = renew || now != lines[line - 1];
        }
        if (!programMade || !renew)
            return;
        for (int line = FirstKeyLine; line <= LastKeyLine; ++line)
            kept[line - 1] = lines[line - 1];
        if (writeLines(target, kept))
            made << target;
    };
    // The RUN key (line 52) and the S&P key (line 51) of a RUN template.
    auto keyOf = [&](const QString& templateName, int line) {
        QStringList lines;
        return readLines(inFolder(templateName), lines) && lines.size() >= line ? lines[line - 1].trimmed().left(1)
                                                                                : QString();
    };
    const QString cwReport = QStringLiteral("5NN");
    const QString phoneReport = QStringLiteral("59");
    make(QString(), cwTemplateName(), cwReport);
    for (const auto& [run, search, report] : {std::tuple{cwTemplateName(), cwSearchTemplateName(), cwReport},
                                              std::tuple{phoneTemplateName(), phoneSearchTemplateName(), phoneReport}}) {
        if (const QString key = keyOf(run, 52); !key.isEmpty())
            make(key, run, report);
        if (const QString key = keyOf(run, 51); !key.isEmpty())
            make(key, search, report);
    }
    return made;
}

} // namespace

QStringList provideSets(const QString& setBase, const QString& contestName, const SetExchange& exchange)
{
    return provideSetsOf(SetsRequest{QString(), setBase, contestName, exchange, std::nullopt});
}

QStringList renewSetsMadeBefore(const QString& folder, const QString& setBase, const QString& contestName,
                                const SetExchange& earlier, const SetExchange& exchange)
{
    return provideSetsOf(SetsRequest{folder, setBase, contestName, exchange, earlier});
}

} // namespace setfile
