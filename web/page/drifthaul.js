// The page side of the browser edition, shared by game.html and mapmaker.html. The program
// (toolkit/web) calls the Module.dh* functions; the page's buttons call the program's
// exported dh_web_* functions. Loaded before the data package and the program.
'use strict';

var Module = (function () {
  var screen = document.getElementById('screen');
  var cursor = document.getElementById('cursor');
  var stage = document.getElementById('stage');
  var message = document.getElementById('message');
  var screenContext = screen.getContext('2d', { alpha: false, willReadFrequently: true });
  var cursorContext = cursor.getContext('2d');
  var frame = screenContext.createImageData(320, 200);
  var arrow = null;
  var testing = new URLSearchParams(window.location.search).get('test') === '1';
  var started = false;

  var program = document.body.dataset.program;
  // The site's version, as the page names this script (?v=...): the program's .wasm and the
  // data package are fetched under the same one.
  var version = document.currentScript ? new URL(document.currentScript.src).search : '';
  var help = document.body.dataset.help || '';
  // Once a part of the page could not be downloaded, that stays the message: what the
  // program says after it (a missing data file) only follows from it.
  var downloadFailed = false;

  function showMessage(text, kind) {
    if (downloadFailed) return;
    message.textContent = text;
    message.title = text;
    message.className = kind || 'info';
  }

  function failDownload(what) {
    showMessage('The page could not start: ' + what + ' could not be downloaded. Check the ' +
                'connection and reload the page.', 'error');
    downloadFailed = true;
  }

  function download(name, blob) {
    var url = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().then(function () {
        // Escape is the game's key (it leaves the scan), so in fullscreen it goes to the
        // program; where the browser allows this, holding Escape leaves fullscreen.
        if (navigator.keyboard && navigator.keyboard.lock) {
          navigator.keyboard.lock(['Escape']).catch(function () {});
        }
      }, function (error) {
        showMessage('Fullscreen was refused: ' + error.message, 'warning');
      });
    } else {
      showMessage('This browser offers no fullscreen for pages.', 'warning');
    }
  }

  function storageError(error) {
    if (!error) return 'unknown error';
    var name = error.name || '';
    if (name === 'QuotaExceededError' || /quota/i.test(String(error.message)))
      return 'the browser storage is full';
    if (name === 'InvalidStateError' || name === 'SecurityError')
      return 'the browser does not allow storage here (a private window?)';
    if (typeof error === 'string') return error;
    return error.message || String(error);
  }

  // The program's exports are called directly: ccall would wait for the program's main
  // loop, which is asleep (Asyncify) whenever the page runs.
  function callProgram(name, returns) {
    if (!started) return returns === 'string' ? '' : 0;
    var result = Module['_' + name]();
    return returns === 'string' ? Module.UTF8ToString(result) : result;
  }

  // The page's controls give the keyboard back to the program after use, so that Space or
  // Enter reach the game instead of pressing the button again. The picture holds the focus
  // while the game has the keys, so that a Tab off the end of the game's walk of its buttons
  // moves on to the bar's first control.
  function giveBackKeys() { stage.focus({ preventScroll: true }); }

  document.getElementById('help').addEventListener('click', function (event) {
    showMessage(help, 'info');
    giveBackKeys();
  });

  document.getElementById('fullscreen').addEventListener('click', function (event) {
    toggleFullscreen();
    giveBackKeys();
  });

  document.getElementById('export').addEventListener('click', function (event) {
    giveBackKeys();
    if (!started) return showMessage('The program has not started yet.', 'warning');
    callProgram('dh_web_export', null);
  });

  var picker = document.getElementById('import');
  picker.addEventListener('change', function () {
    var files = Array.prototype.slice.call(picker.files || []);
    picker.value = '';
    giveBackKeys();
    if (!files.length) return;
    if (!started) return showMessage('The program has not started yet.', 'warning');
    var large = files.filter(function (file) { return file.size > (1 << 20); });
    if (large.length)
      return showMessage(large[0].name + ' was not brought back: it is too large to be a save ' +
                         'or a map. Nothing was changed.', 'error');
    Promise.all(files.map(function (file) { return file.arrayBuffer(); })).then(function (all) {
      // The program takes every file staged in /import at its next frame.
      var FS = Module.FS;
      try { FS.mkdir('/import'); } catch (ignored) {}
      files.forEach(function (file, i) {
        FS.writeFile('/import/' + file.name.replace(/[\\/]/g, '_'), new Uint8Array(all[i]));
      });
      callProgram('dh_web_import', null);
    }, function (error) {
      showMessage('The file could not be read: ' + error.message, 'error');
    });
  });

  stage.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  stage.addEventListener('mousedown', giveBackKeys);
  giveBackKeys();

  // Caught on the way down, so that a script that fails to load (which does not bubble) is
  // seen too.
  window.addEventListener('error', function (event) {
    var target = event.target;
    if (target && target.tagName === 'SCRIPT') {
      return failDownload(target.getAttribute('src').split('?')[0]);
    }
    var text = String(event.message || 'unknown error').replace(/^Uncaught (Error: )?/, '');
    if (/drifthaul\.data/.test(text)) return failDownload("the game's data (drifthaul.data)");
    showMessage('The page could not run: ' + text + '. Reload the page to try again.', 'error');
  }, true);

  if (testing) {
    window.drifthaulTest = {
      ready: false,
      frame: function () { return screenContext.getImageData(0, 0, 320, 200).data; },
      state: function () { return callProgram('dh_web_state', 'string'); },
      polls: function () { return callProgram('dh_web_polls', 'number'); },
      clockSeconds: function () { return callProgram('dh_web_clock_seconds', 'number'); },
      synced: function () { return callProgram('dh_web_synced', 'number'); },
    };
  }

  return {
    locateFile: function (path, prefix) { return prefix + path + version; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () {
      started = true;
      showMessage(help, 'info');
    },
    onAbort: function (what) {
      if (!started && /fetching of the wasm failed|WebAssembly/.test(String(what))) {
        return failDownload(program + '.wasm');
      }
      showMessage('The program stopped: ' + what, 'error');
    },

    dhShowMessage: showMessage,
    dhStorageError: storageError,
    dhToggleFullscreen: toggleFullscreen,
    dhGiveBackKeys: giveBackKeys, // for the bar's other controls (page-controls.js)

    dhPresent: function (rgba) {
      frame.data.set(rgba);
      screenContext.putImageData(frame, 0, 0);
      if (testing && !window.drifthaulTest.ready) window.drifthaulTest.ready = true;
    },

    dhSetCursorImage: function (rgba, width, height) {
      arrow = new ImageData(new Uint8ClampedArray(rgba.buffer), width, height);
    },

    dhDrawCursor: function (visible, column, row) {
      // The cursor canvas holds nothing else, so the arrow's transparent pixels may replace
      // what is under them.
      cursorContext.clearRect(0, 0, 320, 200);
      if (visible && arrow) cursorContext.putImageData(arrow, column, row);
    },

    dhPlaceCanvases: function (left, top, width, height) {
      [screen, cursor].forEach(function (canvas) {
        canvas.style.left = left + 'px';
        canvas.style.top = top + 'px';
        canvas.style.width = width + 'px';
        canvas.style.height = height + 'px';
      });
    },

    dhDownload: function (name, bytes, type) {
      download(name, new Blob([bytes], { type: type }));
    },

    dhDownloadScreenshot: function (name) {
      screen.toBlob(function (blob) {
        if (blob) download(name, blob);
        else showMessage('The screenshot could not be made.', 'error');
      }, 'image/png');
    },
  };
})();
