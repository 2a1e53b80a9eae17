#pragma once
// A commit's write-ahead log frames reach the file in one write.
//
// SQLite writes each frame of a commit as two writes, its 24-byte header and
// its page: a save into a log with eight indexes writes ten frames or so, and
// each write costs the kernel as much as a small commit's whole sync. This
// layer over the library's own file system holds a write-ahead log's
// consecutive writes and hands them on as one write:
//   - as soon as they end with a commit frame's page (a frame whose header
//     names the database's size), so that a commit is in the file, and a
//     failed write is answered to SQLite, at the very write that completes
//     it, as an unbuffered write's failure would have been;
//   - before anything else touches that log (a read, a write elsewhere in
//     it, a sync, its size, a truncation, a file control, its close) and
//     before its database's shared-memory locks change or its barrier
//     passes (another connection may then read or write the log);
//   - once half a megabyte is held (a long transaction spilling its
//     cache), in pieces the library's own file takes.
// Every other file, and every other call, goes to the library's own file
// system unchanged. Installed as the default file system before the first
// connection opens; what lies in the files is byte for byte what SQLite
// writes.
namespace platform::detail {

// Makes the layer the library's default file system (once; later calls do
// nothing). Connections opened before it keep the file system they had.
void installWalFrameWrites();

} // namespace platform::detail
