// The text files the log tools read: a text file the file chooser loads
// into the CW send box (at most its 1000 lines) or sends line by line
// through the digital-mode window's modem (every line), and the Cabrillo
// category answers CABRILLO.CAT that the Cabrillo window offers and keeps.
//
// The input is a byte that picks the contest the category window asks for,
// then the file, read both ways. A text file gives its lines without their
// line ends, one for each line of the file, at most as many as asked and
// "more" exactly when lines were left; the answers offered are each one of
// their question's values, and keeping the answers of a contest keeps every
// other section of the file as it was read.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "interchange/TextFileSend.h"
#include "interchange/cabrillo/CabrilloCategories.h"
#include "platform/Errors.h"

#include <QFile>

#include <array>
#include <climits>

namespace {

// The lines of the file: cut at LF, the CRs before it dropped.
qsizetype lineCount(const QByteArray& file)
{
    if (file.isEmpty())
        return 0;
    return file.count('\n') + (file.endsWith('\n') ? 0 : 1);
}

void textFile(const QByteArray& file)
{
    fuzz::writeFile(QStringLiteral("SEND.TXT"), file);
    for (const int limit : {textfile::kSendBoxLines, INT_MAX}) {
        const textfile::Loaded loaded = textfile::readLines(QStringLiteral("SEND.TXT"), limit);
        FUZZ_CHECK(loaded.lines.size() <= limit);
        const qsizetype all = lineCount(file);
        FUZZ_CHECK(loaded.lines.size() == std::min<qsizetype>(all, limit), QString::number(loaded.lines.size()));
        FUZZ_CHECK(loaded.more == (all > limit));
        for (const QString& line : loaded.lines)
            FUZZ_CHECK(!line.contains(u'\n') && !line.endsWith(u'\r'), line);
    }
}

struct Contest
{
    const char* name;
    const char* cabrillo;
};
const std::array<Contest, 4> kContests{{{"CQ World Wide DX Contest", "CQ-WW-CW"},
                                        {"CQ WPX Contest", "CQ-WPX-SSB"},
                                        {"CQ 160 Meter Contest", "CQ-160-CW"},
                                        {"North American QSO Party", "NAQP-CW"}}};

void categories(const QByteArray& file, const Contest& c)
{
    fuzz::writeFile(QString::fromLatin1(cabrillocats::AnswersFile), file);
    const QString contest = QString::fromLatin1(c.name);
    const QList<cabrillocats::Question> questions = cabrillocats::questionsFor(contest, QString::fromLatin1(c.cabrillo));
    const std::optional<cabrillocats::Answers> stored = cabrillocats::stored(contest);
    const cabrillocats::Answers last = cabrillocats::last();
    const cabrillocats::Answers answers = cabrillocats::offered(questions, stored.value_or(cabrillocats::Answers()), {}, last);
    for (const cabrillocats::Question& q : questions)
        FUZZ_CHECK(q.values.contains(answers.value(q.tag)), q.tag + u' ' + answers.value(q.tag));
    for (const QString& line : cabrillocats::lines(questions, answers))
        FUZZ_CHECK(line.startsWith(QLatin1String("CATEGORY-")) && !line.contains(u'\n'), line);

    // Keeping the answers: the other sections stay as they were read.
    const QStringList others{QStringLiteral("CQ WPX Contest"), QStringLiteral("Some Contest")};
    QList<std::optional<cabrillocats::Answers>> before;
    for (const QString& other : others)
        before << cabrillocats::stored(other);
    FUZZ_CHECK(cabrillocats::store(contest, answers));
    FUZZ_CHECK(cabrillocats::stored(contest) == answers);
    FUZZ_CHECK(cabrillocats::last() == answers);
    for (qsizetype i = 0; i < others.size(); ++i)
        if (others[i] != contest)
            FUZZ_CHECK(cabrillocats::stored(others[i]) == before[i], others[i]);
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_log_tool_files");
    fuzz::Input in(data, size);
    const Contest& contest = kContests[in.byte() % kContests.size()];
    const QByteArray file = in.rest().toByteArray();
    textFile(file);
    categories(file, contest);
    return 0;
}
