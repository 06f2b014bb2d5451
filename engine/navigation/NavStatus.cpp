/*
 * Writes a status as text: the outcome, then the details that are set, in the table's order.
 */
#include "engine/navigation/NavStatus.h"

#include <ostream>

namespace engine {

std::string NavStatus::Describe() const {
    static constexpr struct {
        Detail detail;
        const char* text;
    } kDetails[] = {{Partial, "partial"},    {OutOfNodes, "out of nodes"}, {PathTooLong, "path too long"},
                    {BadInput, "bad input"}, {NoMesh, "no mesh yet"},      {OffMesh, "off the mesh"}};
    std::string out = succeeded() ? "success" : "failure";
    const char* separator = " (";
    for (const auto& d : kDetails) {
        if (!Has(d.detail)) continue;
        out += separator;
        out += d.text;
        separator = ", ";
    }
    // The separator becomes a comma once a detail is written, so the bracket is closed only if one
    // was opened.
    if (*separator == ',') out += ")";
    return out;
}

std::ostream& operator<<(std::ostream& out, const NavStatus& status) {
    return out << status.Describe();
}

} // namespace engine
