#pragma once

namespace velmora {

/// A hook for registering services up front; the scene controller registers them itself instead.
class ServiceInstaller {
public:
    static void InstallServices();
};

}  // namespace velmora
