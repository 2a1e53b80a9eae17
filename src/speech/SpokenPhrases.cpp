#include "speech/SpokenPhrases.h"

#include <QRegularExpression>

namespace voicecmd {

namespace {

const char* const Ones[] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                            "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                            "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
const char* const Tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Said digit by digit beyond this many digits.
constexpr qsizetype MaxSaidAsNumber = 12;

QString word(const char* w) { return QString::fromLatin1(w); }

// 1 to 999.
void addBelowThousand(int n, QStringList& out)
{
    if (n >= 100) {
        out << word(Ones[n / 100]) << QStringLiteral("hundred");
        n %= 100;
    }
    if (n >= 20) {
        out << word(Tens[n / 10]);
        n %= 10;
    }
    if (n > 0)
        out << word(Ones[n]);
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isLetter(QChar c) { return c >= u'a' && c <= u'z'; }

// A token said as the dictionary has it: letters, and apostrophes inside a
// word ("don't"); never one of the decoder's silence or noise marks.
bool isWordText(const QString& token)
{
    static const QRegularExpression re(QStringLiteral("^[a-z][a-z']*$"));
    return re.match(token).hasMatch();
}

// The phones of a whole spoken form: the decoder hears phones, not word
// boundaries, so two forms with the same phones sound the same.
QString soundOf(const QString& spoken, const Pronouncer& pronounce)
{
    QStringList phones;
    for (const QString& w : spoken.split(u' ', Qt::SkipEmptyParts)) {
        const QString p = pronounce(w);
        phones << (p.isEmpty() ? w : p);
    }
    return phones.join(u' ');
}

// The commands that take a value after their words.
const struct
{
    const char* phrase;
    ValueKind kind;
} ValueTakingCommands[] = {
    {"SET FREQUENCY", ValueKind::Number},
    {"SET SPEED", ValueKind::Number},
    {"PORT", ValueKind::Number},
    {"SEND", ValueKind::Text},
};

// The phonetic alphabet, "alpha" to "zulu"; each word stands for its first letter.
const char* const Phonetics[] = {"alpha",  "bravo",   "charlie", "delta",   "echo",   "foxtrot", "golf",
                                 "hotel",  "india",   "juliet",  "kilo",    "lima",   "mike",    "november",
                                 "oscar",  "papa",    "quebec",  "romeo",   "sierra", "tango",   "uniform",
                                 "victor", "whiskey", "x-ray",   "yankee",  "zulu"};

int onesValue(const QString& w)
{
    for (int i = 0; i < 20; ++i)
        if (w == QLatin1String(Ones[i]))
            return i;
    return -1;
}

} // namespace

const QStringList& valueWords(ValueKind kind)
{
    static const QStringList number = [] {
        QStringList w;
        for (int i = 0; i < 10; ++i)
            w << word(Ones[i]);
        w << QStringLiteral("point");
        return w;
    }();
    static const QStringList text = [] {
        QStringList w;
        for (int i = 0; i < 10; ++i)
            w << word(Ones[i]);
        for (const char* p : Phonetics)
            w << word(p);
        w << QStringLiteral("space");
        return w;
    }();
    return kind == ValueKind::Number ? number : text;
}

QString valueRuleName(ValueKind kind)
{
    return kind == ValueKind::Number ? QStringLiteral("number") : QStringLiteral("text");
}

QString valueText(const QStringList& words, ValueKind kind)
{
    if (words.isEmpty())
        return {};
    if (kind == ValueKind::Number) {
        // Digit by digit, with "point" for the decimal point once.
        QString out;
        for (const QString& w : words) {
            const int d = onesValue(w);
            if (d >= 0 && d <= 9)
                out += QString::number(d);
            else if (w == QLatin1String("point") && !out.isEmpty() && !out.contains(u'.'))
                out += u'.';
            else
                return {};
        }
        return out.endsWith(u'.') ? QString() : out;
    }
    QString out;
    for (const QString& w : words) {
        if (w == QLatin1String("space")) {
            if (!out.isEmpty() && !out.endsWith(u' '))
                out += u' ';
            continue;
        }
        const int d = onesValue(w);
        if (d >= 0 && d <= 9) {
            out += QString::number(d);
            continue;
        }
        bool found = false;
        for (const char* p : Phonetics) {
            if (w == QLatin1String(p)) {
                out += QChar(p[0]).toUpper();
                found = true;
                break;
            }
        }
        if (!found)
            return {};
    }
    return out.trimmed();
}

QString numberWords(const QString& digits)
{
    QStringList out;
    qsizetype at = 0;
    while (at < digits.size() - 1 && digits[at] == u'0') {
        out << word(Ones[0]);
        ++at;
    }
    const QString rest = digits.mid(at);
    if (rest.size() > MaxSaidAsNumber) {
        for (const QChar d : rest)
            out << word(Ones[d.unicode() - u'0']);
        return out.join(u' ');
    }
    qint64 n = rest.toLongLong();
    if (n == 0) {
        out << word(Ones[0]);
        return out.join(u' ');
    }
    const struct
    {
        qint64 size;
        const char* name;
    } scales[] = {{1000000000, "billion"}, {1000000, "million"}, {1000, "thousand"}};
    for (const auto& s : scales) {
        if (n >= s.size) {
            addBelowThousand(static_cast<int>(n / s.size), out);
            out << word(s.name);
            n %= s.size;
        }
    }
    addBelowThousand(static_cast<int>(n), out);
    return out.join(u' ');
}

QString spokenForm(const QString& phrase, const Pronouncer& pronounce, QString* why)
{
    auto fail = [why](const QString& reason) {
        if (why != nullptr)
            *why = reason;
        return QString();
    };
    static const QRegularExpression parting(QStringLiteral("[\\s-]+"));
    const QStringList tokens = phrase.toLower().split(parting, Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        return fail(QStringLiteral("it holds no word"));
    QStringList out;
    for (const QString& token : tokens) {
        if (isWordText(token) && !pronounce(token).isEmpty()) {
            out << token;
            continue;
        }
        // Runs of digits are numbers; runs of letters are words or spelt.
        for (qsizetype i = 0; i < token.size();) {
            qsizetype j = i + 1;
            if (isDigit(token[i])) {
                while (j < token.size() && isDigit(token[j]))
                    ++j;
                out << numberWords(token.mid(i, j - i));
            } else if (isLetter(token[i])) {
                while (j < token.size() && isLetter(token[j]))
                    ++j;
                const QString run = token.mid(i, j - i);
                if (!pronounce(run).isEmpty())
                    out << run;
                else
                    for (const QChar letter : run)
                        out << QString(letter);
            } else {
                return fail(QStringLiteral("the character '%1' has no spoken form").arg(token[i]));
            }
            i = j;
        }
    }
    const QString spoken = out.join(u' ');
    for (const QString& w : spoken.split(u' '))
        if (pronounce(w).isEmpty())
            return fail(QStringLiteral("the dictionary lacks the word '%1'").arg(w));
    return spoken;
}

SpokenPhrases::SpokenPhrases(const QStringList& phrases, const Pronouncer& pronounce)
{
    for (const QString& phrase : phrases) {
        QString why;
        const QString spoken = spokenForm(phrase, pronounce, &why);
        if (spoken.isEmpty()) {
            unheard_ << phrase + QStringLiteral(": ") + why;
            continue;
        }
        const QString sound = soundOf(spoken, pronounce);
        if (bySound_.contains(sound))
            continue;
        bySound_.insert(sound, phrase);
        alternatives_ << spoken;
    }
    // The commands that take a value, when the list holds them, are also
    // heard with it.
    for (const auto& command : ValueTakingCommands) {
        const QString phrase = word(command.phrase);
        const QString spoken = spokenForm(phrase, pronounce);
        if (spoken.isEmpty())
            continue;
        const QString heardAs = bySound_.value(soundOf(spoken, pronounce));
        if (heardAs.isEmpty())
            continue;
        valueCommands_.append({spoken.split(u' '), heardAs, command.kind});
        alternatives_ << spoken + QStringLiteral(" <") + valueRuleName(command.kind) + u'>';
    }
}

std::map<QString, QStringList> SpokenPhrases::valueRules() const
{
    std::map<QString, QStringList> rules;
    for (const ValueCommand& c : valueCommands_)
        rules[valueRuleName(c.kind)] = valueWords(c.kind);
    return rules;
}

QString SpokenPhrases::phraseFor(const QString& heard, const Pronouncer& pronounce) const
{
    // The decoder marks a word's other pronunciations "word(2)".
    static const QRegularExpression variant(QStringLiteral("\\(\\d+\\)"));
    const QStringList words = QString(heard).remove(variant).toLower().split(u' ', Qt::SkipEmptyParts);
    for (const ValueCommand& c : valueCommands_) {
        if (words.size() <= c.spoken.size() || words.mid(0, c.spoken.size()) != c.spoken)
            continue;
        const QString value = valueText(words.mid(c.spoken.size()), c.kind);
        if (!value.isEmpty())
            return c.phrase + u' ' + value;
    }
    const QString spoken = spokenForm(QString(heard).remove(variant), pronounce);
    if (spoken.isEmpty())
        return heard;
    return bySound_.value(soundOf(spoken, pronounce), heard);
}

QList<QPair<QString, QString>> parsePronunciations(const QString& text)
{
    QList<QPair<QString, QString>> out;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.simplified();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype blank = line.indexOf(u' ');
        if (blank < 0)
            continue;
        out.append({line.left(blank).toLower(), line.mid(blank + 1)});
    }
    return out;
}

} // namespace voicecmd
