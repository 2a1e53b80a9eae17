#pragma once
// Files fetched from the internet (the country file, the master call list)
// through QNetworkAccessManager, with three rules:
//  - only https: any other address (plain http, ftp, a local file) is
//    refused before a connection is made, with a message that says why, since
//    a file fetched in the clear can be changed by anyone on its way;
//  - a cap on the size: a transfer that announces or brings more bytes than
//    the cap is ended, so that a wrong address or a broken server fills
//    neither the memory nor the disk;
//  - whole or not at all: the file is replaced only once everything came,
//    through a temporary file renamed over it (writeFileAtomic, Files.h); a
//    failed, refused or oversized transfer leaves the old file as it was.
// A redirect may not lead from https to anything less safe.
#include <QString>

#include <functional>

namespace platform::http {

// The most bytes a download may bring unless the caller gives its own cap.
constexpr qint64 DefaultDownloadCap = 32 * 1024 * 1024;

// Why the address is not fetched (a message for the operator); empty when it
// may be fetched.
QString refusal(const QString& address);

// Fetches the address into the file at path. idle() is called again and
// again while the transfer runs (it lets the program's events run). Returns
// an empty text when the file was written, else what went wrong.
QString fetchToFile(const QString& address, const QString& path, const std::function<void()>& idle,
                    qint64 cap = DefaultDownloadCap);

} // namespace platform::http
