#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// Collects every Entry reported while alive, in order, for tests to read (the sounds played, the calls
// made to animators). Nothing is kept while no recorder of that kind is alive.
template <class Entry>
class EntryRecorder {
public:
    EntryRecorder() { Recorders().push_back(this); }
    ~EntryRecorder() { std::erase(Recorders(), this); }
    EntryRecorder(const EntryRecorder&) = delete;
    EntryRecorder& operator=(const EntryRecorder&) = delete;

    const std::vector<Entry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

    // Whether anything is recording: reporters skip building an entry nobody keeps.
    static bool Listening() { return !Recorders().empty(); }
    static void Record(const Entry& entry) {
        for (EntryRecorder* recorder : Recorders()) recorder->_entries.push_back(entry);
    }

private:
    static std::vector<EntryRecorder*>& Recorders() {
        static std::vector<EntryRecorder*> recorders;
        return recorders;
    }
    std::vector<Entry> _entries;
};

} // namespace engine
