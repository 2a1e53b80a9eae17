#include "contest/scoring/SameText.h"
#include "contest/scoring/WorkedText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString longWorked(int tokens)
{
    QString s;
    for (int i = 0; i < tokens; ++i)
        s += QStringLiteral("@P%1^^").arg(i);
    return s;
}

} // namespace

// The answers follow the string through every kind of change, for strings
// long enough to be remembered and short ones alike.
TEST(WorkedText, AnswersAsContainsThroughEveryChange)
{
    const QStringList needles = {QStringLiteral("@P1^^"),   QStringLiteral("@P999^^"), QStringLiteral("@NEW^^"),
                                 QStringLiteral("@P40^"),   QStringLiteral("P4"),      QStringLiteral("@X^"),
                                 QStringLiteral("@P2999^^"), QStringLiteral("@NEW2^^"), QStringLiteral("@NEW3^^")};
    struct Step
    {
        const char* name;
        std::function<void(QString&)> change;
    } steps[] = {
        {"as made", [](QString&) {}},
        {"appended", [](QString& s) { s += QStringLiteral("@NEW^^"); }},
        {"half a token appended", [](QString& s) { s += QStringLiteral("@NE"); }},
        {"its other half appended", [](QString& s) { s += QStringLiteral("W2^^"); }},
        {"grown by a copy", [](QString& s) { s = s + QStringLiteral("@P1^^"); }},
        {"appended by its owner", [](QString& s) { worked::append(s, QStringLiteral("@NEW3^^")); }},
        {"half a token appended by its owner", [](QString& s) { worked::append(s, QStringLiteral("@P29")); }},
        {"its other half appended by its owner", [](QString& s) { worked::append(s, QStringLiteral("99^^")); }},
        {"chopped", [](QString& s) { s.chop(6); }},
        {"replaced in place", [](QString& s) { s.replace(QStringLiteral("@P1^^"), QStringLiteral("@X^^^")); }},
        {"first part removed", [](QString& s) { s.remove(0, 7); }},
        {"cleared", [](QString& s) { s.clear(); }},
        {"assigned anew", [](QString& s) { s = longWorked(3000); }},
        {"made short", [](QString& s) { s = QStringLiteral("@P1^^@X^"); }},
    };
    for (int tokens : {10, 1000}) {
        QString worked = longWorked(tokens);
        for (const Step& step : steps) {
            step.change(worked);
            for (int pass = 0; pass < 2; ++pass) // the second pass answers from memory
                for (const QString& n : needles)
                    EXPECT_EQ(worked::has(worked, n), worked.contains(n))
                        << tokens << " tokens, " << step.name << ", " << qPrintable(n);
        }
    }
}

// Two strings with the same text, and a copy changed apart from its source.
TEST(WorkedText, CopiesAndEqualTextsAnswerEachForItself)
{
    QString a = longWorked(500);
    QString b = a; // shares a's text
    ASSERT_TRUE(worked::has(a, QStringLiteral("@P7^^")));
    b.replace(QStringLiteral("@P7^^"), QStringLiteral("@Q7^^"));
    EXPECT_FALSE(worked::has(b, QStringLiteral("@P7^^")));
    EXPECT_TRUE(worked::has(a, QStringLiteral("@P7^^")));
    QString c = longWorked(500); // equal text, its own copy
    EXPECT_TRUE(worked::has(c, QLatin1StringView("@P7^^")));
    EXPECT_FALSE(worked::has(c, QLatin1StringView("@Q7^^")));
    EXPECT_TRUE(worked::has(b, QLatin1StringView("@Q7^^")));
}

// An append by the owner gives the text a plain append gives, to the string
// and to nothing else: a copy taken before keeps its text and its answers.
TEST(WorkedText, OwnersAppendGrowsTheStringAlone)
{
    for (int tokens : {10, 1000}) {
        QString worked = longWorked(tokens);
        QString plain = worked;
        plain.detach();
        ASSERT_FALSE(worked::has(worked, QStringLiteral("@NEW^^")));
        const QString before = worked; // shares the text the memo holds
        for (const QString& t : {QStringLiteral("@NEW^^"), QStringLiteral("@P3^^"), QString()}) {
            worked::append(worked, t);
            plain += t;
            EXPECT_EQ(worked, plain) << tokens << " tokens, " << qPrintable(t);
        }
        EXPECT_EQ(before, longWorked(tokens)) << tokens << " tokens";
        EXPECT_FALSE(worked::has(before, QStringLiteral("@NEW^^"))) << tokens << " tokens";
        EXPECT_TRUE(worked::has(worked, QStringLiteral("@NEW^^"))) << tokens << " tokens";
    }
}

// A text is the same text as another only where both hold the very same
// letters: what differs in any way is taken.
TEST(SameText, OnlyTheVeryLettersWhereTheyLieAreTheSameText)
{
    const QString made = QString::number(14025);
    const QString shared = made;
    const QString equalElsewhere = QString::number(14025);
    static const char16_t kLetters[] = u"CQWW";
    const QString literal = QString::fromRawData(reinterpret_cast<const QChar*>(kLetters), 4);
    const QString sameLiteral = QString::fromRawData(reinterpret_cast<const QChar*>(kLetters), 4);
    const QString shorterLiteral = QString::fromRawData(reinterpret_cast<const QChar*>(kLetters), 2);
    const QString viewOfMade = QString::fromRawData(made.constData(), made.size());
    const QString empty = QStringLiteral("");
    struct Case
    {
        const char* what;
        const QString& a;
        const QString& b;
        bool same;
    };
    const Case cases[] = {
        {"a copy of a made text", made, shared, true},
        {"the same letters made again", made, equalElsewhere, false},
        {"the same static letters", literal, sameLiteral, true},
        {"fewer of the same static letters", literal, shorterLiteral, false},
        {"a view of a made text's letters", made, viewOfMade, false},
        {"no text and no text", QString(), QString(), true},
        {"no text and an empty text", QString(), empty, false},
        {"a text and no text", made, QString(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sametext::same(c.a, c.b), c.same) << c.what;
        EXPECT_EQ(sametext::same(c.b, c.a), c.same) << c.what;
        QString into = c.a;
        sametext::take(into, c.b);
        EXPECT_EQ(into, c.b) << c.what;
        EXPECT_EQ(into.isNull(), c.b.isNull()) << c.what;
        EXPECT_EQ(into.constData(), c.b.constData()) << c.what;
    }
}
