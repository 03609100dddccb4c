#pragma once
// The one error type of the skin data layer. Every failure caused by a bad
// package, options text or image ends up here, so the skin manager can show
// the text and keep the previous skin.
#include <stdexcept>
#include <string>

namespace zz::skin {

class ESkinError : public std::runtime_error {
public:
    explicit ESkinError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zz::skin
