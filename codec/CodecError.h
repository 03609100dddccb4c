#pragma once
// The one error type of the codecs: a damaged, truncated or unsupported
// picture or stream. The text says what is wrong without naming the format
// (for JPEG it is libjpeg's own message); each caller puts it into its own
// error type behind its own prefix.
#include <stdexcept>
#include <string>

namespace zz::codec {

class ECodecError : public std::runtime_error {
public:
    explicit ECodecError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zz::codec
