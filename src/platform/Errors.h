#pragma once
// Run-time errors that carry the number the program's handlers test
// (lock conflicts, file not found, overflow ...), with a description.
#include <QString>
#include <stdexcept>

namespace platform {

class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

// Error numbers of the run-time library that callers test.
namespace err {
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int InputPastEnd = 62;
constexpr int PermissionDenied = 70;
constexpr int PathNotFound = 76;
constexpr int InvalidProcedureCall = 5;
constexpr int InvalidPicture = 481;
constexpr int PrinterError = 482;
// The serial port's device failed a read of its state.
constexpr int CommReadError = 8020;
} // namespace err

} // namespace platform
