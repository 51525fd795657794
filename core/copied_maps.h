// The sector maps that earlier builds copied into play directories, by fingerprint: every
// version of every map those builds shipped. Builds now read the maps in place and copy none, so
// the list is complete as it stands; a play directory's map equal to one of these is an old
// copy, never an edit of the player's.
#pragma once

#include <string>

namespace dh {

// True when `fingerprint` (file_fingerprint's form) is that of a version of the map `name` (in
// any letter case) that was once copied into play directories.
bool was_copied_into_play_dirs(const std::string& name, const std::string& fingerprint);

}  // namespace dh
