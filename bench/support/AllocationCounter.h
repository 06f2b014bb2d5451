#pragma once

namespace bench {

// Heap allocations (operator new) made by the process so far. Only programs linked with
// bench_allocation_counter count: it replaces the global operator new, which costs every allocation an
// atomic increment, so the benchmarks that do not ask leave it out.
long long HeapAllocations();

} // namespace bench
