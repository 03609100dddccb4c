#include <gtest/gtest.h>

#include "app/MainLayoutTable.h"

// The client area as laid out, worked by hand from the rows on the form:
// the main panel (357 wide) and the list (200) side by side, 242 high, with
// the bottom strip's 24 below them.
TEST(MainLayout, ClientSizeIsTheSumOfTheFormsRows) {
    EXPECT_EQ(app::MainClientSize(), (app::TClientSize{357 + 200, 242 + 24}));
}
