#pragma once
// The skin the skin benchmarks run on: a manager holding the built-in
// package as its one internal skin, and the player's own pictures for the
// image lists. The target passes the package's path (ZZ_SKIN_PACKAGE) and,
// for the pictures, the resources folder (ZZ_RESOURCES_DIR).
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "skin/manager/sSkinManager.h"
#ifdef ZZ_RESOURCES_DIR
#include "skin/imagelist/acAlphaImageList.h"
#endif

namespace bench {

inline std::unique_ptr<zz::skin::TsSkinManager> InternalSkin() {
    using namespace zz::skin;
    TsSkinManager::SetMessageSink([](const std::wstring&, UINT) {});
    auto manager = std::make_unique<TsSkinManager>(nullptr);
    std::ifstream in(ZZ_SKIN_PACKAGE, std::ios::binary);
    TsStoredSkin& skin = manager->InternalSkins().Add();
    skin.Name = L"Tideglaze (internal)";
    skin.Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    manager->SetSkinName(L"Tideglaze (internal)");
    return manager;
}

#ifdef ZZ_RESOURCES_DIR
// The player's 13 pictures, as its main window gives them to its list.
inline void LoadPlayerItems(zz::skin::TsAlphaImageList& list) {
    using namespace zz::skin;
    const char* files[] = {"00-open.ico",     "01-play.ico",       "02-pause.ico",    "03-resume.ico", "04-stop.png",
                           "05-previous.ico", "06-next.ico",       "07-snapshot.ico", "08-player.ico", "09-add.ico",
                           "10-remove.ico",   "11-remove-all.ico", "12-exit.ico"};
    std::vector<TsImgListItem> items;
    for (const char* name : files) {
        std::ifstream in(std::string(ZZ_RESOURCES_DIR) + "/icons/" + name, std::ios::binary);
        TsImgListItem& item = items.emplace_back();
        item.ImageFormat = std::string(name).ends_with(".png") ? TsImageFormat::ifPNG : TsImageFormat::ifICO;
        item.ImgData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    list.SetItems(std::move(items));
}
#endif

}  // namespace bench
