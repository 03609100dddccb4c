#pragma once
// The platform's open and save dialogs with a picture preview pane at the
// right: a BMP or JPEG file under the selection is shown scaled into it.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Component.h"

namespace ui {

struct TOpenOptions {
    bool hideReadOnly = false;
    bool allowMultiSelect = false;
    bool pathMustExist = false;
    bool fileMustExist = false;
    bool enableSizing = false;
    bool overwritePrompt = false;
};

class TPictureDialog : public TComponent {
public:
    using TComponent::TComponent;

    std::wstring Title;
    // Pairs of shown text and patterns, as "Text|*.a;*.b|Text|*.c".
    std::wstring Filter;
    int FilterIndex = 1;  // counted from 1
    std::wstring InitialDir;
    std::wstring DefaultExt;
    TOpenOptions Options;

    // The chosen file (the first of several) and every chosen file.
    std::wstring FileName;
    std::vector<std::wstring> Files;

    // Runs the dialog modally over `owner`; false when cancelled.
    bool Execute(HWND owner);

protected:
    virtual bool ForSaving() const = 0;
};

class TOpenPictureDialog : public TPictureDialog {
public:
    using TPictureDialog::TPictureDialog;

protected:
    bool ForSaving() const override { return false; }
};

class TSavePictureDialog : public TPictureDialog {
public:
    using TPictureDialog::TPictureDialog;

protected:
    bool ForSaving() const override { return true; }
};

// The platform's result of a multiple selection: the folder, then the names
// (or one full path alone), separated by zeros.
std::vector<std::wstring> SplitSelection(const wchar_t* buffer);

}  // namespace ui
