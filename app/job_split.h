// How `trct print --jobs N` shares N cores: the plug-in's run over the
// contract list in worker processes, and the drawing of their pages in
// threads of the print. A page costs about as much to draw as to run, so
// each side takes half (rounded up): at 10,000 contracts on 15 cores, 8
// workers and 8 drawing threads print as fast as 15 and 15 did, with half
// the memory. One worker would only add the trip of its pages through a
// pipe, so below two the print runs in its own process, its run beside
// the drawing threads (--jobs 2 on two cores: 3.4 s where two workers took
// 4.6 s).
#pragma once

#include <algorithm>

namespace trct {

struct JobSplit {
  int workers = 1;         // processes running the plug-in; 1: the print's own
  int drawingThreads = 1;  // threads drawing the pages
};

inline JobSplit SplitJobs(int jobs) {
  const int half = std::max(1, (jobs + 1) / 2);
  return JobSplit{half, half};
}

// The workers take the list in slices of at most this many contracts, each
// in a process of its own, `workers` of them at a time: a slice's pages
// wait for the ones before it, so a long list cut only in `workers` parts
// would hold nearly all its pages waiting (100,000 contracts on 15 cores:
// 5.3 GB in temporary files). Starting a slice costs its worker about 85 ms
// of CPU.
inline constexpr int kContractsPerSlice = 1000;

// How many slices a list of `contracts` is cut into: one per worker, or
// more where the slices would hold more than `perSlice` contracts; never
// more than the contracts.
inline int SliceCount(int workers, int contracts, int perSlice) {
  const long long bySize = perSlice > 0 ? (static_cast<long long>(contracts) + perSlice - 1) / perSlice : 1;
  return static_cast<int>(std::max(1LL, std::min<long long>(contracts, std::max<long long>(workers, bySize))));
}

}  // namespace trct
