// The call-book look-up of an entered call: the library and XML paths, the
// not-found notice, and the plain rules of the answer.
#include "TestSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "lookup/CallbookFill.h"
#include "platform/comms/Callbook.h"
#include "rig/setup/PortConfig.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace callbookfilltest {

// A call-book that holds the stations it is given, or cannot search at all.
class FakeCallbook : public platform::CallbookLibrary
{
public:
    int result = 0;     // -1 not usable, 0 not held, 1 answer
    QString answerText;
    QStringList asked;
    int init(const QString&) override { return 1; }
    int exit() override { return 0; }
    int search(const QString& call, QString& answer) override
    {
        asked << call;
        answer = result > 0 ? answerText : QString();
        return result > 0 ? static_cast<int>(answerText.size()) : result;
    }
};

// The XML service of the test: found when an answer is set.
class XmlKestrion : public Kestrion
{
public:
    QString xmlAnswer;
    QString xmlState;
    int GetQRZXML(const QString& call) override
    {
        (void)call;
        if (xmlAnswer.isEmpty())
            return 0;
        AllText->setPlainText(xmlAnswer);
        CallbookEntry.State = xmlState;
        return 1;
    }
};

class CallbookFillTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        auto fake = std::make_unique<FakeCallbook>();
        book = fake.get();
        platform::CallbookLibrary::setInstance(std::move(fake));
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = std::make_unique<XmlKestrion>();
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->USEQRZ->setValue(1);
        NoPrevCheck = 1;
    }
    void TearDown() override
    {
        k.reset();
        platform::CallbookLibrary::setInstance(nullptr);
        ProgramFolderTest::TearDown();
    }
    bool notFoundShown() const { return k->NotFound[0]->isVisibleTo(k.get()); }
    void lookUp(const QString& call, QString how)
    {
        k->CallSign->setText(call);
        k->GetQrz(how);
    }

    FakeCallbook* book = nullptr;
    std::unique_ptr<XmlKestrion> k;
};

TEST_F(CallbookFillTest, LibraryAnswersDecideTheNotice)
{
    const struct
    {
        int result;
        const char* answer;
        const char* how;
        bool ready;
        const char* allText;
        bool notice;
    } rows[] = {
        {-1, "", "", false, "", false},                         // library not usable
        {0, "", "CONTEST", true, "", false},                    // another window's look-up
        {0, "", "", true, "", true},                            // the main window's own entry
        {1, "W1AW\nHiram Maxim", "", true, "W1AW\nHiram Maxim", false},
        {1, "w1aw\nHiram Maxim", "", true, "", true},         // found, then not exactly the call
        {1, "K1ABC\nSomebody", "CONTEST", true, "K1ABC\nSomebody", false},
    };
    for (const auto& r : rows) {
        book->result = r.result;
        book->answerText = QLatin1String(r.answer);
        CallbookReady = r.ready ? 0 : 1;
        k->NotFound[0]->show();
        lookUp(QStringLiteral("w1aw"), QLatin1String(r.how));
        EXPECT_EQ(CallbookReady != 0, r.ready) << r.answer;
        EXPECT_EQ(k->AllText->toPlainText(), QLatin1String(r.allText)) << r.answer << r.how;
        EXPECT_EQ(notFoundShown(), r.notice) << r.answer << r.how;
        EXPECT_EQ(k->CallSign->text(), QLatin1String("W1AW"));
        EXPECT_EQ(LookupCall, QLatin1String("W1AW"));
        if (r.notice) {
            EXPECT_EQ(k->NotFound[0]->text(), QLatin1String("NOT FOUND in QRZ CD"));
        }
    }
}

TEST_F(CallbookFillTest, NoSourceIsAskedWithoutACallTheBoxOrForTheExcludedCall)
{
    book->result = 1;
    book->answerText = QStringLiteral("W1AW");
    k->NotFound[0]->show();
    k->DisplayName->setText(QStringLiteral("old"));
    lookUp(QString(), QString());
    EXPECT_FALSE(notFoundShown());
    EXPECT_TRUE(k->DisplayName->text().isEmpty());
    k->USEQRZ->setValue(0);
    lookUp(QStringLiteral("W1AW"), QString());
    k->USEQRZ->setValue(1);
    lookUp(QStringLiteral("n0call"), QString());
    EXPECT_TRUE(book->asked.isEmpty());
    RecalcRunning = kTrue;
    lookUp(QStringLiteral("W1AW"), QString());
    EXPECT_TRUE(book->asked.isEmpty());
}

TEST_F(CallbookFillTest, XmlPathTakesTheStateAfterTheCityOrShowsTheNotice)
{
    UseQrzXml = 1;
    k->xmlAnswer = QStringLiteral("W1AW\nNewington, CT 06111");
    lookUp(QStringLiteral("W1AW"), QStringLiteral("CONTEST"));
    EXPECT_EQ(k->Prefix->text(), QLatin1String("CT"));
    EXPECT_TRUE(book->asked.isEmpty());

    // The answer's state counts without a city before it; a city without a
    // state gives no prefix.
    const struct
    {
        const char *answer, *state, *prefix;
    } rows[] = {
        {"K3CC\n        PA 15201", "pa", "PA"},
        {"K3CC\n        Pittsburgh, \r\n15201", "", ""},
    };
    for (const auto& r : rows) {
        k->Prefix->clear();
        k->xmlAnswer = QString::fromLatin1(r.answer);
        k->xmlState = QLatin1String(r.state);
        lookUp(QStringLiteral("K3CC"), QStringLiteral("CONTEST"));
        EXPECT_EQ(k->Prefix->text(), QLatin1String(r.prefix)) << r.answer;
    }

    k->xmlAnswer.clear();
    lookUp(QStringLiteral("W1AW"), QStringLiteral("CONTEST"));
    EXPECT_FALSE(notFoundShown());
    lookUp(QStringLiteral("W1AW"), QString());
    EXPECT_TRUE(notFoundShown());
}

TEST(CallbookFillRules, AnswerPiecesAndTheMapFeedRecord)
{
    EXPECT_EQ(callbookfill::mapFeedRecord(QStringLiteral("W1AW\r\nNewington\r\n")),
              QLatin1String("ADDRX////W1AW@#Newington@#END////"));
    EXPECT_EQ(callbookfill::stateAfterComma(QStringLiteral("Newington, CT 06111")), QLatin1String("CT"));
    EXPECT_EQ(callbookfill::stateAfterComma(QStringLiteral("Newington")), QString());
    EXPECT_EQ(callbookfill::stateAfterComma(QStringLiteral("Newington, \r\n06111")), QString());
    const struct
    {
        const char* qth;
        const char* zip;
    } rows[] = {{"Newington, CT 06111", "06111"}, {"Newington, CT 06111-1234", "06111"}, {"Newington", ""},
                {"Bad Homburg v.d. Hoehe", ""}, {"", ""}};
    for (const auto& r : rows)
        EXPECT_EQ(callbookfill::zipOf(QLatin1String(r.qth)), QLatin1String(r.zip)) << r.qth;
    EXPECT_TRUE(callbookfill::beginsWithCall(QStringLiteral("w1aw x"), QStringLiteral("W1AW")));
    EXPECT_FALSE(callbookfill::beginsExactlyWithCall(QStringLiteral("w1aw x"), QStringLiteral("W1AW")));
    EXPECT_FALSE(callbookfill::beginsExactlyWithCall(QString(), QString()));
}

TEST_F(CallbookFillTest, EmptyFieldsBeforeANewRecordGetABlankAndAnEmptyDateToday)
{
    ui::FakeClock clock(QDateTime(QDate(2026, 12, 17), QTime(23, 30, 0), Qt::UTC), 0);
    ui::Clock* previous = ui::setClock(&clock);
    k->QSOdate->clear();
    k->Handle->setText(QStringLiteral("  "));
    k->Address->clear();
    k->MemoRcv->clear();
    QString none;
    k->Adjustem(none);
    EXPECT_EQ(k->QSOdate->text(), QLatin1String("12/17/2026"));
    EXPECT_EQ(k->Handle->text(), QLatin1String("  ")); // blanks are text: kept
    EXPECT_EQ(k->Address->text(), QLatin1String(" "));
    EXPECT_EQ(k->MemoRcv->toPlainText(), QLatin1String(" "));
    k->QSOdate->setText(QStringLiteral("01/02/2025"));
    k->Adjustem(none);
    EXPECT_EQ(k->QSOdate->text(), QLatin1String("01/02/2025"));
    ui::setClock(previous);
}

}  // namespace callbookfilltest
