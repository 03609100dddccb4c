// The quoting rule through the real profile functions, and position lists.
#include "PlacementFixture.h"
#include "placement/PlacementText.h"

using namespace placement_test;

// Each value goes out and back through the same store. The list holds the cases where dropping one
// outer pair of quotes on read would change the value: double or single quotes at both ends,
// mismatched ends, a lone quote, two single quotes and the empty string.
TEST_F(PlacementFixture, QuotedValuesSurviveTheProfileFunctions) {
    auto* form = MakeForm();
    for (const std::wstring value : {L"\"both\"", L"'single'", L"\"mixed'", L"plain", L"\"", L"''", L""}) {
        form->Placement->WriteStoreString(L"Key", value);
        EXPECT_EQ(form->Placement->ReadStoreString(L"Key", L"<none>"), value) << value;
    }
    form->Placement->WriteStoreString(L"Key", L"\"a b\"");
    // The file holds the written value inside one extra pair of quotes, so "a b" with its quotes
    // is stored as ""a b"". The read drops that outer pair and gives back the original.
    EXPECT_NE(ReadAllBytes(iniPath).find("Key=\"\"a b\"\"\r\n"), std::string::npos);
}

TEST(PositionList, SplitsAtRunsOfCommasAndBlanks) {
    struct Case {
        std::wstring text;
        std::array<int, 4> values;
    } cases[] = {
        {L"1,2,3,4", {1, 2, 3, 4}}, {L" -1 ,, 2  3,4,5", {-1, 2, 3, 4}},
        {L"7,x,9", {7, 0, 9, 0}},   {L"2147483648,-2147483648,+5,", {0, -2147483648, 5, 0}},
        {L"", {0, 0, 0, 0}},
    };
    // Each run of commas and blanks splits once, and only the first four fields count, so the 5 is
    // dropped. A field that does not parse, such as x, an empty field after a trailing comma, or
    // 2147483648, which is past the int range, gives 0. A leading + is accepted.
    for (const Case& c : cases) EXPECT_EQ(placement::ParsePositionList(c.text), c.values) << c.text;
    EXPECT_EQ(placement::FormatPositionList({-8, -8, 100, 200}), L"-8,-8,100,200");
}
