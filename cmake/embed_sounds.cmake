# Writes OUT, a C++ source holding the text of every sound (SOUNDS_DIR/*.txt) and tune
# (MUSIC_DIR/*.txt), which the programs render when they start (toolkit/audio/sound_bank.h).
cmake_minimum_required(VERSION 3.25)
set(body "")
foreach(kind sounds music)
  if(kind STREQUAL "music")
    file(GLOB files ${MUSIC_DIR}/*.txt)
    set(tune true)
  else()
    file(GLOB files ${SOUNDS_DIR}/*.txt)
    set(tune false)
  endif()
  list(SORT files)
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME_WE)
    file(READ ${file} text)
    if(text MATCHES "\\)dh_sound\"")
      message(FATAL_ERROR "${file} holds the text )dh_sound\" which ends the embedded text")
    endif()
    string(APPEND body "    {\"${name}\", R\"dh_sound(${text})dh_sound\", ${tune}},\n")
  endforeach()
endforeach()
set(source "// Made by cmake/embed_sounds.cmake from assets/sounds and assets/music.
#include \"toolkit/audio/sound_bank.h\"

namespace dh::audio {

const std::vector<SoundSource>& sound_sources() {
  static const std::vector<SoundSource> sources = {
${body}  };
  return sources;
}

}  // namespace dh::audio
")
file(WRITE ${OUT} "${source}")
