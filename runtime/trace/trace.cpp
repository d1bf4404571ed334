// The print trace. One record per line, keys in the order they were added,
// invalid UTF-8 replaced rather than refused (the trace must never end a run
// that the plug-in itself would have finished).
#include "runtime/trace/trace.h"

#include "host/sysutils.h"

namespace trct {

namespace {
std::ostream* sink = nullptr;
}

void SetTraceSink(std::ostream* out) { sink = out; }

std::ostream* TraceSink() { return sink; }

bool TraceOn() { return sink != nullptr; }

void Trace(const char* op, TraceRecord fields) {
  if (sink == nullptr) return;
  TraceRecord record = TraceRecord::object();
  record["op"] = op;
  for (auto& [key, value] : fields.items()) record[key] = std::move(value);
  *sink << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!*sink) throw Exception("Não foi possível gravar o rastro da impressão.");
}

}  // namespace trct
