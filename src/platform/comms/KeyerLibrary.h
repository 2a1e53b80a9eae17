#pragma once
// The CW keying library libqvk32.so as the program reaches it: loaded by its
// file name on the first keying call and its exports SendChar and SetTone
// bound by name. The library shows nothing itself; its results map to the
// messages the program shows (resultMessage).
#include "keyerlib/KeyerApi.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

class KeyerLibrary
{
public:
    // Error number of a missing entry point; a missing library raises
    // err::FileNotFound.
    static constexpr int EntryPointNotFound = 453;

    // With a path, that file only. Without: $QVK_KEYER_LIBRARY when set,
    // else libqvk32.so beside the executable, else libqvk32.so by name on the
    // normal library path.
    explicit KeyerLibrary(QString path = {});
    ~KeyerLibrary();
    KeyerLibrary(const KeyerLibrary&) = delete;
    KeyerLibrary& operator=(const KeyerLibrary&) = delete;

    // The library the program keys through.
    static KeyerLibrary& instance();

    // Loads and binds, unless done already; raises platform::RuntimeError
    // when the library or an export is missing. A failed load is tried again
    // at the next call.
    void load();
    bool isLoaded() const { return sendChar_ != nullptr; }
    // The file that was loaded (or the name given to the loader).
    QString loadedPath() const { return loadedPath_; }
    // Where load() looks, in order.
    QStringList candidates() const;

    // The keying calls of KeyerApi.h; each loads the library first when
    // needed and raises as load() does.
    int16_t sendChar(int16_t tone, int16_t speed, int16_t code, int16_t portType, int16_t outputMode,
                     int16_t calibration, int16_t lineSelect, int16_t invert, int16_t paddlePort,
                     int16_t holdFlag, int32_t reserved = 0);
    int16_t setTone(int16_t tone, int16_t length, int16_t portType, int16_t outputMode, int16_t lineSelect);

    // The message for a result that reports a failure ("Unable to open
    // Keyer Port"), or an empty text for every other result.
    static QString resultMessage(int result);

private:
    QString path_;
    void* handle_ = nullptr;
    QvkSendCharFn sendChar_ = nullptr;
    QvkSetToneFn setTone_ = nullptr;
    QString loadedPath_;
};

} // namespace platform
