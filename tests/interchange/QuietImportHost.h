#pragma once
// An import host without a window: no events, no stop, no pairs of its own;
// it keeps the contact count it is given and drops the recent calls.
#include "interchange/adif/AdifImport.h"

namespace qvktest {

class QuietImportHost : public adifimport::Host
{
public:
    void processEvents() override {}
    bool stopRequested() override { return false; }
    bool escapeRequested() override { return false; }
    void showCount(int) override {}
    const adif::ImportPairs& pairs() override { return adif::noImportPairs(); }
    QString contactCount() override { return count_; }
    void setContactCount(const QString& text) override { count_ = text; }
    void recentCall(const QString&) override {}

private:
    QString count_;
};

} // namespace qvktest
