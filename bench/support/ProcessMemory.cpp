/*
 * Takes each figure afresh from Linux's /proc or glibc's allocator, keeping no state; a /proc file
 * that cannot be opened or parsed yields 0.
 */
#include "bench/support/ProcessMemory.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace bench {

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    // Both fields count pages, not bytes: 25600 resident pages of 4096 bytes come out as 100.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMegabytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
    std::fclose(f);
    // Still 0 if no line matched; 204800 kB gives 200.
    return static_cast<double>(kilobytes) / 1024.0;
}

double HeapBytesInUse() { return static_cast<double>(mallinfo2().uordblks); }

} // namespace bench
