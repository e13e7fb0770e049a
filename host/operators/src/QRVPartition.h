// Union-find over ranks from 0, the partition the family floods faces with. Every part is named by its
// smallest rank, so the parts come out in the order of their first members whatever the order of joins.
#pragma once

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

class QRVPartition {
 public:
  explicit QRVPartition(int count) : _parent(count) { std::iota(_parent.begin(), _parent.end(), 0); }
  int Find(int i) {
    while (_parent[i] != i) i = _parent[i] = _parent[_parent[i]];
    return i;
  }
  void Join(int a, int b) {
    a = Find(a), b = Find(b);
    if (a != b) _parent[std::max(a, b)] = std::min(a, b);
  }
  // The members of each part, parts in the order of their first members.
  std::vector<std::vector<int>> Parts() {
    std::map<int, std::vector<int>> byRoot;
    for (int i = 0; i < static_cast<int>(_parent.size()); ++i) byRoot[Find(i)].push_back(i);
    std::vector<std::vector<int>> parts;
    for (auto& [root, members] : byRoot) parts.push_back(std::move(members));
    return parts;
  }

 private:
  std::vector<int> _parent;
};
