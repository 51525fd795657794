// "savegame-extra.txt" beside a valid save: any companion leaves the save loadable; one that is
// refused changes nothing the save does not hold, and one that is applied sets only the running
// research and total_paid, each research running or idle. "CHECKSUM" in the input stands for
// the save's own checksum, so the fuzzer reaches past the check.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/game_state.h"
#include "core/save_companion.h"
#include "core/save_load.h"
#include "fuzz/fuzz_support.h"

namespace {

const std::string kSave =
    "250,25,0,50,20,49,50,25,50,50,0\r\n"
    "\"mining class\",\"mcs\",1,\"pulse gun\",\"pgw\",1,\"heavy steel\",\"hsa\",1,"
    "\"power core\",\"pce\",1\r\n"
    "1,1,1,1\r\n"
    "1,\"well\",2,14,5,50,20,50,25,50,50,50,25\r\n"
    "5,5,\"DH3_3.MAP\",0,2000\r\n";

std::string with_checksum(std::string text) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(dh::save_checksum(kSave)));
  for (std::size_t at = text.find("CHECKSUM"); at != std::string::npos;
       at = text.find("CHECKSUM", at + 16)) {
    text.replace(at, 8, hex);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dh::fuzz::enter_private_dir();
  const std::string companion =
      with_checksum(std::string(reinterpret_cast<const char*>(data), size));
  dh::fuzz::write_input("savegame.txt", reinterpret_cast<const std::uint8_t*>(kSave.data()),
                        kSave.size());
  dh::fuzz::write_input(dh::kSaveCompanionFile,
                        reinterpret_cast<const std::uint8_t*>(companion.data()), companion.size());
  dh::GameState before;
  before.map_file = "DH3_3.MAP";
  dh::set_new_game_values(before);
  before.total_paid = 12;
  dh::game = before;
  bool loaded = false;
  if (!dh::fuzz::refused_or_read([&] { loaded = dh::load_game(); }) || !loaded) {
    dh::fuzz::fail("a valid save with any companion must load");
  }
  // Put back what a companion may set; everything else must be as a load without one leaves it.
  dh::GameState rest = dh::game;
  rest.total_paid = before.total_paid;
  for (std::size_t t = 0; t < dh::kTechnologies; ++t) {
    const dh::Research& research = dh::game.research[t];
    if (research.busy != 0 && research.busy != 1)
      dh::fuzz::fail("a research neither runs nor idles");
    rest.research[t].days = before.research[t].days;
    rest.research[t].start = before.research[t].start;
    rest.research[t].busy = before.research[t].busy;
  }
  std::remove(dh::kSaveCompanionFile);
  dh::game = before;
  if (!dh::load_game()) dh::fuzz::fail("the save without its companion does not load");
  if (dh::describe_game_state(rest) != dh::describe_game_state(dh::game)) {
    dh::fuzz::fail("a companion changed a field it does not hold");
  }
  return 0;
}
