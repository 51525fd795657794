// The program page's own controls as a player uses them from the keyboard and on a touch
// screen. Loaded after drifthaul.js (Module) and before the program.
'use strict';

(function () {
  // The file picker's label is the control the player sees: Enter and Space open the picker,
  // as they press the bar's buttons.
  var importLabel = document.querySelector('#bar label.import');
  var picker = document.getElementById('import');
  if (importLabel && picker) {
    importLabel.addEventListener('keydown', function (event) {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      picker.click();
    });
  }

  // The program draws no cursor for a finger: it asks which kind of pointer moved last.
  var notePointer = function (event) {
    Module.dhPointerWasTouch = event.pointerType === 'touch';
  };
  document.addEventListener('pointerdown', notePointer, true);
  document.addEventListener('pointermove', notePointer, true);
})();

// The picture's shape and scaling, as the desktop offers them, remembered in this browser. The
// program lays the picture out again on a resize, and reads the choice then.
(function () {
  var kKey = 'drifthaul.view';
  var kChoices = ['fit', 'whole', 'square', 'square-whole'];
  var select = document.getElementById('view');
  var stored = null;
  try { stored = window.localStorage.getItem(kKey); } catch (ignored) {}
  var choice = kChoices.indexOf(stored) >= 0 ? stored : 'fit';

  Module.dhViewMode = function () {
    return { square: /^square/.test(choice), whole: /whole$/.test(choice) };
  };

  if (!select) return;
  select.value = choice;
  select.addEventListener('change', function () {
    choice = kChoices.indexOf(select.value) >= 0 ? select.value : 'fit';
    try { window.localStorage.setItem(kKey, choice); } catch (ignored) {}
    window.dispatchEvent(new Event('resize'));
    Module.dhGiveBackKeys();
  });
})();

// Leaving the game page (closing the tab, reloading, following a link) asks first when the game
// changed since its last save.
window.addEventListener('beforeunload', function (event) {
  if (typeof Module._dh_web_unsaved !== "function") return;
  if (Module._dh_web_unsaved() === 0) return;
  event.preventDefault();
  event.returnValue = '';
});
