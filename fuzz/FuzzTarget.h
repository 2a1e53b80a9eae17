#pragma once
// How a fuzz target is written. Each file fuzz/targets/<Name>Fuzz.cpp holds
// one target, named after its file (SettingsFileFuzz.cpp: settings_file):
//
//     #include "FuzzSupport.h"
//     #include "FuzzTarget.h"
//
//     QVK_FUZZ_TARGET(data, size)
//     {
//         // hand the bytes to one reader of the program, the way the program
//         // hands it what arrives, and check what the reader promises
//         return 0;
//     }
//
// With QVK_FUZZ each file becomes a libFuzzer program of its own,
// fuzz_<name>. In the ordinary build every target is linked into one plain
// program, qvk_fuzz_corpus, which runs a target over the files of its
// corpus, so that an input that once failed keeps passing. A target fails by
// ending the process: a sanitizer finding, an exception the program would not
// catch either, or a FUZZ_CHECK (FuzzSupport.h) that does not hold.
#include <cstddef>
#include <cstdint>

namespace fuzz {

using TestOneInput = int (*)(const uint8_t* data, size_t size);

// The table of targets of qvk_fuzz_corpus; true, so that a static can call it.
bool registerTarget(const char* name, TestOneInput test);

} // namespace fuzz

#if defined(QVK_FUZZ_LIBFUZZER)
#define QVK_FUZZ_TARGET(data, size) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
// QVK_FUZZ_NAME is set for each target's file by fuzz/CMakeLists.txt.
#define QVK_FUZZ_TARGET(data, size)                                                                                   \
    static int qvkFuzzOneInput(const uint8_t*, size_t);                                                               \
    [[maybe_unused]] static const bool qvkFuzzRegistered = fuzz::registerTarget(QVK_FUZZ_NAME, qvkFuzzOneInput);     \
    static int qvkFuzzOneInput(const uint8_t* data, size_t size)
#endif
