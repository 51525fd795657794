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

// ScriptError is itself a std::exception, so its handler must stay ahead of the general one or
// script errors would get status 1. A program that simply returns is judged like one that throws
// ProgramEnd.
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
  // The script is read through once before anything runs, so a bad line (a recording that
  // holds more than recording lines, another program's recording) refuses it whole; then it is
  // read again as the run goes, a recording of any length in little memory.
  const RecordingCheck check{setup.program, program_version(), false};
  ScriptSummary summary;
  std::unique_ptr<ScriptReader> script;
  try {
    summary = check_script_file(script_file, check);
    script = open_script(script_file, check);
  } catch (const ScriptError& error) {
    return finish({2, script_error(error.line(), error.reason())});
  } catch (const std::exception& error) {
    return finish({2, std::string("script error: ") + error.what()});
  }
  // Without a state writer the program keeps no state to write (the map maker).
  if (summary.first_state_line != 0 && !state_writer) {
    return finish(
        {2, script_error(summary.first_state_line, "this program has no state to write")});
  }
  if (summary.cut_line != 0) {
    std::fprintf(stderr,
                 "headless: warning: the recording is cut short: its line %d has no end; it "
                 "replays up to line %d\n",
                 summary.cut_line, summary.cut_line - 1);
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
  outcome.message += backend.cut_note();
  outcome.message += backend.end_state_note();
  outcome.message += backend.data_difference_note();
  return finish(outcome);
}

}  // namespace dh
