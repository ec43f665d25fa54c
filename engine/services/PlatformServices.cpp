/*
 * Decides what happens to web links and says whether the network counts as reachable, from
 * settings held in one static state. Reset copies them from ServiceSettings, and
 * SetNetworkReachable may change reachability afterwards. A store page request goes through
 * OpenUrl and so passes the same checks as other links. The real network is not tested; the flag
 * is whatever was last set.
 */
#include "engine/services/PlatformServices.h"
#include <SDL.h>
#include "engine/core/Log.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

namespace {

struct PlatformState {
    bool reachable = true;
    bool openUrls = false;
    std::string storePageUrl;
};

PlatformState& S() {
    static PlatformState s;
    return s;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool HasControlCharacters(std::string_view text) {
    // With a signed char, UTF-8 bytes from 0x80 up would be negative and count as below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

bool PlatformServices::OpenStorePage() {
    if (S().storePageUrl.empty()) {
        Log::Warning("Store page: no address in the service settings (\"storePage\")");
        return false;
    }
    Log::Info("Store page requested");
    return OpenUrl(S().storePageUrl);
}

bool PlatformServices::OpenUrl(std::string_view url) {
    if (url.empty()) {
        Log::Warning("Open URL: the address is empty");
        return false;
    }
    // Comes before any line that logs the address, so a line break in it cannot split a log entry.
    if (HasControlCharacters(url)) {
        Log::Warning("Open URL: the address contains control characters; refused");
        return false;
    }
    // SDL_OpenURL needs a terminated string, which a string_view does not promise.
    std::string address(url);
    if (!S().openUrls) {
        Log::Info("Open URL (logged only): " + address);
        return true;
    }
    if (!StartsWithNoCase(address, "http://") && !StartsWithNoCase(address, "https://")) {
        Log::Warning("Open URL: only http and https addresses are opened; logged only: " + address);
        // True means the address was accepted and logged, not that a browser opened.
        return true;
    }
    Log::Info("Open URL: " + address);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning(std::string("Open URL: the browser could not be started (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

bool PlatformServices::IsNetworkReachable() { return S().reachable; }

void PlatformServices::SetNetworkReachable(bool reachable) {
    // Setting the same value again returns early, so the log shows only changes.
    if (S().reachable == reachable) return;
    S().reachable = reachable;
    Log::Info(reachable ? "Network: reachable" : "Network: not reachable");
}

void PlatformServices::Reset(const ServiceSettings& settings) {
    S().reachable = settings.networkReachable;
    S().openUrls = settings.openUrls;
    S().storePageUrl = settings.storePageUrl;
}

}  // namespace engine
