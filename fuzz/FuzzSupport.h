#pragma once
// What the fuzz targets share: quiet logs, a scratch folder, a headless engine for readers
// that need the component registry and the resource loaders, and a small stack for readers
// that recurse.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fuzz {

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Keeps log lines off stderr and out of any file: a fuzzer feeds bad input all the time, and
// every rejection writes a line.
void QuietLog();

// A fresh folder for the run, removed at exit: under $TW_FUZZ_SCRATCH when set, else in
// memory where the machine has /dev/shm.
std::string ScratchFolder(const std::string& prefix);

// Points the resource folder at the shipped resources.
void UseShippedResources();

// Boots the engine headless once (null renderer, no audio, a scratch data folder), for readers
// that need layers, components and the resource loaders. False when the boot failed.
bool BootEngineOnce();

// Runs fn on a thread with a stack of kReaderStack bytes. Recursion that grows with the input
// then overflows at inputs of a few kilobytes, which the fuzzer reaches, instead of at the
// megabytes the main thread's stack would take.
constexpr size_t kReaderStack = 512 * 1024;
void OnReaderStack(const std::function<void()>& fn);

// Mutations that know the shape of a text format, mixed in with libFuzzer's own (a target
// returns one of these from LLVMFuzzerCustomMutator). Byte-level mutations rarely build what
// these make in one step.
// Line-based text (tables): a line inserted at a line boundary (at the end half the time),
// either a cut copy of another line or one of the format's own tokens; a line removed; a line
// doubled.
size_t MutateLines(uint8_t* data, size_t size, size_t maxSize, unsigned seed);
// Text with numbers (JSON): a number replaced by one at the edge of what readers take (the
// float and integer limits, beyond them, tiny, negative zero).
size_t MutateNumbers(uint8_t* data, size_t size, size_t maxSize, unsigned seed);
// Markup: an element wrapped in up to a thousand copies of its own tag, so nesting depth (which
// coverage does not reward) grows in one step.
size_t MutateNesting(uint8_t* data, size_t size, size_t maxSize, unsigned seed);

// Stops the run with a message: the reader broke a promise (a round trip that changed the
// value, a row that went missing). libFuzzer reports it as a crash and keeps the input.
[[noreturn]] void Broken(const std::string& what);

}  // namespace fuzz
