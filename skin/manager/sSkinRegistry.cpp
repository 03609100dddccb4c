/*
 * Keeps two process-wide lists, adopted forms and hooked dialog windows, each held in a
 * function-local static vector that is built on first use. Adding and removing go through shared
 * templates, and lookups scan the list in order. Forms and Dialogs return copies, so a caller can
 * walk them while entries are being added or removed.
 */
#include "skin/manager/sSkinRegistry.h"

#include <algorithm>

namespace zz::skin {
namespace {

std::vector<ui::TForm*>& RegisteredForms() {
    static std::vector<ui::TForm*> forms;
    return forms;
}

std::vector<HWND>& HookedDialogs() {
    static std::vector<HWND> dialogs;
    return dialogs;
}

template <typename T>
void AddOnce(std::vector<T>& list, T item) {
    // Null items and items already in the list are ignored, so adding the same form twice leaves
    // one entry.
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <typename T>
void Remove(std::vector<T>& list, T item) {
    // Erases every equal entry; removing an item that is not present changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void TsSkinRegistry::AddForm(ui::TForm* form) { AddOnce(RegisteredForms(), form); }

void TsSkinRegistry::RemoveForm(ui::TForm* form) { Remove(RegisteredForms(), form); }

bool TsSkinRegistry::HasForm(const ui::TForm* form) {
    const auto& forms = RegisteredForms();
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// Returned by value, so later changes to the registry do not touch the caller's vector.
std::vector<ui::TForm*> TsSkinRegistry::Forms() { return RegisteredForms(); }

void TsSkinRegistry::AddDialog(HWND dialog) { AddOnce(HookedDialogs(), dialog); }

void TsSkinRegistry::RemoveDialog(HWND dialog) { Remove(HookedDialogs(), dialog); }

bool TsSkinRegistry::HasDialog(HWND dialog) {
    const auto& dialogs = HookedDialogs();
    return std::find(dialogs.begin(), dialogs.end(), dialog) != dialogs.end();
}

std::vector<HWND> TsSkinRegistry::Dialogs() { return HookedDialogs(); }

}  // namespace zz::skin
