// The ADIF writer's run: options from the window, the output file (with
// the retry rule of the real-time file), the log's records in number order
// or the one contact just saved, and the closing message.
#include "interchange/adif/ADIF.h"
#include "interchange/FileWindowSupport.h"
#include "interchange/adif/AdifEntities.h"

#include "contest/lookup/CountryTests.h"
#include "contest/lookup/PrefixTable.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "interchange/LogChunks.h"
#include "interchange/cabrillo/Cabrillo.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "interchange/LogToolWindows.h"
#include "log/LogDatabase.h"
#include "log/LogDate.h"
#include "lookup/ZipTable.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <exception>
#include <optional>

namespace {

// Let events run this many times so that "Please Wait" is drawn.
constexpr int kDrawTurns = 1000;
// A new file is written in pieces of about this size from one buffer.
constexpr qsizetype kPieceBytes = 256 * 1024;

bool folderWritable(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    return folder.isDir() && folder.isWritable();
}

// Opens the real-time file for appending; false when the operator gives up.
// Failures wait a random 0.4 to 4.4 s nine times, then 0.2 s fifteen times,
// then ask; Yes starts the fifteen short waits again.
bool openRealTime(QFile& out, const QString& path, bool& newFile)
{
    int attempts = 0;
    int restarts = 0;
    for (;;) {
        newFile = !QFileInfo::exists(path);
        out.setFileName(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Append))
            return true;
        ++attempts;
        const double now = ui::secondsSinceMidnight();
        if (attempts < 10) {
            const double r = QRandomGenerator::global()->generateDouble();
            if (now > 50 && now < 85000)
                ui::PauseWithEvents(0.4 * (1 + 10 * r));
            continue;
        }
        if (++restarts <= 15) {
            if (now > 20 && now < 85000)
                ui::PauseWithEvents(0.2);
            continue;
        }
        if (ui::msgBox(QStringLiteral("I had trouble appending to ") + path +
                           QStringLiteral(". Do you want me to try it again?"),
                       ui::vbYesNo) != ui::vbYes)
            return false;
        restarts = 0;
        ui::DoEvents();
    }
}

// The columns of the log that the writer reads, found once by name.
class AdifExportColumns
{
public:
    explicit AdifExportColumns(const QList<platform::FieldInfo>& fields)
    {
        for (int i = 0; i < fields.size(); ++i)
            index_.insert(fields[i].name.toLower(), i);
        for (int f = 0; f < int(columns_.size()); ++f)
            columns_[size_t(f)] =
                index_.value(QString::fromLatin1(adif::fieldName(static_cast<adif::Field>(f))).toLower(), -1);
    }
    int of(adif::Field f) const { return columns_[size_t(f)]; }
    int of(const QString& name) const { return index_.value(name.toLower(), -1); }

private:
    QHash<QString, int> index_;
    std::array<int, adif::FieldCount> columns_{};
};

// The current record of a chunk as the writer reads it, by position.
class RecordReader : public adif::Record
{
public:
    explicit RecordReader(const QList<platform::FieldInfo>& fields) : columns_(fields) {}
    void setRow(const QVariantList& row) { row_ = &row; }
    QVariant value(adif::Field f) const override
    {
        const int i = columns_.of(f);
        return i < 0 ? QVariant() : row_->value(i);
    }
    QVariant value(const QString& name) const override
    {
        const int i = columns_.of(name);
        return i < 0 ? QVariant() : row_->value(i);
    }
    QString text(adif::Field f) const override
    {
        const int i = columns_.of(f);
        if (i < 0 || i >= row_->size())
            return QString();
        const QVariant& v = row_->at(i);
        return conv::IsNull(v) ? QString() : v.toString();
    }

private:
    const QVariantList* row_ = nullptr;
    AdifExportColumns columns_;
};

// The same over the row of a log file being read: a value is taken from
// the file's bytes only when the writer asks for it, a text field's text
// straight from its UTF-8 bytes.
class AdifStoredRecordReader : public adif::Record
{
public:
    explicit AdifStoredRecordReader(const QList<platform::FieldInfo>& fields) : fields_(fields), columns_(fields)
    {
        for (size_t f = 0; f < adif::FieldCount; ++f) {
            const int i = columns_.of(static_cast<adif::Field>(f));
            const platform::FieldType type = i < 0 ? platform::FieldType::Other : fields_[i].type;
            textColumns_[f] =
                type == platform::FieldType::Text || type == platform::FieldType::Memo ? i : -1;
        }
    }
    void setRow(const platform::StoredRow& row)
    {
        row_ = &row;
        size_ = std::min<int>(row.size(), int(fields_.size()));
    }
    QVariant value(adif::Field f) const override { return at(columns_.of(f)); }
    QVariant value(const QString& name) const override { return at(columns_.of(name)); }
    QString text(adif::Field f) const override
    {
        const int i = columns_.of(f);
        if (i < 0 || i >= size_)
            return QString();
        const platform::FieldType type = fields_[i].type;
        if (type == platform::FieldType::Text || type == platform::FieldType::Memo) {
            const platform::StoredValue v = row_->read(i);
            if (v.kind == platform::StoredValue::Null)
                return QString();
            if (v.kind == platform::StoredValue::Text)
                return QString::fromUtf8(v.bytes);
        }
        const QVariant v = at(i);
        return conv::IsNull(v) ? QString() : v.toString();
    }
    bool storedText(adif::Field f, QByteArrayView& utf8) const override
    {
        const int i = textColumns_[size_t(f)];
        if (i < 0 || i >= size_)
            return false;
        const platform::StoredValue v = row_->read(i);
        if (v.kind == platform::StoredValue::Null) {
            utf8 = {};
            return true;
        }
        if (v.kind != platform::StoredValue::Text)
            return false;
        utf8 = v.bytes.isNull() ? QByteArrayView("", 0) : v.bytes;
        return true;
    }

    // A whole-number or yes/no field's stored integer (or Null) tells it
    // without a value; any other storage takes the value.
    bool flag(adif::Field f) const override
    {
        const int i = columns_.of(f);
        if (i >= 0 && i < size_) {
            const platform::FieldType type = fields_[i].type;
            if (type == platform::FieldType::Boolean || type == platform::FieldType::Integer ||
                type == platform::FieldType::Long || type == platform::FieldType::Counter) {
                const platform::StoredValue v = row_->read(i);
                if (v.kind == platform::StoredValue::Null)
                    return false;
                if (v.kind == platform::StoredValue::Integer)
                    return v.integer != 0;
            }
        }
        return adif::Record::flag(f);
    }

    // A date field stored as the log writes it, "yyyy-MM-dd HH:mm:ss",
    // gives its day without a value; any other storage takes the value.
    QDate date(adif::Field f) const override
    {
        const int i = columns_.of(f);
        if (i >= 0 && i < size_ && fields_[i].type == platform::FieldType::DateTime) {
            const platform::StoredValue v = row_->read(i);
            if (v.kind == platform::StoredValue::Null)
                return QDate();
            if (v.kind == platform::StoredValue::Text)
                if (const std::optional<QDate> day = platform::usualStoredDay(v.bytes))
                    return *day;
        }
        return adif::Record::date(f);
    }

    // A number field's stored integer or real (or Null) gives the number
    // its value would; any other storage takes the value.
    bool number(adif::Field f, double& n) const override
    {
        const int i = columns_.of(f);
        if (i >= 0 && i < size_) {
            const platform::FieldType type = fields_[i].type;
            const bool whole = type == platform::FieldType::Integer || type == platform::FieldType::Long ||
                               type == platform::FieldType::Counter;
            const bool fraction = type == platform::FieldType::Single || type == platform::FieldType::Double;
            if (whole || fraction) {
                const platform::StoredValue v = row_->read(i);
                if (v.kind == platform::StoredValue::Null)
                    return false;
                if (v.kind == platform::StoredValue::Integer) {
                    n = double(v.integer);
                    return true;
                }
                if (v.kind == platform::StoredValue::Real && fraction) {
                    n = v.real;
                    return true;
                }
            }
        }
        return adif::Record::number(f, n);
    }

private:
    QVariant at(int i) const { return i < 0 || i >= size_ ? QVariant() : row_->value(i, fields_[i]); }
    const platform::StoredRow* row_ = nullptr;
    int size_ = 0;
    std::array<int, adif::FieldCount> textColumns_{}; // -1 where the field is no text field of the log
    const QList<platform::FieldInfo>& fields_;
    AdifExportColumns columns_;
};

// Answers of a look-up by call, remembered for the run; the memo starts
// afresh when it holds many (a log of calls each worked once).
template<typename Key, typename Answer>
class AdifCallAnswers
{
public:
    template<typename Work>
    Answer of(const Key& key, Work work)
    {
        const auto it = answers_.constFind(key);
        if (it != answers_.constEnd())
            return *it;
        if (answers_.size() >= kHeld)
            answers_.clear();
        const Answer answer = work();
        answers_.insert(key, answer);
        return answer;
    }

private:
    static constexpr qsizetype kHeld = 20000;
    QHash<Key, Answer> answers_;
};

struct RunGuard
{
    RunGuard() { ADIF::Running = true; }
    ~RunGuard() { ADIF::Running = false; }
};

// The QSO line template of the active contest, when it has one.
std::optional<cabrillo::Template> exchangeTemplate(const QString& contest)
{
    if (contest.trimmed().isEmpty())
        return std::nullopt;
    try {
        const QHash<QString, QVariant> record = cabrillofile::contestRecord(contest);
        if (record.isEmpty())
            return std::nullopt;
        const cabrillo::Template t =
            cabrillo::templateOf([&record](const QString& name) { return record.value(name.toLower()); });
        if (!t.countPresent || t.count <= 0 || !cabrillo::unknownTag(t).isEmpty())
            return std::nullopt;
        return t;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace



bool ADIF::readOptions(adif::Options& o)
{
    o.qslOnly = Check1->Value() == 1;
    o.modeOnly = Check2->Value() == 1;
    o.modeEquals = ModeEquals->text();
    o.longCounty = ChgAbrev->Value() == 1;
    o.infoSerial = InfoSerial->Value() == 1;
    o.operatorFilter = Text1->text();
    for (int k = 1; k <= 6; ++k)
        o.pairs[size_t(k - 1)] = {comboOf(k)->Text(), openingOf(k)->text()};

    // An option that can not be used is told, and nothing is written.
    auto refuse = [](const QString& text) {
        MessageText = text;
        SpeechEcho(MessageText);
        ui::msgBox(MessageText);
        return false;
    };
    struct DateBox
    {
        QLineEdit* box;
        QDate* limit;
        const char* what;
    };
    for (const DateBox& d : {DateBox{STDATE, &o.start, "start"}, DateBox{ENDDATE, &o.end, "end"}}) {
        const QString text = d.box->text();
        if (text.trimmed().isEmpty())
            continue;
        *d.limit = logdate::parseDate(text);
        if (!d.limit->isValid())
            return refuse(QStringLiteral("The %1 date \"%2\" is not a date. Enter it as MM/DD/YYYY or leave it blank.")
                              .arg(QLatin1String(d.what), text));
    }
    for (int k = 1; k <= 6; ++k) {
        const adif::UserPair& pair = o.pairs[size_t(k - 1)];
        if (!pair.active())
            continue;
        if (!adif::isFieldOpening(pair.opening))
            return refuse(QStringLiteral("The string \"%1\" built for %2 is not an ADIF field opening. Enter \"<\", "
                                         "the field name and \":\", such as <APP_N1MM_POINTS:")
                              .arg(pair.opening, pair.field));
        if (pair.opening.toUpper().endsWith(QLatin1String("_INTL:")))
            return refuse(QStringLiteral("The string \"%1\" built for %2 opens an international field, which ADIF "
                                         "keeps out of .ADI files. Use the field's name without _INTL.")
                              .arg(pair.opening, pair.field));
    }
    return true;
}

void ADIF::CreateFile(QString& mode)
{
    const bool real = mode == QLatin1String("REAL");
    int number = 0;
    if (real)
        if (Kestrion* k = ui::ifLoaded<Kestrion>())
            number = int(k->LastContactNumber());
    if (Running) {
        if (real)
            PendingRealAppends.append(number);
        else
            ui::msgBox(QStringLiteral("An ADIF file is being written. Try again when it is done."));
        return;
    }
    RunGuard guard;
    QPointer<ADIF> self(this);
    runExport(mode, number);
    // Real-time appends that came while the run let events through.
    while (!PendingRealAppends.isEmpty()) {
        const int next = PendingRealAppends.takeFirst();
        QString again = QStringLiteral("REAL");
        ADIF* window = self ? self.data() : ui::form<ADIF>();
        self = window;
        window->runExport(again, next);
    }
}

void ADIF::runExport(QString& mode, int realNumber)
{
    const bool real = mode == QLatin1String("REAL");
    const bool quiet = real || mode == QLatin1String("NOT DONE");
    adif::Options options;
    if (!readOptions(options))
        return;
    zipMissingTold_ = false;
    QPointer<ADIF> self(this);
    const bool shown = isVisible();
    Label3->show();
    if (shown)
        for (int i = 0; i < kDrawTurns && self; ++i)
            ui::DoEvents();
    auto endWithMessage = [&self](const QString& text) {
        if (self)
            self->Label3->hide();
        MessageText = text;
        SpeechEcho(MessageText);
        ui::msgBox(MessageText);
    };

    // The output. A new file is made through a temporary file, which the
    // records go onto piece by piece and which replaces the file only once
    // every piece is on the disk.
    QFile out;
    std::optional<platform::AtomicFileWriter> fresh;
    QString path;
    bool header = false;
    bool append = true;
    if (real) {
        path = RealTimeAdifFile;
        if (!openRealTime(out, path, header)) {
            if (self)
                Label3->hide();
            return;
        }
    } else {
        path = filewindow::outputPath(self ? FlName->text() : QString());
        append = self && Check3->Value() == 1;
        header = !append;
        bool usable = false;
        if (append) {
            out.setFileName(path);
            usable = out.open(QIODevice::WriteOnly | QIODevice::Append);
        } else if (folderWritable(path)) {
            fresh.emplace(path);
            usable = fresh->ok();
        }
        if (!usable) {
            endWithMessage(QStringLiteral("The file ") + path + QStringLiteral(" can not be written."));
            return;
        }
    }

    // The log, and the contacts to write.
    platform::Database db;
    const QString logPath = [] {
        Kestrion* k = ui::ifLoaded<Kestrion>();
        return k ? k->UsingDataBase->text() : QString();
    }();
    LogChunks chunks;
    try {
        platform::OpenOptions readOnly;
        readOnly.readOnly = true;
        db = platform::Database(logPath, readOnly);
        chunks.open(db, real, realNumber);
    } catch (const std::exception& e) {
        out.close();
        const auto* err = dynamic_cast<const platform::RuntimeError*>(&e);
        endWithMessage(QStringLiteral("The log ") + logPath + QStringLiteral(" can not be read: ") +
                       (err ? err->description() : QString::fromLocal8Bit(e.what())));
        return;
    }
    // The contest the log was kept for, as its stamp names it, else the
    // contest in force (a log whose first contacts were everyday ones holds
    // no stamp); the contacts of the Daily Log page are none of its.
    QString logContest;
    try {
        if (self)
            logContest = logdb::contestStamp(db, logPath).section(u'@', 0, 0).trimmed();
    } catch (const std::exception&) {
        // A log that cannot tell its contest has the one in force.
    }
    if (logContest.isEmpty() && self)
        if (Kestrion* k = ui::ifLoaded<Kestrion>())
            logContest = k->ContestCombo->Text().trimmed();
    options.contestUpper = logContest.toUpper();
    prefix::PrefixTable countries;
    try {
        countries.open(QStringLiteral("PREFIX.MDB"));
    } catch (const std::exception&) {
        // Without the table no contact gets a DXCC number.
    }

    adif::Lookups lookups;
    // A log repeats its calls: each answer is worked out once a run (the
    // tests are of the call and the contest alone, and the country table
    // is held as it was read for the run).
    const country::Context context{options.contestUpper, QString(), false};
    AdifCallAnswers<QString, bool> usAnswers, canadaAnswers;
    AdifCallAnswers<std::pair<QString, QString>, adif::EntityInfo> entityAnswers;
    lookups.isUs = [&context, &usAnswers](const QString& call) {
        return usAnswers.of(call, [&] {
            country::Context c = context;
            c.qsoCall = call;
            return country::checkK(call, c).answer == QLatin1String("Yes");
        });
    };
    lookups.isCanada = [&context, &canadaAnswers](const QString& call) {
        return canadaAnswers.of(call, [&] {
            country::Context c = context;
            c.qsoCall = call;
            return country::checkVe(call, c).answer == QLatin1String("Yes");
        });
    };
    const adif::EntityTable entities(countries);
    lookups.entityOf = [&entities, &entityAnswers](const QString& entity, const QString& call) {
        return entityAnswers.of({entity, call}, [&] { return entities.of(entity, call); });
    };
    // The contest's exchange, as its Cabrillo QSO line lays it out, with the
    // values the station sends in it as its Cabrillo file gives them.
    const std::optional<cabrillo::Template> columns = exchangeTemplate(logContest);
    const cabrillo::Station station = logContest.isEmpty()
                                          ? cabrillofile::stationOf(ui::ifLoaded<Kestrion>())
                                          : cabrillofile::sentStation(logContest, ui::ifLoaded<Kestrion>());
    if (columns) {
        options.sendsSerial = cabrillo::sendsSerial(*columns);
        auto exchange = [&columns, &station](const adif::Record& record) {
            return cabrillo::exchangeOf([&record](const QString& name) { return record.value(name); }, *columns,
                                        station);
        };
        lookups.sentExchange = [exchange](const adif::Record& r) { return exchange(r).sent; };
        lookups.receivedExchange = [exchange](const adif::Record& r) { return exchange(r).received; };
    }
    // The contest's identifier, for the mode of each contact where its
    // sponsor names one per mode.
    const QString setUpIdentifier = [&logContest] {
        try {
            return logContest.isEmpty()
                       ? QString()
                       : cabrillofile::contestRecord(logContest).value(QStringLiteral("contestname")).toString().trimmed();
        } catch (const std::exception&) {
            return QString();
        }
    }();
    if (!setUpIdentifier.isEmpty()) {
        lookups.contestId = [setUpIdentifier, &station](const adif::Record& record) {
            cabrillo::ModeCounts counts;
            counts.add(cabrillo::modeValue(record.value(QStringLiteral("mode")).toString(), station.digiMode));
            return cabrillo::contestIdentifier(setUpIdentifier, counts);
        };
    }
    lookups.longCountyOf = [this, &self](const QVariant& call, const QVariant& qth) {
        return self ? UnFixZipcode(call, qth) : QString();
    };

    QByteArray bytes;
    if (fresh)
        bytes.reserve(kPieceBytes + 4096);
    if (header)
        bytes += adif::header(ui::clock().utcNow());
    int visited = 0;
    int undated = 0;
    // A piece that could not be written ends the reading.
    auto outputFailed = [&fresh] { return fresh && !fresh->ok(); };
    auto write = [&](const adif::Record& record) {
        try {
            // The line is written onto the file's bytes as it is built.
            const adif::Outcome outcome = adif::appendRecord(bytes, record, options, lookups);
            if (outcome == adif::Outcome::Written)
                bytes += "\r\n";
            else if (outcome == adif::Outcome::NoDate)
                ++undated;
        } catch (const std::exception&) {
            // A record that can not be read is passed over.
        }
        if (fresh && bytes.size() >= kPieceBytes) {
            fresh->write(bytes);
            bytes.resize(0); // the buffer keeps its room for the next piece
        }
        ++visited;
        // Other windows keep working while a long log is written; one
        // turn of events every 64 records costs the run little.
        if (visited % 64 == 0) {
            if (self)
                Label8->setText(QLatin1Char(' ') + QString::number(visited));
            if (!real)
                ui::DoEvents();
        }
    };
    if (!db.isServer()) {
        // A log file is read row by row from its stored bytes.
        AdifStoredRecordReader reader(chunks.fields());
        std::exception_ptr failed; // from the turn of events, not the log
        for (bool more = true; more && !failed && !outputFailed();) {
            try {
                more = chunks.nextStored(db, [&](const platform::StoredRow& row) {
                    if (failed || outputFailed())
                        return;
                    reader.setRow(row);
                    try {
                        write(reader);
                    } catch (...) {
                        failed = std::current_exception();
                    }
                });
            } catch (const std::exception&) {
                more = false; // the log went away: what was read is written
            }
        }
        if (failed)
            std::rethrow_exception(failed);
    } else {
        RecordReader reader(chunks.fields());
        for (;;) {
            const std::vector<QVariantList>* rows = nullptr;
            try {
                rows = chunks.nextRows(db);
            } catch (const std::exception&) {
                rows = nullptr; // the log went away: what was read is written
            }
            if (!rows || outputFailed())
                break;
            for (const QVariantList& row : *rows) {
                if (!chunks.take(row))
                    continue;
                if (outputFailed())
                    break;
                reader.setRow(row);
                write(reader);
            }
        }
    }
    if (self)
        Label8->setText(QLatin1Char(' ') + QString::number(visited));
    db.close();
    countries.close();

    // The file.
    bool written = true;
    QString why;
    if (real || append) {
        written = out.write(bytes) == bytes.size() && out.flush();
        why = out.errorString();
        out.close();
    } else {
        written = fresh->write(bytes) && fresh->commit();
        why = fresh->errorString();
    }
    if (self)
        Label3->hide();
    if (!written) {
        endWithMessage(QStringLiteral("The file ") + path + QStringLiteral(" could not be written: ") + why);
        return;
    }
    if (shown)
        for (int i = 0; i < kDrawTurns; ++i)
            ui::DoEvents();

    MessageText = QStringLiteral("Done");
    if (undated == 1)
        MessageText += QStringLiteral(". 1 contact has no date and was left out.");
    else if (undated > 1)
        MessageText += QStringLiteral(". %1 contacts have no date and were left out.").arg(undated);
    SpeechEcho(MessageText);
    if (!quiet && !Module::IsFormVisible<AutoADIFOutput>())
        ui::msgBox(MessageText);
    mode.clear();
}

void ADIF::Form_Unload(int& cancel)
{
    // A run reads the window until it ends.
    if (Running && !ShuttingDown)
        cancel = 1;
}

QString ADIF::UnFixZipcode(const QVariant& call, const QVariant& address)
{
    if (conv::IsNull(call) || conv::IsNull(address))
        return {};
    const QString line = address.toString().trimmed();
    if (!platform::existsNoCase(QStringLiteral("ZIPCODE.MDB"))) {
        if (!zipMissingTold_ || !Running) {
            zipMissingTold_ = true;
            ui::msgBox(QStringLiteral("The zip code database ZIPCODE.MDB was not found; the counties keep their "
                                      "abbreviations."));
        }
        return {};
    }
    // The word after the last blank, up to five characters.
    QString zip;
    const qsizetype blank = line.lastIndexOf(u' ');
    if (blank >= 1)
        zip = line.mid(blank + 1, 5);
    if (conv::Val(zip) > 0 && !(zip.at(0) >= u'0' && zip.at(0) <= u'9'))
        zip.clear();
    const QString callText = call.toString();
    if (callText.isEmpty() || !QStringLiteral("WNKA").contains(callText.at(0)))
        zip.clear();
    if (!line.contains(u','))
        zip.clear();
    if (zip.isEmpty())
        return {};
    const std::optional<ziptable::Place> place = ziptable::placeOf(zip);
    return place ? place->county : QString();
}
