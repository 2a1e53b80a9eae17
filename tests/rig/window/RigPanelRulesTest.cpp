// The rules behind the rig panel's selectors, antenna and rig number steps,
// address filling, function list and help text.
#include "TestSupport.h"

#include "rig/window/RigPanelRules.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using RigPanelRules::SelectorStep;

struct StepCase
{
    const char* from;
    bool matched;
    const char* to;
    const char* command;
};

void expectStep(const SelectorStep& s, const StepCase& c)
{
    SCOPED_TRACE(c.from);
    EXPECT_EQ(s.matched, c.matched);
    EXPECT_EQ(s.caption, QString::fromLatin1(c.to));
    EXPECT_EQ(s.command, QString::fromLatin1(c.command));
}

TEST(RigPanelRulesTest, MeterCycleSkipsMissingMeters)
{
    std::array<QString, 7> all;
    for (size_t n = 1; n <= 6; ++n)
        all[n] = QStringLiteral("M%1").arg(n);
    const StepCase full[] = {
        {"ALC", true, "Pwr", "Pwr"}, {"Pwr", true, "SWR", "SWR"}, {"PWR", true, "SWR", "SWR"},
        {"SWR", true, "ID", "ID"},   {"ID", true, "VDD", "VDD"},  {"VDD", true, "Comp", "Comp"},
        {"Comp", true, "ALC", "ALC"}, {"COMP", true, "ALC", "ALC"}, {"1", true, "ALC", "ALC"},
        {"6", true, "Comp", "Comp"}, {"", false, "", ""},           {"alc", false, "", ""},
    };
    for (const StepCase& c : full)
        expectStep(RigPanelRules::meterStep(QString::fromLatin1(c.from), all), c);
    EXPECT_TRUE(RigPanelRules::meterStep(QStringLiteral("Comp"), all).fromFirstRow);
    EXPECT_TRUE(RigPanelRules::meterStep(QStringLiteral("VDD"), all).fromLastRow);
    EXPECT_FALSE(RigPanelRules::meterStep(QStringLiteral("ID"), all).fromLastRow);

    std::array<QString, 7> gaps = all;
    gaps[3].clear();
    gaps[4].clear();
    const StepCase missing[] = {{"Pwr", true, "4", ""}, {"4", true, "5", ""}, {"5", true, "VDD", "VDD"}};
    for (const StepCase& c : missing)
        expectStep(RigPanelRules::meterStep(QString::fromLatin1(c.from), gaps), c);
    // Without Comp the last step still counts as the last.
    gaps[6].clear();
    const SelectorStep last = RigPanelRules::meterStep(QStringLiteral("VDD"), gaps);
    EXPECT_EQ(last.caption, QStringLiteral("1"));
    EXPECT_TRUE(last.fromLastRow);
}

TEST(RigPanelRulesTest, AgcAndUserCycles)
{
    std::array<QString, 6> agc;
    for (size_t n = 1; n <= 5; ++n)
        agc[n] = QStringLiteral("GT%1;").arg(n);
    const StepCase agcCases[] = {
        {"", true, "OFF", "AGCOFF"},   {"Slow", true, "OFF", "AGCOFF"}, {"5", true, "OFF", "AGCOFF"},
        {"OFF", true, "Auto", "AGCAUTO"}, {"Auto", true, "Fast", "AGCFAST"}, {"Fast", true, "Med", "AGCMED"},
        {"Med", true, "Slow", "AGCSLOW"}, {"slow", false, "", ""},
    };
    for (const StepCase& c : agcCases)
        expectStep(RigPanelRules::agcStep(QString::fromLatin1(c.from), agc), c);
    expectStep(RigPanelRules::agcStep(QString(), {}), {"", true, "1", ""});

    const std::array<QString, 5> names{QString(), QStringLiteral("A"), QStringLiteral("B"), QString(), QString()};
    const StepCase userCases[] = {
        {"", true, "A", "XUSRF1"}, {"A", true, "B", "XUSRF2"}, {"B", true, "", "XUSRF3"}, {"Z", false, "", ""}};
    for (const StepCase& c : userCases)
        expectStep(RigPanelRules::userStep(QString::fromLatin1(c.from), names), c);
    // Without names the first row wins every time.
    expectStep(RigPanelRules::userStep(QString(), {}), {"", true, "", "XUSRF1"});
}

TEST(RigPanelRulesTest, AntennaAndRigNumberSteps)
{
    struct Case
    {
        const char* ants; // which of 2, 3, 4 exist
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"3", "1", "3"},  {"3", "3", "1"},  {"234", "1", "2"}, {"234", "2", "3"}, {"234", "3", "4"},
        {"234", "4", "1"}, {"", "1", "1"},  {"4", "2", "4"},   {"", "x", "x"},    {"234", "", ""},
    };
    for (const Case& c : cases) {
        std::array<QString, 5> ant;
        ant[1] = QStringLiteral("A1");
        for (const char* d = c.ants; *d; ++d)
            ant[static_cast<size_t>(*d - '0')] = QStringLiteral("A");
        EXPECT_EQ(RigPanelRules::nextAntenna(QString::fromLatin1(c.from), ant), QString::fromLatin1(c.to))
            << c.ants << " " << c.from;
    }
    QString n = QStringLiteral("1");
    QStringList seen;
    for (int press = 0; press < 7; ++press)
        seen << (n = RigPanelRules::nextRigNumber(n));
    EXPECT_EQ(seen, (QStringList{"2", "3", "4", "5", "6", "7", "1"}));
    EXPECT_EQ(RigPanelRules::nextRigNumber(QStringLiteral("8")), QStringLiteral("8"));
    EXPECT_EQ(RigPanelRules::nextRigNumber(QStringLiteral(" 1")), QStringLiteral(" 1"));
}

TEST(RigPanelRulesTest, AddressFillingAndRawCommands)
{
    std::array<QString, 8> add;
    add[3] = QStringLiteral("58");
    add[7] = QStringLiteral("70");
    EXPECT_EQ(RigPanelRules::addressOf(QStringLiteral("3"), add), QStringLiteral("58"));
    EXPECT_EQ(RigPanelRules::addressOf(QStringLiteral("8"), add), QString());
    // Only the first placeholder; the tail cut; blanks trimmed.
    EXPECT_EQ(RigPanelRules::fillAddress(QStringLiteral(" FE<ADDR>x<ADDR> "), QStringLiteral("58"), 255),
              QStringLiteral("FE58x<ADDR>"));
    EXPECT_EQ(RigPanelRules::fillAddress(QStringLiteral("<ADDR>") + QString(300, u'1'), QStringLiteral("58"), 255),
              QStringLiteral("58") + QString(255, u'1'));
    EXPECT_EQ(RigPanelRules::fillAddress(QStringLiteral(" AN1; "), QStringLiteral("58"), 255), QStringLiteral(" AN1; "));

    EXPECT_EQ(RigPanelRules::antennaCommand(QStringLiteral("FEFE<ADDR>E01201FD"), QStringLiteral("7"), add, true,
                                            QStringLiteral("ICOM")),
              QByteArray::fromHex("FEFE70E01201FD"));
    EXPECT_EQ(RigPanelRules::antennaCommand(QStringLiteral("AN<ADDR>;"), QStringLiteral("3"), add, false,
                                            QStringLiteral("ICOM")),
              QByteArray("AN58;"));
    EXPECT_EQ(RigPanelRules::antennaCommand(QStringLiteral("FE12"), QStringLiteral("3"), add, true, QStringLiteral("ICOM")),
              QByteArray("FE12"));
    EXPECT_EQ(RigPanelRules::powerCommand(QStringLiteral("FEFE<ADDR>E01801FD"), QStringLiteral("3"), add,
                                          QStringLiteral("icom")),
              QByteArray::fromHex("FEFE58E01801FD"));
    EXPECT_EQ(RigPanelRules::powerCommand(QStringLiteral("<ADDR>PS1;"), QStringLiteral("3"), add, QStringLiteral("Kenwood")),
              QByteArray("<ADDR>PS1;"));
}

TEST(RigPanelRulesTest, HelpTextMatchesItsGoldenCopy)
{
    const QString text = RigPanelRules::panelHelpText();
    QFile golden(qvktest::fixture(QStringLiteral("rig/PanelHelp.txt")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.toLatin1(), golden.readAll());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 79);
    EXPECT_FALSE(text.endsWith(u'\n'));
    int topics = 0;
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        ASSERT_GE(line.size(), 17);
        if (line.startsWith(QString(17, u' ')))
            continue;
        ++topics;
        // A topic name dotted to 16 and a blank, or to 17 with no blank.
        EXPECT_EQ(line[15], u'.');
        EXPECT_TRUE(line[16] == u' ' || line[16] == u'.');
    }
    EXPECT_EQ(topics, 43);
}

TEST(RigPanelRulesTest, TheVfoBButtonSaysWhetherTheRigReceivesOnB)
{
    const std::pair<const char*, const char*> cases[] = {
        {"FR1;FT1;", "VFO B: receive and transmit on VFO B"},
        {"FT1;", "VFO B: transmit on VFO B, keep receiving on VFO A (split)"},
        {" ft1; ", "VFO B: transmit on VFO B, keep receiving on VFO A (split)"},
        {"VS1;", "VFO B: receive and transmit on VFO B"},
        {"FEFE<ADDR>E00701FD", "VFO B: receive and transmit on VFO B"},
        {"", "VFO B"},
        {"  ", "VFO B"},
    };
    for (const auto& [command, said] : cases)
        EXPECT_EQ(RigPanelRules::vfoBDescription(QLatin1String(command)), QLatin1String(said)) << command;
}

} // namespace
