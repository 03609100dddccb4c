/*
 * Opens media files through the built-in decoding core and adds the resulting source filter to a
 * DirectShow graph, rendering its pins there.
 */
#include "media/BuiltInSource.h"

#include "media/SourceFilter.h"
#include "media/SourcePin.h"

namespace media {

namespace {

// Converts in two calls: the first only measures the UTF-8 length, the second fills a string of
// exactly that size. Empty text gives an empty string.
std::string Utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

TDecoderOpener DefaultDecoderOpener() {
    return [](const std::wstring& path, int timeoutMs, std::string& error) {
        return zz::decode::TMediaDecoder::Open(Utf8(path), timeoutMs, error);
    };
}

// Counts the pins that render. With 3 pins of which 2 render the result is VFW_S_PARTIAL_RENDER.
// With none, the filter is removed again so no unrendered source stays in the graph.
HRESULT RenderBuiltIn(IGraphBuilder* graph, std::unique_ptr<zz::decode::TMediaDecoder> decoder) {
    platform::ComPtr<TSourceFilter> filter = TSourceFilter::Create(std::move(decoder));
    if (!filter) return E_POINTER;
    IBaseFilter* base = static_cast<IBaseFilter*>(filter.get());
    HRESULT hr = graph->AddFilter(base, L"Ziduzuz Source");
    if (FAILED(hr)) return hr;
    int rendered = 0;
    const int pins = filter->PinCount();
    for (int i = 0; i < pins; ++i) {
        if (SUCCEEDED(graph->Render(filter->PinAt(i)))) ++rendered;
    }
    if (rendered == 0) {
        graph->RemoveFilter(base);
        return VFW_E_CANNOT_RENDER;
    }
    return rendered == pins ? S_OK : VFW_S_PARTIAL_RENDER;
}

}  // namespace media
