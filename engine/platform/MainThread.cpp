#include "engine/platform/MainThread.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {
// Set during static initialisation, which runs on the program's first thread.
std::atomic<std::thread::id> g_main{std::this_thread::get_id()};
}  // namespace

void MainThread::Mark() { g_main = std::this_thread::get_id(); }

bool MainThread::IsCurrent() { return g_main.load() == std::this_thread::get_id(); }

}  // namespace engine
