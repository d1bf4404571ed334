// A synthetic payroll database for batch prints: the registry, official
// items and event catalogue of the demo, and `contracts` simulated
// terminations made up from a seed.
//
// Every termination has about forty calculated events across the item
// families (salary balance, overtime and premiums, 13th salary, vacations,
// notice, other earnings, advances and benefits, judicial pensions, taxes,
// FGTS), a quarter of them due vacations of one or two acquisition periods
// with their termination receipts. One contract in forty lacks data the form
// needs, in turn: its branch's municipality and its union have no name; its
// PIS number and mother are missing; its due vacation was calculated without
// the termination receipt. The print lists those with their messages.
//
// The same seed and count give the same rows on any machine: the numbers come
// from a fixed generator (splitmix64), never from the standard library's
// distributions. Contracts are numbered 1001, 1002, ... across companies 1
// and 2, and the contract list holds exactly `contracts` rows.
#pragma once

#include <cstdint>
#include <string>

namespace trct {

constexpr std::uint64_t kDefaultSyntheticSeed = 20240601;

// The SQL that, run after the schema and the demo data, replaces the demo's
// contracts by the synthetic ones.
std::string SyntheticContractsSql(int contracts, std::uint64_t seed);

// Writes the synthetic database to `path` like CreateDemoDatabase: in one
// transaction, on a temporary file renamed over `path` once complete (or in
// the PostgreSQL database a URI names). Raises Exception when contracts < 1.
void CreateSyntheticDatabase(const std::string& path, int contracts, std::uint64_t seed);

}  // namespace trct
