// One log record as one ADIF line: the field order, ASCII text (the ASCII
// form of text beyond it, no field of text that has none), ADIF's names and forms (modes with submodes, zones as numbers, the
// entity's DXCC number, serials and exchanges, the QSL and LoTW marks), the
// window's filters, and the section, state and county fields that only US
// and Canadian calls get.
#include "interchange/AdifTestRecord.h"
#include "interchange/adif/AdifWriter.h"

#include "platform/Convert.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <cmath>
#include <QHash>
#include <gtest/gtest.h>

namespace adifwritertest {

using adiftest::Fields;
using adiftest::MapRecord;

// The record is a temporary in each call that uses it, so it lives until the end of that
// expression; the tests go on with the Built result and not with the record.
MapRecord reader(const Fields& fields) { return MapRecord(fields); }

// The record every case starts from: call, band, mode, date, time, NR 1.
Fields plain()
{
    // The golden texts rest on these values. Date holds midnight and the clock time stands apart
    // as text in "Time"; QSLSent 0 and Contest 0 become QSL_SENT N and QSL_RCVD N; the empty
    // Operator gives no OPERATOR field. A key added here changes the whole-line comparisons below.
    return {{"Call", "DL1ABC"},
            {"Band", "20"},
            {"mode", "CW"},
            {"Date", QDateTime(QDate(2024, 1, 5), QTime(0, 0), Qt::UTC)},
            {"Time", "14:05"},
            {"NR", 1},
            {"QSLSent", 0},
            {"Contest", 0},
            {"Operator", ""}};
}

// Entities by their code, and by the call for a contact without one.
adif::Lookups lookups()
{
    // sentExchange, receivedExchange and contestId stay unset, so a test that needs an exchange or
    // a contest name sets them on its own copy.
    adif::Lookups l;
    l.entityOf = [](const QString& entity, const QString& call) -> adif::EntityInfo {
        // Without an entity the first two letters of the call stand in: SP9XYZ gives SP and so
        // 269. K1ABC gives K1, which has no entry here, so a US case that expects a DXCC number
        // must set Entity to K itself.
        const QString e = entity.isEmpty() ? call.left(2) : entity;
        if (e == QLatin1String("K"))
            return {QStringLiteral("291"), QStringLiteral("United States")};
        if (e == QLatin1String("DL"))
            return {QStringLiteral("230"), QStringLiteral("Fed. Rep. of Germany")};
        if (e == QLatin1String("OH_"))
            return {QStringLiteral("224"), QStringLiteral("Finland")};
        if (e == QLatin1String("SP"))
            return {QStringLiteral("269"), QStringLiteral("Poland")};
        // An empty result stands for an unknown entity; ZZ1A comes here and its line must have no
        // DXCC field.
        return {};
    };
    // The same long name for whatever state and county come in, so a case with an empty County
    // still gets Hartford when the long form is asked for.
    l.longCountyOf = [](const QVariant&, const QVariant&) { return QStringLiteral("Hartford"); };
    // By the first letter alone, so KH6ABC counts as a US call too. DL, OH and SP calls are
    // neither US nor Canadian, which keeps the section, state and county fields out of their
    // lines.
    l.isUs = [](const QString& call) { return call.startsWith(u'K') || call.startsWith(u'W'); };
    l.isCanada = [](const QString& call) { return call.startsWith(QLatin1String("VE")); };
    return l;
}

// Builds the line by way of the record's values. A record that is filtered out or has no date
// gives a marker that holds no ADIF field, so a search for an expected field fails on it and the
// message shows why.
QString line(const Fields& f, const adif::Options& o = {}, const adif::Lookups& l = lookups())
{
    const adif::Built b = adif::buildRecord(reader(f), o, l);
    return b.outcome == adif::Outcome::Written ? QString::fromUtf8(b.line) : QStringLiteral("<not written>");
}

// A record that gives its texts as a log file stores them: the UTF-8 bytes
// of each text value, or the bytes a QByteArray value holds as they are
// (which need not be valid UTF-8); its text is what those bytes decode to,
// as the export's reader of a log file gives it.
class StoredBytesRecord : public MapRecord
{
public:
    explicit StoredBytesRecord(const Fields& fields) : MapRecord(fields) {}
    using MapRecord::value;
    // Decodes a byte array value and hands on other values unchanged. fromUtf8 puts replacement
    // characters where bytes are no valid UTF-8, and the cases below expect these to be missing
    // from the line. The using declaration above is needed because this override would otherwise
    // hide the base's other value overloads, such as one by field name.
    QVariant value(adif::Field f) const override
    {
        const QVariant v = MapRecord::value(f);
        return v.typeId() == QMetaType::QByteArray ? QVariant(QString::fromUtf8(v.toByteArray())) : v;
    }
    // Built on value above, so that a field stored as bytes gives the same text by both ways. A
    // missing field gives a null string.
    QString text(adif::Field f) const override
    {
        const QVariant v = value(f);
        return v.isValid() ? v.toString() : QString();
    }
    // Three answers: true with a null view for a missing field, true with the bytes for a text,
    // and false for a value that is no text, such as a date or a number, where utf8 is left
    // untouched and the caller has to take the value instead.
    bool storedText(adif::Field f, QByteArrayView& utf8) const override
    {
        const QVariant v = MapRecord::value(f);
        if (!v.isValid()) {
            utf8 = {};
            return true;
        }
        if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
            return false;
        // The view handed out owns nothing, and toByteArray and toUtf8 return temporaries, so the
        // bytes are kept in the record. A view is good while the record lives and until the same
        // field is asked for again, which replaces its buffer.
        QByteArray& kept = bytes_[int(f)];
        kept = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
        // A null byte array would make a null view, which is the sign for a missing field. The
        // view over "" has length 0 but a pointer that is not null, so an empty text stays
        // distinct from a missing one.
        utf8 = kept.isNull() ? QByteArrayView("", 0) : QByteArrayView(kept);
        return true;
    }

private:
    // Buffers behind the views of storedText, by field number; mutable because storedText is const
    // and fills them.
    mutable QHash<int, QByteArray> bytes_;
};

// The counterpart of line for a record that offers stored bytes. The edge cases below compare the
// two results, so both ways of reading a text must give the same line.
QString storedLine(const Fields& f, const adif::Options& o = {}, const adif::Lookups& l = lookups())
{
    const adif::Built b = adif::buildRecord(StoredBytesRecord(f), o, l);
    return b.outcome == adif::Outcome::Written ? QString::fromUtf8(b.line) : QStringLiteral("<not written>");
}

// Takes the record by value and leaves the caller's unchanged. A key already there gets the new
// value, so in nested calls the outer changes win. To take a field away, give it an empty
// QVariant(): the key stays and its value is invalid.
Fields with(Fields f, const Fields& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

TEST(AdifWriterTest, HeaderNamesTheVersionTheProgramAndTheTime)
{
    // The length of the version is worked out at compile time: sizeof counts the closing zero of
    // the literal, hence the minus 1. QVK_VERSION must be a string literal, as it is also joined
    // to its neighbours here. The timestamp's 15 is 8 digits of date, a blank and 6 digits of
    // time.
    EXPECT_EQ(adif::header(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 5), Qt::UTC)),
              QByteArray("Kestrion (QVK) ADIF export\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:3>QVK <PROGRAMVERSION:") +
                  QByteArray::number(qsizetype(sizeof(QVK_VERSION) - 1)) + ">" QVK_VERSION
                  " <CREATED_TIMESTAMP:15>20240307 120005\r\n<EOH>\r\n");
}

TEST(AdifWriterTest, PlainRecordIsTheShortLineInItsOrder)
{
    // TIME_OFF repeats TIME_ON, since the record holds one time. DXCC 230 comes from the call's
    // first two letters, as no Entity is set. NR 1 gives no STX because the default options do not
    // send serials.
    EXPECT_EQ(line(plain()), QStringLiteral("<CALL:6>DL1ABC<QSO_DATE:8>20240105<TIME_ON:4>1405<TIME_OFF:4>1405"
                                            "<BAND:3>20M<MODE:2>CW<DXCC:3>230<COUNTRY:20>Fed. Rep. of Germany"
                                            "<QSL_SENT:1>N<QSL_RCVD:1>N<EOR>"));
}

TEST(AdifWriterTest, EveryFieldStandsInItsPlace)
{
    // Several inputs change on their way out: CQzone 05 becomes 5, 14025.5 kHz becomes 14.0255
    // MHz, and Łukasz becomes Lukasz with length 6. QSLSent -1 and Contest 1 both come out as Y,
    // so a mark need not be exactly 1. SentNr 21 goes out as STX although the options do not ask
    // for serials, because the record carries it itself.
    Fields f = with(plain(), {{"Call", "K1ABC"},
                              {"Prefix", "CT"},
                              {"County", "HART"},
                              {"info", "123"},
                              {"info1", "a"},
                              {"info2", "b"},
                              {"info3", "c"},
                              {"Info4", "d"},
                              {"Info5", "e"},
                              {"Antenna", "Yagi"},
                              {"AntennaHeight", "20"},
                              {"NPrefix", "K1"},
                              {"Pref", "K1"},
                              {"Cont", "NA"},
                              {"CQzone", "05"},
                              {"Freq", "14025.5"},
                              {"Grid", "FN31"},
                              {"name", "Łukasz"},
                              {"memo", "a > b"},
                              {"QTH", "Hartford, CT 06101"},
                              {"Address", "12 Main St"},
                              {"hisRST", "599"},
                              {"myRST", "579"},
                              {"Entity", "K"},
                              {"power", "100"},
                              {"PTS", 2.5},
                              {"Zone", "8"},
                              {"Operator", "W1XYZ"},
                              {"Count", "17"},
                              {"SentNr", "21"},
                              {"SentExch", "5"},
                              {"RcvdExch", "CT"},
                              {"LotwRcvd", "Y"},
                              {"QSLSent", -1},
                              {"Contest", 1}});
    adif::Options o;
    // The pairs follow the program's own fields in the order of their index, right before EOR. A
    // field may go out twice: the points stand in both APP_QVK_POINTS and APP_N1MM_POINTS.
    o.pairs[0] = {QStringLiteral("PTS"), QStringLiteral("<APP_N1MM_POINTS:")};
    o.pairs[1] = {QStringLiteral("name"), QStringLiteral("<APP_X_NAME:")};
    // Compared as a whole line, so a field that is added, dropped or moved fails here even where
    // the other tests look for single pieces.
    EXPECT_EQ(line(f, o),
              QStringLiteral("<CALL:5>K1ABC<QSO_DATE:8>20240105<TIME_ON:4>1405<TIME_OFF:4>1405<BAND:3>20M"
                             "<FREQ:7>14.0255<MODE:2>CW<RST_SENT:3>599<RST_RCVD:3>579<STX:2>21<SRX:2>17"
                             "<STX_STRING:1>5<SRX_STRING:2>CT<OPERATOR:5>W1XYZ<NAME:6>Lukasz"
                             "<QTH:18>Hartford, CT 06101<ADDRESS:10>12 Main St<CNTY:7>CT,HART<STATE:2>CT"
                             "<ARRL_SECT:2>CT<CONT:2>NA<CQZ:1>5<ITUZ:1>8<DXCC:3>291<COUNTRY:13>United States"
                             "<PFX:2>K1<GRIDSQUARE:4>FN31<TX_PWR:3>100<COMMENT:5>a > b<QSL_SENT:1>Y<QSL_RCVD:1>Y"
                             "<LOTW_QSL_RCVD:1>Y<APP_QVK_INFO:3>123<APP_QVK_INFO1:1>a<APP_QVK_INFO2:1>b"
                             "<APP_QVK_INFO3:1>c<APP_QVK_INFO4:1>d<APP_QVK_INFO5:1>e<APP_QVK_ANTENNA:4>Yagi"
                             "<APP_QVK_ANTENNAHEIGHT:2>20<APP_QVK_NPREFIX:2>K1<APP_QVK_PREFIX:2>CT"
                             "<APP_QVK_ENTITY:1>K<APP_QVK_POINTS:3>2.5<APP_N1MM_POINTS:3>2.5<APP_X_NAME:6>Lukasz"
                             "<EOR>"));
}

// Golden pieces of the edge cases: each expected text must stand in the line.
TEST(AdifWriterTest, EdgeCasesAsWritten)
{
    struct Case
    {
        const char* what;
        Fields changes;
        // Searched for anywhere in the line. Where the piece ends in the < of the next field, it
        // also shows that the value stops there: <APP_QVK_ENTITY:2>OH< would not match if the
        // underscore of OH_ were written.
        const char* contains;
    };
    // A time that is none drops both time fields, so these cases expect BAND directly after the
    // date. One-digit parts are filled up: 1:2 becomes 0102. Frequencies come in as kHz text and
    // go out in MHz without a leading zero: 475 becomes .475. Lengths count the text as written
    // and not as stored: José gives 4 with Jose, and Щукин grows to Shchukin. An empty call does
    // not keep the record from being written.
    const Case cases[] = {
        {"time kept without colon", {{"Time", "0930"}}, "<TIME_ON:4>0930<TIME_OFF:4>0930"},
        {"time with seconds", {{"Time", "09:30:12"}}, "<TIME_ON:6>093012"},
        {"time with seconds, no colon", {{"Time", "093012"}}, "<TIME_ON:6>093012"},
        {"440 is 70 cm", {{"Band", "440"}}, "<BAND:4>70cm"},
        {"220 is 1.25 m", {{"Band", "220"}}, "<BAND:5>1.25m"},
        {"902 is 33 cm", {{"Band", "35"}}, "<BAND:4>33cm"},
        {"23 cm", {{"Band", "23"}}, "<BAND:4>23cm"},
        {"band trimmed", {{"Band", " 40 "}}, "<BAND:3>40M"},
        {"phone", {{"mode", " PH "}}, "<MODE:3>SSB<"},
        {"typed SSB", {{"mode", "SSB"}}, "<MODE:3>SSB<"},
        {"phone in lower case", {{"mode", "ph"}}, "<MODE:3>SSB<"},
        {"RTTY", {{"mode", "RY"}}, "<MODE:4>RTTY<"},
        {"PSK is PSK31", {{"mode", "PSK"}}, "<MODE:3>PSK<SUBMODE:5>PSK31"},
        {"PSK63", {{"mode", "PSK63"}}, "<MODE:3>PSK<SUBMODE:5>PSK63"},
        {"FT8 is a mode", {{"mode", "FT8"}}, "<MODE:3>FT8<"},
        {"FT4 is MFSK", {{"mode", "FT4"}}, "<MODE:4>MFSK<SUBMODE:3>FT4"},
        {"JS8 is MFSK", {{"mode", "JS8"}}, "<MODE:4>MFSK<SUBMODE:3>JS8"},
        {"name with accent in its ASCII form", {{"name", "José"}}, "<NAME:4>Jose<"},
        {"Polish name", {{"name", "Źdźbło"}}, "<NAME:6>Zdzblo<"},
        {"case as stored", {{"name", "hans Müller"}, {"QTH", "köln"}}, "<NAME:11>hans Muller<QTH:4>koln<"},
        {"note holding >", {{"memo", "S9 > S7"}}, "<COMMENT:7>S9 > S7"},
        {"note of two lines", {{"memo", "one\r\ntwo"}}, "<NOTES:8>one\r\ntwo"},
        {"address alone", {{"QTH", ""}, {"Address", "Box 7"}}, "<ADDRESS:5>Box 7"},
        {"QTH whole", {{"QTH", QString(45, u'x')}}, "<QTH:45>"},
        {"entity kept as stored", {{"Entity", "OH_"}}, "<DXCC:3>224<COUNTRY:7>Finland"},
        {"entity of the application without the table's mark", {{"Entity", "OH_"}}, "<APP_QVK_ENTITY:2>OH<"},
        {"DXCC of a typed contact by its call", {{"Call", "SP9XYZ"}}, "<DXCC:3>269<COUNTRY:6>Poland"},
        {"DXCC of the entity, not of the state", {{"Call", "K1ABC"}, {"Prefix", "CT"}, {"Entity", "K"}},
         "<DXCC:3>291"},
        {"zones as numbers", {{"CQzone", "05"}, {"Zone", " 08 "}}, "<CQZ:1>5<ITUZ:1>8"},
        {"frequency below 1 MHz", {{"Freq", "475"}}, "<FREQ:4>.475"},
        {"prefix trimmed", {{"Prefix", " DL "}}, "<APP_QVK_PREFIX:2>DL"},
        {"power in watts", {{"power", "5W"}}, "<TX_PWR:1>5"},
        {"power that is no number", {{"power", "KW"}}, "<APP_QVK_POWER:2>KW"},
        {"card requested", {{"QslRcvdStatus", "R"}}, "<QSL_RCVD:1>R"},
        {"card received over its request", {{"QslRcvdStatus", "R"}, {"Contest", -1}}, "<QSL_RCVD:1>Y"},
        {"card queued", {{"QslSentStatus", "Q"}}, "<QSL_SENT:1>Q"},
        {"LoTW requested", {{"LotwRcvd", "r"}}, "<LOTW_QSL_RCVD:1>R"},
        {"serial received", {{"Count", "042"}}, "<SRX:3>042"},
        {"empty call", {{"Call", ""}}, "<QSO_DATE"},
        {"character beyond the first plane left out", {{"name", "Jo😀"}}, "<NAME:2>Jo<"},
        {"county beyond ASCII", {{"Call", "K1ABC"}, {"Prefix", "CT"}, {"County", "Niño"}}, "<CNTY:7>CT,Nino<"},
        {"Cyrillic name", {{"name", "Андрей Щукин"}}, "<NAME:15>Andrei Shchukin<"},
        {"note with an en dash", {{"memo", "tnx fer FT4 – 73"}}, "<COMMENT:16>tnx fer FT4 - 73<"},
        {"whole kHz give whole MHz", {{"Freq", "14000"}}, "<FREQ:2>14<"},
        {"kHz of a fraction", {{"Freq", "7000.5"}}, "<FREQ:6>7.0005<"},
        {"time before ten with colon", {{"Time", "9:05"}}, "<TIME_ON:4>0905"},
        {"last second of the day", {{"Time", "23:59:59"}}, "<TIME_ON:6>235959<TIME_OFF:6>235959"},
        {"one-digit minutes", {{"Time", "1:2"}}, "<TIME_ON:4>0102"},
        {"time kept with blanks", {{"Time", " 14:05 "}}, "<TIME_ON:4>1405"},
        {"no hour 24", {{"Time", "24:00"}}, "<QSO_DATE:8>20240105<BAND:3>20M"},
        {"no minute 60", {{"Time", "12:60"}}, "<QSO_DATE:8>20240105<BAND:3>20M"},
        {"three-digit minutes are no time", {{"Time", "12:345"}}, "<QSO_DATE:8>20240105<BAND:3>20M"},
        {"kHz with leading zeros", {{"Freq", "014025.50"}}, "<FREQ:7>14.0255<"},
        {"kHz ending in a point", {{"Freq", "14025."}}, "<FREQ:6>14.025<"},
        {"kHz with a blank inside", {{"Freq", "14 025"}}, "<FREQ:6>14.025<"},
        {"kHz of many decimals", {{"Freq", "7000.123456789"}}, "<FREQ:14>7.000123456789<"},
        {"kHz in exponent form", {{"Freq", "1.4025E4"}}, "<FREQ:6>14.025<"},
        {"kHz of sixteen digits", {{"Freq", "1402500000000000"}}, "<FREQ:13>1402500000000<"},
        {"whole points", {{"PTS", 6.0}}, "<APP_QVK_POINTS:1>6"},
        {"points of a fraction", {{"PTS", 1.5}}, "<APP_QVK_POINTS:3>1.5"},
    };
    for (const Case& c : cases) {
        const QString written = line(with(plain(), c.changes));
        // The expected pieces are read as UTF-8, the same way the line itself was decoded.
        EXPECT_TRUE(written.contains(QString::fromUtf8(c.contains))) << c.what << ": " << written.toStdString();
        // The same line from the texts' stored bytes.
        EXPECT_EQ(storedLine(with(plain(), c.changes)), written) << c.what;
    }
}

// Texts taken from their stored bytes go out as their text does: blanks
// trimmed (the text's other blanks too), in its ASCII form, bytes that are
// no UTF-8 as the text decodes them, empty texts and texts of no ASCII
// form left out.
TEST(AdifWriterTest, StoredTextBytesAsTheirText)
{
    struct Case
    {
        const char* what;
        // A QByteArray and not a C string, since one case holds a zero byte, where a C string
        // would end.
        QByteArray stored;
        QByteArray field; // "" : no NAME field
    };
    // The literals are split before a b, as in "a\xFF" "b", because a hex escape takes in all hex
    // digits that follow and b is one. The sizes of the zero byte case are given by hand: 3 bytes
    // stored, and 11 expected, which are 8 for <NAME:3> and 3 for the value. A dropped character
    // does not count in the length, so a, a bad byte and b give <NAME:2>ab.
    const Case cases[] = {
        {"two-byte character", "Jos\xC3\xA9", "<NAME:4>Jose"},
        {"three-byte characters", "\xE6\x97\xA5\xE6\x9C\xAC", ""},
        {"four-byte character", "Jo\xF0\x9F\x98\x80", "<NAME:2>Jo"},
        {"blanks around", " \tJos\xC3\xA9 \r\n", "<NAME:4>Jose"},
        {"no-break space at the end", "Jos\xC3\xA9\xC2\xA0", "<NAME:4>Jose"},
        {"ideographic space in front", "\xE3\x80\x80Jo", "<NAME:2>Jo"},
        {"cut-off character", "Jos\xC3", "<NAME:3>Jos"},
        {"byte of no character", "a\xFF" "b", "<NAME:2>ab"},
        {"encoded surrogate half", "a\xED\xA0\x80" "b", "<NAME:2>ab"},
        {"overlong form", "a\xC0\xAF" "b", "<NAME:2>ab"},
        {"noncharacter", "a\xEF\xBF\xBE" "b", "<NAME:2>ab"},
        {"byte-order mark inside", "a\xEF\xBB\xBF" "b", "<NAME:2>ab"},
        {"zero byte inside", QByteArray("a\0b", 3), QByteArray("<NAME:3>a\0b", 11)},
        {"empty", "", ""},
        {"only blanks", "  \t ", ""},
    };
    for (const Case& c : cases) {
        const adif::Built b = adif::buildRecord(StoredBytesRecord(with(plain(), {{"name", c.stored}})), {}, lookups());
        // Checked first, because a record that was not written would also pass the test below that
        // no NAME field is there.
        ASSERT_EQ(b.outcome, adif::Outcome::Written) << c.what;
        if (c.field.isEmpty())
            EXPECT_FALSE(b.line.contains("<NAME:")) << c.what << ": " << b.line.toStdString();
        else
            EXPECT_TRUE(b.line.contains(c.field + "<")) << c.what << ": " << b.line.toStdString();
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass as less than 0x80.
        for (const char byte : b.line)
            ASSERT_LT(uchar(byte), 0x80) << c.what << ": " << b.line.toStdString();
    }
    // A note of several lines from its bytes.
    const adif::Built note =
        adif::buildRecord(StoredBytesRecord(with(plain(), {{"memo", QByteArray("one\r\ntwo ")}})), {}, lookups());
    // The blank at the end is trimmed while the line break inside stays, so the length is 3 + 2 +
    // 3 = 8. The break is also what sends the note to NOTES and not to COMMENT.
    EXPECT_TRUE(note.line.contains("<NOTES:8>one\r\ntwo<")) << note.line.toStdString();
}

// Frequencies in MHz as the general number text writes them: whole MHz
// as whole numbers, fractions with up to 15 significant digits, over the
// bands' kHz and typed texts of many decimals.
TEST(AdifWriterTest, FrequencyInMegahertzAsTheNumberTextGivesIt)
{
    // The reference the writer is held to. A whole number goes through qint64, so 14 comes out
    // without a decimal point; the bound of 1e15 keeps that cast well in range. Other numbers take
    // the text of conv::Str without its outer blanks.
    auto numberText = [](double n) {
        return n == std::trunc(n) && std::fabs(n) < 1e15 ? QString::number(qint64(n)) : conv::Str(n).trimmed();
    };
    QStringList texts;
    // Two texts per step: one from 1800.00 up by 0.37 with two decimals, one spread over 0 to
    // about 450000 with one decimal. For i = 1 these are 1800.37 and 73.1. For i = 0 the second is
    // 0.0, whose value text is "0"; that a frequency of 0 gets no FREQ field is tested on the line
    // further down.
    for (int i = 0; i < 20000; ++i)
        texts << QString::number(1800 + i * 0.37, 'f', 2) << QString::number(i * 73 % 450000 + i % 7 * 0.1, 'f', 1);
    // A fixed seed, so the texts are the same on each run of the same build and a failure can be
    // repeated.
    QRandomGenerator random(121);
    // The upper bounds are exclusive: a whole number from 1 to 999999999, divided by up to 10^9,
    // and printed with 0 to 11 decimals. With few decimals a small number may round to 0.
    for (int i = 0; i < 20000; ++i)
        texts << QString::number(random.bounded(1, 1000000000) * std::pow(10.0, -random.bounded(0, 10)), 'f',
                                 random.bounded(0, 12));
    texts << QStringLiteral("0.5") << QStringLiteral("1") << QStringLiteral("999999999999.5")
          << QStringLiteral("123456000.9765625") << QStringLiteral("0.0001");
    for (const QString& kHz : texts) {
        // The factor is part of the expected result: multiplying by 0.001 can differ in the last
        // bit from dividing by 1000, which can change a long fraction's last digits or whether a
        // value counts as whole.
        const double n = conv::Val(kHz) * 0.001;
        ASSERT_EQ(adif::frequencyValue(kHz), numberText(n)) << kHz.toStdString();
    }
}

// A text holding half of a surrogate pair goes out without it; one of
// nothing else has no field.
TEST(AdifWriterTest, HalfOfASurrogatePairIsLeftOut)
{
    // The halves are made from QChar values because UTF-8 has no valid form for them; for the same
    // reason these cases take the record's text and not stored bytes. The length again counts what
    // is left: 1 for x or a.
    const std::pair<QString, QByteArray> cases[] = {{QString(QChar(0xD800)) + u'x', "<NAME:1>x<"},
                                                    {u'a' + QString(QChar(0xDC00)), "<NAME:1>a<"},
                                                    {QString(QChar(0xD83D)), ""}};
    for (const auto& [name, field] : cases) {
        const QByteArray l = adif::buildRecord(reader(with(plain(), {{"name", name}})), {}, lookups()).line;
        if (field.isEmpty())
            EXPECT_FALSE(l.contains("<NAME:")) << l.toStdString();
        else
            EXPECT_TRUE(l.contains(field)) << l.toStdString() << " " << l.toHex().toStdString();
    }
}

TEST(AdifWriterTest, FieldsLeftOut)
{
    struct Case
    {
        const char* what;
        Fields changes;
        // The start of a field, mostly without its colon, so that <STX also catches STX_STRING.
        // <OP: needs the colon, since <OP alone would match the OPERATOR field that this case does
        // write. The leading < keeps <PREFIX from matching <APP_QVK_PREFIX.
        const char* absent;
    };
    // QVariant() stands for a field the record does not have, "" or blanks for one that is there
    // but empty. 2599 is refused as a time as a whole, not cut to a valid part, and 5A is no zone
    // although it begins with a digit.
    const Case cases[] = {
        {"no band", {{"Band", QVariant()}}, "<BAND"},
        {"no time", {{"Time", QVariant()}}, "<TIME_ON"},
        {"time that is none", {{"Time", "2599"}}, "<TIME_ON"},
        {"no sent number outside a serial contest", {{"NR", 12}}, "<STX"},
        {"received number that is none", {{"Count", "abc"}}, "<SRX"},
        {"no OP beside OPERATOR", {{"Operator", "W1XYZ"}}, "<OP:"},
        {"empty operator", {}, "<OPERATOR"},
        {"note once", {{"memo", "test"}}, "<NOTES"},
        {"blank memo", {{"memo", "  "}}, "<COMMENT"},
        {"frequency 0", {{"Freq", "0"}}, "<FREQ"},
        {"zone that is no number", {{"CQzone", "5A"}}, "<CQZ"},
        {"no ADIF ZONE", {{"Zone", "8"}}, "<ZONE"},
        {"no ADIF CQZONE", {{"CQzone", "5"}}, "<CQZONE"},
        {"no ADIF ENTITY", {{"Entity", "K"}}, "<ENTITY"},
        {"no ADIF PREFIX", {{"Prefix", "DL"}}, "<PREFIX"},
        {"no ADIF POWER", {{"power", "100"}}, "<POWER"},
        {"no ADIF POINTS", {{"PTS", 3}}, "<POINTS"},
        {"points 0", {{"PTS", 0}}, "<APP_QVK_POINTS"},
        {"prefix blank", {{"Prefix", "  "}}, "<APP_QVK_PREFIX"},
        {"unknown entity", {{"Call", "ZZ1A"}}, "<DXCC"},
        {"no LoTW mark", {}, "<LOTW"},
        {"name of no ASCII form", {{"name", "山田太郎"}}, "<NAME"},
        {"note of no ASCII form", {{"memo", "よろしく"}}, "<COMMENT"},
        {"no contest fields on the Daily Log", {{"DailyLog", true}, {"SentExch", QVariant()}}, "<STX_STRING"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(line(with(plain(), c.changes)).contains(QLatin1String(c.absent))) << c.what;
}

TEST(AdifWriterTest, SerialsAndExchangesOfTheContest)
{
    adif::Options serial;
    serial.sendsSerial = true;
    adif::Lookups l = lookups();
    // The sent exchange is a fixed 14 and the received one is read from the record, so the test
    // can tell which lookup filled which field.
    l.sentExchange = [](const adif::Record&) { return QStringLiteral("14"); };
    l.receivedExchange = [](const adif::Record& r) { return r.value(QStringLiteral("CQzone")).toString(); };
    const QString typed = line(with(plain(), {{"NR", 12}, {"CQzone", "28"}}), serial, l);
    // The sent serial is the record's NR, 12, as sendsSerial is set. The three fields stand side
    // by side because the record has no Count and therefore no SRX between them.
    EXPECT_TRUE(typed.contains(QLatin1String("<STX:2>12<STX_STRING:2>14<SRX_STRING:2>28"))) << typed.toStdString();
    // What came in from another log goes out as it came.
    const QString imported =
        line(with(plain(), {{"NR", 12}, {"SentNr", "7"}, {"SentExch", "5 CT"}, {"RcvdExch", "28 DL"}}), serial, l);
    // The record's own SentNr, SentExch and RcvdExch go before NR and the two lookups, which would
    // have given 12, 14 and 28.
    EXPECT_TRUE(imported.contains(QLatin1String("<STX:1>7<STX_STRING:4>5 CT<SRX_STRING:5>28 DL")))
        << imported.toStdString();
    // A contact of the Daily Log page was no contest contact: no serial, no
    // exchange, no contest; what it holds of its own goes out.
    l.contestId = [](const adif::Record&) { return QStringLiteral("CQ-WW-CW"); };
    // The lookups and the serial option are still set, so it is the DailyLog mark alone that keeps
    // their fields out.
    const QString daily = line(with(plain(), {{"NR", 12}, {"CQzone", "28"}, {"DailyLog", true}, {"Count", "5"}}), serial, l);
    for (const char* none : {"<STX", "<SRX_STRING", "<CONTEST_ID"})
        EXPECT_FALSE(daily.contains(QLatin1String(none))) << none << ": " << daily.toStdString();
    // Count is the received number the contact itself holds, so it goes out even here; the colon
    // in <SRX: keeps SRX_STRING from matching.
    EXPECT_TRUE(daily.contains(QLatin1String("<SRX:1>5<"))) << daily.toStdString();
    // A DailyLog of false counts as a contest contact, so the mark's value decides and not its
    // presence.
    EXPECT_TRUE(line(with(plain(), {{"DailyLog", false}}), serial, l).contains(QLatin1String("<CONTEST_ID:8>CQ-WW-CW<")));
}

// Section, state and county only for a US call (and the Canadian sections
// and provinces for a Canadian call): a Finnish station with Prefix "OH"
// gets none.
TEST(AdifWriterTest, SectionStateAndCountyOnlyForTheirCountry)
{
    struct Case
    {
        const char* call;
        const char* prefix;
        const char* county;
        bool longName;
        const char* expected; // county, state, section fields in the line's order
    };
    // The Prefix is looked up as a state or province and as a section, each on its own: CT is
    // both, MA only a state, EMA only a section, ON only a province. It must belong to the call's
    // country, so K1ABC with ONE gets nothing. Blanks around it are trimmed, but lower case nh is
    // not taken. A county needs a state in front: with EMA the county MID is left out. A County of
    // blanks counts as none.
    const Case cases[] = {
        {"K1ABC", "NH", "", false, "<STATE:2>NH<ARRL_SECT:2>NH"},
        {"OH2ABC", "OH", "", false, ""},
        {"K1ABC", "nh", "", false, ""},
        {"K1ABC", "NH ", "", false, "<STATE:2>NH<ARRL_SECT:2>NH"},
        {"K1ABC", "EMA", "MID", false, "<ARRL_SECT:3>EMA"},
        {"K1ABC", "MA", "", false, "<STATE:2>MA"},
        {"KH6ABC", "HI", "", false, "<STATE:2>HI"},
        {"K1ABC", "CT", "  ", false, "<STATE:2>CT<ARRL_SECT:2>CT"},
        {"K1ABC", "CT", "HART", false, "<CNTY:7>CT,HART<STATE:2>CT<ARRL_SECT:2>CT"},
        {"K1ABC", "CT", "HART", true, "<CNTY:11>CT,Hartford<STATE:2>CT<ARRL_SECT:2>CT"},
        {"K1ABC", "CT", "", true, "<CNTY:11>CT,Hartford<STATE:2>CT<ARRL_SECT:2>CT"},
        {"VE3ABC", "ONE", "", false, "<ARRL_SECT:3>ONE"},
        {"VE3ABC", "ON", "", false, "<STATE:2>ON"},
        {"VE2ABC", "QC", "", false, "<STATE:2>QC<ARRL_SECT:2>QC"},
        {"K1ABC", "ONE", "", false, ""},
        {"VE3ABC", "NH", "", false, ""},
    };
    for (const Case& c : cases) {
        adif::Options o;
        o.longCounty = c.longName;
        QString got;
        const QString l = line(with(plain(), {{"Call", c.call}, {"Prefix", c.prefix}, {"County", c.county}}), o);
        // Cuts the three fields out of the line and joins them, so a field that should not be
        // there shows up as well. The order in got is that of this list; the order in the line is
        // held by the whole-line test above.
        for (const char* tag : {"<CNTY:", "<STATE:", "<ARRL_SECT:"}) {
            const qsizetype at = l.indexOf(QLatin1String(tag));
            // From the tag up to the next <, which is there in any written line because it ends in
            // <EOR>. The values in these cases hold no < of their own.
            if (at >= 0)
                got += l.mid(at, l.indexOf(u'<', at + 1) - at);
        }
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.call << " " << c.prefix;
    }
}

TEST(AdifWriterTest, FieldDayAddsTheContestLoggersFields)
{
    adif::Options o;
    // The contest's name in capitals is what turns on the extra fields; the plain line further
    // down, with no name set, must have none of them.
    o.contestUpper = QStringLiteral("ARRL FIELD DAY");
    const QString dx = line(with(plain(), {{"Cont", "EU"}, {"info", "2A"}, {"PTS", 2}}), o);
    EXPECT_TRUE(dx.contains(QLatin1String("<APP_N1MM_EXCHANGE1:2>2A<APP_N1MM_POINTS:1>2<APP_N1MM_RADIO_NR:1>0"
                                          "<APP_N1MM_RUN1RUN2:1>0<APP_N1MM_RADIOINTERFACED:1>0")))
        << dx.toStdString();
    // DL1ABC is no US or Canadian call and would get no section otherwise. In this contest a
    // station outside North America is given the section DX.
    EXPECT_TRUE(dx.contains(QLatin1String("<ARRL_SECT:2>DX<CONT"))) << dx.toStdString();
    const QString na = line(with(plain(), {{"Call", "K1ABC"}, {"Cont", "NA"}, {"Prefix", "CT"}}), o);
    // With Cont NA the section still comes from the Prefix and is not replaced by DX.
    EXPECT_TRUE(na.contains(QLatin1String("<ARRL_SECT:2>CT"))) << na.toStdString();
    EXPECT_FALSE(line(plain()).contains(QLatin1String("APP_N1MM")));
    // Not on a contact of the Daily Log page.
    const QString daily = line(with(plain(), {{"Cont", "EU"}, {"info", "2A"}, {"DailyLog", true}}), o);
    EXPECT_FALSE(daily.contains(QLatin1String("APP_N1MM"))) << daily.toStdString();
    EXPECT_FALSE(daily.contains(QLatin1String("ARRL_SECT"))) << daily.toStdString();
}

// What the import looked up where its file carried nothing goes out as
// nobody's field while the record still holds it; the note itself never
// goes out, nor do the international fields a file brought, nor a kept
// field of no proper name.
TEST(AdifWriterTest, LookedUpValuesAndInternationalFieldsStayOut)
{
    // The text the import kept in AdifFields, itself in ADIF form. A looked-up note holds the
    // value as the record stores it, so the frequency is 14000 in kHz and not the 14 that would be
    // written. The last name has a letter outside ASCII and so is no proper field name.
    const QString kept = QStringLiteral("<APP_QVK_LOOKED_UP_GRIDSQUARE:4>JM19<APP_QVK_LOOKED_UP_FREQ:5>14000"
                                        "<NAME_INTL:4>Joan<QTH_INTL:5>Palma<APP_OTHERLOG_X:1>y<B\u00c4D:1>z");
    const struct
    {
        const char* what;
        Fields changes;
        QStringList present, absent;
    } cases[] = {
        {"as imported", {{"Grid", "JM19"}, {"Freq", "14000"}},
         {"<APP_OTHERLOG_X:1>y"},
         {"<GRIDSQUARE", "<FREQ", "LOOKED_UP", "_INTL", "B\u00c4D"}},
        {"a locator and a frequency typed since", {{"Grid", "JM19ab"}, {"Freq", "14074.5"}},
         {"<GRIDSQUARE:6>JM19ab<", "<FREQ:7>14.0745<"},
         {"LOOKED_UP", "_INTL"}},
    };
    for (const auto& c : cases) {
        // The kept text goes in first and the case's changes on top. With Grid JM19 the record
        // still equals the note and GRIDSQUARE stays out; with JM19ab it differs, so the value
        // counts as the user's and is written with length 6.
        const QString l = line(with(with(plain(), {{"AdifFields", kept}}), c.changes));
        for (const QString& p : c.present)
            EXPECT_TRUE(l.contains(p)) << c.what << ": " << p.toStdString() << " in " << l.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(l.contains(a)) << c.what << ": " << a.toStdString() << " in " << l.toStdString();
    }
}

TEST(AdifWriterTest, WindowFiltersAndTheUndatedRecord)
{
    struct Case
    {
        const char* what;
        Fields changes;
        adif::Options options;
        adif::Outcome expected;
    };
    // Lets a record through unless its QSL mark is 0; a record without the mark passes too.
    adif::Options qsl;
    qsl.qslOnly = true;
    adif::Options cw;
    cw.modeOnly = true;
    // In lower case on purpose for the test: the log's CW must still match.
    cw.modeEquals = QStringLiteral("cw");
    adif::Options c;
    c.modeOnly = true;
    c.modeEquals = QStringLiteral("C");
    auto modeOnly = [](const char* mode) {
        adif::Options o;
        o.modeOnly = true;
        o.modeEquals = QLatin1String(mode);
        return o;
    };
    adif::Options from;
    // Both bounds take in their own day: a contact of 15 January passes this one. The plain record
    // is of 5 January, so the end of 4 January below leaves it out.
    from.start = QDate(2024, 1, 15);
    adif::Options until;
    until.end = QDate(2024, 1, 4);
    adif::Options op;
    // The filter is trimmed and compared in capitals, so it finds ABC and also a stored " ABC".
    // The stored operator is trimmed but its case is kept, so abc is not found. A record without
    // the field passes, while one with an empty operator does not.
    op.operatorFilter = QStringLiteral(" abc ");
    adif::Options blanks;
    // A filter of blanks is not the same as no filter: it lets through records whose operator is
    // empty and skips ABC.
    blanks.operatorFilter = QStringLiteral("   ");
    using O = adif::Outcome;
    // The last two cases fix the order of the checks: a record without a date gives NoDate, but if
    // a filter also takes it out the result is Skipped, so the filters come before the date.
    const Case cases[] = {
        {"call with a blank", {{"Call", " DL1ABC"}}, {}, O::Skipped},
        {"call with -", {{"Call", "-DL1ABC"}}, {}, O::Skipped},
        {"invalid", {{"Invalid", true}}, {}, O::Skipped},
        {"not for QSL", {{"QSL", 0}}, qsl, O::Skipped},
        {"for QSL", {{"QSL", -1}}, qsl, O::Written},
        {"QSL missing", {}, qsl, O::Written},
        {"mode CW wanted", {}, cw, O::Written},
        {"phone not wanted", {{"mode", "PH"}}, cw, O::Skipped},
        {"C lets CW through", {}, c, O::Written},
        {"SSB finds the log's phone", {{"mode", "PH"}}, modeOnly("SSB"), O::Written},
        {"PH finds an older log's SSB", {{"mode", "SSB"}}, modeOnly("ph"), O::Written},
        {"RTTY finds RY", {{"mode", "RY"}}, modeOnly("RTTY"), O::Written},
        {"ADIF's MFSK finds FT4", {{"mode", "FT4"}}, modeOnly("MFSK"), O::Written},
        {"SSB leaves CW out", {}, modeOnly("SSB"), O::Skipped},
        {"before the start", {{"Date", QDate(2024, 1, 14)}}, from, O::Skipped},
        {"on the start", {{"Date", QDate(2024, 1, 15)}}, from, O::Written},
        {"after the end", {}, until, O::Skipped},
        {"operator ABC", {{"Operator", "ABC"}}, op, O::Written},
        {"operator with a blank", {{"Operator", " ABC"}}, op, O::Written},
        {"operator in lower case", {{"Operator", "abc"}}, op, O::Skipped},
        {"operator missing", {{"Operator", QVariant()}}, op, O::Written},
        {"operator empty", {{"Operator", ""}}, op, O::Skipped},
        {"filter of blanks, empty operator", {{"Operator", ""}}, blanks, O::Written},
        {"filter of blanks, operator ABC", {{"Operator", "ABC"}}, blanks, O::Skipped},
        {"no date", {{"Date", QVariant()}}, {}, O::NoDate},
        {"no date, filtered", {{"Date", QVariant()}, {"Invalid", true}}, {}, O::Skipped},
    };
    for (const Case& k : cases)
        EXPECT_EQ(adif::buildRecord(reader(with(plain(), k.changes)), k.options, lookups()).outcome, k.expected)
            << k.what;
}

TEST(AdifWriterTest, UserPairs)
{
    struct Case
    {
        const char* what;
        adif::UserPair pair;
        Fields changes;
        const char* expected; // "" : nothing for the pair
    };
    // A text that is there but empty gives the pair with length 0, while a missing field, an
    // unknown name and "Blank" give nothing. A text with characters but no ASCII form gives
    // nothing either, not a length of 0.
    const Case cases[] = {
        {"points", {"PTS", "<P:"}, {{"PTS", 2.5}}, "<P:3>2.5"},
        {"number", {"NR", "<P:"}, {{"NR", 12}}, "<P:2>12"},
        {"trimmed name", {"name", "<P:"}, {{"name", " Bob "}}, "<P:3>Bob"},
        {"empty text", {"name", "<P:"}, {{"name", ""}}, "<P:0>"},
        {"Null field", {"name", "<P:"}, {{"name", QVariant()}}, ""},
        {"Blank", {"Blank", "<P:"}, {}, ""},
        {"no such field", {"MyCall", "<P:"}, {}, ""},
        {"count that is no number", {"Count", "<P:"}, {{"Count", "abc"}}, ""},
        {"name beyond ASCII", {"name", "<P:"}, {{"name", "Łoś"}}, "<P:3>Los"},
        {"name of no ASCII form", {"name", "<P:"}, {{"name", "山田"}}, ""},
    };
    for (const Case& c : cases) {
        adif::Options o;
        // The third place, with the first two left empty: an empty pair is passed over and does
        // not end the list.
        o.pairs[2] = c.pair;
        const QString l = line(with(plain(), c.changes), o);
        // An empty expected text means the pair must not appear. Otherwise EOR is joined to it,
        // which shows that the pair stands last and that its value ends where it should.
        if (*c.expected)
            EXPECT_TRUE(l.contains(QString::fromLatin1(c.expected) + QLatin1String("<EOR>"))) << c.what << ": "
                                                                                                << l.toStdString();
        else
            EXPECT_FALSE(l.contains(QLatin1String("<P:"))) << c.what;
    }
}

TEST(AdifWriterTest, FieldOpenings)
{
    // An opening is <, a name that starts with a letter and goes on in letters, digits or
    // underscores, and a colon at the very end. The writer adds the length, the > and the value
    // itself: <P: with 2.5 becomes <P:3>2.5. That is why an opening that already has a > or a
    // length is refused below.
    for (const char* good : {"<APP_N1MM_EXCHANGE1:", "<X:", "<app_qvk_a1:"})
        EXPECT_TRUE(adif::isFieldOpening(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "APP_X:", "<APP_X", "<APP X:", "<1X:", "<:", "<APP_X:>", "<APP_X:4>"})
        EXPECT_FALSE(adif::isFieldOpening(QString::fromLatin1(bad))) << bad;
}

}  // namespace adifwritertest
