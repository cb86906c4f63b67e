// Entry point of the test programs: quiet logs, then GoogleTest.
#include <gtest/gtest.h>

#include "platform/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  platform::Log::SetQuiet(true);
  return RUN_ALL_TESTS();
}
