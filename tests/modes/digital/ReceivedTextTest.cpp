// The rules of the digital-mode window's received text: where a character
// goes, the marker lines, the call list's height, spoken sentences and the
// recognition of calls.
#include "modes/digital/ReceivedText.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(ReceivedTextRules, RouteOfACharacter)
{
    struct Case
    {
        int16_t channel;
        const char* character;
        const char* previous;
        rxtext::Route route;
    } cases[] = {
        {0, "A", "", rxtext::Route::Add},          {1, "A", "K", rxtext::Route::Add},
        {2, "A", "", rxtext::Route::Ignore},       {-1, "A", "", rxtext::Route::Ignore},
        // A line feed after a carriage return is part of its line break; one
        // alone (fldigi's line end) is a line break of its own.
        {0, "\n", "\r", rxtext::Route::Ignore},   {1, "\n", "\r", rxtext::Route::Ignore},
        {0, "\n", "K", rxtext::Route::LineBreak},  {1, "\n", "", rxtext::Route::LineBreak},
        {0, "\n", "\n", rxtext::Route::LineBreak},
        {0, "\r", "", rxtext::Route::Add},         {0, "\b", "", rxtext::Route::Backspace},
        {2, "\b", "", rxtext::Route::Ignore},      {0, "", "", rxtext::Route::Ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rxtext::route(c.channel, QString::fromLatin1(c.character), QString::fromLatin1(c.previous)), c.route)
            << c.channel << " " << int(c.character[0]) << " after " << int(c.previous[0]);
}

TEST(ReceivedTextRules, MarkerLinesAndListHeights)
{
    EXPECT_EQ(rxtext::markerLine(true, QTime(14, 3, 7)), QStringLiteral("\r\n<TX 14:03:07>\r\n"));
    EXPECT_EQ(rxtext::markerLine(false, QTime(0, 0, 0)), QStringLiteral("\r\n<RX 00:00:00>\r\n"));
    const int heights[] = {255, 255, 510, 765, 1020, 1275, 1275, 1275, 1275, 1275};
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(rxtext::listHeight(n), heights[n]) << n;
}

// A master call list of a few calls, and what the recognition asked of it.
struct Calls
{
    QSet<QString> known{QStringLiteral("W1AW"), QStringLiteral("DL1ABC"), QStringLiteral("K1ABC"),
                        QStringLiteral("G4ABC"), QStringLiteral("N0CALL"), QStringLiteral("W1AWP"),
                        QStringLiteral("A W1AW"), QStringLiteral("ABCDEFGHIJK")};
    QStringList asked;
    QStringList askedCallbook;
    QSet<QString> callbook;
    rxtext::CallHost host(const QString& own = QStringLiteral("N0CALL"), const QString& last = {})
    {
        rxtext::CallHost h;
        h.findIt = [this](const QString& c) {
            asked << c;
            return known.contains(c) ? QStringLiteral("Yes") : QStringLiteral("No");
        };
        h.callbook = [this](const QString& c) {
            askedCallbook << c;
            return callbook.contains(c);
        };
        h.ownCall = own;
        h.lastListCall = last;
        return h;
    }
};

QStringList feed(const QString& text, rxtext::CallHost host, QString& word, QStringList list = {})
{
    for (const QChar c : text)
        rxtext::collectCall(word, list, QString(c), host);
    return list;
}

TEST(ReceivedTextRules, CallsOfTheReceivedTextAreListed)
{
    struct Case
    {
        const char* text;
        QStringList listed;
        const char* why;
    } cases[] = {
        {"CQ W1AW W1AW ", {"W1AW"}, "a call twice is listed once"},
        {"UR 599 DL1ABC\r", {"DL1ABC"}, "a carriage return ends the word"},
        {"W1AW/P ", {"W1AWP"}, "the slash is left out of the call"},
        {"N0CALL DE W1AW ", {"W1AW"}, "the own call is never listed"},
        {"A W1AW ", {"A W1AW"}, "a one-letter word is gathered onto the next"},
        {"ABCDEFGHIJKL", {"ABCDEFGHIJK"}, "eleven characters are checked at the twelfth"},
    };
    for (const Case& c : cases) {
        Calls calls;
        QString word;
        EXPECT_EQ(feed(QString::fromLatin1(c.text), calls.host(), word), c.listed) << c.why;
    }
}

TEST(ReceivedTextRules, TheTenthCallPushesOutTheOldest)
{
    Calls calls;
    QStringList list;
    QString text;
    for (int i = 0; i < 10; ++i) {
        calls.known << QStringLiteral("K%1ZZ").arg(i);
        text += QStringLiteral("K%1ZZ ").arg(i);
    }
    QString word;
    list = feed(text, calls.host(), word);
    ASSERT_EQ(list.size(), 9);
    EXPECT_EQ(list.first(), QStringLiteral("K1ZZ"));
    EXPECT_EQ(list.last(), QStringLiteral("K9ZZ"));
}

TEST(ReceivedTextRules, LastPickedCallAndCallBookAndWordLengths)
{
    Calls calls;
    QString word;
    EXPECT_TRUE(feed(QStringLiteral("W1AW "), calls.host(QStringLiteral("N0CALL"), QStringLiteral("W1AW")), word).isEmpty());

    // A word the master list lacks is asked of the call-book at its end only.
    calls.callbook << QStringLiteral("VK2XYZ");
    word.clear();
    EXPECT_EQ(feed(QStringLiteral("VK2XYZ "), calls.host(), word), QStringList{QStringLiteral("VK2XYZ")});
    EXPECT_EQ(calls.askedCallbook, QStringList{QStringLiteral("VK2XYZ")});

    // Two characters are not checked at first; after a checked word the
    // space gathered in front makes them count.
    calls.asked.clear();
    word.clear();
    feed(QStringLiteral("AB "), calls.host(), word);
    EXPECT_TRUE(calls.asked.isEmpty());
    word.clear();
    feed(QStringLiteral("W1AW AB "), calls.host(), word);
    EXPECT_EQ(calls.asked, (QStringList{QStringLiteral("W1AW"), QStringLiteral("AB")}));
}

struct Talk
{
    QString line, word;
    bool pending = false;
    QStringList spoken;
    int lineBreaks = 0;
    rxtext::TalkHost host;
    void feed(const QString& text)
    {
        for (const QChar c : text) {
            QString ch(c);
            const rxtext::TalkOutcome out = rxtext::talkStep(ch, {line, word, pending}, host);
            if (out.speak)
                spoken << out.sentence;
            lineBreaks += out.lineBreak;
        }
    }
};

TEST(ReceivedTextRules, SentencesAreSpokenAtTheSpaceAfterTheirEnd)
{
    struct Case
    {
        const char* text;
        QStringList spoken;
        const char* left;
    } cases[] = {
        {"tnx fer call pse k ", {"TNX FER CALL PSE K "}, ""},
        {"name is bob. qth ", {"NAME IS BOB."}, "QTH "},
        {"ur 599. 73. ", {"UR 599.", "73."}, ""},
        {"ur 5.9. ", {"UR 5.9, "}, ""}, // a second full stop is gathered as a comma
    };
    for (const Case& c : cases) {
        Talk t;
        t.feed(QString::fromLatin1(c.text));
        EXPECT_EQ(t.spoken, c.spoken) << c.text;
        EXPECT_EQ(t.line, QString::fromLatin1(c.left)) << c.text;
    }
}

TEST(ReceivedTextRules, WhileTransmittingNothingIsSpokenAndColonsStay)
{
    Talk t;
    t.host.transmitting = true;
    t.feed(QStringLiteral("de w1aw: k "));
    EXPECT_TRUE(t.spoken.isEmpty());
    EXPECT_TRUE(t.line.isEmpty());
    EXPECT_EQ(t.lineBreaks, 1);

    Talk r;
    QString colon = QStringLiteral(":");
    rxtext::talkStep(colon, {r.line, r.word, r.pending}, r.host);
    EXPECT_EQ(colon, QStringLiteral(". "));
}

TEST(ReceivedTextRules, TheSelectedCallIsSpelled)
{
    Talk t;
    t.host.selectedCall = QStringLiteral("W1AW");
    t.host.spell = [](const QString&) { return QStringLiteral("WHISKEY ONE ALFA WHISKEY"); };
    t.feed(QStringLiteral("w1aw de k1abc pse k "));
    EXPECT_EQ(t.spoken, QStringList{QStringLiteral(" WHISKEY ONE ALFA WHISKEY, DE K1ABC PSE K ")});
}

} // namespace
