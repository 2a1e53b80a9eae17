#pragma once
// A station that works a contest as an operator does: the program started
// in a folder seeded with every shipped file, the station's own settings in
// its settings file, the contest chosen in the main window, contacts typed
// on the entry screen by keyboard, the program ended and started again.
// The score boxes, every stored record field by field, Tools > "Recalculate
// all Points" and the Cabrillo file are read back as the operator sees them.
#include "core/StartupSupport.h"
#include "entry/EntryWalk.h"

#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "interchange/cabrillo/CabrilloCategoriesF.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

namespace qvktest {

// The station's own settings, as its settings file keeps them.
struct OwnStation
{
    const char* call;
    const char* continent;
    const char* state;
    const char* cqZone;
    const char* ituZone;
    const char* grid = nullptr;  // the locator, for the contests that count grids
};

class StartedContestStation : public OperatedStationFixture
{
protected:
    static constexpr const char* kLog = "OWN.LG";

    void SetUp() override
    {
        processSetUp();
        // The folder as a first start seeds it: every shipped file (the
        // prefix table, for the tests that only read it, as a link to the
        // copy they share).
        const bool sharedPrefixTable = readsOnlyTheShippedPrefixTable();
        if (!sharedPrefixTable)
            prefix::PrefixTable::clearCache();
        const QDir shipped(QStringLiteral(QVK_DATA_DIR));
        for (const QString& name : shipped.entryList(QDir::Files)) {
            if (name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")))
                continue;
            QFile::remove(name);
            if (sharedPrefixTable && name == QLatin1String("PREFIX.MDB")) {
                ASSERT_TRUE(QFile::link(shippedPrefixTable(), name));
                continue;
            }
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), name)) << name.toStdString();
        }
        logdb::createLog(QLatin1String(kLog));
        writeStartupWavs(dir_.path());
    }
    void TearDown() override
    {
        countReader_.reset();
        dialogs_.reset();
        OperatedStationFixture::TearDown();
        // The next test that reads the shared prefix table takes the copy
        // read here while the file stands unchanged.
        if (readsOnlyTheShippedPrefixTable())
            programState::keepPrefixTablesAtNextRestore();
    }
    // Whether the tests only read the shipped prefix table, never change
    // it: their folders link the copy the tests share (shippedPrefixTable()).
    virtual bool readsOnlyTheShippedPrefixTable() const { return false; }
    void processSetUp()
    {
        OperatedStationFixture::SetUp();
        // Contests without message sets of their own say so once, when
        // their sets are made from the templates.
        ui::ScriptedDialogs::onUnexpected() = [this](const QString& p) {
            if (!dialogExpected(p))
                ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    }

    // A message the station's contests say by themselves, which no step of
    // the test answers.
    virtual bool dialogExpected(const QString& prompt) const
    {
        return prompt.contains(QLatin1String(".set not found"), Qt::CaseInsensitive);
    }

    // The station's settings file, written before the program starts.
    void own(const OwnStation& o)
    {
        own_ = o;
        writeFile(QStringLiteral("KESTRION.INI"),
                  crlf({"HISRST=599", "POWER=100", "ALPHABRAVO=0", "CWOFFSET= 1000", "PDOFFSET= 1000",
                        "USEDATABASE=OWN.LG", "CWSPEED= 25", "FIRSTNAME=ALEX"}) +
                      QByteArray("MYCALL=") + o.call + "\r\nSTATE=" + o.state + "\r\nCQZONE=" + o.cqZone +
                      "\r\nITUZONE=" + o.ituZone + "\r\nCONTINENT=" + o.continent + "\r\n" +
                      (o.grid ? QByteArray("GRID=") + o.grid + "\r\n" : QByteArray()));
    }
    // The program started, the entry screen in front in search and pounce.
    void start()
    {
        k = ui::form<Kestrion>();
        ASSERT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        k->CWKEY->setValue(1);
        s = entryInFront();
        entryScreenInSearchAndPounce(s);
    }
    // The contest chosen in the main window's contest box, as typed there.
    void choose(const char* contest)
    {
        bringToFront(k);
        k->ContestCombo->lineEdit()->setFocus();
        k->ContestCombo->setText(QLatin1String(contest));
        k->ContestCombo_LostFocus();
        QApplication::processEvents();
        ASSERT_EQ(k->ContestCombo->Text(), QLatin1String(contest));
        s = entryInFront();
        entryScreenInSearchAndPounce(s);
    }
    // The operator closes the main window: the program ends.
    void end()
    {
        countReader_.reset();
        if (!k)
            return;  // ended already
        k->close();
        ASSERT_TRUE(Kestrion::ProgramEnded);
        ui::resetForms();
        k = nullptr;
        s = nullptr;
        platform::Database::closeAllConnections();
    }
    // The program started again in its folder, as a new process starts
    // (the prefix table the run before read is taken again while its file
    // stands unchanged).
    void startAgain()
    {
        end();
        dialogs_.reset();
        OperatedStationFixture::TearDown();
        programState::restore(programState::PrefixTables::KeptWhileUnchanged);
        processSetUp();
        start();
    }

    // The number of contacts stored in the log, as a reader of the file
    // counts them. The walks ask after every key, so one read connection is
    // kept for the test (each count is a statement of its own, which sees
    // every save committed before it); one that the program closed for a
    // whole-file job is opened again, and the program's end closes it first.
    int records() const
    {
        for (bool again = false;; again = true) {
            try {
                if (!countReader_)
                    countReader_.emplace(QLatin1String(kLog), platform::OpenOptions{.readOnly = true});
                return countReader_->openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
            } catch (const platform::RuntimeError& e) {
                countReader_.reset();
                if (again || e.number() != platform::dberr::ObjectInvalid)
                    throw;
            }
        }
    }
    // One contact keyed as the operator keys it; a contact the keys did
    // not log is a failure of the walk.
    KeyedWalk key(const KeyedContact& c)
    {
        const KeyedWalk walk = enterByKeys(s, c, [this] { return records(); });
        EXPECT_TRUE(walk.logged) << c.call.toStdString() << " stuck at " << walk.stuckAt.toStdString() << " after "
                                 << walk.visited.join(u' ').toStdString();
        return walk;
    }
    void pick(QMenu* menu, QAction* item)
    {
        bringToFront(k);
        QTest::mouseClick(k->MenuBar, Qt::LeftButton, {}, k->MenuBar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
    }
    // Tools, "Recalculate all Points", and Yes to its question; no record
    // may be refused (the offer of the error file is no dialog expected).
    void recalculateAllPoints()
    {
        dialogs_->answer(ui::vbYes);
        pick(k->ToolsMenu, k->RePoints);
        EXPECT_TRUE(dialogs_->allAnswered());
        EXPECT_FALSE(QFile::exists(QStringLiteral("REDOPOINTS.ERR")))
            << "Recalculate all Points refused records:\n"
            << readFile(QStringLiteral("REDOPOINTS.ERR")).toStdString();
    }
    // The main window's score boxes: points, multipliers, score, and the
    // caption of what the multipliers are.
    std::string scoreLine() const
    {
        auto n = [](const QString& t) { return t.trimmed(); };
        return QStringLiteral("%1 x %2 = %3 (%4)")
            .arg(n(k->TotalPoints->Caption()), n(k->TotalMult->text()), n(k->TotalScore->Caption()),
                 n(k->MultParts->Caption()))
            .toStdString();
    }
    // The Cabrillo file written from the File menu's window, its categories
    // taken as offered and what the station sends that the window asks for
    // (the Sweepstakes check) typed in; its lines.
    QStringList cabrillo(const QString& asked = QString())
    {
        CabrilloF* w = ui::form<CabrilloF>();
        w->FlName->setText(QStringLiteral("OWN.CBR"));
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        if (auto* categories = ui::ifLoaded<CabrilloCategoriesF>(); categories && categories->isVisible()) {
            for (ui::ComboBox* box : categories->Combo1)
                if (box->isEditable() && box->currentText().trimmed().isEmpty())
                    box->setEditText(asked);
            categories->Command1_Click();
        }
        ui::unload<CabrilloF>();
        cabrilloPrompts = dialogs_->prompts();
        QFile f(QStringLiteral("OWN.CBR"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // A field of each stored record, in the order of NR.
    QStringList stored(const char* field) const
    {
        platform::Database db(QLatin1String(kLog), platform::OpenOptions{.readOnly = true});
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
        QStringList out;
        for (; !rs.eof(); rs.MoveNext())
            out << conv::Nz(rs.field(QLatin1String(field))).trimmed();
        return out;
    }
    // Every field of every record, by name, in the order of NR.
    std::vector<std::vector<std::pair<QString, QString>>> storedLog() const
    {
        std::vector<std::vector<std::pair<QString, QString>>> rows;
        platform::Database db(QLatin1String(kLog), platform::OpenOptions{.readOnly = true});
        for (auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR")); !rs.eof(); rs.MoveNext()) {
            auto& row = rows.emplace_back();
            for (const platform::FieldInfo& f : rs.fields())
                row.emplace_back(f.name, conv::Nz(rs.field(f.name)));
        }
        return rows;
    }

    QStringList cabrilloPrompts;
    OwnStation own_{};
    Kestrion* k = nullptr;
    InpScreen* s = nullptr;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    mutable std::optional<platform::Database> countReader_;
};

} // namespace qvktest
