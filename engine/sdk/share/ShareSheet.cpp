/*
 * Logs each share request's text and file and keeps a full copy in one static list; the reference
 * from requests() also shows later shares and clears.
 */
#include "engine/sdk/share/ShareSheet.h"

#include "engine/core/Log.h"

namespace engine::sdk {

namespace {
std::vector<ShareRequest>& Recorded() {
    static std::vector<ShareRequest> list;
    return list;
}
}  // namespace

void ShareSheet::Share(const ShareRequest& request) {
    Log::Info("ShareSheet: text '" + request.text + "'" + (request.file.empty() ? "" : ", file '" + request.file + "'"));
    Recorded().push_back(request);
}

const std::vector<ShareRequest>& ShareSheet::requests() { return Recorded(); }

void ShareSheet::ClearForTests() { Recorded().clear(); }

}  // namespace engine::sdk
