#pragma once
#include <algorithm>
#include <map>
#include <vector>

namespace game {

// A dictionary stored as two parallel lists, the form authored data can hold.
template <class K, class V>
class SerializableDictionary : public std::map<K, V> {
public:
    // Before storing: the lists take every entry in the dictionary's order.
    void OnBeforeSerialize() {
        _keyData.clear();
        _valueData.clear();
        for (auto& [k, v] : *this) {
            _keyData.push_back(k);
            _valueData.push_back(v);
        }
    }
    // After reading: entries from the pairs of the lists; a later equal key wins.
    void OnAfterDeserialize() {
        this->clear();
        std::size_t n = std::min(_keyData.size(), _valueData.size());
        for (std::size_t i = 0; i < n; ++i) (*this)[_keyData[i]] = _valueData[i];
    }

    std::vector<K> _keyData;
    std::vector<V> _valueData;
};

} // namespace game
