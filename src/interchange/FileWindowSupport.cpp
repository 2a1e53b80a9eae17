#include "interchange/FileWindowSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/db/PostgresAddress.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QFileInfo>

namespace filewindow {

QString spelledFileName(const QString& name)
{
    static const char* const digits[] = {"zero,", "one,", "two,", "three,", "four,",
                                         "five,", "six,", "seven,", "eight,", "nine,"};
    QString out;
    for (const QChar c : name) {
        if (c == u'.')
            out += QLatin1String("period,");
        else if (c >= u'0' && c <= u'9')
            out += QLatin1String(digits[c.unicode() - u'0']);
        else
            out += c;
        out += QLatin1Char(',');
    }
    return out;
}

QString outputPath(const QString& typed)
{
    const QString resolved = platform::resolveCase(typed);
    if (QFileInfo::exists(resolved))
        return resolved;
    const QFileInfo info(typed);
    const QString upper = info.fileName().toUpper();
    const qsizetype cut = typed.size() - info.fileName().size();
    return typed.left(cut) + upper;
}

QString nameFromLog(const QString& extension, const QString& fallback)
{
    const Kestrion* k = ui::ifLoaded<Kestrion>();
    const QString log = k ? k->UsingDataBase->text().trimmed() : QString();
    if (log.isEmpty() || platform::pg::isServerAddress(log))
        return fallback;
    // The folder may be written with either separator.
    const QString file = log.mid(std::max(log.lastIndexOf(u'/'), log.lastIndexOf(u'\\')) + 1);
    const QString base = file.left(file.indexOf(u'.') < 0 ? file.size() : file.indexOf(u'.')).trimmed();
    return base.isEmpty() ? fallback : base.toUpper() + extension;
}

bool confirmOverwrite(const QString& name)
{
    if (!platform::existsNoCase(name))
        return true;
    // A line break a reader says as a pause, never a raw carriage return.
    return ui::msgBox(name + QStringLiteral(" Exists.\nDo you want to continue? "), ui::vbYesNo | ui::vbDefaultButton2)
           == ui::vbYes;
}

void editFile(const QString& name)
{
    if (name.isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter a file name."));
        return;
    }
    if (!platform::existsNoCase(name)) {
        ui::msgBox(name + QStringLiteral(" does not exist"));
        return;
    }
    if (platform::Desktop::openInEditor(platform::resolveCase(name), TextEditorProgram) == 0)
        ui::msgBox(QStringLiteral("Could not open ") + name);
}

void refreshSharedLog()
{
    if (!MultiUserLog)
        return;
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (!k)
        return;
    const int shown = k->SSTab1->currentIndex();
    k->SSTab1->setCurrentIndex(4);
    k->SSTab1->setCurrentIndex(shown);
}

} // namespace filewindow
