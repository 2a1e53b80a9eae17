// The voice-command phrase handling, for phrases the recogniser hears and
// phrases an operator types. The input is a phrase, then rows of the phrase
// table (phrase, type, action and parent separated by tabs). The phrase is
// normalised and cleaned up as the result handling does, looked up by its
// key, and the built-in mouse commands and the action of the first row are
// carried out on a desktop that records them. The handling catches the
// program's errors; the work it does stays in proportion to the phrase.
// The rows' phrases are also made into their spoken forms, as the grammar is
// made from the table, and the phrase is mapped back to the row it sounds
// like.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/Desktop.h"
#include "platform/Errors.h"
#include "speech/SpokenPhrases.h"
#include "speech/VoiceActions.h"
#include "speech/VoiceCommand.h"

namespace {

class Recorder : public voicecmd::VoiceDesktop
{
public:
    void leftclick(const QString&) override { ++calls; }
    QPoint cursorPos() override { return {100, 100}; }
    void moveCursor(int, int) override { ++calls; }
    void setWindow(int, int) override { ++calls; }
    void sendKeys(const QString& keys, bool) override
    {
        ++calls;
        bool ok = false;
        platform::Desktop::parseKeyNotation(keys, &ok);
    }
    void pause(double seconds) override
    {
        FUZZ_CHECK(seconds > 0 && seconds < 30);
        ++calls;
    }
    void quit() override { ++calls; }
    bool activateWindow(const QString&) override
    {
        ++calls;
        return false;
    }
    qint64 startProgram(const QString&, const QStringList&) override
    {
        ++calls;
        return 0;
    }
    qsizetype calls = 0;
};

// A small pronouncing dictionary: "two" and "to" sound the same, as do
// "four" and "for"; single letters and the words of numbers are known, other
// words are not and get spelt.
QString pronounce(const QString& word)
{
    static const QHash<QString, QString> phones = [] {
        QHash<QString, QString> h = {
            {QStringLiteral("function"), QStringLiteral("F AH NG K SH AH N")},
            {QStringLiteral("two"), QStringLiteral("T UW")},
            {QStringLiteral("to"), QStringLiteral("T UW")},
            {QStringLiteral("four"), QStringLiteral("F AO R")},
            {QStringLiteral("for"), QStringLiteral("F AO R")},
            {QStringLiteral("keyer"), QStringLiteral("K IY ER")},
        };
        for (const char* w :
             {"zero", "one", "three", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve", "thirteen",
              "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty", "thirty", "forty",
              "fifty", "sixty", "seventy", "eighty", "ninety", "hundred", "thousand", "million", "billion"})
            h.insert(QLatin1String(w), QLatin1String(w).toString().toUpper());
        return h;
    }();
    if (const auto it = phones.find(word); it != phones.end())
        return *it;
    return word.size() == 1 ? word.toUpper() : QString();
}

// The grammar made from the rows' phrases, and the phrase heard mapped back.
void checkSpoken(const QString& heard, const QList<voicecmd::PhraseEntry>& rows)
{
    QStringList phrases;
    for (const voicecmd::PhraseEntry& row : rows)
        phrases << row.wordPhrase;
    const voicecmd::SpokenPhrases spoken(phrases, pronounce);
    // A command that takes a value adds one alternative ending in its value's rule.
    qsizetype valued = 0;
    for (const QString& alternative : spoken.alternatives()) {
        FUZZ_CHECK(!alternative.isEmpty() && alternative == alternative.toLower(), alternative);
        if (alternative.endsWith(u'>'))
            ++valued;
    }
    FUZZ_CHECK(spoken.alternatives().size() - valued + spoken.unheard().size() <= phrases.size());
    FUZZ_CHECK(valued <= static_cast<qsizetype>(spoken.valueRules().size()) * 4);
    const QString phrase = spoken.phraseFor(heard, pronounce);
    // Heard with a value: the command's phrase, a blank and the value.
    bool withValue = false;
    for (const QString& p : phrases)
        withValue = withValue || (valued > 0 && phrase.size() > p.size() + 1 && phrase.startsWith(p + u' '));
    FUZZ_CHECK(phrase == heard || phrases.contains(phrase) || withValue, phrase);
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_voice_phrase");
    fuzz::Input in(data, size);
    QString heard = fuzz::text8(in.line());
    const QList<voicecmd::PhraseEntry> rows = voicecmd::parsePhraseRows(fuzz::text8(in.rest()));
    checkSpoken(heard, rows);
    Recorder desktop;
    try {
        // Normalised, then cleaned up until no rule fits; each clean-up
        // makes the text shorter.
        for (;;) {
            QString param;
            heard = voicecmd::normalise(heard, param);
            FUZZ_CHECK(param.size() <= 1255);
            const qsizetype before = heard.size();
            if (!voicecmd::cleanUpOnce(heard))
                break;
            FUZZ_CHECK(heard.size() < before);
        }
        voicecmd::isYesWord(heard);
        voicecmd::isNoWord(heard);
        const QString key = voicecmd::lookupKey(heard);
        FUZZ_CHECK(key.size() <= heard.size() + 16);
        voicecmd::portDigit(heard);
        const voicecmd::PhraseEntry row = rows.isEmpty() ? voicecmd::PhraseEntry{} : rows.first();
        if (!voicecmd::mouseVoiceCommand(heard, row.wordPhrase, desktop))
            voicecmd::playActionMacro(row.action, desktop);
    } catch (const platform::RuntimeError&) {
        // The result handling passes over the program's errors.
    }
    FUZZ_CHECK(desktop.calls <= 1100 + static_cast<qsizetype>(size), QString::number(desktop.calls));
    return 0;
}
