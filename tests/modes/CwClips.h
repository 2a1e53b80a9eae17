#pragma once
// What the tests and the benchmark of the CW decoder share: the clips that
// scripts/make-cw-clips.py makes with ebook2cw and sox, a tap that keeps the
// whole decoded text although the box trims itself, and the character error
// rate of a decoded text against the text sent.
#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace cwclips {

// The reason the clips cannot be made here, or "" when they can.
inline QString missingPeer()
{
    for (const char* tool : {"python3", "ebook2cw", "sox", "soxi"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)").arg(tool);
    return {};
}

// Runs the clip script into `folder`; "" on success, else what went wrong.
inline QString makeClips(const QString& folder, const QStringList& options)
{
    QProcess script;
    script.setProgram(QStringLiteral("python3"));
    script.setArguments(QStringList{QStringLiteral(QVK_SOURCE_DIR "/scripts/make-cw-clips.py"), folder} + options);
    script.start();
    if (!script.waitForFinished(600000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return QString::fromLocal8Bit(script.readAllStandardError());
    return {};
}

// Clips that end a transmission with `text`, then three seconds of quiet
// (snr "inf") or of noise at 10 and 0 dB, at every speed from 15 to 40 wpm, 11025
// samples a second: "" on success, else what went wrong.
inline QString makeLastWordClips(const QString& folder, const QString& text)
{
    return makeClips(folder, {QStringLiteral("--wpm"), QStringLiteral("15,20,25,30,35,40"), QStringLiteral("--rates"),
                              QStringLiteral("11025"), QStringLiteral("--snr"), QStringLiteral("inf,10,0"),
                              QStringLiteral("--text"), text, QStringLiteral("--tail"), QStringLiteral("3")});
}

// One clip of a folder the script made (its clips.txt), and the text it
// keys after the preamble (its text.txt).
struct Clip
{
    QString file;
    int wpm = 0;
    int rate = 0;
    double snr = 0;
};

inline std::vector<Clip> listedClips(const QString& folder)
{
    std::vector<Clip> clips;
    QFile list(folder + QStringLiteral("/clips.txt"));
    if (!list.open(QIODevice::ReadOnly))
        return clips;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() == 4)
            clips.push_back({QString::fromLatin1(f[0]), f[1].toInt(), f[2].toInt(), f[3].toDouble()});
    }
    return clips;
}

inline QString sentText(const QString& folder)
{
    QFile text(folder + QStringLiteral("/text.txt"));
    return text.open(QIODevice::ReadOnly) ? QString::fromLatin1(text.readAll()).trimmed() : QString();
}

// Keeps the whole text of a decoded-text box: every edit is read off the
// box as the change between two of its texts, and the box's trim (its
// characters 2 to 51 going) is not applied to the copy.
class TextTap : public QObject
{
public:
    explicit TextTap(QTextDocument* document) : document_(document), last_(document->toPlainText())
    {
        whole_ = last_;
        connect(document, &QTextDocument::contentsChanged, this, [this] { changed(); });
    }
    const QString& whole() const { return whole_; }

private:
    void changed()
    {
        const QString now = document_->toPlainText();
        const QString before = last_;
        last_ = now;
        if (before.size() > 51 && now.size() == before.size() - 50 && now.front() == before.front() &&
            QStringView(now).mid(1) == QStringView(before).mid(51)) {
            trimmed_ += 50;
            return;
        }
        qsizetype head = 0;
        while (head < before.size() && head < now.size() && before[head] == now[head])
            ++head;
        qsizetype tail = 0;
        while (tail < before.size() - head && tail < now.size() - head &&
               before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
            ++tail;
        const qsizetype removed = before.size() - head - tail;
        const QString added = now.mid(head, now.size() - head - tail);
        const qsizetype at = head >= 1 ? head + trimmed_ : head;
        whole_.replace(std::min(at, whole_.size()), removed, added);
    }

    QTextDocument* document_;
    QString last_;
    QString whole_;
    qsizetype trimmed_ = 0;
};

// The characters of a text as scored: separators and blanks removed, prosign
// names mapped back to one character each.
inline QString scoredLetters(QString text)
{
    static const char* const names[] = {"<BT>", "<AA>", "<AS>", "<AR>", "<SK>", "<KN>", "<INT>", "<HM>", "<VE>"};
    static const char marks[] = "=~<>%+&{}";
    for (int i = 0; i < 9; ++i)
        text.replace(QString::fromLatin1(names[i]), QString(QChar::fromLatin1(marks[i])));
    QString out;
    for (QChar c : text)
        if (!c.isSpace() && c != u'_')
            out += c.toUpper();
    return out;
}

// What every clip keys before its text (the text file holds the text only).
inline const QString Preamble = QStringLiteral("VVV VVV VVV ");
// The letters a decoder may print for the "VVV VVV VVV" before the text when
// only the text is scored: each V's four elements at most four letters.
constexpr int PreambleLetters = 36;

// Edits (insertions, deletions, substitutions) that turn the decoded letters
// into the sent ones, over the number of sent letters. The decoded text may
// begin with up to `freeLead` letters that cost nothing (what it printed for
// the unscored "VVV VVV VVV" the clips begin with).
inline double characterErrorRate(const QString& sentText, const QString& decodedText, int freeLead)
{
    const QString s = scoredLetters(sentText);
    const QString d = scoredLetters(decodedText);
    if (s.isEmpty())
        return d.isEmpty() ? 0 : 1;
    // row[j]: edits between the sent letters so far and d[0..j).
    std::vector<int> row(static_cast<size_t>(d.size()) + 1);
    for (qsizetype j = 0; j <= d.size(); ++j)
        row[static_cast<size_t>(j)] = static_cast<int>(std::max<qsizetype>(0, j - freeLead));
    for (qsizetype i = 1; i <= s.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= d.size(); ++j) {
            const int up = row[static_cast<size_t>(j)];
            const int cost = s[i - 1] == d[j - 1] ? 0 : 1;
            row[static_cast<size_t>(j)] = std::min({up + 1, row[static_cast<size_t>(j - 1)] + 1, diagonal + cost});
            diagonal = up;
        }
    }
    return static_cast<double>(row.back()) / static_cast<double>(s.size());
}

} // namespace cwclips
