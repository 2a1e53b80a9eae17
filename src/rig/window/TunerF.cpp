#include "rig/window/TunerF.h"

#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>

using lookupui::place;

namespace {

const QString kTunerPos = QStringLiteral("TunerF.pos");
const QString kTunerDb = QStringLiteral("TunerSUB.MDB");

struct Segment
{
    const char* key;
    double from, to;
};

// Tested top to bottom; both ends belong to a row.
const Segment kSegments[] = {
    {"1000", 1000, 1899.99},     {"1900", 1900, 1999.99},     {"2000", 2000, 2999.99},
    {"3000", 3000, 3699.99},     {"3700", 3700, 3999.99},     {"4000", 4000, 4999.99},
    {"5000", 5000, 5359.99},     {"5360", 5360, 5999.99},     {"6000", 6000, 6999.99},
    {"7000", 7000, 7149.99},     {"7150", 7150, 7399.99},     {"7400", 7400, 7999.99},
    {"8000", 8000, 8999.99},     {"9000", 9000, 9999.99},     {"10000", 10000, 10999.99},
    {"11000", 11000, 11999.99},  {"12000", 12000, 12999.99},  {"13000", 13000, 13999.99},
    {"14000", 14000, 14199.99},  {"14200", 14200, 14399.99},  {"14400", 14400, 14999.99},
    {"15000", 15000, 15999.99},  {"16000", 16000, 16999.99},  {"17000", 17000, 17999.99},
    {"18000", 18000, 18114.99},  {"18115", 18115, 18999.99},  {"19000", 19000, 19999.99},
    {"20000", 20000, 20999.99},  {"21000", 21000, 21199.99},  {"21200", 21200, 21999.99},
    {"22000", 22000, 22999.99},  {"23000", 23000, 23999.99},  {"24000", 24000, 24999.99},
    {"26000", 26000, 26999.99},  {"27000", 27000, 27999.99},  {"28000", 28000, 28799.99},
    {"28800", 28800, 28999.99},  {"29000", 29000, 29999.99},  {"30000", 30000, 50000},
    {"50000", 50000, 52000},     {"52000", 52000, 54000},     {"54000", 54000, 146000},
    {"146000", 146000, 148000},  {"148000", 148000, 420000},  {"420000", 420000, 480000},
    {"480000", 480000, 500000000},
};

const char* const kFields[4][3] = {
    {"Desc1", "Desc2", "Desc3"}, {"xmtr1", "xmtr2", "xmtr3"}, {"inc1", "inc2", "inc3"}, {"ant1", "ant2", "ant3"}};

} // namespace

QString TunerF::SegmentKey(double kHz)
{
    for (const Segment& s : kSegments)
        if (kHz >= s.from && kHz <= s.to)
            return QString::fromLatin1(s.key);
    return QStringLiteral("1");
}

platform::TableDef TunerF::tunerTable()
{
    QList<platform::FieldDef> fields{{QStringLiteral("freq")}};
    for (const auto& column : kFields)
        for (const char* f : column)
            fields.push_back({QString::fromLatin1(f)});
    return {QStringLiteral("Tuner"), fields, {{QStringLiteral("Freq"), {QStringLiteral("freq")}}}};
}

void TunerF::createTunerDatabase(const QString& path)
{
    platform::Database db(path, platform::OpenOptions{.create = true});
    db.createTable(tunerTable());
    db.close();
}

TunerF::TunerF()
{
    setObjectName(QStringLiteral("TunerF"));
    setWindowTitle(QStringLiteral("Antenna Tuner"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    auto* hint = lookupui::label(this, "Label1",
                                 QStringLiteral("Record any setting relating to this area of the band. Simply enter "
                                                "the information and click on update. "));
    hint->setWordWrap(true);
    place(hint, 120, 60, 6975, 495);
    const char* headings[] = {"Group 1 Settings", "Group 2 Settings", "Tuner Settings"};
    for (int g = 0; g < 3; ++g) {
        const auto i = static_cast<size_t>(g);
        const int top = 600 + g * 1080;
        place(lookupui::label(this, QByteArray("Heading" + QByteArray::number(g + 1)).constData(),
                              QString::fromLatin1(headings[g])),
              120, top, 3000, 255);
        const QStringList columns = g < 2 ? QStringList{QStringLiteral("Description"), QStringLiteral("Setting One"),
                                                        QStringLiteral("Setting Two"), QStringLiteral("Setting Three")}
                                          : QStringList{QStringLiteral("Description"), QStringLiteral("Transmitter"),
                                                        QStringLiteral("Inductance"), QStringLiteral("Antenna")};
        const QByteArray n = QByteArray::number(g + 1);
        Desc[i] = lookupui::textBox(this, ("Desc" + n).constData(), columns[0] + u' ' + QString::fromLatin1(n));
        Xmtr[i] = lookupui::textBox(this, ("Xmtr" + n).constData(), columns[1] + u' ' + QString::fromLatin1(n));
        Ind[i] = lookupui::textBox(this, ("Ind" + n).constData(), columns[2] + u' ' + QString::fromLatin1(n));
        Ant[i] = lookupui::textBox(this, ("Ant" + n).constData(), columns[3] + u' ' + QString::fromLatin1(n));
        QLineEdit* row[] = {Desc[i], Xmtr[i], Ind[i], Ant[i]};
        const int lefts[] = {120, 3000, 4380, 5760};
        const int widths[] = {2775, 1275, 1275, 1335};
        for (int c = 0; c < 4; ++c) {
            place(lookupui::label(this, QByteArray("Column" + n + QByteArray::number(c)).constData(), columns[c]),
                  lefts[c], top + 270, widths[c], 255);
            place(row[c], lefts[c], top + 540, widths[c], 315);
        }
    }
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Update"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Close"));
    place(Command1, 3000, 3900, 1215, 375);
    place(Command2, 5880, 3900, 1215, 375);
    resize(ui::toPixels(7215), ui::toPixels(4440));
    connect(Command1, &QPushButton::clicked, this, &TunerF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &TunerF::Command2_Click);
}

void TunerF::Form_Load()
{
    if (ShuttingDown)
        return;
    posfile::Reader pos(kTunerPos);
    if (pos.exists()) {
        Module1::SetTopMost(this, -1);
        try {
            if (!pos.atEnd())
                if (const double top = pos.number(); top > 0)
                    setTop(static_cast<int>(top));
            if (!pos.atEnd())
                if (const double left = pos.number(); left > 0)
                    setLeft(static_cast<int>(left));
        } catch (const std::exception&) {
        }
    }
    try {
        if (!QFileInfo::exists(platform::resolveCase(kTunerDb))) {
            const QString templ = platform::resolveCase(QStringLiteral("Tuner.MDB"));
            if (QFileInfo::exists(templ)) {
                QFile::copy(templ, kTunerDb);
            } else {
                createTunerDatabase(kTunerDb);
            }
        }
    } catch (const std::exception&) {
    }
    FindIt();
}

void TunerF::FindIt()
{
    RIGform* rig = ui::ifLoaded<RIGform>();
    if (!rig || !Module::IsFormVisible(rig)) {
        ui::msgBox(QStringLiteral("The rig is not visible"));
        return;
    }
    shownKey = SegmentKey(conv::Val(rig->FreqDisp->text()));
    try {
        platform::Database db(platform::resolveCase(kTunerDb));
        db.forEachRow(QStringLiteral("SELECT Desc1, Desc2, Desc3, xmtr1, xmtr2, xmtr3, inc1, inc2, inc3, ant1, ant2, "
                                     "ant3 FROM Tuner WHERE freq = ? LIMIT 1"),
                      {shownKey}, [this](const QVariantList& row) {
                          std::array<QLineEdit*, 3>* boxes[] = {&Desc, &Xmtr, &Ind, &Ant};
                          for (int c = 0; c < 4; ++c)
                              for (int r = 0; r < 3; ++r)
                                  if (const QVariant& v = row[c * 3 + r]; v.isValid() && !v.isNull())
                                      (*boxes[c])[static_cast<size_t>(r)]->setText(v.toString());
                      });
        db.close();
    } catch (const std::exception&) {
    }
}

bool TunerF::SaveIt()
{
    // The boxes belong to the segment they were filled for, even when the
    // dial has moved on since.
    QString key = shownKey;
    if (key.isEmpty())
        key = SegmentKey(conv::Val(ui::form<RIGform>()->FreqDisp->text()));
    QVariantList values;
    const std::array<QLineEdit*, 3>* boxes[] = {&Desc, &Xmtr, &Ind, &Ant};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            values << (*boxes[c])[static_cast<size_t>(r)]->text();
    try {
        platform::Database db(platform::resolveCase(kTunerDb));
        const QVariantList keyOnly{key};
        const int updated = db.execute(
            QStringLiteral("UPDATE Tuner SET Desc1 = ?, Desc2 = ?, Desc3 = ?, xmtr1 = ?, xmtr2 = ?, xmtr3 = ?, "
                           "inc1 = ?, inc2 = ?, inc3 = ?, ant1 = ?, ant2 = ?, ant3 = ? WHERE freq = ?"),
            values + keyOnly);
        if (updated == 0)
            db.execute(QStringLiteral("INSERT INTO Tuner (freq, Desc1, Desc2, Desc3, xmtr1, xmtr2, xmtr3, inc1, inc2, "
                                      "inc3, ant1, ant2, ant3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       keyOnly + values);
        db.close();
    } catch (const std::exception& e) {
        const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
        ui::msgBox(QStringLiteral("The tuner settings could not be stored: ") +
                   (r ? r->description() : QString::fromLocal8Bit(e.what())));
        return false;
    }
    return true;
}

void TunerF::Command1_Click()
{
    if (SaveIt())
        ui::unload(this);
}

void TunerF::Command2_Click() { ui::unload(this); }
void TunerF::UnloadMe() { ui::unload(this); }

void TunerF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (RIGform* rig = ui::ifLoaded<RIGform>())
        rig->antt->setChecked(false);
    if (!posfile::write(kTunerPos, {posfile::singleText(Top()), posfile::singleText(Left())}))
        ui::msgBox(QStringLiteral("Error 53 Permission denied"));
}
