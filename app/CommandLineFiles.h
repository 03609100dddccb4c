#pragma once
// The files a start of the player was given on its command line: what
// Explorer passes for "Open with", a double-click on an associated file or
// files dropped on the exe's icon.
#include <string>
#include <vector>

namespace app {

// The arguments after the program's own name, split as Windows splits them
// (quotes, backslashes before quotes).
std::vector<std::wstring> CommandLineArguments(const wchar_t* commandLine);

// The arguments that name files: all but the skin engine's version switch
// "/acver" (in any case), which that engine reads itself.
std::vector<std::wstring> FileArguments(std::vector<std::wstring> arguments);

// Whether the name ends in an extension of a kind the player plays.
bool IsPlayableName(const std::wstring& name);

// A folder's playable files (not its subfolders'), in Explorer's name order:
// digits count as numbers ("2" before "10"), letters regardless of case.
std::vector<std::wstring> PlayableFilesIn(const std::wstring& folder);

// Every argument as a full path, resolved against the current folder (the
// caller's, which the process inherits); folders are replaced by their
// playable files. A path that does not exist stays: playing it shows the
// missing-file caption, as an entry of the list would.
std::vector<std::wstring> FilesFromArguments(const std::vector<std::wstring>& arguments);

}  // namespace app
