// The speech window's files: its settings in VIC.INI, the pronunciation list
// Speech.lst (read at load, written by the list editor's Save) and the text
// file the operator opens to be spoken.
#include "speech/TTSSetup.h"

#include "core/Kestrion.h"
#include "core/startup/SettingsFile.h"
#include "speech/DebugForm.h"
#include "speech/SpeechWordList.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <optional>

namespace {

const QString kWordListFile = QStringLiteral("Speech.lst");
const QString kSettingsFile = QStringLiteral("VIC.INI");

// A number setting of VIC.INI as a whole number; nothing for a value that
// does not fit.
std::optional<int> wholeNumber(const QString& value)
{
    try {
        return conv::CInt(conv::Val(value));
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace

void TTSSetup::LoadDat()
{
    WordList.clear();
    QStringList lines;
    if (platform::readLines(kWordListFile, lines)) {
        for (const QString& line : lines)
            WordList += line + u'|';
        while (WordList.endsWith(u'|'))
            WordList.chop(1);
    }

    std::vector<settings::Line> settingsLines;
    if (!settings::readFile(kSettingsFile, settingsLines))
        return;
    // A key counts anywhere in the upper-cased line; its value starts at the
    // fixed place behind the key and its "=". A value that cannot be applied
    // is passed over.
    auto valueFor = [](const settings::Line& line, const char* key) -> std::optional<QString> {
        const QString k = QLatin1String(key);
        if (!line.upper.contains(k))
            return std::nullopt;
        return line.upper.mid(k.size() + 1, 255);
    };
    auto applyCheck = [](ui::CheckBox* box, const QString& value) {
        if (auto n = wholeNumber(value); n && *n >= 0 && *n <= 2)
            box->setValue(*n);
    };
    auto applySlider = [](QSlider* slider, const QString& value) {
        if (auto n = wholeNumber(value); n && *n >= slider->minimum() && *n <= slider->maximum())
            setSliderQuietly(slider, *n);
    };
    for (const settings::Line& line : settingsLines) {
        if (auto v = valueFor(line, "VOICECB")) {
            if (auto n = wholeNumber(*v); n && *n >= -1 && *n < VoiceCB->ListCount())
                VoiceCB->setListIndex(*n);
        }
        if (auto v = valueFor(line, "CLEARIT"))
            applyCheck(ClearIt, *v);
        if (auto v = valueFor(line, "CHKCONFIRM"))
            applyCheck(ui::form<DebugForm>()->ConfirmationCB, *v);
        if (auto v = valueFor(line, "RATESLDR"))
            applySlider(RateSldr, *v);
        if (auto v = valueFor(line, "VOLUMESLDR"))
            applySlider(VolumeSldr, *v);
        if (auto v = valueFor(line, "CHKCLIPBOARD"))
            applyCheck(ChkClipboard, *v);
        if (auto v = valueFor(line, "EXECUTING"))
            ui::form<DebugForm>()->Executing->setText(*v);
        if (auto v = valueFor(line, "SAYTEXT"))
            ui::form<DebugForm>()->SayText->setText(*v);
        if (auto v = valueFor(line, "SAYAGAIN"))
            ui::form<DebugForm>()->SayAgain->setText(*v);
        if (auto v = valueFor(line, "DIDYOUSAY"))
            ui::form<DebugForm>()->DidYouSay->setText(*v);
        if (auto v = valueFor(line, "EXECANOUNCE"))
            applyCheck(ui::form<DebugForm>()->ExecutingCB, *v);
        if (auto v = valueFor(line, "NOTFOUND"))
            applyCheck(ui::form<DebugForm>()->NotFoundCB, *v);
        if (auto v = valueFor(line, "TTSLEFT")) {
            if (auto n = wholeNumber(*v); n && *n >= 0)
                setLeft(*n);
        }
        if (auto v = valueFor(line, "TTSTOP")) {
            if (auto n = wholeNumber(*v); n && *n >= 0)
                setTop(*n);
        }
    }
}

void TTSSetup::SaveDat()
{
    // The main window's menu item "Text to Speech" loses its check mark.
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        if (auto* item = k->findChild<QAction*>(QStringLiteral("TxtToSpeech")))
            item->setChecked(false);

    DebugForm* d = ui::form<DebugForm>();
    auto number = [](int v) { return conv::Str(v); };
    QStringList lines;
    lines << QStringLiteral("VOICECB=") + number(VoiceCB->ListIndex())
          << QStringLiteral("FORMATCB=") + number(FormatCB->ListIndex())
          << QStringLiteral("AUDIOOUTPUTCB=") + number(AudioOutputCB->ListIndex())
          << QStringLiteral("CHKCONFIRM=") + number(d->ConfirmationCB->Value())
          << QStringLiteral("RATESLDR=") + number(RateSldr->value())
          << QStringLiteral("VOLUMESLDR=") + number(VolumeSldr->value())
          << QStringLiteral("CHKCLIPBOARD=") + number(ChkClipboard->Value())
          << QStringLiteral("EXECUTING=") + d->Executing->text()
          << QStringLiteral("SAYTEXT=") + d->SayText->text()
          << QStringLiteral("SAYAGAIN=") + d->SayAgain->text()
          << QStringLiteral("DIDYOUSAY=") + d->DidYouSay->text()
          << QStringLiteral("CLEARIT=") + number(ClearIt->Value())
          << QStringLiteral("EXECANOUNCE=") + number(d->ExecutingCB->Value())
          << QStringLiteral("NOTFOUND=") + number(d->NotFoundCB->Value())
          << QStringLiteral("TTSLEFT=") + number(Left())
          << QStringLiteral("TTSTOP=") + number(Top());
    QString error;
    if (!platform::writeFileAtomic(platform::resolveCase(kSettingsFile), platform::toFileText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), &error))
        ui::msgBox(QStringLiteral("Error 59 ") + error);
}

// ---------------------------------------------------------------------------
// The list editor's Save

void TTSSetup::Command6_Click()
{
    setWidth(NarrowWidth);
    QString text = TalkBox->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    QString error;
    if (!platform::writeFileAtomic(platform::resolveCase(kWordListFile), platform::toFileText(text + QStringLiteral("\r\n")), &error)) {
        ui::msgBox(QStringLiteral("Error 60 ") + error);
        return;
    }
    WordList = speech::WordListFromEditor(TalkBox->toPlainText());
    TalkBox->clear();
}

// ---------------------------------------------------------------------------
// A text file to speak

QString TTSSetup::GetDirectory()
{
    // The speech platform here ships no sample folder to start the file
    // dialog in.
    return QString();
}

void TTSSetup::menuFileOpenText_Click()
{
    if (!menuFileOpenText->isEnabled())
        return;
    const QString path = ui::openFileDialog(QStringLiteral("Open a Text File"), GetDirectory(),
                                            QStringLiteral("Text, XML Files (*.txt *.xml);;All Files (*.*)"));
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    MainTxtBox->setPlainText(QString::fromLocal8Bit(f.readAll()));
}
