/*
 * Checks how the chosen codec follows a new resolution or the loss of NVENC, and when the capture
 * window's encoding choices are switched off. The two resolution rules run from tables of
 * CodecCase values, each through a fixture of its own, while the other rules are checked directly.
 */
#include "ui/window_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace tavi;

struct CodecCase {
  int resolution;
  int codecBefore;
  int codecAfter;
};

class CaptureResolutionRule : public ::testing::TestWithParam<CodecCase> {};

TEST_P(CaptureResolutionRule, MovesH264ToH265ForTheLargestSizesOnly) {
  EXPECT_EQ(CaptureCodecAfterResolution(GetParam().resolution, GetParam().codecBefore), GetParam().codecAfter);
}

// Items 9 and 10 turn H.264 into H.265 and keep the choice of CPU or NVENC; 8 and 12 beside them
// leave H.264 alone. A codec of -1 stays -1 even at item 10.
INSTANTIATE_TEST_SUITE_P(Cases, CaptureResolutionRule,
                         ::testing::Values(CodecCase{10, kH264Cpu, kH265Cpu}, CodecCase{9, kH264Nvenc, kH265Nvenc},
                                           CodecCase{11, kH265Cpu, kH265Cpu}, CodecCase{11, kH265Nvenc, kH265Nvenc},
                                           CodecCase{8, kH264Cpu, kH264Cpu}, CodecCase{12, kH264Cpu, kH264Cpu},
                                           CodecCase{0, kH264Nvenc, kH264Nvenc}, CodecCase{10, -1, -1}));

// A separate fixture type keeps these cases from running against the capture rule, whose item
// numbers differ: here it is 3 that moves the codec.
class TranscodeResolutionRule : public ::testing::TestWithParam<CodecCase> {};

TEST_P(TranscodeResolutionRule, MovesH264ToH265At8kOnly) {
  EXPECT_EQ(TranscodeCodecAfterResolution(GetParam().resolution, GetParam().codecBefore), GetParam().codecAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, TranscodeResolutionRule,
                         ::testing::Values(CodecCase{3, kH264Cpu, kH265Cpu}, CodecCase{3, kH264Nvenc, kH265Nvenc},
                                           CodecCase{2, kH264Cpu, kH264Cpu}, CodecCase{1, kH265Nvenc, kH265Nvenc},
                                           CodecCase{6, kH264Cpu, kH264Cpu}));

TEST(WindowRules, RawVideoSwitchesOffCodecAndEffects) {
  EXPECT_FALSE(CaptureEncodingChoicesEnabled(kRawVideoItem));
  // Starts at -1 so that this value, too, must leave the choices enabled.
  for (int r = -1; r < kRawVideoItem; ++r) EXPECT_TRUE(CaptureEncodingChoicesEnabled(r)) << r;
}

TEST(WindowRules, NvencChoicesFallBackToTheCpuOfTheSameCodec) {
  EXPECT_EQ(CodecWithoutNvenc(kH264Nvenc), kH264Cpu);
  EXPECT_EQ(CodecWithoutNvenc(kH265Nvenc), kH265Cpu);
  // Codecs without NVENC, and -1, must come back unchanged.
  EXPECT_EQ(CodecWithoutNvenc(kH264Cpu), kH264Cpu);
  EXPECT_EQ(CodecWithoutNvenc(kH265Cpu), kH265Cpu);
  EXPECT_EQ(CodecWithoutNvenc(-1), -1);
}

}  // namespace
