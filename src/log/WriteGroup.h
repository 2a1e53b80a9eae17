#pragma once
// The writes of a whole-log pass, committed in groups: a group opens with the
// first write after a commit and ends with the next commit. A group that
// cannot be committed is rolled back and its error returned, so the pass can
// report it.
#include "platform/db/Database.h"

#include <QString>
#include <exception>
#include <vector>

namespace logstore {

class WriteGroup
{
public:
    WriteGroup() = default;
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;
    ~WriteGroup() { std::erase(open(), this); }

    // Opens a group when none is open; true while one is open.
    bool begin(platform::Database* db)
    {
        if (!db || open_)
            return open_;
        try {
            db->BeginTrans();
            open_ = true;
            db_ = db;
            open().push_back(this);
        } catch (const std::exception&) {
        }
        return open_;
    }
    // Commits the open group: the empty text, or the error of a group that
    // could not be stored (it is rolled back). An earlier commit for a save
    // (yieldAll) that failed gives its error here.
    QString commit(platform::Database* db)
    {
        QString error = std::move(yieldError_);
        yieldError_.clear();
        if (!db || !open_)
            return error;
        const QString now = end(db);
        return error.isEmpty() ? now : error;
    }

    // A pass that writes in groups lets the operator's events run while its
    // group holds the log's write lock: a contact saved then would wait for
    // the lock and fail. The save calls this first: every open group of the
    // program is stored at once, and its pass opens the next group with its
    // next write, so the pass and the save take turns.
    static void yieldAll()
    {
        const std::vector<WriteGroup*> groups = open();
        for (WriteGroup* g : groups)
            if (g->open_ && g->db_) {
                const QString error = g->end(g->db_);
                if (!error.isEmpty() && g->yieldError_.isEmpty())
                    g->yieldError_ = error;
            }
        // A pass whose groups another thread writes on a connection of its
        // own stores its group and holds off the next one until it goes on.
        platform::Database::holdOtherThreadsStill();
    }
    // Drops an open group without storing it.
    void drop(platform::Database* db)
    {
        if (!db || !open_)
            return;
        open_ = false;
        std::erase(open(), this);
        try {
            db->Rollback();
        } catch (const std::exception&) {
        }
    }

private:
    QString end(platform::Database* db)
    {
        open_ = false;
        std::erase(open(), this);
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
    // The groups open now, in the order they were opened.
    static std::vector<WriteGroup*>& open()
    {
        static std::vector<WriteGroup*> groups;
        return groups;
    }

    bool open_ = false;
    platform::Database* db_ = nullptr;
    QString yieldError_;
};

} // namespace logstore
