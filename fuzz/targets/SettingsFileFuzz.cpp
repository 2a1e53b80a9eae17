// The settings file KESTRION.INI and its rewrite. The input is the file:
// the main window reads it through its key table and writes it back through
// its line rules, the spot settings reader and the plain reader take their
// keys from it, the key index finds exactly the keys that a search for each
// key finds, and a rewrite through line rules replaces and drops just the
// lines that hold their keys, keeps every other line as it was and appends
// what was not met; so does the SSTV overlay editor's rewrite.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/Kestrion.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationDefaults.h"
#include "modes/OverlayRules.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

// Keys of the program's readers, short ones and ones that end another key
// among them.
const QStringList& programKeys()
{
    static const QStringList keys{
        QStringLiteral("CALL="),     QStringLiteral("MYCALL="),       QStringLiteral("ANTENNA="),
        QStringLiteral("ANTENNAHEIGHT="), QStringLiteral("INVERT="),  QStringLiteral("DIRECTINVERT="),
        QStringLiteral("SPOTPATH="), QStringLiteral("AUTODELSPOTS="), QStringLiteral("USEDATABASE="),
        QStringLiteral("REFRESHTIME="), QStringLiteral("CW="),        QStringLiteral("DDE"),
        QStringLiteral("WINKEY1="),  QStringLiteral("KYMODX="),       QStringLiteral("FT2000RCPASS="),
        QStringLiteral("VISUALLY IMPARED="),
    };
    return keys;
}

// Keys made from the input's own lines: the upper-cased text up to each
// line's first "=", and its tail without the first character.
QStringList keysOf(const std::vector<settings::Line>& lines)
{
    QStringList keys;
    for (const settings::Line& l : lines) {
        if (keys.size() >= 32)
            break;
        const qsizetype eq = l.upper.indexOf(u'=');
        if (eq < 0 || eq > 40)
            continue;
        keys << l.upper.left(eq + 1);
        if (eq >= 1)
            keys << l.upper.mid(1, eq);
    }
    keys.removeDuplicates();
    keys.removeAll(QString());
    return keys;
}

void checkKeyIndex(const std::vector<settings::Line>& lines, const QStringList& keys)
{
    const settings::KeyIndex index(keys);
    std::vector<int> found;
    for (const settings::Line& l : lines) {
        index.find(l.upper, found);
        std::vector<int> searched;
        for (qsizetype k = 0; k < keys.size(); ++k)
            if (l.upper.contains(keys[k]))
                searched.push_back(static_cast<int>(k));
        FUZZ_CHECK(found == searched, l.upper);
    }
}

// The rewrite with three rules: a key taken from the input marked as met,
// ANTENNA= replaced, REFRESHTIME= dropped; each key appended when no line held it.
void checkRewrite(const std::vector<settings::Line>& before, const QString& inputKey)
{
    const QString replaced = QStringLiteral("ANTENNA=");
    const QString dropped = QStringLiteral("REFRESHTIME=");
    std::vector<settings::LineRule> rules;
    if (!inputKey.isEmpty()) {
        settings::LineRule mark;
        mark.key = inputKey;
        mark.met = QStringLiteral("INPUT");
        rules.push_back(mark);
    }
    settings::LineRule replace;
    replace.key = replaced;
    replace.met = replaced;
    replace.replace = [&](const QString&) { return replaced + QStringLiteral("NEW"); };
    rules.push_back(replace);
    settings::LineRule drop;
    drop.key = dropped;
    drop.met = dropped;
    drop.drop = true;
    rules.push_back(drop);
    std::vector<settings::AppendLine> appends{
        {replaced, [&] { return replaced + QStringLiteral("ADDED"); }},
        {dropped, [&] { return dropped + QStringLiteral("ADDED"); }},
        {QString(), [] { return QStringLiteral("LAST=1"); }},
    };
    if (!inputKey.isEmpty())
        appends.insert(appends.begin(), {QStringLiteral("INPUT"), [] { return QStringLiteral("INPUTKEY=MISSING"); }});
    FUZZ_CHECK(settings::SettingsRewrite(Kestrion::IniPath, rules, appends));

    QStringList expected;
    bool inputMet = false, replacedMet = false, droppedMet = false;
    for (const settings::Line& l : before) {
        if (!inputKey.isEmpty() && settings::containsKey(l.upper, inputKey))
            inputMet = true;
        if (settings::containsKey(l.upper, replaced)) {
            replacedMet = true;
            expected << replaced + QStringLiteral("NEW");
        } else if (settings::containsKey(l.upper, dropped)) {
            droppedMet = true;
        } else {
            expected << l.text;
        }
    }
    if (!inputKey.isEmpty() && !inputMet)
        expected << QStringLiteral("INPUTKEY=MISSING");
    if (!replacedMet)
        expected << replaced + QStringLiteral("ADDED");
    if (!droppedMet)
        expected << dropped + QStringLiteral("ADDED");
    expected << QStringLiteral("LAST=1");

    std::vector<settings::Line> after;
    FUZZ_CHECK(settings::readFile(Kestrion::IniPath, after));
    QStringList got;
    for (const settings::Line& l : after)
        got << l.text;
    FUZZ_CHECK(got == expected, got.join(u'|') + QStringLiteral(" != ") + expected.join(u'|'));
}

// The overlay editor's rewrite: a line holding one of its twelve keys
// becomes the line of the first key it holds in the editor's order, every
// other line stays, and each key not met is appended once, in its order.
void checkOverlayRewrite(const std::vector<settings::Line>& before)
{
    overlay::EditorState state;
    state.font1 = state.font2 = QStringLiteral("Arial");
    state.size1 = 12;
    state.size2 = 20.25;
    state.top1 = 3240;
    state.colour2 = -5;
    state.image = QStringLiteral("me.jpg");
    std::vector<settings::LineRule> rules;
    std::vector<settings::AppendLine> appends;
    overlay::rewriteRules(state, rules, appends);
    QStringList expected;
    QSet<QString> met;
    for (const settings::Line& l : before) {
        QString line = l.text;
        QString upper;
        for (const QString& key : overlay::rewriteOrder()) {
            settings::upperInto(line, upper);
            if (settings::containsKey(upper, key)) {
                line = overlay::settingsLine(key, state, false);
                met << key;
            }
        }
        expected << line;
    }
    for (const QString& key : overlay::appendOrder())
        if (!met.contains(key))
            expected << overlay::settingsLine(key, state, true);
    FUZZ_CHECK(settings::SettingsRewrite(Kestrion::IniPath, rules, appends));
    std::vector<settings::Line> after;
    FUZZ_CHECK(settings::readFile(Kestrion::IniPath, after));
    QStringList got;
    for (const settings::Line& l : after)
        got << l.text;
    FUZZ_CHECK(got == expected, got.join(u'|') + QStringLiteral(" != ") + expected.join(u'|'));
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_settings_file");
    // The file is read as it stands; a rewrite of one still holding a line
    // break in the middle of a line would write it back as two lines.
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    fuzz::writeFile(Kestrion::IniPath, bytes);

    // The main window's reader and the spot settings reader. A log named
    // that cannot be found gives way to the blank log (its marker file is
    // there); should the program end all the same, the next input gets a
    // main window of its own.
    static QPointer<Kestrion> window;
    if (!window) {
        fuzz::writeFile(QStringLiteral("Blankxxxx.lg"), {});
        window = new Kestrion;
    }
    window->Initialize(QStringLiteral("SPEED"));
    if (ShuttingDown || Kestrion::ProgramEnded) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShuttingDown = kFalse;
        ProgramClosing = kFalse;
        Kestrion::ProgramEnded = false;
    }
    stationdefaults::readSpotSettings(Kestrion::IniPath);
    // The main window's own rewrite, with its line rules, of what it read.
    if (window)
        window->SaveInit(QString());
    fuzz::writeFile(Kestrion::IniPath, bytes);

    const settings::Reader reader(Kestrion::IniPath);
    FUZZ_CHECK(reader.ok());
    QString upper;
    for (const settings::Line& l : reader.lines()) {
        FUZZ_CHECK(l.upper.size() == l.text.size());
        settings::upperInto(l.text, upper);
        FUZZ_CHECK(upper.size() == l.text.size());
    }
    QStringList keys = programKeys() + keysOf(reader.lines());
    keys.removeDuplicates();
    for (const QString& key : keys)
        if (const auto value = reader.last(key))
            FUZZ_CHECK(value->size() <= 255);
    checkKeyIndex(reader.lines(), keys);
    const QStringList inputKeys = keysOf(reader.lines());
    checkRewrite(reader.lines(), inputKeys.isEmpty() ? QString() : inputKeys.first());
    fuzz::writeFile(Kestrion::IniPath, bytes);
    checkOverlayRewrite(settings::Reader(Kestrion::IniPath).lines());
    QFile::remove(Kestrion::IniPath);
    return 0;
}
