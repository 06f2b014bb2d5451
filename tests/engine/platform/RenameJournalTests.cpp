#include "engine/platform/RenameJournal.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Renames = std::vector<RenameJournal::Rename>;

TEST(RenameJournalTest, NamesOfAnyBytesReadBackExactly) {
    const Renames renames = {{"0Items.b.tmp.12.3", "0Items.b"},
                             {"a b:\n7:c.tmp.1.2", "a b:\n7:c"},
                             {std::string("nul\0.tmp.1.2", 12), std::string("nul\0", 4)}};
    std::string why;
    EXPECT_EQ(RenameJournal::Decode(RenameJournal::Encode(renames), why), renames) << why;
    EXPECT_EQ(RenameJournal::Decode(RenameJournal::Encode({}), why), Renames{}) << why;
}

// A kill while the journal is written leaves any prefix of it; a disk may change any byte. Neither may
// pass for a journal, or a start would rename half a group.
TEST(RenameJournalTest, APrefixOrAChangedByteIsNeverAJournal) {
    const std::string text = RenameJournal::Encode({{"money.tmp.5.0", "money"}, {"bag.tmp.5.1", "bag"}});
    std::string why;
    for (std::size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(RenameJournal::Decode(text.substr(0, length), why)) << "cut at " << length;
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string changed = text;
        changed[at] ^= 0x01;
        EXPECT_FALSE(RenameJournal::Decode(changed, why)) << "changed at " << at;
    }
    EXPECT_FALSE(RenameJournal::Decode(text + text, why)) << "two journals one after the other";
}

} // namespace
} // namespace engine
