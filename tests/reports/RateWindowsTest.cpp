// The two QSO rate windows: the chart of a log read through the element
// pools, the open flag, the filters' boxes, the position files and printing
// (to a PDF file, and when the capture or the printer fails).
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "core/PLWaitx.h"
#include "core/startup/StartupState.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/Printing.h"
#include "reports/RateWindows.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QDate>
#include <functional>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QFocusEvent>
#include <QGuiApplication>

namespace {

class RateWindowsTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Kestrion::PosPrefix.clear();
        logdb::createLog(path(QStringLiteral("RATE.LG")));
        main_->UsingDataBase->setText(path(QStringLiteral("RATE.LG")));
        main_->ContestCombo->setText(QStringLiteral("CQ WW"));
    }
    // Contacts: day of March 2024, time, band, mode.
    void log(std::initializer_list<std::tuple<int, const char*, const char*, const char*>> contacts)
    {
        platform::Database db(path(QStringLiteral("RATE.LG")));
        int n = 0;
        for (const auto& [day, time, band, mode] : contacts)
            db.execute(QStringLiteral("INSERT INTO LOG (Call, Date, Time, Band, MODE, Operator) VALUES (?,?,?,?,?,?)"),
                       {QStringLiteral("W%1AA").arg(++n), QDate(2024, 3, day), QString::fromLatin1(time),
                        QString::fromLatin1(band), QString::fromLatin1(mode), QStringLiteral("K1ABC")});
    }
    template <class W> W* open()
    {
        W* w = ui::form<W>();
        w->Show();
        return w;
    }
    static std::vector<int> shown(const std::vector<reportui::ChartBar*>& pool)
    {
        std::vector<int> out;
        for (size_t i = 0; i < pool.size(); ++i)
            if (!pool[i]->isHidden())
                out.push_back(int(i));
        return out;
    }
    template <class E> static int shownCount(const std::vector<E*>& pool)
    {
        int n = 0;
        for (E* e : pool)
            n += e->isHidden() ? 0 : 1;
        return n;
    }
    static QByteArray lines(std::initializer_list<const char*> values)
    {
        QByteArray out;
        for (const char* v : values)
            out += QByteArray(v) + "\r\n";
        return out;
    }
};

TEST_F(RateWindowsTest, DrawsTheLogFromTheElementPool)
{
    log({{1, "0130", "20", "CW"}, {1, "0145", "20", "CW"}, {1, "0150", "10", "PH"}, {2, "0500", "40", "CW"}});
    QSORate* w = open<QSORate>();
    RateWindowShown = kFalse;
    w->DrawIt(QString());
    EXPECT_TRUE(w->Label25->text().isEmpty()); // nothing while the window's flag is clear
    EXPECT_EQ(shownCount(w->Line3), 0);

    RateWindowShown = kTrue;
    w->Command2_Click();
    EXPECT_EQ(w->Label25->text(), QStringLiteral("CQ WW"));
    EXPECT_EQ(w->Label24->text(), QStringLiteral("03/01/2024"));
    EXPECT_EQ(w->Label27->text(), QStringLiteral("03/02/2024"));
    const double unit = 2280.0 / 3;
    // Slot 1: 10 m at the bottom, then 20 m; slot 29 (05 of the second day): 40 m.
    EXPECT_EQ(shown(w->Shapes[ratechart::S10]), (std::vector<int>{1, 76}));
    EXPECT_EQ(shown(w->Shapes[ratechart::S20]), (std::vector<int>{1, 76}));
    EXPECT_EQ(shown(w->Shapes[ratechart::S40]), (std::vector<int>{29, 76}));
    EXPECT_EQ(w->Shapes[ratechart::S10][1]->where(), (ratechart::Box{1380, 3119 - unit, 100, unit}));
    EXPECT_EQ(w->Shapes[ratechart::S20][1]->where(), (ratechart::Box{1380, 839, 100, 2 * unit}));
    EXPECT_EQ(w->Shapes[ratechart::S40][29]->where().left, 130 * 29 + 1250);
    EXPECT_EQ(w->Shapes[ratechart::S20][1]->colour(), QColor(0, 0, 255));
    EXPECT_EQ(w->Shapes[ratechart::S80][0]->colour(), QColor(0, 255, 255));
    // The peak line (3 < 11) and the zero line; 72 ticks and hour labels.
    EXPECT_FALSE(w->Line4[2]->isHidden());
    EXPECT_EQ(w->Line4[2]->ends(), (ratechart::Segment{1080, 840, 1200, 840}));
    EXPECT_EQ(w->Label1[2]->text(), QStringLiteral(" 3"));
    EXPECT_EQ(w->Label1[0]->text(), QStringLiteral(" 0"));
    EXPECT_EQ(shownCount(w->Line4), 2);
    EXPECT_EQ(shownCount(w->Line3), 72);
    EXPECT_EQ(shownCount(w->Label2), 72);
    EXPECT_EQ(shownCount(w->Label9), 42);

    // A filter shows at the next drawing; elements of the last one go.
    w->CWONLY->setValue(1);
    w->Command2_Click();
    EXPECT_EQ(shown(w->Shapes[ratechart::S10]), (std::vector<int>{76}));
    EXPECT_EQ(w->Shapes[ratechart::S20][1]->where(), (ratechart::Box{1380, 839, 100, 2280}));
}

TEST_F(RateWindowsTest, AnUnreadableLogGivesAnEmptyChart)
{
    main_->UsingDataBase->setText(path(QStringLiteral("MISSING.LG")));
    QSORate1* w = open<QSORate1>();
    Rate2WindowShown = kTrue;
    w->Label24->setText(QStringLiteral("earlier"));
    w->DrawIt(QString());
    for (const auto& series : w->Shapes)
        EXPECT_EQ(shownCount(series), 1); // the legend swatch alone
    EXPECT_EQ(w->Label1[2]->text(), QStringLiteral(" 0"));
    EXPECT_EQ(shownCount(w->Line4), 1);
    EXPECT_EQ(shownCount(w->Line3), 48);
    EXPECT_EQ(w->Label24->text(), QStringLiteral("earlier")); // kept
    EXPECT_EQ(w->Label25->text(), QStringLiteral("CQ WW"));
}

TEST_F(RateWindowsTest, TheSecondWindowChartsTwoDays)
{
    log({{1, "0100", "20", "CW"}, {2, "0200", "15", "CW"}, {3, "0300", "80", "CW"}});
    QSORate1* w = open<QSORate1>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("QSO Rate"));
    Rate2WindowShown = kTrue;
    w->DrawIt(QString());
    EXPECT_EQ(shown(w->Shapes[ratechart::S20]), (std::vector<int>{1, 49}));
    EXPECT_EQ(shown(w->Shapes[ratechart::S15]), (std::vector<int>{26, 48}));
    EXPECT_EQ(shown(w->Shapes[ratechart::S80]), (std::vector<int>{27, 48}));
    EXPECT_EQ(shownCount(w->Label9), 28);
}

TEST_F(RateWindowsTest, ActivationSetsTheFlagAndDrawsOnce)
{
    log({{1, "0100", "20", "CW"}});
    QSORate* w = open<QSORate>();
    EXPECT_FALSE(RateWindowShown);
    w->activate();
    EXPECT_TRUE(RateWindowShown);
    EXPECT_EQ(shown(w->Shapes[ratechart::S20]), (std::vector<int>{1, 76}));
    main_->QSORate_Menu->setChecked(true);
    w->Command1_Click();
    EXPECT_FALSE(RateWindowShown);
    EXPECT_FALSE(main_->QSORate_Menu->isChecked());
    EXPECT_FALSE(ui::isLoaded<QSORate>());
}

TEST_F(RateWindowsTest, PositionFilesRestoreWhatTheyHold)
{
    const struct
    {
        QByteArray file;
        int top, left;
        int front;
        const char* text1;
        const char* text2;
        int cw, noncw;
        const char* op;
    } cases[] = {
        {lines({"-500", "999999"}), 15, 15, 0, "0", "", 0, 0, ""},
        {lines({"1500", "0", " 1", "2", "note"}), 1500, 15, 1, "2", "note", 0, 0, ""},
        {lines({"1500", "3000", " 0", "3", "", " 1", " 0", "W2XYZ"}), 1500, 3000, 0, "3", "", 1, 0, "W2XYZ"},
        {lines({"1500", "3000", "x", "1", "", "y", " 1", "k1abc"}), 1500, 3000, 0, "1", "", 0, 1, "k1abc"},
    };
    for (const char* file : {"QSORate.Pos", "QSORate1.Pos"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(file) + " " + c.file.toStdString());
            writeFile(QString::fromLatin1(file), c.file);
            ui::Form* form = QLatin1String(file) == QLatin1String("QSORate.Pos") ? static_cast<ui::Form*>(ui::form<QSORate>())
                                                                                   : ui::form<QSORate1>();
            auto* w = static_cast<RateWindow*>(form);
            EXPECT_NEAR(w->Top(), c.top, 15);
            EXPECT_NEAR(w->Left(), c.left, 15);
            EXPECT_EQ(w->Front->Value(), c.front);
            EXPECT_EQ(w->Text1->text(), QLatin1String(c.text1));
            EXPECT_EQ(w->Text2->text(), QLatin1String(c.text2));
            EXPECT_EQ(w->CWONLY->Value(), c.cw);
            EXPECT_EQ(w->NonCW->Value(), c.noncw);
            EXPECT_EQ(w->Op->text(), QLatin1String(c.op));
            ui::resetForms();
            ui::detail::add(typeid(Kestrion), main_ = new Kestrion);
        }
}

TEST_F(RateWindowsTest, UnloadWritesThePositionFileWhenTheWindowQualifies)
{
    const struct
    {
        bool second;
        bool visible;
        int height;
        bool written;
    } cases[] = {
        {false, true, 5145, true}, {false, false, 5145, false}, {false, true, 600, false},
        {true, false, 5145, true}, {true, true, 600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.second << c.visible << c.height);
        const QString name = c.second ? QStringLiteral("QSORate1.Pos") : QStringLiteral("QSORate.Pos");
        QFile::remove(path(name));
        RateWindow* w = c.second ? static_cast<RateWindow*>(ui::form<QSORate1>()) : ui::form<QSORate>();
        w->setVisible(c.visible);
        w->Move(1500, 3000);
        w->setHeight(c.height);
        w->Text1->setText(QStringLiteral("2"));
        w->Text2->setText(QStringLiteral("field day"));
        w->NonCW->setValue(1);
        w->Op->setText(QStringLiteral("W2XYZ"));
        ui::unload(w);
        ASSERT_EQ(exists(name), c.written);
        if (c.written) {
            const QList<QByteArray> got = readFile(name).split('\n');
            ASSERT_GE(got.size(), 8);
            EXPECT_EQ(got[2].trimmed(), "0");
            EXPECT_EQ(got[3].trimmed(), "2");
            EXPECT_EQ(got[4].trimmed(), "field day");
            EXPECT_EQ(got[5].trimmed(), "0");
            EXPECT_EQ(got[6].trimmed(), "1");
            EXPECT_EQ(got[7].trimmed(), "W2XYZ");
        }
    }
}

TEST_F(RateWindowsTest, FilterBoxesExcludeEachOtherAndTheOperatorIsCapitalised)
{
    QSORate* w = open<QSORate>();
    w->NonCW->setValue(1);
    w->CWONLY->setValue(1);
    EXPECT_EQ(w->NonCW->Value(), 0);
    w->NonCW->setValue(1);
    EXPECT_EQ(w->CWONLY->Value(), 0);
    w->NonCW->setValue(0);
    EXPECT_EQ(w->CWONLY->Value(), 0);
    w->Op->setText(QStringLiteral("k1abc"));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(w->Op, &out);
    EXPECT_EQ(w->Op->text(), QStringLiteral("K1ABC"));

    // A right click speaks Close and Refresh; Print says nothing.
    SpeechOn = -1;
    for (const auto& [button, spoken] : {std::pair{"Command1", "Close"}, {"Command2", "refresh"}, {"Command3", ""}}) {
        ui::form<TTSSetup>()->SPKBX->clear();
        w->Control_MouseDown(QLatin1String(button), 2);
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QLatin1String(spoken)) << button;
    }
}

TEST_F(RateWindowsTest, PrintingAndItsFailures)
{
    ui::ScriptedDialogs dialogs;
    QSORate* w = open<QSORate>();
    platform::PrintToFile = path(QStringLiteral("rate.pdf"));
    w->Command3_Click();
    EXPECT_GT(QFile(path(QStringLiteral("rate.pdf"))).size(), 1000);
    EXPECT_FALSE(w->Picture1.isNull());
    EXPECT_TRUE(dialogs.shown().empty());

    const struct
    {
        const char* name;
        bool shownWindow;
        QString target;
    } failures[] = {
        {"the printer cannot start", true, path(QStringLiteral("missing/folder/rate.pdf"))},
        {"the capture fails", false, path(QStringLiteral("rate2.pdf"))},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        dialogs.answer(ui::vbOK);
        w->setVisible(f.shownWindow);
        platform::PrintToFile = f.target;
        w->Command3_Click();
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_TRUE(dialogs.shown().back().prompt.startsWith(QStringLiteral("The QSO rate window could not be printed")));
        EXPECT_FALSE(ui::isLoaded<PLWaitx>());
        EXPECT_TRUE(w->Command1->isEnabled());
        EXPECT_TRUE(w->Command2->isEnabled());
        EXPECT_TRUE(w->Command3->isEnabled());
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("rate2.pdf"))));
}


// Both rate windows print as the maps do on a machine without a printer:
// the Print button offers to save the chart as a PDF file, which then holds
// the page; refusing the offer prints nothing and tells nothing.
TEST_F(RateWindowsTest, WithoutAPrinterPrintOffersTheChartAsAPdfFile)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    platform::PrintToFile.clear();
    const std::pair<const char*, std::function<RateWindow*()>> windows[] = {
        {"rate1.pdf", [this]() -> RateWindow* { return open<QSORate>(); }},
        {"rate2.pdf", [this]() -> RateWindow* { return open<QSORate1>(); }},
    };
    for (const auto& [file, openIt] : windows) {
        SCOPED_TRACE(file);
        RateWindow* w = openIt();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        const QString pdf = path(QLatin1String(file));
        {
            ui::ScriptedDialogs dialogs;
            dialogs.answerText(pdf);
            QTest::mouseClick(w->Command3, Qt::LeftButton);
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("No printer: save the QSO Rate as PDF"));
            EXPECT_TRUE(dialogs.allAnswered());
        }
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
        EXPECT_GT(f.size(), 1000);
        EXPECT_TRUE(w->Command3->isEnabled());
        // The offer refused: nothing is written, nothing else is asked.
        ui::ScriptedDialogs refused;
        refused.answer(ui::vbCancel);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        EXPECT_EQ(refused.shown().size(), 1u);
        EXPECT_TRUE(refused.allAnswered());
    }
}

} // namespace

// After a save, an open chart goes on from its last reading when the log
// has only gained later records; whatever else changed, it reads the whole
// log. Either way it shows what a whole reading shows.
TEST_F(RateWindowsTest, ADrawingAfterASaveShowsWhatAWholeReadingShows)
{
    struct Case
    {
        const char* name;
        std::function<void(platform::Database&)> change;
    };
    auto add = [](platform::Database& db, int day, const char* time, const char* band, const char* mode) {
        db.execute(QStringLiteral("INSERT INTO LOG (Call, Date, Time, Band, MODE, Operator) VALUES (?,?,?,?,?,?)"),
                   {QStringLiteral("K9ZZ"), QDate(2024, 3, day), QString::fromLatin1(time), QString::fromLatin1(band),
                    QString::fromLatin1(mode), QStringLiteral("K1ABC")});
    };
    const Case cases[] = {
        {"one later contact", [&](platform::Database& db) { add(db, 2, "0600", "40", "CW"); }},
        {"two later contacts, the second on a new day",
         [&](platform::Database& db) {
             add(db, 2, "0700", "20", "CW");
             add(db, 3, "0100", "10", "PH");
         }},
        {"a contact at the same time as the last", [&](platform::Database& db) { add(db, 2, "0500", "15", "CW"); }},
        {"a contact dated before the last", [&](platform::Database& db) { add(db, 1, "0200", "80", "CW"); }},
        {"the last contact edited, one added",
         [&](platform::Database& db) {
             db.execute(QStringLiteral("UPDATE LOG SET Band = '10' WHERE Call = 'W4AA'"), {});
             add(db, 2, "0800", "20", "CW");
         }},
        {"a contact deleted, one added",
         [&](platform::Database& db) {
             db.execute(QStringLiteral("DELETE FROM LOG WHERE Call = 'W1AA'"), {});
             add(db, 2, "0900", "20", "CW");
         }},
        {"nothing added", [](platform::Database&) {}},
    };
    auto chart = [](const RateWindow* w) {
        QStringList out{w->Label24->text(), w->Label27->text()};
        for (const auto& series : w->Shapes)
            for (size_t i = 0; i < series.size(); ++i)
                if (!series[i]->isHidden()) {
                    const ratechart::Box b = series[i]->where();
                    out << QStringLiteral("%1:%2,%3,%4").arg(i).arg(b.left).arg(b.top).arg(b.height);
                }
        for (const reportui::ChartLabel* l : w->Label1)
            if (!l->isHidden())
                out << l->text();
        return out;
    };
    for (const Case& c : cases) {
        // A save gives the count it left (the second time), or the drawing
        // counts the log itself.
        for (int second : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (second ? ", two-day window, count given" : ", three-day window"));
            platform::Database::closeConnectionsTo(path(QStringLiteral("RATE.LG")));
            QFile::remove(path(QStringLiteral("RATE.LG")));
            logdb::createLog(path(QStringLiteral("RATE.LG")));
            log({{1, "0130", "20", "CW"}, {1, "0145", "20", "CW"}, {1, "0150", "10", "PH"}, {2, "0500", "40", "CW"}});
            RateWindow* w = second ? static_cast<RateWindow*>(open<QSORate1>()) : open<QSORate>();
            RateWindowShown = Rate2WindowShown = kTrue;
            {
                const RateAppendSpan appended;
                w->DrawIt(QString());
            }
            std::optional<qint64> count;
            {
                platform::Database db(path(QStringLiteral("RATE.LG")));
                c.change(db);
                if (second)
                    count = db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toLongLong();
            }
            {
                const RateAppendSpan appended(count);
                w->DrawIt(QString());
            }
            const QStringList afterSave = chart(w);
            w->DrawIt(QString());
            EXPECT_EQ(afterSave, chart(w));
            EXPECT_GT(afterSave.size(), 4);
            if (second)
                ui::unload<QSORate1>();
            else
                ui::unload<QSORate>();
        }
    }
}
