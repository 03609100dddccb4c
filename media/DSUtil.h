#pragma once
// The small shared layer under the media components: the exception through
// which failed platform results travel, running-object-table registration,
// time conversion and the filter and pin snapshots.
#include "media/DirectShowApi.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/ComPtr.h"

namespace media {

// A failed platform result; the message names the platform's text and code.
class EDirectShowException : public platform::Exception {
public:
    EDirectShowException(std::wstring message, HRESULT resultCode)
        : platform::Exception(std::move(message)), resultCode_(resultCode) {}
    HRESULT ResultCode() const { return resultCode_; }

private:
    HRESULT resultCode_;
};

// A broken programming assumption (the component cannot work at all).
class EAssertionFailed : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// The window system ran out of timers.
class EOutOfResources : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// Success codes come back unchanged; failure codes raise
// EDirectShowException with the text of MediaErrorText and the code.
HRESULT CheckMediaResult(HRESULT hr);
std::wstring MediaErrorText(HRESULT hr);

// "FilterGraph %p pid %x": how graph-inspection tools find a running graph.
std::wstring RotItemName(const void* graph, DWORD processId);
HRESULT RegisterGraphInROT(IUnknown* graph, DWORD& cookie);
HRESULT RevokeGraphFromROT(DWORD cookie);

// 100-nanosecond units to milliseconds, truncating.
inline std::int64_t ReferenceTimeToMs(std::int64_t t) { return t / 10000; }

// The filters of a graph as they were when the list was made.
class TFilterList {
public:
    explicit TFilterList(IFilterGraph* graph);
    int Count() const { return static_cast<int>(items_.size()); }
    IBaseFilter* Items(int index) const { return items_.at(index).get(); }
    IFilterGraph* Graph() const { return graph_.get(); }

private:
    platform::ComPtr<IFilterGraph> graph_;
    std::vector<platform::ComPtr<IBaseFilter>> items_;
};

// The pins of a filter; refresh after connecting or disconnecting, because
// some filters add or remove pins as they are connected.
class TPinList {
public:
    explicit TPinList(IBaseFilter* filter);
    void Refresh();
    int Count() const { return static_cast<int>(items_.size()); }
    IPin* Items(int index) const { return items_.at(index).get(); }
    IBaseFilter* Filter() const { return filter_.get(); }

private:
    platform::ComPtr<IBaseFilter> filter_;
    std::vector<platform::ComPtr<IPin>> items_;
};

}  // namespace media
