#include "reports/MultMatrix.h"

#include <QSet>

#include <algorithm>

namespace multmatrix {

namespace {

const QLatin1StringView kCrLf{"\r\n"};

const Column kColumns[] = {
    {QStringLiteral("10"), u'1', "CPR"},  {QStringLiteral("15"), u'5', "CPR"},  {QStringLiteral("20"), u'2', "CPR"},
    {QStringLiteral("40"), u'4', "CPR"},  {QStringLiteral("80"), u'8', "CPR"},  {QStringLiteral("160"), u'6', "CPR"},
    {QStringLiteral("2"), u'2', "RCP"},   {QStringLiteral("6"), u'6', "RCP"},   {QStringLiteral("12"), u'1', "RCP"},
    {QStringLiteral("17"), u'7', "RCP"},  {QStringLiteral("30"), u'3', "RCP"},  {QStringLiteral("60"), u'6', "RCP"},
    {QStringLiteral("220"), u'2', "RCP"}, {QStringLiteral("440"), u'4', "RCP"}, {QStringLiteral("35"), u'3', "RCP"},
};
constexpr int kBandCount = 15;

// The modes with the first column of their two-character mark.
struct Mode
{
    const char* name;
    int column;
};
constexpr Mode kModes[] = {{"CW", 0}, {"RY", 2}, {"PH", 4}};

// Tag bits: 0 any band, 1..15 the bands, then per band CW, PH, RY, then the
// three modes alone.
constexpr int bandBit(int band) { return 1 + band; }
constexpr int bandModeBit(int band, int mode) { return 1 + kBandCount + band * 3 + mode; }
constexpr int modeBit(int mode) { return 1 + kBandCount + kBandCount * 3 + mode; }
// The order of the band-and-mode bits.
const QLatin1StringView kBandModes[] = {QLatin1StringView("CW"), QLatin1StringView("PH"), QLatin1StringView("RY")};
int bandModeIndex(QChar letter) { return letter == u'C' ? 0 : letter == u'P' ? 1 : 2; }
int modeIndexOf(const char* name)
{
    const QLatin1StringView n(name);
    for (int i = 0; i < 3; ++i)
        if (kBandModes[i] == n)
            return i;
    return 0;
}

constexpr uint64_t bit(int n) { return uint64_t{1} << n; }

// Stems up to this length are indexed; longer ones are searched in the text.
constexpr int kIndexedStem = 4;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString spaces(qsizetype n) { return n > 0 ? QString(n, u' ') : QString(); }

// Writes a mark over the mask at its column, never lengthening it.
void writeMark(QString& mask, int column, QStringView mark)
{
    for (qsizetype i = 0; i < mark.size() && column + i < mask.size(); ++i)
        mask[column + i] = mark[i];
}

QString initialMask(const Options& o)
{
    const int width = static_cast<int>(o.columns.size());
    const QString hyphens(width, u'-');
    if (o.filter == QLatin1StringView("All"))
        return hyphens;
    for (int i = 0; i < width; ++i)
        if (o.columns[i].band == o.filter) {
            QString m(width, u' ');
            m[i] = u'-';
            return m;
        }
    for (const Mode& mode : kModes)
        if (o.filter == QLatin1StringView(mode.name)) {
            QString m(width, u' ');
            writeMark(m, mode.column, u"--");
            return m;
        }
    return hyphens;
}

// The key a Country record gives before its digit variants.
QString baseKey(const QString& raw, bool useEntity)
{
    // Entity codes are compared as the registries record them ("OH_",
    // "3D2/c"): letter case is part of the code.
    if (useEntity)
        return raw.trimmed();
    QString s = raw.left(3);
    if (!isDigit(s.front())) {
        if (!isDigit(s.back()))
            s += u'0';
        s = s.trimmed();
        for (qsizetype i = 1; i < s.size(); ++i)
            if (isDigit(s[i])) {
                s.truncate(i + 1);
                break;
            }
    }
    return s.toUpper().trimmed();
}

// The keys of a record in prefix mode: a base ending in a digit gives each
// digit variant found in the registry, in digit order, then its stem alone;
// any other base gives itself followed by each digit 0 to 9, then itself.
QStringList variantsOf(const QString& base, const TokenIndex& worked)
{
    QStringList keys;
    if (!base.isEmpty() && isDigit(base.back())) {
        const QString stem = base.chopped(1);
        const uint16_t digits = worked.digitsAfter(stem);
        for (int d = 0; d <= 9; ++d)
            if (digits & (1u << d))
                keys << stem + QChar(u'0' + d);
        keys << stem;
    } else {
        for (int d = 0; d <= 9; ++d)
            keys << base + QChar(u'0' + d);
        keys << base;
    }
    return keys;
}

int continentOf(const QString& code, int previous)
{
    static const QLatin1StringView codes[] = {QLatin1StringView("AF"), QLatin1StringView("AS"),
                                               QLatin1StringView("EU"), QLatin1StringView("NA"),
                                               QLatin1StringView("OC"), QLatin1StringView("SA")};
    const QString c = code.trimmed();
    for (int i = 0; i < ContinentCount; ++i)
        if (c == codes[i])
            return i;
    return previous;
}

bool unworked(const QString& mask, const Options& o) { return mask == QString(o.columns.size(), u'-'); }

} // namespace

std::span<const Column> windowColumns() { return kColumns; }
std::span<const Column> contestColumns() { return std::span<const Column>(kColumns).first(6); }

int tagBit(const QString& tag)
{
    if (tag.isEmpty())
        return 0;
    for (int m = 0; m < 3; ++m)
        if (tag == kBandModes[m])
            return modeBit(m);
    for (int b = 0; b < kBandCount; ++b) {
        const QString& band = kColumns[b].band;
        if (tag == band)
            return bandBit(b);
        if (tag.size() == band.size() + 2 && tag.startsWith(band))
            for (int m = 0; m < 3; ++m)
                if (QStringView(tag).mid(band.size()) == kBandModes[m])
                    return bandModeBit(b, m);
    }
    return -1;
}

// ---- TokenIndex -------------------------------------------------------------

void TokenIndex::sync(const QString& text)
{
    if (text.size() == text_.size() && text == text_)
        return;
    if (!text_.isEmpty() && text.size() > text_.size() && text.startsWith(text_)) {
        const qsizetype old = text_.size();
        text_ = text;
        indexFrom(old);
        return;
    }
    text_ = text;
    tags_.clear();
    digits_.clear();
    indexFrom(0);
}

void TokenIndex::indexFrom(qsizetype from)
{
    longStems_.clear();
    const QChar* t = text_.constData();
    const qsizetype n = text_.size();
    // A token cut at the old end is read again whole.
    qsizetype start = from;
    if (from > 0) {
        const qsizetype at = text_.lastIndexOf(u'@', from - 1);
        const qsizetype caret = text_.lastIndexOf(u'^', from - 1);
        if (at >= 0 && at > caret)
            start = at;
    }
    for (qsizetype i = text_.indexOf(u'@', start); i >= 0 && i < n; i = text_.indexOf(u'@', i + 1)) {
        qsizetype j = i + 1;
        while (j < n && t[j] != u'^' && t[j] != u'@')
            ++j;
        if (j >= n || t[j] != u'^')
            continue;
        const QStringView body(t + i + 1, j - i - 1);
        auto add = [this, body](qsizetype tagLength, int tagBitNo) {
            if (body.size() > tagLength)
                tags_[body.mid(tagLength).toString()] |= bit(tagBitNo);
        };
        add(0, 0);
        for (int m = 0; m < 3; ++m)
            if (body.startsWith(kBandModes[m]))
                add(2, modeBit(m));
        for (int b = 0; b < kBandCount; ++b) {
            const QString& band = kColumns[b].band;
            if (!body.startsWith(band))
                continue;
            add(band.size(), bandBit(b));
            for (int m = 0; m < 3; ++m)
                if (body.mid(band.size()).startsWith(kBandModes[m]))
                    add(band.size() + 2, bandModeBit(b, m));
        }
    }
    for (qsizetype p = from; p < n; ++p) {
        if (!isDigit(t[p]))
            continue;
        const uint16_t d = static_cast<uint16_t>(1u << (t[p].unicode() - u'0'));
        for (qsizetype s = 1; s <= kIndexedStem && p - s >= 0; ++s) {
            const QChar c = t[p - s];
            if (c == u'@' || c == u'^')
                break;
            digits_[QString(t + p - s, s)] |= d;
        }
    }
}

uint64_t TokenIndex::tagsOf(const QString& key) const { return tags_.value(key, 0); }

uint16_t TokenIndex::digitsAfter(const QString& stem) const
{
    if (!stem.isEmpty() && stem.size() <= kIndexedStem && !stem.contains(u'@') && !stem.contains(u'^'))
        return digits_.value(stem, 0);
    if (const auto it = longStems_.constFind(stem); it != longStems_.constEnd())
        return *it;
    uint16_t bits = 0;
    for (int d = 0; d <= 9; ++d)
        if (text_.contains(stem + QChar(u'0' + d)))
            bits |= static_cast<uint16_t>(1u << d);
    longStems_.insert(stem, bits);
    return bits;
}

// ---- Marks ------------------------------------------------------------------

QString maskOf(const TokenIndex& worked, const QString& key, const Options& o, bool countryForm)
{
    QString mask = initialMask(o);
    uint64_t tags = worked.tagsOf(key);
    if (!countryForm && o.sectionSuffix) {
        const QString suffix = o.sectionSuffix(key);
        if (!suffix.isEmpty())
            tags |= worked.tagsOf(key + suffix);
    }
    if (tags == 0)
        return mask;
    if (tags & bit(0))
        mask = QStringLiteral("X");
    const bool all = o.filter == QLatin1StringView("All");
    for (int i = 0; i < static_cast<int>(o.columns.size()); ++i) {
        const Column& c = o.columns[i];
        if (!all && o.filter != c.band)
            continue;
        int b = static_cast<int>(&c - kColumns);
        if (b < 0 || b >= kBandCount)
            b = static_cast<int>(std::find_if(std::begin(kColumns), std::end(kColumns),
                                              [&c](const Column& k) { return k.band == c.band; }) -
                                 kColumns);
        if (b >= kBandCount)
            continue;
        const bool plain = tags & bit(bandBit(b));
        QChar mark;
        if (!countryForm) {
            if (plain || (tags & (bit(bandModeBit(b, 0)) | bit(bandModeBit(b, 1)) | bit(bandModeBit(b, 2)))))
                mark = c.mark;
        } else if (plain) {
            mark = c.mark;
        } else {
            for (const char* l = c.letters; *l; ++l)
                if (tags & bit(bandModeBit(b, bandModeIndex(QLatin1Char(*l))))) {
                    mark = QLatin1Char(*l);
                    break;
                }
        }
        if (!mark.isNull())
            writeMark(mask, i, QStringView(&mark, 1));
    }
    for (const Mode& mode : kModes)
        if ((all || o.filter == QLatin1StringView(mode.name)) && (tags & bit(modeBit(modeIndexOf(mode.name)))))
            writeMark(mask, mode.column, QString::fromLatin1(mode.name));
    return mask;
}

// ---- Build ------------------------------------------------------------------

Result build(const Input& in, const Options& o)
{
    Result r;
    static const TokenIndex none;
    const TokenIndex& listWorked = in.listWorked ? *in.listWorked : none;
    const TokenIndex& tableWorked = in.tableWorked ? *in.tableWorked : none;
    auto keyCell = [&o](const QString& key) { return key + u' ' + spaces(o.keyWidth - key.size()); };

    // The list part: the keys of MultListNames with the names of the lines
    // of MultListLines, token for token.
    qsizetype keyAt = in.listNames.indexOf(u'@');
    qsizetype lineAt = in.listLines.indexOf(u'@');
    bool first = true;
    bool previousAdded = true;
    while (keyAt >= 0) {
        const qsizetype keyEnd = in.listNames.indexOf(u'^', keyAt + 1);
        const QString key = (keyEnd < 0 ? in.listNames.mid(keyAt + 1) : in.listNames.mid(keyAt + 1, keyEnd - keyAt - 1))
                                .trimmed();
        QString name;
        if (lineAt >= 0) {
            const qsizetype lineEnd = in.listLines.indexOf(u'^', lineAt + 1);
            const qsizetype available = (lineEnd < 0 ? in.listLines.size() : lineEnd) - lineAt - 1;
            name = in.listLines.mid(lineAt + 1, std::min<qsizetype>(24, available));
        }
        if (!first && previousAdded)
            r.list += kCrLf;
        first = false;
        QString mask = maskOf(listWorked, key, o, false);
        // With the prefix list an unworked mask is left empty, so the needed
        // view of that list shows nothing.
        if (o.prefixMode && unworked(mask, o))
            mask.clear();
        const bool needed = unworked(mask, o);
        previousAdded = !o.neededOnly || needed;
        if (previousAdded) {
            const QString nameCell = o.prefixMode ? QString() : name.leftJustified(24) + u' ';
            r.list += nameCell + u' ' + keyCell(key) + mask + QStringLiteral("   ");
        }
        keyAt = in.listNames.indexOf(u'@', keyAt + 1);
        if (lineAt >= 0)
            lineAt = in.listLines.indexOf(u'@', lineAt + 1);
    }

    // The Country part, a row per key not shown before.
    QSet<QString> seen;
    QString previousRaw;
    int continent = AF;
    int sinceYield = 0;
    for (const prefix::CountryRecord* record : in.country) {
        const prefix::CountryRecord& rec = *record;
        if (o.yield && ++sinceYield == 64) {
            sinceYield = 0;
            o.yield();
        }
        const QString& raw = o.useEntity ? rec.Entity : rec.Prefix;
        // A record without a key gives no row, nor does the next record of
        // the same key.
        if (raw.trimmed().isEmpty() || raw == previousRaw)
            continue;
        previousRaw = raw;
        const QString base = baseKey(raw, o.useEntity);
        if (base.isEmpty())
            continue;
        const QStringList keys = o.prefixMode ? variantsOf(base, tableWorked) : QStringList{base};
        const QString label = o.prefixMode ? QString() : rec.Name.leftJustified(25, u' ', true);
        for (const QString& key : keys) {
            if (seen.contains(key))
                break;
            seen.insert(key);
            QString mask = maskOf(tableWorked, key, o, o.modeLetters);
            continent = continentOf(rec.MulAbrev, continent);
            if (o.prefixMode && unworked(mask, o))
                mask.clear();
            if (o.neededOnly && !unworked(mask, o))
                continue;
            const QString shown = o.useEntity ? prefix::primaryPrefixOf(key) : key;
            const QString row = label + u' ' + keyCell(shown) + mask + kCrLf;
            r.table += row;
            r.byContinent[continent] += row;
        }
    }
    return r;
}

std::vector<const prefix::CountryRecord*> inEntityOrder(std::span<const prefix::CountryRecord> records)
{
    std::vector<const prefix::CountryRecord*> sorted;
    sorted.reserve(records.size());
    for (const prefix::CountryRecord& r : records)
        sorted.push_back(&r);
    std::stable_sort(sorted.begin(), sorted.end(), [](const prefix::CountryRecord* a, const prefix::CountryRecord* b) {
        return QString::compare(a->Entity, b->Entity, Qt::CaseInsensitive) < 0;
    });
    return sorted;
}

} // namespace multmatrix
