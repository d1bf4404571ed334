// The print trace: one JSON object per line for every call the host
// receives from the plug-in, in order (the `trct print --trace` format).
// Written by the host at the interface, so it shows exactly what the plug-in
// asked for. Without a sink nothing is written.
#pragma once

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace trct {

using TraceRecord = nlohmann::ordered_json;

// Sets the stream the trace goes to (nullptr: none).
void SetTraceSink(std::ostream* out);
std::ostream* TraceSink();
bool TraceOn();
// Writes one record; {"op": op} first, then the other keys in order.
void Trace(const char* op, TraceRecord fields = TraceRecord::object());

}  // namespace trct
