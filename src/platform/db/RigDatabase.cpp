#include "platform/db/RigDatabase.h"

#include "platform/Convert.h"

namespace platform::rigdb {

namespace {

void addNumbered(QStringList& list, const QString& pattern, int from, int to)
{
    for (int i = from; i <= to; ++i)
        list << pattern.arg(i);
}

QStringList makeRigSetupColumns()
{
    QStringList c;
    c << QStringLiteral("RigName");
    // Spares: the interchange file writes these five empty.
    addNumbered(c, QStringLiteral("Spare%1"), 1, 5);
    // Identity, encoding, start-up and power.
    c << QStringLiteral("RigType") << QStringLiteral("US7") << QStringLiteral("MEMO5");
    // VFOs, frequency and read-back.
    c << QStringLiteral("VFOA") << QStringLiteral("VFOB") << QStringLiteral("SetFreq") << QStringLiteral("Meter7")
      << QStringLiteral("GetFreq") << QStringLiteral("ReadFreq") << QStringLiteral("GetSMeter") << QStringLiteral("ReadMode");
    // Modes.
    c << QStringLiteral("RTTY") << QStringLiteral("FMw") << QStringLiteral("FMn") << QStringLiteral("AM")
      << QStringLiteral("CWn") << QStringLiteral("CWw") << QStringLiteral("LSB") << QStringLiteral("USB");
    // RIT, XIT and general coverage.
    c << QStringLiteral("RITON") << QStringLiteral("RITDOWN") << QStringLiteral("RITUP") << QStringLiteral("XITON")
      << QStringLiteral("XITDOWN") << QStringLiteral("XITUP") << QStringLiteral("RITOFF") << QStringLiteral("XITOFF")
      << QStringLiteral("GENON");
    // The ten function slots of the rig panel: caption, tool tip, command.
    // (The tool tips of slots 5, 6 and 8 are Tooltip6, Tooltip8 and Tooltip5,
    // and slot 5's caption column is spelled Captioin5.)
    const char* const slotColumns[10][3] = {
        {"Caption1", "Tooltip1", "User6"},   {"Caption2", "Tooltip2", "User7"},
        {"Caption3", "Tooltip3", "User8"},   {"Caption4", "Tooltip4", "US3"},
        {"Captioin5", "Tooltip6", "Band"},   {"Caption6", "Tooltip8", "USER5"},
        {"Caption7", "Tooltip7", "ADesc"},   {"Caption8", "Tooltip5", "BDesc"},
        {"Caption9", "Tooltip9", "GENOFF"},  {"Caption10", "Tooltip10", "MEMO6"},
    };
    for (const auto& s : slotColumns)
        c << QLatin1String(s[0]) << QLatin1String(s[1]) << QLatin1String(s[2]);
    // User functions, meters, AGC, transmit, CI-V addresses, antennas.
    addNumbered(c, QStringLiteral("USRF%1"), 1, 4);
    addNumbered(c, QStringLiteral("USRD%1"), 1, 4);
    c << QStringLiteral("Tooltip11");
    addNumbered(c, QStringLiteral("Meter%1"), 1, 6);
    addNumbered(c, QStringLiteral("AGC%1"), 1, 5);
    c << QStringLiteral("Alpha") << QStringLiteral("Bravo");
    addNumbered(c, QStringLiteral("Add%1"), 1, 7);
    addNumbered(c, QStringLiteral("ANT%1"), 1, 4);
    // Position 97 and 98: the two flags.
    c << QStringLiteral("SendAsHEX") << QStringLiteral("RevData");
    // Function keys F1 to F9: captions and descriptions.
    addNumbered(c, QStringLiteral("Cap%1"), 1, 9);
    addNumbered(c, QStringLiteral("F%1Desc"), 1, 9);
    // The slider lists derived from the descriptions of rigsetup1.
    c << QStringLiteral("AltSliderCaptions") << QStringLiteral("AltSliderDesc") << QStringLiteral("MEMO3")
      << QStringLiteral("SSScan");
    // The values of the rig panel's nine function value boxes.
    addNumbered(c, QStringLiteral("FNT%1"), 1, 9);
    // Columns of the CW decoder program's rig editor.
    c << QStringLiteral("AFGain") << QStringLiteral("RFGain") << QStringLiteral("Power") << QStringLiteral("Filter")
      << QStringLiteral("Notch") << QStringLiteral("GetAF") << QStringLiteral("GetRF") << QStringLiteral("ReadReq");
    // Spares up to the 163 columns the file carries.
    for (int n = 6; c.size() < RigSetupFileColumns; ++n)
        c << QStringLiteral("Spare%1").arg(n);
    // The CW decoder program's function codes, past what the interchange
    // file carries.
    addNumbered(c, QStringLiteral("Function%1"), 1, 9);
    return c;
}

QStringList makeRigSetup1Columns()
{
    QStringList c;
    c << QStringLiteral("RigName");
    // The columns the interchange file carries: the templates.
    addNumbered(c, QStringLiteral("SLIDER%1"), 1, 15);
    addNumbered(c, QStringLiteral("GSLIDER%1"), 2, 15);
    addNumbered(c, QStringLiteral("Function%1"), 1, 9);
    // Descriptions (slider 4's spelled Sldesc4), on/off pairs, FF keys.
    for (int i = 2; i <= 15; ++i)
        c << (i == 4 ? QStringLiteral("Sldesc4") : QStringLiteral("SLDesc%1").arg(i));
    addNumbered(c, QStringLiteral("S%1ONOFF"), 1, 15);
    addNumbered(c, QStringLiteral("FF%1"), 1, 5);
    addNumbered(c, QStringLiteral("FF%1C"), 1, 5);
    c << QStringLiteral("FF1T") << QStringLiteral("FF2T") << QStringLiteral("FF3T") << QStringLiteral("FF4t")
      << QStringLiteral("FF5T");
    return c;
}

int positionIn(const QStringList& columns, const QString& column)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

FieldDef textColumn(const QString& name)
{
    FieldDef f;
    f.name = name;
    f.type = FieldType::Memo;
    return f;
}

TableDef definitionTable(const QString& name, const QStringList& columns, const QStringList& flags)
{
    TableDef t;
    t.name = name;
    for (const QString& c : columns) {
        FieldDef f = textColumn(c);
        if (flags.contains(c)) {
            f.type = FieldType::Integer;
            f.required = true;
            f.defaultValue = 0;
        }
        t.fields << f;
    }
    t.indexes << IndexDef{NameIndex, {QStringLiteral("RigName")}, false, true};
    return t;
}

} // namespace

const QStringList& rigSetupColumns()
{
    static const QStringList columns = makeRigSetupColumns();
    return columns;
}

const QStringList& rigSetup1Columns()
{
    static const QStringList columns = makeRigSetup1Columns();
    return columns;
}

const QStringList& rigFunctionColumns()
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("RigName"), QStringLiteral("Freq"), QStringLiteral("Desc"), QStringLiteral("Mode")};
        addNumbered(c, QStringLiteral("FNT%1"), 1, 9);
        addNumbered(c, QStringLiteral("FNP%1"), 1, 9);
        c << QStringLiteral("Scan");
        addNumbered(c, QStringLiteral("Slider%1"), 1, 5);
        return c;
    }();
    return columns;
}

int rigSetupPosition(const QString& column) { return positionIn(rigSetupColumns(), column); }
int rigSetup1Position(const QString& column) { return positionIn(rigSetup1Columns(), column); }

TableDef rigSetupTable()
{
    return definitionTable(RigSetup, rigSetupColumns(), {QStringLiteral("SendAsHEX"), QStringLiteral("RevData")});
}

TableDef rigSetup1Table() { return definitionTable(RigSetup1, rigSetup1Columns(), {}); }

TableDef rigFunctionTable()
{
    TableDef t;
    t.name = RigFunctions;
    for (const QString& c : rigFunctionColumns()) {
        FieldDef f = textColumn(c);
        if (c.startsWith(QLatin1String("FNP")))
            f.type = FieldType::Boolean; // set (-1) when the function key was used there
        else if (c.startsWith(QLatin1String("Slider")))
            f.type = FieldType::Double; // slider values keep their decimals (12.5)
        t.fields << f;
    }
    t.indexes << IndexDef{QStringLiteral("rigfreq"), {QStringLiteral("RigName"), QStringLiteral("Freq")}, false, false};
    return t;
}

namespace {

// A function memory table made when its slider values were whole numbers
// is remade with decimal ones, every row kept.
void widenSliderColumns(Database& db)
{
    if (!db.tableExists(RigFunctions))
        return;
    bool whole = false;
    for (const FieldInfo& f : db.fields(RigFunctions))
        if (f.name.startsWith(QLatin1String("Slider"), Qt::CaseInsensitive) && f.type != FieldType::Double)
            whole = true;
    if (!whole)
        return;
    const QString old = RigFunctions + QStringLiteral("_whole");
    const QString columns = rigFunctionColumns().join(QStringLiteral(", "));
    db.BeginTrans();
    try {
        db.execute(QStringLiteral("DROP INDEX IF EXISTS rigfreq"));
        db.execute(QStringLiteral("ALTER TABLE ") + RigFunctions + QStringLiteral(" RENAME TO ") + old);
        db.createTable(rigFunctionTable());
        db.execute(QStringLiteral("INSERT INTO ") + RigFunctions + QStringLiteral(" (") + columns + QStringLiteral(") SELECT ") +
                   columns + QStringLiteral(" FROM ") + old);
        db.execute(QStringLiteral("DROP TABLE ") + old);
        db.CommitTrans();
    } catch (const RuntimeError&) {
        // A file that cannot be written keeps its table as it is.
        if (db.transactionLevel() > 0)
            db.Rollback();
    }
}

// A rigsetup table made before the CW decoder program's function codes
// gets them, empty; nothing else of the table changes (a table lacking other
// columns keeps lacking them).
void addDecoderColumns(Database& db)
{
    if (!db.tableExists(RigSetup))
        return;
    QStringList lacking;
    for (int i = 1; i <= 9; ++i)
        lacking << QStringLiteral("Function%1").arg(i);
    for (const FieldInfo& f : db.fields(RigSetup))
        lacking.removeIf([&f](const QString& c) { return c.compare(f.name, Qt::CaseInsensitive) == 0; });
    if (lacking.isEmpty())
        return;
    db.BeginTrans();
    try {
        for (const QString& c : lacking)
            db.execute(QStringLiteral("ALTER TABLE ") + RigSetup + QStringLiteral(" ADD COLUMN ") + c +
                       QStringLiteral(" TEXT COLLATE NOCASE"));
        db.CommitTrans();
    } catch (const RuntimeError&) {
        // A file that cannot be written keeps its table as it is.
        if (db.transactionLevel() > 0)
            db.Rollback();
    }
}

} // namespace

Database openRigDatabase(const QString& path, bool create)
{
    OpenOptions o;
    o.create = create;
    Database db(path, o);
    if (create) {
        for (const TableDef& t : {rigSetupTable(), rigSetup1Table(), rigFunctionTable()})
            if (!db.tableExists(t.name))
                db.createTable(t);
    }
    widenSliderColumns(db);
    addDecoderColumns(db);
    return db;
}

bool isKnownFamilySpelling(const QString& rigType)
{
    for (const char* name : {"Icom", "Kenwood", "Yaesu", "Ten-Tec"})
        if (rigType == QLatin1String(name))
            return true;
    return false;
}

QString rigTypeWarning()
{
    return QStringLiteral("You can enter anything in Rig Type but the valid names for receiving packets are Icom, "
                          "Kenwood, Ten-Tec, and Yeasu.");
}

QStringList rigNames(Database& db)
{
    QStringList names;
    Recordset rs = db.openTable(RigSetup, LockMode::ReadOnly);
    rs.setIndex(NameIndex);
    if (rs.RecordCount() == 0)
        return names;
    rs.MoveFirst();
    while (!rs.eof()) {
        names << conv::Nz(rs.field(0));
        rs.MoveNext();
    }
    return names;
}

} // namespace platform::rigdb
