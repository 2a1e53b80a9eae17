// Window position files. The input is a position file, read the way each
// reader reads it: line by line as the start-up check does, by placement
// rule A, and by the load of the main window, the entry screen, the voice
// keyer, the phrases window, the SSTV window and its overlay editor's presets (PictureF.POS), the short-wave list, the digital-mode window and the modem set-up (MMVARI.POS), the keyer window (KeyScreen.pos, whose close writes back Left, Top and the twelve texts) and the spectrum window (SpecDisplay.pos, whose
// settings written after a read read back to the same file). A value that does not fit raises the
// program's error, which every reader catches; nothing else may escape.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/Kestrion.h"
#include "core/startup/PosFile.h"
#include "dialogs/DialogsState.h"
#include "dialogs/KeyScreen.h"
#include "dialogs/MMVariSet.h"
#include "modes/digital/DigitalOptions.h"
#include "platform/Files.h"
#include "dialogs/SWDataF.h"
#include "entry/InpScreen.h"
#include "modes/ModeWindows.h"
#include "modes/SpecCapture.h"
#include "modes/SpecDisplay.h"
#include "modes/SstvWindow.h"
#include "platform/Errors.h"
#include "sending/Phrases.h"
#include "sending/VoiceKey.h"

#include <QFile>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_pos_file");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    for (const char* name : {"Test.Pos", "Kestrion.Pos", "InpScreen.pos", "VoiceKey.Pos", "Phrases.Pos", "SpecDisplay.pos",
                             "QVKSSTVF.POS", "SWDataF.Pos", "PictureF.POS", "MMVARI.POS", "KeyScreen.pos"})
        fuzz::writeFile(QString::fromLatin1(name), bytes);

    // Line by line, every form of value.
    posfile::Reader reader(QStringLiteral("Test.Pos"));
    FUZZ_CHECK(reader.exists());
    for (int kind = 0; !reader.atEnd(); kind = (kind + 1) % 3) {
        try {
            if (kind == 0)
                reader.text();
            else if (kind == 1)
                reader.number();
            else
                reader.whole();
        } catch (const platform::RuntimeError& e) {
            FUZZ_CHECK(e.number() == platform::err::Overflow, e.description());
        }
    }
    try {
        reader.text();
        FUZZ_CHECK(!"a read past the end raises its error");
    } catch (const platform::RuntimeError& e) {
        FUZZ_CHECK(e.number() == platform::err::InputPastEnd);
    }

    static ui::Form* form = new ui::Form;
    posfile::Reader ruleA(QStringLiteral("Test.Pos"));
    FUZZ_CHECK(posfile::placeByRuleA(*form, ruleA) == (ruleA.lineCount() > 0));

    static Kestrion* main = new Kestrion;
    main->ReadPosFile();
    static InpScreen* entry = new InpScreen;
    entry->Form_Load();
    static VoiceKey* voiceKey = new VoiceKey;
    voiceKey->Form_Load();
    static Phrases* phrases = new Phrases;
    phrases->Form_Load();
    // the SSTV window's reading alone: its load would start the modem
    static QVKSSTVF* sstvWindow = new QVKSSTVF;
    sstvWindow->readPositionFile();
    for (const QString& p : QVKSSTVF::PicPath)
        FUZZ_CHECK(p.isEmpty() || QFile::exists(p));
    // The overlay editor's presets: what its save writes after a read reads
    // back to the same file.
    static PictureF* editor = new PictureF;
    auto presets = [] {
        QFile f(QStringLiteral("PictureF.POS"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    editor->Form_Load();
    if (editor->SaveAll()) {
        const QByteArray saved = presets();
        FUZZ_CHECK(saved.count('\n') == 72);
        editor->Form_Load();
        FUZZ_CHECK(editor->SaveAll());
        FUZZ_CHECK(presets() == saved, QString::fromLatin1(saved));
    }
    static SWDataF* shortWave = new SWDataF;
    shortWave->Form_Load();
    // The digital-mode window applies what it can of its options file; what
    // it writes back is always the whole file, its port lines led by their keys.
    static QVKVARIF* digital = new QVKVARIF;
    digital->ReadOptions();
    const QStringList options = digital->OptionLines();
    FUZZ_CHECK(options.size() == 75);
    FUZZ_CHECK(options[31].startsWith(QLatin1String("MMVARIPORT=")) && options[32].startsWith(QLatin1String("MMVARIOUTPUT=")));

    // The modem set-up reads its four lines; what it writes back keeps every
    // line of the file and holds each of its keys.
    {
        QStringList lines;
        platform::readLines(QStringLiteral("MMVARI.POS"), lines);
        const mmvariset::Read read = mmvariset::readLines(lines);
        FUZZ_CHECK(!read.port || read.port->size() <= 20);
        const QStringList rewritten = mmvariset::rewriteLines(lines, {read.port.value_or(QStringLiteral("NONE")), true, false, true});
        FUZZ_CHECK(rewritten.size() >= lines.size() && rewritten.size() <= lines.size() + 4);
        for (const QString& key : {digitalopts::kPortKey, digitalopts::kOutputKey, digitalopts::kInvertKey, digitalopts::kExclusiveKey})
            FUZZ_CHECK(rewritten.join(u'\n').contains(key));
    }
    // The keyer window takes its place and texts; its close writes Left, Top
    // and the twelve texts.
    for (auto& t : KeyerTexts)
        t.clear();
    static KeyScreen* keyer = new KeyScreen;
    keyer->Form_Load();
    int cancel = 0;
    keyer->Form_Unload(cancel);
    {
        QStringList written;
        FUZZ_CHECK(platform::readLines(QStringLiteral("KeyScreen.pos"), written));
        FUZZ_CHECK(written.size() == 14, QString::number(written.size()));
    }

    // The spectrum window applies what it can; what it writes then reads back
    // to the same file.
    static SpecDisplay* spectrum = [] {
        auto* s = new SpecDisplay;
        s->Form_Load();
        return s;
    }();
    auto written = [] {
        QFile f(QStringLiteral("SpecDisplay.pos"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    spectrum->LoadItVV();
    spectrum->WriteSettings();
    const QByteArray first = written();
    spectrum->LoadItVV();
    spectrum->WriteSettings();
    FUZZ_CHECK(written() == first, QString::fromLatin1(first));
    Module3::StopCapture();
    return 0;
}
