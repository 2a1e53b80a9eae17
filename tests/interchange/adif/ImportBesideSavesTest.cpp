// Contacts typed while the program's own ADIF import runs: the import and
// the saves take turns at the log, so every typed contact is stored at
// once, without a lock message, and the import stores every record. An
// import leaves its mark while it runs; the start after one that the end of
// the program broke off says what the log kept of it.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "interchange/adif/ImpADIF.h"
#include "interchange/adif/ImportMarker.h"
#include "platform/db/Database.h"

#include <QLineEdit>

namespace {

class ImportBesideSavesTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
    }
    // A contact typed on the entry screen: each key into its field with the
    // cursor, as the import's window may be in front.
    static void typedContact(InpScreen* e, const QString& call)
    {
        e->ECall->setFocus();
        for (const QString& text : {call, QStringLiteral("599"), QStringLiteral("599"), QStringLiteral("ny")}) {
            QWidget* field = e->focusWidget();
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        }
    }
};

TEST_F(ImportBesideSavesTest, TypedContactsAreStoredWhileTheImportRuns)
{
    ui::ScriptedDialogs dialogs;
    QStringList shown;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [&](const QString& p) { shown << p; };
    startStation();
    InpScreen* e = entryInFront();
    e->StartE_Click();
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
    for (const QString& p : shown)
        EXPECT_FALSE(p.contains(QLatin1String("locked"), Qt::CaseInsensitive)) << p.toStdString();
    EXPECT_TRUE(dialogs.prompts().filter(QStringLiteral("locked"), Qt::CaseInsensitive).isEmpty());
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
