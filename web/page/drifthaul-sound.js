// The page's sound: the program (toolkit/web/web_sound.cpp) hands over every sound it rendered
// and says which to start; Web Audio plays them. Browsers start audio only after a click or a
// key, so the graph is made at the first one; a tune asked for before then begins with it.
// The bar's Sound button and F9 turn the sound off and on, and the page remembers the choice.
// While nothing has sounded for a few seconds the context is suspended, so a quiet page does
// not keep the audio device busy; the next sound resumes it.
'use strict';

(function () {
  var kRemembered = 'drifthaul-sound';
  var kEffectsLevel = 0.8;
  var kMusicLevel = 0.5;
  var kFade = 0.005; // seconds: starts and stops without a click
  var kTuneFade = 0.04;
  var kQuietBeforeSuspend = 3000; // ms

  var testing = new URLSearchParams(window.location.search).get('test') === '1';
  var button = document.getElementById('sound');
  var clips = {}; // name -> { samples: Float32Array, rate, loop, buffer }
  var context = null;
  var master = null;
  var effects = null;
  var music = null;
  var tuneName = '';
  var tune = null; // { source, gain }
  var on = true;
  var started = []; // for the test hook: every sound started, with the context's time
  var sounding = 0; // sources playing, the tune's among them
  var quietTimer = 0;
  try {
    on = window.localStorage.getItem(kRemembered) !== 'off';
  } catch (e) {
    // No storage (a private window): the sound starts on, and the choice lasts the page.
  }

  function showButton() {
    if (!button) return;
    button.textContent = on ? 'Sound on' : 'Sound off';
    button.setAttribute('aria-pressed', on ? 'true' : 'false');
  }

  function bufferOf(clip) {
    if (!clip.buffer) {
      clip.buffer = context.createBuffer(1, clip.samples.length, clip.rate);
      clip.buffer.copyToChannel(clip.samples, 0);
    }
    return clip.buffer;
  }

  function masterLevel() {
    return on ? 1 : 0;
  }

  // The graph: effects and music each through their own level, both through the master.
  function start() {
    if (context) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    context = new Context();
    master = context.createGain();
    master.gain.value = masterLevel();
    master.connect(context.destination);
    effects = context.createGain();
    effects.gain.value = kEffectsLevel;
    effects.connect(master);
    music = context.createGain();
    music.gain.value = kMusicLevel;
    music.connect(master);
    if (tuneName) startTune(tuneName);
  }

  function resume() {
    start();
    if (context && context.state === 'suspended') context.resume().catch(function () {});
    watchForQuiet();
  }

  // Suspends the context once nothing has sounded for kQuietBeforeSuspend.
  function watchForQuiet() {
    if (!context) return;
    window.clearTimeout(quietTimer);
    quietTimer = window.setTimeout(function () {
      if (sounding === 0 && context.state === 'running') context.suspend().catch(function () {});
    }, kQuietBeforeSuspend);
  }

  // A source that plays counts until it ends.
  function count(source) {
    sounding += 1;
    source.addEventListener('ended', function () {
      sounding -= 1;
      if (sounding === 0) watchForQuiet();
    });
  }

  function note(name, kind) {
    if (testing) started.push({ name: name, kind: kind, time: context ? context.currentTime : -1 });
  }

  function play(name) {
    var clip = clips[name];
    if (!context || !clip) return;
    var source = context.createBufferSource();
    source.buffer = bufferOf(clip);
    var gain = context.createGain();
    var now = context.currentTime;
    gain.gain.setValueAtTime(0, now);
    gain.gain.linearRampToValueAtTime(1, now + kFade);
    source.connect(gain);
    gain.connect(effects);
    source.onended = function () { gain.disconnect(); };
    count(source);
    source.start(now);
    resume();
    note(name, 'sound');
  }

  function stopTune() {
    if (!tune) return;
    var now = context.currentTime;
    tune.gain.gain.setValueAtTime(tune.gain.gain.value, now);
    tune.gain.gain.linearRampToValueAtTime(0, now + kTuneFade);
    tune.source.stop(now + kTuneFade);
    tune = null;
  }

  function startTune(name) {
    tuneName = name;
    if (!context) return;
    stopTune();
    var clip = clips[name];
    if (!clip) return;
    var source = context.createBufferSource();
    source.buffer = bufferOf(clip);
    source.loop = clip.loop;
    var gain = context.createGain();
    var now = context.currentTime;
    gain.gain.setValueAtTime(0, now);
    gain.gain.linearRampToValueAtTime(1, now + kTuneFade);
    source.connect(gain);
    gain.connect(music);
    count(source);
    source.start(now);
    resume();
    tune = { source: source, gain: gain };
    note(name, 'tune');
  }

  function toggle() {
    on = !on;
    try {
      window.localStorage.setItem(kRemembered, on ? 'on' : 'off');
    } catch (e) {
      // Not remembered where the page has no storage.
    }
    showButton();
    if (!context) return;
    var now = context.currentTime;
    master.gain.setValueAtTime(master.gain.value, now);
    master.gain.linearRampToValueAtTime(masterLevel(), now + kFade);
  }

  // The first click or key anywhere on the page may start audio.
  ['pointerdown', 'mousedown', 'keydown', 'touchstart'].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
  if (button) {
    button.addEventListener('click', function () {
      toggle();
      button.blur(); // the game's keys go on reaching the game
    });
  }
  showButton();

  Module.dhSoundAdd = function (name, samples, rate, loop) {
    var floats = new Float32Array(samples.length);
    for (var i = 0; i < samples.length; ++i) floats[i] = samples[i] / 32768;
    clips[name] = { samples: floats, rate: rate, loop: loop, buffer: null };
  };
  Module.dhSoundPlay = play;
  Module.dhSoundTune = function (name) {
    if (name === tuneName && (tune || !context)) return;
    if (!name) {
      tuneName = '';
      if (context) stopTune();
      note('none', 'tune');
      return;
    }
    startTune(name);
  };
  Module.dhSoundToggle = toggle;

  if (testing) {
    window.drifthaulTestSound = {
      started: function () { return started.slice(); },
      on: function () { return on; },
      contextState: function () { return context ? context.state : 'none'; },
      contextTime: function () { return context ? context.currentTime : 0; },
      clipNames: function () { return Object.keys(clips).sort(); },
      // The rendered clip, as the program handed it over (for an OfflineAudioContext).
      clip: function (name) {
        var clip = clips[name];
        return clip ? { samples: Array.from(clip.samples), rate: clip.rate } : null;
      },
      masterLevel: function () { return master ? master.gain.value : -1; },
    };
  }
})();
