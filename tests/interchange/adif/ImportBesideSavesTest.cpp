// Contacts typed while the program's own ADIF import runs: the import and
// the saves take turns at the log, so every typed contact is stored at
// once, without a lock message, and the import stores every record.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "interchange/adif/ImpADIF.h"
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
    static QStringList storedCalls()
    {
        QStringList calls;
        platform::Database db(QStringLiteral("K1ABC.LG"), platform::OpenOptions{.readOnly = true});
        db.forEachRow(QStringLiteral("SELECT Call FROM LOG ORDER BY NR"), {},
                      [&](const QVariantList& row) { calls << row.value(0).toString(); });
        return calls;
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

} // namespace
