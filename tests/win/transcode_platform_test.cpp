// The batch's system side on Windows: the encoder, and the join of an
// encode's parts, run at the priority the batch was given.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base_folder.h"
#include "runner_test_support.h"
#include "transcode/windows_transcode_platform.h"

namespace tavi::test {
namespace {

// Runs a child that reports its own priority class through both of the platform's ways of starting
// a program. The encoder's report goes to a file, because the sink here drops what it receives;
// the join's report comes back in Printed. Each case builds a new platform, which takes the
// priority at construction.
struct IgnoredProgress : EncoderProgressSink {
  void Received(std::string_view) override {}
};

TEST(TranscodePlatformPriority, TheEncoderAndTheJoinRunAtThePriorityOfTheBatch) {
  struct Case {
    EncoderPriority priority;
    DWORD expected;
  };
  // The child reports the class as a decimal number, so below normal must read "16384" and normal
  // "32".
  const Case cases[] = {{EncoderPriority::kBelowNormal, BELOW_NORMAL_PRIORITY_CLASS},
                        {EncoderPriority::kNormal, NORMAL_PRIORITY_CLASS}};
  BaseFolder base;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    WindowsTranscodePlatform platform(c.priority);
    IgnoredProgress progress;
    const EncoderExit encoded =
        platform.RunEncoder(Child(L"out " + Quoted(base / L"encoder.txt") + L" priority"), L"report.log",
                            base.path().wstring(), progress);
    EXPECT_EQ(encoded.Code, 0u);
    EXPECT_EQ(base.ReadFile(L"encoder.txt"), std::to_string(c.expected)) << "the encoder";
    const ToolRun join = platform.RunTool(Child(L"priority"), base.path().wstring());
    EXPECT_EQ(join.Code, 0u);
    EXPECT_EQ(join.Printed, std::to_string(c.expected)) << "the join of its parts";
  }
}

}  // namespace
}  // namespace tavi::test
