// The call-book fill of one log record: the search with and without a
// portable suffix, the QTH line's state and zip code, county and grid kept
// where they are filled, and the prefix by the operator's answer.
#include "TestSupport.h"

#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "lookup/CallbookFill.h"
#include "platform/comms/Callbook.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"

#include <QMap>

namespace callbookfillrecordtest {

// A call-book of a few stations, each a map of field number to text.
class FakeCallbook : public platform::CallbookLibrary
{
public:
    QMap<QString, QMap<int, QString>> stations;
    QStringList searched;
    int init(const QString&) override { return 1; }
    int exit() override { return 0; }
    int search(const QString& call, QString& answer) override
    {
        searched << call;
        current_ = stations.contains(call) ? call : QString();
        answer = current_;
        return static_cast<int>(current_.size());
    }
    int field(int number, QString& answer) override
    {
        answer = number == 0 ? current_ : stations.value(current_).value(number);
        return static_cast<int>(answer.size());
    }

private:
    QString current_;
};

class CallbookFillRecordTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        auto fake = std::make_unique<FakeCallbook>();
        book = fake.get();
        book->stations[QStringLiteral("W1AW")] = {{100, QStringLiteral("HIRAM MAXIM")},
                                                   {101, QStringLiteral("NEWINGTON, CT 06111")},
                                                   {8, QStringLiteral("225 MAIN ST")}};
        book->stations[QStringLiteral("DL1ABC")] = {{100, QStringLiteral("HANS")},
                                                     {101, QStringLiteral("BERLIN")},
                                                     {10, QStringLiteral("DL")}};
        platform::CallbookLibrary::setInstance(std::move(fake));
        logdb::createLog(QStringLiteral("TEST.LG"));
        context.zipPlace = [](const QString& zip) -> std::optional<callbookfill::ZipPlace> {
            if (zip != QLatin1String("06111"))
                return std::nullopt;
            return callbookfill::ZipPlace{QStringLiteral("HART"), 41.7, -72.7};
        };
        context.grid = [](const QVariant&, const QVariant&) { return QStringLiteral("FN31"); };
    }
    void TearDown() override
    {
        platform::CallbookLibrary::setInstance(nullptr);
        ProgramFolderTest::TearDown();
    }
    // One record with the call and the given fields; the fill on it; the
    // record's fields afterwards.
    QMap<QString, QString> fill(const QString& call, const QVariantMap& fields, std::optional<QString>* qth = nullptr)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("DELETE FROM LOG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, ?)"), {call});
        platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
        rs.MoveFirst();
        if (!fields.isEmpty()) {
            rs.Edit();
            for (auto it = fields.begin(); it != fields.end(); ++it)
                rs.setField(it.key(), it.value());
            rs.Update();
        }
        const auto line = callbookfill::fillFromLibrary(rs, call, context);
        if (qth)
            *qth = line;
        QMap<QString, QString> out;
        for (const char* f : {"name", "QTH", "Address", "County", "Grid", "Prefix"})
            out[QLatin1String(f)] = conv::IsNull(rs.field(QLatin1String(f))) ? QStringLiteral("<null>")
                                                                               : rs.field(QLatin1String(f)).toString();
        return out;
    }

    FakeCallbook* book = nullptr;
    callbookfill::FillContext context;
};

TEST_F(CallbookFillRecordTest, PortableSuffixIsSearchedWithoutItAndAForeignPrefixFindsNobody)
{
    std::optional<QString> qth;
    const auto r = fill(QStringLiteral("W1AW/P"), {}, &qth);
    EXPECT_EQ(book->searched, (QStringList{QStringLiteral("W1AW/P"), QStringLiteral("W1AW")}));
    EXPECT_EQ(r[QStringLiteral("name")], QLatin1String("HIRAM MAXIM"));
    EXPECT_EQ(r[QStringLiteral("QTH")], QLatin1String("NEWINGTON, CT 06111"));
    EXPECT_EQ(r[QStringLiteral("Address")], QLatin1String("225 MAIN ST"));
    EXPECT_EQ(r[QStringLiteral("Prefix")], QLatin1String("CT"));
    EXPECT_EQ(r[QStringLiteral("County")], QLatin1String("HART"));
    EXPECT_EQ(r[QStringLiteral("Grid")], QLatin1String("FN31"));
    EXPECT_EQ(qth, QStringLiteral("NEWINGTON, CT 06111"));

    const auto none = fill(QStringLiteral("DL/W1AW"), {}, &qth);
    EXPECT_FALSE(qth.has_value());
    EXPECT_EQ(none[QStringLiteral("name")], QLatin1String("<null>"));
}

TEST_F(CallbookFillRecordTest, FilledCountyAndGridStayAndACityAloneTouchesNeither)
{
    const auto kept = fill(QStringLiteral("W1AW"), {{QStringLiteral("County"), QStringLiteral("TOLL")},
                                                    {QStringLiteral("Grid"), QStringLiteral("FN32")}});
    EXPECT_EQ(kept[QStringLiteral("County")], QLatin1String("TOLL"));
    EXPECT_EQ(kept[QStringLiteral("Grid")], QLatin1String("FN32"));
    const auto blank = fill(QStringLiteral("W1AW"), {{QStringLiteral("County"), QStringLiteral("  ")}});
    EXPECT_EQ(blank[QStringLiteral("County")], QLatin1String("HART"));
    const auto city = fill(QStringLiteral("DL1ABC"), {});
    EXPECT_EQ(city[QStringLiteral("QTH")], QLatin1String("BERLIN"));
    EXPECT_EQ(city[QStringLiteral("County")], QLatin1String("<null>"));
    EXPECT_EQ(city[QStringLiteral("Grid")], QLatin1String("<null>"));
}

TEST_F(CallbookFillRecordTest, PrefixFollowsTheOperatorsAnswer)
{
    const struct
    {
        const char* call;
        const char* before; // "" = Null
        bool anyway;
        const char* after;
    } rows[] = {
        {"DL1ABC", "DA", false, "DA"}, {"DL1ABC", "DA", true, "DL"}, {"DL1ABC", " ", false, "DL"},
        {"DL1ABC", "", false, "DL"},
        // No prefix field: the state of the QTH line, again only by the answer.
        {"W1AW", "MA", false, "MA"},   {"W1AW", "MA", true, "CT"},     {"W1AW", "", false, "CT"},
    };
    for (const auto& r : rows) {
        context.updatePrefixAnyway = r.anyway;
        QVariantMap before;
        if (*r.before)
            before[QStringLiteral("Prefix")] = QLatin1String(r.before);
        EXPECT_EQ(fill(QLatin1String(r.call), before)[QStringLiteral("Prefix")], QLatin1String(r.after))
            << r.call << " '" << r.before << "' " << r.anyway;
    }
}

TEST_F(CallbookFillRecordTest, XmlAnswerKeepsAPrefixWhenTheOperatorSaidNo)
{
    platform::Database db(QStringLiteral("TEST.LG"));
    db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Prefix) VALUES (1, 'W1AW', 'MA')"));
    platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.MoveFirst();
    CallbookEntryFields a{QStringLiteral("Hiram"), QStringLiteral("Maxim"), QStringLiteral("225 Main St"),
                          QStringLiteral("Newington"), QStringLiteral("ct"), QStringLiteral("06111"),
                          QStringLiteral("fn31pr"), QStringLiteral("Hartford")};
    callbookfill::fillFromXml(rs, a, false);
    EXPECT_EQ(rs.field(QStringLiteral("Prefix")).toString(), QLatin1String("MA"));
    EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), QLatin1String("HIRAM MAXIM"));
    EXPECT_EQ(rs.field(QStringLiteral("QTH")).toString(), QLatin1String("NEWINGTON, CT 06111"));
    EXPECT_EQ(rs.field(QStringLiteral("Grid")).toString(), QLatin1String("FN31"));
    EXPECT_EQ(rs.field(QStringLiteral("County")).toString(), QLatin1String("HARTFORD"));
    callbookfill::fillFromXml(rs, a, true);
    EXPECT_EQ(rs.field(QStringLiteral("Prefix")).toString(), QLatin1String("CT"));
    // No state: the prefix is not touched and the QTH is the town and zip.
    a.State.clear();
    callbookfill::fillFromXml(rs, a, true);
    EXPECT_EQ(rs.field(QStringLiteral("Prefix")).toString(), QLatin1String("CT"));
    EXPECT_EQ(rs.field(QStringLiteral("QTH")).toString(), QLatin1String("NEWINGTON 06111"));
}

}  // namespace callbookfillrecordtest
