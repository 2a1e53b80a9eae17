#pragma once
// The mark of an ADIF import under way: the file IMPORT.RUN in the program
// folder names the log, the file being imported and how many records the
// log held before. The import writes it as it starts and removes it as it
// ends, however it ends; one left behind is an import that the end of the
// program (a power cut, a kill) broke off. The next start tells the
// operator, once, what the log kept of it.
#include <QString>

#include <optional>

namespace importmark {

inline constexpr const char* FileName = "IMPORT.RUN";

struct Mark
{
    QString log;     // the log being written, as the main window names it
    QString file;    // the ADIF file being imported
    int before = 0;  // records of the log before the import
    QString started; // when it started, "yyyy-MM-dd hh:mm" UTC
};

// Writes the mark (through a temporary file renamed over the old one);
// false when it cannot be written (the import goes on without it).
bool write(const Mark& mark);
void remove();
std::optional<Mark> read();

// The notice of an import that did not finish, and the mark removed; ""
// when there is none. The count of the log is read afresh.
QString unfinishedNotice();

} // namespace importmark
