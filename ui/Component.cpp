/*
 * Implements ownership and removal notices between components. A component joins its owner's list
 * at construction. When destroyed it first notifies every component linked to it by
 * FreeNotification, then deletes the components it owns, then leaves its owner. The owner then
 * notifies itself and the remaining owned components. Free notifications are recorded on both
 * sides, so whichever component goes first clears the other's reference.
 */
#include "ui/Component.h"

#include <algorithm>

namespace ui {

// A component created under a loading owner starts loading too, so the owner's EndLoading reaches
// it.
TComponent::TComponent(TComponent* owner) : loading_(owner && owner->IsLoading()) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    destroying_ = true;
    NotifyRemoval();
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::wstring& name) const {
    for (TComponent* c : components_)
        if (_wcsicmp(c->name_.c_str(), name.c_str()) == 0) return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), other) == freeNotifies_.end())
        freeNotifies_.push_back(other);
    if (std::find(other->freeNotifies_.begin(), other->freeNotifies_.end(), this) == other->freeNotifies_.end())
        other->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    std::erase(freeNotifies_, other);
    if (other) std::erase(other->freeNotifies_, this);
}

void TComponent::EndLoading() {
    if (!loading_) return;
    loading_ = false;
    // Owned components finish first, so this component's Loaded sees them all out of the layout
    // phase.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->EndLoading();
    Loaded();
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == TOperation::opRemove) std::erase(freeNotifies_, component);
}

void TComponent::DestroyComponents() {
    destroying_ = true;
    while (!components_.empty()) {
        // Taken from the back, so components are destroyed newest first.
        TComponent* last = components_.back();
        delete last;  // removes itself from components_
    }
}

void TComponent::InsertComponent(TComponent* component) {
    component->owner_ = this;
    components_.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    std::erase(components_, component);
    component->owner_ = nullptr;
    Notification(component, TOperation::opRemove);
    // Iterates over a copy, since a sibling's Notification may change components_.
    for (TComponent* sibling : std::vector<TComponent*>(components_))
        sibling->Notification(component, TOperation::opRemove);
}

void TComponent::NotifyRemoval() {
    std::vector<TComponent*> watchers;
    // Swapping empties the list first, so a watcher calling RemoveFreeNotification from its
    // Notification finds nothing left to erase.
    watchers.swap(freeNotifies_);
    for (TComponent* w : watchers) {
        std::erase(w->freeNotifies_, this);
        w->Notification(this, TOperation::opRemove);
    }
}

}  // namespace ui
