#pragma once
// The publisher's services (analytics, ads) set up once at start. On the
// desktop there is nothing to connect to, so setup only announces itself.
namespace engine {

class PublisherServices {
 public:
  // Logs "Publisher services initialised" the first time; later calls do
  // nothing, so every scene that asks for the services can call it.
  static void Initialize();
  static bool initialized();
  // Not initialised again (a new test).
  static void Reset();
};

}  // namespace engine
