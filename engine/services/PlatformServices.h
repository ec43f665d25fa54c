#pragma once
// The phone platform as the game sees it: which platform's records to read, the store page
// and web links, and network reachability. No call here opens a connection; links are only
// logged unless the "openUrls" service setting is on, and then only http and https
// addresses go to the desktop's browser through SDL_OpenURL.
#include <string>
#include <string_view>

namespace engine {

class ServiceSettings;

class PlatformServices {
public:
    // The phone platform whose records the game reads: always "Android".
    static const char* PlatformName() { return "Android"; }
    static bool IsAndroid() { return true; }
    static bool IsIPhone() { return false; }

    // Logs the store page address from the settings (and opens it when allowed).
    // Returns true when the address was handed on (logged, or logged and opened).
    static bool OpenStorePage();
    static bool OpenUrl(std::string_view url);

    // Reachability starts from the "networkReachable" setting and can be changed at run time.
    static bool IsNetworkReachable();
    static void SetNetworkReachable(bool reachable);

    // Engine side
    static void Reset(const ServiceSettings& settings);
};

}  // namespace engine
