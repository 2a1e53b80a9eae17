// The voice-command rules: normalisation, clean-up, confirmation words,
// the phrase table and the station-command vocabulary.
#include "speech/VoiceCommand.h"

#include "platform/Convert.h"

#include <QFile>

namespace voicecmd {

namespace {

// Spoken band numbers, tested from the top; the "220" test comes before
// the "2" test, so each number finds its own band word.
struct BandWord
{
    const char* digits;
    const char* word;
};
constexpr BandWord BandWords[] = {
    {"10", "TEN"},      {"15", "FIFTEEN"},   {"20", "TWENTY"},    {"40", "FORTY"},
    {"80", "EIGHTY"},   {"160", "ONE SIXTY"}, {"60", "SIXTY"},     {"30", "THIRTY"},
    {"17", "SEVENTEEN"}, {"12", "TWELVE"},   {"6", "SIX"},        {"220", "TWO TWENTY"},
    {"2", "TWO"},       {"440", "FOUR FORTY"}, {"35", "THIRTY FIVE"},
};

// Parameter commands and misheard variants: the key found anywhere in the
// text, where its parameter starts (characters after the key's first
// character), and the command word. A skip of 0 marks a whole-text match
// without a parameter.
struct ParamCommand
{
    const char* key;
    int skip;
    const char* command;
};
constexpr ParamCommand ParamCommands[] = {
    {"SET SPEED", 10, "SET SPEED"},
    {"PORT", 5, "PORT"},
    {"LARGE A CW", 0, "LARGE CW"},
    {"CLOSED CW", 0, "CLOSE CW"},
    {"SET FREQUENCY", 14, "SET FREQUENCY"},
    {"CENT FREQUENCY", 15, "SET FREQUENCY"},
    {"SEND", 5, "SEND"},
    {"SENT FREQUENCY", 15, "SET FREQUENCY"},
    {"SET FREQUENTS A", 16, "SET FREQUENCY"},
    {"CENT FREQUENTS A", 17, "SET FREQUENCY"},
};

constexpr int MaxParam = 255;
constexpr int MaxSendText = 1255;

QString latin(const char* s) { return QString::fromLatin1(s); }

} // namespace

QString normalise(const QString& text, QString& param)
{
    QString t = text.toUpper();
    // A number alone is a frequency in kHz; 440 itself is the band word.
    if (conv::Val(t) > 440)
        t = QStringLiteral("SET FREQUENCY ") + t;
    if (t == QLatin1String("DISPLAY READY"))
        t = QStringLiteral("DISPLAY RTTY");
    for (const BandWord& b : BandWords)
        if (t.startsWith(QLatin1String(b.digits)))
            t = latin(b.word);
    for (const ParamCommand& c : ParamCommands) {
        const QString key = latin(c.key);
        if (c.skip == 0) {
            if (t == key) {
                t = latin(c.command);
                break;
            }
            continue;
        }
        const qsizetype at = t.indexOf(key);
        if (at < 0)
            continue;
        const bool send = key == QLatin1String("SEND");
        QString p = t.mid(at + c.skip, send ? MaxSendText : MaxParam).trimmed();
        if (!send) {
            const qsizetype comma = p.indexOf(u',');
            if (comma >= 0)
                p.remove(comma, 1);
        }
        param = p;
        t = latin(c.command);
        break;
    }
    return t;
}

bool cleanUpOnce(QString& text)
{
    qsizetype at = text.indexOf(QLatin1String(". "));
    if (at >= 0) {
        text.remove(at, 2);
        return true;
    }
    at = text.indexOf(QLatin1String(" SPACE "), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        text.replace(at, 7, QStringLiteral(" "));
        return true;
    }
    at = text.indexOf(QLatin1String("SPACE "), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        text.replace(at, 6, QStringLiteral(" "));
        return true;
    }
    at = text.indexOf(u'.');
    if (at >= 0) {
        text.remove(at, 1);
        return true;
    }
    return false;
}

bool isYesWord(const QString& text)
{
    static const QStringList words{QStringLiteral("YES"), QStringLiteral("GUEST"), QStringLiteral("US"),
                                   QStringLiteral("U S"), QStringLiteral("U.S."), QStringLiteral("THIS")};
    return words.contains(text.toUpper());
}

bool isNoWord(const QString& text)
{
    static const QStringList words{QStringLiteral("NO"), QStringLiteral("NOW"), QStringLiteral("KNOW")};
    return words.contains(text.toUpper());
}

QString lookupKey(const QString& phrase)
{
    const QString upper = phrase.toUpper();
    QString key = upper;
    const qsizetype cursor = upper.indexOf(QLatin1String("CURSOR"));
    if (cursor >= 0)
        key = upper.left(cursor + 6);
    const qsizetype select = upper.indexOf(QLatin1String("SELECT"));
    if (select >= 0)
        key = upper.left(select + 6);
    return key;
}

platform::TableDef phraseTable()
{
    using platform::FieldType;
    return {QStringLiteral("selections"),
            {
                {QStringLiteral("wordphrase"), FieldType::Text, 100},
                {QStringLiteral("Type"), FieldType::Text, 20},
                {QStringLiteral("Action"), FieldType::Text, 255},
                {QStringLiteral("Parent"), FieldType::Text, 100},
            },
            // The phrase is the key: the look-up seeks on "Prim", and the
            // grid finds the record it edits or deletes by it.
            {{QStringLiteral("PrimaryKey"), {QStringLiteral("wordphrase")}, true, true},
             {QStringLiteral("Prim"), {QStringLiteral("wordphrase")}, false, true}}};
}

void createPhraseDatabase(const QString& path, const QList<PhraseEntry>& rows)
{
    platform::OpenOptions options;
    options.create = true;
    platform::Database db(path, options);
    db.createTable(phraseTable());
    db.BeginTrans();
    for (const PhraseEntry& row : rows) {
        auto nullable = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        db.execute(QStringLiteral("INSERT INTO selections (wordphrase, Type, Action, Parent) VALUES (?, ?, ?, ?)"),
                   {row.wordPhrase, nullable(row.type), nullable(row.action), nullable(row.parent)});
    }
    db.CommitTrans();
    db.close();
}

QList<PhraseEntry> parsePhraseRows(const QString& text)
{
    QList<PhraseEntry> rows;
    for (const QString& raw : text.split(u'\n')) {
        QString line = raw;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        PhraseEntry e;
        e.wordPhrase = f.value(0);
        e.type = f.value(1);
        e.action = f.value(2);
        e.parent = f.value(3);
        rows.append(e);
    }
    return rows;
}

std::optional<PhraseEntry> findPhrase(const QString& databaseFile, const QString& key)
{
    platform::OpenOptions options;
    options.readOnly = true;
    platform::Database db(databaseFile, options);
    std::optional<PhraseEntry> found;
    {
        platform::Recordset rs = db.openTable(QStringLiteral("selections"), platform::LockMode::ReadOnly);
        rs.setIndex(QStringLiteral("Prim"));
        rs.seek(QStringLiteral("="), QVariantList{key});
        if (!rs.noMatch()) {
            PhraseEntry e;
            e.wordPhrase = conv::Nz(rs.field(QStringLiteral("wordphrase")));
            e.type = conv::Nz(rs.field(QStringLiteral("Type")));
            e.action = conv::Nz(rs.field(QStringLiteral("Action")));
            e.parent = conv::Nz(rs.field(QStringLiteral("Parent")));
            found = e;
        }
        rs.Close();
    }
    db.close();
    return found;
}

QStringList allPhrases(const QString& databaseFile)
{
    platform::OpenOptions options;
    options.readOnly = true;
    platform::Database db(databaseFile, options);
    QStringList phrases;
    {
        platform::Recordset rs = db.openTable(QStringLiteral("selections"), platform::LockMode::ReadOnly);
        rs.setIndex(QStringLiteral("Prim"));
        if (rs.RecordCount() > 0)
            rs.MoveFirst();
        while (!rs.eof()) {
            phrases << conv::Nz(rs.field(QStringLiteral("wordphrase")));
            rs.MoveNext();
        }
        rs.Close();
    }
    db.close();
    return phrases;
}

const QStringList& stationCommands()
{
    static const QStringList commands = [] {
        QStringList c{
            "DISPLAY", "OPERATOR", "MOVE LEFT", "VOICE KEYER", "SYNTH KEYER", "WORK DUPLICATES",
            "DUPLICATES IGNORE BAND", "FILE SAVE", "FUNCTION TO", "FUNCTION 2", "FUNCTION TWO", "FUNCTION THREE",
            "FUNCTION FOUR", "FUNCTION FOR", "FUNCTION FIVE", "FUNCTION SIX", "FUNCTION SEVEN", "FUNCTION EIGHT",
            "FUNCTION NINE", "FUNCTION ONE ZERO", "FUNCTION ONE ONE", "FUNCTION ONE TWO", "FUNCTION 3", "FUNCTION 4",
            "FUNCTION 5", "FUNCTION 6", "FUNCTION 7", "FUNCTION 8", "FUNCTION 9", "FUNCTION 10", "FUNCTION 11",
            "FUNCTION 12", "FUNCTION TEN", "FUNCTION ELEVEN", "FUNCTION TWELVE", "WIPE", "WHITE", "CHECK DUPLICATE",
            "LOOP", "USE PADDLE", "SPEAKER", "QRN", "PRACTICE", "RTTY MODE", "READY MODE", "MOVE RIGHT",
            "DISPLAY RTTY", "DISPLAY DIGITAL", "LARGE CW", "LARGE DISPLAY", "SET SPEED", "GET METER", "PORT", "SEND",
            "NEXT SPOT", "SPOT", "SEARCH", "RUN", "SET FREQUENCY", "WHAT FREQUENCY", "WHAT FREQUENT SAY", "UPPER",
            "HOPPER", "CW", "LOWER", "TWENTY", "TEN", "FIFTEEN", "FOURTY", "DISPLAY RADIO", "CLOSE RADIO",
            "CLOSE CW", "FORTY", "EIGHTY", "A D", "AD", "AE", "ONE SIXTY", "60", "SEVENTEEN", "TWELVE", "TWO", "SIX",
            "TWO TWENTY", "FOUR FORTY", "THIRTY FIVE", "THIRTY", "SIXTY",
        };
        return c;
    }();
    return commands;
}

const QStringList& handlingWords()
{
    static const QStringList words{
        "YES", "GUEST", "US", "U S", "THIS", "NO", "NOW", "KNOW", "CONFIRMATION", "LEFT CLICK", "RIGHT CLICK",
        "CURSOR", "SELECT", "STOP RECOGNITION", "SPELL IT", "SPACE",
    };
    return words;
}

QString meterWord(int value)
{
    struct Step
    {
        int atLeast;
        const char* word;
    };
    static constexpr Step Steps[] = {
        {230, "Maxed Out"}, {220, "Forty Over"}, {200, "Thirty Over"}, {180, "Twenty Over"}, {165, "S 9"},
        {150, "S 8"},       {140, "S 7"},        {125, "S 6"},         {115, "S 5"},         {108, "S 4"},
        {102, "S 3"},       {74, "S 2"},         {50, "S 1"},
    };
    for (const Step& s : Steps)
        if (value >= s.atLeast)
            return latin(s.word);
    return {};
}

QString portDigit(const QString& param)
{
    static const QStringList words{QStringLiteral("ONE"),  QStringLiteral("TWO"),   QStringLiteral("THREE"),
                                   QStringLiteral("FOUR"), QStringLiteral("FIVE"),  QStringLiteral("SIX"),
                                   QStringLiteral("SEVEN"), QStringLiteral("EIGHT")};
    const qsizetype at = words.indexOf(param);
    return at < 0 ? param : QString::number(at + 1);
}

} // namespace voicecmd
