#pragma once
// What the fuzz targets share: the shipped assets as the content root, a
// folder of the process's own for the files an input becomes, a world to
// load into and a silent log (a target's errors are expected, not news).
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process; every target calls it first.
void Setup();
// The process's own folder (in /dev/shm where it exists; removed at exit).
const std::string& Folder();
// Writes the input as `name` in Folder() (parent folders made); returns the full path.
std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size);
// Removes everything in Folder(), so one input's files never meet the next one's.
void ClearFolder();
// The input as text.
std::string Text(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
