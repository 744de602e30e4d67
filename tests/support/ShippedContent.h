#pragma once

#include <gtest/gtest.h>

#include "content/ContentDatabase.h"

namespace sv {

// The game's own content from the asset folder, read once per test program; a file that does
// not load fails the test that first asks for it.
inline const ContentDatabase& ShippedContent() {
  static const ContentDatabase db = [] {
    ContentDatabase d;
    EXPECT_TRUE(d.Load(SV_ASSET_DIR).empty());
    return d;
  }();
  return db;
}

}  // namespace sv
