#include "toolkit/web/web_storage.h"

#include <emscripten.h>

#include <system_error>

#include "toolkit/files.h"
#include "toolkit/platform.h"
#include "toolkit/play_dir.h"
#include "toolkit/web/web_page.h"

namespace dh::web {

namespace fs = std::filesystem;

namespace {

// clang-format off
// Module.dhStorage: busy while a load or a store runs, then error ("" on success). The files
// are stored as IDBFS stores them (one record per path: timestamp, mode, contents), so the
// next start's FS.syncfs(true) loads them; but only the named files, so a page never writes
// back, or deletes, what another page of the site kept meanwhile.
EM_JS(void, js_open_storage, (const char* dir), {
  var path = UTF8ToString(dir);
  var state = Module.dhStorage = { busy: true, error: "", usable: false, synced: 0 };
  var finish = function(error) {
    if (state.abandoned) return;
    state.busy = false;
    state.error = error;
    state.usable = !error;
  };
  try { FS.mkdir(path); } catch (e) {}
  var idb = null;
  try { idb = window.indexedDB || null; } catch (e) { idb = null; }
  if (!idb) return finish("this browser offers no IndexedDB, or it is turned off");
  try {
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(err) {
      if (err) return finish(Module.dhStorageError(err));
      if (!IDBFS.dbs[path]) return finish("IndexedDB could not be opened");
      finish("");
    });
  } catch (e) {
    finish(Module.dhStorageError(e));
  }
});

EM_JS(void, js_keep_files, (const char* dir, const char* joined), {
  var state = Module.dhStorage;
  var paths = UTF8ToString(joined).split("\n");
  state.busy = true;
  state.error = "";
  var done = false;
  var finish = function(error) {
    if (done || state.abandoned) return;
    done = true;
    state.busy = false;
    state.error = error;
    if (!error) state.synced++;
  };
  var db = IDBFS.dbs[UTF8ToString(dir)];
  if (!state.usable || !db) return finish("the browser storage is not available");
  var transaction = null;
  try {
    transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    transaction.oncomplete = function() { finish(""); };
    transaction.onabort = function() { finish(Module.dhStorageError(transaction.error)); };
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    paths.forEach(function(file) {
      var stat = FS.stat(file);
      store.put({ "timestamp": stat.mtime, "mode": stat.mode, "contents": FS.readFile(file) },
                file);
    });
  } catch (e) {
    try { if (transaction) transaction.abort(); } catch (ignored) {}
    finish(Module.dhStorageError(e));
  }
});

// An answer that comes after the program stopped waiting must not make the storage usable
// behind its back: the program plays on without it.
EM_JS(void, js_storage_abandon, (), {
  var state = Module.dhStorage;
  state.abandoned = true;
  state.busy = false;
  state.usable = false;
});

EM_JS(int, js_storage_busy, (), {
  return Module.dhStorage.busy ? 1 : 0;
});

EM_JS(int, js_storage_usable, (), {
  return Module.dhStorage && Module.dhStorage.usable ? 1 : 0;
});

EM_JS(double, js_storage_synced, (), {
  return Module.dhStorage ? Module.dhStorage.synced : 0;
});

EM_JS(void, js_storage_error, (char* out, int size), {
  stringToUTF8(Module.dhStorage.error || "", out, size);
});
// clang-format on

// Lets the page run until the storage has answered.
std::string wait_for_storage() {
  constexpr double kGiveUpMs = 20000.0;
  const double start = emscripten_get_now();
  while (js_storage_busy() != 0) {
    if (emscripten_get_now() - start > kGiveUpMs) {
      js_storage_abandon();
      return "the browser storage did not answer";
    }
    emscripten_sleep(4);
  }
  char error[512] = {};
  js_storage_error(error, sizeof error);
  return error;
}

}  // namespace

std::string open_storage() {
  js_open_storage(kPlayDir);
  return wait_for_storage();
}

std::string keep_files(const std::vector<fs::path>& files) {
  if (files.empty()) return {};
  if (js_storage_usable() == 0) return "the browser storage is not available";
  std::string joined;
  std::error_code error;
  for (const fs::path& file : files) {
    if (!joined.empty()) joined += '\n';
    joined += fs::absolute(file, error).lexically_normal().string();
  }
  js_keep_files(kPlayDir, joined.c_str());
  return wait_for_storage();
}

long long completed_syncs() {
  return static_cast<long long>(js_storage_synced());
}

void enter_play_dir_in_browser(const PlayFiles& files, const ProductNames& product) {
  PlayDirRequest request;
  request.files = files;
  request.product = product;
  request.current = "/";
  request.chosen = fs::path(kPlayDir);
  request.default_dir = kPlayDir;
  request.data_dirs = {kDataDir};
  // The data package is read in place, so a new version of the site reaches every visitor; the
  // browser keeps only the player's files.
  enter_play_dir(request);
}

}  // namespace dh::web
