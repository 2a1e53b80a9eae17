// Contacts typed while the program's own ADIF import runs: the import and
// the saves take turns at the log, so every typed contact is stored at
// once, without a lock message, and the import stores every record. An
// import leaves its mark while it runs; the start after one that the end of
// the program broke off says what the log kept of it.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "interchange/adif/ImpADIF.h"
#include "interchange/adif/ImportMarker.h"
#include "platform/db/Database.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class ImportBesideSavesTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
    }
    // A field of the entry screen as the operator keys it: its text and
    // Return, into the field with the cursor (the import's window may be in
    // front).
    static void keyField(InpScreen* e, const QString& text)
    {
        QWidget* field = e->focusWidget();
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // One record of a file to import: a CW contact of 7 March 2026 at the
    // time of day, with both reports.
    static QByteArray adifRecord(const QByteArray& call, int time, const QByteArray& freq)
    {
        const auto f = [](const char* name, const QByteArray& v) {
            return "<" + QByteArray(name) + ":" + QByteArray::number(v.size()) + ">" + v;
        };
        return f("CALL", call) + f("QSO_DATE", "20260307") + f("TIME_ON", QByteArray::number(time)) + f("FREQ", freq) +
               "<MODE:2>CW<RST_SENT:3>599<RST_RCVD:3>599<EOR>\n";
    }
    // A contact typed on the entry screen, field by field.
    static void typedContact(InpScreen* e, const QString& call)
    {
        e->ECall->setFocus();
        for (const QString& text : {call, QStringLiteral("599"), QStringLiteral("599"), QStringLiteral("ny")})
            keyField(e, text);
    }
    // The station started, its entry screen in front with a contact begun.
    InpScreen* startTyping()
    {
        startStation();
        InpScreen* e = entryInFront();
        e->StartE_Click();
        return e;
    }
    // No save met the import's lock: no message of the program said so.
    static void expectNoLockMessage(const QStringList& shown, const ui::ScriptedDialogs& dialogs)
    {
        for (const QString& p : shown)
            EXPECT_FALSE(p.contains(QLatin1String("locked"), Qt::CaseInsensitive)) << p.toStdString();
        EXPECT_TRUE(dialogs.prompts().filter(QStringLiteral("locked"), Qt::CaseInsensitive).isEmpty());
    }
    // IN.ADI imported through the window as the operator does it: its name
    // typed, Import clicked (the caller scripts the answers). Each step of
    // `meanwhile` is keyed in at the import's next turn of the event loop
    // once the window's count shows its number, as the operator's keys come
    // in. True when every step ran.
    static bool importWhile(InpScreen* e, std::map<int, std::function<void()>> meanwhile)
    {
        ImpADIF* import = ui::form<ImpADIF>();
        import->show();
        const QMetaObject::Connection steps =
            QObject::connect(import->Text1, &QLineEdit::textChanged, import, [&](const QString& count) {
                if (const auto step = meanwhile.extract(count.trimmed().toInt()))
                    QMetaObject::invokeMethod(e, step.mapped(), Qt::QueuedConnection);
            });
        QTest::keyClicks(import->FlName, QStringLiteral("IN.ADI"));
        QTest::mouseClick(import->Command1, Qt::LeftButton);
        QObject::disconnect(steps);
        return meanwhile.empty();
    }
};

TEST_F(ImportBesideSavesTest, TypedContactsAreStoredWhileTheImportRuns)
{
    ui::ScriptedDialogs dialogs;
    QStringList shown;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [&](const QString& p) { shown << p; };
    InpScreen* e = startTyping();
    QByteArray file;
    auto f = [](const char* name, const QByteArray& v) { return "<" + QByteArray(name) + ":" + QByteArray::number(v.size()) + ">" + v; };
    for (int n = 1; n <= 60; ++n)
        file += f("CALL", "DL" + QByteArray::number(n) + "IMP") + f("QSO_DATE", "20260307") + f("TIME_ON", "1000") +
                f("FREQ", "14.025") + f("MODE", "CW") + "<EOR>\n";
    writeFile(QStringLiteral("IN.ADI"), file);

    ImpADIF* import = ui::form<ImpADIF>();
    QStringList typed;
    // The operator logs a contact now and then while the records come in.
    QObject::connect(import->Text1, &QLineEdit::textChanged, import, [&](const QString& count) {
        const int n = count.trimmed().toInt();
        if (n % 15 == 5 && typed.size() < 4 && !typed.contains(QStringLiteral("K%1TYP").arg(n))) {
            typed << QStringLiteral("K%1TYP").arg(n);
            typedContact(e, typed.last());
            EXPECT_TRUE(storedCalls().contains(typed.last())) << typed.last().toStdString() << " waited for the import";
        }
    });
    import->FlName->setText(QStringLiteral("IN.ADI"));
    dialogs.answer(ui::vbOK);
    import->ImportFile(QString());
    ui::ScriptedDialogs::onUnexpected() = strict;

    ASSERT_EQ(typed.size(), 4);
    const QStringList stored = storedCalls();
    EXPECT_EQ(stored.size(), 64) << stored.join(u' ').toStdString();
    for (const QString& call : typed)
        EXPECT_TRUE(stored.contains(call)) << call.toStdString();
    expectNoLockMessage(shown, dialogs);
}

// A file long enough for the import's writer thread to store its rows: a
// contact typed meanwhile is stored at once, after every record the import
// has read before it, and takes the next number; the import's numbers go on
// after it, so that the log counts each contact once, in the order they came.
TEST_F(ImportBesideSavesTest, TypedContactsTakeTheirTurnsBesideALongImport)
{
    ui::ScriptedDialogs dialogs;
    QStringList shown;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [&](const QString& p) { shown << p; };
    InpScreen* e = startTyping();
    constexpr int kRecords = 400;
    QByteArray file;
    for (int n = 1; n <= kRecords; ++n)
        file += adifRecord("DL" + QByteArray::number(n) + "IMP", 1000, "14.025");
    ASSERT_GE(file.size(), adifimport::fullImport(false).storeAsideFrom);
    writeFile(QStringLiteral("IN.ADI"), file);

    ImpADIF* import = ui::form<ImpADIF>();
    // The calls as they came: the import's records and the typed contacts.
    QStringList came;
    QObject::connect(import->Text1, &QLineEdit::textChanged, import, [&](const QString& count) {
        const int n = count.trimmed().toInt();
        // The record whose number the window shows now is still to be stored.
        if (n > 1 && (came.isEmpty() || came.last() != QStringLiteral("DL%1IMP").arg(n - 1)))
            came << QStringLiteral("DL%1IMP").arg(n - 1);
        if (n % 97 == 0) {
            const QString call = QStringLiteral("K%1TYP").arg(n);
            typedContact(e, call);
            came << call;
            EXPECT_TRUE(storedCalls().contains(call)) << call.toStdString() << " waited for the import";
        }
    });
    import->FlName->setText(QStringLiteral("IN.ADI"));
    dialogs.answer(ui::vbOK);
    import->ImportFile(QString());
    ui::ScriptedDialogs::onUnexpected() = strict;
    came << QStringLiteral("DL%1IMP").arg(kRecords);

    EXPECT_EQ(came.size(), kRecords + 4);
    EXPECT_EQ(storedCalls(), came);
    platform::Database log(QStringLiteral("K1ABC.LG"), platform::OpenOptions{.readOnly = true});
    QList<int> numbers;
    log.forEachRow(QStringLiteral("SELECT NR FROM LOG ORDER BY NR"), {},
                   [&](const QVariantList& row) { numbers << row.value(0).toInt(); });
    QList<int> each;
    for (int nr = 1; nr <= kRecords + 4; ++nr)
        each << nr;
    EXPECT_EQ(numbers, each);
    expectNoLockMessage(shown, dialogs);
}

// While the records come in the mark names the log, the file and what the
// log held before; the import's end removes it.
TEST_F(ImportBesideSavesTest, AnImportMarksItselfWhileItRuns)
{
    ui::ScriptedDialogs dialogs;
    startStation();
    entryInFront();
    QByteArray file;
    for (int n = 1; n <= 20; ++n)
        file += "<CALL:" + QByteArray::number(QByteArray("DL" + QByteArray::number(n) + "IMP").size()) + ">DL" +
                QByteArray::number(n) + "IMP<QSO_DATE:8>20260307<TIME_ON:4>1000<FREQ:6>14.025<MODE:2>CW<EOR>\n";
    writeFile(QStringLiteral("IN.ADI"), file);
    ImpADIF* import = ui::form<ImpADIF>();
    std::optional<importmark::Mark> seen;
    QObject::connect(import->Text1, &QLineEdit::textChanged, import, [&](const QString& count) {
        if (count.trimmed() == QLatin1String("10"))
            seen = importmark::read();
    });
    import->FlName->setText(QStringLiteral("IN.ADI"));
    dialogs.answer(ui::vbOK);
    import->ImportFile(QString());
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->log, QStringLiteral("K1ABC.LG"));
    EXPECT_EQ(seen->file, QStringLiteral("IN.ADI"));
    EXPECT_EQ(seen->before, 0);
    EXPECT_FALSE(exists(QString::fromLatin1(importmark::FileName)));
    EXPECT_EQ(storedCalls().size(), 20);
}

// An import leaves the station where it stood, or where the operator moves
// it meanwhile: a contact typed while it runs, and one typed after it, are
// stored on the station's band and frequency, whatever band and frequency
// the file's records were worked on (80, 40 and 160 m, the last on 160 m).
// The operator's keys and mouse come in at the import's turns of the event
// loop: a contact on 20 m, the band set to 15 m by a double-click on its
// total, a contact on 15 m.
TEST_F(ImportBesideSavesTest, ContactsTypedDuringAndAfterAnImportAreStoredOnTheStationsBand)
{
    ui::ScriptedDialogs dialogs;
    startStation();
    InpScreen* e = entryInFront();
    typedContact(e, QStringLiteral("DL1BEF"));
    QByteArray file;
    for (int n = 0; n < 30; ++n)
        for (const char* freq : {"3.525", "7.125", "1.830"})
            file += adifRecord("G4IMP", 1000 + n, freq);
    writeFile(QStringLiteral("IN.ADI"), file);
    Kestrion* k = ui::form<Kestrion>();
    dialogs.answer(ui::vbYes);
    dialogs.answer(ui::vbOK);
    dialogs.answer(ui::vbOK);
    ASSERT_TRUE(importWhile(e, {
                                   {40, [&] { typedContact(e, QStringLiteral("DL3DUR")); }},
                                   {55, [&] { QTest::mouseDClick(k->ContTotal[4], Qt::LeftButton); }},
                                   {70, [&] { typedContact(e, QStringLiteral("DL4QSY")); }},
                               }));
    ASSERT_EQ(storedCalls().size(), 93) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.prompts().contains(QStringLiteral("Band set to 15"))) << dialogs.prompts().join(u'|').toStdString();
    e = entryInFront();
    typedContact(e, QStringLiteral("DL2AFT"));

    platform::Database log(QStringLiteral("K1ABC.LG"), platform::OpenOptions{.readOnly = true});
    std::map<QString, std::vector<std::string>> stored;
    log.forEachRow(QStringLiteral("SELECT Call, Band, Freq, mode FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
        stored[row.value(0).toString()].push_back(
            (row.value(1).toString() + u'/' + row.value(2).toString() + u'/' + row.value(3).toString()).toStdString());
    });
    const std::pair<const char*, const char*> typed[] = {
        {"DL1BEF", "20/14000/CW"}, {"DL3DUR", "20/14000/CW"}, {"DL4QSY", "15/21000/CW"}, {"DL2AFT", "15/21000/CW"}};
    for (const auto& [call, where] : typed)
        EXPECT_EQ(stored[QString::fromLatin1(call)], std::vector<std::string>{where}) << call;
    const std::vector<std::string>& records = stored[QStringLiteral("G4IMP")];
    const std::string worked[] = {"80/3525/CW", "40/7125/CW", "160/1830/CW"};
    ASSERT_EQ(records.size(), 90u);
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i], worked[i % 3]) << i;
}

// A contact keyed in over several of the import's turns of the event loop
// (its call at one, its reports and exchange at a later one) while the
// import scores records of other countries, North American ones among
// them: it is stored with what the look-up gives its own call, as a contact
// typed before the import is.
TEST_F(ImportBesideSavesTest, AContactKeyedInOverSeveralTurnsKeepsItsOwnCountry)
{
    ui::ScriptedDialogs dialogs;
    startStation();
    InpScreen* e = entryInFront();
    typedContact(e, QStringLiteral("DL1BEF"));
    QByteArray file;
    for (int n = 0; n < 30; ++n)
        for (const char* call : {"K1IMP", "VE3IMP", "JA1IMP"})
            file += adifRecord(call, 1000 + n, "14.025");
    writeFile(QStringLiteral("IN.ADI"), file);
    const auto key = [e](const QString& text) { keyField(e, text); };
    dialogs.answer(ui::vbYes);
    dialogs.answer(ui::vbOK);
    ASSERT_TRUE(importWhile(e, {
                                   {20, [&] { e->ECall->setFocus(); key(QStringLiteral("DL3DUR")); }},
                                   {45, [&] { key(QStringLiteral("599")); }},
                                   {60, [&] { key(QStringLiteral("599")); key(QStringLiteral("ny")); }},
                               }));
    ASSERT_EQ(storedCalls().size(), 92) << dialogs.prompts().join(u'|').toStdString();

    platform::Database log(QStringLiteral("K1ABC.LG"), platform::OpenOptions{.readOnly = true});
    const QStringList columns = {"Band", "Freq", "mode", "Prefix", "Entity", "Cont", "CQzone", "Zone", "pts", "Info4"};
    std::map<QString, QStringList> stored;
    log.forEachRow(QStringLiteral("SELECT Call, ") + columns.join(u',') + QStringLiteral(" FROM LOG ORDER BY NR"), {},
                   [&](const QVariantList& row) {
                       QStringList fields;
                       for (qsizetype i = 1; i < row.size(); ++i)
                           fields << columns[i - 1] + u'=' + row.value(i).toString();
                       stored[row.value(0).toString()] = fields;
                   });
    ASSERT_TRUE(stored.count(QStringLiteral("DL3DUR")));
    ASSERT_TRUE(stored[QStringLiteral("DL1BEF")].contains(QStringLiteral("Entity=DL"))) << stored[QStringLiteral("DL1BEF")].join(u' ').toStdString();
    EXPECT_EQ(stored[QStringLiteral("DL3DUR")].join(u' ').toStdString(), stored[QStringLiteral("DL1BEF")].join(u' ').toStdString());
}

// The log as a killed import leaves it (the records of its first groups,
// and its mark): the next start says the import did not finish and how many
// records the log kept, once.
TEST_F(ImportBesideSavesTest, TheStartAfterABrokenOffImportSaysWhatTheLogKept)
{
    writeSettings();
    {
        platform::Database db(QStringLiteral("K1ABC.LG"));
        for (int nr = 1; nr <= 5; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (?, ?)"), {nr, QStringLiteral("K%1AA").arg(nr)});
    }
    ASSERT_TRUE(importmark::write({QStringLiteral("K1ABC.LG"), QStringLiteral("BIG.ADI"), 3, QStringLiteral("2026-03-07 12:00")}));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    qvktest::writeStartupWavs(dir_.path());
    Kestrion* k = ui::form<Kestrion>();
    k->activate();
    const QStringList notices = dialogs.prompts().filter(QStringLiteral("import did not finish"));
    ASSERT_EQ(notices.size(), 1) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_EQ(notices.first(),
              QStringLiteral("The last ADIF import did not finish: QVK ended while it imported BIG.ADI into K1ABC.LG "
                             "(started 2026-03-07 12:00 UTC). The log kept 2 of its records and holds 5 contact(s). To "
                             "add the rest, import the file again with \"Only add records that do not already exist\" "
                             "ticked."));
    EXPECT_FALSE(exists(QString::fromLatin1(importmark::FileName)));
}

} // namespace
