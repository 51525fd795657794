// Which screen is polling, told from the regions it registered, and what the soak has seen.
#pragma once

#include <map>
#include <string>

namespace dh::soak {

enum class Screen {
  none,
  title,
  command,
  navigation,
  starmap,
  station,
  moonbase,
  planet,
  ship_hangar,
  weapons_depot,
  armor_laboratory,
  engine_shop,
  research_lab,
  cargo_bay,
  crew,
  scan,
  unknown,
};

const char* screen_name(Screen screen);

// The screen that a mouse read comes from, by the regions in the click registry. The scan
// mode reads only keys and leaves navigation's regions in place, so key reads outside the
// title are the scan's.
Screen screen_of_registry();
bool is_title_registry();

// What the soak reached: screens entered, labels clicked, events seen, by name.
struct Coverage {
  std::map<std::string, long long> screens, labels, events;

  void merge(const Coverage& other);
  // A few lines for a person: every screen and event with its count, labels grouped.
  std::string report() const;
  // The screens of the game that were never entered.
  std::string missing_screens() const;
};

}  // namespace dh::soak
