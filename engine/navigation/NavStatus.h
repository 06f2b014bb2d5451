#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {

// What a navigation query did: an outcome (it succeeded or it failed) and detail bits that say how far it
// got or why it failed. Details combine: a search that ran out of nodes still returns the partial path it
// found, so it succeeds with Partial and OutOfNodes. Converts to true on success.
class NavStatus {
public:
    enum Detail : std::uint32_t {
        // Success: the path stops at the reachable point nearest the asked end.
        Partial = 1u << 0,
        // The search ran out of nodes before it had looked everywhere; the path is the best it found.
        OutOfNodes = 1u << 1,
        // The path is longer than a path keeps (NavigationWorld::kMaxPathPolygons): it stops early (Partial).
        PathTooLong = 1u << 2,
        // Failure: a point or a distance is not usable (not a finite number, a distance below 0).
        BadInput = 1u << 3,
        // Failure: no navigation mesh yet (none built, or the first one still building).
        NoMesh = 1u << 4,
        // Failure: no mesh point within reach of a point (an end of a path, the point to sample).
        OffMesh = 1u << 5,
    };

    // A failure without details.
    NavStatus() = default;
    static NavStatus Success(std::uint32_t details = 0) { return NavStatus(kSuccess | details); }
    static NavStatus Failure(std::uint32_t details = 0) { return NavStatus(kFailure | details); }

    bool succeeded() const { return (_bits & kSuccess) != 0; }
    bool failed() const { return !succeeded(); }
    bool Has(Detail detail) const { return (_bits & detail) != 0; }
    // The same outcome with `details` added.
    NavStatus With(std::uint32_t details) const { return NavStatus(_bits | details); }
    explicit operator bool() const { return succeeded(); }
    bool operator==(const NavStatus&) const = default;

    // "success", "success (partial, out of nodes)", "failure (no mesh yet)": for log lines and tests.
    std::string Describe() const;

private:
    static constexpr std::uint32_t kSuccess = 1u << 30;
    static constexpr std::uint32_t kFailure = 1u << 31;
    explicit NavStatus(std::uint32_t bits) : _bits(bits) {}

    std::uint32_t _bits = kFailure;
};

std::ostream& operator<<(std::ostream& out, const NavStatus& status);

} // namespace engine
