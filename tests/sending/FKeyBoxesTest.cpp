// The F-key definition boxes: the titles each box must keep in the RUN and
// S&P sets, what leaving a box stores, and the help texts of the message
// controls.
#include "sending/FKeyBoxes.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString TitleChanged = QStringLiteral("Please do not change the title for this field");
const QString TitleMissing = QStringLiteral("This field needed this title");

TEST(FKeyBoxes, RequiredTitlesBySet)
{
    const char* const run[8] = {"CQ,", "TU,", "MyCall,", "SRI,", "", "", "", "Exc,"};
    const char* const sandp[8] = {"QRL,", "", "MyCall,", "", "", "", "S&P,", "Exc,"};
    for (int box = 0; box < 8; ++box) {
        EXPECT_EQ(fkeys::requiredTitle(box, true), QString::fromLatin1(run[box])) << box;
        EXPECT_EQ(fkeys::requiredTitle(box, false), QString::fromLatin1(sandp[box])) << box;
    }
    EXPECT_TRUE(fkeys::requiredTitle(8, true).isEmpty());
}

TEST(FKeyBoxes, LeavingABoxChecksTheTitleOrStoresTheMessage)
{
    const struct
    {
        int box;
        bool run;
        const char* typed;
        const char* boxAfter;
        const char* message; // nullptr: not stored
        const QString* notice;
    } cases[] = {
        {0, true, "CQ,cq test <mycall>", "CQ,CQ TEST <MYCALL>", "CQ TEST <MYCALL>", nullptr},
        {0, true, "CALL,cq test", "CQ,cq test", nullptr, &TitleChanged},
        {0, true, "cq test", "CQ,cq test", nullptr, &TitleMissing},
        // Without a set loaded (any colour but RUN's) box 0 needs "QRL,".
        {0, false, "CQ,cq test", "QRL,cq test", nullptr, &TitleChanged},
        // The comparison is case-sensitive.
        {2, false, "mycall,de k1abc", "MyCall,de k1abc", nullptr, &TitleChanged},
        {2, true, "MyCall,de <mycall>", "MyCall,DE <MYCALL>", "DE <MYCALL>", nullptr},
        // "TU" is not "TU,": the whole text follows the title.
        {1, true, "TU", "TU,TU", nullptr, &TitleMissing},
        // F6 and F7 take any title; boxes 1, 3 and 6 in the set without one.
        {4, true, "Any,qrz?", "Any,QRZ?", "QRZ?", nullptr},
        {5, false, "x,agn", "x,AGN", "AGN", nullptr},
        {1, false, "Mine,tu", "Mine,TU", "TU", nullptr},
        {3, false, "what,sri", "what,SRI", "SRI", nullptr},
        {6, true, "S&P,<call>", "S&P,<CALL>", "<CALL>", nullptr},
        // Only the first comma separates title and message.
        {7, true, "Exc,5nn, 14", "Exc,5NN, 14", "5NN, 14", nullptr},
        // A box that needs no title and has no comma is all message.
        {5, true, "tu ee", "TU EE", "TU EE", nullptr},
    };
    for (const auto& c : cases) {
        const fkeys::BoxLeave r = fkeys::leaveBox(c.box, QString::fromLatin1(c.typed), c.run);
        EXPECT_EQ(r.boxText, QString::fromLatin1(c.boxAfter)) << c.typed;
        if (c.message) {
            EXPECT_EQ(r.message, std::optional<QString>(QString::fromLatin1(c.message))) << c.typed;
        } else {
            EXPECT_FALSE(r.message) << c.typed;
        }
        EXPECT_EQ(r.notice, c.notice ? *c.notice : QString()) << c.typed;
    }
}

TEST(FKeyBoxes, MessagesAreCutTo255Characters)
{
    const QString longText = QString(300, u'a');
    const fkeys::BoxLeave stored = fkeys::leaveBox(4, QStringLiteral("T,") + longText, true);
    EXPECT_EQ(stored.message, std::optional<QString>(QString(255, u'A')));
    EXPECT_EQ(stored.boxText, QStringLiteral("T,") + QString(255, u'A'));
    const fkeys::BoxLeave corrected = fkeys::leaveBox(0, QStringLiteral("X,") + longText, true);
    EXPECT_EQ(corrected.boxText, QStringLiteral("CQ,") + QString(255, u'a'));
    const fkeys::BoxLeave plain = fkeys::leaveBox(4, longText, true);
    EXPECT_EQ(plain.message->size(), 255);
}

TEST(FKeyBoxes, FunctionKeyHelpByMode)
{
    std::array<QString, 9> messages;
    messages[1] = QStringLiteral("CQ TEST <MYCALL>"); // F2
    messages[2] = QStringLiteral("TU");               // F3
    const QStringList daily = fkeys::functionKeyHelp(true, true, messages).split(u'\n');
    ASSERT_EQ(daily.size(), 9);
    EXPECT_EQ(daily[0], QStringLiteral("F2 = Save the contact info and the memo"));
    EXPECT_EQ(daily[4], QStringLiteral("F6 = CQ TEST <MYCALL>"));
    EXPECT_EQ(daily[8], QStringLiteral("F10 = <CALL> DE <MYCALL>"));

    const QString contest = fkeys::functionKeyHelp(false, false, messages);
    EXPECT_FALSE(contest.endsWith(u'\n'));
    const QStringList lines = contest.split(u'\n');
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("S&P Mode Setup"));
    EXPECT_EQ(lines[2], QStringLiteral("F2 = CQ TEST <MYCALL>"));
    EXPECT_EQ(lines[3], QStringLiteral("F3 = TU"));
    EXPECT_EQ(lines[5], QStringLiteral("F5 = "));
    EXPECT_EQ(lines[9], QStringLiteral("F9 = "));
    EXPECT_EQ(lines[10], QStringLiteral("F10 = <Call> sent as you are typeing it"));
    EXPECT_EQ(lines[13], QStringLiteral("If you right click on any function key QVK will take you to the edit screen "
                                        "for that function."));
    EXPECT_EQ(fkeys::functionKeyHelp(false, true, messages).split(u'\n')[0], QStringLiteral("RUN Mode Setup"));
}

TEST(FKeyBoxes, ReservedWordsOneALine)
{
    const QString help = fkeys::reservedWordHelp(QStringLiteral("the book"));
    EXPECT_FALSE(help.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = help.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[0], QStringLiteral("<CALL>: Replace with contacts callsign."));
    EXPECT_EQ(lines[3], QStringLiteral("<NAME>: First name as retrieved from the book"));
    EXPECT_EQ(lines[21], QStringLiteral("<CQZONE>"));
    // The tags of the contest exchange the Cabrillo layouts use.
    for (const char* tag : {"<SECTION>", "<PREC>", "<SENT11>", "|"})
        EXPECT_TRUE(help.contains(QLatin1String(tag))) << tag;
}

TEST(FKeyBoxes, ToolTipNamesTheKey)
{
    EXPECT_TRUE(fkeys::boxToolTip(0).contains(QStringLiteral("when Function F2 is clicked.")));
    EXPECT_TRUE(fkeys::boxToolTip(7).contains(QStringLiteral("when Function F9 is clicked.")));
}

} // namespace
