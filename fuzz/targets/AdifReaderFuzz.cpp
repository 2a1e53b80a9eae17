// The ADIF reader as every import uses it: the tokenizer over any bytes,
// each profile over what it gives, and the working copy. Records lie in
// order inside the input, values never hold more characters than their
// record has bytes, a record's raw text is its span of the input, and the
// spans a record keeps decode to its fields. What the import took from a
// record goes out again as an ASCII line whose counts read back.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "interchange/adif/AdifProfile.h"
#include "interchange/adif/AdifReader.h"
#include "interchange/adif/AdifWriter.h"

#include <QDate>
#include <QHash>

namespace {

// A log record made of what an import took from a file.
class FuzzImportedRecord : public adif::Record
{
public:
    explicit FuzzImportedRecord(const adif::ImportedQso& q)
    {
        values_ = {{"call", q.call},      {"name", q.name},     {"qth", q.qth},          {"address", q.address},
                   {"memo", q.notes},     {"county", q.county}, {"prefix", q.prefix},    {"mode", q.mode},
                   {"band", q.band},      {"freq", q.freq},     {"grid", q.grid},        {"rcvdexch", q.rcvdExchange},
                   {"info", q.info[0]},   {"operator", q.op},   {"adiffields", q.kept}, {"time", QStringLiteral("12:00")},
                   {"date", QDate(2024, 1, 5)}};
    }
    QVariant value(adif::Field f) const override { return value(QString::fromLatin1(adif::fieldName(f))); }
    QVariant value(const QString& name) const override { return values_.value(name.toLower()); }

private:
    QHash<QString, QVariant> values_;
};

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_adif_reader");
    const QByteArray input = fuzz::bytesOf(data, size).toByteArray();
    const adif::ImportPairs pairs{adif::ImportPair{QStringLiteral("<APP_N1MM_EXCHANGE1:"), QStringLiteral("Info")},
                                  adif::ImportPair{QStringLiteral("call"), QStringLiteral("PTS")}};
    adif::Reader reader(input);
    adif::ReadRecord record;
    qsizetype previousEnd = 0;
    while (reader.next(record)) {
        FUZZ_CHECK(previousEnd <= record.begin && record.begin <= record.end && record.end <= input.size());
        previousEnd = record.end;
        FUZZ_CHECK(reader.raw(record).size() == record.end - record.begin);
        qsizetype characters = 0;
        for (const adif::FieldValue& f : record.fields) {
            FUZZ_CHECK(!f.name.isEmpty());
            characters += f.value.size();
        }
        // The spans are the decoded fields, field for field.
        FUZZ_CHECK(record.count() == record.fields.size());
        for (qsizetype i = 0; i < record.count() && i < record.fields.size(); ++i) {
            FUZZ_CHECK(record.nameAt(i) == record.fields[i].name);
            FUZZ_CHECK(record.valueAt(i) == record.fields[i].value);
        }
        FUZZ_CHECK(characters <= record.end - record.begin);
        for (const adif::Profile* p : {&adif::FullImport, &adif::NewRecordsImport, &adif::QslUpdate}) {
            const adif::ImportedQso q = adif::readQso(record, *p, pairs);
            FUZZ_CHECK(q.address.size() <= 1024);
            FUZZ_CHECK(q.county.size() <= 255 || !q.county.contains(u','));
        }
        // The export of what the full import took: ASCII, and each field's
        // value ends where the next tag begins.
        const adif::Built out =
            adif::buildRecord(FuzzImportedRecord(adif::readQso(record, adif::FullImport, pairs)), {}, {});
        for (const char c : out.line)
            FUZZ_CHECK(uchar(c) < 0x80);
        if (out.outcome == adif::Outcome::Written) {
            adif::Reader again(out.line);
            adif::ReadRecord written;
            FUZZ_CHECK(again.next(written) && written.complete && again.repaired() == 0);
        }
    }
    const QByteArray copy = adif::workingCopy(input);
    FUZZ_CHECK(copy.size() <= input.size() * 2 + 2);
    return 0;
}
