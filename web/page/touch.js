// Touch screens. A tap on the picture is a click at the tapped pixel (at once: no delay, no
// zoom, no scrolling, no selection), and while the game reads the keyboard (the scan) an
// on-screen pad outside the picture gives the arrows, the space bar (fire) and Escape (leave),
// several at once. The pad's controls go to the program as a gamepad's do (dh_web_pad), so it
// repeats a held direction the same way. Loaded after drifthaul.js (Module).
'use strict';

(function () {
  var stage = document.getElementById('stage');
  var kHiddenSetting = 'drifthaul-touch-pad';
  var touchScreen = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;

  function callProgram(name) {
    var exported = Module['_' + name];
    if (!Module.calledRun || typeof exported !== 'function') return 0;
    return exported.apply(null, Array.prototype.slice.call(arguments, 1));
  }

  // The picture: the first finger down is the mouse, its taps the left button.
  var finger = null;

  function mouse(type, touch) {
    stage.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, view: window, button: 0,
      buttons: type === 'mouseup' ? 0 : 1, clientX: touch.clientX, clientY: touch.clientY,
    }));
  }

  function fingerOf(event) {
    for (var i = 0; i < event.changedTouches.length; ++i) {
      if (event.changedTouches[i].identifier === finger) return event.changedTouches[i];
    }
    return null;
  }

  stage.addEventListener('touchstart', function (event) {
    event.preventDefault();
    if (finger !== null) return;
    var touch = event.changedTouches[0];
    finger = touch.identifier;
    mouse('mousemove', touch);
    mouse('mousedown', touch);
  }, { passive: false });
  stage.addEventListener('touchmove', function (event) {
    event.preventDefault();
    var touch = fingerOf(event);
    if (touch) mouse('mousemove', touch);
  }, { passive: false });
  ['touchend', 'touchcancel'].forEach(function (type) {
    stage.addEventListener(type, function (event) {
      event.preventDefault();
      var touch = fingerOf(event);
      if (!touch) return;
      finger = null;
      mouse('mouseup', touch);
    }, { passive: false });
  });

  // The pad: real buttons with names, for screen readers and tests.
  var kControls = { up: 0, down: 1, left: 2, right: 3, fire: 4, leave: 5 };
  var kSymbols = { up: '\u25b2', down: '\u25bc', left: '\u25c0', right: '\u25b6', fire: 'fire',
                   leave: 'leave' };
  var pad = document.createElement('div');
  pad.id = 'touch-pad';
  pad.hidden = true;
  var arrows = document.createElement('div');
  arrows.className = 'touch-arrows';
  var actions = document.createElement('div');
  actions.className = 'touch-actions';
  pad.appendChild(arrows);
  pad.appendChild(actions);

  function padButton(name) {
    var button = document.createElement('button');
    button.type = 'button';
    button.className = 'touch-' + name;
    button.setAttribute('aria-label', name);
    button.textContent = kSymbols[name];
    var fingers = 0;
    var press = function (down) { callProgram('dh_web_pad', kControls[name], down ? 1 : 0); };
    button.addEventListener('touchstart', function (event) {
      event.preventDefault();
      fingers += event.changedTouches.length;
      if (fingers === event.changedTouches.length) press(true);
    }, { passive: false });
    ['touchend', 'touchcancel'].forEach(function (type) {
      button.addEventListener(type, function (event) {
        event.preventDefault();
        fingers = Math.max(0, fingers - event.changedTouches.length);
        if (fingers === 0) press(false);
      }, { passive: false });
    });
    // A screen reader's (or the keyboard's) press: once, down and up.
    button.addEventListener('click', function () {
      press(true);
      press(false);
      button.blur();
    });
    return button;
  }

  ['up', 'left', 'right', 'down'].forEach(function (name) { arrows.appendChild(padButton(name)); });
  ['fire', 'leave'].forEach(function (name) { actions.appendChild(padButton(name)); });

  var toggle = document.createElement('button');
  toggle.type = 'button';
  toggle.id = 'touch-pad-toggle';
  toggle.hidden = true;
  document.body.appendChild(pad);
  document.body.appendChild(toggle);

  function hiddenByPlayer() {
    try { return window.localStorage.getItem(kHiddenSetting) === 'off'; } catch (e) { return false; }
  }
  function setHiddenByPlayer(off) {
    try { window.localStorage.setItem(kHiddenSetting, off ? 'off' : 'on'); } catch (e) {}
  }
  toggle.addEventListener('click', function () {
    setHiddenByPlayer(!hiddenByPlayer());
    toggle.blur();
    update();
  });

  // Shown on a touch screen while the game reads keys, unless the player hid it; the toggle
  // stays to bring it back.
  function update() {
    var scan = touchScreen && document.body.dataset.program === 'game' && readsKeys;
    var off = hiddenByPlayer();
    pad.hidden = !scan || off;
    toggle.hidden = !scan;
    toggle.textContent = off ? 'show pad' : 'hide pad';
  }

  // The program says when it begins or ceases to read keys; the page asks nothing each frame.
  var readsKeys = false;
  document.addEventListener('drifthaul-reads-keys', function (event) {
    readsKeys = event.detail === true;
    update();
  });
  update();
})();
