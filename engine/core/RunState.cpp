#include "engine/core/RunState.h"

#include <cstddef>
#include <vector>

namespace engine {

namespace {
struct Listed {
    void* part;
    void (*renew)(void*);
};

// Never destroyed: parts made during static destruction, or an engine ended then, still find the list.
std::vector<Listed>& parts() {
    static auto* list = new std::vector<Listed>();
    return *list;
}
}  // namespace

void RunState::List(void* part, void (*renew)(void*)) { parts().push_back({part, renew}); }

void RunState::Reset() {
    // By index: a destructor run by a renewal may make a part, which is appended and starts fresh anyway.
    for (std::size_t i = parts().size(); i-- > 0;) parts()[i].renew(parts()[i].part);
}

}  // namespace engine
