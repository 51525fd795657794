/*
 * Turns the rows of the shared option table into plain strings for the manual pages, keeping the
 * table's order. A null pointer in a row becomes an empty string, so the pages test for empty, not
 * null.
 */
#include "tools/manpages/option_source.h"

#include "toolkit/option_table.h"

namespace dh::man {

namespace {

// Building a std::string from a null pointer is undefined, so null is caught here first.
std::string text_of(const char* text) {
  return text == nullptr ? "" : text;
}

ManOption man_option(const OptionRow& row) {
  ManOption option;
  if (row.command_line != nullptr) {
    option.synopsis = row.command_line;
    if (row.value_name != nullptr) option.synopsis += std::string(" ") + row.value_name;
  }
  // The usage's "show this text" is the usage itself; a page says what it is.
  option.help = row.field == OptionField(&Options::help) ? "print the usage" : row.help;
  if (row.kind == OptionKind::number) {
    option.range = " (" + std::to_string(row.low) + " to " + std::to_string(row.high) + ")";
  }
  option.settings_key = text_of(row.settings_key);
  option.environment = text_of(row.environment);
  option.value_kind = option_value_kind(row);
  return option;
}

}  // namespace

std::vector<ManOption> window_program_options() {
  std::vector<ManOption> options;
  for (const OptionRow& row : option_rows()) {
    options.push_back(man_option(row));
    // The switch that turns a flag off follows its flag directly, so the two stay neighbours on
    // the page.
    if (row.command_line_off != nullptr) {
      options.push_back({row.command_line_off, text_of(row.help_off), "", "", "", ""});
    }
  }
  return options;
}

}  // namespace dh::man
