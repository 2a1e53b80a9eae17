#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <gtest/gtest.h>

class QWidget;

namespace qvktest {

// Gives each test its own empty program folder and makes it the current
// folder, as the program works in its own folder.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    QString path(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& content) const;
    QByteArray readFile(const QString& name) const;
    bool exists(const QString& name) const;

    QTemporaryDir dir_;
    QString previousDir_;
};

QString fixture(const QString& relative);

// The contests the program ships, by the names of their records in the
// text the shipped CONTEST.MDB is made from.
QStringList shippedContestNames();

// A copy of the shipped PREFIX.MDB made once per test process, outside every
// test's folder, for tests that only read the table: linked into each of
// their folders, their program starts all open one file, which the
// program's prefix table cache (kept by the file a name leads to) then reads
// once instead of at every test's first start. A copy that anything wrote
// since it was made (its file or its write-ahead log) is made anew from the
// shipped file.
QString shippedPrefixTable();

// The text of a PDF file as pdftotext (poppler-utils) reads it with the
// columns kept; "" when it cannot be read.
QString pdfText(const QString& pdf);

// Types the text into the widget key by key, as a keyboard would: also the
// characters no key of a Latin keyboard gives (they arrive as the text of a
// key Qt does not name, as an input method sends them).
void typeText(QWidget* widget, const QString& text);

// A folder (and the files in it) made read-only for the test's time: by
// the permissions, and where the tests run with the rights to write any
// file, by the immutable attribute (chattr). made() is false when neither
// keeps a file from being written there (the test then has nothing to show).
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString& folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;
    bool made() const { return made_; }

private:
    QString folder_;
    QStringList entries_; // the folder and its files, as they were marked
    bool immutable_ = false;
    bool made_ = false;
};

// A full disk for the test's time: the files this process writes stop
// growing at `bytes` (the file-size limit, its signal ignored), and a write
// beyond that fails as one on a full disk does.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool made() const { return made_; }

private:
    unsigned long oldCurrent_ = 0;
    void (*oldHandler_)(int) = nullptr;
    bool made_ = false;
};

// A new log (a file, or a database on a server) in the layout the program
// gave its logs before the field Count (without Count and the fields added
// after it), filled by the statements (run on the
// connection that made it: a later open would bring the log up to date).
void makeLogWithoutCount(const QString& path, const QStringList& statements = {});

// The test main's reset of everything program-wide, so that every test starts
// as the first one did and the tests pass in any order. remember() takes the
// values as they stand before the first test; restore() puts them back after
// each test: every program-wide variable of the state headers, the sound
// buffers, the installed devices and services, the current folder, the
// environment, the clipboard and what Qt remembers of earlier mouse clicks.
namespace programState {
// Fills the contests' yearly station settings with test stations, as an
// operator's settings file does; the test main runs it before remember().
void fillContestCalls();
void remember();
// What restore() does with the prefix tables read so far. A restart of the
// program in its folder may keep them: each is still checked against its
// file at its next opening (its state, the kernel's write reports and its
// data version), and a table whose file changed meanwhile is read anew; the
// restarted program then takes the copy the run before read instead of
// reading the unchanged file again.
enum class PrefixTables { Dropped, KeptWhileUnchanged };
void restore(PrefixTables prefixTables = PrefixTables::Dropped);
// The next restore() keeps the prefix tables as KeptWhileUnchanged does:
// for a test that read only shippedPrefixTable(), so that the next test
// reading it takes the copy while the file stands unchanged.
void keepPrefixTablesAtNextRestore();
// The names (without namespace or class) of the variables restore() covers.
QStringList names();
} // namespace programState

// The pixels of a picture that stand out from its most common colour (its
// background) by more than 200 in the sum of their red, green and blue
// differences: the text drawn on it, a frame of two pixels left out.
inline int pixelsStandingOut(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            ++counts[image.pixel(x, y)];
    if (counts.empty())
        return 0;
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    int out = 0;
    for (const auto& [colour, n] : counts)
        if (std::abs(qRed(colour) - qRed(background)) + std::abs(qGreen(colour) - qGreen(background)) +
                std::abs(qBlue(colour) - qBlue(background)) > 200)
            out += n;
    return out;
}

} // namespace qvktest
