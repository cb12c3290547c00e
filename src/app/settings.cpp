/*
 * Packs three build-time macros into the settings; sync keeps its defaults.
 */
#include "app/settings.hpp"

namespace kestrelan::app {

Settings build_settings() {
    return {.master_ip = KESTRELAN_MASTER_IP, .store_url = KESTRELAN_STORE_URL, .ad_unit = KESTRELAN_AD_UNIT};
}

}  // namespace kestrelan::app
