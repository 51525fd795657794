#include "core/copied_maps.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "toolkit/text.h"

namespace dh {

namespace {

// Made from the repository's history: each version of assets/maps built by the map builder.
const std::pair<const char*, const char*> kCopiedMaps[] = {
    {"DH1_1.MAP", "378143f98101152d"}, {"DH1_1.MAP", "8f97c741ed94d522"},
    {"DH1_1.MAP", "d5a64276e275a65b"}, {"DH1_2.MAP", "7423b195afcb30d2"},
    {"DH1_2.MAP", "e468919ab2473160"}, {"DH1_3.MAP", "91470eecfb2e396e"},
    {"DH1_3.MAP", "b4ffc02f19b922fc"}, {"DH1_3.MAP", "d76d757cc13765a4"},
    {"DH1_4.MAP", "1814ba7adc4dbbe8"}, {"DH1_4.MAP", "51d8a05eb9f1acea"},
    {"DH1_4.MAP", "68ea091eb87df148"}, {"DH1_5.MAP", "4183e330b6ef16cc"},
    {"DH1_5.MAP", "a4c2f5b85bdfb90b"}, {"DH1_5.MAP", "ccb38d2f605cd8de"},
    {"DH2_1.MAP", "437fd9a0b690cf72"}, {"DH2_1.MAP", "6f53df7832b15c33"},
    {"DH2_2.MAP", "8fc61cea1418d7df"}, {"DH2_2.MAP", "ff3d6834349fa4be"},
    {"DH2_3.MAP", "60afecf967e93452"}, {"DH2_3.MAP", "9efb2ce3d567e356"},
    {"DH2_4.MAP", "d3e33bad6c0a4200"}, {"DH2_4.MAP", "ea12a946689d340b"},
    {"DH2_5.MAP", "46f2ea3b1e508343"}, {"DH2_5.MAP", "998d6994864edab2"},
    {"DH3_1.MAP", "b8f49466c8be08f5"}, {"DH3_1.MAP", "f319f076c2a9ba96"},
    {"DH3_2.MAP", "e979add90cf99388"}, {"DH3_2.MAP", "ed6841890aeec072"},
    {"DH3_2.MAP", "f2659e133f11fd6b"}, {"DH3_3.MAP", "42c2c91aa5e5a399"},
    {"DH3_3.MAP", "99550d0b63329ce0"}, {"DH3_3.MAP", "b51822c8e5193820"},
    {"DH3_4.MAP", "03c052c25541a79d"}, {"DH3_4.MAP", "05f16411489d843f"},
    {"DH3_5.MAP", "8b49756db94781a7"}, {"DH3_5.MAP", "abc99a6d02b1981d"},
    {"DH3_5.MAP", "f76b2b201df8ad0b"}, {"DH4_1.MAP", "2c5bb8d9fbdaae94"},
    {"DH4_1.MAP", "be82900ff833e8be"}, {"DH4_2.MAP", "1b0127aaf706be80"},
    {"DH4_2.MAP", "be37fafc1979e3f3"}, {"DH4_3.MAP", "9ae0c758df538b37"},
    {"DH4_3.MAP", "d53603d9f536dced"}, {"DH4_3.MAP", "f95ff6db2fca7711"},
    {"DH4_4.MAP", "0ffea987cef95d4d"}, {"DH4_4.MAP", "523b4809d4a0b52d"},
    {"DH4_5.MAP", "ab9735647f1c3110"}, {"DH4_5.MAP", "eb2b24f445fc1bfe"},
    {"DH5_1.MAP", "33ac540b190b05a1"}, {"DH5_1.MAP", "dec74769a2515881"},
    {"DH5_1.MAP", "df6d5aabef2980bf"}, {"DH5_2.MAP", "2f9f8a763a88e153"},
    {"DH5_2.MAP", "949e23432ffc88ac"}, {"DH5_2.MAP", "959d5b9bf557b429"},
    {"DH5_3.MAP", "7ec232bbe74c2064"}, {"DH5_3.MAP", "a6e0018852d4fdd2"},
    {"DH5_4.MAP", "79347f89602401c3"}, {"DH5_4.MAP", "e58574f8bf60402a"},
    {"DH5_5.MAP", "6cd9e5db5d39f1ab"}, {"DH5_5.MAP", "bb9608ef64dcb41d"},
    {"DH5_5.MAP", "c6aaf35948bc3675"},
};

}  // namespace

bool was_copied_into_play_dirs(const std::string& name, const std::string& fingerprint) {
  const std::string lower = ascii_lower(name);
  return std::any_of(std::begin(kCopiedMaps), std::end(kCopiedMaps), [&](const auto& copied) {
    return lower == ascii_lower(copied.first) && fingerprint == copied.second;
  });
}

}  // namespace dh
