// Comparing two sets of preference values field by field, so a failure names the field.
#pragma once
#include <gtest/gtest.h>

#include "prefsformat.h"

inline void expectSameValues(const PreferenceValues& actual, const PreferenceValues& expected) {
  EXPECT_EQ(actual.windowWidth, expected.windowWidth);
  EXPECT_EQ(actual.windowHeight, expected.windowHeight);
  EXPECT_EQ(actual.gridColumns, expected.gridColumns);
  EXPECT_EQ(actual.decorated, expected.decorated);
  EXPECT_EQ(actual.frameSkip, expected.frameSkip);
  EXPECT_EQ(actual.editorCommand, expected.editorCommand);
  EXPECT_EQ(actual.sounds, expected.sounds);
}
