#pragma once
// The writes of a whole-log pass, committed in groups: a group opens with the
// first write after a commit and ends with the next commit. A group that
// cannot be committed is rolled back and its error returned, so the pass can
// report it.
#include "platform/db/Database.h"

#include <QString>
#include <exception>

namespace logstore {

class WriteGroup
{
public:
    // Opens a group when none is open; true while one is open.
    bool begin(platform::Database* db)
    {
        if (!db || open_)
            return open_;
        try {
            db->BeginTrans();
            open_ = true;
        } catch (const std::exception&) {
        }
        return open_;
    }
    // Commits the open group: the empty text, or the error of a group that
    // could not be stored (it is rolled back).
    QString commit(platform::Database* db)
    {
        if (!db || !open_)
            return {};
        open_ = false;
        try {
            db->CommitTrans();
            return {};
        } catch (const std::exception& e) {
            try {
                db->Rollback();
            } catch (const std::exception&) {
            }
            return QString::fromUtf8(e.what());
        }
    }
    // Drops an open group without storing it.
    void drop(platform::Database* db)
    {
        if (!db || !open_)
            return;
        open_ = false;
        try {
            db->Rollback();
        } catch (const std::exception&) {
        }
    }

private:
    bool open_ = false;
};

} // namespace logstore
