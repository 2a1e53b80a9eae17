// The whole-log address fill through the rescan, the WPX and grid fill's
// questions, and the hand-off of a call to the address window.
#include "../log/WholeLogTestSupport.h"

#include "contest/scoring/ScoringState.h"
#include "core/PLWaitx.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "log/LogView.h"
#include "lookup/LookupWindows.h"
#include "platform/comms/Callbook.h"
#include "platform/Convert.h"
#include "speech/SpeechState.h"

#include <QMap>
#include <QPlainTextEdit>
#include <QTableView>

using wholelogtest::WholeLogTest;

namespace {

class FakeCallbook : public platform::CallbookLibrary
{
public:
    QMap<QString, QMap<int, QString>> stations;
    int searches = 0;
    QStringList searched;
    int init(const QString&) override { return 1; }
    int exit() override { return 0; }
    int search(const QString& call, QString& answer) override
    {
        ++searches;
        searched << call;
        current_ = stations.contains(call) ? call : QString();
        answer = current_.isEmpty() ? QString() : current_ + QStringLiteral("\n") + stations[current_].value(101);
        return static_cast<int>(answer.size());
    }
    int field(int number, QString& answer) override
    {
        answer = number == 0 ? current_ : stations.value(current_).value(number);
        return static_cast<int>(answer.size());
    }

private:
    QString current_;
};

class CallbookFillCommandsTest : public WholeLogTest
{
protected:
    void SetUp() override
    {
        WholeLogTest::SetUp();
        auto fake = std::make_unique<FakeCallbook>();
        book = fake.get();
        book->stations[QStringLiteral("W1AW")] = {{100, QStringLiteral("HIRAM MAXIM")},
                                                   {101, QStringLiteral("NEWINGTON, CT 06111")}};
        book->stations[QStringLiteral("K2BB")] = {{100, QStringLiteral("BOB")},
                                                   {101, QStringLiteral("ALBANY, NY 12201")}};
        book->stations[QStringLiteral("DL1ABC")] = {{100, QStringLiteral("HANS")},
                                                     {101, QStringLiteral("BERLIN")},
                                                     {10, QStringLiteral("DL")}};
        platform::CallbookLibrary::setInstance(std::move(fake));
    }
    void TearDown() override
    {
        WholeLogTest::TearDown();
        platform::CallbookLibrary::setInstance(nullptr);
    }
    QString field(int nr, const char* name)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
        return rs.eof() ? QStringLiteral("<none>") : conv::Nz(rs.field(QLatin1String(name)));
    }
    FakeCallbook* book = nullptr;
};

}  // namespace

TEST_F(CallbookFillCommandsTest, AddressFillWalksTheLogAndKeepsPrefixesOnNo)
{
    add(1, QStringLiteral("W1AW"));
    add(2, QStringLiteral("K2BB"));
    add(3, QStringLiteral("DL1ABC"));
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("UPDATE LOG SET pts = 1"));
        db.execute(QStringLiteral("UPDATE LOG SET Prefix = 'MA' WHERE NR = 2"));
    }
    SpeechSetting = kTrue;
    // A contest whose set-up is in place: the rescan walks the log.
    k->ContestCombo->setText(QStringLiteral("GENERIC QSO PARTY"));
    NewContestPending = -1;

    // No first: nothing is filled and no flag stays set.
    dialogs.answers = {ui::vbNo};
    k->UPALL_Click();
    EXPECT_EQ(book->searches, 0);
    EXPECT_EQ(FillAddressMode, 0);
    EXPECT_EQ(dialogs.prompts.value(0), QLatin1String("This will loop through your log and attempt to get the address "
                                                      "Info from the QRZ db. You should back up your data first. "
                                                      "Continue? "));

    dialogs.answers = {ui::vbYes, ui::vbNo};
    k->UPALL_Click();
    EXPECT_EQ(field(1, "name"), QLatin1String("HIRAM MAXIM")) << dialogs.prompts.join(QStringLiteral(" | ")).toStdString() << book->searches;
    EXPECT_EQ(field(1, "QTH"), QLatin1String("NEWINGTON, CT 06111"));
    EXPECT_EQ(field(1, "Prefix"), QLatin1String("CT"));
    EXPECT_EQ(field(1, "Entity"), QLatin1String("NA"));
    EXPECT_EQ(field(2, "name"), QLatin1String("BOB"));
    EXPECT_EQ(field(2, "Prefix"), QLatin1String("MA"));
    EXPECT_EQ(field(3, "name"), QLatin1String("HANS"));
    EXPECT_EQ(field(3, "Prefix"), QLatin1String("DL"));
    EXPECT_EQ(FillAddressMode, 0);
    EXPECT_EQ(UpdatePrefixAnyway, 0);
    EXPECT_EQ(SpeechOn, SpeechSetting);
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
    EXPECT_EQ(k->SSTab1->currentIndex(), 2);

    // Yes to the prefix question: the filled prefix takes the state.
    dialogs.answers = {ui::vbYes, ui::vbYes};
    k->UPALL_Click();
    EXPECT_EQ(field(2, "Prefix"), QLatin1String("NY"));
}

TEST_F(CallbookFillCommandsTest, AStateTheCallBookGivesCountsWithOrWithoutACityLine)
{
    // K3CC's record holds its state but a city line without a comma; N4DD
    // is not in the call book and follows stations with states.
    book->stations[QStringLiteral("K3CC")] = {{100, QStringLiteral("CARL")},
                                               {101, QStringLiteral("PITTSBURGH 15201")},
                                               {10, QStringLiteral("PA")}};
    add(1, QStringLiteral("W1AW"));
    add(2, QStringLiteral("N4DD"));
    add(3, QStringLiteral("K3CC"));
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("UPDATE LOG SET pts = 1"));
    }
    k->ContestCombo->setText(QStringLiteral("GENERIC QSO PARTY"));
    NewContestPending = -1;
    dialogs.answers = {ui::vbYes, ui::vbYes};
    k->UPALL_Click();

    const struct
    {
        int nr;
        const char *prefix, *entity, *cq, *itu;
    } rows[] = {
        {1, "CT", "NA", "05", "08"},
        // Not found: nothing of the station looked up before it.
        {2, "", "", "05", "08"},
        {3, "PA", "NA", "05", "08"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(field(r.nr, "Prefix").trimmed(), QLatin1String(r.prefix)) << r.nr;
        EXPECT_EQ(field(r.nr, "Entity").trimmed(), QLatin1String(r.entity)) << r.nr;
        EXPECT_EQ(field(r.nr, "CQzone").trimmed(), QLatin1String(r.cq)) << r.nr;
        EXPECT_EQ(field(r.nr, "Zone").trimmed(), QLatin1String(r.itu)) << r.nr;
    }
}

TEST_F(CallbookFillCommandsTest, WpxAndGridFillAnsweredNoOnlyRefreshes)
{
    add(1, QStringLiteral("W1AW"));
    PrefixOnly = kTrue;
    dialogs.answers = {ui::vbNo};
    k->UWPX_Click();
    EXPECT_EQ(dialogs.prompts,
              QStringList{QStringLiteral("This utility will spin through all of the records and enter the WPX and also "
                                         "\nenter the non USA grid. It will also get the prefix if blank. Continue? ")});
    EXPECT_EQ(PrefixOnly, 0);
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
    EXPECT_EQ(field(1, "Pref"), QString());
}

TEST_F(CallbookFillCommandsTest, HandOffLooksUpTheEntryCallOrTheGridRow)
{
    add(1, QStringLiteral("W1AW"));
    add(2, QStringLiteral("K2BB"));
    k->USEQRZ->setValue(1);
    NoPrevCheck = kTrue;

    // The entry's call: looked up, shown in the address window, call kept as typed.
    QsoCols[4] = QStringLiteral("w1aw");
    k->SSTab1->setCurrentIndex(0);
    QString none;
    k->FindCl(none);
    ASSERT_TRUE(ui::isLoaded<AddressF>());
    EXPECT_FALSE(ui::form<AddressF>()->isVisible());
    EXPECT_EQ(ui::form<AddressF>()->AllText->toPlainText(), QLatin1String("W1AW\nNEWINGTON, CT 06111"));
    EXPECT_EQ(k->CallSign->text(), QLatin1String("w1aw"));

    // No multiplier list: no look-up of the new call (the address window
    // asks the call-book again only for the zip code of the text it shows).
    DAT = QStringLiteral("BLANK.DAT");
    const qsizetype searches = book->searched.size();
    QsoCols[4] = QStringLiteral("K2BB");
    k->FindCl(none);
    EXPECT_FALSE(book->searched.mid(searches).contains(QStringLiteral("K2BB")));
    DAT.clear();

    // The grid's row: its record takes the boxes' name, address and QTH.
    add(3, QStringLiteral("ZZ9ZZ"));
    k->SSTab1->setCurrentIndex(2);
    k->ReFresh2(QString());
    k->TDBgrids1->setCurrentIndex(k->Data1->index(1, 1));
    k->qth->setText(QStringLiteral("ALBANY"));
    k->Address->setText(QStringLiteral("1 STATE ST"));
    k->FindClx(QString());
    EXPECT_EQ(ui::form<AddressF>()->AllText->toPlainText(), QLatin1String("K2BB\nALBANY, NY 12201"));
    // The look-up fills the boxes from the call-book's record (its city
    // line); a field the record lacks (the street) keeps the box's text.
    EXPECT_EQ(field(2, "QTH"), QLatin1String("ALBANY, NY 12201"))
        << dialogs.prompts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(field(2, "name"), QLatin1String("BOB"));
    EXPECT_EQ(field(2, "Address"), QLatin1String("1 STATE ST"));
    EXPECT_EQ(field(1, "QTH"), QString());
    // A call the call-book does not hold leaves its row alone.
    k->ReFresh2(QString());
    k->TDBgrids1->setCurrentIndex(k->Data1->index(2, 1));
    k->FindClx(QString());
    EXPECT_TRUE(ui::form<AddressF>()->AllText->toPlainText().isEmpty());
    EXPECT_EQ(field(3, "QTH"), QString());
}
