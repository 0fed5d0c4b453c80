#pragma once

// The product ids of the six diamond packs on sale, slot 1 to 6 of the store.
struct EnumIAP {
    static constexpr const char* IAP_01_ID = "twd_60";
    static constexpr const char* IAP_02_ID = "twd_150";
    static constexpr const char* IAP_03_ID = "twd_300";
    static constexpr const char* IAP_04_ID = "twd_600";
    static constexpr const char* IAP_05_ID = "twd_3000";
    static constexpr const char* IAP_06_ID = "twd_10000";
};
