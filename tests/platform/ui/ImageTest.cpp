/*
 * Checks that an image's fill amount is held between 0 and 1: values beyond either end, infinities
 * included, take the nearer end, NaN becomes 0, and nothing is logged.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace hf {
namespace {

TEST(Image, FillAmountIsClampedSilently) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in, out;
    } cases[] = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-1.0f, 0.0f},        {2.0f, 1.0f},
        {nan, 0.0f},  {inf, 1.0f},  {-inf, 0.0f}, {0.99999f, 0.99999f},
    };
    // Opened before the image exists, so it covers construction too.
    LogCapture log;
    Image image;
    for (const Case& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << c.in;
    }
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace hf
