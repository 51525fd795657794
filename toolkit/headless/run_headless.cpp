#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "toolkit/headless/headless_backend.h"
#include "toolkit/keyboard_nav.h"
#include "toolkit/version.h"

namespace dh {

namespace {

struct Outcome {
  int status;
  std::string message;  // the runner's last line, after "headless: "
};

std::string script_error(int line, const std::string& reason) {
  return "script error at line " + std::to_string(line) + ": " + reason;
}

std::string lines_text(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " line" : " lines");
}

Outcome program_ended(const HeadlessBackend& backend) {
  const ScriptLine* pending = backend.pending_line();
  if (pending == nullptr)
    return {0, "done, " + lines_text(backend.line_count()) + ", program ended"};
  return {10, "program ended before line " + std::to_string(pending->line_number) + ": " +
                  pending->source};
}

Outcome run_program(const HeadlessBackend& backend, const std::function<void()>& program) {
  try {
    program();
  } catch (const ScriptFinished&) {
    return {0, "done, " + lines_text(backend.line_count())};
  } catch (const ProgramEnd&) {
    return program_ended(backend);
  } catch (const ScriptError& error) {  // a ScriptRunError too
    return {2, script_error(error.line(), error.reason())};
  } catch (const std::exception& error) {
    return {1, std::string("program failed: ") + error.what()};
  } catch (...) {
    return {1, "program failed: unknown error"};
  }
  return program_ended(backend);
}

int finish(const Outcome& outcome) {
  std::printf("headless: %s\n", outcome.message.c_str());
  std::fflush(stdout);
  return outcome.status;
}

}  // namespace

int run_headless(const std::string& script_file, const std::function<void()>& program,
                 const std::function<std::string()>& state_writer, const RunnerSetup& setup) {
  std::vector<ScriptLine> script;
  try {
    script = load_script(script_file);
    // A recording is data: it is refused whole before anything runs when it holds any other
    // line, or was made by another program or version.
    if (is_recording(script)) {
      check_recording(script, setup.program, program_version());
    } else {
      check_recording_header(script, setup.program, program_version());
    }
  } catch (const ScriptError& error) {
    return finish({2, script_error(error.line(), error.reason())});
  } catch (const std::exception& error) {
    return finish({2, std::string("script error: ") + error.what()});
  }
  // Without a state writer the program keeps no state to write (the map maker).
  for (const ScriptLine& line : script) {
    if (line.op == ScriptOp::state && !state_writer)
      return finish({2, script_error(line.line_number, "this program has no state to write")});
  }
  // The files a script writes lie in the output directory as it was named at the start, even
  // when the program then enters another directory.
  std::error_code error;
  const std::filesystem::path output_dir = std::filesystem::absolute(setup.output_dir, error);
  key_queue().clear();
  HeadlessBackend backend(std::move(script), state_writer, kLabelWaitLimit, output_dir);
  Outcome outcome{0, {}};
  {
    KeyboardNavigator navigator(backend, setup.way_back);
    install_backend(&navigator);
    install_sound_output(&backend);
    outcome = run_program(backend, program);
    install_sound_output(nullptr);
    install_backend(nullptr);
  }
  if (!backend.write_final_shot()) {
    const ScriptLine& line = *backend.final_line();
    const std::string message = script_error(line.line_number, "cannot write " + line.text);
    if (outcome.status == 0) {
      outcome = {2, message};
    } else {
      std::fprintf(stderr, "headless: %s\n", message.c_str());
    }
  }
  // Whether a replay ended where the recorded session did is said, a difference loudly.
  if (backend.end_state_matches() == std::optional<bool>(false)) {
    std::fprintf(stderr,
                 "headless: warning: the state at the end differs from the recorded session's\n");
  }
  outcome.message += backend.end_state_note();
  outcome.message += backend.data_difference_note();
  return finish(outcome);
}

}  // namespace dh
