#pragma once
// The player's own way into a file: the decoding core behind the built-in
// source filter, tried before the platform's parsers.
#include "media/DirectShowApi.h"

#include <functional>
#include <memory>
#include <string>

#include "media/decode/MediaDecoder.h"

namespace media {

// Opens a file for the built-in source filter within a time limit; null (and
// a reason) when the core cannot play it.
using TDecoderOpener = std::function<std::unique_ptr<zz::decode::TMediaDecoder>(const std::wstring& path, int timeoutMs,
                                                                                std::string& error)>;

// The decoding core the program carries.
TDecoderOpener DefaultDecoderOpener();

// Adds a source filter over the decoder to the graph and renders each of its
// pins with the filters already there first. S_OK when every pin is rendered,
// VFW_S_PARTIAL_RENDER when some are; a failure (the filter taken out again)
// when none is.
HRESULT RenderBuiltIn(IGraphBuilder* graph, std::unique_ptr<zz::decode::TMediaDecoder> decoder);

}  // namespace media
