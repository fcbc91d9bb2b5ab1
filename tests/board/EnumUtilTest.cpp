/*
 * Checks that the enum helper returns values in declaration order, comparing the whole list for a
 * small enum and only the size and both ends for a large one.
 */
#include "board/EnumUtil.h"
#include "stages/ConveyerBeltDir.h"
#include "stages/PanelType.h"

#include <gtest/gtest.h>

TEST(EnumUtil, GetValuesListsEveryValueInDeclaredOrder) {
    EXPECT_EQ(EnumUtil::GetValues<ConveyerBeltDir>(),
              (std::vector<ConveyerBeltDir>{ConveyerBeltDir::Left, ConveyerBeltDir::Top, ConveyerBeltDir::Right,
                                            ConveyerBeltDir::Bottom}));
    const auto panels = EnumUtil::GetValues<PanelType>();
    ASSERT_EQ(panels.size(), EnumEntries<PanelType>().size());
    EXPECT_EQ(panels.front(), PanelType::JellyBearStart);
    EXPECT_EQ(panels.back(), PanelType::Default_Empty);
}
