// The Cabrillo files of the contests of North America: contacts keyed on
// the entry screen, re-scored and written; each QSO line carries the
// fields of the sponsor's template in its order (the mode, the own call and
// what the entrant sent, the worked call and what it received), a field of
// several words as one, a part a station sends nothing in left blank.
#include "DxPublishedSupport.h"

#include "core/Kestrion.h"

namespace northamericacabrillotest {

using dxscorers::Mode;

struct Case
{
    const char* contest;
    const char* ownCall;
    const char* ownContinent;
    const char* ownState;
    // What the entrant sends, by its Cabrillo answer ("SENT7").
    std::vector<std::pair<const char*, const char*>> sent;
    Mode mode;
    // Each contact: the call, the band, what it sent by entry column.
    std::vector<qvktest::KeyedContact> contacts;
    // The QSO lines' fields but the frequency, date and time, a line each.
    const char* lines;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.contest << " from " << c.ownCall; }

qvktest::KeyedContact worked(const char* call, const char* band, QMap<int, QString> exchange, Mode mode)
{
    return {QLatin1String(call), QLatin1String(band), std::move(exchange),
            mode == Mode::Phone ? QStringLiteral("59") : QStringLiteral("599")};
}

class NorthAmericaCabrilloTest : public dxpublished::PublishedStation, public ::testing::WithParamInterface<Case>
{
protected:
    // The keyer box of the mode: CW keyer, the digital-mode keyer, neither
    // for phone.
    void workIn(Mode m)
    {
        k->CWKEY->setValue(m == Mode::Cw ? 1 : 0);
        if (m == Mode::Rtty)
            k->DigiMode->setText(QStringLiteral("RY"));
        k->RttyKeyer->setValue(m == Mode::Rtty ? 1 : 0);
    }
    // The mode and the fields from the own call on of each QSO line.
    static std::string qsoLines(const QString& file)
    {
        QStringList out;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        for (const QString& line : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1String("QSO:"))) {
                const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
                out << (QStringList{fields.value(2)} + fields.mid(5)).join(u' ');
            }
        return out.join(u'\n').toStdString();
    }
};

TEST_P(NorthAmericaCabrilloTest, TheFileCarriesTheTemplatesFieldsInTheirOrder)
{
    const Case& c = GetParam();
    start(c.contest, c.ownCall, c.ownContinent);
    OwnState = QLatin1String(c.ownState);
    cabrillocats::Answers answers;
    for (const auto& [tag, text] : c.sent)
        answers.insert(QLatin1String(tag), QLatin1String(text));
    ASSERT_TRUE(cabrillocats::store(QLatin1String(c.contest), answers));
    layOutTheDefinitionsColumns();
    workIn(c.mode);
    for (const qvktest::KeyedContact& contact : c.contacts) {
        SCOPED_TRACE(contact.call.toStdString());
        const qvktest::KeyedWalk walk = enterByKeys(contact);
        EXPECT_TRUE(walk.logged) << "stuck at " << walk.stuckAt.toStdString() << " after "
                                 << walk.visited.join(u' ').toStdString();
    }
    SkipContSetup = kTrue;
    recalculateAllPointsFromTheMenu();
    SkipContSetup = kFalse;
    // What the station sends stands as the window keeps a typed answer: with
    // what the station was offered when it was typed. A first file shows
    // the window, which stores that with every category; the answers are
    // then typed again, and the second file is written from them.
    (void)writeCabrillo(QStringLiteral("first.cbr"), "", "");
    std::optional<cabrillocats::Answers> typed = cabrillocats::stored(QLatin1String(c.contest));
    ASSERT_TRUE(typed.has_value());
    for (const auto& [tag, text] : answers.asKeyValueRange())
        typed->insert(tag, text);
    ASSERT_TRUE(cabrillocats::store(QLatin1String(c.contest), *typed));
    const QStringList said = writeCabrillo(QStringLiteral("na.cbr"), "", "", false);
    EXPECT_EQ(said.isEmpty() ? std::string() : said.last().toStdString(), "Done") << said.join(u'\n').toStdString();
    EXPECT_EQ(qsoLines(QStringLiteral("NA.CBR")), c.lines);
}

constexpr Mode CW = Mode::Cw;
constexpr Mode PH = Mode::Phone;
constexpr Mode RY = Mode::Rtty;

INSTANTIATE_TEST_SUITE_P(
    Contests, NorthAmericaCabrilloTest,
    ::testing::Values(
        // ARRL-FD: call, class, section of each side; a DX station's "DX".
        Case{"ARRL Field Day", "W1QAA", "NA", "CT", {{"SENT7", "2A"}, {"SENT10", "CT"}}, CW,
             {worked("K2XQA", "20", {{7, "1D"}, {10, "ENY"}}, CW), worked("DL1XQE", "40", {{7, "1A"}, {10, "DX"}}, CW)},
             "CW W1QAA 2A CT K2XQA 1D ENY\n"
             "CW W1QAA 2A CT DL1XQE 1A DX"},
        // WFD: call, category, location; phone as PH.
        Case{"Winter Field Day", "W1QAA", "NA", "CT", {{"SENT7", "1O"}, {"SENT10", "CT"}}, PH,
             {worked("K2XQA", "20", {{7, "1H"}, {10, "ENY"}}, PH), worked("XE1XQE", "40", {{7, "2M"}, {10, "MX"}}, PH)},
             "PH W1QAA 1O CT K2XQA 1H ENY\n"
             "PH W1QAA 1O CT XE1XQE 2M MX"},
        // NAQP: call, name, place; a station outside North America its name
        // alone.
        Case{"North American QSO Party CW", "W1QAA", "NA", "CT", {{"SENT7", "ALEX"}, {"SENT10", "CT"}}, CW,
             {worked("K2XQA", "20", {{7, "BOB"}, {10, "NY"}}, CW), worked("DL1XQH", "20", {{7, "HANS"}}, CW)},
             "CW W1QAA ALEX CT K2XQA BOB NY\n"
             "CW W1QAA ALEX CT DL1XQH HANS"},
        Case{"North American QSO Party CW", "DL1QAA", "EU", "", {{"SENT7", "HANS"}}, CW,
             {worked("W1XQA", "20", {{7, "BOB"}, {10, "CT"}}, CW)},
             "CW DL1QAA HANS W1XQA BOB CT"},
        Case{"North American QSO Party SSB", "W1QAA", "NA", "CT", {{"SENT7", "ALEX"}, {"SENT10", "CT"}}, PH,
             {worked("VE3XQC", "40", {{7, "PAT"}, {10, "ON"}}, PH)},
             "PH W1QAA ALEX CT VE3XQC PAT ON"},
        Case{"North American QSO Party RTTY", "W1QAA", "NA", "CT", {{"SENT7", "ALEX"}, {"SENT10", "CT"}}, RY,
             {worked("XE1XQD", "20", {{7, "JUAN"}, {10, "XE"}}, RY)},
             "RY W1QAA ALEX CT XE1XQD JUAN XE"},
        // Sprint: call, serial, name, place of each side.
        Case{"North American Sprint CW", "W1QAA", "NA", "CT", {{"SENT10", "ALEX"}, {"SENT11", "CT"}}, CW,
             {worked("K2XQA", "20", {{7, "12"}, {10, "BOB"}, {11, "NY"}}, CW),
              worked("DL1XQE", "40", {{7, "9"}, {10, "HANS"}, {11, "DX"}}, CW)},
             "CW W1QAA 001 ALEX CT K2XQA 12 BOB NY\n"
             "CW W1QAA 002 ALEX CT DL1XQE 9 HANS DX"},
        Case{"North American Sprint SSB", "W1QAA", "NA", "CT", {{"SENT10", "ALEX"}, {"SENT11", "CT"}}, PH,
             {worked("VE3XQC", "40", {{7, "5"}, {10, "PAT"}, {11, "ON"}}, PH)},
             "PH W1QAA 001 ALEX CT VE3XQC 5 PAT ON"},
        // NEQP: call, report, county and state or place; "HAR CT" as one.
        Case{"New England QSO Party", "W1QAA", "NA", "CT", {{"SENT10", "HARCT"}}, CW,
             {worked("K2XQA", "20", {{10, "NY"}}, CW), worked("W1XQB", "40", {{10, "WORMA"}}, CW)},
             "CW W1QAA 599 HARCT K2XQA 599 NY\n"
             "CW W1QAA 599 HARCT W1XQB 599 WORMA"},
        Case{"New England QSO Party", "W9QAA", "NA", "IL", {{"SENT10", "IL"}}, PH,
             {worked("W1XQA", "20", {{10, "HAR CT"}}, PH)},
             "PH W9QAA 59 IL W1XQA 59 HARCT"},
        // OH-QSO-PARTY: ten fields, the county never "OH".
        Case{"Ohio QSO Party", "K8QAA", "NA", "OH", {{"SENT10", "FRAN"}}, CW,
             {worked("W1XQA", "20", {{10, "CT"}}, CW), worked("DL1XQE", "40", {{10, "DX"}}, CW)},
             "CW K8QAA 599 FRAN W1XQA 599 CT\n"
             "CW K8QAA 599 FRAN DL1XQE 599 DX"},
        Case{"Ohio QSO Party", "W1QAA", "NA", "CT", {{"SENT10", "CT"}}, PH,
             {worked("K8XQA", "20", {{10, "VANW"}}, PH)},
             "PH W1QAA 59 CT K8XQA 59 VANW"},
        // U.S. Counties: call, report, state and county; a county of two
        // words as one field, a DX station's county blank.
        Case{"U.S. Counties QSO Party", "W1QAA", "NA", "CT", {{"SENT10", "CT"}, {"SENT11", "HARTFORD"}}, PH,
             {worked("W3XQB", "20", {{10, "MD"}, {11, "St. Marys"}}, PH), worked("DL1XQE", "40", {{10, "DX"}}, PH)},
             "PH W1QAA 59 CT HARTFORD W3XQB 59 MD ST.MARYS\n"
             "PH W1QAA 59 CT HARTFORD DL1XQE 59 DX"}));

// The Field Day score is its points times the multiplier of the entry's
// power, which the entry gives in the categories window the first time its
// Cabrillo file is written. The file written with that answer claims the
// score it gives, and the main window shows it, though the operator
// declined the recalculation and the window showed the points alone before.
class FieldDayClaimTest : public NorthAmericaCabrilloTest
{
};

TEST_F(FieldDayClaimTest, TheFileClaimsTheScoreOfThePowerGivenForIt)
{
    start("ARRL Field Day", "W1QAA", "NA");
    OwnState = QStringLiteral("CT");
    DefaultPower = QStringLiteral("100");
    layOutTheDefinitionsColumns();
    workIn(CW);
    for (const qvktest::KeyedContact& contact :
         {worked("K2XQA", "20", {{7, "1D"}, {10, "ENY"}}, CW), worked("W3XQB", "40", {{7, "2A"}, {10, "EPA"}}, CW),
          worked("DL1XQE", "40", {{7, "1A"}, {10, "DX"}}, CW)}) {
        SCOPED_TRACE(contact.call.toStdString());
        EXPECT_TRUE(enterByKeys(contact).logged);
    }
    // Three CW contacts, 2 points each; no power given yet.
    ASSERT_EQ(scoreShown(), "6 x 0 = 6");

    // The categories window offers LOW for 100 W; the class is typed.
    const QStringList said = writeCabrillo(QStringLiteral("fd.cbr"), "Sent Class", "2A");
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last().toStdString(), "Done") << said.join(u'\n').toStdString();
    EXPECT_EQ(linesTagged(QStringLiteral("FD.CBR"), "CATEGORY-POWER:").join(u'|').toStdString(), "CATEGORY-POWER: LOW");
    EXPECT_EQ(linesTagged(QStringLiteral("FD.CBR"), "CLAIMED-SCORE:").join(u'|').toStdString(), "CLAIMED-SCORE: 12");
    EXPECT_EQ(scoreShown(), "6 x 0 = 12");
}

} // namespace northamericacabrillotest
