#pragma once
// The connections one re-routing of a graph made and broke, in order, so
// that a failure half-way can put the graph back as it was.
#include "media/DirectShowApi.h"

#include <vector>

#include "platform/ComPtr.h"

namespace media {

class TConnectionLog {
public:
    explicit TConnectionLog(IGraphBuilder* builder) : builder_(builder) {}

    // Connects through the graph builder; recorded only when it succeeds.
    HRESULT Connect(IPin* output, IPin* input);
    // Breaks the connection at both ends and records it.
    void Disconnect(IPin* output, IPin* input);
    // Replays the record backwards: what was made is broken, what was broken
    // is made again. The record is empty afterwards.
    void Undo();
    bool Empty() const { return entries_.empty(); }

private:
    enum class TChange { Made, Broken };
    struct TEntry {
        platform::ComPtr<IPin> Output;
        platform::ComPtr<IPin> Input;
        TChange Change;
    };

    platform::ComPtr<IGraphBuilder> builder_;
    std::vector<TEntry> entries_;
};

// The pin a pin is connected to, or none.
platform::ComPtr<IPin> ConnectedPeer(IPin* pin);
// The class of the filter a pin belongs to (GUID_NULL when unknown).
CLSID OwnerClass(IPin* pin);

}  // namespace media
