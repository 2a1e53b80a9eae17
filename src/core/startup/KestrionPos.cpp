// The main window's position file and the checks of every window's file.
#include "core/Kestrion.h"

#include "cluster/BandWindows.h"
#include "cluster/CommForm.h"
#include "cluster/SpotWindows.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "dialogs/DialogsState.h"
#include "entry/InpScreen.h"
#include "interchange/LCALL.h"
#include "lookup/LookupWindows.h"
#include "maps/MapState.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "reports/ReportWindows.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "sending/Phrases.h"
#include "station/StationWindows.h"
#include "core/startup/StartupState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <algorithm>

#include <dirent.h>

namespace {

struct CheckedFile
{
    const char* name;
    int lines;
};

// The position files checked at start-up, with the lines each must hold.
constexpr CheckedFile CheckedFiles[] = {
    {"InpScreen.Pos", 2}, {"Mmvari.Pos", 2},   {"Stats.Pos", 2},     {"SpotF.Pos", 3},     {"TunerF.Pos", 2},
    {"AddressF.Pos", 2},  {"Kestrion.Pos", 3}, {"AntContF.Pos", 2},  {"BigCw.Pos", 2},     {"CommForm.Pos", 3},
    {"CountryF.Pos", 2},  {"DirectPF.Pos", 2}, {"DXDisp10.Pos", 3},  {"DXDisp6.Pos", 3},   {"DXDisp15.Pos", 3},
    {"DXDisp160.Pos", 3}, {"DXDisp17.Pos", 3}, {"DXDisp20.Pos", 3},  {"DXDisp30.Pos", 3},  {"DXDisp40.Pos", 3},
    {"DXDisp80.Pos", 3},  {"LCALL.Pos", 1},    {"LDisplay.Pos", 2},  {"MemoF.Pos", 2},     {"PartialF.Pos", 3},
    {"Phrases.Pos", 3},   {"QSORate.Pos", 2},  {"QSORate1.Pos", 2},  {"ReportsF.Pos", 2},  {"Resultsf.Pos", 3},
    {"RigF.pos", 7},      {"SWDataF.Pos", 2},  {"TimeF.Pos", 3},     {"USAMap.Pos", 2},    {"USAMap1.Pos", 2},
    {"VoiceKey.Pos", 3},  {"WorldMap.Pos", 2},
};

constexpr int MainPosLines = 43;
constexpr int MainWindowHeight = 6495;

int screenHeightTwips()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return ui::toTwips(s ? s->availableGeometry().height() : 768);
}

} // namespace


void Kestrion::CheckPOS()
{
    // The folder's names, listed once: a file that none of them names in any
    // case is missing and needs no look of its own (a position file under a
    // profile's prefix that leads into another folder is looked for there).
    bool sameFolder = !PosPrefix.contains(u'/');
    QSet<QString> present;
    if (sameFolder) {
        if (DIR* dir = ::opendir(".")) {
            while (const dirent* e = ::readdir(dir))
                present.insert(QFile::decodeName(e->d_name).toCaseFolded());
            ::closedir(dir);
        } else {
            sameFolder = false;
        }
    }
    for (const CheckedFile& f : CheckedFiles) {
        const QString name = QString::fromLatin1(f.name);
        if (sameFolder && !present.contains((PosPrefix + name).toCaseFolded()))
            continue;
        posfile::Reader reader(name);
        if (!reader.exists())
            continue;
        try {
            for (int i = 0; i < f.lines; ++i)
                reader.text();
        } catch (const platform::RuntimeError& e) {
            ui::msgBox(QStringLiteral("Error 2 = '") + e.description() + QStringLiteral("'. File Name = ") + PosPrefix + name +
                       QStringLiteral(". You can delete this file. It will recreate itself."));
            return;
        }
    }
}

void Kestrion::DelPosStuff()
{
    int answer = ui::msgBox(QStringLiteral("Should I delete the position files. This will probably fix the problem but you "
                                           "will have to reposition your windows."),
                            ui::vbYesNo);
    if (answer != ui::vbYes) {
        PosDeletePending = kFalse;
        return;
    }
    // The batch file is kept for the operator's reference; the list is made
    // and the files deleted here, without a command interpreter.
    platform::writeFileAtomic(QStringLiteral("DelPos.bat"), QByteArrayLiteral("Dir /B *.Pos > DelPos.txt\r\n"));
    ui::PauseWithEvents(1);
    QStringList names;
    for (const QString& entry : QDir::current().entryList(QDir::Files))
        if (entry.endsWith(QLatin1String(".pos"), Qt::CaseInsensitive))
            names << entry;
    QByteArray list;
    for (const QString& n : names)
        list += platform::toFileText(n) + "\r\n";
    platform::writeFileAtomic(QStringLiteral("DelPos.txt"), list);
    ui::PauseWithEvents(1);

    QStringList listed;
    if (platform::readLines(QStringLiteral("DelPos.txt"), listed)) {
        for (const QString& name : listed) {
            // Only bare names of position files in this folder are deleted.
            if (name.isEmpty() || name.contains(u'/') || name == QLatin1String("..") ||
                !name.endsWith(QLatin1String(".pos"), Qt::CaseInsensitive))
                continue;
            QFile::remove(name);
            for (int pass = 0; pass < 100 && QFile::exists(name); ++pass)
                ui::DoEvents();
        }
    }
    PosDeletePending = kFalse;
}

void Kestrion::ReadPosFile()
{
    posfile::Reader reader(QStringLiteral("Kestrion.Pos"));
    if (!reader.exists())
        return;
    OpenMarks = PosMarks{};
    if (!reader.atEnd()) {
        try {
            double top = reader.number();
            setTop(conv::CLng(top < 1 ? 1 : top));
            double left = reader.number();
            setLeft(conv::CLng(left < 1 || left > posfile::screenWidthTwips() ? 1 : left));
        } catch (const platform::RuntimeError&) {
        }
        OpenMarks.linesRead = 2;
        for (int line = 3; line <= MainPosLines && !reader.atEnd(); ++line) {
            try {
                if (line >= 17 && line <= 38) {
                    QString text = reader.text();
                    if (line == 38)
                        SavedTab = text;
                    OpenMarks.value[line] = static_cast<int16_t>(std::clamp(conv::Val(text), -32768.0, 32767.0));
                } else {
                    int16_t v = reader.whole();
                    OpenMarks.value[line] = v;
                    switch (line) {
                    case 40: PgmInIndex = v; break;
                    case 41: VariRxIndex = v; break;
                    case 42: PgmOutIndex = v; break;
                    case 43: VariTxIndex = v; break;
                    default: break;
                    }
                }
            } catch (const platform::RuntimeError&) {
                // A bad line keeps its default.
            }
            OpenMarks.linesRead = line;
        }
        ApplyPosMarks(OpenMarks.linesRead == MainPosLines);
    }
    // Lines 44 and 45, after the marks, hold the size the operator gave the
    // window; a file written before them keeps the designed height.
    const posfile::WindowSize size = posfile::mainWindowSize(reader, {Width(), MainWindowHeight}, MainPosLines,
                                                             {posfile::screenWidthTwips(), screenHeightTwips()});
    setWidth(size.width);
    setHeight(size.height);
}

void Kestrion::WritePosFile()
{
    // A minimised window keeps its normal size on this window system, so the
    // minimised state itself is tested as well as the height.
    if (SecondInstance || Height() <= 600 || WindowState() == 1 || closingMinimised_)
        return;
    PosMarks marks = CollectPosMarks();
    QStringList lines;
    lines << posfile::singleText(Top()) << posfile::singleText(Left());
    for (int line = 3; line <= MainPosLines; ++line)
        lines << posfile::wholeText(marks.value[line]);
    lines << posfile::singleText(Width()) << posfile::singleText(Height());
    posfile::write(QStringLiteral("Kestrion.Pos"), lines);
}

void Kestrion::ApplyPosMarks(bool complete)
{
    // Line 16 goes into the stay-on-top box at once; its click handler runs.
    if (OpenMarks.linesRead >= 16)
        UseP[1]->setValue(OpenMarks.value[16]);
    if (!complete)
        return;
    // A page the window does not have leaves the page as it is.
    const double tab = conv::Val(SavedTab);
    if (tab >= 0 && tab < SSTab1->count())
        SSTab1->setCurrentIndex(static_cast<int>(tab));
    if (SSTab1->currentIndex() == 0)
        for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8, Command10,
                               Command27})
            b->setVisible(true);
}

Kestrion::PosMarks Kestrion::CollectPosMarks() const
{
    auto open = [](bool v) -> int16_t { return v ? 1 : 0; };
    auto flag = [](int16_t v) -> int16_t { return v != 0 ? 1 : 0; };
    PosMarks m;
    m.value[3] = open(Module::IsFormVisible<RIGform>() &&
                      (conv::Val(CCount->text()) > 0 || !ContestCombo->Text().toUpper().contains(QLatin1String("SSTV"))));
    m.value[4] = open(Module::IsFormVisible<LDisplay>());
    m.value[5] = open(Module::IsFormVisible<PartialF>());
    m.value[6] = open(Module::IsFormVisible<AddressF>());
    m.value[7] = open(Module::IsFormVisible<CommForm>());
    m.value[8] = open(Module::IsFormVisible<AntContF>());
    m.value[9] = open(Module::IsFormVisible<InpScreen>());
    m.value[10] = 0;
    m.value[11] = open(Module::IsFormVisible<QVKVARIF>());
    m.value[12] = flag(SSTVWindowActive);
    m.value[13] = flag(SpeechFormShown);
    m.value[14] = flag(SpeechWindowShown);
    m.value[15] = 0;
    m.value[16] = static_cast<int16_t>(UseP[1]->Value());
    m.value[17] = open(Module::IsFormVisible<SpotF>());
    m.value[18] = flag(USAMapOpen);
    m.value[19] = flag(WorldMapOpen);
    m.value[20] = open(Module::IsFormVisible<DXDisp10>());
    m.value[21] = open(Module::IsFormVisible<DXDisp15>());
    m.value[22] = open(Module::IsFormVisible<DXDisp160>());
    m.value[23] = open(Module::IsFormVisible<DXDisp17>());
    m.value[24] = open(Module::IsFormVisible<DXDisp20>());
    m.value[25] = open(Module::IsFormVisible<DXDisp30>());
    m.value[26] = open(Module::IsFormVisible<DXDisp40>());
    m.value[27] = open(Module::IsFormVisible<DXDisp6>());
    m.value[28] = open(Module::IsFormVisible<DXDisp80>());
    m.value[29] = flag(RateWindowShown);
    m.value[30] = open(Module::IsFormVisible<Phrases>());
    m.value[31] = open(Module::IsFormVisible<ShowSpotsF>());
    m.value[32] = flag(USAMap1Open);
    m.value[33] = flag(Rate2WindowShown);
    m.value[34] = open(Module::IsFormVisible<Stats>());
    m.value[35] = open(Module::IsFormVisible<MultipliersF>());
    m.value[36] = open(Module::IsFormVisible<commformxx>());
    m.value[37] = open(Module::IsFormVisible<LCALL>());
    m.value[38] = static_cast<int16_t>(SSTab1->currentIndex());
    m.value[39] = open(Module::IsFormVisible<AutoADIFImport>());
    m.value[40] = PgmInIndex;
    m.value[41] = VariRxIndex;
    m.value[42] = PgmOutIndex;
    m.value[43] = VariTxIndex;
    m.linesRead = 43;
    return m;
}
