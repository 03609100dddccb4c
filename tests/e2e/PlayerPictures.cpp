/*
 * Reads files of the source tree, named relative to ZZ_SOURCE_DIR, and turns them into what the
 * offline twins paint with: the skin package handed to a test manager, and the menu and button
 * pictures loaded into an image list in a fixed order, so that a picture's index is its position
 * in the files array.
 */
#include "PlayerPictures.h"

#include "TestSkinManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace e2e {

std::vector<std::uint8_t> SourceFile(const std::wstring& relative) {
    // A missing or unreadable file leaves the stream failed, so the result is an empty vector
    // rather than an error.
    std::ifstream in(std::filesystem::path(ZZ_SOURCE_DIR) / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<zz::skin::TsSkinManager> TwinManager() {
    const std::vector<std::uint8_t> package = SourceFile(L"resources/skin/Tideglaze.kvz");
    return zz::skin::test::ManagerWith(zz::skin::TacBytes(package.begin(), package.end()));
}

void LoadPlayerPictures(zz::skin::TsAlphaImageList& list) {
    using namespace zz::skin;
    const wchar_t* files[] = {L"00-open.ico",   L"01-play.ico",     L"02-pause.ico",  L"03-resume.ico",
                              L"04-stop.png",   L"05-previous.ico", L"06-next.ico",   L"07-snapshot.ico",
                              L"08-player.ico", L"09-add.ico",      L"10-remove.ico", L"11-remove-all.ico",
                              L"12-exit.ico"};
    list.SetSize(16, 16);
    std::vector<TsImgListItem> items;
    for (const wchar_t* file : files) {
        TsImgListItem item;
        item.ImgData = SourceFile(std::wstring(L"resources/icons/") + file);
        // Only a name ending in ".png" is loaded as PNG; every other name is loaded as ICO.
        item.ImageFormat = std::wstring(file).ends_with(L".png") ? TsImageFormat::ifPNG : TsImageFormat::ifICO;
        items.push_back(std::move(item));
    }
    list.SetItems(std::move(items));
}

}  // namespace e2e
