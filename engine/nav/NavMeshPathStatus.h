#pragma once
namespace engine {

// How far a planned path goes: to the destination, only toward it (the
// destination is on ground that cannot be reached), or nowhere.
enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

}  // namespace engine
