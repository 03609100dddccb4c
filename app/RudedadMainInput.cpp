// Keys, the list's mouse and keys, and the one table that binds buttons and
// menu items to the commands.
#include "app/RudedadMain.h"
#include "media/DSTrackBar.h"

namespace app {

using namespace ui;

void TRudedadMainForm::WireCommands() {
    struct Binding {
        TNotifyEvent handler;
        std::vector<TNotifyEvent*> triggers;
    };
    auto call = [this](void (TRudedadMainForm::*handler)(TComponent*)) {
        return [this, handler](TComponent* sender) { (this->*handler)(sender); };
    };
    const Binding bindings[] = {
        {call(&TRudedadMainForm::sButton1Click), {&sButton1->OnClick, &N6->OnClick}},
        {call(&TRudedadMainForm::sButton2Click), {&sButton2->OnClick, &N7->OnClick, &N1->OnClick}},
        {call(&TRudedadMainForm::sButton3Click), {&sButton3->OnClick, &N8->OnClick}},
        {call(&TRudedadMainForm::sButton4Click), {&sButton4->OnClick, &N9->OnClick}},
        {call(&TRudedadMainForm::sButton5Click), {&sButton5->OnClick, &N10->OnClick}},
        {call(&TRudedadMainForm::sButton6Click), {&sButton6->OnClick, &N11->OnClick}},
        {call(&TRudedadMainForm::sButton7Click), {&sButton7->OnClick, &N12->OnClick}},
        {[this](TComponent*) { OpenFiles(false); }, {&N2->OnClick}},
        {[this](TComponent*) { RemoveEntries(false); }, {&N3->OnClick}},
        {[this](TComponent*) { RemoveEntries(true); }, {&N4->OnClick}},
    };
    for (const Binding& b : bindings)
        for (TNotifyEvent* trigger : b.triggers) *trigger = b.handler;

    OnKeyUp = [this](TComponent* s, WORD& key, TShiftState shift) { FormKeyUp(s, key, shift); };
    ListBox->OnKeyPress = [this](TComponent* s, wchar_t& key) { ListBoxKeyPress(s, key); };
    ListBox->OnDblClick = [this](TComponent* s) { ListBoxDblClick(s); };
    Prograss->SetOnTimer([this](TComponent* s, DWORD current, DWORD stop) { PrograssTimer(s, current, stop); });
}

void TRudedadMainForm::FormKeyUp(TComponent*, WORD& key, TShiftState shift) {
    switch (key) {
    case VK_F1: sButton1Click(sButton1); break;
    case VK_F2: sButton2Click(sButton2); break;
    case VK_F3: sButton3Click(sButton3); break;
    case VK_F4: sButton4Click(sButton4); break;
    case VK_F5: sButton5Click(sButton5); break;
    case VK_F6: sButton6Click(sButton6); break;
    case VK_F7: sButton7Click(sButton7); break;
    case VK_INSERT:
        OpenFiles(false);
        ListBox->SetFocus();
        break;
    case VK_DELETE:
        RemoveEntries(shift.OnlyCtrl());
        ListBox->SetFocus();
        break;
    default:
        return;
    }
    key = 0;
}

void TRudedadMainForm::ListBoxKeyPress(TComponent*, wchar_t& key) {
    if (key != 13) return;
    key = 0;
    sButton2Click(sButton2);
}

void TRudedadMainForm::ListBoxDblClick(TComponent*) { sButton2Click(sButton2); }

}  // namespace app
