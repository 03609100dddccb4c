#pragma once
// The player's start-up in phases, for the start-up benchmark. When the
// environment names a file in ZZ_STARTUP_PHASES, every mark records the end
// of a phase and the list is written to that file when the player ends;
// otherwise a mark is one test of a flag. The last phase, from the message
// loop to the first painted window, is what the benchmark sees beyond the
// sum of these.
namespace app::startup {

inline constexpr const wchar_t* kPhasesVariable = L"ZZ_STARTUP_PHASES";

// Reads the variable and records the runtime's start, from the creation of
// the process to this call. Called first thing in the entry routine.
void Begin();
// Ends the phase running since the previous mark.
void Mark(const wchar_t* phase);
// Writes "phase<TAB>milliseconds" lines, one per phase, in start-up order.
void WriteReport();

}  // namespace app::startup
