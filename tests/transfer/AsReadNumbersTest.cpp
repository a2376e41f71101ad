// Numbers kept as read stand in only for their own entity's values, bit for
// bit, and only while the store is on.
#include <gtest/gtest.h>

#include <string>

#include "transfer/AsReadNumbers.h"

namespace {

TEST(AsReadNumbers, GivesATextOnlyForItsOwnValues) {
  TAsReadNumbers t;
  t.Enable(true);
  t.Keep(2, "1 2.5 0 4", {1.0, 2.5, 0.0, 4.0});
  t.Keep(5, "7 8", {7.0, 8.0});

  t.Select(2);
  EXPECT_EQ(t.TextFor({1.0, 2.5, 0.0, 4.0}), "1 2.5 0 4");
  // -0 is written "0" as well, but is other bits: never taken for 0.
  EXPECT_EQ(t.TextFor({1.0, 2.5, -0.0, 4.0}), "");
  EXPECT_EQ(t.TextFor({1.0, 2.5, 0.0}), "");
  EXPECT_EQ(t.TextFor({7.0, 8.0}), "");

  // Entries without numbers of their own select nothing.
  for (const int entry : {3, 4}) {
    t.Select(entry);
    EXPECT_EQ(t.TextFor({7.0, 8.0}), "") << entry;
  }
  t.Select(5);
  EXPECT_EQ(t.TextFor({7.0, 8.0}), "7 8");
  t.Select(6);
  EXPECT_EQ(t.TextFor({7.0, 8.0}), "");
}

TEST(AsReadNumbers, KeepsNothingWhileOffAndForgetsAtClear) {
  TAsReadNumbers t;
  t.Keep(0, "1 2", {1.0, 2.0});
  t.Select(0);
  EXPECT_EQ(t.TextFor({1.0, 2.0}), "");

  t.Enable(true);
  t.Keep(0, "1 2", {1.0, 2.0});
  t.Clear();
  t.Select(0);
  EXPECT_EQ(t.TextFor({1.0, 2.0}), "");

  // After a clear the entries start again from the first.
  t.Keep(0, "3 4", {3.0, 4.0});
  t.Select(0);
  EXPECT_EQ(t.TextFor({3.0, 4.0}), "3 4");
  t.Enable(false);
  t.Select(0);
  EXPECT_EQ(t.TextFor({3.0, 4.0}), "");
}

}  // namespace
