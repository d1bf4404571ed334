// What a print worker tells the print that started it, over a pipe: a
// stream of records, each a kind byte, its length (eight bytes, little
// endian) and its bytes. A worker sends, in this order: its pages (and
// between them its progress and message boxes), then either an error, or
// its message list, the files it saved (in chunks) and "done". A stream
// that ends before "error" or "done" is a worker that died.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/messages.h"

namespace trct {

enum class WorkerRecordKind : uint8_t {
  Page = 1,        // an encoded page (page_codec.h)
  Progress = 2,    // contracts of the slice done so far
  MessageBox = 3,  // a text the plug-in showed the user
  Messages = 4,    // the message list: its headings and its groups
  SavedFile = 5,   // a chunk of a file the plug-in saved: its path, then the bytes
  Error = 6,       // the run's error: its text
  Done = 7,        // the slice is complete: the worker's own peak resident size, kB (0: unknown)
};

struct WorkerRecord {
  WorkerRecordKind kind;
  std::string payload;
};

// Writes records to a file descriptor, gathered into writes of tens of
// kilobytes; Flush sends what is gathered. A failed write raises Exception.
class WorkerRecordWriter {
 public:
  explicit WorkerRecordWriter(int fd) : fd_(fd) {}
  void Send(WorkerRecordKind kind, std::string_view payload);
  void Flush();

 private:
  int fd_;
  std::string pending_;
};

// The whole records of a growing byte buffer, read from `at` on: each
// call gives the next one and moves `at` past it (the caller drops the
// bytes before `at` when it adds more).
std::optional<WorkerRecord> NextWorkerRecord(std::string_view buffer, std::size_t& at);

// The message list as a record's payload, and back.
struct WorkerMessages {
  std::vector<std::string> titles;
  std::vector<TvelGrupoMensagem> groups;
};
std::string EncodeMessages(const WorkerMessages& messages);
WorkerMessages DecodeMessages(std::string_view payload);

// A saved file's chunk as a record's payload, and back.
struct SavedFileChunk {
  std::string path;
  std::string bytes;
};
std::string EncodeSavedFileChunk(const SavedFileChunk& chunk);
SavedFileChunk DecodeSavedFileChunk(std::string_view payload);

// Progress as a record's payload, and back.
std::string EncodeCount(uint64_t count);
uint64_t DecodeCount(std::string_view payload);

}  // namespace trct
