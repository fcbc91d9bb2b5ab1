/*
 * Checks that stepping through an enum wraps round at both ends: the step after Bottom is Left,
 * and the step before Left is Bottom.
 */
#include "board/Extensions.h"
#include "stages/ConveyerBeltDir.h"

#include <gtest/gtest.h>

TEST(ExtensionsTest, NextAndBeforeStepCyclicallyInValueOrder) {
    EXPECT_EQ(Extensions::Next(ConveyerBeltDir::Left), ConveyerBeltDir::Top);
    EXPECT_EQ(Extensions::Next(ConveyerBeltDir::Bottom), ConveyerBeltDir::Left);
    EXPECT_EQ(Extensions::Before(ConveyerBeltDir::Left), ConveyerBeltDir::Bottom);
    EXPECT_EQ(Extensions::Before(ConveyerBeltDir::Right), ConveyerBeltDir::Top);
}
