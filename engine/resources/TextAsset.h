#pragma once
// Text resources: tables (.csv) and plain text (.txt).
#include <string>
#include <string_view>

namespace engine {

class TextAsset {
public:
    std::string text;
    // Registers the .txt / .csv loader (done by the resources module at boot).
    static void RegisterLoader();
};

// The text of a .txt or .csv resource, or "" (with a log line) when there is none.
std::string LoadTextResource(std::string_view path);

}  // namespace engine
