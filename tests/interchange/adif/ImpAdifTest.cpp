// The import window and its QSL update on a real log: the window's controls
// and questions, the update's matching (mode retries, first match only),
// the flags a LoTW download leaves alone, the special pairs (also into a
// field the log lacks), the exceptions file, and Close and Escape mid-file.
#include "interchange/AdifWindowSupport.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "interchange/Directory.h"
#include "interchange/adif/ImpADIF.h"
#include "interchange/adif/QslUpdate.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QAction>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <memory>

namespace impadiftest {

using Fields = QList<QPair<QString, QVariant>>;

// Every test runs against the log TEST.LG and the import window w. In that log the column Contest
// holds the "received" mark and QSLSent the "sent" mark, both as -1 for yes and 0 for no, so the
// tests read Contest to see what a QSL_RCVD tag did.
class ImpAdifTest : public qvktest::AdifWindowTest
{
protected:
    void SetUp() override
    {
        AdifWindowTest::SetUp();
        w = ui::form<ImpADIF>();
    }

    static void contact(int nr, const char* call, const char* band, const char* mode, QDate date, int qslSent = 0)
    {
        // Contest starts at 0, not received. The time is the same for all contacts and the records
        // built below carry none, so call, band, mode and date decide a match.
        platform::Database(QStringLiteral("TEST.LG"))
            .execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Date, Time, QSLSent, Contest) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {nr, QString::fromLatin1(call), QString::fromLatin1(band), QString::fromLatin1(mode), date,
                      QStringLiteral("14:05"), qslSent, 0});
    }
    // A field of the contact numbered nr.
    static QVariant stored(int nr, const char* field)
    {
        // Opens the log anew for each call, so the value comes from the table and not from the
        // window. Without such a row the result is an invalid QVariant, which toInt() turns into
        // 0.
        platform::Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
        return rs.eof() ? QVariant() : rs.field(QString::fromLatin1(field));
    }
    // Runs the QSL update of a file through the Import button: Yes to its
    // question, OK to the closing message when one is expected.
    void update(const QByteArray& file, bool closingMessage = true)
    {
        writeFile(QStringLiteral("IN.ADI"), file);
        w->FlName->setText(QStringLiteral("IN.ADI"));
        // Selects the update path; setting this box also clears AddNew.
        w->UpdateCB->setValue(1);
        // The answers are queued before the click, in the order the questions come, because
        // Command1_Click returns only when the update has ended or was stopped.
        dialogs_->answer(ui::vbYes);
        if (closingMessage)
            dialogs_->answer(ui::vbOK);
        w->Command1_Click();
    }

    // Valid only while the window is loaded. An update that runs to its end unloads it, so a test
    // that goes on with the window must fetch it again with ui::form.
    ImpADIF* w = nullptr;
};

QByteArray f(const char* name, const QByteArray& value)
{
    // ADIF gives the length of the value in the tag, so f("CALL", "K1A") yields <CALL:3>K1A. The
    // size counts bytes, not characters.
    return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
}

QByteArray record(const char* call, const char* band, const char* mode, const char* date, const QByteArray& more = {})
{
    // No header is written: an ADIF file that begins with "<" has none. Tests that want one put
    // text and <EOH> in front of the first record.
    return f("CALL", call) + f("BAND", band) + f("MODE", mode) + f("QSO_DATE", date) + more + "<EOR>\r\n";
}

TEST_F(ImpAdifTest, CheckBoxesExcludeEachOtherAlsoFromCode)
{
    w->AddNew->setValue(1);
    w->UpdateCB->setValue(1);
    EXPECT_EQ(w->AddNew->Value(), 0);
    w->AddNew->setValue(1);
    EXPECT_EQ(w->UpdateCB->Value(), 0);
    // Clearing one box does not tick the other. Both at 0 is a choice of its own, the import of
    // all records.
    w->AddNew->setValue(0);
    EXPECT_EQ(w->UpdateCB->Value(), 0);
}

TEST_F(ImpAdifTest, LoadPrefillsTheFieldDayPairAndUnloadClearsTheMenuMark)
{
    EXPECT_TRUE(w->Text2->text().isEmpty());
    // The pair is filled in while the window loads, so the window has to be unloaded and created
    // again after the contest has changed.
    ui::unload<ImpADIF>();
    main_->ContestCombo->setText(QStringLiteral("ARRL field day"));
    main_->ImpAdifF->setChecked(true);
    w = ui::form<ImpADIF>();
    EXPECT_EQ(w->Text2->text(), QStringLiteral("<APP_N1MM_EXCHANGE1:"));
    EXPECT_EQ(w->Combo1->Text(), QStringLiteral("Info"));
    ui::unload<ImpADIF>();
    EXPECT_FALSE(main_->ImpAdifF->isChecked());
}

TEST_F(ImpAdifTest, ImportAsksByTheChoiceAndNeedsAnExistingFile)
{
    // The rows can be set box by box in the loop below, since a box set to 0 leaves the other
    // alone: in the second row AddNew stays 1 when UpdateCB is set to 0.
    const struct
    {
        int addNew;
        int update;
        const char* question;
    } cases[] = {
        {0, 0, "Do you want to import ALL RECORDS including ones that already exist from X.ADI?"},
        {1, 0, "Do you want to import ONLY NEW RECORDS from X.ADI?"},
        {0, 1, "Do you want to only UPDATE existing records using the file named X.ADI? This assumes the file has "
               "an entry such as <QSL_RCVD:1>"},
    };
    w->FlName->setText(QStringLiteral("X.ADI"));
    for (const auto& c : cases) {
        w->AddNew->setValue(c.addNew);
        w->UpdateCB->setValue(c.update);
        // No ends the click before the file is looked for. X.ADI does not exist, yet the last
        // prompt is still the question and not the message about the file.
        dialogs_->answer(ui::vbNo);
        w->Command1_Click();
        EXPECT_EQ(dialogs_->prompts().last(), QString::fromLatin1(c.question));
    }
    // UpdateCB is still ticked from the last row. The question comes before the checks of the
    // file, also for an empty name, so both runs need a Yes first and then an OK for the message.
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    w->Command1_Click();
    EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("Can not find file. "));
    w->FlName->clear();
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    w->Command1_Click();
    EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("Please enter a file name."));
    EXPECT_TRUE(dialogs_->allAnswered());
}

TEST_F(ImpAdifTest, FileButtonOpensTheChooserForAdifFiles)
{
    // Set beforehand, so that the kFalse expected next can only come from the click.
    ChooserPending = kTrue;
    w->Command2_Click();
    EXPECT_EQ(ChooserPending, kFalse);
    ASSERT_TRUE(ui::isLoaded<Directory>());
    EXPECT_EQ(ui::ifLoaded<Directory>()->FSource->text(), QStringLiteral("ADI"));
}

// A file in another order than the log, naming one contact twice: each
// contact ends with the marks of its last record in the file, a contact
// that already holds the file's marks keeps them, and one the file does not
// name is left as it was.
TEST_F(ImpAdifTest, EachContactEndsWithTheMarksOfItsLastRecordInTheFile)
{
    contact(1, "K1A", "20", "CW", QDate(2024, 1, 7));
    contact(2, "K1B", "20", "CW", QDate(2024, 1, 5));
    contact(3, "K1C", "20", "CW", QDate(2024, 1, 6), -1);
    contact(4, "K1D", "20", "CW", QDate(2024, 1, 4));
    // K1B comes first with Y and last with N. Its received mark goes to -1 and back to 0, which a
    // first-record-wins update would leave at -1. K1C is already marked as sent and still counts
    // as a matched record, not as an error.
    update(record("K1B", "20M", "CW", "20240105", f("QSL_RCVD", "Y")) +
           record("K1A", "20M", "CW", "20240107", f("QSL_RCVD", "Y") + f("QSL_SENT", "Y")) +
           record("K1C", "20M", "CW", "20240106", f("QSL_SENT", "Y")) +
           record("K1B", "20M", "CW", "20240105", f("QSL_RCVD", "N")));
    EXPECT_EQ(dialogs_->prompts().last(),
              QStringLiteral("There were  0 errors out of  4 records. See ADIEXECP.ADI in the QVK directory"));
    const struct
    {
        int nr;
        int contest;
        int qslSent;
    } expected[] = {{1, -1, -1}, {2, 0, 0}, {3, 0, -1}, {4, 0, 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.nr);
        EXPECT_EQ(stored(e.nr, "Contest").toInt(), e.contest);
        EXPECT_EQ(stored(e.nr, "QSLSent").toInt(), e.qslSent);
    }
}

// A LoTW download says only "received": the "sent" mark stays.
TEST_F(ImpAdifTest, LotwDownloadMarksReceivedAndKeepsSent)
{
    // One contact starts as sent and the other as not sent, so a download that wrote the sent mark
    // either way would show in one of them.
    contact(1, "DL1ABC", "20", "CW", QDate(2024, 1, 5), -1);
    contact(2, "OH2XX", "40", "PH", QDate(2024, 1, 6), 0);
    QFile lotw(qvktest::fixture(QStringLiteral("adif/lotw.adi")));
    ASSERT_TRUE(lotw.open(QIODevice::ReadOnly));
    update(lotw.readAll());
    EXPECT_EQ(dialogs_->prompts().last(),
              QStringLiteral("There were  0 errors out of  2 records. See ADIEXECP.ADI in the QVK directory"));
    EXPECT_EQ(stored(1, "Contest").toInt(), -1);
    EXPECT_EQ(stored(1, "QSLSent").toInt(), -1);
    EXPECT_EQ(stored(2, "Contest").toInt(), -1); // SSB found the log's PH
    EXPECT_EQ(stored(2, "QSLSent").toInt(), 0);
    EXPECT_EQ(stored(1, "QslRDate").toString(), QStringLiteral("20240109"));
    EXPECT_TRUE(stored(2, "QslRDate").isNull());
    // The finished update has unloaded the window, so w must not be used from here on.
    EXPECT_FALSE(ui::isLoaded<ImpADIF>());
    EXPECT_EQ(MessageText, QStringLiteral("Update is complete. "));
    EXPECT_TRUE(readFile(QStringLiteral("ADIEXECP.ADI")).isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("ADIFXXX.ADI")));
}

// The marks ADIF has besides Y and N are kept: a card requested, a card
// queued, LoTW's confirmation; a later Y or N replaces the status.
TEST_F(ImpAdifTest, QslUpdateKeepsTheStatusesAndTheLotwMark)
{
    const QDate d(2024, 1, 5);
    contact(1, "K1A", "20", "CW", d);
    contact(2, "K1B", "20", "CW", d);
    update("Header\r\n<EOH>\r\n" +
           record("K1A", "20M", "CW", "20240105", f("QSL_RCVD", "R") + f("QSL_SENT", "Q") + f("LOTW_QSL_RCVD", "Y")) +
           record("K1B", "20M", "CW", "20240105", f("QSL_RCVD", "V")));
    // R is not a receipt: the letter goes to QslRcvdStatus and the received mark stays 0. The LoTW
    // confirmation has its own column and does not set the mark either.
    EXPECT_EQ(stored(1, "Contest").toInt(), 0);
    EXPECT_EQ(stored(1, "QslRcvdStatus").toString(), QStringLiteral("R"));
    EXPECT_EQ(stored(1, "QslSentStatus").toString(), QStringLiteral("Q"));
    EXPECT_EQ(stored(1, "LotwRcvd").toString(), QStringLiteral("Y"));
    EXPECT_EQ(stored(2, "Contest").toInt(), -1); // verified is received
    // The first update unloaded the window, so the second one needs a new one.
    w = ui::form<ImpADIF>();
    update("Header\r\n<EOH>\r\n" + record("K1A", "20M", "CW", "20240105", f("QSL_RCVD", "Y")));
    EXPECT_EQ(stored(1, "Contest").toInt(), -1);
    // The Y has removed the earlier R. A null column passes as well, since toString() gives an
    // empty string for it.
    EXPECT_EQ(stored(1, "QslRcvdStatus").toString(), QString());
}

TEST_F(ImpAdifTest, ModesAreTriedAsTheLogKeepsThemAndOnlyTheFirstMatchIsMarked)
{
    const QDate d(2024, 1, 5);
    // The log keeps PH, PSK and RY where the file says SSB, PSK31 and rtty. Contacts 4 and 5 are
    // alike, so one record fits both and only the lower number may be marked. Contact 6 differs
    // from its record in the band alone.
    contact(1, "K1A", "20", "PH", d);
    contact(2, "K1B", "20", "PSK", d);
    contact(3, "K1C", "20", "RY", d);
    contact(4, "K1D", "20", "CW", d);
    contact(5, "K1D", "20", "CW", d);
    contact(6, "K1E", "40", "CW", d);
    const QByteArray y = f("QSL_RCVD", "Y");
    const QByteArray unmatched = record("K1E", "20M", "CW", "20240105", y); // another band
    // The third record is in lower case throughout, so call, band and mode have to match
    // regardless of case.
    const QByteArray file = "Header\r\n<EOH>\r\n" + record("K1A", "20M", "SSB", "20240105", y) +
                            record("K1B", "20M", "PSK31", "20240105", y) + record("k1c", "20m", "rtty", "20240105", y) +
                            record("K1D", "20M", "CW", "20240105", y) + unmatched +
                            f("CALL", "K1F") + y + "<EOR>\r\n"; // no date
    update(file);
    // The two that changed nothing are named.
    EXPECT_EQ(dialogs_->prompts().last(),
              QStringLiteral("There were  2 errors out of  6 records. See ADIEXECP.ADI in the QVK directory\r\r"
                             "No contact of the log matches K1E (20 CW, 2024-01-05), K1F (no date)."));
    const std::pair<int, int> marks[] = {{1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, 0}, {6, 0}};
    for (const auto& [nr, mark] : marks)
        EXPECT_EQ(stored(nr, "Contest").toInt(), mark) << nr;
    // The exceptions file holds the unmatched records as they stood in the input, in its order and
    // without its header.
    EXPECT_EQ(readFile(QStringLiteral("ADIEXECP.ADI")),
              unmatched.trimmed() + "\r\n" + f("CALL", "K1F") + y + "<EOR>\r\n");
}

TEST_F(ImpAdifTest, SpecialPairsWriteTheirFieldsAndNameAFieldTheLogLacks)
{
    contact(1, "K1A", "20", "CW", QDate(2024, 1, 5));
    contact(2, "K1B", "20", "CW", QDate(2024, 1, 5));
    // A text box takes the opening of a tag up to the colon, and the combo box beside it in this
    // list names the column that receives the value. HisNr is the column the log lacks.
    w->Text2->setText(QStringLiteral("<APP_N1MM_EXCHANGE1:"));
    w->Combo1->setText(QStringLiteral("Count"));
    w->Text3->setText(QStringLiteral("<SRX:"));
    w->Combo2->setText(QStringLiteral("PTS"));
    w->Text4->setText(QStringLiteral("<APP_X:"));
    w->Combo3->setText(QStringLiteral("HisNr"));
    const QByteArray more = f("APP_N1MM_EXCHANGE1", "3a wwa") + f("SRX", "12") + f("APP_X", "9");
    // Both records carry the tag for HisNr, yet the closing message may name that field only once,
    // as counted below.
    update(record("K1A", "20M", "CW", "20240105", more) + record("K1B", "20M", "CW", "20240105", more));
    // The value is stored in upper case: "3a wwa" becomes "3A WWA".
    EXPECT_EQ(stored(1, "Count").toString(), QStringLiteral("3A WWA"));
    EXPECT_EQ(stored(2, "pts").toDouble(), 12.0);
    // Unchanged flags: the records carry no QSL tags.
    EXPECT_EQ(stored(1, "QSLSent").toInt(), 0);
    const QString message = dialogs_->prompts().last();
    EXPECT_TRUE(message.startsWith(QStringLiteral("There were  0 errors out of  2 records.")));
    EXPECT_EQ(message.count(QStringLiteral("HisNr")), 1) << message.toStdString();
}

// Close stops before the record in hand is applied, without a message.
TEST_F(ImpAdifTest, CloseMidFileStopsBeforeTheRecordInHand)
{
    for (int nr = 1; nr <= 3; ++nr)
        contact(nr, nr == 1 ? "K1A" : nr == 2 ? "K1B" : "K1C", "20", "CW", QDate(2024, 1, 5));
    const QByteArray y = f("QSL_RCVD", "Y");
    // Close is pressed while the second record is in hand.
    QObject::connect(w->Text1, &QLineEdit::textChanged, w, [this](const QString& count) {
        // The count is shown with a leading blank. The zero timer puts the click off to the next
        // turn of the event loop, after this signal has returned. The update takes that turn
        // between showing the number and applying the record, so contact 2 stays unmarked.
        if (count == QLatin1String(" 2"))
            QTimer::singleShot(0, w, [this] { w->CloseF_Click(); });
    });
    update(record("K1A", "20M", "CW", "20240105", y) + record("K1B", "20M", "CW", "20240105", y) +
               record("K1C", "20M", "CW", "20240105", y),
           false);
    EXPECT_FALSE(ui::isLoaded<ImpADIF>());
    EXPECT_EQ(stored(1, "Contest").toInt(), -1);
    EXPECT_EQ(stored(2, "Contest").toInt(), 0);
    EXPECT_EQ(stored(3, "Contest").toInt(), 0);
    EXPECT_TRUE(dialogs_->allAnswered()); // the question only
}

// Escape finishes the record in hand and leaves the window open.
TEST_F(ImpAdifTest, EscapeMidFileStopsAfterTheRecordInHand)
{
    contact(1, "K1A", "20", "CW", QDate(2024, 1, 5));
    contact(2, "K1B", "20", "CW", QDate(2024, 1, 5));
    const QByteArray y = f("QSL_RCVD", "Y");
    // Starts at 1, so that the 0 expected afterwards shows the stopped run has reset it.
    RescanRunning = 1;
    QObject::connect(w->Text1, &QLineEdit::textChanged, w, [this](const QString& count) {
        // Escape arrives as text in SendBox. It is set while record 1 is in hand; that record is
        // still applied, and the run stops before the count reaches 2.
        if (count == QLatin1String(" 1"))
            main_->SendBox->setText(QStringLiteral("ESC"));
    });
    update(record("K1A", "20M", "CW", "20240105", y) + record("K1B", "20M", "CW", "20240105", y), false);
    ASSERT_TRUE(ui::isLoaded<ImpADIF>());
    EXPECT_FALSE(w->Label3->isVisibleTo(w));
    EXPECT_EQ(w->Text1->text(), QStringLiteral(" 1"));
    EXPECT_EQ(RescanRunning, 0);
    // The request is used up, so it is not left standing for a later run.
    EXPECT_TRUE(main_->SendBox->text().isEmpty());
    EXPECT_EQ(stored(1, "Contest").toInt(), -1);
    EXPECT_EQ(stored(2, "Contest").toInt(), 0);
}

// A contact that cannot be saved (another station holds the log) is an
// error, and its record goes to the exceptions file.
TEST_F(ImpAdifTest, ContactThatCannotBeSavedIsAnError)
{
    // qslupdate::run reaches its window only through Host. This one never asks to stop and gives
    // no special pairs, so the update can run on a connection that the test controls.
    class NoWindow : public qslupdate::Host
    {
    public:
        void processEvents() override {}
        bool stopRequested() override { return false; }
        bool escapeRequested() override { return false; }
        void showCount(int) override {}
        const adif::ImportPairs& pairs() override { return adif::noImportPairs(); }
    } host;
    contact(1, "K1A", "20", "CW", QDate(2024, 1, 5));
    const QByteArray file = record("K1A", "20M", "CW", "20240105", f("QSL_RCVD", "Y"));
    platform::Database log(QStringLiteral("TEST.LG"));
    // The lock is held by this same thread and released only after run() returns, so waiting for
    // it could not help. With a timeout of 0 the write fails at once.
    log.setBusyTimeout(0);
    platform::Database other(QStringLiteral("TEST.LG"));
    // Begun only after contact() has stored its row, since that insert would otherwise meet the
    // lock too.
    other.BeginTrans();
    QBuffer exceptions;
    exceptions.open(QIODevice::WriteOnly);
    const qslupdate::Result r = qslupdate::run(file, log, &exceptions, host);
    // Gives the log free before stored() opens it again below.
    other.Rollback();
    EXPECT_EQ(r.updated, 0);
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.unsaved, QStringList{QStringLiteral("K1A (20 CW, 2024-01-05)")});
    EXPECT_TRUE(qslupdate::closingMessage(r).contains(QStringLiteral("The log did not take the marks of K1A (20 CW, 2024-01-05)")));
    // The file is a single record without a header, so the exceptions equal the whole input.
    EXPECT_EQ(exceptions.data(), file);
    EXPECT_EQ(stored(1, "Contest").toInt(), 0);
}

}  // namespace impadiftest
