/*
 * Records pin connections made and broken through a graph builder, and reverses them newest first.
 */
#include "media/ConnectionLog.h"

namespace media {

platform::ComPtr<IPin> ConnectedPeer(IPin* pin) {
    platform::ComPtr<IPin> peer;
    if (!pin || FAILED(pin->ConnectedTo(peer.put()))) return nullptr;
    return peer;
}

CLSID OwnerClass(IPin* pin) {
    CLSID id = GUID_NULL;
    PIN_INFO info{};
    // QueryPinInfo hands back the filter with a reference the caller must release. Any failure
    // leaves GUID_NULL.
    if (!pin || FAILED(pin->QueryPinInfo(&info)) || !info.pFilter) return id;
    info.pFilter->GetClassID(&id);
    info.pFilter->Release();
    return id;
}

HRESULT TConnectionLog::Connect(IPin* output, IPin* input) {
    if (!output || !input) return E_POINTER;
    const HRESULT hr = builder_->Connect(output, input);
    if (SUCCEEDED(hr))
        entries_.push_back({platform::ComPtr<IPin>(output), platform::ComPtr<IPin>(input), TChange::Made});
    return hr;
}

// Recorded whether or not the two pins were connected, so Undo will try to connect them again.
void TConnectionLog::Disconnect(IPin* output, IPin* input) {
    output->Disconnect();
    input->Disconnect();
    entries_.push_back({platform::ComPtr<IPin>(output), platform::ComPtr<IPin>(input), TChange::Broken});
}

void TConnectionLog::Undo() {
    // Newest first, so each change is undone against the graph state it left behind.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->Change == TChange::Broken) {
            builder_->Connect(entry->Output.get(), entry->Input.get());
            continue;
        }
        // The builder may have put a converter between the two; its own
        // ends are what the two pins are connected to now.
        for (IPin* pin : {entry->Output.get(), entry->Input.get()}) {
            if (auto peer = ConnectedPeer(pin)) peer->Disconnect();
            pin->Disconnect();
        }
    }
    entries_.clear();
}

}  // namespace media
