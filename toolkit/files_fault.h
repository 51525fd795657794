// For tests only: makes one step of RecordWriter::commit fail, as a failing disk would, so that
// every way a save can break is shown to keep the previous file.
#pragma once

#include <functional>

namespace dh {

enum class CommitStep { open_temporary, write, flush, close, rename };

// Empty in the programs, where it costs one test per step. When set, commit asks it before
// each step and a true answer makes that step fail: the temporary file cannot be opened, only
// half the bytes are written (a full disk), the flush or the close reports an error, or the
// rename is refused. The temporary file is still closed and removed as on a real failure.
extern std::function<bool(CommitStep)> commit_fault;

}  // namespace dh
