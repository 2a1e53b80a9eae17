// The one ADIF reader: the tokenizer over every form of input a file or a
// datagram may take (and over broken and hostile ones), the profiles of the
// imports, the reader against an independent one (the npm package
// adif-parser-ts) on the fixtures, and files written by the export read
// back field for field.
#include "interchange/AdifTestRecord.h"
#include "TestSupport.h"

#include "interchange/adif/AdifProfile.h"
#include "interchange/adif/AdifReader.h"
#include "interchange/adif/AdifWriter.h"
#include "platform/Files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace adifreadertest {

// A field with its count in bytes.
QByteArray f(const char* name, const QByteArray& value)
{
    // The count comes from the byte length of value, so "Jos\xc3\xa9" gets 5 although it has four
    // letters. A tag inside value is covered by the count too: "see <CALL:3>W1A" is written with
    // 15 and reads back as one value. No blank or line end is put after it, so calls can be joined
    // into a record.
    return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
}

// The records of an input as "NAME=value|NAME=value / ...", "(cut)" after a
// record the input ended in; NUL shown as "\0".
QString shown(const QByteArray& input, int* rejected = nullptr)
{
    adif::Reader reader(input);
    // One record object serves the whole loop, so next() has to replace the fields it holds. If it
    // appended, the second record of "<CALL:3>K1A<EOR><CALL:3>K2B<EOR>" would show K1A again.
    adif::ReadRecord r;
    QStringList records;
    while (reader.next(r)) {
        QStringList fields;
        // Fields are listed in the order of the record and repeats are kept, so the text shows
        // what the tokenizer found and not what a lookup by name would pick.
        for (const adif::FieldValue& fv : r.fields)
            fields << fv.name + u'=' + QString(fv.value).replace(QChar(0), QStringLiteral("\\0"));
        records << fields.join(u'|') + (r.complete ? QString() : QStringLiteral(" (cut)"));
    }
    // Taken after the loop, when the reader has gone through the whole input; a record dropped
    // near the end would be missed earlier. The value is assigned, not added, so a caller can pass
    // the same variable again.
    if (rejected)
        *rejected = reader.rejected();
    return records.join(QStringLiteral(" / "));
}

// Runs one record through the tokenizer and then a profile. Records after the first are not looked
// at, and the caller must end the record with <EOR> itself, or it is read as one the input ended
// in.
adif::ImportedQso qso(const QByteArray& record, const adif::Profile& profile = adif::FullImport,
                      const adif::ImportPairs& pairs = {})
{
    adif::Reader reader(record);
    adif::ReadRecord r;
    // EXPECT and not ASSERT, because an ASSERT returns without a value and compiles only in a void
    // function. On a failure the empty record still goes to readQso, and the caller's comparison
    // fails as well.
    EXPECT_TRUE(reader.next(r)) << record.constData();
    return adif::readQso(r, profile, pairs);
}

QByteArray fixtureBytes(const QString& name)
{
    // The name is relative to the adif fixture directory. If the file does not open, the
    // expectation names it and the result is an empty array, so a test that compares contents
    // fails as well.
    QFile file(qvktest::fixture(QStringLiteral("adif/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Each case goes through shown(), which makes field order, repeats, record ends and a cut last
// record visible in one string. Most cases differ from a plain record in one thing, so a failing
// name tells which rule of the tokenizer moved.
TEST(AdifReaderTest, TokenizerReadsEveryFormOfInput)
{
    // Bad counts end in different ways. "-3" drops the field and leaves K1A as stray text; "x"
    // keeps CALL with an empty value; 9999999999 takes all that is left, <EOR> included, so the
    // record counts as cut. A new form belongs here with its result spelled out, since a dropped
    // field and an empty one are different answers.
    const struct
    {
        const char* what;
        // A QByteArray, as one input holds a NUL, at which a plain string would end. That case
        // gives its length: 8 bytes for <CALL:4>, 4 for the value and 5 for <EOR> make 17. The
        // other inputs take their length from the literal.
        QByteArray input;
        // UTF-8, whatever the bytes of the input were: "Ren\xe9" is expected as "Ren\xc3\xa9". For
        // counts in characters the numbers matter: "J\xc3\xbcrgen M\xc3\xbcller" has 13 characters
        // in 15 bytes, so a reader that took 13 bytes would lose the last two letters.
        const char* expected;
    } cases[] = {
        {"type indicator", "<QSO_DATE:8:D>20240105<EOR>", "QSO_DATE=20240105"},
        {"lower-case names", "<call:3>k1a<Band:3>20m<eor>", "CALL=k1a|BAND=20m"},
        {"no header", "<CALL:3>K1A<EOR>", "CALL=K1A"},
        {"header", "Made by hand\r\n<ADIF_VER:5>3.1.4<eoh>\r\n<CALL:3>K1A<EOR>", "CALL=K1A"},
        {"header without <EOH>", "Made by hand <ADIF_VER:5>3.1.4\n<CALL:3>K1A<EOR>", "ADIF_VER=3.1.4|CALL=K1A"},
        {"compact", "<CALL:3>K1A<EOR><CALL:3>K2B<EOR>", "CALL=K1A / CALL=K2B"},
        {"empty lines", "\n\n<CALL:3>K1A\n\n<BAND:3>20M<EOR>\n\n\n<CALL:3>K2B<EOR>\n\n", "CALL=K1A|BAND=20M / CALL=K2B"},
        {"LF", "<CALL:3>K1A\n<EOR>\n<CALL:3>K2B\n<EOR>\n", "CALL=K1A / CALL=K2B"},
        {"CR", "<CALL:3>K1A\r<EOR>\r<CALL:3>K2B\r<EOR>\r", "CALL=K1A / CALL=K2B"},
        {"CR LF", "<CALL:3>K1A\r\n<EOR>\r\n<CALL:3>K2B\r\n<EOR>\r\n", "CALL=K1A / CALL=K2B"},
        {"multi-line NOTES", f("NOTES", "one\r\ntwo\nthree") + f("CALL", "K1A") + "<EOR>",
         "NOTES=one\r\ntwo\nthree|CALL=K1A"},
        {"<CALL: inside NOTES", f("NOTES", "see <CALL:3>W1A") + f("CALL", "K1A") + "<EOR>",
         "NOTES=see <CALL:3>W1A|CALL=K1A"},
        {"record spread over lines", "<CALL:3>K1A\r\n<BAND:3>20M\r\n<MODE:2>CW\r\n<EOR>", "CALL=K1A|BAND=20M|MODE=CW"},
        {"blanks around the count", "<CALL: 3 >K1A<EOR>", "CALL=K1A"},
        {"count beyond the end", "<CALL:3>K1A<NOTES:50>short", "CALL=K1A|NOTES=short (cut)"},
        {"count -3", "<CALL:-3>K1A<BAND:3>20M<EOR>", "BAND=20M"},
        {"count 9999999999", "<NOTES:9999999999>abc<EOR>", "NOTES=abc<EOR> (cut)"},
        {"count x", "<CALL:x>K1A<BAND:3>20M<EOR>", "CALL=|BAND=20M"},
        {"UTF-8 counted in bytes", "<NAME:4>Zo\xc3\xab<CALL:3>K1A<EOR>", "NAME=Zo\xc3\xab|CALL=K1A"},
        {"UTF-8 counted in characters", "<NAME:3>Zo\xc3\xab<CALL:3>K1A<EOR>", "NAME=Zo\xc3\xab|CALL=K1A"},
        {"CP1252 name", "<NAME:4>Ren\xe9<CALL:3>K1A<EOR>", "NAME=Ren\xc3\xa9|CALL=K1A"},
        // A file of the code page with a record of UTF-8 appended to it.
        {"CP1252 and UTF-8 records", "<NAME:4>Ren\xe9<EOR><NAME:6>J\xc3\xbcrg<EOR>",
         "NAME=Ren\xc3\xa9 / NAME=J\xc3\xbcrg"},
        // A count that runs into the next field ends at that field; one that
        // ends at a tag keeps a tag-like text of its value.
        {"count too long", "<NAME:12>J\xc3\xbcrgen <QTH:7>M\xc3\xbcnchen<EOR>",
         "NAME=J\xc3\xbcrgen|QTH=M\xc3\xbcnchen"},
        {"count too long into <EOR>", "<CALL:3>K1A<NAME:9>Bob<EOR><CALL:3>K2B<EOR>", "CALL=K1A|NAME=Bob / CALL=K2B"},
        {"count too short", "<NAME:2>Bob<CALL:3>K1A<EOR>", "NAME=Bo|CALL=K1A"},
        // Values longer than a word of eight bytes, beyond ASCII early and late.
        {"long UTF-8 counted in characters", "<NAME:13>J\xc3\xbcrgen M\xc3\xbcller<CALL:3>K1A<EOR>",
         "NAME=J\xc3\xbcrgen M\xc3\xbcller|CALL=K1A"},
        {"UTF-8 late in a long value", "<QTH:20>Hartford-Wethersf\xc3\xbcld<CALL:3>K1A<EOR>",
         "QTH=Hartford-Wethersf\xc3\xbcld|CALL=K1A"},
        {"UTF-8 in the middle word", "<QTH:16>Hartford-M\xc3\xbcnchen<CALL:3>K1A<EOR>",
         "QTH=Hartford-M\xc3\xbcnchen|CALL=K1A"},
        // A name holds no blank, comma, control or byte beyond ASCII; the
        // type after the count may.
        {"blank in a name", "<MY CALL:3>K1A<CALL:3>K2B<EOR>", "CALL=K2B"},
        {"comma in a name", "<CALL,X:3>K1A<BAND:3>20M<EOR>", "BAND=20M"},
        {"tab in a name", "<CALL\t:3>K1A<BAND:3>20M<EOR>", "BAND=20M"},
        {"byte beyond ASCII in a name", "<CALL\xc3\xa9:3>K1A<BAND:3>20M<EOR>", "BAND=20M"},
        {"empty name", "<:3>K1A<BAND:3>20M<EOR>", "BAND=20M"},
        {"blank and comma in the type", "<CALL:3: S,X>K1A<BAND:3:S>20M<EOR>", "CALL=K1A|BAND=20M"},
        {"mixed-case name, empty value", "<cAlL:3>K1A<Notes:0><EOR>", "CALL=K1A|NOTES="},
        {"NUL bytes", QByteArray("<CALL:4>K\0AB<EOR>", 17), "CALL=K\\0AB"},
        {"stray < and text", "a < b <<CALL:3>K1A junk<EOR>", "CALL=K1A"},
        {"<EOR> with nothing before it", "<EOR>\n<EOR><CALL:3>K1A<EOR>", "CALL=K1A"},
        {"a repeated field stays", "<CALL:3>K1A<CALL:3>K2B<EOR>", "CALL=K1A|CALL=K2B"},
        {"a tag without a value", "<CALL:3>K1A<APP_X><EOR>", "CALL=K1A"},
        {"empty input", "", ""},
    };
    // EXPECT lets the remaining cases run after a failure, so one run shows every form that broke.
    for (const auto& c : cases)
        EXPECT_EQ(shown(c.input), QString::fromUtf8(c.expected)) << c.what;
}

TEST(AdifReaderTest, CountsRunningIntoTheNextFieldAreCounted)
{
    // The 12 of NAME covers "Bob " (4), "<QTH:4>" (7) and the T of Town, so it ends inside the
    // next field and the value is brought back to "Bob", without the blank. The 13 of NOTES covers
    // "a " (2), "<CALL:3>" (8) and "W1A" (3) and ends exactly at <EOR>, so the tag-like text stays
    // in the value.
    adif::Reader reader("<NAME:12>Bob <QTH:4>Town<EOR><NOTES:13>a <CALL:3>W1A<EOR><CALL:3>K1A<EOR>");
    adif::ReadRecord r;
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.value(u"NAME"), QStringLiteral("Bob"));
    // The counter belongs to the reader and runs over the whole input. It is 1 after this record
    // and must still be 1 at the end, as the two later records have counts that fit.
    EXPECT_EQ(reader.repaired(), 1);
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.value(u"NOTES"), QStringLiteral("a <CALL:3>W1A")) << "a count that ends at a tag is kept";
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(reader.repaired(), 1);
}

TEST(AdifReaderTest, FirstOccurrenceWinsAndRawTextIsTheRecord)
{
    // The line end after <EOH> and the two blanks between the records are there for the raw()
    // checks: they lie outside both records and must not show up in either text.
    const QByteArray input = "<EOH>\r\n<CALL:3>K1A<CALL:3>K2B<EOR>  <CALL:3>K3C<BAND:3>20M<EOR>";
    adif::Reader reader(input);
    adif::ReadRecord r;
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.value(u"CALL"), QStringLiteral("K1A"));
    // A name the record lacks gives an empty string. The BAND in the next record must not be
    // visible yet.
    EXPECT_EQ(r.value(u"BAND"), QString());
    // The raw text runs from the record's first tag to the end of its <EOR> and keeps the second
    // CALL, although value() answers with the first one.
    EXPECT_EQ(reader.raw(r), QByteArrayView("<CALL:3>K1A<CALL:3>K2B<EOR>"));
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(reader.raw(r), QByteArrayView("<CALL:3>K3C<BAND:3>20M<EOR>"));
    EXPECT_FALSE(reader.next(r));
}

TEST(AdifReaderTest, RecordOverOneMebibyteIsDroppedAndCounted)
{
    // The value alone is as long as the limit, so its own tag and the CALL field push the record
    // over it. A value a little shorter would no longer prove that the record as a whole is
    // measured.
    const QByteArray big(adif::Reader::MaxRecordBytes, 'x');
    int rejected = 0;
    // The CALL before the long NOTES goes with its record: K1A must not come out alone. Reading
    // goes on behind the dropped record, which is why K2B is still found.
    EXPECT_EQ(shown(f("CALL", "K1A") + f("NOTES", big) + "<EOR>" + f("CALL", "K2B") + "<EOR>", &rejected),
              QStringLiteral("CALL=K2B"));
    EXPECT_EQ(rejected, 1);
    // A count that swallows the rest of a large input.
    EXPECT_EQ(shown("<NOTES:99999999>" + big + "<EOR>", &rejected), QString());
    // shown() overwrites the variable, so this 1 belongs to the second input alone. Its count is
    // far beyond what is there, the value would take everything up to the end, and the result is
    // one rejected record and nothing after it.
    EXPECT_EQ(rejected, 1);
}

TEST(AdifReaderTest, WorkingCopyHasOneLinePerHeaderAndRecord)
{
    // Letters become capitals, line ends inside the text vanish, and a CR LF follows each <EOH>
    // and <EOR>. The counts stay as they came: <notes:5> stood for a, CR, LF, b, LF, and the copy
    // has only AB behind it, so a count in the copy does not measure the text there.
    EXPECT_EQ(adif::workingCopy("Log\r\n<eoh>\r\n<call:3>k1a\r\n<notes:5>a\r\nb\n<eor><CALL:3>K2B<EOR>\n\n"),
              QByteArray("LOG<EOH>\r\n<CALL:3>K1A<NOTES:5>AB<EOR>\r\n<CALL:3>K2B<EOR>\r\n"));
}

// The line ends come from the copy's own text: a record's end split by a
// line break, marks in lower case, a file of nothing but ends, an empty one.
TEST(AdifReaderTest, WorkingCopyEndsLinesWhereItsTextEndsARecord)
{
    // A line ends only where the copied text has the whole mark, '<' included: "EOR>>>>" and
    // "<A:1>>EOR>" get no line end. In "<eo\r\nr>" the mark appears only once the line break is
    // gone, so the test for it must look at the output and not at the input.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"\r\n\n", ""},
        {"<call:2>ab<eo\r\nr>", "<CALL:2>AB<EOR>\r\n"},
        {"<eor><EOR><eoh>", "<EOR>\r\n<EOR>\r\n<EOH>\r\n"},
        {"EOR>>>>", "EOR>>>>"},
        {"<a:1>>eor>", "<A:1>>EOR>"},
        {"x<EOR>", "X<EOR>\r\n"},
        {"<EOR", "<EOR"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(adif::workingCopy(in), QByteArray(out)) << in;
}

// The copy of texts that cross many blocks of the copy's bulk steps: runs of
// letters on either side of 'a'..'z' ('`', '{', '@', '['), bytes above 127,
// '>' and line ends at every place of a block, and the marks split by line
// ends, each compared with the copy taken byte by byte as its rules say.
TEST(AdifReaderTest, WorkingCopyOfLongTextsIsTheCopyByteByByte)
{
    // The slow statement of the rules that workingCopy is measured against. Keep it a plain loop
    // over single bytes: if it shared code or tricks with the bulk version, both could be wrong in
    // the same way.
    const auto byteByByte = [](const QByteArray& in) {
        QByteArray out;
        for (const char c : in) {
            // Line ends go before the test for a mark, so "<EO\nH>" is seen as <EOH>.
            if (c == '\r' || c == '\n')
                continue;
            // Only 'a' to 'z' change. A byte above 127 lies outside that range whether char is
            // signed or not, so it passes through unchanged.
            out += c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
            // A mark can be complete only at its '>', so other bytes need no look back. The CR LF
            // added after a mark stands between it and the next '>', so "<eor>>" gets one line end
            // and not two.
            if (c == '>' && (out.endsWith("<EOR>") || out.endsWith("<EOH>")))
                out += "\r\n";
        }
        return out;
    };
    // A brace list and not a string, so std::size gives the 26 bytes listed with no closing NUL
    // among them. 0xE1 is 'a' (0x61) with the top bit set: a bulk step that masks that bit away
    // would wrongly change it.
    const char alphabet[] = {'a', 'z', 'q', 'A', 'Z', '`', '{', '@', '[', '<', '>', '\r', '\n',
                             'e', 'o', 'r', 'h', 'E', 'O', 'R', 'H', ':', '1', char(0x80), char(0xE1), char(0xFF)};
    // The standard lays down the numbers mt19937 gives for a seed, and they are used through % and
    // not through a distribution, whose results differ between libraries. A text that fails on one
    // platform can thus be made again on another.
    std::mt19937 random(20240307);
    // 101 lengths with 20 rounds each. Starting at 0 and going up by one puts the end of the text
    // at every place of a block, where a leftover of a few bytes is handled apart from full
    // blocks.
    for (int length = 0; length <= 100; ++length)
        for (int round = 0; round < 20; ++round) {
            // A whole mark is rare in random bytes, so one is inserted in every third round:
            // "<eor>" in rounds 3, 9 and 15, the split "<EO\nH>" in 0, 6, 12 and 18. The length
            // must be above 8 there, which keeps length - 6 above zero for the % and the place
            // inside the text.
            QByteArray in;
            for (int k = 0; k < length; ++k)
                in += alphabet[random() % std::size(alphabet)];
            // Now and then a mark, whole or split by a line end.
            if (length > 8 && round % 3 == 0)
                in.insert(int(random() % (length - 6)), round % 2 ? "<eor>" : "<EO\nH>");
            // ASSERT stops at the first text that differs, as thousands could follow from one
            // cause. The input is printed in hex because it holds control bytes and bytes beyond
            // ASCII.
            ASSERT_EQ(adif::workingCopy(in), byteByByte(in)) << in.toHex().constData();
        }
    // A file's worth of fields, as an export writes them.
    QByteArray file;
    // n % 10 keeps the number to one digit, so "dl" + digit + "abc" is six bytes and agrees with
    // <call:6>.
    for (int n = 0; n < 500; ++n)
        file += "<call:6>dl" + QByteArray::number(n % 10) + "abc <qso_date:8>20240307 <comment:20>abcdefghijklmnopqrst<eor>\r\n";
    EXPECT_EQ(adif::workingCopy(file), byteByByte(file));
}

TEST(AdifReaderTest, MegahertzBecomeKilohertzWithoutRounding)
{
    // The point moves three places in the text: "7.0255" becomes "7025.5" and ".475" becomes
    // "475". Zeros without a value go, as in " 432.20000 ". The number ends at the first character
    // that is not part of it, so "14,074" gives "14000", while frequencyKilohertz answers the same
    // text with an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"14.074", "14074"}, {"14.0745", "14074.5"}, {"7.0255", "7025.5"}, {".475", "475"},
        {"0.1375", "137.5"}, {"7", "7000"},         {" 432.20000 ", "432200"}, {"1296.1", "1296100"},
        {"", ""},            {"abc", ""},           {"14,074", "14000"},
    };
    for (const auto& [mhz, khz] : cases)
        EXPECT_EQ(adif::megahertzToKilohertz(QString::fromLatin1(mhz)), QString::fromLatin1(khz)) << mhz;
}

// FREQ is a frequency only as plain decimal digits, above 0 and at most
// 300,000 MHz.
TEST(AdifReaderTest, FrequencyIsPlainDecimalDigitsInRange)
{
    // The upper limit itself is allowed: "300000" passes and "300000.0001" does not. Length is no
    // reason to refuse, as seventy leading zeros before 14.025 show. The last case is 1 behind 400
    // zeros, smaller than the smallest double above zero, and it counts as no frequency. The
    // Arabic digits are digits to Unicode but not plain ones.
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("14.074"), "14074"},
        {QStringLiteral(" 14.074 "), "14074"},
        {QStringLiteral("14."), "14000"},
        {QStringLiteral(".5"), "500"},
        {QStringLiteral("300000"), "300000000"},
        {QStringLiteral("300000.0001"), ""},
        {QStringLiteral("0"), ""},
        {QStringLiteral("0.000"), ""},
        {QStringLiteral("."), ""},
        {QStringLiteral(""), ""},
        {QStringLiteral("1e3"), ""},
        {QStringLiteral("+14"), ""},
        {QStringLiteral("-14"), ""},
        {QStringLiteral("14.0.1"), ""},
        {QStringLiteral("14,074"), ""},
        {QString::fromUtf8("١٤"), ""},
        {QString(70, u'0') + QStringLiteral("14.025"), "14025"},
        {QStringLiteral("0.") + QString(400, u'0') + u'1', ""},
    };
    for (const auto& [mhz, khz] : cases)
        EXPECT_EQ(adif::frequencyKilohertz(mhz), QString::fromLatin1(khz)) << mhz.toStdString();
}

// Each row names a record, a profile, the part of the result to look at and its text. The rows
// come in groups: which field wins over which, where the profiles part ways, and how bands, modes
// and flags turn into the log's own forms.
TEST(AdifReaderTest, ProfilesFillTheImportedQso)
{
    using Get = std::function<QString(const adif::ImportedQso&)>;
    const Get notes = [](const adif::ImportedQso& q) { return q.notes; };
    const Get info = [](const adif::ImportedQso& q) { return q.info[0]; };
    const Get points = [](const adif::ImportedQso& q) { return q.points; };
    const Get op = [](const adif::ImportedQso& q) { return q.op; };
    const Get operatorTag = [](const adif::ImportedQso& q) { return q.operatorTag; };
    // Two members in one text with a bar between, so that a value landing in the wrong one shows.
    // "Town@Main Street 1" must give "Town|Main Street 1", and a QTH that is not split ends with
    // the bare bar.
    const Get qthAndAddress = [](const adif::ImportedQso& q) { return q.qth + u'|' + q.address; };
    const Get county = [](const adif::ImportedQso& q) { return q.county; };
    const Get entity = [](const adif::ImportedQso& q) { return q.entity; };
    const Get band = [](const adif::ImportedQso& q) { return q.band; };
    const Get freqAndBand = [](const adif::ImportedQso& q) { return q.freq + u'|' + q.band; };
    const Get time = [](const adif::ImportedQso& q) { return q.time; };
    // An invalid date turns into an empty string, so "20240231" is expected as "" and not as some
    // nearby day.
    const Get date = [](const adif::ImportedQso& q) { return q.date.toString(Qt::ISODate); };
    const Get mode = [](const adif::ImportedQso& q) { return q.mode + u'|' + q.submode; };
    // Shows three states and not two: Y, N, and "-" for a flag the record did not carry. An import
    // that updates cards has to tell "no" from "not said", so an absent flag must not come out as
    // N.
    const Get flags = [](const adif::ImportedQso& q) {
        auto one = [](const std::optional<bool>& b) { return b ? (*b ? QStringLiteral("Y") : QStringLiteral("N")) : QStringLiteral("-"); };
        return one(q.qslSent) + one(q.qslRcvd);
    };
    const Get name = [](const adif::ImportedQso& q) { return q.name; };
    const Get prefix = [](const adif::ImportedQso& q) { return q.prefix; };
    const Get cqZones = [](const adif::ImportedQso& q) { return q.cqZone + u'|' + q.zone; };
    const Get power = [](const adif::ImportedQso& q) { return q.power; };
    // For QSL_RCVD "R" the text is "-N|R|": nothing said about the sent card, received is no, the
    // status R is kept, and no LoTW mark. The lambda holds flags by reference, so flags must be
    // declared before it and outlive the loop over the cases.
    const Get marks = [&flags](const adif::ImportedQso& q) {
        return flags(q) + u'|' + q.qslSentStatus + q.qslRcvdStatus + u'|' + q.lotwRcvd;
    };
    const Get exchange = [](const adif::ImportedQso& q) {
        return q.sentNr + u'|' + q.srx + u'|' + q.sentExchange + u'|' + q.rcvdExchange;
    };
    const Get dxcc = [](const adif::ImportedQso& q) { return q.dxcc; };
    // 26 letters, then A to N (14), then VWXYZ (5) make 45. Cut after 40, the first part goes to
    // the address and VWXYZ to the QTH; left(40) is the longest QTH that stays in one piece. The
    // two parts differ, so a swap would be seen.
    const QByteArray fortyFive = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNVWXYZ";

    const struct
    {
        const char* what;
        // Without <EOR>, which the loop adds. Order matters in some rows: rank has to win over
        // position, so APP_QVK_PREFIX stands before STATE and still wins, and STATE stands before
        // PREFIX and is not replaced.
        QByteArray record;
        // The same record can mean different things by profile. CLASS "2a" gives 2 points in the
        // full import and none in the one for new records. With two OPERATOR fields the full
        // import puts the last in operatorTag, while the other takes the first as op.
        const adif::Profile& profile;
        Get get;
        // The text in the log's form, not the file's: 70CM is "440", 33CM is "35", SSB is "PH",
        // rtty is "RY" and a zone "05" is "5". An empty string means that the value stays unset.
        const char* expected;
    } cases[] = {
        {"COMMENT replaces NOTES", f("NOTES", "n") + f("COMMENT", "c"), adif::FullImport, notes, "c"},
        {"an empty COMMENT too", f("NOTES", "n") + f("COMMENT", ""), adif::NewRecordsImport, notes, ""},
        {"CLASS is Info (full)", f("APP_QVK_INFO", "x") + f("CLASS", "2a"), adif::FullImport, info, "2A"},
        {"CLASS gives 2 points (full)", f("CLASS", "2a"), adif::FullImport, points, "2"},
        {"POINTS over CLASS", f("CLASS", "2a") + f("POINTS", "5"), adif::FullImport, points, "5"},
        {"CLASS not read (new records)", f("CLASS", "2a"), adif::NewRecordsImport, points, ""},
        {"APP_N1MM_POINTS trimmed", f("APP_N1MM_POINTS", " 3 "), adif::NewRecordsImport, points, "3"},
        {"POINTS over APP_N1MM_POINTS", f("POINTS", "4") + f("APP_N1MM_POINTS", "3"), adif::NewRecordsImport, points, "4"},
        {"OP kept apart (full)", f("OP", "w1a") + f("OPERATOR", "w1b"), adif::FullImport, op, "W1A"},
        {"APP_FT8_OP over OP (full)", f("OP", "w1a") + f("APP_FT8_OP", "w1c"), adif::FullImport, op, "W1C"},
        {"last OPERATOR (full)", f("OPERATOR", "w1b") + f("OPERATOR", "w1d"), adif::FullImport, operatorTag, "W1D"},
        {"OPERATOR over OP (new records)", f("OPERATOR", "w1b") + f("OP", "w1a"), adif::NewRecordsImport, op, "W1B"},
        {"first OPERATOR (new records)", f("OPERATOR", "w1b") + f("OPERATOR", "w1d"), adif::NewRecordsImport, op, "W1B"},
        {"APP_FT8_OP not read (new records)", f("APP_FT8_OP", "w1c"), adif::NewRecordsImport, op, ""},
        {"QTH split at @", f("QTH", "Town@Main Street 1"), adif::FullImport, qthAndAddress, "Town|Main Street 1"},
        {"QTH over 40", f("QTH", fortyFive), adif::NewRecordsImport, qthAndAddress,
         "VWXYZ|ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN"},
        {"QTH of 40", f("QTH", fortyFive.left(40)), adif::FullImport, qthAndAddress,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN|"},
        {"CNTY after the comma", f("CNTY", "CT,Hartford"), adif::FullImport, county, "Hartford"},
        {"CNTY without comma", f("CNTY", "HART"), adif::NewRecordsImport, county, "HART"},
        {"ENTITY OH", f("ENTITY", "OH"), adif::FullImport, entity, "OH_"},
        {"ENTITY OHX", f("ENTITY", "OHX"), adif::NewRecordsImport, entity, "OHX"},
        {"BAND 2M", f("BAND", "2M"), adif::FullImport, band, "2"},
        {"BAND 70CM", f("BAND", "70CM"), adif::NewRecordsImport, band, "440"},
        {"BAND 1.25m", f("BAND", "1.25m"), adif::FullImport, band, "220"},
        {"BAND 33CM", f("BAND", "33CM"), adif::FullImport, band, "35"},
        {"BAND 23CM", f("BAND", "23cm"), adif::FullImport, band, "23"},
        {"FREQ in MHz", f("FREQ", "14.074"), adif::FullImport, freqAndBand, "14074|20"},
        {"FREQ off the bands", f("FREQ", "14.5"), adif::FullImport, freqAndBand, "14500|"},
        {"BAND over FREQ", f("FREQ", "14.074") + f("BAND", "40m"), adif::NewRecordsImport, freqAndBand, "14074|40"},
        {"unknown BAND keeps FREQ's", f("FREQ", "7.03") + f("BAND", "2190m"), adif::FullImport, freqAndBand, "7030|40"},
        {"TIME_ON HHMM", f("TIME_ON", "0930"), adif::FullImport, time, "09:30"},
        {"TIME_ON HHMMSS", f("TIME_ON", "093015"), adif::NewRecordsImport, time, "09:30:15"},
        {"QSO_DATE", f("QSO_DATE", "20240105"), adif::FullImport, date, "2024-01-05"},
        {"QSO_DATE not a date", f("QSO_DATE", "20240231"), adif::FullImport, date, ""},
        {"mode rtty", f("MODE", "rtty"), adif::FullImport, mode, "RY|"},
        {"SSB on a sideband is phone", f("MODE", "SSB") + f("SUBMODE", "usb"), adif::FullImport, mode, "PH|USB"},
        {"FT4 of MFSK", f("MODE", "MFSK") + f("SUBMODE", "FT4"), adif::FullImport, mode, "FT4|FT4"},
        {"PSK31 is the log's PSK", f("MODE", "PSK") + f("SUBMODE", "PSK31"), adif::FullImport, mode, "PSK|PSK31"},
        {"older file's PSK31", f("MODE", "PSK31"), adif::NewRecordsImport, mode, "PSK|"},
        {"FT8", f("MODE", "FT8"), adif::FullImport, mode, "FT8|"},
        {"flags absent", f("CALL", "K1A"), adif::QslUpdate, flags, "--"},
        {"flags y and N", f("QSL_SENT", "y") + f("QSL_RCVD", "N"), adif::QslUpdate, flags, "YN"},
        {"NAME trimmed, case kept", f("NAME", " hans Grüße "), adif::FullImport, name, "hans Grüße"},
        {"ADDRESS", f("QTH", "Köln") + f("ADDRESS", "Domplatz 1"), adif::FullImport, qthAndAddress, "Köln|Domplatz 1"},
        {"CQZ over CQZONE", f("CQZONE", "14") + f("CQZ", "05"), adif::FullImport, cqZones, "5|"},
        {"older file's zones", f("CQZONE", "05") + f("ZONE", "28"), adif::FullImport, cqZones, "5|28"},
        {"ITUZ over ZONE", f("ZONE", "27") + f("ITUZ", "28"), adif::NewRecordsImport, cqZones, "|28"},
        {"TX_PWR", f("TX_PWR", "100"), adif::FullImport, power, "100"},
        {"older file's POWER", f("POWER", "KW"), adif::FullImport, power, "KW"},
        {"application power", f("TX_PWR", "5") + f("APP_QVK_POWER", "qrp"), adif::FullImport, power, "QRP"},
        {"received card requested", f("QSL_RCVD", "R"), adif::QslUpdate, marks, "-N|R|"},
        {"verified card", f("QSL_RCVD", "v"), adif::QslUpdate, marks, "-Y||"},
        {"sent card queued", f("QSL_SENT", "Q"), adif::FullImport, marks, "N-|Q|"},
        {"LoTW confirmed", f("LOTW_QSL_RCVD", "Y"), adif::FullImport, marks, "--||Y"},
        {"serials and exchanges", f("STX", "12") + f("SRX", "7") + f("STX_STRING", "5 ct") + f("SRX_STRING", "28"),
         adif::FullImport, exchange, "12|7|5 CT|28"},
        {"DXCC number", f("DXCC", "291"), adif::FullImport, dxcc, "291"},
        {"application entity", f("ENTITY", "K") + f("APP_QVK_ENTITY", "ON_"), adif::FullImport, entity, "ON_"},
        {"application points", f("POINTS", "3") + f("APP_QVK_POINTS", "1.5"), adif::FullImport, points, "1.5"},
        {"ARRL_SECT over STATE over PREFIX", f("PREFIX", "a") + f("STATE", "ct") + f("ARRL_SECT", "ctx"),
         adif::NewRecordsImport, prefix, "CTX"},
        {"STATE over PREFIX", f("STATE", "ct") + f("PREFIX", "a"), adif::FullImport, prefix, "CT"},
        {"application prefix last", f("APP_QVK_PREFIX", "ct") + f("STATE", "ny"), adif::FullImport, prefix, "CT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.get(qso(c.record + "<EOR>", c.profile)), QString::fromUtf8(c.expected)) << c.what;
}

// Nothing carries over from one record to the next.
TEST(AdifReaderTest, EveryValueStartsEmptyForEachRecord)
{
    // The first record fills mode, submode and report; the second has nothing but a call. Anything
    // beyond the call in the second result would have to come from the first.
    const QByteArray input = f("CALL", "K1A") + f("MODE", "CW") + f("SUBMODE", "X") + f("RST_RCVD", "599") + "<EOR>" +
                             f("CALL", "K2B") + "<EOR>";
    adif::Reader reader(input);
    adif::ReadRecord r;
    // The pair points at MODE, which only the first record has, so it is filled once and must be
    // empty the next time.
    const adif::ImportPairs pairs{adif::ImportPair{QStringLiteral("<MODE:"), QStringLiteral("Info")}};
    ASSERT_TRUE(reader.next(r));
    EXPECT_TRUE(adif::readQso(r, adif::FullImport, pairs).pairs[0].has_value());
    ASSERT_TRUE(reader.next(r));
    const adif::ImportedQso second = adif::readQso(r, adif::FullImport, pairs);
    EXPECT_EQ(second.call, QStringLiteral("K2B"));
    EXPECT_TRUE(second.mode.isEmpty());
    EXPECT_TRUE(second.submode.isEmpty());
    EXPECT_TRUE(second.myRst.isEmpty());
    EXPECT_FALSE(second.pairs[0].has_value());
}

// Every value of a read record as text, in the order ImportedQso lists them.
QStringList readerQsoFields(const adif::ImportedQso& q)
{
    // A member of ImportedQso that is missing from this list is not compared at all, so a new one
    // has to be added here. The special pairs are not listed, since the test that uses this passes
    // none.
    QStringList out{q.call, q.cont, q.notes};
    for (const QString& i : q.info)
        out << i;
    // An absent flag gets its own sign, as a value left over from an earlier record could
    // otherwise pass for a no.
    auto flag = [](const std::optional<bool>& b) { return !b ? QStringLiteral("-") : *b ? QStringLiteral("Y") : QStringLiteral("N"); };
    out << q.srx << q.points << q.antenna << q.antennaHeight << flag(q.qslSent) << flag(q.qslRcvd) << q.qslSentStatus
        << q.qslRcvdStatus << q.lotwRcvd << q.sentNr << q.sentExchange << q.rcvdExchange << q.dxcc << q.pfx << q.freq
        << (q.badFrequency ? QStringLiteral("bad") : QStringLiteral("ok")) << q.band << q.mode << q.submode
        << q.date.toString(Qt::ISODate) << q.time << q.name << q.qth << q.address << q.hisRst << q.myRst << q.prefix
        << q.entity << q.power << q.county << q.iota << q.zone << q.grid << q.cqZone << q.exchange1 << q.op
        << q.operatorTag << q.kept;
    return out;
}

// One reader over a whole file keeps what the last values of each field
// made: every record still reads as a reader of that record alone reads
// it, whichever values come back, by turns or after others, and in a file
// read as UTF-8 or as Latin-1.
TEST(AdifReaderTest, OneReaderOverAFileReadsEachRecordAsAFreshReaderDoes)
{
    struct Case
    {
        const char* what;
        QByteArray fields;
    };
    // Call and date are the same in all records, so the values differ only in what each case adds,
    // and the case "missing fields" is still a record.
    const QByteArray base = f("CALL", "K1ABC") + f("QSO_DATE", "20240105");
    // The order is part of the test. Values return at once, after one other or after two, and
    // fields turn empty, disappear, or change only in case or blanks. Moving or removing a row can
    // take away the very sequence that would show a stale value.
    const Case cases[] = {
        {"20 m CW", f("BAND", "20M") + f("MODE", "CW") + f("FREQ", "14.025") + f("TIME_ON", "1205") +
                        f("QTH", "Hartford@Main St") + f("NAME", "Jos\xc3\xa9") + f("STATE", "CT")},
        {"40 m phone", f("BAND", "40m") + f("MODE", "SSB") + f("FREQ", "7.1") + f("TIME_ON", "120530") +
                           f("QTH", "Here") + f("NAME", " Jo ")},
        {"20 m CW again", f("BAND", "20M") + f("MODE", "CW") + f("FREQ", "14.025") + f("TIME_ON", "1205") +
                              f("QTH", "Hartford@Main St") + f("NAME", "Jos\xc3\xa9")},
        {"blanks around, a submode", f("BAND", " 40M ") + f("MODE", "ssb") + f("SUBMODE", "USB") + f("FREQ", " 7.1 ")},
        {"unknown band and mode", f("BAND", "13M") + f("MODE", "FOO") + f("FREQ", "14.025") + f("TIME_ON", "12")},
        {"20 m after two others", f("BAND", "20M") + f("MODE", "CW") + f("FREQ", "14.025") + f("TIME_ON", "1205")},
        {"empty values", f("BAND", "") + f("MODE", "") + f("FREQ", "") + f("TIME_ON", "") + f("QTH", "")},
        {"missing fields", QByteArray()},
        {"an empty submode", f("MODE", "CW") + f("SUBMODE", "")},
        {"a mode whose submode comes with it", f("MODE", "CW") + f("SUBMODE", "PCW")},
        {"the mode alone after it", f("MODE", "CW")},
        {"lower case mode", f("MODE", "cw") + f("BAND", "20m")},
        {"a place too long to keep", f("MODE", "RTTY") + f("QTH", "A place of more than thirty-two letters@x")},
        {"the long place again", f("MODE", "RTTY") + f("QTH", "A place of more than thirty-two letters@x")},
        {"a bad frequency", f("FREQ", "14,025") + f("BAND", "40M")},
        {"a good one after it", f("FREQ", "14.025") + f("BAND", "40M")},
        // UTF-8 reads the letter whole, Latin-1 its first byte alone.
        {"a count that ends inside a letter", QByteArray("<NAME:4>Jos\xc3\xa9") + f("MODE", "CW")},
    };
    // Pointers into cases, so the same records can be put in another order and still carry their
    // names for the messages. The array has to outlive every list made from it.
    std::vector<const Case*> order;
    for (const Case& c : cases)
        order.push_back(&c);
    auto fileOf = [&base](const std::vector<const Case*>& records) {
        QByteArray file = "header<EOH>";
        for (const Case* c : records)
            file += base + c->fields + "<EOR>\r\n";
        return file;
    };
    const QByteArray utf8File = fileOf(order);
    // The same records the other way round in a file that is no UTF-8 (one
    // byte of its first record makes it Latin-1), so that its first values
    // are the ones the UTF-8 file ended with.
    const std::vector<const Case*> backwards(order.rbegin(), order.rend());
    QByteArray latin1File = fileOf(backwards);
    // The byte 0xFF occurs nowhere in UTF-8, so one such field is enough. It goes before the first
    // <EOR>, thus into the first record, and adds a COMMENT there that both sides of the
    // comparison read alike.
    latin1File.insert(latin1File.indexOf("<EOR>"), f("COMMENT", "\xff"));
    // Without this the second file could quietly be UTF-8 after a change to the cases, and the
    // switch between the two readings would go untested.
    ASSERT_FALSE(QByteArrayView(latin1File).isValidUtf8());

    // Declared outside the loop on purpose: what it keeps has to survive from one file to the
    // next. Made anew for each file, it would not show a value decoded one way being used again in
    // a file read the other way.
    adif::QsoReader reader(adif::FullImport);
    // The UTF-8 file comes a second time, so the change is tried in both directions: from UTF-8 to
    // Latin-1 and back.
    const std::pair<QByteArray, std::vector<const Case*>> files[] = {
        {utf8File, order}, {latin1File, backwards}, {utf8File, order}};
    for (const auto& [file, records] : files) {
        adif::Reader read(file, adif::Values::Spans);
        adif::ReadRecord r;
        for (const Case* c : records) {
            SCOPED_TRACE(c->what);
            // The cases and the records in the file are walked in step. A missing record would
            // pair the rest with the wrong names, so the test stops here.
            ASSERT_TRUE(read.next(r));
            // Both sides read the same record; the left one carries everything seen so far, the
            // right one starts with nothing. The expected values need not be written out, as a
            // difference can come only from what was kept.
            EXPECT_EQ(readerQsoFields(reader.read(r)), readerQsoFields(adif::readQso(r, adif::FullImport)));
        }
    }
}

// Six pairs, of which the first two match. The others must leave their place empty, and the places
// must keep the numbers of the pairs, since a caller finds a value by the pair's index.
TEST(AdifReaderTest, SpecialPairsTakeTheirTagsValue)
{
    const QByteArray record = f("APP_N1MM_EXCHANGE1", "2a ct") + f("APP_X", "7") + f("CALL", "K1A") + "<EOR>";
    const adif::ImportPairs pairs{
        adif::ImportPair{QStringLiteral("<APP_N1MM_EXCHANGE1:"), QStringLiteral("Info")},
        adif::ImportPair{QStringLiteral("<app_x"), QStringLiteral("PTS")},   // no colon, lower case
        adif::ImportPair{QStringLiteral("<APP_X:"), QStringLiteral("Blank")}, // names no field
        adif::ImportPair{QStringLiteral("<APP_MISSING:"), QStringLiteral("Info2")},
        adif::ImportPair{QString(), QStringLiteral("Info3")},                 // no tag
        adif::ImportPair{QStringLiteral("<CALL:"), QString()},
    };
    const adif::ImportedQso q = qso(record, adif::NewRecordsImport, pairs);
    // The lines below look into both optionals, so the test must end here if one is empty.
    ASSERT_TRUE(q.pairs[0] && q.pairs[1]);
    EXPECT_EQ(q.pairs[0]->column, QStringLiteral("Info"));
    // The record has "2a ct"; a pair's value comes back in capitals.
    EXPECT_EQ(q.pairs[0]->value, QStringLiteral("2A CT"));
    // The tag of this pair is "<app_x", in lower case and without its colon, and still finds
    // APP_X.
    EXPECT_EQ(q.pairs[1]->value, QStringLiteral("7"));
    // One pair for each way to miss: a column that is no field, a tag the record lacks, an empty
    // tag and an empty column. The last has a tag that does occur, so it is the missing column
    // that keeps it empty.
    for (int k = 2; k < 6; ++k)
        EXPECT_FALSE(q.pairs[k].has_value()) << k;
    // Another program's field a pair copies stays with the record under its
    // own name, as it came (a field the profile reads has its column).
    EXPECT_EQ(q.kept, QStringLiteral("<APP_X:1>7"));
}

// The reader and an independent one agree on every field of every fixture.
TEST(AdifReaderTest, IndependentReaderAgreesOnTheFixtures)
{
    // QVK_NODE_DIR has to be a string literal from the build, as it is joined to the path by
    // standing next to it.
    const QString modules = QStringLiteral(QVK_NODE_DIR "/node_modules");
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() ||
        !QFile::exists(modules + QStringLiteral("/adif-parser-ts/package.json")))
        GTEST_SKIP() << "node or the npm package adif-parser-ts is missing (scripts/install-node-tools.sh)";
    // utf8-chars.adi counts in characters, which that reader (counting
    // bytes here) does not do; the hostile ones it reads otherwise.
    for (const char* name : {"header-crlf.adi", "compact-lf.adi", "lotw.adi", "cp1252.adi", "utf8-bytes.adi"}) {
        QProcess node;
        node.start(QStringLiteral("node"), {qvktest::fixture(QStringLiteral("adif/read-adif.js")), modules,
                                            qvktest::fixture(QStringLiteral("adif/") + QLatin1String(name))});
        // False after 60,000 ms and also when node could not be started, so both end the test
        // before the exit code is looked at.
        ASSERT_TRUE(node.waitForFinished(60000));
        ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
        // Output that is not JSON gives an empty array, which then fails the comparison of sizes.
        const QJsonArray theirs = QJsonDocument::fromJson(node.readAllStandardOutput()).array();

        const QByteArray bytes = fixtureBytes(QString::fromLatin1(name));
        // Made just to ask it for utf8(); the records come from readAll over the same bytes.
        adif::Reader reader(bytes);
        const QList<adif::ReadRecord> ours = adif::readAll(bytes);
        // An ASSERT, since the loop takes the other reader's record at the same index.
        ASSERT_EQ(ours.size(), theirs.size()) << name;
        for (qsizetype i = 0; i < ours.size(); ++i) {
            const QJsonObject other = theirs[i].toObject();
            // A JSON object holds a name once while fields keeps repeats, so a fixture in this
            // list must not repeat a field within a record. The comparison of counts also finds a
            // field that only the other reader has, which the loop over our fields would not
            // reach.
            EXPECT_EQ(ours[i].fields.size(), other.size()) << name << " record " << i;
            for (const adif::FieldValue& fv : ours[i].fields) {
                // Their text is the file's bytes one character each.
                const QByteArray raw = other.value(fv.name.toLower()).toString().toLatin1();
                // The other reader leaves the bytes undecoded, so they are decoded here, by the
                // choice our reader made for the file. The check is therefore about names and the
                // limits of values, not about whether that choice was right.
                const QString expected = reader.utf8() ? QString::fromUtf8(raw) : platform::fromFileText(raw);
                EXPECT_EQ(fv.value, expected) << name << " " << fv.name.toStdString();
            }
        }
    }
}

TEST(AdifReaderTest, FixturesThatOnlyThisReaderTakes)
{
    // The two fixtures are expected to give the same text, one with its counts in characters and
    // one in bytes. A change to one file needs the same change in the other.
    EXPECT_EQ(shown(fixtureBytes(QStringLiteral("utf8-chars.adi"))), shown(fixtureBytes(QStringLiteral("utf8-bytes.adi"))));
    // One run through three bad counts. The last value runs to the end of the file and takes a
    // following <CALL:3>K2B<EOR> with it as plain text, so there is one record, marked as cut.
    EXPECT_EQ(shown(fixtureBytes(QStringLiteral("hostile-counts.adi"))),
              QStringLiteral("CALL=|BAND=20M|NOTES=runs to the end <EOR>\n<CALL:3>K2B<EOR> (cut)"));
    EXPECT_EQ(shown(fixtureBytes(QStringLiteral("nul-bytes.adi"))), QStringLiteral("CALL=K\\0AB|NOTES=a\\0b\\0c|BAND=20M"));
}

// What the export writes, the reader gives back as the log holds it (text
// beyond ASCII in its ASCII form).
TEST(AdifReaderTest, ExportedRecordsReadBackFieldForField)
{
    adif::Lookups lookups;
    // The same entity for every call, K1ABC included, which is why the dxcc expected below is 224
    // in all records.
    lookups.entityOf = [](const QString&, const QString&) { return adif::EntityInfo{QStringLiteral("224"), QStringLiteral("Finland")}; };
    lookups.longCountyOf = [](const QVariant&, const QVariant&) { return QString(); };
    // Of the calls below only K1ABC counts as one from the US, so both ways through the export
    // that depend on this are taken.
    lookups.isUs = [](const QString& call) { return call.startsWith(u'K'); };
    lookups.isCanada = [](const QString&) { return false; };
    const struct
    {
        const char* call;
        // The log's numbers, not ADIF names: 440, 220, 35 and 23 are what the profile cases read
        // from 70CM, 1.25m, 33CM and 23CM. They have to survive the way out and back.
        const char* band;
        const char* mode;
        // What the reader should give for mode after the round trip, in the log's terms. In these
        // rows it equals the mode put in.
        const char* adifMode;
    } contacts[] = {{"OH2XX", "20", "CW", "CW"}, {"K1ABC", "440", "PH", "PH"}, {"OH3B", "220", "RY", "RY"},
                    {"OH4C", "35", "FT8", "FT8"}, {"OH5D", "23", "PSK", "PSK"}, {"OH6E", "20", "FT4", "FT4"}};
    QByteArray file = adif::header(QDateTime(QDate(2024, 1, 5), QTime(0, 0), Qt::UTC));
    for (const auto& c : contacts) {
        // The same values for all contacts but call, band and mode. The name and the memo hold
        // text that looks like tags, and the memo a line end as well, so the export's counts must
        // be right for the next field to be found.
        const adiftest::Fields fields{{"Call", c.call},
                                      {"Band", c.band},
                                      {"mode", c.mode},
                                      {"Date", QDateTime(QDate(2024, 1, 5), QTime(0, 0), Qt::UTC)},
                                      {"Time", "14:05"},
                                      {"NR", 7},
                                      {"QSLSent", -1},
                                      {"Contest", 0},
                                      {"Operator", "W1XYZ"},
                                      {"name", "Hänß <B>"},
                                      {"memo", "line one\r\nsee <CALL:4>W1AW"},
                                      {"QTH", "Helsinki"},
                                      {"Address", "Main St 1"},
                                      {"Entity", "OH_"},
                                      {"Freq", "14025.5"},
                                      {"info", "599 15"},
                                      {"Info5", "EU-001"},
                                      {"Prefix", "OH2"}};
        const adif::Built built = adif::buildRecord(adiftest::MapRecord(fields), adif::Options{}, lookups);
        // A record that was not written would shift the ones after it when the file is read back,
        // so the test stops.
        ASSERT_EQ(built.outcome, adif::Outcome::Written);
        file += built.line + "\r\n";
    }
    adif::Reader reader(file);
    adif::ReadRecord r;
    for (const auto& c : contacts) {
        // Same order as the loop that wrote them, so each contact meets its own record.
        ASSERT_TRUE(reader.next(r)) << c.call;
        const adif::ImportedQso q = adif::readQso(r, adif::FullImport);
        EXPECT_EQ(q.call, QLatin1String(c.call));
        EXPECT_EQ(q.band, QLatin1String(c.band)) << c.call;
        EXPECT_EQ(q.mode, QLatin1String(c.adifMode)) << c.call;
        EXPECT_EQ(q.date, QDate(2024, 1, 5));
        EXPECT_EQ(q.time, QStringLiteral("14:05"));
        // The file carries the name's ASCII form.
        EXPECT_EQ(q.name, QStringLiteral("Hanss <B>"));
        // The line end and the <CALL:4> inside the memo come back untouched, and q.call above is
        // still the contact's own call.
        EXPECT_EQ(q.notes, QStringLiteral("line one\r\nsee <CALL:4>W1AW"));
        EXPECT_EQ(q.qth, QStringLiteral("Helsinki"));
        EXPECT_EQ(q.address, QStringLiteral("Main St 1"));
        EXPECT_EQ(q.entity, QStringLiteral("OH_"));
        EXPECT_EQ(q.dxcc, QStringLiteral("224"));
        EXPECT_EQ(q.freq, QStringLiteral("14025.5"));
        EXPECT_EQ(q.info[0], QStringLiteral("599 15"));
        EXPECT_EQ(q.operatorTag, QStringLiteral("W1XYZ"));
        EXPECT_EQ(q.qslSent, std::optional<bool>(true));
        // The fields above name no received card, yet the answer is a definite no and not an empty
        // optional.
        EXPECT_EQ(q.qslRcvd, std::optional<bool>(false));
    }
    // As many records as were written: no value was taken for the start of another one.
    EXPECT_FALSE(reader.next(r));
}

// The fixtures changed at random (a fixed seed): the reader ends, keeps
// inside its input, and every profile takes what it gives.
TEST(AdifReaderTest, RandomlyBrokenInputIsReadSafely)
{
    // Every .adi fixture is a starting point. Adding one changes which text each round begins
    // with, because the choice is made by the number of seeds.
    QList<QByteArray> seeds;
    for (const QString& name : QDir(qvktest::fixture(QStringLiteral("adif"))).entryList({QStringLiteral("*.adi")}))
        seeds << fixtureBytes(name);
    // An empty list would mean % 0 in the first round.
    ASSERT_FALSE(seeds.isEmpty());
    std::mt19937 random(20240105);
    // The characters that tags, counts and marks are made of, a NUL, and two bytes that begin
    // letters in UTF-8. As a brace list of single bytes, sizeof gives their number without a
    // closing NUL, the one in the list included.
    const char pieces[] = {'<', '>', ':', '-', '9', '0', '\r', '\n', '\0', '\xc3', '\xe9', 'E', 'O', 'R'};
    for (int round = 0; round < 3000; ++round) {
        QByteArray input = seeds[int(random() % seeds.size())];
        const int changes = 1 + int(random() % 8);
        // Removals can use up a small input. The loop ends when it is empty, as the next place is
        // taken with % of its size.
        for (int c = 0; c < changes && !input.isEmpty(); ++c) {
            const qsizetype at = qsizetype(random() % input.size());
            // Overwrite a byte, insert one, remove 1 to 12, or copy a piece of up to 40 bytes to
            // another place. The last brings whole tags and marks into the middle of values; the
            // others mostly damage a tag or make a count wrong.
            switch (random() % 4) {
            case 0: input[at] = pieces[random() % sizeof(pieces)]; break;
            case 1: input.insert(at, pieces[random() % sizeof(pieces)]); break;
            case 2: input.remove(at, 1 + qsizetype(random() % 12)); break;
            default: input.insert(at, input.mid(qsizetype(random() % input.size()), 40)); break;
            }
        }
        adif::Reader reader(input);
        adif::ReadRecord r;
        int records = 0;
        while (reader.next(r)) {
            // Stops a reader that gives records without moving on, which would otherwise keep this
            // loop going for ever. A record takes at least one byte, so there can be no more of
            // them than the input has bytes.
            ASSERT_LT(++records, input.size() + 2);
            ASSERT_LE(0, r.begin);
            ASSERT_LE(r.begin, r.end);
            ASSERT_LE(r.end, input.size());
            qsizetype characters = 0;
            for (const adif::FieldValue& fv : r.fields)
                characters += fv.value.size();
            // Decoding does not make a text longer: one byte gives at most one QChar, in UTF-8 as
            // in the code page. More characters than the record has bytes would mean that the same
            // bytes went into two values.
            ASSERT_LE(characters, r.end - r.begin);
            // The results are dropped; what counts is that each profile gets through whatever the
            // tokenizer hands it, with a special pair looked up as well.
            for (const adif::Profile* p : {&adif::FullImport, &adif::NewRecordsImport, &adif::QslUpdate})
                adif::readQso(r, *p, {adif::ImportPair{QStringLiteral("<CALL:"), QStringLiteral("Info")}});
        }
    }
}

}  // namespace adifreadertest
