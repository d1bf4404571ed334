/*
 * Turns print results into framed byte records and back. On the sending side, the encoders build a
 * payload and Send puts a kind byte and a length before it, gathering records until Flush writes
 * them out. On the receiving side, NextWorkerRecord cuts whole records from the buffer and the
 * decoders read their payloads in the same field order, so an encoder and its decoder must change
 * together.
 */
#include "app/worker_records.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/exception.h"

namespace trct {

namespace {

constexpr size_t kHeaderBytes = 9;
constexpr size_t kGather = 64 * 1024;

void PutU64(uint64_t value, std::string& out) {
  // Lowest byte first: 300 (0x12C) becomes 2C 01 and six zero bytes.
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint64_t U64At(std::string_view bytes, size_t at) {
  uint64_t value = 0;
  // Starts at the highest byte. The uint8_t cast stops bytes above 0x7F from being sign-extended.
  // The caller must have checked that eight bytes are there.
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

void PutText(std::string_view text, std::string& out) {
  PutU64(text.size(), out);
  out.append(text);
}

// Reads a payload back, every read checked against its end.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view bytes) : bytes_(bytes) {}
  uint64_t U64() {
    Need(8);
    const uint64_t value = U64At(bytes_, at_);
    at_ += 8;
    return value;
  }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  std::string Text() {
    const uint64_t size = U64();
    Need(size);
    std::string text(bytes_.substr(at_, static_cast<size_t>(size)));
    at_ += static_cast<size_t>(size);
    return text;
  }
  std::string Rest() {
    std::string rest(bytes_.substr(at_));
    at_ = bytes_.size();
    return rest;
  }
  void End() const {
    if (at_ != bytes_.size()) Fail();
  }

 private:
  void Need(uint64_t n) const {
    // Compares with what is left rather than adding to at_, which a huge length could overflow;
    // at_ never passes the end, so the subtraction cannot wrap.
    if (n > bytes_.size() - at_) Fail();
  }
  [[noreturn]] static void Fail() { throw Exception("registro de um processo de trabalho incompleto ou corrompido"); }
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace

void WorkerRecordWriter::Send(WorkerRecordKind kind, std::string_view payload) {
  pending_ += static_cast<char>(kind);
  PutU64(payload.size(), pending_);
  pending_.append(payload);
  // Smaller amounts stay in memory, and there is no destructor to send them, so the last records
  // need an explicit Flush.
  if (pending_.size() >= kGather) Flush();
}

void WorkerRecordWriter::Flush() {
  size_t done = 0;
  // A write may take only part of the bytes, so the loop goes on from the first unsent one.
  while (done < pending_.size()) {
    const ssize_t n = write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      throw Exception(std::string("o processo de trabalho não pôde escrever à impressão: ") + strerror(errno));
    done += static_cast<size_t>(n);
  }
  pending_.clear();
}

std::optional<WorkerRecord> NextWorkerRecord(std::string_view buffer, std::size_t& at) {
  const std::string_view rest = buffer.substr(at);
  if (rest.size() < kHeaderBytes) return std::nullopt;
  const uint64_t length = U64At(rest, 1);
  // An incomplete record leaves `at` unmoved, so the caller can try again with more bytes. With 20
  // bytes and a length of 5, the first call moves `at` to 14; the next finds 6 bytes, less than a
  // header, and gives nothing.
  if (length > rest.size() - kHeaderBytes) return std::nullopt;
  WorkerRecord record{static_cast<WorkerRecordKind>(rest[0]), std::string(rest.substr(kHeaderBytes, length))};
  at += kHeaderBytes + static_cast<std::size_t>(length);
  return record;
}

std::string EncodeMessages(const WorkerMessages& messages) {
  std::string out;
  PutU64(messages.titles.size(), out);
  for (const std::string& title : messages.titles) PutText(title, out);
  PutU64(messages.groups.size(), out);
  for (const TvelGrupoMensagem& group : messages.groups) {
    PutText(group.titulo, out);
    PutU64(static_cast<uint64_t>(group.tipo), out);
    PutU64(group.linhas.size(), out);
    for (const TvelLinhaMensagem& line : group.linhas) {
      PutU64(static_cast<uint64_t>(line.tipo), out);
      PutText(line.texto, out);
      // Widened through int64_t so that a negative number keeps its sign: -1 is sent as eight FF
      // bytes and I64 reads -1 again.
      PutU64(static_cast<uint64_t>(static_cast<int64_t>(line.empresa)), out);
      PutU64(static_cast<uint64_t>(static_cast<int64_t>(line.contrato)), out);
    }
  }
  return out;
}

WorkerMessages DecodeMessages(std::string_view payload) {
  PayloadReader in(payload);
  WorkerMessages messages;
  // The count is read once, before the first title. A count too large for the payload ends in an
  // Exception when the bytes run out.
  for (uint64_t n = in.U64(); n > 0; --n) messages.titles.push_back(in.Text());
  for (uint64_t n = in.U64(); n > 0; --n) {
    TvelGrupoMensagem group;
    group.titulo = in.Text();
    group.tipo = static_cast<TvelTipoMensagem>(in.U64());
    for (uint64_t lines = in.U64(); lines > 0; --lines) {
      TvelLinhaMensagem line;
      line.tipo = static_cast<TvelLinhaMensagem::Tipo>(in.U64());
      line.texto = in.Text();
      line.empresa = static_cast<int>(in.I64());
      line.contrato = static_cast<int>(in.I64());
      group.linhas.push_back(std::move(line));
    }
    messages.groups.push_back(std::move(group));
  }
  // Bytes left over mean that the two sides disagree on the layout, so they are an error too.
  in.End();
  return messages;
}

std::string EncodeSavedFileChunk(const SavedFileChunk& chunk) {
  std::string out;
  PutText(chunk.path, out);
  out += chunk.bytes;
  return out;
}

SavedFileChunk DecodeSavedFileChunk(std::string_view payload) {
  PayloadReader in(payload);
  SavedFileChunk chunk;
  chunk.path = in.Text();
  // The contents carry no length of their own: they are whatever follows the path, possibly
  // nothing.
  chunk.bytes = in.Rest();
  return chunk;
}

std::string EncodeCount(uint64_t count) {
  std::string out;
  PutU64(count, out);
  return out;
}

uint64_t DecodeCount(std::string_view payload) {
  PayloadReader in(payload);
  const uint64_t count = in.U64();
  in.End();
  return count;
}

}  // namespace trct
