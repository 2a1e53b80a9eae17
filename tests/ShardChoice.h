#pragma once
// Which shard of the test program runs each test. GoogleTest's own sharding
// deals the tests out in turn, so the few tests that take seconds (a server
// outage, a rig simulator, a whole contest walked) fall where they happen to
// stand, and the shard that draws most of them sets the whole run's end.
// Here each test has its expected time (shard-costs.txt, read by
// chooseBalancedShard) and the tests are dealt longest first, each to the
// shard with the least time so far; tests of equal time keep their order, so
// a run without times deals them in turn as GoogleTest does.
#include <string>
#include <vector>

namespace qvktest {

// The shard (0 … shards-1) of each test, in the tests' order.
std::vector<int> balancedShards(const std::vector<double>& costs, int shards);

// Whether `name` matches GoogleTest's filter pattern `pattern` ('*' any
// text, '?' any one character).
bool matchesFilterPattern(const char* name, const char* pattern);

// With GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX and QVK_SHARD_COSTS (the file of
// expected times) set, and the test filter naming only tests to leave out:
// narrows the filter to this shard's tests by balancedShards and turns
// GoogleTest's own sharding off. Otherwise changes nothing. Call after
// InitGoogleTest and before RUN_ALL_TESTS.
void chooseBalancedShard();

} // namespace qvktest
