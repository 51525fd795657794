/*
 * Tells which screen is up from the labels in the global click registry, and keeps the tallies of
 * what a soak reached. The screen is matched on a few telltale slots: the last one for the title,
 * the first one for the rest, and the second one to tell two alike screens apart. The names in
 * kNames tie the two halves together, since the missing-screen report looks them up as keys in
 * Coverage::screens.
 */
#include "tools/soak/soak_screens.h"

#include <array>
#include <sstream>
#include <utility>

#include "toolkit/buttons.h"
#include "trade/item_table.h"

namespace dh::soak {

namespace {

// The array size must grow with the enum. A Screen left out here is named "unknown" by screen_name
// and never shows up in missing_screens.
constexpr std::array<std::pair<Screen, const char*>, 17> kNames{{
    {Screen::none, "none"},
    {Screen::title, "title"},
    {Screen::command, "command screen"},
    {Screen::navigation, "navigation"},
    {Screen::starmap, "starmap jump"},
    {Screen::station, "station market"},
    {Screen::moonbase, "moonbase market"},
    {Screen::planet, "planet market"},
    {Screen::ship_hangar, "ship hangar"},
    {Screen::weapons_depot, "weapons depot"},
    {Screen::armor_laboratory, "armor laboratory"},
    {Screen::engine_shop, "engine shop"},
    {Screen::research_lab, "research lab"},
    {Screen::cargo_bay, "cargo bay"},
    {Screen::crew, "crew screen"},
    {Screen::scan, "scan mode"},
    {Screen::unknown, "unknown"},
}};

bool is_sector_label(const std::string& label) {
  return label.size() == 3 && label[1] == '_';
}

// A shop has no fixed first label, so its first button is compared with the item table as it
// stands at the call: a label equal to item_name[7] gives the armor laboratory. An empty label is
// refused first, or it would match a blank table entry.
Screen shop_of(const std::string& first_item) {
  const std::array<std::pair<int, Screen>, 4> shops{{{19, Screen::ship_hangar},
                                                     {1, Screen::weapons_depot},
                                                     {7, Screen::armor_laboratory},
                                                     {13, Screen::engine_shop}}};
  for (const auto& [index, screen] : shops) {
    if (!first_item.empty() && first_item == item_table.item_name[index]) return screen;
  }
  return Screen::unknown;
}

}  // namespace

const char* screen_name(Screen screen) {
  for (const auto& [s, name] : kNames) {
    if (s == screen) return name;
  }
  return "unknown";
}

// Slots count from 1, so slots[count] is the last region. The range test must come first, because
// it keeps a bad count from indexing outside the registry.
bool is_title_registry() {
  const int count = click_registry.button_count;
  return count >= 3 && count <= kRegistrySlots && click_registry.slots[count].label == "exit game";
}

Screen screen_of_registry() {
  if (is_title_registry()) return Screen::title;
  const int count = click_registry.button_count;
  if (count < 1 || count > kRegistrySlots) return Screen::unknown;
  const std::string& first = click_registry.slots[1].label;
  if (first == "navigate") return Screen::command;
  // The spelling must stay equal to the registered label. Two screens start with it; a second
  // label such as "3_4", three characters with "_" in the middle, marks the starmap.
  if (first == "cancle") {
    return count >= 2 && is_sector_label(click_registry.slots[2].label) ? Screen::starmap
                                                                        : Screen::navigation;
  }
  if (first.rfind("+fuel", 0) == 0) return Screen::station;
  if (first.rfind("+armor", 0) == 0) return Screen::moonbase;
  if (first == "ship hangar") return Screen::planet;
  if (first == "ship technology") return Screen::research_lab;
  if (first == "exit cargo") return Screen::cargo_bay;
  if (first == "exit crew") return Screen::crew;
  return shop_of(first);
}

void Coverage::merge(const Coverage& other) {
  for (const auto& [k, v] : other.screens) screens[k] += v;
  for (const auto& [k, v] : other.labels) labels[k] += v;
  for (const auto& [k, v] : other.events) events[k] += v;
}

std::string Coverage::report() const {
  std::ostringstream out;
  const auto list = [&out](const char* title, const std::map<std::string, long long>& counts) {
    out << title << ":";
    for (const auto& [name, count] : counts) out << " [" << name << "] " << count << ";";
    out << "\n";
  };
  list("screens entered", screens);
  list("events", events);
  list("labels clicked", labels);
  const std::string missing = missing_screens();
  out << "screens never entered: " << (missing.empty() ? "none" : missing) << "\n";
  return out.str();
}

// A screen counts as entered once its name is a key, whatever its count, so the keys must be the
// exact texts of kNames.
std::string Coverage::missing_screens() const {
  std::string missing;
  for (const auto& [screen, name] : kNames) {
    if (screen == Screen::none || screen == Screen::unknown) continue;
    if (screens.count(name) == 0) missing += std::string(missing.empty() ? "" : ", ") + name;
  }
  return missing;
}

}  // namespace dh::soak
