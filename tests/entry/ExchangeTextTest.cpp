// What an exchange box takes, keyed on the entry screen through to the
// Enter that logs: a text longer than the log's field is refused by the
// box's name with the field's size (the contact stays typed, nothing is
// stored), and is logged once shortened; a text of any characters the log
// can keep is stored as typed, upper-cased, apostrophes and signs with it.
#include "core/StartupSupport.h"

#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Accessibility.h"

#include <QTest>

namespace {

// Types the text into the widget as the keyboard does, letters beyond ASCII
// with their text.
void typeAny(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QApplication::processEvents();
}

class ExchangeTextTest : public qvktest::OperatedStationFixture
{
protected:
    void refusedThenLoggedAtTheLimit(int typedLength, int limit);
    // The started station with the entry screen in front, in a run; the
    // call and both reports typed, the cursor in the exchange box.
    InpScreen* typedUpToTheExchange(const char* call)
    {
        InpScreen* e = entryInFront();
        QString none;
        e->ClearIt(none);
        e->StartE_Click();
        QApplication::processEvents();
        EXPECT_TRUE(e->ECall->hasFocus()) << entrytest::focused();
        for (const char* text : {call, "599", "599"})
            entrytest::enter(text);
        EXPECT_EQ(QApplication::focusWidget(), e->Col7) << entrytest::focused();
        return e;
    }
    // The stored exchange (the field the box goes into) of each contact, by call.
    QMap<QString, QString> storedExchanges() const
    {
        QMap<QString, QString> out;
        platform::Database db(path(QStringLiteral("K1ABC.LG")), platform::OpenOptions{.readOnly = true});
        db.forEachRow(QStringLiteral("SELECT Call, Prefix FROM LOG"), {},
                      [&](const QVariantList& row) { out.insert(row.value(0).toString(), row.value(1).toString()); });
        return out;
    }
};

// Typed too long for the log's field of `limit` characters, then Enter: the
// refusal names the box and the limit, nothing is stored and the contact
// stays typed; cut down to the limit, Enter logs it.
void ExchangeTextTest::refusedThenLoggedAtTheLimit(int typedLength, int limit)
{
    ui::ScriptedDialogs dialogs;
    startStation();
    InpScreen* e = typedUpToTheExchange("dl1abc");
    const QString typed = QString(typedLength - 2, u'N') + QStringLiteral("YZ");
    dialogs.answer(ui::vbOK);
    QTest::keyClicks(e->Col7, typed.toLower());
    entrytest::key(Qt::Key_Return);
    ASSERT_EQ(dialogs.prompts().size(), 1) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.prompts().first(),
              QStringLiteral("The %1 box holds %2 characters; the log keeps at most %3 there (its field Prefix). "
                             "The contact was not logged; shorten the text and log it again.")
                  .arg(ui::withoutAccessKey(e->Col7Caption->text()).trimmed())
                  .arg(typedLength)
                  .arg(limit));
    // Nothing stored, the contact as it was typed, the cursor in the box.
    EXPECT_TRUE(storedExchanges().isEmpty());
    EXPECT_EQ(e->ECall->text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(e->Col7->text(), typed);
    EXPECT_EQ(QApplication::focusWidget(), e->Col7) << entrytest::focused();
    // Cut down to as many characters as the field keeps, it is logged.
    QTest::keyClick(e->Col7, Qt::Key_End);
    for (int i = typedLength; i > limit; --i)
        QTest::keyClick(e->Col7, Qt::Key_Backspace);
    entrytest::key(Qt::Key_Return);
    EXPECT_EQ(storedExchanges(), (QMap<QString, QString>{{QStringLiteral("DL1ABC"), typed.left(limit)}}));
    EXPECT_EQ(dialogs.prompts().size(), 1) << dialogs.prompts().join(u'|').toStdString();
}

// 1000 characters, where a log made here keeps 255.
TEST_F(ExchangeTextTest, AnExchangeLongerThanTheLogKeepsIsRefusedByItsBoxAndItsLimit)
{
    refusedThenLoggedAtTheLimit(1000, 255);
}

// A log made elsewhere, whose field keeps fewer characters: its own size is the limit.
TEST_F(ExchangeTextTest, TheLimitIsTheSizeTheLogFileGivesItsField)
{
    platform::TableDef log = logdb::logTable();
    for (platform::FieldDef& f : log.fields)
        if (f.name == QLatin1String("Prefix"))
            f.size = 20;
    platform::Database db(path(QStringLiteral("K1ABC.LG")), platform::OpenOptions{.create = true});
    db.createTable(log);
    db.createTable(logdb::offtimeTable());
    db.close();
    refusedThenLoggedAtTheLimit(21, 20);
}

TEST_F(ExchangeTextTest, AnExchangeIsStoredAsTypedApostrophesAndSignsWithIt)
{
    ui::ScriptedDialogs dialogs;
    startStation();
    const struct
    {
        const char* call;
        QString typed;
        QString stored;
    } rows[] = {
        {"dl1abc", QStringLiteral("O'H;\"Жx"), QStringLiteral("O'H;\"ЖX")},
        {"g4abc", QStringLiteral("ny'"), QStringLiteral("NY'")},
        {"ja1xyz", QStringLiteral("'n''y"), QStringLiteral("'N''Y")},
    };
    QMap<QString, QString> expected;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        InpScreen* e = typedUpToTheExchange(row.call);
        typeAny(e->Col7, row.typed);
        EXPECT_EQ(e->Col7->text(), row.stored);
        entrytest::key(Qt::Key_Return);
        expected.insert(QString::fromLatin1(row.call).toUpper(), row.stored);
        EXPECT_EQ(storedExchanges(), expected);
    }
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

} // namespace
