#include "platform/comms/KeyerLibrary.h"

#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace platform {

namespace {

QString executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

} // namespace

KeyerLibrary::KeyerLibrary(QString path) : path_(std::move(path)) {}

KeyerLibrary::~KeyerLibrary()
{
    if (handle_)
        dlclose(handle_);
}

KeyerLibrary& KeyerLibrary::instance()
{
    static KeyerLibrary library;
    return library;
}

QStringList KeyerLibrary::candidates() const
{
    if (!path_.isEmpty())
        return {path_};
    const QString override = qEnvironmentVariable("QVK_KEYER_LIBRARY");
    if (!override.isEmpty())
        return {override};
    const QString name = QStringLiteral(QVK_KEYER_LIBRARY_NAME);
    // Beside the program first, then wherever the dynamic loader looks.
    return {QDir(executableDir()).filePath(name), name};
}

void KeyerLibrary::load()
{
    if (isLoaded())
        return;
    QString firstError;
    for (const QString& candidate : candidates()) {
        // A bare name goes to the loader's own search; a path must exist.
        if (candidate.contains(QLatin1Char('/')) && !QFileInfo::exists(candidate)) {
            if (firstError.isEmpty())
                firstError = candidate + QStringLiteral(": no such file");
            continue;
        }
        void* h = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            if (firstError.isEmpty())
                firstError = QString::fromLocal8Bit(dlerror());
            continue;
        }
        auto send = reinterpret_cast<QvkSendCharFn>(dlsym(h, "SendChar"));
        auto tone = reinterpret_cast<QvkSetToneFn>(dlsym(h, "SetTone"));
        if (!send || !tone) {
            dlclose(h);
            throw RuntimeError(EntryPointNotFound, QStringLiteral("Can't find DLL entry point %1 in %2")
                                                      .arg(send ? QStringLiteral("SetTone") : QStringLiteral("SendChar"),
                                                           candidate));
        }
        handle_ = h;
        sendChar_ = send;
        setTone_ = tone;
        loadedPath_ = candidate;
        return;
    }
    throw RuntimeError(err::FileNotFound, QStringLiteral("File not found: %1 (%2)")
                                              .arg(QStringLiteral(QVK_KEYER_LIBRARY_NAME), firstError));
}

int16_t KeyerLibrary::sendChar(int16_t tone, int16_t speed, int16_t code, int16_t portType, int16_t outputMode,
                               int16_t calibration, int16_t lineSelect, int16_t invert, int16_t paddlePort,
                               int16_t holdFlag, int32_t reserved)
{
    load();
    return sendChar_(tone, speed, code, portType, outputMode, calibration, lineSelect, invert, paddlePort, holdFlag,
                     reserved);
}

int16_t KeyerLibrary::setTone(int16_t tone, int16_t length, int16_t portType, int16_t outputMode, int16_t lineSelect)
{
    load();
    return setTone_(tone, length, portType, outputMode, lineSelect);
}

QString KeyerLibrary::resultMessage(int result)
{
    switch (result) {
    case QVK_KEYER_ERR_KEYER_PORT:
        return QStringLiteral("Unable to open Keyer Port");
    case QVK_KEYER_ERR_PADDLE_PORT:
        return QStringLiteral("Unable to open Paddle Port");
    case QVK_KEYER_ERR_SPEED:
        return QStringLiteral("The CW speed must be from %1 to %2 WPM").arg(QVK_KEYER_MIN_WPM).arg(QVK_KEYER_MAX_WPM);
    case QVK_KEYER_ERR_OUTPUT:
        return QStringLiteral("Unable to open the CW tone output (PC speaker or sound card)");
    case QVK_KEYER_ERR_INTERNAL:
        return QStringLiteral("The CW keying library failed");
    default:
        return {};
    }
}

} // namespace platform
