#pragma once
// What the fuzz targets share: the process set up as the program runs (an
// offscreen Qt application, no sound, no dialog waiting for an operator, a
// working folder of its own), the input written as a file or read piece by
// piece, and the check that ends the process when a promise does not hold.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Once per process, before the first input: the Qt application on the
// offscreen platform with the null sound device, a dialog service that
// answers every message and input box at once (the default button, no
// text), a program clock that moves on as events run (so that the program's
// waits for an operator take no time), Qt's warnings silenced, and an empty
// working folder of the process's own made the current folder (the program
// opens its files by relative name). Further calls do nothing.
void setUpProcess(const char* programName);

// The input's bytes.
inline QByteArrayView bytesOf(const uint8_t* data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Writes the bytes to the file of that name in the working folder, replacing
// it; returns the name.
QString writeFile(const QString& name, QByteArrayView bytes);

// The bytes as the program reads its 8-bit files (Windows-1252), and as
// UTF-8 (the local socket's text).
QString text8(QByteArrayView bytes);
QString utf8(QByteArrayView bytes);

// An input taken apart piece by piece; every piece is empty or 0 once the
// input is used up.
class Input
{
public:
    Input(const uint8_t* data, size_t size) : bytes_(bytesOf(data, size)) {}
    bool atEnd() const { return at_ >= bytes_.size(); }
    // The bytes up to the next line feed (which is taken, not returned).
    QByteArrayView line();
    // The rest of the input.
    QByteArrayView rest();
    // A length byte, then that many bytes (fewer where the input ends): a
    // piece of text as one read delivers it.
    QByteArrayView piece();
    uint8_t byte();
    int16_t int16();
    bool flag() { return byte() & 1; }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

// Reports a promise that did not hold and ends the process, as a crash does.
[[noreturn]] void fail(const char* file, int line, const char* condition, const QString& detail = QString());

} // namespace fuzz

// Ends the process when the condition does not hold; the optional text
// tells what was compared.
#define FUZZ_CHECK(condition, ...)                                                                                  \
    ((condition) ? static_cast<void>(0) : fuzz::fail(__FILE__, __LINE__, #condition __VA_OPT__(, ) __VA_ARGS__))
