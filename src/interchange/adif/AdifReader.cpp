#include "interchange/adif/AdifReader.h"

#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace adif {

namespace {

// A tag's name, count and type together are never longer than this; a "<"
// without a ">" within it is stray text. It also bounds the work per "<".
constexpr qsizetype kMaxTagSpec = 256;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool equalsUpper(const char* p, qsizetype n, const char* word)
{
    const qsizetype len = qsizetype(std::strlen(word));
    if (n != len)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (upper(p[i]) != word[i])
            return false;
    return true;
}

// A field name: printable ASCII without blanks, "<", ">", ":" or ",".
bool validName(const char* p, qsizetype n)
{
    if (n <= 0)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c <= 32 || c >= 127 || c == '<' || c == '>' || c == ':' || c == ',')
            return false;
    }
    return true;
}

enum class CountKind { Number, NotANumber, Negative };

// The count of a field: blanks around it, digits with perhaps a decimal
// part (rounded, halves to the even one); a type after a second ":" is not
// part of it. Numbers too large for the input are capped by the caller.
CountKind readCount(const char* p, qsizetype n, double& count)
{
    qsizetype i = 0;
    while (i < n && (p[i] == ' ' || p[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (p[i] == '-' || p[i] == '+')) {
        negative = p[i] == '-';
        ++i;
    }
    double value = 0;
    bool digits = false;
    for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i) {
        value = value * 10 + (p[i] - '0');
        digits = true;
        if (value > 1e15)
            value = 1e15;
    }
    if (i < n && p[i] == '.') {
        double scale = 0.1;
        for (++i; i < n && p[i] >= '0' && p[i] <= '9'; ++i) {
            value += (p[i] - '0') * scale;
            scale /= 10;
            digits = true;
        }
    }
    if (!digits)
        return CountKind::NotANumber;
    value = std::nearbyint(value);
    if (negative && value > 0)
        return CountKind::Negative;
    count = value;
    return CountKind::Number;
}

// What a byte is to the scan of a tag: a byte a name may hold, one of the
// tag's marks, or a byte no name holds (blanks, controls, ",", non-ASCII).
enum TagByte : unsigned char { NameByte = 0, CloseByte, OpenByte, ColonByte, NotNameByte };

struct TagByteTable
{
    TagByte of[256];
    constexpr TagByteTable() : of{}
    {
        for (int c = 0; c < 256; ++c)
            of[c] = (c <= 32 || c >= 127 || c == ',') ? NotNameByte : NameByte;
        of[int('>')] = CloseByte;
        of[int('<')] = OpenByte;
        of[int(':')] = ColonByte;
    }
};

constexpr TagByteTable kTagBytes;

// True when the bytes hold nothing beyond ASCII.
bool asciiOnly(const char* p, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

int utf8Length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Runs of ASCII, eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

QByteArrayView ReadRecord::nameBytes(qsizetype i) const
{
    const FieldSpan& f = spans[size_t(i)];
    return QByteArrayView(input).sliced(f.nameFrom, f.nameLength);
}

QByteArrayView ReadRecord::valueBytes(qsizetype i) const
{
    const FieldSpan& f = spans[size_t(i)];
    return QByteArrayView(input).sliced(f.valueFrom, f.valueLength);
}

QString ReadRecord::nameAt(qsizetype i) const
{
    const QByteArrayView bytes = nameBytes(i);
    QString name(bytes.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < bytes.size(); ++k)
        name[k] = QLatin1Char(upper(bytes[k]));
    return name;
}

bool ReadRecord::nameIs(qsizetype i, QLatin1StringView name) const
{
    const QByteArrayView bytes = nameBytes(i);
    if (bytes.size() != name.size())
        return false;
    for (qsizetype k = 0; k < bytes.size(); ++k)
        if (upper(bytes[k]) != name.data()[k])
            return false;
    return true;
}

QString ReadRecord::valueAt(qsizetype i) const { return decodeValue(valueBytes(i), utf8); }

const FieldValue* ReadRecord::find(QStringView name) const
{
    for (const FieldValue& f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

qsizetype ReadRecord::indexOf(QStringView name) const
{
    // Names are printable ASCII: a name with any other character is none.
    for (qsizetype i = 0; i < count(); ++i) {
        const QByteArrayView bytes = nameBytes(i);
        if (bytes.size() != name.size())
            continue;
        bool same = true;
        for (qsizetype k = 0; k < bytes.size() && same; ++k)
            same = char16_t(static_cast<unsigned char>(upper(bytes[k]))) == name[k].unicode();
        if (same)
            return i;
    }
    return -1;
}

QString ReadRecord::value(QStringView name) const
{
    const qsizetype i = indexOf(name);
    return i >= 0 ? valueAt(i) : QString();
}

Reader::Reader(QByteArray input, Values values) : input_(std::move(input)), utf8_(isValidUtf8(input_)), values_(values) {}

QByteArrayView Reader::raw(const ReadRecord& record) const
{
    const qsizetype from = std::clamp<qsizetype>(record.begin, 0, input_.size());
    const qsizetype to = std::clamp<qsizetype>(record.end, from, input_.size());
    return QByteArrayView(input_).sliced(from, to - from);
}

QString Reader::nameOf(const char* spec, qsizetype length)
{
    // Files repeat a few names in the same order record after record: each
    // is made once and shared, found by where the last one stood.
    const qsizetype count = qsizetype(names_.size());
    for (qsizetype k = 0; k < count; ++k) {
        Name& n = names_[size_t((nameHint_ + k) % count)];
        if (n.raw.size() == length && std::memcmp(n.raw.constData(), spec, size_t(length)) == 0) {
            nameHint_ = (nameHint_ + k + 1) % count;
            return n.name;
        }
    }
    QString name(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        name[i] = QLatin1Char(upper(spec[i]));
    if (names_.size() < 64) // input that invents names without end gets no more
        names_.push_back(Name{QByteArray(spec, length), name});
    return name;
}

QString decodeValue(QByteArrayView bytes, bool utf8)
{
    if (bytes.size() <= 0)
        return QString();
    if (utf8)
        return QString::fromUtf8(bytes);
    // A file of the 8-bit code page may have had UTF-8 records appended to
    // it: a value that is UTF-8 beyond ASCII is read as such.
    bool ascii = true;
    for (const char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    return !ascii && isValidUtf8(bytes) ? QString::fromUtf8(bytes) : platform::fromFileText(bytes);
}

// Whether a field tag with a count, "<EOR>" or "<EOH>" begins at `at`.
bool Reader::tagAt(qsizetype at) const
{
    const qsizetype n = input_.size();
    const char* p = input_.constData();
    if (at >= n || p[at] != '<')
        return false;
    qsizetype i = at + 1;
    const qsizetype nameStart = i;
    while (i < n && i - at <= kMaxTagSpec && p[i] != ':' && p[i] != '>' && p[i] != '<')
        ++i;
    if (i >= n || !validName(p + nameStart, i - nameStart))
        return false;
    if (p[i] == '>')
        return equalsUpper(p + nameStart, i - nameStart, "EOR") || equalsUpper(p + nameStart, i - nameStart, "EOH");
    if (p[i] != ':')
        return false;
    ++i;
    const qsizetype digits = i;
    while (i < n && p[i] >= '0' && p[i] <= '9')
        ++i;
    return i > digits && i < n && (p[i] == '>' || p[i] == ':');
}

// Where a value of `count` starting at `from` ends. For UTF-8 text whose
// count may be in characters: when counting bytes and counting characters
// give different ends, the one followed by the next tag (blanks aside) or
// the end of the input wins, bytes first.
qsizetype Reader::valueEnd(qsizetype from, qsizetype count) const
{
    const qsizetype n = input_.size();
    const qsizetype byteEnd = std::min(n, from + count);
    if (!utf8_)
        return byteEnd;
    const char* p = input_.constData();
    if (asciiOnly(p + from, byteEnd - from))
        return byteEnd;
    qsizetype charEnd = from;
    for (qsizetype k = 0; k < count && charEnd < n; ++k)
        charEnd += utf8Length(static_cast<unsigned char>(p[charEnd]));
    charEnd = std::min(charEnd, n);
    auto followedByTag = [&](qsizetype at) {
        while (at < n && isBlank(p[at]))
            ++at;
        return at >= n || p[at] == '<';
    };
    auto onBoundary = [&](qsizetype at) { return at >= n || (static_cast<unsigned char>(p[at]) & 0xC0) != 0x80; };
    if (followedByTag(byteEnd) && onBoundary(byteEnd))
        return byteEnd;
    if (followedByTag(charEnd))
        return charEnd;
    return byteEnd;
}

qsizetype Reader::repairedEnd(qsizetype from, qsizetype end)
{
    const qsizetype n = input_.size();
    const char* p = input_.constData();
    qsizetype after = end;
    while (after < n && isBlank(p[after]))
        ++after;
    if (after >= n || p[after] == '<')
        return end;
    // The count runs past the end of its value into the next field: the
    // value ends where that field begins (line breaks before it dropped).
    for (qsizetype at = from; at < end; ++at) {
        if (p[at] != '<' || !tagAt(at))
            continue;
        qsizetype cut = at;
        while (cut > from && isBlank(p[cut - 1]))
            --cut;
        ++repaired_;
        return cut;
    }
    return end;
}

bool Reader::next(ReadRecord& record)
{
    const qsizetype n = input_.size();
    const char* p = input_.constData();
    record.fields.clear();
    record.spans.clear();
    if (record.input.constData() != input_.constData() || record.input.size() != input_.size())
        record.input = input_;
    record.utf8 = utf8_;
    record.complete = false;
    qsizetype begin = -1;
    bool tooLarge = false;
    auto startAt = [&](qsizetype at) {
        if (begin < 0)
            begin = at;
    };
    auto dropped = [&]() {
        ++rejected_;
        record.fields.clear();
        record.spans.clear();
        begin = -1;
        tooLarge = false;
    };

    while (pos_ < n) {
        // Most values are followed by the next tag at once.
        const void* found = p[pos_] == '<' ? p + pos_ : std::memchr(p + pos_, '<', size_t(n - pos_));
        if (!found) {
            pos_ = n;
            break;
        }
        const qsizetype lt = static_cast<const char*>(found) - p;
        // The tag's end: a ">" before another "<" and within reach.
        const qsizetype limit = std::min(n, lt + 1 + kMaxTagSpec);
        // The first two colons on the way: after the name, after the count.
        qsizetype gt = -1;
        qsizetype firstColon = -1;
        qsizetype secondColon = -1;
        // A byte no name holds, met before the first colon.
        bool notName = false;
        for (qsizetype i = lt + 1; i < limit; ++i) {
            const TagByte kind = kTagBytes.of[static_cast<unsigned char>(p[i])];
            if (kind == NameByte)
                continue;
            if (kind == CloseByte) {
                gt = i;
                break;
            }
            if (kind == OpenByte)
                break;
            if (kind == ColonByte) {
                if (firstColon < 0)
                    firstColon = i;
                else if (secondColon < 0)
                    secondColon = i;
            } else if (firstColon < 0) {
                notName = true;
            }
        }
        if (gt < 0) {
            pos_ = lt + 1;
            continue;
        }
        const char* spec = p + lt + 1;
        const qsizetype specLen = gt - lt - 1;
        const char* colon = firstColon >= 0 ? p + firstColon : nullptr;
        const qsizetype nameLen = colon ? colon - spec : specLen;
        if (nameLen <= 0 || notName) {
            pos_ = lt + 1;
            continue;
        }
        pos_ = gt + 1;
        if (!colon) {
            if (equalsUpper(spec, nameLen, "EOR")) {
                if (begin < 0 && !tooLarge)
                    continue; // an "<EOR>" with no record before it
                if (tooLarge) {
                    dropped();
                    continue;
                }
                record.begin = begin;
                record.end = pos_;
                record.complete = true;
                return true;
            }
            if (equalsUpper(spec, nameLen, "EOH")) {
                // What came before was the header.
                record.fields.clear();
                record.spans.clear();
                begin = -1;
                tooLarge = false;
            }
            continue; // another tag without a value carries nothing
        }
        // Count, and a type after a second colon.
        const char* countStart = colon + 1;
        const char* specEnd = spec + specLen;
        const char* typeColon = secondColon >= 0 ? p + secondColon : nullptr;
        const qsizetype countLen = (typeColon ? typeColon : specEnd) - countStart;
        double count = 0;
        const CountKind kind = readCount(countStart, countLen, count);
        startAt(lt);
        if (kind == CountKind::Negative)
            continue;
        const qsizetype from = pos_;
        const qsizetype available = n - from;
        const qsizetype length = kind == CountKind::Number ? qsizetype(std::min<double>(count, double(available))) : 0;
        const qsizetype counted = valueEnd(from, length);
        const qsizetype end = repairedEnd(from, counted);
        pos_ = end;
        if (end - begin > MaxRecordBytes) {
            tooLarge = true;
            record.fields.clear();
            record.spans.clear();
        }
        if (tooLarge)
            continue;
        record.spans.push_back(FieldSpan{lt + 1, nameLen, from, end - from});
        if (values_ == Values::Decoded)
            record.fields.append(FieldValue{nameOf(spec, nameLen), decodeValue(QByteArrayView(input_).sliced(from, end - from), utf8_)});
    }
    if (tooLarge) {
        dropped();
        return false;
    }
    if (begin < 0 || record.spans.empty())
        return false;
    record.begin = begin;
    record.end = n;
    record.complete = false;
    return true;
}

QList<ReadRecord> readAll(const QByteArray& input)
{
    QList<ReadRecord> out;
    Reader reader(input);
    ReadRecord r;
    while (reader.next(r))
        out.append(r);
    return out;
}

QByteArray workingCopy(QByteArrayView input)
{
    // Written through plain pointers, a byte looked up once in a table: a
    // big file's copy is tens of megabytes. A line end is added only after
    // five bytes of the copy ("<EOR>", "<EOH>") that end no line, so the
    // copy is at most seven fifths of the input and needs no count first.
    // Sixteen bytes without a '>' or a line end are upper-cased and stored
    // at once, which is most of a file's text: the bytes of a field between
    // the '>' of its name and the next one.
    enum : unsigned char { Plain, LineEnd, Close };
    struct Tables
    {
        unsigned char kind[256];
        char upper[256];
    };
    static constexpr Tables kTables = [] {
        Tables t{};
        for (int c = 0; c < 256; ++c) {
            t.kind[c] = c == '\r' || c == '\n' ? LineEnd : c == '>' ? Close : Plain;
            t.upper[c] = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        return t;
    }();
    constexpr qsizetype kBlock = 16;
    const auto* in = reinterpret_cast<const unsigned char*>(input.data());
    const qsizetype n = input.size();
    // A block is stored whole even where only its first bytes count: room
    // for one block beyond the longest copy.
    QByteArray out(n + 2 * (n / 5) + kBlock, Qt::Uninitialized);
    char* const begin = out.data();
    char* to = begin;
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        if (n - i >= kBlock) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i ends = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
                _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
            // 'a'..'z' moved to the bottom of the signed range: a lower-case
            // letter is then less than -128 + 26.
            const __m128i shifted = _mm_add_epi8(bytes, _mm_set1_epi8(char(128 - 'a')));
            const __m128i lower = _mm_cmplt_epi8(shifted, _mm_set1_epi8(char(-128 + 26)));
            const __m128i upper = _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), upper);
            const unsigned mask = unsigned(_mm_movemask_epi8(ends));
            if (mask == 0) {
                to += kBlock;
                i += kBlock;
                continue;
            }
            // The plain bytes before the first '>' or line end stand copied.
            const int plain = __builtin_ctz(mask);
            to += plain;
            i += plain;
        }
#endif
        const unsigned char c = in[i++];
        const unsigned char kind = kTables.kind[c];
        if (kind == Plain) {
            *to++ = kTables.upper[c];
            continue;
        }
        if (kind == LineEnd)
            continue;
        *to++ = '>';
        if (to - begin >= 5) {
            const char* tail = to - 5;
            if (std::memcmp(tail, "<EOR>", 5) == 0 || std::memcmp(tail, "<EOH>", 5) == 0) {
                *to++ = '\r';
                *to++ = '\n';
            }
        }
    }
    out.truncate(to - begin);
    return out;
}

} // namespace adif
