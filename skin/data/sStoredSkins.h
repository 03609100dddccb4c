#pragma once
// Skins stored inside the program. The player's items hold a complete
// package in Data; an item without package data carries its skin as
// collections of section records, image references and patterns instead.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skin/data/acPixelBuffer.h"
#include "skin/data/acSkinPack.h"
#include "skin/data/sMaskData.h"
#include "skin/data/sSectionData.h"

namespace zz::skin {

// A section record: every TsGeneralData property of the same name (colours
// as stored, unresolved; the gradient arrays are parsed from their data at
// load time), with the caption and outline colours as text.
struct TsSkinGeneral {
    TsGeneralData Values;
    std::string FontColor;  // "caption;left;top;right;bottom"
    std::string HotFontColor;
};

// An image reference; the image is cut from the master bitmap unless it
// has one of its own.
struct TsSkinImage {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::shared_ptr<TacPixelBuffer> Image;
    std::string SectionName;
    std::string PropertyName;
    int ImageCount = 0;  // 0 means three states with a mask row
    int MaskType = 0;
    int BorderWidth = 0;
    int StretchMode = 0;  // becomes the mask's DrawMode
    TacImgType ImgType = TacImgType::itisaBorder;
    int WL = 0, WT = 0, WR = 0, WB = 0;
};

struct TsSkinPattern {
    std::shared_ptr<TacPixelBuffer> Image;
    std::string SectionName;
    std::string PropertyName;
};

struct TsStoredSkin {
    std::wstring Name;
    TacBytes Data;  // a whole package, saved with the form byte for byte
    // Used only when Data is empty.
    std::vector<TsSkinGeneral> GeneralData;
    std::vector<TsSkinImage> Images;
    std::vector<TsSkinPattern> Patterns;
    TacPixelBuffer MasterBitmap;
    int32_t Shadow1Color = 0;
    int Shadow1Offset = 0;
    int Shadow1Blur = -1;
    int Shadow1Transparency = 0;
    int32_t BorderColor = 0xFF00FF;
    double Version = 0;
    std::wstring Author;
    std::wstring Description;
};

class TsStoredSkins {
public:
    // Index of the first item whose Name equals name exactly, or -1.
    int IndexOf(const std::wstring& name) const;
    int Count() const { return int(items_.size()); }
    TsStoredSkin& Items(int index) { return items_.at(size_t(index)); }
    const TsStoredSkin& Items(int index) const { return items_.at(size_t(index)); }
    TsStoredSkin& Add();
    void Clear() { items_.clear(); }

private:
    std::vector<TsStoredSkin> items_;
};

}  // namespace zz::skin
