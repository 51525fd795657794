// The front page: "Continue" is offered when this browser holds a save of the game. The save
// lives where the game page keeps its play directory (IndexedDB, as emscripten's IDBFS stores
// it: a database named by the folder, one record per path).
'use strict';

(function () {
  var kDatabase = '/drifthaul';
  var kStore = 'FILE_DATA';
  var kSave = '/drifthaul/savegame.txt';
  var button = document.getElementById('continue');
  if (!button || !window.indexedDB) return;

  function offer() { button.hidden = false; }

  // Never creates the database: a browser that has not played has nothing to continue.
  function look() {
    var request = indexedDB.open(kDatabase);
    request.onupgradeneeded = function () { request.transaction.abort(); };
    request.onsuccess = function () {
      var db = request.result;
      try {
        if (!db.objectStoreNames.contains(kStore)) return;
        var get = db.transaction([kStore], 'readonly').objectStore(kStore).count(kSave);
        get.onsuccess = function () { if (get.result > 0) offer(); };
      } finally {
        db.close();
      }
    };
  }

  try {
    if (indexedDB.databases) {
      indexedDB.databases().then(function (all) {
        if (all.some(function (db) { return db.name === kDatabase; })) look();
      }, look);
    } else {
      look();
    }
  } catch (ignored) {}
})();
