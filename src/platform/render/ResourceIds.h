#pragma once

#include <cstdint>
#include <vector>

namespace sv {

// Ids for one kind of CPU-side resource (meshes, textures, render targets) and the list of
// those destroyed since the graphics device last asked, so it can free their GPU copies.
class ResourceIds {
 public:
  uint64_t Next() { return next_++; }
  void Release(uint64_t id) { released_.push_back(id); }
  std::vector<uint64_t> TakeReleased() {
    std::vector<uint64_t> out;
    out.swap(released_);
    return out;
  }

 private:
  uint64_t next_ = 1;
  std::vector<uint64_t> released_;
};

}  // namespace sv
