// The bytes between a worker and the print: the spool gives back what was
// appended, in order, through memory and its temporary file alike, while
// another thread appends, and never holds more memory than its limit;
// records come out whole however the bytes arrive.
#include "app/record_spool.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/worker_records.h"
#include "host/exception.h"

namespace {

TEST(RecordSpool, GivesBackEveryByteInOrderThroughMemoryAndFile) {
  // The pieces are numbered runs, such as "3xxx" for 3, so a block lost, repeated or swapped
  // changes the result.
  trct::RecordSpool spool(64);  // a small memory: most bytes go through the file
  std::string sent;
  for (int i = 0; i < 3000; ++i) sent += std::to_string(i) + std::string(static_cast<std::size_t>(i % 200), 'x');
  std::thread writer([&] {
    // Piece sizes go 1, 8, 57, 99, 92 and so on, between 1 and 295 bytes, so pieces fall on both
    // sides of the 64-byte memory. The position moves by the old n before n changes, and min()
    // trims the last piece.
    for (std::size_t at = 0, n = 1; at < sent.size(); at += n, n = n * 7 % 301 + 1) {
      const std::size_t size = std::min(n, sent.size() - at);
      spool.Append(sent.data() + at, size);
    }
    // The loop below leaves on Ended alone, so End() must follow the last Append.
    spool.End();
  });
  std::string taken;
  while (spool.Take(taken, std::chrono::milliseconds(50)) != trct::RecordSpool::Taken::Ended) {
  }
  writer.join();
  EXPECT_EQ(taken.size(), sent.size());
  // A plain comparison keeps a failure from printing some 300 KB of text.
  EXPECT_TRUE(taken == sent);
  EXPECT_GT(spool.SpilledBytes(), 0u);
}

// The memory is one buffer of the limit: appends that fill it never make it
// grow, whether or not the bytes are taken between them.
TEST(RecordSpool, HoldsNoMoreMemoryThanItsLimit) {
  constexpr std::size_t kLimit = 1000;
  trct::RecordSpool spool(kLimit);
  std::string sent, taken;
  for (int i = 0; i < 200; ++i) {
    const std::string piece(static_cast<std::size_t>(150 + i % 7 * 50), static_cast<char>('a' + i % 26));
    spool.Append(piece.data(), piece.size());
    sent += piece;
    EXPECT_LE(spool.MemoryRoom(), kLimit) << "after append " << i;
    if (i % 5 == 4) spool.Take(taken, std::chrono::milliseconds(0));
  }
  spool.End();
  while (spool.Take(taken, std::chrono::milliseconds(0)) != trct::RecordSpool::Taken::Ended) {
  }
  EXPECT_TRUE(taken == sent);
}

TEST(WorkerRecords, RecordsComeOutWholeHoweverTheBytesArrive) {
  std::string stream;
  const std::string big(100000, 'p');
  const TvelGrupoMensagem group{"Outras Inconsistências",
                                TvelTipoMensagem::Pendencia,
                                {{TvelLinhaMensagem::Tipo::Inconsistencia, "Campo sem valor.", 2, -7}}};
  const std::string messages = trct::EncodeMessages({{"Mensagem"}, {group}});
  const std::string chunk = trct::EncodeSavedFileChunk({"TermoRescisaoTRCT_Log.txt", "linha\r\n"});
  const std::vector<std::pair<trct::WorkerRecordKind, std::string>> sent = {
      {trct::WorkerRecordKind::Page, big},
      {trct::WorkerRecordKind::Progress, trct::EncodeCount(41)},
      {trct::WorkerRecordKind::Messages, messages},
      {trct::WorkerRecordKind::SavedFile, chunk},
      {trct::WorkerRecordKind::Done, ""}};
  for (const auto& [kind, payload] : sent) {
    // The framing is built by hand: one byte of kind, eight bytes of payload length, lowest byte
    // first, then the payload. The length 100000 is 0x186A0 and goes out as A0 86 01 and five zero
    // bytes; Done is its nine header bytes alone.
    stream += static_cast<char>(kind);
    for (int i = 0; i < 8; ++i) stream += static_cast<char>((payload.size() >> (8 * i)) & 0xFF);
    stream += payload;
  }
  std::string buffer;
  std::size_t at = 0, got = 0;
  // The big page spans some 25 slices, while one slice can hold several of the small records,
  // hence the inner loop; `at` keeps the read position from call to call.
  for (std::size_t i = 0; i < stream.size(); i += 4099) {
    buffer += stream.substr(i, 4099);
    while (std::optional<trct::WorkerRecord> record = trct::NextWorkerRecord(buffer, at)) {
      ASSERT_LT(got, sent.size());
      EXPECT_EQ(record->kind, sent[got].first);
      EXPECT_TRUE(record->payload == sent[got].second) << got;
      ++got;
    }
  }
  EXPECT_EQ(got, sent.size());
  EXPECT_EQ(trct::DecodeCount(trct::EncodeCount(41)), 41u);
  const trct::WorkerMessages back = trct::DecodeMessages(messages);
  ASSERT_EQ(back.groups.size(), 1u);
  EXPECT_EQ(back.titles, std::vector<std::string>{"Mensagem"});
  EXPECT_EQ(back.groups[0].titulo, group.titulo);
  EXPECT_EQ(back.groups[0].tipo, group.tipo);
  EXPECT_EQ(back.groups[0].linhas[0].contrato, -7);
  EXPECT_EQ(back.groups[0].linhas[0].tipo, TvelLinhaMensagem::Tipo::Inconsistencia);
  // Messages short of their last byte must throw, not come back as a partial list.
  EXPECT_THROW(trct::DecodeMessages(messages.substr(0, messages.size() - 1)), Exception);
  EXPECT_EQ(trct::DecodeSavedFileChunk(chunk).bytes, "linha\r\n");
}

}  // namespace
