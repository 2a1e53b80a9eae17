#pragma once
// The callbook library: a local call-sign database that the program opens at
// start (QRZInit) and closes at shutdown (QRZExit). Linux has no call-book
// library on disk, so the library in place reports "not available"; the
// online call book (src/lookup) answers the look-ups instead.
#include <QString>
#include <memory>

namespace platform {

class CallbookLibrary
{
public:
    virtual ~CallbookLibrary() = default;
    // Opens the callbook found at the path ("" = its usual place). Above 0:
    // open; -1: no callbook at that place; 0: not opened.
    virtual int init(const QString& path) = 0;
    // Closes it; the result is not used.
    virtual int exit() = 0;
    // Searches a call: -1 when the library cannot search, 0 when the call
    // is not held, else the length of the answer written into `answer` (it
    // begins with the call of the station found).
    virtual int search(const QString& call, QString& answer)
    {
        (void)call;
        answer.clear();
        return -1;
    }
    // One field of the record found last, by the library's field number
    // (0 call, 100 name, 101 QTH line, 8 street address, 10 prefix or
    // state); returns its length, 0 when the record has no such field.
    virtual int field(int number, QString& answer)
    {
        (void)number;
        answer.clear();
        return 0;
    }

    static CallbookLibrary& instance();
    // Replaces the library; an empty pointer puts the default back.
    static void setInstance(std::unique_ptr<CallbookLibrary> library);
};

// The library in place: no call-book disc is supported, every place answers -1.
class NoCallbookLibrary : public CallbookLibrary
{
public:
    int init(const QString&) override { return -1; }
    int exit() override { return 0; }
};

} // namespace platform

// The library's entry points as the program calls them.
int QRZInit(const QString& path);
int QRZExit();
int QRZSearch(const QString& call, QString& answer);
int QRZField(int number, QString& answer);
