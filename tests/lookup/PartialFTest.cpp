// The partial-call window: the pattern of a typed call, the rows of Starts
// With and Contains, the list's geometry by font size, paging through the
// result, picking a call into the entry screen, and the entry screen's key
// releases that never load the window.
#include "LookupWindowSupport.h"

#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "lookup/MasterList.h"
#include "lookup/PartialF.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"

namespace {

class PartialFTest : public qvktest::ProgramFolderTest
{
protected:
    void makeMaster(const QStringList& calls) { lookuptest::addMasterCalls(calls); }
    PartialF* open()
    {
        w = ui::form<PartialF>();
        w->show();
        return w;
    }
    // The captions of the rows shown, blank rows included.
    QStringList rows() const
    {
        QStringList shown;
        for (int k = 1; k <= 22; ++k)
            if (!w->Label1[k]->isHidden())
                shown << w->Label1[k]->Caption();
        return shown;
    }
    QStringList numbered(int from, int to) const
    {
        QStringList calls;
        for (int i = from; i <= to; ++i)
            calls << QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
        return calls;
    }
    PartialF* w = nullptr;
};

TEST(PartialPatternTest, TypedWildcardsMatchThemselves)
{
    const struct
    {
        const char* typed;
        bool contains;
        const char* pattern;
    } cases[] = {{"W1A", false, "W1A%"}, {"W1A", true, "%W1A%"}, {"", false, "%"},         {"", true, "%%"},
                 {"W%", false, "W\\%%"}, {"W_1", true, "%W\\_1%"}, {"A\\B", false, "A\\\\B%"}, {"O'B", false, "O'B%"}};
    for (const auto& c : cases)
        EXPECT_EQ(PartialF::likePattern(QLatin1String(c.typed), c.contains), QLatin1String(c.pattern)) << c.typed;
}

TEST_F(PartialFTest, StartsWithAndContainsListTheMatches)
{
    makeMaster({QStringLiteral("W1AW"), QStringLiteral("K1ABC"), QStringLiteral("W1ABC"), QStringLiteral("W1%X"),
                QStringLiteral("W1_Y"), QStringLiteral("O'BRIEN"), QStringLiteral("DL1ABC")});
    open();
    EXPECT_EQ(w->Startswith->Value(), 1); // each opening starts with Starts With
    const struct
    {
        const char* typed;
        bool contains;
        QStringList shown; // the matches, then blank rows to row 22
    } cases[] = {
        {"W1A", false, {"W1AW", "W1ABC"}},
        {"w1a", false, {"W1AW", "W1ABC"}},            // letter case as the database compares
        {"1AB", true, {"K1ABC", "W1ABC", "DL1ABC"}},
        {"W1%", false, {"W1%X"}},                     // a typed % is no wildcard
        {"W1_", false, {"W1_Y"}},
        {"O'B", false, {"O'BRIEN"}},                  // a quote is text
        {"ZZ", false, {}},
        {"", false, {"W1AW", "K1ABC", "W1ABC", "W1%X", "W1_Y", "O'BRIEN", "DL1ABC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w->Startswith->setValue(c.contains ? 0 : 1);
        w->Contains->setValue(c.contains ? 1 : 0);
        w->ShowMatches(QLatin1String(c.typed));
        // The order is the database's.
        QStringList expected = c.shown;
        if (!expected.isEmpty())
            while (expected.size() < 22)
                expected << QString();
        QStringList shown = rows();
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
    // Neither mode: no query, an empty list.
    w->Startswith->setValue(0);
    EXPECT_EQ(w->Contains->Value(), 0);
    w->ShowMatches(QStringLiteral("W1"));
    EXPECT_TRUE(rows().isEmpty());
}

// The "contains" search runs over the calls held in memory: it lists what
// the database's own LIKE query lists, in that query's order, however the
// calls were added or removed, and it sees a change another connection
// stores after the list was read.
TEST_F(PartialFTest, ContainsInMemoryListsWhatTheQueryLists)
{
    makeMaster({QStringLiteral("W1ABC"), QStringLiteral("k1abc"), QStringLiteral("DL1ABC"), QStringLiteral("W1%X"),
                QStringLiteral("W1_Y"), QStringLiteral("A\\B"), QStringLiteral("\u00c9A1AB"), QStringLiteral("\u00e9a1ab"),
                QStringLiteral("O'B"), QString(""), QStringLiteral("ZZ9")});
    {
        platform::Database db(QStringLiteral("MASTER.MDB"));
        db.execute(QStringLiteral("INSERT INTO Call (Call) VALUES (NULL)"));
        db.execute(QStringLiteral("DELETE FROM Call WHERE Call = 'ZZ9'"));
        db.execute(QStringLiteral("INSERT INTO Call (Call) VALUES ('AAB1')"));
    }
    platform::Database db(QStringLiteral("MASTER.MDB"), {.readOnly = true});
    masterlist::CallList list;
    list.refresh(db);
    const QStringList fragments{QStringLiteral("1AB"), QStringLiteral("1ab"), QStringLiteral("AB"), QStringLiteral("%"),
                                QStringLiteral("_"), QStringLiteral("\\"), QStringLiteral("\u00c9"),
                                QStringLiteral("\u00e9A1"), QStringLiteral("'"), QString(), QStringLiteral("ZZ"),
                                QStringLiteral("B1")};
    for (const QString& f : fragments) {
        SCOPED_TRACE(f.toStdString());
        QStringList expected;
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM Call WHERE Call LIKE ? ESCAPE '\\'"),
                                                {PartialF::likePattern(f, true)}, platform::LockMode::ReadOnly);
        for (int i = 0; i < rs.RecordCount(); ++i) {
            rs.setAbsolutePosition(i);
            expected << rs.field(QStringLiteral("Call")).toString();
        }
        QStringList found;
        for (int place : list.containing(f))
            found << list.call(place);
        EXPECT_EQ(found, expected);
    }

    makeMaster(numbered(1, 30));
    open();
    w->Startswith->setValue(0);
    w->Contains->setValue(1);
    w->ShowMatches(QStringLiteral("A2"));
    EXPECT_EQ(rows().mid(0, 11), numbered(20, 29) << QString());
    // Another connection adds and removes calls: the next key sees it, and
    // the pages walk the new result.
    makeMaster(numbered(31, 60));
    {
        platform::Database writer(QStringLiteral("MASTER.MDB"));
        writer.execute(QStringLiteral("DELETE FROM Call WHERE Call = 'A20'"));
    }
    w->ShowMatches(QStringLiteral("A"));
    QStringList all{QStringLiteral("W1ABC"),       QStringLiteral("k1abc"),       QStringLiteral("DL1ABC"),
                    QStringLiteral("A\\B"),         QStringLiteral("\u00c9A1AB"), QStringLiteral("\u00e9a1ab"),
                    QStringLiteral("AAB1")};
    all << numbered(1, 19) << numbered(21, 60);
    EXPECT_EQ(rows(), all.mid(0, 22));
    w->Command3_Click();
    EXPECT_EQ(rows(), all.mid(22, 22));
    w->ShowMatches(QStringLiteral("a2"));
    EXPECT_EQ(rows().mid(0, 10), numbered(21, 29) << QString());
}

TEST_F(PartialFTest, RowsAreSpacedByTheFontAndStopAtTheMargin)
{
    EXPECT_EQ(PartialF::rowTop(1, 8.25), 360);
    EXPECT_EQ(PartialF::rowTop(2, 8.25), 542); // 541.5, a half to the even twip
    EXPECT_EQ(PartialF::rowTop(3, 8.25), 724); // 723.5
    EXPECT_DOUBLE_EQ(PartialF::margin(8.25), 4787);
    EXPECT_DOUBLE_EQ(PartialF::margin(12), 4622);
    makeMaster(numbered(1, 30));
    open();
    w->ShowMatches(QStringLiteral("A"));
    EXPECT_EQ(rows(), numbered(1, 22));
    QFont big = w->Label1[0]->font();
    big.setPointSizeF(12);
    for (ui::Label* l : w->Label1)
        l->setFont(big);
    w->ShowMatches(QStringLiteral("A"));
    EXPECT_EQ(rows(), numbered(1, 18));
}

TEST_F(PartialFTest, PageButtonsWalkTheResultWithoutANewQuery)
{
    makeMaster(numbered(1, 30));
    open();
    // Before the first search of an opening the pages are the whole list's.
    w->Command3_Click();
    EXPECT_EQ(rows(), numbered(1, 22));
    w->ShowMatches(QStringLiteral("A"));
    w->Command3_Click(); // "<": the next page, blank rows after the last call
    QStringList last = numbered(23, 30);
    while (last.size() < 22)
        last << QString();
    EXPECT_EQ(rows(), last);
    w->Command3_Click(); // on the last page the last call comes again
    EXPECT_EQ(rows().value(0), QStringLiteral("A30"));
    EXPECT_EQ(rows().value(1), QString());
    w->Command4_Click(); // ">": back to the start
    EXPECT_EQ(rows(), numbered(1, 22));
    EXPECT_FALSE(w->BrowseNext);
    EXPECT_FALSE(w->BrowseBack);
    EXPECT_TRUE(w->Label2->isHidden());
}

// The entry screen's key releases search only an open window and never
// load a closed one; a press on a row puts its call into the call field
// while the report field is empty.
TEST_F(PartialFTest, TheEntryScreenSearchesAnOpenWindowOnly)
{
    makeMaster({QStringLiteral("W1AW"), QStringLiteral("W1ABC")});
    auto* entry = new InpScreen;
    ui::detail::add(typeid(InpScreen), entry);
    entry->show();
    entry->ECall->setText(QStringLiteral("W1A"));
    int key = 65;
    entry->Form_KeyUp(key, 0);
    entry->ECall_KeyUp(65, 0);
    EXPECT_FALSE(ui::isLoaded<PartialF>());

    open();
    entry->ECall_KeyUp(13, 0); // not a letter or digit
    EXPECT_TRUE(rows().isEmpty());
    entry->ECall_KeyUp(65, 0);
    EXPECT_TRUE(rows().contains(QStringLiteral("W1AW")));
    EXPECT_TRUE(rows().contains(QStringLiteral("W1ABC")));
    entry->ECall->setText(QStringLiteral("W1AB"));
    key = 66;
    entry->Form_KeyUp(key, 0);
    EXPECT_EQ(rows().value(0), QStringLiteral("W1ABC"));
    // A hidden window does not search.
    w->hide();
    entry->ECall->setText(QStringLiteral("W1AW"));
    entry->ECall_KeyUp(87, 0);
    EXPECT_EQ(w->Label1[1]->Caption(), QStringLiteral("W1ABC"));
    EXPECT_EQ(w->Label1[2]->Caption(), QString());
    w->show();

    w->Label1_MouseDown(1, 1);
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("W1ABC"));
    entry->ECall->setText(QStringLiteral("W1A"));
    entry->HisRST->setText(QStringLiteral("599"));
    w->Label1_MouseDown(1, 1);
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("W1A"));
}

TEST_F(PartialFTest, PositionFileKeepsPlaceSizeBoxAndFont)
{
    makeMaster({});
    writeFile(QStringLiteral("PartialF.Pos"), "300\r\n450\r\n");
    open();
    EXPECT_EQ(w->Front->Value(), 0);
    const int designHeight = w->Height();
    ui::unload<PartialF>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writeFile(QStringLiteral("PartialF.Pos"), "300\r\n450\r\n7000\r\n1\r\nCourier\r\n12\r\nTrue\r\n");
    open();
    EXPECT_NEAR(w->Height(), 7000, 15); // in whole pixels
    EXPECT_NE(w->Height(), designHeight);
    EXPECT_EQ(w->Front->Value(), 1);
    EXPECT_EQ(w->Label1[5]->font().pointSizeF(), 12);
    EXPECT_TRUE(w->Label1[5]->font().bold());
    EXPECT_EQ(w->Label1[0]->font().family(), QStringLiteral("Courier"));
    // The font chosen is written back at the close.
    ui::ScriptedDialogs dialogs;
    dialogs.answerFont({QStringLiteral("Courier"), 10, false});
    w->FNT_Click();
    EXPECT_EQ(w->Label1[22]->font().pointSizeF(), 10);
    ui::unload<PartialF>();
    QStringList lines;
    ASSERT_TRUE(platform::readLines(QStringLiteral("PartialF.Pos"), lines));
    EXPECT_EQ(lines.mid(4), (QStringList{QStringLiteral("Courier"), QStringLiteral(" 10"), QStringLiteral("False")}));
}

} // namespace
