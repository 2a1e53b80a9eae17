#pragma once
// The one ADIF reader of the program: every import (the full import, the
// new-records import, the QSL update) and the network intake read their
// ADIF text through it. Every input is untrusted.
//
// The tokenizer walks the input tag by tag and skips each value by its
// count, so text inside a value is never taken for a tag:
//  - an optional header (free text, then perhaps header fields) ends with
//    "<EOH>"; fields read before "<EOH>" belong to the header and are
//    dropped; without "<EOH>" they stay with the first record;
//  - a field is "<" name ":" count [":" type] ">" value; the name in any
//    case, blanks around the count allowed, the type ignored;
//  - "<EOR>" ends a record; anything between tags (line ends of any kind,
//    empty lines, blanks, stray text) is passed over, so compact files
//    ("<EOR><CALL:...") read as well as one record per line;
//  - a value keeps what it holds, line breaks included.
// Bytes are decoded as UTF-8 when the whole input is valid UTF-8, else as
// Windows-1252, but a value that is UTF-8 beyond ASCII as UTF-8 (UTF-8
// records appended to an older file of the code page). A UTF-8 value's
// count may be in bytes or in characters: the one after which the next tag
// (or the end) follows is taken. A count that runs past its value into the
// next field (another tag follows inside it, and none where it ends) is cut
// where that field begins, so that the fields after it are not lost.
//
// Untrusted counts: a count that is not a number reads as 0 (the field is
// there and empty); a negative one drops the field; one beyond the input
// takes the rest of the input. Values are spans of the input, decoded when
// kept: nothing is allocated by a count. A record spanning more than
// MaxRecordBytes is dropped and counted.
//
// Profiles turn a record into an ImportedQso: the tags each import reads,
// their precedence and conversions (AdifProfile.h).
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

namespace adif {

struct FieldValue
{
    QString name;  // upper case
    QString value; // as the file holds it
};

// Where a field lies in the input: its name as written (in any case) and
// its value, nothing decoded.
struct FieldSpan
{
    qsizetype nameFrom = 0;
    qsizetype nameLength = 0;
    qsizetype valueFrom = 0;
    qsizetype valueLength = 0;
};

struct ReadRecord
{
    // In the order of the file, repeats kept; decoded only by a reader that
    // decodes values (Values::Decoded), else empty.
    QList<FieldValue> fields;
    // The same fields as spans of `input`, from every reader.
    std::vector<FieldSpan> spans;
    QByteArray input;         // the reader's input, which the spans lie in
    bool utf8 = true;         // the input is read as UTF-8
    qsizetype begin = 0;      // byte span of the record in the input: its
    qsizetype end = 0;        // first tag to the end of its "<EOR>"
    bool complete = false;    // ended by "<EOR>" (false: the input ended first)

    qsizetype count() const { return qsizetype(spans.size()); }
    QByteArrayView nameBytes(qsizetype i) const;
    QByteArrayView valueBytes(qsizetype i) const;
    // The field's name in upper case, as `fields` holds it.
    QString nameAt(qsizetype i) const;
    // The field's name is `upper` (an upper-case ASCII name).
    bool nameIs(qsizetype i, QLatin1StringView upper) const;
    // The field's value decoded, as `fields` holds it.
    QString valueAt(qsizetype i) const;

    // The first field of the name (upper case), or nullptr; decoded fields only.
    const FieldValue* find(QStringView name) const;
    // The place of the first field of the name (upper case), -1 for none.
    qsizetype indexOf(QStringView name) const;
    // The value of the first field of the name (upper case), "" when absent.
    QString value(QStringView name) const;
};

// Whether the reader decodes each record's values into `fields`, or leaves
// them as spans for the caller to decode what it uses.
enum class Values { Decoded, Spans };

class Reader
{
public:
    static constexpr qsizetype MaxRecordBytes = qsizetype(1) << 20;

    explicit Reader(QByteArray input, Values values = Values::Decoded);

    // The next record; false at the end of the input. A record cut short by
    // the end of the input is given too, with complete false.
    bool next(ReadRecord& record);

    // Records dropped for their size so far.
    int rejected() const { return rejected_; }
    // Values whose count ran into the next field and that were cut there.
    int repaired() const { return repaired_; }
    // The input is read as UTF-8 (else as Windows-1252).
    bool utf8() const { return utf8_; }
    // The bytes of a record as the input holds them.
    QByteArrayView raw(const ReadRecord& record) const;

private:
    QString nameOf(const char* spec, qsizetype length);
    qsizetype valueEnd(qsizetype from, qsizetype count) const;
    qsizetype repairedEnd(qsizetype from, qsizetype end);
    bool tagAt(qsizetype at) const;

    QByteArray input_;
    qsizetype pos_ = 0;
    bool utf8_ = true;
    Values values_ = Values::Decoded;
    int rejected_ = 0;
    int repaired_ = 0;
    struct Name
    {
        QByteArray raw;
        QString name;
    };
    std::vector<Name> names_;
    qsizetype nameHint_ = 0;
};

// A value of an input as the reader decodes it (`utf8`: the input is read
// as UTF-8).
QString decodeValue(QByteArrayView bytes, bool utf8);

// Every record of an input, rejected ones left out.
QList<ReadRecord> readAll(const QByteArray& input);

// True when the bytes are valid UTF-8.
bool isValidUtf8(QByteArrayView bytes);

// The working copy of an input (as earlier versions wrote it beside the
// program as ADIFXXX.ADI; the imports no longer write it): upper case
// (ASCII letters), every header and record on one line ended by CR LF after
// its "<EOH>" or "<EOR>", the line ends of the input dropped.
QByteArray workingCopy(QByteArrayView input);

} // namespace adif
