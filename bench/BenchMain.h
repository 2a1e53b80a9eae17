#pragma once
// A benchmark that measures a whole process (its peak memory) starts this
// program again with QVK_BENCH_CHILD naming what to run; main hands over to
// it before any figure is set up.
namespace benchchild {

// The exit code of the child's run when this process is such a child, else -1.
int runIfAsked();

} // namespace benchchild
