// The station defaults window's buttons: Save with the station record, the
// presets of the outside digital-mode programs, the saved copy of the
// settings, the initial real-time ADIF file, the help texts and the log in use.
#include "core/startup/SetDef.h"
#include "station/Chatfrm.h"

#include "core/Kestrion.h"
#include "core/startup/StationDefaults.h"
#include "contest/lookup/PrefixTable.h"
#include "core/startup/StationSettings.h"
#include "interchange/adif/ADIF.h"
#include "log/LogDatabase.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

bool SetDef::CheckEntityCode()
{
    const QString typed = MyCountry->text().trimmed().toUpper();
    if (typed.isEmpty())
        return true;
    prefix::PrefixTable table;
    try {
        table.open(QStringLiteral("PREFIX.MDB"));
    } catch (const platform::RuntimeError&) {
        // Without the country list the code cannot be checked.
        return true;
    }
    // The codes that are also a state or province abbreviation carry a "_"
    // in the list ("ON_"); the operator types them without it.
    auto code = [](const QString& entity) { return entity.endsWith(u'_') ? entity.chopped(1) : entity; };
    const prefix::CountryRecord* rec = table.seek(typed);
    if (rec && code(rec->Entity).compare(typed, Qt::CaseInsensitive) == 0) {
        MyCountry->setText(typed);
        return true;
    }
    QString text = QStringLiteral("DX Entity takes the entity code of your country as the country list gives it, "
                                  "for example K for the U.S.A., VE for Canada, DL for Germany, EA for Spain.");
    if (rec && !rec->Entity.isEmpty())
        text += QStringLiteral(" ") + typed + QStringLiteral(" is a prefix of ") + rec->Name
                + QStringLiteral(", whose entity code is ") + code(rec->Entity) + QStringLiteral(".");
    else
        text += QStringLiteral(" \"") + MyCountry->text().trimmed() + QStringLiteral("\" is not one.");
    ShowHelp(text);
    BackToBox(MyCountry);
    return false;
}

namespace {

// The caption of a box without its colon and blanks.
QString captionOf(const QLineEdit* box)
{
    QString caption = box->accessibleName().trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

} // namespace

void SetDef::BackToBox(QLineEdit* box)
{
    // Other windows may have come up while the message was shown: the
    // window comes to the front with the cursor in the box, on its page.
    for (QWidget* w = box; w; w = w->parentWidget())
        if (const int page = SSTab1->indexOf(w); page >= 0)
            SSTab1->setCurrentIndex(page);
    raise();
    activateWindow();
    box->setFocus();
    box->selectAll();
}

bool SetDef::CheckZones()
{
    const struct
    {
        QLineEdit* box;
        int highest;
    } zones[] = {{ITUZone, 90}, {CQZone, 40}};
    for (const auto& z : zones) {
        if (stationdefaults::isZone(z.box->text(), z.highest))
            continue;
        ShowHelp(captionOf(z.box) + QStringLiteral(" takes a whole number from 1 to %1 (or nothing); ").arg(z.highest)
                 + ui::quotedTyped(z.box->text()) + QStringLiteral(" is not one. Nothing was saved."));
        BackToBox(z.box);
        return false;
    }
    return true;
}

bool SetDef::CheckPositionAgainstGrid()
{
    const auto off = stationdefaults::positionOffGrid(Ltitude->text(), Lgitude->text(), MGrid->text());
    if (!off)
        return true;
    // The edges of the square as a person reads them.
    const auto degrees = [](double value, QChar positive, QChar negative) {
        return QString::number(std::abs(value)) + u' ' + (value < 0 ? negative : positive);
    };
    const QString square = QStringLiteral("%1 to %2, %3 to %4")
                               .arg(degrees(off->south, u'N', u'S'), degrees(off->south + 1, u'N', u'S'),
                                    degrees(off->west, u'E', u'W'), degrees(off->west + 2, u'E', u'W'));
    QString text = QStringLiteral("The position of Latitude %1 and Longitude %2 lies far from the grid square %3 "
                                  "(%4).")
                       .arg(Ltitude->text().trimmed(), Lgitude->text().trimmed(),
                            MGrid->text().trimmed().left(4).toUpper(), square);
    if (off->longitudeOff)
        text += QStringLiteral(" A longitude west of Greenwich is written with a minus sign (-71.06 for 71.06 W).");
    if (off->latitudeOff)
        text += QStringLiteral(" A latitude south of the equator is written with a minus sign.");
    text += QStringLiteral(" Save the position as it is?");
    if (SpeechOn)
        SpeechEcho(text);
    if (ui::msgBox(text, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbYes)
        return true;
    BackToBox(off->longitudeOff ? Lgitude : Ltitude);
    return false;
}

bool SetDef::CheckStationRecord()
{
    const stationdefaults::StationRecord record{MCall->text(),          FName->text() + u' ' + LName->text(),
                                                Addr1->text(),          Addr2->text(),
                                                Addr3->text(),          Addr4->text()};
    const auto tooLong = stationdefaults::tooLongForStation(record);
    if (!tooLong)
        return true;
    QLineEdit* box = MCall;
    QString caption;
    if (tooLong->field == QLatin1String("Name")) {
        box = FName->text().size() >= LName->text().size() ? FName : LName;
        caption = QStringLiteral("First Name and Last Name together");
    } else {
        for (QLineEdit* b : {Addr1, Addr2, Addr3, Addr4})
            if (tooLong->field == QLatin1String("Address") + b->objectName().right(1))
                box = b;
        caption = captionOf(box);
    }
    ShowHelp(caption + QStringLiteral(" can hold at most %1 characters in the station record of ").arg(tooLong->limit)
             + stationdefaults::stationDatabase() + QStringLiteral(", and %1 are typed. Nothing was saved: shorten it "
                                                                   "and save again.")
                                                        .arg(tooLong->length));
    BackToBox(box);
    return false;
}

bool SetDef::CheckSettingsLengths()
{
    for (const auto& [box, width] : keptWidths()) {
        if (box->isReadOnly() || box->text().size() <= width)
            continue;
        ShowHelp(captionOf(box) + QStringLiteral(" holds at most %1 characters, as the settings file ").arg(width)
                 + QFileInfo(Kestrion::IniPath).fileName()
                 + QStringLiteral(" keeps it, and %1 are typed. Nothing was saved: shorten it and save again.")
                       .arg(box->text().size()));
        BackToBox(box);
        return false;
    }
    return true;
}

bool SetDef::CheckSettingsText()
{
    // The settings file holds Latin characters only: a box with others
    // would come back with question marks in their place.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        // (the password is kept in the secret store, not in the file)
        if (box->isReadOnly() || !box->isEnabled() || box == FT2000RCPass)
            continue;
        const QString text = box->text();
        const auto other = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xff; });
        if (other == text.cend())
            continue;
        ShowHelp(captionOf(box) + QStringLiteral(" takes Latin letters, digits and signs only, as the settings file ")
                 + QFileInfo(Kestrion::IniPath).fileName() + QStringLiteral(" holds them; \"") + *other
                 + QStringLiteral("\" cannot be kept there. Nothing was saved."));
        BackToBox(box);
        return false;
    }
    return true;
}

void SetDef::Command1_Click()
{
    // The set-up is saved only with a DX Entity the program knows, zones in
    // their ranges, a station record that its file takes whole and texts
    // the settings file can keep and give back whole.
    if (!CheckEntityCode() || !CheckZones() || !CheckStationRecord() || !CheckSettingsLengths() || !CheckSettingsText() ||
        !CheckPositionAgainstGrid())
        return;
    // The call the station had: an Operator box that holds it follows the
    // new one.
    const QString callBefore = callFilled_;
    // A new port for the contacts other programs log is listened on at once;
    // one that cannot be had is not saved: the port that works is kept, so
    // the next start listens where the contacts arrive now.
    if (Chatfrm* chat = ui::ifLoaded<Chatfrm>();
        chat && (!chat->Winsock1.isBound() || QString::number(chat->Winsock1.LocalPort()) != Ft8Port.trimmed())) {
        const QString working = chat->Winsock1.isBound() ? chat->listeningSetting() : QString();
        if (!chat->setUpDatagrams() && !working.isEmpty()) {
            FT8PortTxt->setText(working);
            Ft8Port = working;
        }
    }
    // A failed rewrite has been reported; the window still closes and the
    // station record is still written.
    settingsSaved_ = SaveInit(MessageText);
    const QString call = MCall->text();
    const QString name = FName->text() + u' ' + LName->text();
    const QString a1 = Addr1->text();
    const QString a2 = Addr2->text();
    const QString a3 = Addr3->text();
    const QString a4 = Addr4->text();
    // The program goes on with the station values just saved (name,
    // address, grid and the like), as it reads them at its next start:
    // also from the window the start shows a station not yet set up, which
    // is not open for editing.
    QString found;
    {
        const int16_t editing = SetupEditing;
        SetupEditing = kTrue;
        GetInit(found);
        SetupEditing = editing;
    }
    // Closing lets the window go: events that run from here on (the main
    // window shown, the rig started) may delete it, so nothing below
    // touches it.
    const bool saved = settingsSaved_;
    UnloadMe();
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k && !k->isVisible())
        k->Show();
    UpdateOp(call, name, a1, a2, a3, a4, saved);
    if (k) {
        // The contacts of a first set-up are logged by the station's own
        // call until an operator is typed, as after a start; a station
        // that changed its call logs by the new one.
        const QString op = k->Op->text().trimmed();
        if (op.isEmpty() || (!callBefore.trimmed().isEmpty() && op.compare(callBefore.trimmed(), Qt::CaseInsensitive) == 0))
            k->Op->setText(OwnCall);
        QString empty;
        k->InitRig(empty);
        // A set-up saved without a log: the contacts get a log of the
        // operator's own before the first one.
        if (Kestrion::NoOwnLog(k->UsingDataBase->text())) {
            k->ChooseOwnLog();
            k->UseDB(MessageText);
        }
    }
}

void SetDef::UpdateOp(const QString& call, const QString& name, const QString& address1, const QString& address2,
                      const QString& address3, const QString& address4, bool settingsSaved)
{
    try {
        stationdefaults::writeStationRecord({call, name, address1, address2, address3, address4});
    } catch (const platform::RuntimeError& e) {
        // The settings are saved already; only the label address is missing.
        QString why = e.description().trimmed();
        if (!why.endsWith(u'.'))
            why += u'.';
        ui::msgBox(QStringLiteral("The station record (call, name and address for labels) could not be written to ")
                   + stationdefaults::stationDatabase() + QStringLiteral(": ") + why
                   + (settingsSaved ? QStringLiteral(" The settings file ") + QFileInfo(Kestrion::IniPath).fileName()
                                           + QStringLiteral(" kept every value of the window.")
                                     : QString()));
    }
}

// ---- Presets ----

void SetDef::ApplyPreset(int row)
{
    const auto& p = stationdefaults::digitalPresets()[static_cast<size_t>(row)];
    if (row == 1) {
        const QString text = QStringLiteral("You need to set up HAMSCOPE to work with DDE as defined in the help file ");
        if (SpeechOn)
            SpeechEcho(text);
        ui::msgBox(text);
    }
    AppName->setText(QString::fromLatin1(p.appName));
    PrefixChar->setText(QString::fromLatin1(p.prefix));
    StartXmt->setText(QString::fromLatin1(p.startXmt));
    EndXmt->setText(QString::fromLatin1(p.endXmt));
    SufixStr->setText(QString::fromLatin1(p.suffix));
    RTime->setText(QString::fromLatin1(p.timeMs));
    SPause->setText(QString::fromLatin1(p.pause));
    SendLower->setValue(p.sendLower ? 1 : 0);
    DDECheck->setValue(p.useDde ? 1 : 0);
    SaveInit(MessageText);
}

void SetDef::Command3_Click() { ApplyPreset(0); }
void SetDef::Command4_Click() { ApplyPreset(1); }
void SetDef::Command5_Click() { ApplyPreset(2); }
void SetDef::Command6_Click() { ApplyPreset(3); }
void SetDef::Command9_Click() { ApplyPreset(4); }
void SetDef::Command10_Click() { ApplyPreset(5); }
void SetDef::Command11_Click() { ApplyPreset(6); }
void SetDef::Command13_Click() { ApplyPreset(7); }
void SetDef::Command14_Click() { ApplyPreset(8); }

// ---- The saved copy of the settings ----

void SetDef::Command16_Click()
{
    if (ui::msgBox(QStringLiteral("Are you sure you want to overwrite your saved setup with this one?"), ui::vbYesNo)
        != ui::vbYes)
        return;
    SaveInit(MessageText);
    QString error;
    if (!stationdefaults::saveLastVersion(Kestrion::IniPath, &error)) {
        ui::msgBox(QStringLiteral("The setup could not be saved to ") + stationdefaults::lastVersionFile()
                   + QStringLiteral(": ") + error);
        return;
    }
    ui::msgBox(QStringLiteral("Done"));
}

void SetDef::Command15_Click()
{
    if (ui::msgBox(QStringLiteral("Are you sure you want to restore your last setup?"), ui::vbYesNo) != ui::vbYes)
        return;
    QString error;
    if (!stationdefaults::restoreLastVersion(Kestrion::IniPath, &error)) {
        // Without a saved copy nothing happens; a failed copy left the
        // settings file as it was.
        if (!error.isEmpty())
            ui::msgBox(QStringLiteral("The saved setup could not be restored: ") + error
                       + QStringLiteral(". The settings were left as they were."));
        return;
    }
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->Initialize(QString());
    OpenForEditing();
}

// ---- The initial real-time ADIF file ----

void SetDef::Command17_Click()
{
    const QString name = SerialPathBox->text();
    if (name.isEmpty()) {
        ui::msgBox(QStringLiteral("The ADIF file name in the field above is blank"));
        return;
    }
    PendingAdifFileName = name;
    ADIF* adif = ui::form<ADIF>();
    adif->Check4->setValue(1);
    adif->Show();
}

// ---- Help ----

void SetDef::ShowHelp(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
    ui::msgBox(text);
}

void SetDef::Command2_Click()
{
    ShowHelp(QStringLiteral("DX Entity      = the entity code of your country as the country list gives it: "
                            "K for the U.S.A., VE Canada, EA Spain, G England, DL Germany (not the name).\n"
                            "My RST         = 599 or 59.\n"
                            "Band             = 160, 80, 40, 20, 15, or 10.\n"
                            "Mode            = RY, CW, PH. \n"
                            "Time +          = Hours between GMT and your location.\n"
                            "Continent       = NA, SA, EU, AF, AS or OC.\n"
                            "State            = OH, FL, TX etc.\n"
                            "Grid              = your locator, 4 or 6 characters (FN31 or FN31PR).\n"));
}

void SetDef::Command7_Click()
{
    ShowHelp(QStringLiteral("Enter the title of the application in the Title box. \n"
                            "Enter the application name including the path in the path box.\n"));
}

void SetDef::Command8_Click()
{
    ShowHelp(QStringLiteral("App Name      = The title of the digital program's window, I.E. MMTTY\n"
                            "Prefix String = Text sent before the message\n"
                            "Start Xmt     = Key that starts transmitting, I.E. {F9}\n"
                            "End Xmt       = Key that stops transmitting, I.E. {F9}\n"
                            "Suffix String = Text sent after the message\n"
                            "Time MS       = Milliseconds each character takes, example .2\n"
                            "Pause         = Time before control returns to QVK, example .2\n"
                            "Send Lower Case = For programs that accept lower case, such as PSK31 programs\n"
                            "Use DDE       = For HAMSCOPE\n"
                            "PTT On/Off    = Presses the rig window's PTT 1 button before transmitting\n"
                            "                and its PTT 0 button after transmitting\n"
                            "NOTE: See the help files for valid characters that can be used in these fields."));
}

void SetDef::Command12_Click()
{
    ShowHelp(QStringLiteral(
        "AUTO RST: fills the RST column automatically.\n\n"
        "DISPLAY PROMPTS: help shows when the mouse rests on a control.\n\n"
        "VISUALLY IMPAIRED SUPPORT: announces text and functions.\n\n"
        "PROMPT BEFORE DELETING SPOTS: a right click on a band map spot asks first.\n\n"
        "SO2R: the RUN and S_AND_P buttons also switch the rig between the two serial ports of the two drop down "
        "lists, which must match the set up of the RUN and S_P rigs.\n\n"
        "LPT BIT and LPT PORT: a parallel port line that switches an outside device, such as the microphone relay "
        "between RUN and S_P.\n\n"
        "THIS LOG IS MULTIUSER: two or more users share one database on a server.\n\n"
        "PATH TO SPOT LOG: in multiuser mode every computer reads spots from one central file.\n\n"
        "ADIF REALTIME FILE: one ADIF file with every contact of every user in real time."));
}

void SetDef::Command18_Click()
{
    ShowHelp(QStringLiteral(
        "NETWORK SETUP \n"
        "1. All computers must reach the same volume on a server.\n"
        "2. Enter the path to the logs.\n"
        "3. On one computer tick \"This log is multiuser\" and start the contest, so that its database lies on the "
        "server volume.\n"
        "4. Tick \"Use ADIF real time file\" and press \"Create Initial ADIF File\" on one computer only.\n"
        "5. Tick \"This log is networked\".\n"
        "6. On each computer choose the newly created contest with the LOG button.\n"
        "7. On all computers set the path to the same server volume and tick both boxes.\n"
        "NOTE: the AUTO COPY command of the FILE menu gives a real time backup."));
}

// ---- The log in use ----

void SetDef::NewLog_Click()
{
    // A new name creates the log; an existing one is chosen as it is.
    const QString chosen = ui::saveFileDialog(QStringLiteral("Create or choose a log"), QDir::currentPath(),
                                              QStringLiteral("Logs (*.LG *.lg);;All files (*)"));
    if (chosen.isEmpty())
        return;
    QString typed = chosen;
    // A log in the program's folder is named without its folder.
    if (QFileInfo(chosen).absolutePath() == QDir::current().absolutePath())
        typed = QFileInfo(chosen).fileName();
    const std::optional<QString> name = logdb::logFileName(typed);
    if (!name) {
        ui::msgBox(QStringLiteral("You can only use Alpha and Numeric characters for the log name and no special "
                                  "characters."));
        return;
    }
    try {
        if (!QFileInfo::exists(platform::resolveCase(*name)))
            logdb::createLog(*name);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("The log ") + *name + QStringLiteral(" could not be created: ") + e.description());
        return;
    }
    LogName->setText(*name);
    if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
        // The main window switches to it and keeps its name (USEDATABASE=).
        k->UsingDataBase->setText(*name);
        k->UseDB(MessageText);
    }
}
