/*
 * Builds a format's key by lowering only the first letter: AppOpen becomes "appOpen".
 */
#include "engine/services/AdFormat.h"

namespace engine {

std::string AdFormatKey(AdFormat format) {
    std::string s = ToString(format);
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

}  // namespace engine
