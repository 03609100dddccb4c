#pragma once
// The exception family of the program. The application's central handler
// shows `Message()` and the program runs on.
#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::exception {
public:
    explicit Exception(std::wstring message) : message_(std::move(message)) {}
    const std::wstring& Message() const { return message_; }
    const char* what() const noexcept override { return "platform::Exception"; }

private:
    std::wstring message_;
};

// A text that is not the number a setting needs.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A settings or placement file that the platform refused to write.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace platform
