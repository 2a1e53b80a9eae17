#include "FuzzSupport.h"

#include "platform/Files.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz {

namespace {

// Answers every dialog at once: OK, No or Cancel, and no text.
class QuietDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest& request) override
    {
        ui::DialogAnswer a;
        const int buttons = request.style & 7;
        if (buttons == ui::vbYesNo || buttons == ui::vbYesNoCancel)
            a.button = ui::vbNo;
        else if (buttons != ui::vbOKOnly)
            a.button = ui::vbCancel;
        return a;
    }
};

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

void setUpProcess(const char* programName)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QVK_AUDIO"))
        qputenv("QVK_AUDIO", "null");
    qInstallMessageHandler(quietMessages);
    // Qt keeps argc by reference: both live as long as the process. The
    // application and the rest are never destroyed, so that nothing of the
    // program runs on a half-ended process.
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    new QApplication(argc, argv);
    ui::setDialogProvider(new QuietDialogs);
    // The program's waits take no time: its clock moves on as events run.
    ui::setClock(new ui::FakeClock(QDateTime(QDate(2026, 3, 7), QTime(12, 0))));
    static QTemporaryDir* folder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/qvk-fuzz-XXXXXX"));
    if (!folder->isValid() || !QDir::setCurrent(folder->path())) {
        std::fprintf(stderr, "no working folder for the fuzz target\n");
        std::abort();
    }
    // The folder goes when the process ends normally.
    std::atexit([] { delete folder; });
}

QString writeFile(const QString& name, QByteArrayView bytes)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes.data(), bytes.size()) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        std::abort();
    }
    return name;
}

QString text8(QByteArrayView bytes) { return platform::fromFileText(bytes); }

QString utf8(QByteArrayView bytes) { return QString::fromUtf8(bytes); }

QByteArrayView Input::line()
{
    if (atEnd())
        return {};
    const qsizetype nl = bytes_.indexOf('\n', at_);
    const qsizetype end = nl < 0 ? bytes_.size() : nl;
    const QByteArrayView out = bytes_.sliced(at_, end - at_);
    at_ = nl < 0 ? bytes_.size() : nl + 1;
    return out;
}

QByteArrayView Input::rest()
{
    const QByteArrayView out = atEnd() ? QByteArrayView() : bytes_.sliced(at_);
    at_ = bytes_.size();
    return out;
}

QByteArrayView Input::piece()
{
    const qsizetype length = std::min<qsizetype>(byte(), bytes_.size() - at_);
    const QByteArrayView out = bytes_.sliced(at_, length);
    at_ += length;
    return out;
}

uint8_t Input::byte() { return atEnd() ? 0 : static_cast<uint8_t>(bytes_[at_++]); }

int16_t Input::int16()
{
    const uint16_t high = byte();
    return static_cast<int16_t>((high << 8) | byte());
}

void fail(const char* file, int line, const char* condition, const QString& detail)
{
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz

#if defined(QVK_FUZZ_LIBFUZZER)
namespace {

// The argument with a relative path in it made absolute: corpus folders and
// files, and the paths of the options that name one.
std::string absoluteArgument(const std::string& arg)
{
    auto absolute = [](const std::string& path) {
        return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    };
    if (arg.empty())
        return arg;
    if (arg[0] != '-')
        return absolute(arg);
    for (const char* option : {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file=",
                               "-features_dir="}) {
        const std::string o(option);
        if (arg.rfind(o, 0) != 0 || arg.size() == o.size())
            continue;
        std::string path = arg.substr(o.size());
        // A prefix ending in "/" names a folder and keeps its "/".
        const bool folder = path.back() == '/';
        path = absolute(path);
        return o + path + (folder && path.back() != '/' ? "/" : "");
    }
    return arg;
}

} // namespace

// libFuzzer reads its arguments after this: the paths in them are made
// absolute before the working folder changes.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    auto* args = new char*[static_cast<size_t>(*argc) + 1];
    for (int i = 0; i < *argc; ++i)
        args[i] = i == 0 ? (*argv)[0] : strdup(absoluteArgument((*argv)[i]).c_str());
    args[*argc] = nullptr;
    *argv = args;
    fuzz::setUpProcess(*argc > 0 ? (*argv)[0] : "qvk-fuzz");
    return 0;
}
#endif
