// The help and sample texts of the contest editor's buttons.
#include "contest/definitions/ContestHelpTexts.h"

namespace contest {

namespace {
QString joined(std::initializer_list<const char*> lines)
{
    QStringList l;
    for (const char* s : lines)
        l << QString::fromUtf8(s);
    return l.join(QLatin1Char('\n'));
}
} // namespace

QString helpText(const QString& button)
{
    if (button == QLatin1String("Command7"))
        return joined({"The Column Setup screen will let you define which piece of contest data is captured and in ",
                       "which column it should be displayed on the contest entry screen. There are three columns",
                       "that are user defined on the entry screen. Columns 7, 10 and 11. You basically tell the",
                       "system what the title of the column will be and what data field to use to store the",
                       "information. For example: The ARRL160 Meter Contest needs two special pieces of",
                       "information (outside of the normal qso exchange info), the RST that was sent and The RAC",
                       "prefix. In our example we will name column 7 'MyRST' and column 10",
                       "'RAC'. We then tell the system to store the data for column 7 in the",
                       "'MyRST' field of the data base and the data from column 10 in the",
                       "'Prefix' field of the data base. In the check boxes we tell the system to",
                       "include columns 7 and 10 and to advance to the next contact after column 10 is completed."});
    if (button == QLatin1String("Command21"))
        return joined({"Blank .....  Value will not be stored ",
                       "call ....... The call sign of the contact ",
                       "name ..... The name of the contacts operator ",
                       "qth ....... The address of the contact",
                       "Date ...... The date of the exchange ",
                       "Time ...... The time of the exchange ",
                       "HisRST .... The contacts RST report ",
                       "myRST ..... My RST report ",
                       "band ...... The band ",
                       "power ..... Output power ",
                       "Count ..... Usually you store the serial nr here ",
                       "Freq ...... Freq of the exchange",
                       "Mode ...... RY, CW etc",
                       "NR ........ Serial number you sent",
                       "PTS ....... Points",
                       "HisNr ..... Not used (open)",
                       "Prefix .... State or entity or cty",
                       "Info ...... Store misc info ",
                       "Cont ...... Continent",
                       "MyCall .... Your call",
                       "Info1 Info2 Info3 Info4 are used to store misc info",
                       "Zone ...... ITU Zone",
                       "CQZone ... CQ Zone",
                       "Grid ...... 4 digit grid nr",
                       "County ... county",
                       "Pref ...... WPX prefix"});
    if (button == QLatin1String("Command9"))
        return joined({"First click 'MUL' in the columns that will be a multipliers and then enter ",
                       "the multiplier value in each column. If the multiplier is mode instead of geoband mapical ",
                       "click the 'Mode' checkbox. Enter the column that will store the prefix even if the prefix is not part of the exchange. ",
                       "Click 'Use entity for pefix' if this is not a WPX contest. ",
                       "If the state will not be sent as part of the exchange check 'Use K and Use V'",
                       "Enter the setup name. If this is a new contest make up a name and use that name later when you enter the ",
                       "setup info on the contest tab. Enter the ???.DAT name. See other contests for examples. If you clicked ",
                       "'Member' as a multiplier then click on one of the member check boxes. If there is a member list ",
                       "enter the comma delimited list in the box provided. "});
    if (button == QLatin1String("Command4"))
        return joined({"Select the field to be displayed from the drop down list ",
                       "enter the column width in the Col Width field. If you want ",
                       "to enter a literal then prefice it with @. I.E. if column 4 ",
                       "Should always be KMN472 then enter @KMN472 in column 4 and ",
                       "set the width to 6. If you want to use one of the reserved words ",
                       "such as your state enter <STATE> in the column."});
    if (button == QLatin1String("Command11"))
        return joined({"If you are not going to create a cabrillo file for submission you do not have to fill out this page. Otherwise see the ",
                       "contest rules for the particular contest and complete this screen by entering the approiate information."});
    if (button == QLatin1String("Command12"))
        return joined({"This information will be used when the cabrillo file is created. ",
                       "If you want the system to use information from you defaults screen then enter <FIRST NAME> <LASTNAME>",
                       "In the name field. <ADDRESS1> in the first address box <ADDRESS2> in the second etc. If you leave Operator ",
                       "blank the system will pick up the operator from the log. Enter any comments that you want to go ",
                       "at the top of the cabrillo file in the 'Soapbox' fields."});
    if (button == QLatin1String("Command10"))
        return joined({"On this sceen click the check boxes that describe the multipliers. If the same multiplier can be ",
                       "used on each band then click 'Recount on each band'. If the contest is for modes instead of geoband mapical ",
                       "click on 'Recount for each mode' if the mode can be recounted on each band. If each QSO is counted as a ",
                       "multiplier click on 'Use Total QSOs as Multiplier'. If this is a county contest then click on 'This is my County' ",
                       "if you are in the county. If there are no multipliers click 'Use Raw Score'. If this is a maritime mobile contest then ",
                       "click 'Maritime Mobile/ITU Region'. If you want QVK to Sum the multipliers before operating against the points check this box. ",
                       "If power is used as a multiplier enter the values. If Novice/Tech is a multiplier enter the value."});
    if (button == QLatin1String("Command6"))
        return joined({"SINGLE-OP ALL HIGH",
                       "SINGLE-OP 160M HIGH",
                       "SINGLE-OP 80M HIGH",
                       "SINGLE-OP 40M HIGH",
                       "SINGLE-OP 20M HIGH",
                       "SINGLE-OP 15M HIGH",
                       "SINGLE-OP 10M HIGH",
                       "SINGLE-OP ALL LOW",
                       "SINGLE-OP 160M LOW",
                       "SINGLE-OP 80M LOW",
                       "SINGLE-OP 40M LOW",
                       "SINGLE-OP 20M LOW",
                       "SINGLE-OP 15M LOW",
                       "SINGLE-OP 10M LOW",
                       "SINGLE-OP ALL QRP",
                       "SINGLE-OP 160M QRP",
                       "SINGLE-OP 80M QRP",
                       "SINGLE-OP 40M QRP",
                       "SINGLE-OP 20M QRP",
                       "SINGLE-OP 15M QRP",
                       "SINGLE-OP 10M QRP",
                       "SINGLE-OP-ASSISTED ALL",
                       "SINGLE-OP-ASSISTED 160M",
                       "SINGLE-OP-ASSISTED 80M",
                       "SINGLE-OP-ASSISTED 40M",
                       "SINGLE-OP-ASSISTED 20M",
                       "SINGLE-OP-ASSISTED 15M",
                       "SINGLE-OP-ASSISTED 10M",
                       "MULTI -ONE",
                       "MULTI -TWO",
                       "MULTI -MULTI",
                       "CHECKLOG",
                       "Check the contest rules for valid categories."});
    if (button == QLatin1String("Command14"))
        return joined({"Valid entries are ASSISTED or NON-ASSISTED"});
    if (button == QLatin1String("Command15"))
        return joined({"Valid entries are DXPEDITION or NON-DXPEDITION (Applies to RSGB-IOTA)"});
    if (button == QLatin1String("Command16"))
        return joined({"The time category is only applicable to the RSGB IOTA Contest and must be either 12-HOURS or 24-HOURS"});
    if (button == QLatin1String("Command17"))
        return joined({"Name of the radio club with which the score should be aggregated"});
    if (button == QLatin1String("Command19"))
        return joined({"This tag is only applicable to the RSGB-IOTA contest and should be speficied by island stations to indicate the name of the island they operated from (not the IOTA reference number). "});
    if (button == QLatin1String("Command20"))
        return QStringLiteral("The category overlay of the log submission when appropriate. "
                              "CQ-WPX CW and CQ-WPX-SSB: any combination of ROOKIE, BAND-LIMITED, TB-WIRES. "
                              "STEW-PERRY: OVER-50. IARU-HF: HQ.");
    if (button == QLatin1String("Command18"))
        return contestIdentifierSample();
    return QString();
}

QStringList contestIdentifiers()
{
    return {QStringLiteral("AP-SPRINT"), QStringLiteral("ARRL-10"), QStringLiteral("ARRL-160"), QStringLiteral("ARRL-DX-CW"), QStringLiteral("ARRL-DX-SSB"), QStringLiteral("ARRL-SS-CW"), QStringLiteral("ARRL-SS-SSB"), QStringLiteral("ARRL-UHF-AUG"), QStringLiteral("ARRL-VHF-JAN"), QStringLiteral("ARRL-VHF-JUN"), QStringLiteral("ARRL-VHF-SEP"), QStringLiteral("ARRL-RTTY"), QStringLiteral("BARTG-RTTY"), QStringLiteral("CQ-160-CW"), QStringLiteral("CQ-160-SSB"), QStringLiteral("CQ-WPX-CW"), QStringLiteral("CQ-WPX-RTTY"), QStringLiteral("CQ-WPX-SSB"), QStringLiteral("CQ-VHF"), QStringLiteral("CQ-WW-CW"), QStringLiteral("CQ-WW-RTTY"), QStringLiteral("CQ-WW-SSB"), QStringLiteral("DARC-WAEDC-CW"), QStringLiteral("DARC-WAEDC-RTTY"), QStringLiteral("DARC-WAEDC-SSB"), QStringLiteral("DL-DX-RTTY"), QStringLiteral("IARU-HF"), QStringLiteral("JIDX-CW"), QStringLiteral("JIDX-SSB"), QStringLiteral("NAQP-CW"), QStringLiteral("NAQP-RTTY"), QStringLiteral("NAQP-SSB"), QStringLiteral("NA-SPRINT-CW"), QStringLiteral("NA-SPRINT-SSB"), QStringLiteral("NEQP"), QStringLiteral("OCEANIA-DX-CW"), QStringLiteral("OCEANIA-DX-SSB"), QStringLiteral("RSGB-IOTA"), QStringLiteral("SAC-CW"), QStringLiteral("SAC-SSB"), QStringLiteral("SARTG-WW-RTTY"), QStringLiteral("STEW-PERRY"), QStringLiteral("TARA-RTTY")};
}

QString contestIdentifierSample()
{
    const QStringList ids = contestIdentifiers();
    QString s;
    for (int i = 0; i < ids.size(); ++i) {
        if (i == ids.size() - 1)
            s += QStringLiteral(" or ");
        else if (i > 0)
            s += ids[i - 1] == QLatin1String("CQ-160-SSB") ? QStringLiteral(" ") : QStringLiteral(", ");
        s += ids[i];
    }
    return s;
}

bool helpAnnounced(const QString& button)
{
    return button == QLatin1String("Command7") || button == QLatin1String("Command4") || button == QLatin1String("Command6");
}

} // namespace contest
