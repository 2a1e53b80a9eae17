// The pick list: one file per contest and field, items kept in alphabetical
// order, a double click filling the field FieldInFocus names in upper case,
// Enter and "Add to List" with an empty box, deleting, and contest names
// that would not make a plain file name.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "dialogs/PickList.h"
#include "dialogs/SelectListF.h"
#include "entry/EntryState.h"
#include "ui/Dialogs.h"

namespace {

class SelectListFTest : public qvktest::MainWindowTest
{
protected:
    SelectListF* open(int field, const QString& contest)
    {
        FieldInFocus = static_cast<int16_t>(field);
        main_->ContestCombo->setText(contest);
        SelectListF* w = ui::form<SelectListF>();
        w->Show();
        return w;
    }
    static QStringList items(const SelectListF* w)
    {
        QStringList out;
        for (int i = 0; i < w->List1->ListCount(); ++i)
            out << w->List1->List(i);
        return out;
    }
    static void add(SelectListF* w, const QString& item)
    {
        w->Text1->setText(item);
        w->Command1_Click();
    }
};

TEST_F(SelectListFTest, KeepsItemsInOrderAndFillsTheFieldInCapitals)
{
    SelectListF* w = open(23, QStringLiteral("CQ WW"));
    for (const char* item : {"smith", "Adams", "jones"})
        add(w, QLatin1String(item));
    EXPECT_EQ(items(w), (QStringList{QStringLiteral("Adams"), QStringLiteral("jones"), QStringLiteral("smith")}));
    EXPECT_EQ(w->ListFile(), QStringLiteral("SL23CQ WW.lst"));
    w->List1->setListIndex(1);
    w->List1_DblClick();
    EXPECT_FALSE(ui::isLoaded<SelectListF>());
    EXPECT_EQ(main_->myRST[3]->text(), QStringLiteral("JONES"));
    EXPECT_EQ(readFile(QStringLiteral("SL23CQ WW.lst")), QByteArray("Adams\r\njones\r\nsmith\r\n"));

    // The next opening reads the list back.
    w = open(23, QStringLiteral("CQ WW"));
    EXPECT_EQ(items(w).size(), 3);
    w->Command4_Click();
    w->Command3_Click();
    EXPECT_EQ(readFile(QStringLiteral("SL23CQ WW.lst")), QByteArray());
    EXPECT_TRUE(items(open(23, QStringLiteral("CQ WW"))).isEmpty());
}

TEST_F(SelectListFTest, EmptyTextAndDeleting)
{
    SelectListF* w = open(10, QStringLiteral("Test"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command1_Click();
    EXPECT_EQ(dialogs.prompts(),
              QStringList{QStringLiteral("Please enter text in the add field before trying to add it to the list")});
    EXPECT_TRUE(items(w).isEmpty());
    int enter = 13;
    w->Text1_KeyPress(enter); // Enter adds the empty row
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(items(w), QStringList{QString()});
    add(w, QStringLiteral("A1"));
    w->List1->setCurrentRow(-1);
    w->Command2_Click(); // nothing selected
    EXPECT_EQ(items(w).size(), 2);
    w->List1->setListIndex(1);
    w->Command2_Click();
    EXPECT_EQ(items(w), QStringList{QString()});
    add(w, QStringLiteral("B2"));
    w->Command3_Click();
    // The empty row is dropped at the next load.
    EXPECT_EQ(items(open(10, QStringLiteral("Test"))), QStringList{QStringLiteral("B2")});
}

TEST_F(SelectListFTest, ContestNamesBecomePlainFileNames)
{
    struct Case
    {
        const char* contest;
        const char* file;
    };
    const Case cases[] = {{"A/B", "SL7A B.lst"},
                          {"../x", "SL7.. x.lst"},
                          {"a\\b:c*?\"<>|", "SL7a_b_c______.lst"},
                          {"", "SL7.lst"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        EXPECT_EQ(picklist::fileName(7, QString::fromLatin1(c.contest)), QString::fromLatin1(c.file));
        SelectListF* w = open(7, QString::fromLatin1(c.contest));
        add(w, QStringLiteral("X"));
        w->Command3_Click();
        EXPECT_TRUE(exists(QString::fromLatin1(c.file)));
    }
}

TEST_F(SelectListFTest, AHiddenListIsNotSavedAndOtherFieldsOnlyClose)
{
    FieldInFocus = 5;
    SelectListF* w = ui::form<SelectListF>(); // loaded, never shown
    add(w, QStringLiteral("X"));
    ui::unload(w);
    EXPECT_FALSE(exists(QStringLiteral("SL5.lst")));
    w = open(5, QString());
    add(w, QStringLiteral("Y"));
    w->List1->setListIndex(0);
    w->List1_DblClick();
    EXPECT_FALSE(ui::isLoaded<SelectListF>());
    EXPECT_EQ(readFile(QStringLiteral("SL5.lst")), QByteArray("Y\r\n"));
}

} // namespace
