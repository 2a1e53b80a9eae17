// The list of which file scores which contest (src/contest/rules/README.md)
// against the rule book's own families and the shipped definitions
// (data/contests): every contest the rule book scores has one row, naming
// the shipped definitions its rules score, its Cabrillo identifiers, the
// file that holds its rules and tests that check them; no row is left for a
// contest the rule book no longer scores; and no two contests share a
// definition's name or an identifier, so the order the rule book reads its
// families in decides nothing.
#include "contest/rules/RuleBookFamilies.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

#include <vector>

namespace rulebookcontestlisttest {

using rulebook::Contest;
using rulebook::family::ContestRules;

const QString kRulesFolder = QStringLiteral(QVK_SOURCE_DIR "/src/contest/rules");

// A row of the README's table.
struct ListedContest
{
    QStringList definitions; // the shipped definitions, as spelled there
    QStringList identifiers; // the Cabrillo identifiers, upper case
    QString rules;           // the file of the rules, its path
    QStringList tests;       // the tests, their paths
    int line = 0;
};

QString textOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The link targets of a cell ("[RuleBookRsgb.cpp](RuleBookRsgb.cpp)"), as
// paths from the README's folder.
QStringList linksOf(const QString& cell)
{
    static const QRegularExpression kLink(QStringLiteral("\\[[^\\]]*\\]\\(([^)]*)\\)"));
    QStringList paths;
    for (auto m = kLink.globalMatch(cell); m.hasNext();)
        paths << QDir::cleanPath(kRulesFolder + u'/' + m.next().captured(1));
    return paths;
}

std::vector<ListedContest> listedContests()
{
    std::vector<ListedContest> rows;
    const QStringList lines = textOf(kRulesFolder + QStringLiteral("/README.md")).split(u'\n');
    const qsizetype header = lines.indexOf(QStringLiteral("| Contest | Cabrillo | Rules | Tests |"));
    if (header < 0)
        return rows;
    for (qsizetype i = header + 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        QStringList cells = lines[i].split(u'|');
        cells.removeFirst();
        cells.removeLast();
        if (cells.size() != 4)
            continue;
        ListedContest row;
        row.line = int(i) + 1;
        for (const QString& d : cells[0].split(QStringLiteral("; ")))
            row.definitions << d.trimmed();
        for (const QString& id : cells[1].split(u','))
            row.identifiers << id.trimmed().toUpper();
        row.rules = linksOf(cells[2]).value(0);
        row.tests = linksOf(cells[3]);
        rows.push_back(row);
    }
    return rows;
}

std::vector<const ContestRules*> contestsOfTheRuleBook()
{
    std::vector<const ContestRules*> all;
    for (auto family : rulebook::family::kFamilies)
        for (const ContestRules& r : family())
            all.push_back(&r);
    return all;
}

QStringList listOf(std::span<const char* const> items)
{
    QStringList out;
    for (const char* item : items)
        out << QLatin1String(item);
    return out;
}

// The shipped definitions by the contest whose rules score them: the record
// names of data/contests and their Cabrillo identifiers (ContestName), as
// CONTEST.MDB is made from them.
QHash<int, QStringList> shippedDefinitionsByContest()
{
    QHash<int, QStringList> byContest;
    const QDir dir(QStringLiteral(QVK_SOURCE_DIR "/data/contests"));
    for (const QString& file : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QString name;
        bool open = false;
        const auto flush = [&](const QString& cabrillo) {
            if (const Contest c = rulebook::contestOf(name, cabrillo); c != Contest::None)
                byContest[int(c)] << name;
        };
        QString cabrillo;
        for (const QString& raw : textOf(dir.filePath(file)).split(u'\n')) {
            const QString line = raw.trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                if (open)
                    flush(cabrillo);
                name = line.mid(1, line.size() - 2);
                cabrillo.clear();
                open = true;
            } else if (open && line.startsWith(QStringLiteral("ContestName="))) {
                cabrillo = line.section(u'=', 1);
            }
        }
        if (open)
            flush(cabrillo);
    }
    return byContest;
}

TEST(RuleBookContestList, EveryContestTheRuleBookScoresHasOneRowWithItsFileAndTests)
{
    const std::vector<ListedContest> rows = listedContests();
    ASSERT_FALSE(rows.empty()) << "no table in " << kRulesFolder.toStdString() << "/README.md";
    const QHash<int, QStringList> shipped = shippedDefinitionsByContest();
    for (const ContestRules* r : contestsOfTheRuleBook()) {
        const QStringList identifiers = listOf(r->identifiers);
        SCOPED_TRACE(identifiers.join(u',').toStdString());
        std::vector<const ListedContest*> found;
        for (const ListedContest& row : rows)
            if (row.identifiers == identifiers)
                found.push_back(&row);
        ASSERT_EQ(found.size(), 1u) << "rows of the README with these Cabrillo identifiers";
        const ListedContest& row = *found.front();
        SCOPED_TRACE("README.md line " + std::to_string(row.line));

        // The definitions the rules score, as the data spells them; a contest
        // without a definition of its own (CQ WPX RTTY) is named in prose.
        QStringList definitions = shipped.value(int(r->contest));
        if (!definitions.isEmpty()) {
            QStringList listed = row.definitions;
            definitions.sort(Qt::CaseInsensitive);
            listed.sort(Qt::CaseInsensitive);
            EXPECT_EQ(listed, definitions);
        }

        // The file holds the rules: it names the identifiers.
        const QString rules = textOf(row.rules);
        ASSERT_FALSE(rules.isEmpty()) << "no rules file " << row.rules.toStdString();
        EXPECT_EQ(QFileInfo(row.rules).path(), QDir::cleanPath(kRulesFolder)) << row.rules.toStdString();
        for (const QString& id : identifiers)
            EXPECT_TRUE(rules.contains(u'"' + id + u'"')) << row.rules.toStdString() << " names no " << id.toStdString();

        // The tests are there, and they check this contest.
        ASSERT_FALSE(row.tests.isEmpty());
        bool named = false;
        for (const QString& test : row.tests) {
            const QString text = textOf(test);
            EXPECT_FALSE(text.isEmpty()) << "no test " << test.toStdString();
            for (const QString& name : definitions + identifiers)
                named = named || text.contains(name, Qt::CaseInsensitive);
        }
        EXPECT_TRUE(named) << "none of the tests names the contest";
    }
}

TEST(RuleBookContestList, EveryRowIsAContestTheRuleBookScores)
{
    const std::vector<const ContestRules*> contests = contestsOfTheRuleBook();
    const std::vector<ListedContest> rows = listedContests();
    EXPECT_EQ(rows.size(), contests.size());
    for (const ListedContest& row : rows) {
        bool scored = false;
        for (const ContestRules* r : contests)
            scored = scored || row.identifiers == listOf(r->identifiers);
        EXPECT_TRUE(scored) << "README.md line " << row.line << ": " << row.identifiers.join(u',').toStdString();
    }
}

TEST(RuleBookContestList, NoTwoContestsShareANameOrAnIdentifier)
{
    QHash<QString, int> names, identifiers;
    QHash<int, int> families;
    for (const ContestRules* r : contestsOfTheRuleBook()) {
        ++families[int(r->contest)];
        EXPECT_NE(r->contest, Contest::None);
        EXPECT_FALSE(r->identifiers.empty()) << int(r->contest);
        for (const QString& name : listOf(r->names)) {
            EXPECT_FALSE(names.contains(name)) << name.toStdString();
            names.insert(name, int(r->contest));
        }
        for (const QString& id : listOf(r->identifiers)) {
            EXPECT_FALSE(identifiers.contains(id)) << id.toStdString();
            identifiers.insert(id, int(r->contest));
        }
    }
    for (auto it = families.cbegin(); it != families.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "contest " << it.key() << " is listed by more than one family";
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        EXPECT_EQ(int(rulebook::contestOf(it.key())), it.value()) << it.key().toStdString();
    for (auto it = identifiers.cbegin(); it != identifiers.cend(); ++it)
        EXPECT_EQ(int(rulebook::contestOf(QStringLiteral("A renamed copy"), it.key())), it.value())
            << it.key().toStdString();
}

} // namespace rulebookcontestlisttest
