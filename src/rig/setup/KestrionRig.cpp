// The main window's start-up keys: read again at the first activation, after
// the station defaults are saved and before a launcher starts, so that every
// reader sees the file as it stands.
#include "cluster/ClusterState.h"
#include "core/Kestrion.h"
#include "core/Launchers.h"
#include "core/startup/StartupKeys.h"
#include "core/startup/StationSettings.h"
#include "platform/Files.h"
#include "platform/db/Database.h"
#include "rig/setup/PortConfig.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// A file search with the text as its pattern: a folder written with its
// trailing separator matches when it holds a file; any other text when it
// names a file.
bool anyFile(const QString& pattern)
{
    QString p = pattern;
    if (!p.isEmpty() && isSeparator(p.back())) {
        p.chop(1);
        const QDir dir(p.isEmpty() ? QStringLiteral("/") : p);
        return dir.exists() && !dir.entryList(QDir::Files).isEmpty();
    }
    return QFileInfo(platform::resolveCase(p)).isFile();
}

} // namespace

void Kestrion::InitRig(QString& text)
{
    (void)text;
    QFile file(platform::resolveCase(IniPath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    file.close();

    startkeys::Keys k;
    k.emulatedRigPort = EmulatedRigPortNumber;
    k.connectTimeout = ConnectTimeout;
    k.spotPath = SpotPath;
    k.notifyOutOfBand = NotifyOutOfBand;
    k.autoFillFromSpot = AutoFillFromSpot;
    k.autoDeleteWorkedSpots = AutoDeleteWorkedSpots;
    k.updateSkimmerOnClick = UpdateSkimmerOnClick;
    k.rigFollowsSkimmer = RigFollowsSkimmer;
    k.skimmerHeader = SkimmerHeader;
    k.keyerInvert = KeyerInvert;
    k.gmt = ::GMT;
    k.appPath = AppPath;
    k.appTitle = AppTitle;
    k.propMarker = PropMarker;

    startkeys::SpotCheck spot;
    spot.currentFolder = QDir::currentPath() + QLatin1Char('/');
    spot.anyFile = anyFile;
    spot.fileExists = [](const QString& path) { return QFileInfo(platform::resolveCase(path)).isFile(); };
    spot.askFolder = [](const QString& prompt) -> std::optional<QString> { return ui::inputBox(prompt); };
    spot.askCopy = [](const QString& question) { return ui::msgBox(question, ui::vbYesNo) == ui::vbYes; };
    spot.copyDatabase = [&spot](const QString& folder) {
        // A copy through the database engine: no command line is built from
        // the folder's name, every stored spot is in it, and the file is never
        // opened past the engine (which would drop its locks).
        try {
            platform::Database::copyInto(platform::resolveCase(spot.currentFolder + QStringLiteral("DXSPOT.MDB")),
                                         folder + QStringLiteral("DXSPOT.MDB"));
        } catch (const platform::RuntimeError&) {
            // Reported by the check of the folder that follows.
        }
    };

    const startkeys::End end = startkeys::read(lines, k, {VScroll2->Min(), VScroll2->Max()},
                                               {VScroll4->Min(), VScroll4->Max()}, spot);
    EmulatedRigPortNumber = k.emulatedRigPort;
    ConnectTimeout = k.connectTimeout;
    SpotPath = k.spotPath;
    NotifyOutOfBand = k.notifyOutOfBand;
    AutoFillFromSpot = k.autoFillFromSpot;
    AutoDeleteWorkedSpots = k.autoDeleteWorkedSpots;
    UpdateSkimmerOnClick = k.updateSkimmerOnClick;
    RigFollowsSkimmer = k.rigFollowsSkimmer;
    SkimmerHeader = k.skimmerHeader;
    KeyerInvert = k.keyerInvert;
    ::GMT = k.gmt;
    AppPath = k.appPath;
    AppTitle = k.appTitle;
    PropMarker = k.propMarker;
    // The CW speed and the character gap the file keeps are the ones a run
    // starts with. A later reading (after the station set-up is saved, before
    // a program is started from the menu) leaves the speed and the gap the
    // operator works with, which the file gets when the program closes.
    if (!keyerTimingRead_) {
        keyerTimingRead_ = true;
        if (k.cwSpeed)
            VScroll2->setValue(*k.cwSpeed);
        if (k.cwGap)
            VScroll4->setValue(*k.cwGap);
        RememberSettingsRead(lines, true);
    }
    for (size_t n = 1; n <= 9; ++n)
        if (k.titleRead[n] && funf[n])
            funf[n]->setText(QString::number(n) + QStringLiteral(" - ") + AppTitle[n]);
    if (end == startkeys::End::Exit)
        ui::unload(this);
}
