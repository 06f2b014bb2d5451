#pragma once

namespace bench {

// The process's resident memory now, from /proc/self/statm.
double ResidentMegabytes();
// The process's highest resident memory so far (VmHWM in /proc/self/status).
double PeakResidentMegabytes();
// Bytes the heap has handed out and not taken back (mallinfo2).
double HeapBytesInUse();

} // namespace bench
