#include <gtest/gtest.h>

#include "app/TrayIcon.h"

// A runtime platform record: its first-version size is the one of the
// architecture this test was built for (88 bytes on x86, 104 on x64).
constexpr unsigned kFirstVersionSize = sizeof(void*) == 8 ? 104 : 88;

TEST(TrayIcon, RecordIsTheFirstVersionLayout) {
    HWND owner = reinterpret_cast<HWND>(0x1234);
    HICON icon = reinterpret_cast<HICON>(0x5678);
    NOTIFYICONDATAA nid = app::MakeTrayRecord(owner, icon, L"Ziduzuz v1.1.31");
    EXPECT_EQ(nid.cbSize, kFirstVersionSize);
    EXPECT_EQ(nid.hWnd, owner);
    EXPECT_EQ(nid.uID, 100u);
    EXPECT_EQ(nid.uFlags, 7u);
    EXPECT_EQ(nid.uCallbackMessage, 1025u);
    EXPECT_EQ(nid.hIcon, icon);
    EXPECT_STREQ(nid.szTip, "Ziduzuz v1.1.31");
    // The version-1 record ends right after the 64-byte tip.
    EXPECT_EQ(offsetof(NOTIFYICONDATAA, szTip) + 64, kFirstVersionSize);
    EXPECT_LT(kFirstVersionSize, sizeof(NOTIFYICONDATAA)) << "not the newest version of the record";
}

TEST(TrayIcon, LongTipIsCutTo63Bytes) {
    NOTIFYICONDATAA nid = app::MakeTrayRecord(nullptr, nullptr, std::wstring(100, L'x'));
    EXPECT_EQ(strlen(nid.szTip), 63u);
}
