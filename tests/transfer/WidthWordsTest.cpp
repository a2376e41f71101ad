// Widths in words: millimetres, the meaning of -1 and 0, and what a colour's
// entities carry now.
#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "transfer/WidthWords.h"

using readertest::Utf8;

TEST(WidthWords, MillimetresOfAWidth) {
  const struct {
    int width;
    const char* text;
  } cases[] = {
      {13, "0.13mm"},  {18, "0.18mm"},   {35, "0.35mm"},     {50, "0.5mm"}, {70, "0.7mm"},
      {100, "1.0mm"},  {140, "1.4mm"},   {200, "2.0mm"},     {1, "0.01mm"}, {105, "1.05mm"},
      {999, "9.99mm"}, {1000, "10.0mm"}, {30000, "300.0mm"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(MillimetreText(c.width)), c.text) << c.width;
}

TEST(WidthWords, WhatAWidthDoes) {
  const struct {
    int width;
    const char* word;
  } cases[] = {
      {-1, "変更しない"},
      {0, "標準幅"},
      {25, "0.25mm"},
      {30000, "300.0mm"},
      // What a settings file may bring and OK turns into -1: its number.
      {-7, "-7"},
      {45000, "45000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(WidthWord(c.width)), c.word) << c.width;
}

TEST(WidthWords, WhatTheEntitiesCarryNow) {
  const struct {
    TSxfTally::TWidthCounts widths;  // in width order, as the tally keeps them
    const char* text;
  } cases[] = {
      {{{0, 2}, {25, 120}, {50, 3}}, "0.25mm × 120, 0.5mm × 3, 標準幅 × 2"},
      {{{10, 1}, {25, 1}}, "0.1mm × 1, 0.25mm × 1"},  // a tie: the thinner first
      {{{-1, 4}}, "-1 × 4"},  // a width line of -1 is a number, not "no change"
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(WidthsNowText(c.widths)), c.text);
}
