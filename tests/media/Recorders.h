/*
 * Writes every call a graph makes to a provider and an observer into one shared log, in call
 * order, so a test can check the whole sequence. The provider creates a video renderer when told
 * its filter is about to be added, and drops it after removal. The observer always logs control
 * notifications, but logs graph events only when built with withEvents. Both hold a reference to
 * the log, so the log must outlive them.
 */
#pragma once
// A provider and an observer that write down every call the graph makes, in
// one shared log, so a test can read the whole sequence.
#include <string>
#include <vector>

#include "media/FilterGraph.h"

using Log = std::vector<std::string>;

inline const char* StageName(media::TFilterStage s) {
    // Indexed by the enum's value, so this order must follow TFilterStage's values from zero.
    static const char* names[] = {"fsBeforeAdd", "fsAfterAdd", "fsBeforeRemove", "fsAfterRemove"};
    return names[static_cast<int>(s)];
}

inline std::string ControlName(media::TGraphControl c) {
    switch (c) {
    case media::TGraphControl::gcRun: return "gcRun";
    case media::TGraphControl::gcPause: return "gcPause";
    case media::TGraphControl::gcStop: return "gcStop";
    case media::TGraphControl::gcRendering: return "gcRendering";
    case media::TGraphControl::gcRendered: return "gcRendered";
    case media::TGraphControl::gcActive: return "gcActive";
    }
    // Reached for any value that no case above names.
    return "?";
}

// Contributes the classic video renderer, as the video window does.
class RecordingProvider : public media::IFilterProvider {
public:
    RecordingProvider(Log& log, std::wstring name) : log_(log), name_(std::move(name)) {}
    platform::ComPtr<IBaseFilter> ProvidedFilter() override {
        log_.push_back("provider filter");
        return filter_;
    }
    std::wstring ProviderName() override {
        log_.push_back("provider name");
        return name_;
    }
    void FilterStage(media::TFilterStage stage, int param) override {
        log_.push_back(std::string("provider ") + StageName(stage) + " " + std::to_string(param));
        // Created only at fsBeforeAdd and released at fsAfterRemove, so ProvidedFilter returns a
        // filter only between those two stages.
        if (stage == media::TFilterStage::fsBeforeAdd)
            CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, filter_.putVoid());
        if (stage == media::TFilterStage::fsAfterRemove) filter_ = nullptr;
    }
    IBaseFilter* Filter() const { return filter_.get(); }

private:
    Log& log_;
    std::wstring name_;
    platform::ComPtr<IBaseFilter> filter_;
};

class RecordingObserver : public media::IGraphObserver {
public:
    explicit RecordingObserver(Log& log, bool withEvents = false) : log_(log), withEvents_(withEvents) {}
    void ObserveGraphEvent(long event, LONG_PTR p1, LONG_PTR p2) override {
        // Every event code is kept here, whether or not it goes to the log.
        events.push_back(event);
        if (withEvents_) log_.push_back("observer event " + std::to_string(event));
    }
    void ObserveControl(media::TGraphControl code, int param) override {
        log_.push_back("observer " + ControlName(code) + " " + std::to_string(param));
    }
    std::vector<long> events;

private:
    Log& log_;
    bool withEvents_;
};

// Whether the graph holds a filter under this name.
inline bool GraphHasFilter(media::TFilterGraph& graph, const wchar_t* name) {
    auto filterGraph = graph.Query<IFilterGraph>(IID_IFilterGraph);
    if (!filterGraph) return false;
    platform::ComPtr<IBaseFilter> filter;
    // True only when the lookup succeeds and yields a filter; a graph without IFilterGraph counts
    // as holding none.
    return SUCCEEDED(filterGraph->FindFilterByName(name, filter.put())) && filter;
}
