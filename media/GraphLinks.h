#pragma once
// How media components link to a graph component without owning it: a
// provider puts one filter into the graph, an observer follows its events and
// control notices. The graph holds these as borrowed references; a component
// unlinks itself before it is destroyed.
#include "media/DirectShowApi.h"

#include <string>

#include "platform/ComPtr.h"

namespace media {

enum class TFilterStage {
    fsBeforeAdd = 0,     // create the filter object now
    fsAfterAdd = 1,      // the filter is in the graph: configure it
    fsBeforeRemove = 2,  // about to leave the graph: stop and disconnect it
    fsAfterRemove = 3,   // has left the graph: drop every reference to it
};

enum class TGraphControl {
    gcRun = 0,
    gcPause = 1,
    gcStop = 2,
    gcRendering = 3,
    gcRendered = 4,
    // 5 and 6 are reserved and never sent.
    gcActive = 7,
};

class IFilterProvider {
public:
    virtual platform::ComPtr<IBaseFilter> ProvidedFilter() = 0;
    virtual std::wstring ProviderName() = 0;
    virtual void FilterStage(TFilterStage stage, int param) = 0;

protected:
    ~IFilterProvider() = default;
};

class IGraphObserver {
public:
    // One event exactly as fetched from the graph's queue.
    virtual void ObserveGraphEvent(long event, LONG_PTR param1, LONG_PTR param2) = 0;
    virtual void ObserveControl(TGraphControl code, int param) = 0;

protected:
    ~IGraphObserver() = default;
};

}  // namespace media
