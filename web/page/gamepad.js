// Gamepads in the browser (the Gamepad API), read every frame while one is connected: the
// d-pad, the left stick, A and B of every pad in the standard mapping go to the program
// (dh_web_pad, dh_web_pad_stick), which turns them into the keys and clicks they stand for, as
// the window does. The page's address with ?gamepad=off, or the setting kept from it, leaves
// gamepads alone. Loaded after drifthaul.js (Module).
'use strict';

(function () {
  var kSetting = 'drifthaul-gamepad';
  var asked = new URLSearchParams(window.location.search).get('gamepad');
  try {
    if (asked === 'off' || asked === 'on') window.localStorage.setItem(kSetting, asked);
    if (window.localStorage.getItem(kSetting) === 'off') return;
  } catch (e) {
    if (asked === 'off') return;
  }
  if (!navigator.getGamepads) return;

  // The standard mapping's buttons for up, down, left, right, A (the bottom face button), B.
  var kButtons = [12, 13, 14, 15, 0, 1];
  var kDeadZone = 0.25;
  var held = [false, false, false, false, false, false];
  var stick = [0, 0];
  Module.dhPadChanges = 0;  // the changes handed on, which the tests wait for

  function pressed(pad, index) {
    var button = pad.buttons[index];
    return !!button && (typeof button === 'object' ? button.pressed : button > 0.5);
  }

  function connectedPads() {
    return Array.prototype.slice.call(navigator.getGamepads() || []).filter(function (pad) {
      return pad && pad.connected;
    });
  }

  // Read at every frame while a pad is connected; with none the page does not wake for them.
  var reading = false;
  function startReading() {
    if (reading) return;
    reading = true;
    window.requestAnimationFrame(frame);
  }
  window.addEventListener('gamepadconnected', startReading);

  function frame() {
    var pads = connectedPads();
    var exported = Module._dh_web_pad;
    if (!Module.calledRun || typeof exported !== 'function') {
      window.requestAnimationFrame(frame);
      return;
    }
    var now = [false, false, false, false, false, false];
    var tilt = [0, 0];
    pads.forEach(function (pad) {
      kButtons.forEach(function (index, control) { now[control] = now[control] || pressed(pad, index); });
      for (var axis = 0; axis < 2; ++axis) {
        var value = pad.axes[axis] || 0;
        if (Math.abs(value) > kDeadZone && Math.abs(value) > Math.abs(tilt[axis])) tilt[axis] = value;
      }
    });
    if (tilt[0] !== stick[0] || tilt[1] !== stick[1]) {
      stick = tilt;
      Module._dh_web_pad_stick(tilt[0], tilt[1]);
    }
    now.forEach(function (down, control) {
      if (down === held[control]) return;
      held[control] = down;
      exported(control, down ? 1 : 0);
      Module.dhPadChanges += 1;
    });
    // The last pad gone: its controls were let go above; the next connection starts again.
    if (pads.length > 0) {
      window.requestAnimationFrame(frame);
    } else {
      reading = false;
    }
  }

  // A pad the browser already reports (one used on an earlier page).
  if (connectedPads().length > 0) startReading();
})();
