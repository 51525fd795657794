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
