// The station defaults window's right-click speech echo and mouse-over tool
// tips: one table of each, looked up by the control's name.
#include "core/startup/SetDef.h"

#include "core/startup/StationSettings.h"
#include "speech/SpeechState.h"

#include <QComboBox>

namespace {

// What a right click on a box speaks: the label, then the box's text.
const std::map<QString, QString>& boxLabels()
{
    static const std::map<QString, QString> table = [] {
        std::map<QString, QString> t{
            {QStringLiteral("MCall"), QStringLiteral("My Call = ")},
            {QStringLiteral("FName"), QStringLiteral("First Name = ")},
            {QStringLiteral("LName"), QStringLiteral("Last name = ")},
            {QStringLiteral("Addr1"), QStringLiteral("Address 1 = ")},
            {QStringLiteral("Addr2"), QStringLiteral("Address 2 = ")},
            {QStringLiteral("Addr3"), QStringLiteral("Address 3 = ")},
            {QStringLiteral("Addr4"), QStringLiteral("Address 4 = ")},
            {QStringLiteral("CTY"), QStringLiteral("City = ")},
            {QStringLiteral("MState"), QStringLiteral("State = ")},
            {QStringLiteral("MSection"), QStringLiteral("A R R L section = ")},
            {QStringLiteral("ZP"), QStringLiteral("Zip Code = ")},
            {QStringLiteral("Cnty"), QStringLiteral("County = ")},
            {QStringLiteral("MyCountry"), QStringLiteral("D X Entity = ")},
            {QStringLiteral("MyCont"), QStringLiteral("Continent = ")},
            {QStringLiteral("MGrid"), QStringLiteral("Grid = ")},
            {QStringLiteral("Ltitude"), QStringLiteral("Latitude = ")},
            {QStringLiteral("Lgitude"), QStringLiteral("Longitude = ")},
            {QStringLiteral("ITUZone"), QStringLiteral("I T U zone = ")},
            {QStringLiteral("CQZone"), QStringLiteral("C Q zone = ")},
            {QStringLiteral("DmyRST"), QStringLiteral("My R S T = ")},
            {QStringLiteral("DHisRST"), QStringLiteral("Hist R S T = ")},
            {QStringLiteral("DFreq"), QStringLiteral("Band = ")},
            {QStringLiteral("DPower"), QStringLiteral("Power = ")},
            {QStringLiteral("DGMT"), QStringLiteral("Hours between local and G M T = ")},
            {QStringLiteral("Dmode"), QStringLiteral("Mode = ")},
            {QStringLiteral("AppName"), QStringLiteral("Application Name = ")},
            {QStringLiteral("PrefixChar"), QStringLiteral("Prefix string = ")},
            {QStringLiteral("StartXmt"), QStringLiteral("start transmission = ")},
            {QStringLiteral("EndXmt"), QStringLiteral("End transmission = ")},
            {QStringLiteral("SufixStr"), QStringLiteral("Suffix string = ")},
            {QStringLiteral("SPause"), QStringLiteral("pause before response = ")},
            {QStringLiteral("RTime"), QStringLiteral("Time in milliseconds per character = ")},
            {QStringLiteral("DelaySecs"), QStringLiteral("Delay key off seconds = ")},
            {QStringLiteral("License"), QStringLiteral("License = ")},
            {QStringLiteral("Antenna"), QStringLiteral("Antenna = ")},
            {QStringLiteral("AntennaHeight"), QStringLiteral("Antenna Height = ")},
            {QStringLiteral("LogName"), QStringLiteral("Log = ")},
            {QStringLiteral("LagTimex"), QStringLiteral("WIFI Latency in milliseconds = ")},
            {QStringLiteral("RLYPort"), QStringLiteral("Relay Port = ")},
            {QStringLiteral("FT8PortTxt"), QStringLiteral("W S J T X Port = ")},
            {QStringLiteral("CHPort"), QStringLiteral("Chat Port = ")},
            {QStringLiteral("FT2000RCCall"), QStringLiteral("F T 2000 R C Login Call Sign = ")},
            {QStringLiteral("CWSHeaderbox"), QStringLiteral("C W Skimmer Header = ")},
            {QStringLiteral("SpotP"), QStringLiteral("Path to Logs = ")},
            {QStringLiteral("SerialPathBox"), QStringLiteral("ADIF real time file = ")},
            {QStringLiteral("RefreshTime"), QStringLiteral("Refresh seconds = ")},
            {QStringLiteral("RunCombo"), QStringLiteral("Run COM = ")},
            {QStringLiteral("SPCombo"), QStringLiteral("S and P COM = ")},
            {QStringLiteral("LPTPort"), QStringLiteral("L P T Port = ")},
            {QStringLiteral("LPTRun"), QStringLiteral("Run L P T Bit = ")},
            {QStringLiteral("LPTS_P"), QStringLiteral("S and P L P T Bit = ")},
        };
        for (int n = 1; n <= 9; ++n) {
            t[QStringLiteral("Text%1").arg(n)] = QStringLiteral("Path %1 = ").arg(n);
            t[QStringLiteral("Text%1").arg(n + 9)] = QStringLiteral("Title %1 = ").arg(n);
        }
        t[QStringLiteral("Text12")] = QStringLiteral("Title 3= ");
        return t;
    }();
    return table;
}

// What a right click on a check box speaks when ticked and when not.
const std::map<QString, std::pair<QString, QString>>& checkTexts()
{
    static const std::map<QString, std::pair<QString, QString>> table{
        {QStringLiteral("AlphaBravo"), {QStringLiteral("Click PTT 1 Before transmit and PTT 0 after transmit on"),
                                        QStringLiteral("Click PTT 1 Before transmit and PTT 0 after transmit off")}},
        {QStringLiteral("AUTORST"), {QStringLiteral("Auto R S T on"), QStringLiteral("Auto R S T off")}},
        {QStringLiteral("DDECheck"), {QStringLiteral("Use D D E on"), QStringLiteral("Use D D E off")}},
        {QStringLiteral("DisplayP"), {QStringLiteral("Display prompts on"), QStringLiteral("Display prompts off")}},
        {QStringLiteral("SendLower"), {QStringLiteral("Send lower case on"), QStringLiteral("Send lower case off")}},
        {QStringLiteral("VRCB"), {QStringLiteral("Voice Recognition on"), QStringLiteral("Voice Recognition off")}},
    };
    return table;
}

// What a right click on a button speaks.
const std::map<QString, QString>& buttonTexts()
{
    static const std::map<QString, QString> table{
        {QStringLiteral("Command1"), QStringLiteral("Save")},
        {QStringLiteral("EndIt"), QStringLiteral("Close")},
        {QStringLiteral("Command2"), QStringLiteral("Quick help")},
        {QStringLiteral("Command7"), QStringLiteral("Quick Help")},
        {QStringLiteral("Command8"), QStringLiteral("Quick help")},
        {QStringLiteral("Command3"), QStringLiteral("Set M M T T Y Defaults")},
        {QStringLiteral("Command4"), QStringLiteral("Set hamscope defaults")},
        {QStringLiteral("Command5"), QStringLiteral("Set digipan defaults")},
        {QStringLiteral("Command6"), QStringLiteral("Set ham radio deluxe P S K 31")},
        {QStringLiteral("Command9"), QStringLiteral("Set Q V K Rtty Defaults")},
        {QStringLiteral("Command10"), QStringLiteral("Set Hell shriber Defaults")},
        {QStringLiteral("Command11"), QStringLiteral("Set Mix W Defaults")},
        {QStringLiteral("NewLog"), QStringLiteral("Create or choose log")},
    };
    return table;
}

// Tool tips; AutoRef, Command17 and UseADIF set theirs whatever DisplayPrompts is.
const std::map<QString, SetDef::Tip>& toolTips()
{
    static const std::map<QString, SetDef::Tip> table{
        {QStringLiteral("AlphaBravo"), {QStringLiteral("Assign XMT on to PTT 1 and XMT off to PTT 0")}},
        {QStringLiteral("AppName"), {QStringLiteral("Enter App Name. I.E Hamscope, MMTTY etc")}},
        {QStringLiteral("AutoDSpots"), {QStringLiteral("This feature is not available in multiuser mode")}},
        {QStringLiteral("AutoRef"),
         {QStringLiteral("This funtion is used if the computers are networked and you want one computer to show and "
                         "update statistics (QSO Rate, Maps etc.)"),
          false}},
        {QStringLiteral("AUTORST"), {QStringLiteral("If Checked system will enter 599 in RST and go to the next column")}},
        {QStringLiteral("AutoSw"), {QStringLiteral("If Checked QVK will switch from RUN to S&P when the frequency is changed")}},
        {QStringLiteral("Check1"), {QStringLiteral("Do not look for a previous contact on the daily log screen")}},
        {QStringLiteral("ChgSkim"),
         {QStringLiteral("This will place the call that has not been worked in the space above the call box when the "
                         "frequency matches. Touching enter will populate the call box with that call")}},
        {QStringLiteral("Command17"), {QStringLiteral("Only needed if there are calls already in the log"), false}},
        {QStringLiteral("CWSHeaderbox"),
         {QStringLiteral("Enter the header on the CWSkimmer window. This is used so QVK will know if CWSkimmer is "
                         "running. ")}},
        {QStringLiteral("DisplayP"),
         {QStringLiteral("If Checked system will display these help messages when you hover over an object")}},
        {QStringLiteral("EndXmt"), {QStringLiteral("Function key to be set to stop transmission.")}},
        {QStringLiteral("FNPolling"), {QStringLiteral("If Checked Polling will work in remote control mode")}},
        {QStringLiteral("FT2"),
         {QStringLiteral("Check this box if you are connecting to a server that is running FT2000RC emulation")}},
        {QStringLiteral("FT2000RCCall"), {QStringLiteral("This callsign is used when you are loggin into the FT2000RC server")}},
        {QStringLiteral("FT2000RCPass"), {QStringLiteral("This password is used when you are loggin into the FT2000RC server")}},
        {QStringLiteral("FT8PortTxt"),
         {QStringLiteral("This is the port used by WSJT-X to transfer logged calls to QVK32. Default is 2333")}},
        {QStringLiteral("LagTimex"),
         {QStringLiteral("If running something like SmartSDR to a flex this is the lag time on the WIDI connection")}},
        {QStringLiteral("Lgitude"),
         {QStringLiteral("If your longitude is west enter it as a negative number. I.E. 80W would be entered as -80")}},
        {QStringLiteral("Ltitude"),
         {QStringLiteral("If your latitude is south enter this number as a negative. I.E. 40S would be entered as -40")}},
        {QStringLiteral("MasterCheck"),
         {QStringLiteral("If checked during practice the system will get callsigns from the partial db")}},
        {QStringLiteral("MGrid"),
         {QStringLiteral("Enter a 6 digit grid. If the contest calls for a 4 digit grid QVK will trim it to 4")}},
        {QStringLiteral("MState"), {QStringLiteral("Enter two character designation. I.E. Ohio OH, Florida FL etc..")}},
        {QStringLiteral("MSection"),
         {QStringLiteral("Your ARRL or RAC section as the ARRL contests send it: Eastern Massachusetts EMA, Ohio OH, "
                         "Ontario East ONE. Leave it empty outside the USA and Canada"),
          false}},
        {QStringLiteral("MyCont"), {QStringLiteral("Enter NA, SA, OC, AS, EU, or AF")}},
        {QStringLiteral("MyCountry"),
         {QStringLiteral("The entity code of your country as the country list gives it: U.S.A. K, Canada VE, Spain EA, "
                         "Germany DL (not the country's name)"),
          false}},
        {QStringLiteral("NoSpAdv"),
         {QStringLiteral("This checkbox will keep QVK from advancing to the next field when a space is entered.")}},
        {QStringLiteral("OOB"), {QStringLiteral("This notification is when you click on a spot on the band map")}},
        {QStringLiteral("PrefixChar"), {QStringLiteral("String to be sent before transmission")}},
        {QStringLiteral("RevC"),
         {QStringLiteral("Check this box if you are making a reverse connection from the client to the server")}},
        {QStringLiteral("RLYPort"), {QStringLiteral("Set N1MM to this port and WSJT will update both N1MM and QVK32")}},
        {QStringLiteral("RTime"), {QStringLiteral("Time in MS to send one character")}},
        {QStringLiteral("SerialPathBox"),
         {QStringLiteral("Enter the ADF file name that will be built on the fly. Can be accessed by all users.")}},
        {QStringLiteral("SFromS"),
         {QStringLiteral("Check this box if there are multiple users accessing this log at the same time.")}},
        {QStringLiteral("SPause"), {QStringLiteral("Pause in MS before returning to QVK")}},
        {QStringLiteral("SpotDelCB"), {QStringLiteral("This applies to when you right click on a spot on the bandmap")}},
        {QStringLiteral("SpotP"),
         {QStringLiteral("Enter a file name and path to a central spot file. Used in multiuser mode.")}},
        {QStringLiteral("StartXmt"), {QStringLiteral("Function key to be set to start transmission.")}},
        {QStringLiteral("Stutter"), {QStringLiteral("This applies to slow computers")}},
        {QStringLiteral("SufixStr"), {QStringLiteral("String to be sent at end of transmission")}},
        {QStringLiteral("UpdateCWS"),
         {QStringLiteral("This feature is only needed if CW Skimmer is on its own rig. Enter the Heading exactly as it "
                         "appears when CW Skimmer is started. ")}},
        {QStringLiteral("UseADIF"), {QStringLiteral("Build an ADIF file in real time."), false}},
        {QStringLiteral("VImpared"),
         {QStringLiteral("If Checked system will anounce the name of an object when it gets focus")}},
        {QStringLiteral("VRCB"),
         {QStringLiteral("If Checked system will attempt to respond to voice commands defined in the voice recognition "
                         "module ")}},
    };
    return table;
}

// Buttons the operator reaches by their caption alone, and the speech box,
// which speaks as part of its own toggle.
bool silent(const QString& name)
{
    static const QStringList names{QStringLiteral("Command12"), QStringLiteral("Command13"),
                                   QStringLiteral("Command14"), QStringLiteral("Command15"),
                                   QStringLiteral("Command16"), QStringLiteral("Command17"),
                                   QStringLiteral("Command18"), QStringLiteral("VImpared"),
                                   QStringLiteral("FT2000RCPass")};
    return names.contains(name);
}

} // namespace

QString SetDef::SpokenText(QWidget* control) const
{
    if (control == nullptr)
        return QString();
    const QString name = control->objectName();
    if (silent(name))
        return QString();
    if (auto it = boxLabels().find(name); it != boxLabels().end()) {
        if (auto* e = qobject_cast<QLineEdit*>(control))
            return it->second + e->text();
        if (auto* c = qobject_cast<QComboBox*>(control))
            return it->second + c->currentText();
    }
    if (auto* box = qobject_cast<ui::CheckBox*>(control)) {
        if (box->Value() == 2)
            return QString();
        if (auto it = checkTexts().find(name); it != checkTexts().end())
            return box->Value() == 1 ? it->second.first : it->second.second;
        return box->accessibleName() + (box->Value() == 1 ? QStringLiteral(" on") : QStringLiteral(" off"));
    }
    if (auto it = buttonTexts().find(name); it != buttonTexts().end())
        return it->second;
    return QString();
}

std::optional<SetDef::Tip> SetDef::ToolTipOf(QWidget* control) const
{
    if (control == nullptr)
        return std::nullopt;
    auto it = toolTips().find(control->objectName());
    if (it == toolTips().end())
        return std::nullopt;
    return it->second;
}

void SetDef::Control_MouseDown(QWidget* control, int button)
{
    if (control == DPower)
        DPower_MouseDown(button);
    else if (control == AlphaBravo)
        AlphaBravo_MouseDown(button);
    else if (control == Label62)
        Label62_MouseDown(button);
    else if (control == Label63)
        Label63_MouseDown(button);
    if (button != 2 || !SpeechOn)
        return;
    const QString text = SpokenText(control);
    if (!text.isEmpty())
        SpeechEcho(text);
}

void SetDef::Control_MouseMove(QWidget* control)
{
    const std::optional<Tip> tip = ToolTipOf(control);
    if (!tip)
        return;
    if (tip->onlyWithPrompts && !DisplayPrompts)
        return;
    control->setToolTip(tip->text);
}
