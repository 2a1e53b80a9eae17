// Every Cabrillo contest identifier the contest editor's samples name (the
// identifiers of the Cabrillo header) is one a shipped contest writes: for
// each, a log of one contact in the identifier's mode, written by the
// Cabrillo window under each shipped definition of the identifier's
// family, gives a file whose CONTEST: line is that identifier at least
// once. The phone and RTTY forms of a contest count when the definition's
// file carries them for a log of that mode.
#include "core/MainWindowSupport.h"
#include "core/StartupSupport.h"

#include "contest/definitions/ContestHelpTexts.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "interchange/cabrillo/CabrilloCategoriesF.h"
#include "interchange/LogToolWindows.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"

#include <QFile>

#include <memory>

namespace cabrilloidentifierstest {

class CabrilloIdentifiersTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qvktest::seedContestData();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        logdb::createLog(QStringLiteral("TEST.LG"));
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        main_->TotalScore->setCaption(QStringLiteral(" 10"));
        main_->DigiMode->setText(QStringLiteral("RY"));
        OwnCall = QStringLiteral("W1XYZ");
        OwnState = QStringLiteral("CT");
        OwnCqZone = QStringLiteral("5");
        OwnItuZone = QStringLiteral("8");
        OwnGrid = QStringLiteral("FN31PR");
        OwnCounty = QStringLiteral("HAR");
        OwnFirstName = QStringLiteral("Ann");
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        MainWindowTest::TearDown();
    }

    struct Definition
    {
        QString contest, identifier;
        QStringList exchangeFields;
    };
    static QList<Definition> shippedDefinitions()
    {
        QList<Definition> out;
        platform::Database contests(QStringLiteral("CONTEST.MDB"));
        for (platform::Recordset rs = contests.openDynaset(QStringLiteral("SELECT * FROM Contest")); !rs.eof();
             rs.MoveNext()) {
            Definition d{conv::Nz(rs.field(QStringLiteral("Contest"))),
                         conv::Nz(rs.field(QStringLiteral("ContestName"))).trimmed().toUpper(), {}};
            for (const int n : {7, 10, 11, 12})
                if (const QString f = conv::Nz(rs.field(QStringLiteral("Col%1Field").arg(n))).trimmed();
                    !f.isEmpty() && !d.exchangeFields.contains(f, Qt::CaseInsensitive))
                    d.exchangeFields << f;
            out << d;
        }
        return out;
    }

    // The CONTEST: line of the file the Cabrillo window writes for a log of
    // one contact in the mode under the definition, the categories taken as
    // offered and a sent value the window cannot guess typed in.
    QString writtenIdentifier(const Definition& d, const QString& mode)
    {
        platform::Database log(QStringLiteral("TEST.LG"));
        log.execute(QStringLiteral("DELETE FROM LOG"));
        QStringList names{"NR", "Call", "Band", "mode", "Freq", "Date", "Time", "hisRST", "myRST", "Operator"};
        QVariantList values{1, "K9ABC", "20", mode, mode == u"CW" ? "14025.00" : mode == u"PH" ? "14250.00" : "14085.00",
                            QDate(2024, 1, 5), "14:05", mode == u"PH" ? "59" : "599", mode == u"PH" ? "57" : "579",
                            "W1XYZ"};
        for (const QString& f : d.exchangeFields) {
            names << f;
            const QString lower = f.toLower();
            values << (lower == u"grid" ? "EN52" : lower == u"name" ? "BOB" : lower == u"prefix" ? "IL" : "5");
        }
        QStringList marks(names.size(), QStringLiteral("?"));
        log.execute(QStringLiteral("INSERT INTO LOG (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), values);
        log.close();
        QFile::remove(QStringLiteral("CABRILLO.CAT"));
        main_->ContestCombo->setText(d.contest);
        CabrilloF* w = ui::form<CabrilloF>();
        w->FlName->setText(QStringLiteral("ids.cbr"));
        if (QFile::exists(QStringLiteral("IDS.CBR")))
            dialogs_->answer(ui::vbYes);
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        if (auto* categories = ui::ifLoaded<CabrilloCategoriesF>(); categories && categories->isVisible()) {
            for (ui::ComboBox* box : categories->Combo1)
                if (box->isEditable() && box->currentText().trimmed().isEmpty())
                    box->setEditText(QStringLiteral("72"));
            categories->Command1_Click();
        }
        EXPECT_EQ(dialogs_->prompts().value(dialogs_->prompts().size() - 1).toStdString(), "Done");
        QFile f(QStringLiteral("IDS.CBR"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        for (const QString& line : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1String("CONTEST: ")))
                return line.mid(9);
        return {};
    }

    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
};

// The mode of an identifier's contacts, by its ending ("-SSB", "-RTTY"),
// and the family it belongs to (the identifier without that ending).
struct Named
{
    QString mode, family;
};
Named namedBy(const QString& identifier)
{
    const std::pair<const char*, const char*> endings[] = {{"-CW", "CW"}, {"-SSB", "PH"}, {"-PH", "PH"}, {"-RTTY", "RY"}};
    for (const auto& [ending, mode] : endings)
        if (identifier.endsWith(QLatin1String(ending)))
            return {QLatin1String(mode), identifier.chopped(qsizetype(qstrlen(ending)))};
    return {QStringLiteral("CW"), identifier};
}

TEST_F(CabrilloIdentifiersTest, EveryIdentifierTheSamplesNameIsWrittenByAShippedContest)
{
    const QStringList identifiers = contest::contestIdentifiers();
    ASSERT_EQ(identifiers.size(), 43);
    const QList<Definition> definitions = shippedDefinitions();
    for (const QString& id : identifiers) {
        SCOPED_TRACE(id.toStdString());
        const Named named = namedBy(id);
        QStringList tried;
        bool written = false;
        for (const Definition& d : definitions) {
            if (d.identifier != id && !d.identifier.startsWith(named.family + u'-'))
                continue;
            const QString got = writtenIdentifier(d, named.mode);
            tried << d.contest + QStringLiteral(" wrote ") + got;
            if (got == id) {
                written = true;
                break;
            }
        }
        EXPECT_TRUE(written) << "no shipped contest writes " << id.toStdString() << " for a log in "
                             << named.mode.toStdString() << (tried.isEmpty() ? std::string(": none of its family")
                                                                              : ": " + tried.join(QStringLiteral("; ")).toStdString());
    }
}

} // namespace cabrilloidentifierstest
