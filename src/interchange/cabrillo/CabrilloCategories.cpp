#include "interchange/cabrillo/CabrilloCategories.h"

#include "contest/rules/RuleBook.h"
#include "interchange/cabrillo/Cabrillo.h"
#include "platform/Files.h"

namespace cabrillocats {

namespace {

QStringList split(const char* values) { return QString::fromLatin1(values).split(u' ', Qt::SkipEmptyParts); }

// The mode a contest of one mode is named after ("CQ-WW-SSB" gives SSB),
// "" for a contest of several.
QString modeOfName(const QString& cabrilloContest) { return cabrillo::modeOfIdentifier(cabrilloContest); }

// The section of a contest in the answers file ("" holds the last answers).
struct Sections
{
    QMap<QString, Answers> byContest;
};

Sections read()
{
    Sections s;
    QStringList lines;
    if (!platform::readLines(platform::resolveCase(QString::fromLatin1(AnswersFile)), lines))
        return s;
    std::optional<QString> section;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            s.byContest[*section];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!section || eq < 1)
            continue;
        // Tags are ASCII: only a-z are raised, so that a key of other
        // characters is written back as it was read (the upper case of
        // some Latin-1 letters has no place in the file's code page).
        QString tag = line.left(eq).trimmed();
        for (QChar& c : tag)
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - 32);
        s.byContest[*section].insert(tag, line.mid(eq + 1).trimmed());
    }
    return s;
}

const QString kLast;

// A band of the log as CATEGORY-BAND names it: metres up to 2 m, the
// frequency above ("220" is 222, "440" 432, "35" 902, "23" 1.2G).
QString cabrilloBandOf(const QString& band)
{
    static const std::pair<const char*, const char*> kAbove2m[] = {
        {"220", "222"}, {"440", "432"}, {"35", "902"}, {"23", "1.2G"}};
    for (const auto& [logBand, category] : kAbove2m)
        if (band == QLatin1String(logBand))
            return QLatin1String(category);
    return band + u'M';
}

} // namespace

QList<Question> questionsFor(const QString& contest, const QString& cabrilloContest)
{
    using rulebook::Contest;
    const Contest rules = rulebook::contestOf(contest);
    // The short lists of the world-wide DX contests; every other contest,
    // those of the rule book's other families among them, is offered the
    // Cabrillo lists whole.
    const bool ruleBook = rules == Contest::CqWorldWide || rules == Contest::CqWpx || rules == Contest::ArrlDx ||
                          rules == Contest::Cq160;
    const QString oneMode = modeOfName(cabrilloContest);

    QList<Question> q;
    q << Question{QStringLiteral("CATEGORY-OPERATOR"), QStringLiteral("Operator"), split("SINGLE-OP MULTI-OP CHECKLOG")};
    q << Question{QStringLiteral("CATEGORY-ASSISTED"), QStringLiteral("Assisted"), split("NON-ASSISTED ASSISTED")};
    if (rules != Contest::None) {
        // A contest of the rule book offers its own bands; a contest of one
        // band offers that band.
        QStringList bands;
        for (const QString& band : rulebook::contestBands(rules))
            bands << cabrilloBandOf(band);
        if (bands.size() > 1)
            bands.prepend(QStringLiteral("ALL"));
        q << Question{QStringLiteral("CATEGORY-BAND"), QStringLiteral("Band"), bands};
    } else
        q << Question{QStringLiteral("CATEGORY-BAND"), QStringLiteral("Band"),
                      split("ALL 160M 80M 40M 20M 15M 10M 6M 4M 2M 222 432 902 1.2G 2.3G 3.4G 5.7G 10G 24G 47G 75G "
                            "122G 134G 241G LIGHT VHF-3-BAND VHF-FM-ONLY")};
    q << Question{QStringLiteral("CATEGORY-MODE"), QStringLiteral("Mode"),
                  oneMode.isEmpty() ? split("MIXED CW SSB RTTY DIGI FM") : QStringList{oneMode}};
    q << Question{QStringLiteral("CATEGORY-POWER"), QStringLiteral("Power"), split("HIGH LOW QRP")};
    // The ARRL Field Day multiplies a QRP entry's points by 5 only when its
    // power came from neither the mains nor a motor-driven generator; the
    // entry says so on the sponsor's form, not in the file's header.
    if (rules == Contest::ArrlFieldDay)
        q << Question{QStringLiteral("FD-POWER-SOURCE"), QStringLiteral("Power source"),
                      split("COMMERCIAL GENERATOR BATTERY SOLAR WIND WATER"), false, true};
    q << Question{QStringLiteral("CATEGORY-STATION"), QStringLiteral("Station"),
                  ruleBook ? split("FIXED MOBILE PORTABLE EXPEDITION SCHOOL EXPLORER DISTRIBUTED")
                           : split("FIXED MOBILE PORTABLE ROVER ROVER-LIMITED ROVER-UNLIMITED EXPEDITION HQ SCHOOL "
                                   "EXPLORER DISTRIBUTED")};
    q << Question{QStringLiteral("CATEGORY-TRANSMITTER"), QStringLiteral("Transmitter"),
                  ruleBook ? split("ONE TWO UNLIMITED") : split("ONE TWO LIMITED UNLIMITED SWL")};
    QStringList overlays;
    if (rules == Contest::CqWorldWide)
        overlays = split("CLASSIC ROOKIE YOUTH");
    else if (rules == Contest::CqWpx)
        overlays = split("TB-WIRES ROOKIE CLASSIC YOUTH");
    else if (!ruleBook)
        overlays = split("CLASSIC ROOKIE TB-WIRES YOUTH NOVICE-TECH OVER-50");
    if (!overlays.isEmpty())
        q << Question{QStringLiteral("CATEGORY-OVERLAY"), QStringLiteral("Overlay"), QStringList{QString()} + overlays,
                      true};
    return q;
}

QList<Question> sentQuestions(const QList<std::pair<int, QString>>& columns, const SentDefaults& own)
{
    QList<Question> out;
    for (const auto& [column, label] : columns) {
        const QString heading = label.toUpper();
        auto has = [&heading](const char* word) { return heading.contains(QLatin1String(word)); };
        // The value a station of its place most likely sends in a column of
        // that heading; the operator confirms or types another.
        // A heading that offers a serial beside a place ("Province/Serial")
        // names the place the home stations send, the others a serial; a
        // station in the USA or Canada sends its own state only where the
        // heading names the state.
        QString guess;
        if (has("COUNTY") && own.inHomeState && !own.county.trimmed().isEmpty())
            guess = own.county;
        else if (has("SECT") && !has("SERIAL") && own.northAmerican)
            guess = own.section;
        else if ((has("STATE") || (has("PROV") && !has("SERIAL"))) && own.northAmerican)
            guess = own.state;
        else if (has("SERIAL"))
            guess = QString::fromLatin1(cabrillo::SerialAnswer);
        else if (has("STATE") || has("PROV") || has("SECT"))
            guess = QStringLiteral("DX");
        else if (has("POWER") || has("PWR"))
            guess = own.power;
        else if (has("NAME"))
            guess = own.firstName;
        else if (has("ITU"))
            guess = own.ituZone;
        else if (has("ZONE"))
            guess = own.cqZone;
        else if (has("COUNTY"))
            guess = own.county;
        else if (has("GRID") || has("LOCATOR") || has("SQUARE"))
            guess = own.grid;
        guess = guess.trimmed().toUpper();
        Question q{cabrillo::sentTag(column), QStringLiteral("Sent ") + (label.isEmpty() ? QStringLiteral("exchange") : label),
                   {}, false, true};
        q.values << guess;
        if (guess != QLatin1String(cabrillo::SerialAnswer))
            q.values << QString::fromLatin1(cabrillo::SerialAnswer);
        out << q;
    }
    return out;
}

QString powerCategory(const QString& power, const QString& cabrilloContest)
{
    QString text = power.trimmed().toUpper();
    double factor = 1;
    if (text.endsWith(QLatin1String("KW"))) {
        factor = 1000;
        text.chop(2);
    } else if (text.endsWith(u'W')) {
        text.chop(1);
    }
    bool ok = false;
    const double watts = text.trimmed().toDouble(&ok) * factor;
    if (!ok || !(watts > 0))
        return {};
    // The ARRL's HF contests count up to 150 W as low power.
    const QString contest = cabrilloContest.trimmed().toUpper();
    double lowLimit = 100;
    for (const char* arrl : {"ARRL-DX", "ARRL-160", "ARRL-10", "ARRL-SS", "ARRL-RTTY"})
        if (contest.startsWith(QLatin1String(arrl)))
            lowLimit = 150;
    if (watts <= 5)
        return QStringLiteral("QRP");
    return watts <= lowLimit ? QStringLiteral("LOW") : QStringLiteral("HIGH");
}

bool answersAll(const QList<Question>& questions, const Answers& stored)
{
    for (const Question& q : questions)
        if (!stored.contains(q.tag))
            return false;
    return true;
}

Answers offered(const QList<Question>& questions, const Answers& stored, const Answers& record, const Answers& last,
                const Answers& contacts)
{
    Answers out;
    for (const Question& q : questions) {
        QString chosen = q.values.value(0);
        if (q.freeText) {
            // What was typed before is offered again, whatever it is, while
            // the station is the one it was typed for.
            const auto it = stored.constFind(q.tag);
            const auto given = stored.constFind(q.tag + QLatin1String(OfferedSuffix));
            const QString now = chosen.trimmed().toUpper();
            const bool sameStation =
                given != stored.constEnd() ? given->trimmed().toUpper() == now : now.isEmpty();
            out.insert(q.tag, it == stored.constEnd() || !sameStation ? chosen : it->trimmed());
            continue;
        }
        for (const Answers* from : {&stored, &record, &contacts, &last}) {
            const auto it = from->constFind(q.tag);
            if (it == from->constEnd())
                continue;
            const QString v = it->trimmed().toUpper();
            const qsizetype at = q.values.indexOf(v);
            if (at >= 0) {
                chosen = q.values[at];
                break;
            }
        }
        out.insert(q.tag, chosen);
    }
    return out;
}

QStringList lines(const QList<Question>& questions, const Answers& answers)
{
    QStringList out;
    for (const Question& q : questions) {
        const QString v = answers.value(q.tag).trimmed();
        if (!v.isEmpty() && !q.freeText)
            out << q.tag + QStringLiteral(": ") + v;
    }
    return out;
}

std::optional<Answers> stored(const QString& contest)
{
    const Sections s = read();
    const auto it = s.byContest.constFind(contest.trimmed());
    if (contest.trimmed().isEmpty() || it == s.byContest.constEnd())
        return std::nullopt;
    return *it;
}

Answers last() { return read().byContest.value(kLast); }

bool store(const QString& contest, const Answers& answers)
{
    Sections s = read();
    s.byContest[contest.trimmed()] = answers;
    s.byContest[kLast] = answers;
    QString text;
    for (auto it = s.byContest.constBegin(); it != s.byContest.constEnd(); ++it) {
        text += u'[' + it.key() + QStringLiteral("]\r\n");
        for (auto a = it->constBegin(); a != it->constEnd(); ++a)
            text += a.key() + u'=' + a.value() + QStringLiteral("\r\n");
    }
    return platform::writeFileAtomic(platform::resolveCase(QString::fromLatin1(AnswersFile)), platform::toFileText(text));
}

} // namespace cabrillocats
