/*
 * Logs each review request and counts it in one static, which openCount() reads and
 * ClearForTests() sets back to zero.
 */
#include "engine/sdk/share/ReviewPrompt.h"

#include "engine/core/Log.h"

namespace engine::sdk {

namespace {
int& Count() {
    static int count = 0;
    return count;
}
}  // namespace

void ReviewPrompt::Open() {
    Log::Info("ReviewPrompt: the store's review prompt was requested.");
    ++Count();
}

int ReviewPrompt::openCount() { return Count(); }

void ReviewPrompt::ClearForTests() { Count() = 0; }

}  // namespace engine::sdk
