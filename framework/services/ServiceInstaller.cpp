/*
 * InstallServices has an empty body, so calling it changes nothing.
 */
#include "framework/services/ServiceInstaller.h"

namespace velmora {

void ServiceInstaller::InstallServices() {}

}  // namespace velmora
