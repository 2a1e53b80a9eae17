#pragma once
// The torture run: the real program, driven by a seeded operator
// (tests/child/torture/TortureChild.cpp), is killed with SIGKILL at random
// moments and started again, sequence after sequence, in one program folder.
// After every step (the operator's own check) and after every end, every log
// passes SQLite's integrity check, and every contact the program reported
// stored is in its log exactly once, with the fields it was stored with.
// Seeded and repeatable: the seed of the run gives every sequence's seed,
// step and kill; a failure names the seed that repeats it.
#include "platform/db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <csignal>
#include <random>

namespace torture {

struct Settings
{
    quint32 seed = 1;
    int sequences = 6;
    int steps = 20;          // the operator's steps in a sequence that is not killed
    double killShare = 0.75; // the share of the sequences killed (never the first)
    double killInStart = 0.15; // of those, the share killed while the program starts
};

// When a sequence is killed: during the start (after a delay in
// milliseconds), or once a number of its steps have begun and a delay after
// the last of them (in the middle of that step, or of what follows it).
// Counted in steps, the moment is the same on a machine however loaded.
struct Kill
{
    bool inStart = false;
    int afterSteps = 0;
    int delayMs = 0;
};

// A contact the program reported stored, as its log must hold it: with the
// fields it was stored with, or no more once it was reported deleted.
struct Stored
{
    QString log, call, band, mode, his, mine, zone;
    int sequence = 0;
    bool deleting = false; // the operator answered Yes to its deletion: it may be gone
    bool deleted = false;  // the program reported it deleted
};

struct Outcome
{
    QStringList failures; // each with the seed of its sequence
    int sequences = 0, steps = 0, kills = 0, exits = 0, startsEnded = 0, contacts = 0;
    QStringList log; // what the sequences printed, for a failure's report
};

inline QString ownFolder(const QString& home, const char* name) { return QDir(home).filePath(QLatin1String(name)); }

// A program folder as a station's first evening leaves it: the settings, two
// logs of the CQ World Wide DX Contest, the rig window open at the start
// (it opens the logged-contact receiver on `port`).
inline void seedHome(const QString& home, quint16 port)
{
    QDir().mkpath(home);
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(ownFolder(home, name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    };
    write("KESTRION.INI", "MYCALL=W1XYZ\r\nUSEDATABASE=A.LG\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\nHISRST=599\r\n"
                          "CONTINENT=NA\r\nCQZONE=5\r\nITUZONE=8\r\nSTATE=CT\r\nFT8PORT="
                              + QByteArray::number(port) + "\r\n");
    for (const char* log : {"A.LG", "B.LG"})
        QFile::copy(QStringLiteral(QVK_DATA_DIR "/BLANK.LG"), ownFolder(home, log));
    QByteArray pos = "3000\r\n1500\r\n";
    for (int line = 3; line <= 43; ++line)
        pos += line == 3 ? "1\r\n" : line == 38 ? "2\r\n" : "0\r\n";
    write("Kestrion.Pos", pos);
}

// What the logs hold against what the program reported: one failure a
// problem found.
inline QStringList checkLogs(const QString& home, const QList<Stored>& stored)
{
    QStringList problems;
    QMap<QString, QMap<QString, QList<QVariantList>>> rows; // log -> call -> rows
    for (const QString& log : QDir(home).entryList({QStringLiteral("*.LG")}, QDir::Files)) {
        const QString path = QDir(home).filePath(log);
        // An empty file is a log not used yet: the program makes it a log
        // as it opens it.
        if (QFileInfo(path).size() == 0)
            continue;
        try {
            const QStringList found = platform::Database::integrityProblems(path);
            if (!found.isEmpty()) {
                problems << QStringLiteral("%1 fails its check: %2").arg(log, found.join(QStringLiteral("; ")));
                continue;
            }
            platform::Database db(path, platform::OpenOptions{.readOnly = true});
            // A database without tables is a log being made when the kill
            // came: the program makes it whole as it opens it.
            if (db.tableNames().isEmpty())
                continue;
            db.forEachRow(QStringLiteral("SELECT Call, Band, mode, hisRST, myRST, CQzone FROM LOG"), {},
                          [&](const QVariantList& row) { rows[log.toUpper()][row.value(0).toString().toUpper()] << row; });
            db.close();
        } catch (const platform::RuntimeError& e) {
            problems << QStringLiteral("%1 cannot be read: %2").arg(log, e.description());
        }
    }
    for (const Stored& s : stored) {
        const QList<QVariantList> found = rows.value(s.log.toUpper()).value(s.call.toUpper());
        if (s.deleted) {
            if (!found.isEmpty())
                problems << QStringLiteral("%1 (reported deleted from %2, sequence %3) is in it %4 times")
                                .arg(s.call, s.log)
                                .arg(s.sequence)
                                .arg(found.size());
            continue;
        }
        if (s.deleting && found.isEmpty())
            continue;
        if (found.size() != 1) {
            // A contact missing from its log may have gone into another.
            QStringList elsewhere;
            for (auto other = rows.cbegin(); other != rows.cend(); ++other)
                if (other.key() != s.log.toUpper() && other->contains(s.call.toUpper()))
                    elsewhere << other.key();
            problems << QStringLiteral("%1 (reported stored in %2, sequence %3) is in it %4 times%5")
                            .arg(s.call, s.log)
                            .arg(s.sequence)
                            .arg(found.size())
                            .arg(elsewhere.isEmpty() ? QString()
                                                     : QStringLiteral(", and in ") + elsewhere.join(QStringLiteral(", ")));
            continue;
        }
        const QVariantList& r = found.first();
        const auto same = [](const QVariant& v, const QString& want) {
            return want == QLatin1String("-") || v.toString().trimmed().compare(want, Qt::CaseInsensitive) == 0;
        };
        if (!same(r.value(1), s.band) || !same(r.value(2), s.mode) || !same(r.value(3), s.his) ||
            !same(r.value(4), s.mine) || !same(r.value(5), s.zone))
            problems << QStringLiteral("%1 in %2 holds band %3 mode %4 reports %5/%6 zone %7, stored as %8 %9 %10/%11 %12")
                            .arg(s.call, s.log, r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                                 r.value(4).toString(), r.value(5).toString(), s.band, s.mode)
                            .arg(s.his, s.mine, s.zone);
    }
    // Every contact a sequence made has a call of its own: two rows of one
    // call are a contact stored twice.
    for (auto log = rows.cbegin(); log != rows.cend(); ++log)
        for (auto call = log->cbegin(); call != log->cend(); ++call)
            if (call->size() > 1)
                problems << QStringLiteral("%1 is in %2 %3 times").arg(call.key(), log.key()).arg(call->size());
    return problems;
}

// What the sequences printed, for a failure's report: from the first
// sequence a failure names (where a contact found missing was stored) to
// the end, so that every step that touched that log is there; the last 200
// lines when no failure names one.
inline QStringList printedSince(const Outcome& out)
{
    static const QRegularExpression named(QStringLiteral("sequence (\\d+)\\)"));
    int first = -1;
    for (const QString& f : out.failures)
        for (auto it = named.globalMatch(f); it.hasNext();) {
            const int n = it.next().captured(1).toInt();
            first = first < 0 ? n : std::min(first, n);
        }
    if (first < 0)
        return out.log.mid(std::max<qsizetype>(0, out.log.size() - 200));
    const QString tag = QStringLiteral("[%1] ").arg(first);
    const qsizetype from = out.log.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(tag)));
    return out.log.mid(from < 0 ? 0 : from);
}

// The run: `child` is the driven program, `home` its folder.
inline Outcome run(const QString& child, const QString& home, const QString& runtime, const Settings& settings)
{
    Outcome out;
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const quint16 port = probe.localPort();
    probe.close();
    seedHome(home, port);
    std::mt19937 rng(settings.seed);
    QList<Stored> stored;
    for (int sequence = 0; sequence < settings.sequences; ++sequence) {
        const quint32 seed = rng();
        const bool kill = sequence > 0 && std::uniform_real_distribution<double>(0, 1)(rng) < settings.killShare;
        Kill when;
        when.inStart = std::uniform_real_distribution<double>(0, 1)(rng) < settings.killInStart;
        when.afterSteps = std::uniform_int_distribution<int>(1, std::max(1, settings.steps))(rng);
        when.delayMs = std::uniform_int_distribution<int>(0, when.inStart ? 1500 : 600)(rng);
        const QString tag = QStringLiteral("run seed %1, sequence %2 (seed %3%4)")
                                .arg(settings.seed)
                                .arg(sequence)
                                .arg(seed)
                                .arg(!kill           ? QString()
                                     : when.inStart ? QStringLiteral(", killed %1 ms into its start").arg(when.delayMs)
                                                    : QStringLiteral(", killed %1 ms after step %2 began")
                                                          .arg(when.delayMs)
                                                          .arg(when.afterSteps));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QVK_HOME"), home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QVK_AUDIO"), QStringLiteral("null"));
        env.remove(QStringLiteral("QVK_DIALOGS"));
        env.insert(QStringLiteral("QVK_TORTURE_SEED"), QString::number(seed));
        env.insert(QStringLiteral("QVK_TORTURE_STEPS"), QString::number(settings.steps));
        env.insert(QStringLiteral("QVK_TORTURE_RUN"), QString::number(sequence));
        env.insert(QStringLiteral("QVK_TORTURE_FT8PORT"), QString::number(port));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(child, {});
        if (!p.waitForStarted(30000)) {
            out.failures << tag + QStringLiteral(": the program did not start");
            break;
        }
        ++out.sequences;
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer sinceStep; // since the step the kill follows began
        int stepsBegun = 0;
        QByteArray pending;
        bool killed = false;
        const auto take = [&] {
            pending += p.readAllStandardOutput();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QString line = QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
                out.log << QStringLiteral("[%1] %2").arg(sequence).arg(line);
                const QStringList f = line.split(u'\t');
                if (line.startsWith(QLatin1String("STEP ")) && !line.startsWith(QLatin1String("STEP 0 "))) {
                    ++out.steps;
                    if (++stepsBegun == when.afterSteps)
                        sinceStep.start();
                }
                else if (f.value(0) == QLatin1String("SAVED") && f.size() >= 8) {
                    stored << Stored{f[1], f[2], f[3], f[4], f[5], f[6], f[7], sequence};
                    ++out.contacts;
                } else if ((f.value(0) == QLatin1String("DELETED") || f.value(0) == QLatin1String("DELETING")) &&
                           f.size() >= 3) {
                    for (Stored& s : stored)
                        if (s.log.compare(f[1], Qt::CaseInsensitive) == 0 && s.call.compare(f[2], Qt::CaseInsensitive) == 0)
                            (f[0] == QLatin1String("DELETED") ? s.deleted : s.deleting) = true;
                } else if (line.startsWith(QLatin1String("CHECK ")) && line.contains(QLatin1String(" bad ")))
                    out.failures << tag + QStringLiteral(": ") + line;
            }
        };
        // Up to four minutes a sequence; a kill at its moment.
        while (p.state() != QProcess::NotRunning && clock.elapsed() < 240000) {
            p.waitForReadyRead(50);
            take();
            const bool due = when.inStart ? clock.elapsed() >= when.delayMs
                                          : sinceStep.isValid() && sinceStep.elapsed() >= when.delayMs;
            if (kill && !killed && due) {
                ::kill(pid_t(p.processId()), SIGKILL);
                killed = true;
            }
        }
        if (p.state() != QProcess::NotRunning) {
            out.failures << tag + QStringLiteral(": the program did not end within four minutes");
            p.kill();
        }
        p.waitForFinished(30000);
        take();
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        if (killed)
            ++out.kills;
        else if (p.exitStatus() == QProcess::CrashExit)
            out.failures << tag + QStringLiteral(": the program crashed: ") + errors.right(2000);
        else if (errors.contains(QLatin1String("QVK ends now")))
            ++out.startsEnded; // the start after an abnormal end says so and ends
        else
            ++out.exits;
        for (const QString& problem : checkLogs(home, stored))
            out.failures << tag + QStringLiteral(": ") + problem;
        if (!out.failures.isEmpty()) {
            out.log << QStringLiteral("[%1] its questions: %2").arg(sequence).arg(errors.right(4000));
            break;
        }
    }
    return out;
}

} // namespace torture
