#pragma once
// Components: named parts of a form with an owner that destroys them, and
// removal notices so that linked components drop their references in time.
#include <functional>
#include <string>
#include <vector>

namespace ui {

class TComponent;
using TNotifyEvent = std::function<void(TComponent* sender)>;

enum class TOperation { opInsert, opRemove };

class TComponent {
public:
    // The owner, when given, takes ownership: it deletes this component
    // before itself.
    explicit TComponent(TComponent* owner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent();

    TComponent* Owner() const { return owner_; }
    const std::wstring& Name() const { return name_; }
    void SetName(std::wstring name) { name_ = std::move(name); }
    const std::vector<TComponent*>& Components() const { return components_; }
    TComponent* FindComponent(const std::wstring& name) const;

    // `other` is told through Notification(this, opRemove) when this
    // component goes, whoever owns either of them.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    // Layout state: properties are being assigned and events are not raised.
    bool IsLoading() const { return loading_; }
    bool IsDestroying() const { return destroying_; }
    // Ends the layout phase of this component and everything it owns.
    void EndLoading();

    int Tag = 0;

protected:
    virtual void Notification(TComponent* component, TOperation operation);
    // Runs once after the owner's layout has been assigned.
    virtual void Loaded() {}
    // Deletes the owned components now; derived destructors call it first so
    // that owned parts never see a half-destroyed owner.
    void DestroyComponents();
    void MarkDestroying() { destroying_ = true; }
    // Starts a layout phase (a form assigning its own layout).
    void BeginLoading() { loading_ = true; }

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void NotifyRemoval();

    TComponent* owner_ = nullptr;
    std::wstring name_;
    std::vector<TComponent*> components_;    // owned
    std::vector<TComponent*> freeNotifies_;  // borrowed, mutual
    bool loading_ = false;
    bool destroying_ = false;
};

}  // namespace ui
