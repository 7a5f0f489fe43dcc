/*
 * Answers the device questions from the browser's navigator object or, in native builds, from
 * uname and the list of network interfaces. Nothing is kept between calls. Reachability is judged
 * locally without sending anything, and a positive answer is always ReachableViaLocalAreaNetwork.
 */
#include "engine/platform/SystemDevice.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

bool SystemDevice::supportsVibration() const { return EM_ASM_INT({ return navigator.vibrate ? 1 : 0; }) != 0; }

NetworkReachability SystemDevice::internetReachability() const {
  bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::string SystemDevice::model() const { return "Browser"; }

#else

// Desktops have no vibration motor.
bool SystemDevice::supportsVibration() const { return false; }

NetworkReachability SystemDevice::internetReachability() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
    // getifaddrs may list an interface without an address, and reading its family would follow a
    // null pointer.
    if (!entry->ifa_addr) continue;
    int family = entry->ifa_addr->sa_family;
    unsigned flags = entry->ifa_flags;
    bool up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    reachable = up && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::string SystemDevice::model() const {
  utsname name{};
  if (uname(&name) != 0) return "Desktop";
  // Gives the system name and machine type, such as Linux x86_64.
  return std::string(name.sysname) + " " + name.machine;
}

#endif

}  // namespace engine
