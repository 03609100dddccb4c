#include <gtest/gtest.h>

#include "ui/AppServices.h"
#include "ui/Application.h"

// The animations ask whether the program is ending: only once the
// application took the request to end, and never without an application
// object.
TEST(AppServices, TerminatingOnlyAfterTheApplicationWasToldToEnd) {
    EXPECT_FALSE(ui::app_services::Terminating()) << "no application object";
    {
        ui::TApplication app;
        EXPECT_FALSE(ui::app_services::Terminating());
        app.Terminate();
        EXPECT_FALSE(ui::app_services::Terminating()) << "asked, the quit message not yet taken";
        app.ProcessMessages();
        EXPECT_TRUE(ui::app_services::Terminating());
    }
    EXPECT_FALSE(ui::app_services::Terminating()) << "the application object is gone";
}
