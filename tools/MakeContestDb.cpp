// Builds the shipped CONTEST.MDB from the contest records kept as text:
//   qvk_makecontestdb <records.txt>... <CONTEST.MDB>
// Each record starts with a line "[contest name]"; each line after it is
// Field=Value. Fields not given get their blank value. The records may be
// spread over several files; a name given twice stops the build, since the
// look-up would silently take only one of them. The database is
// written to a temporary name and renamed over the target, so a failed run
// leaves no half-made file.
#include "contest/definitions/ContestRecord.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <cstdio>

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "qvk_makecontestdb: %s\n", qPrintable(why));
    return 1;
}

QVariant valueOf(contest::FieldKind kind, const QString& text, bool& ok)
{
    ok = true;
    switch (kind) {
    case contest::FieldKind::YesNo:
        ok = text == QLatin1String("True") || text == QLatin1String("False");
        return text == QLatin1String("True");
    case contest::FieldKind::Number:
        return text.toDouble(&ok);
    case contest::FieldKind::Whole:
        return text.toInt(&ok);
    default:
        return text;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return fail(QStringLiteral("usage: qvk_makecontestdb <records.txt>... <CONTEST.MDB>"));
    const QString target = args.last();
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        {
            platform::Database db = contest::openContestDatabase(temp, true);
            db.BeginTrans();
            platform::Recordset rs = db.openTable(QStringLiteral("Contest"));
            bool open = false;
            auto finish = [&] {
                if (open)
                    rs.Update();
                open = false;
            };
            QSet<QString> names;
            for (qsizetype file = 1; file + 1 < args.size(); ++file) {
                const QString& source = args[file];
                QStringList lines;
                if (!platform::readLines(source, lines))
                    return fail(QStringLiteral("cannot read ") + source);
                finish();
                int lineNo = 0;
                for (const QString& line : lines) {
                    ++lineNo;
                    if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                        continue;
                    if (line.startsWith(u'[') && line.endsWith(u']')) {
                        finish();
                        rs.AddNew();
                        for (const contest::ContestField& f : contest::contestFields())
                            rs.setField(QLatin1String(f.name), contest::blankValue(f.kind));
                        const QString name = line.mid(1, line.size() - 2);
                        if (names.contains(name))
                            return fail(QStringLiteral("%1:%2: %3 is defined twice").arg(source).arg(lineNo).arg(name));
                        names.insert(name);
                        rs.setField(QStringLiteral("Contest"), name);
                        open = true;
                        continue;
                    }
                    const int eq = line.indexOf(u'=');
                    const int pos = eq > 0 ? contest::contestFieldPosition(line.left(eq)) : -1;
                    if (!open || pos < 0)
                        return fail(QStringLiteral("%1:%2: not a field of a record").arg(source).arg(lineNo));
                    bool ok = false;
                    const contest::ContestField& f = contest::contestFields()[size_t(pos)];
                    const QVariant v = valueOf(f.kind, line.mid(eq + 1), ok);
                    if (!ok)
                        return fail(QStringLiteral("%1:%2: bad value").arg(source).arg(lineNo));
                    rs.setField(QLatin1String(f.name), v);
                }
            }
            finish();
            rs.Close();
            db.CommitTrans();
            db.close();
        }
        QString error;
        if (!platform::replaceFile(temp, target, &error))
            return fail(error);
    } catch (const platform::RuntimeError& e) {
        QFile::remove(temp);
        return fail(e.description());
    }
    return 0;
}
