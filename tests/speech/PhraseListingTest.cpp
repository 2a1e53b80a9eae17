// The printed listing of the phrase table: column places, long cells in
// pieces with every cell starting on its row's first line, rows below the
// longest cell of the row before, full pages, copies on pages of their own.
#include "speech/PhraseListing.h"

#include <gtest/gtest.h>

namespace {

using voicecmd::ListingText;
using voicecmd::PhraseEntry;

constexpr double L = voicecmd::ListingLineMm;

// The texts of one page.
std::vector<ListingText> onPage(const std::vector<ListingText>& texts, int page)
{
    std::vector<ListingText> out;
    for (const ListingText& t : texts)
        if (t.page == page)
            out.push_back(t);
    return out;
}

std::vector<ListingText> heading(int page, double y)
{
    return {{page, 10, y, QStringLiteral("Word Or Phrase")},
            {page, 37, y, QStringLiteral("Function")},
            {page, 55, y, QStringLiteral("Action")},
            {page, 180, y, QStringLiteral("Parent")}};
}

TEST(PhraseListingTest, LongCellsGoOnInPiecesBelowTheirColumn)
{
    const QString action70(70, u'a');
    const QString action71 = QString(60, u'b') + QString(11, u'c');
    const QList<PhraseEntry> rows{
        {QStringLiteral("WIPE"), QStringLiteral("FUNCTION"), QString(), QStringLiteral("QVK")},
        // Phrase and parent of 13 characters are whole; of 14, in pieces of 13.
        {QStringLiteral("ABCDEFGHIJKLM"), QStringLiteral("TEXT"), action70, QStringLiteral("NOPQRSTUVWXYZ")},
        {QStringLiteral("ABCDEFGHIJKLMN"), QStringLiteral("FUNCTIONS"), action71, QStringLiteral("NOPQRSTUVWXYZ1")},
        {QStringLiteral("NEXT"), QString(), QStringLiteral("{F3}"), QString()},
    };
    const std::vector<ListingText> texts = voicecmd::phraseListing(rows, 1);
    std::vector<ListingText> expected = heading(0, 0);
    const double first = 2 * L;
    const std::vector<ListingText> body{
        {0, 10, first, QStringLiteral("WIPE")},
        {0, 37, first, QStringLiteral("FUNCTION")},
        {0, 180, first, QStringLiteral("QVK")},
        {0, 10, first + L, QStringLiteral("ABCDEFGHIJKLM")},
        {0, 37, first + L, QStringLiteral("TEXT")},
        {0, 55, first + L, action70},
        {0, 180, first + L, QStringLiteral("NOPQRSTUVWXYZ")},
        // Every cell of the row starts on its first line.
        {0, 10, first + 2 * L, QStringLiteral("ABCDEFGHIJKLM")},
        {0, 10, first + 3 * L, QStringLiteral("N")},
        {0, 37, first + 2 * L, QStringLiteral("FUNCTION")},
        {0, 37, first + 3 * L, QStringLiteral("S")},
        {0, 55, first + 2 * L, QString(60, u'b')},
        {0, 55, first + 3 * L, QString(11, u'c')},
        {0, 180, first + 2 * L, QStringLiteral("NOPQRSTUVWXYZ")},
        {0, 180, first + 3 * L, QStringLiteral("1")},
        // The next row starts below the longest cell.
        {0, 10, first + 4 * L, QStringLiteral("NEXT")},
        {0, 55, first + 4 * L, QStringLiteral("{F3}")},
    };
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(texts, expected);
}

TEST(PhraseListingTest, AFullPageGoesOnOnTheNextAndEachCopyStartsAPage)
{
    QList<PhraseEntry> rows;
    for (int i = 1; i <= 70; ++i)
        rows.append({QStringLiteral("PHRASE %1").arg(i), QStringLiteral("FUNCTION"), QString(), QString()});
    const std::vector<ListingText> texts = voicecmd::phraseListing(rows, 2);

    // Rows run from 8 mm down; the row that ends below 235 mm is the page's last.
    const std::vector<ListingText> page0 = onPage(texts, 0);
    const int perPage = static_cast<int>((235 - 2 * L) / L) + 1;
    ASSERT_EQ(page0.size(), size_t(4 + 2 * perPage));
    EXPECT_EQ(page0.back().text, QStringLiteral("FUNCTION"));
    EXPECT_EQ(page0[page0.size() - 2].text, QStringLiteral("PHRASE %1").arg(perPage));
    // The rest of the first copy from the top of page 1, without a heading.
    const std::vector<ListingText> page1 = onPage(texts, 1);
    ASSERT_FALSE(page1.empty());
    EXPECT_EQ(page1.front(), (ListingText{1, 10, 1, QStringLiteral("PHRASE %1").arg(perPage + 1)}));
    EXPECT_EQ(page1[page1.size() - 2].text, QStringLiteral("PHRASE 70"));
    // The second copy on a page of its own, with its heading and every phrase again.
    const std::vector<ListingText> page2 = onPage(texts, 2);
    ASSERT_GE(page2.size(), 6u);
    EXPECT_EQ(std::vector<ListingText>(page2.begin(), page2.begin() + 4), heading(2, 1));
    EXPECT_EQ(page2[4], (ListingText{2, 10, 1 + 2 * L, QStringLiteral("PHRASE 1")}));
    EXPECT_EQ(onPage(texts, 3).size(), page1.size());
    EXPECT_TRUE(onPage(texts, 4).empty());
}

TEST(PhraseListingTest, AnEmptyPhraseEndsTheCopy)
{
    const QList<PhraseEntry> rows{{QStringLiteral("ONE"), QString(), QString(), QString()},
                                  {QString(), QStringLiteral("FUNCTION"), QString(), QString()},
                                  {QStringLiteral("NEVER"), QString(), QString(), QString()}};
    const std::vector<ListingText> texts = voicecmd::phraseListing(rows, 2);
    QStringList printed;
    for (const ListingText& t : texts)
        printed << QStringLiteral("%1:%2").arg(t.page).arg(t.text);
    EXPECT_EQ(printed, (QStringList{"0:Word Or Phrase", "0:Function", "0:Action", "0:Parent", "0:ONE",
                                    "1:Word Or Phrase", "1:Function", "1:Action", "1:Parent", "1:ONE"}));
}

} // namespace
