#pragma once

#include <map>

namespace wolf {

// A dictionary of dictionaries: dictionary[k1][k2]. Indexing by k1 alone adds an empty inner one.
template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
 public:
  // Adds nothing.
  bool ContainsKey(const K1& k1, const K2& k2) const {
    const auto inner = this->find(k1);
    return inner != this->end() && inner->second.contains(k2);
  }
};

}  // namespace wolf
