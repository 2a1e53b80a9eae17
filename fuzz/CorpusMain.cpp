// qvk_fuzz_corpus: the fuzz targets without the fuzzer. Runs one target over
// every file of the given files and folders, each file once, as libFuzzer
// runs an input, so that the ordinary build checks that no input of a
// corpus fails any more.
//
//   qvk_fuzz_corpus TARGET PATH...   run the target over the files
//   qvk_fuzz_corpus --list           the names of the targets
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <string>

namespace fuzz {

namespace {

std::map<std::string, TestOneInput>& targets()
{
    static std::map<std::string, TestOneInput> table;
    return table;
}

// The files of the paths: a folder's files (below it too) in name order.
QStringList filesOf(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        QStringList inFolder;
        QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            inFolder << it.next();
        inFolder.sort();
        files << inFolder;
    }
    return files;
}

} // namespace

bool registerTarget(const char* name, TestOneInput test)
{
    targets()[name] = test;
    return true;
}

} // namespace fuzz

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& [name, test] : fuzz::targets())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TARGET PATH... | --list\n", argv[0]);
        return 2;
    }
    const auto target = fuzz::targets().find(argv[1]);
    if (target == fuzz::targets().end()) {
        std::fprintf(stderr, "no fuzz target named %s\n", argv[1]);
        return 2;
    }
    // The paths are taken before the working folder changes.
    QStringList paths;
    for (int i = 2; i < argc; ++i)
        paths << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    fuzz::setUpProcess(argv[0]);
    const QStringList files = fuzz::filesOf(paths);
    if (files.isEmpty()) {
        std::fprintf(stderr, "%s: no input files\n", argv[1]);
        return 1;
    }
    for (const QString& file : files) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 1;
        }
        const QByteArray bytes = f.readAll();
        // The name first, so that the input of a failure is known.
        std::fprintf(stderr, "%s\n", qPrintable(QFileInfo(file).fileName()));
        target->second(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
    std::printf("%s: %lld inputs passed\n", argv[1], static_cast<long long>(files.size()));
    return 0;
}
