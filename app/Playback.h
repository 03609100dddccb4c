#pragma once
// The narrow view of the media layer the player's controller works through:
// open a file, run, pause and stop it, read its length and position, set its
// volume and balance. The player implements it over the filter graph, tests
// over a fake; neither side needs the other's headers.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

enum class TOpenResult {
    Opened,
    // The platform never finished opening the file and the graph gave up on
    // it: nothing can play.
    GaveUp,
};

class IPlayback {
public:
    virtual ~IPlayback() = default;
    // Builds anew for the file. Raises the media engine's error when the
    // platform refuses the file; what was built so far stays until Close.
    virtual TOpenResult Open(const std::wstring& path) = 0;
    // Each does nothing while nothing is open, and raises the media engine's
    // error when the platform refuses.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Stops and rewinds the progress; the opened file stays.
    virtual void Stop() = 0;
    // Stops and tears down what Open built.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // In 100-ns units; empty while nothing is open.
    virtual std::optional<std::int64_t> Length() = 0;
    virtual std::optional<std::int64_t> Position() = 0;
    // In the graph's linear units, volume 0 (silent) to 10000 (full) and
    // balance -10000 to 10000; kept for every file opened later.
    virtual void SetVolume(int volume) = 0;
    virtual void SetBalance(int balance) = 0;
};

}  // namespace app
