// The rescan's first-contact letters of a record and the call-area digit
// of the log grid's current row.
#include "contest/ContestTestSupport.h"

#include "contest/lookup/LookupPass.h"
#include "contest/rescan/RescanRules.h"
#include "core/Kestrion.h"
#include "core/StartupSupport.h"
#include "entry/EntryState.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Form.h"

#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Country tests by the call's start: K USA, VE Canada, VK Australia, TK
// a TK call, JA Japan.
rescanrules::FirstContactTests byStart()
{
    auto starts = [](const char* head) {
        return [head](const QString& call) {
            return call.startsWith(QLatin1String(head)) ? QStringLiteral("Yes") : QStringLiteral("No");
        };
    };
    return {starts("K"), starts("VE"), starts("VK"), starts("TK"), starts("JA")};
}

class FirstContactLettersTest : public contesttest::ContestFolderTest
{
};

TEST_F(FirstContactLettersTest, LettersAreRecordedOnceAndCounted)
{
    struct Case
    {
        int16_t wCall, veCall;
        const char* contest;
        std::vector<std::pair<const char*, rescanpass::Field>> records; // call, Prefix
        const char* letters;
        std::optional<const char*> count; // the extra-multiplier box; none: untouched
    };
    const rescanpass::Field none;
    const Case cases[] = {
        {0, 0, "CQ WPX", {{"K1AA", none}, {"K2BB", none}}, "W", "1"},
        {-1, 0, "CQ WPX", {{"K1AA", none}, {"VK2AA", none}, {"JA1AA", none}, {"TK5AA", none}}, "XJZ", "3"},
        {-1, 0, "CQ WPX", {{"VE3AA", none}}, "V", "1"},
        {0, -1, "CQ WPX", {{"VE3AA", none}, {"K1AA", none}}, "W", "1"},
        {0, 0, "CQ WPX", {{"TK5AA", none}, {"TK5BB", none}, {"DL1AA", none}}, "Z", "1"},
        {0, 0, "CQ WPX", {{"DL1AA", none}}, "", "0"},
        // CLUB PSKFEST looks at the record's Prefix and leaves the box alone.
        {0, 0, "Club PSKfest", {{"KL7AA", QStringLiteral("AK")}, {"KH6AA", QStringLiteral("HI")}}, "WZH", std::nullopt},
        {0, 0, "CLUB PSKFEST", {{"KH7AA", QStringLiteral("KH7")}, {"VK2AA", none}, {"JA1AA", none}}, "WH", std::nullopt},
        {0, 0, "CLUB PSKFEST", {{"DL1AA", none}, {"DL2AA", QStringLiteral("ak")}}, "", std::nullopt},
    };
    for (const Case& c : cases) {
        WCall = c.wCall;
        VECall = c.veCall;
        QString letters;
        std::optional<QString> count;
        for (const auto& [call, prefix] : c.records)
            count = rescanrules::firstContactLetters(QString::fromLatin1(c.contest), QString::fromLatin1(call), prefix,
                                                     byStart(), letters);
        EXPECT_EQ(letters, QLatin1String(c.letters)) << c.contest << " " << c.records.front().first;
        EXPECT_EQ(count.has_value(), c.count.has_value()) << c.contest;
        if (count && c.count) {
            EXPECT_EQ(*count, QLatin1String(*c.count));
        }
    }
}

TEST_F(FirstContactLettersTest, MainWindowReadsThePrefixOfTheRescansRecord)
{
    qvktest::resetProgramState();
    logdb::createLog(QStringLiteral("TEST.LG"));
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Prefix) VALUES (1, 'KL7AA', 'AK')"));
    }
    auto* k = new Kestrion;
    ui::detail::add(typeid(Kestrion), k);
    platform::Database db(QStringLiteral("TEST.LG"));
    k->Data2 = std::make_shared<platform::Recordset>(db.openTable(QStringLiteral("LOG")));
    k->ContestCombo->setText(QStringLiteral("CLUB PSKFEST"));
    k->PMult->setText(QStringLiteral("7"));
    FirstLetters.clear();
    QsoCols[4] = QStringLiteral("KL7AA");
    k->FirstFF(QString());
    EXPECT_TRUE(FirstLetters.contains(QLatin1Char('Z')));
    EXPECT_EQ(k->PMult->text(), QLatin1String("7"));
    k->Data2.reset();
    ui::resetForms();
}

TEST_F(FirstContactLettersTest, CallAreaDigitOfTheGridRow)
{
    const std::pair<const char*, const char*> cases[] = {
        {"W6ABC", "6"}, {"K3A2B", "3"}, {"KH1A0", "0"}, {"ABCDE", "11"}, {"", "11"}};
    for (const auto& [call, digit] : cases)
        EXPECT_EQ(lookup::StateN(QString::fromLatin1(call)), QLatin1String(digit)) << call;

    auto* k = new Kestrion;
    ui::detail::add(typeid(Kestrion), k);
    // The log's own field order: the call is its second field, the address
    // (which must not be read as the call) its fifth.
    QStandardItemModel model(2, 5);
    model.setHorizontalHeaderLabels({"NR", "Call", "name", "Info5", "Address"});
    model.setItem(0, 1, new QStandardItem(QStringLiteral("W6ABC")));
    model.setItem(1, 1, new QStandardItem(QStringLiteral("K3A2B")));
    model.setItem(1, 4, new QStandardItem(QStringLiteral("12 Main St")));
    QAbstractItemModel* before = k->TDBgrids1->model();
    k->TDBgrids1->setModel(&model);
    QString digit;
    k->StateN(digit);
    EXPECT_EQ(digit, QLatin1String("11"));  // no current row
    k->TDBgrids1->setCurrentIndex(model.index(1, 4));
    k->StateN(digit);
    EXPECT_EQ(digit, QLatin1String("3"));
    k->TDBgrids1->setModel(before);
    ui::resetForms();
}

}  // namespace
