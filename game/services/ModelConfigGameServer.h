#pragma once
// The built-in switches of the advertising flow for one phone platform. A banner, full-screen
// or rewarded advertisement is shown only while its admob_show_* value is exactly 1.
#include <string>

namespace Tumblewick {

struct ModelConfigGameServer {
    std::string version_name;
    int version_code = 0;
    int admob_show_banner = 0;
    int admob_show_inter = 0;
    int admob_show_native = 0;
    int admob_show_reward = 0;
    int inter_start = 0;
    int inter_delay = 0;
    std::string admob_banner;
    std::string admob_inter;
    std::string admob_native;
    std::string admob_reward;
    std::string admob_account;
    std::string product;
    int update_mode = 0;
    std::string update_tile;
    std::string update_message;
    std::string update_action;
    std::string update_link;
    int update_is_ads = 0;
    // Seconds between two banner refreshes.
    int banner_reload = 0;
    int event_inter_play = 0;

    // Every format on, no start delay, 60 s between full-screen ads; the rest empty.
    static ModelConfigGameServer BuiltIn() {
        ModelConfigGameServer c;
        c.admob_show_banner = 1;
        c.admob_show_inter = 1;
        c.admob_show_native = 1;
        c.admob_show_reward = 1;
        c.inter_start = 0;
        c.inter_delay = 60;
        c.admob_native = "";
        return c;
    }
};

}  // namespace Tumblewick
