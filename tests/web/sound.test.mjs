// The page's sound: Web Audio starts at the first click, the game's events start the same
// sounds as in the window (the title's tune, the button, the engine, the docking, the
// purchase), the rendered sounds play through an OfflineAudioContext, and F9 or the bar's
// Sound button turns the sound off, which the page remembers. A quiet page suspends the audio.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clickPixel, openProgram, waitForPicture, waitUntil } from './lib/page.mjs';
import { sessionWithReference } from './lib/session.mjs';
import { centre, kCommand, kCommandScreen, kStation, kTitle, navigationDot } from './lib/screens.mjs';

const world = sessionWithReference(
  'game',
  'wait "exit game"\nshot title.png\nclick "new game"\nwait "navigate"\nidle 10\n' +
    'shot command.png\nend\n',
);

const started = (page) => page.evaluate(() => window.drifthaulTestSound.started());

// Waits until the sound or tune `name` has started `count` times.
function waitForSound(page, name, count = 1) {
  return waitUntil(
    page,
    (name, count) => window.drifthaulTestSound.started().filter((s) => s.name === name).length >= count,
    [name, count],
    `the sound ${name} (${count})`,
  );
}

test('the first click starts Web Audio, and a purchase is heard after the engine and the docking', async () => {
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'game');
  await waitForPicture(page, 'sound-title', world.reference.picture('title.png'));
  assert.equal(await page.evaluate(() => window.drifthaulTestSound.contextState()), 'none');
  assert.deepEqual(await started(page), [], 'nothing plays before the first click');
  const clips = await page.evaluate(() => window.drifthaulTestSound.clipNames());
  for (const name of ['buy', 'click', 'dock', 'engine', 'refuse', 'title', 'scan']) {
    assert.ok(clips.includes(name), `the page has no sound ${name}`);
  }

  await clickPixel(page, ...centre(kTitle.newGame));
  await waitForPicture(page, 'sound-command', world.reference.picture('command.png'), kCommandScreen);
  await clickPixel(page, ...centre(kCommand.navigate));
  await waitForSound(page, 'click', 2);
  await clickPixel(page, ...navigationDot(6, 5));
  await waitForSound(page, 'dock');
  await clickPixel(page, ...centre(kStation.buyFuel));
  await waitForSound(page, 'buy');

  const heard = (await started(page)).map((s) => `${s.kind} ${s.name}`);
  const wanted = ['tune title', 'sound click', 'tune none', 'sound engine', 'sound dock', 'sound buy'];
  let at = 0;
  for (const one of wanted) {
    at = heard.indexOf(one, at);
    assert.ok(at >= 0, `${one} not heard in order: ${heard.join(', ')}`);
  }
  // The graph runs: the context's clock moves on.
  await waitUntil(
    page,
    () => window.drifthaulTestSound.contextState() === 'running' && window.drifthaulTestSound.contextTime() > 0.2,
    [],
    'the audio context running',
  );
  await world.session.closeBrowser(browser);
});

test('a quiet page suspends Web Audio, and the next sound resumes it', async () => {
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'game');
  await waitForPicture(page, 'quiet-title', world.reference.picture('title.png'));
  await clickPixel(page, ...centre(kTitle.newGame)); // the title's tune stops
  await waitForPicture(page, 'quiet-command', world.reference.picture('command.png'), kCommandScreen);
  const inState = (wanted) =>
    waitUntil(
      page,
      (wanted) => window.drifthaulTestSound.contextState() === wanted,
      [wanted],
      `the audio context ${wanted}`,
    );
  await inState('suspended');
  await clickPixel(page, ...centre(kCommand.navigate));
  await waitForSound(page, 'click', 2);
  await inState('running');
  await world.session.closeBrowser(browser);
});

test('a rendered sound plays through Web Audio as sound', async () => {
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'game');
  const peaks = await page.evaluate(async () => {
    const result = {};
    for (const name of ['buy', 'hit_hull', 'title']) {
      const clip = window.drifthaulTestSound.clip(name);
      const length = Math.min(clip.samples.length, clip.rate);
      const offline = new OfflineAudioContext(1, length, clip.rate);
      const buffer = offline.createBuffer(1, length, clip.rate);
      buffer.copyToChannel(Float32Array.from(clip.samples.slice(0, length)), 0);
      const source = offline.createBufferSource();
      source.buffer = buffer;
      source.connect(offline.destination);
      source.start();
      const rendered = (await offline.startRendering()).getChannelData(0);
      result[name] = rendered.reduce((most, v) => Math.max(most, Math.abs(v)), 0);
    }
    return result;
  });
  for (const [name, peak] of Object.entries(peaks)) {
    assert.ok(peak > 0.05 && peak <= 1, `${name} renders at a peak of ${peak}`);
  }
  await world.session.closeBrowser(browser);
});

test('F9 and the Sound button turn the sound off and on, and the page remembers', async () => {
  const profile = await world.session.newProfile();
  let browser = await world.session.browser(profile);
  let page = await openProgram(browser, world.session.url, 'game');
  const button = () => page.evaluate(() => document.getElementById('sound').textContent);
  assert.equal(await button(), 'Sound on');
  await clickPixel(page, ...centre(kTitle.newGame)); // starts the audio
  await waitForSound(page, 'click');
  await page.keyboard.press('F9');
  await waitUntil(page, () => window.drifthaulTestSound.masterLevel() === 0, [], 'the sound faded out');
  assert.equal(await button(), 'Sound off');
  await page.click('#sound');
  await waitUntil(page, () => window.drifthaulTestSound.masterLevel() === 1, [], 'the sound back');
  await page.keyboard.press('F9');
  await waitUntil(page, () => !window.drifthaulTestSound.on(), [], 'the sound off');
  await world.session.closeBrowser(browser);

  // A new start on the same profile begins without sound.
  browser = await world.session.browser(profile);
  page = await openProgram(browser, world.session.url, 'game');
  assert.equal(await button(), 'Sound off');
  assert.equal(await page.evaluate(() => window.drifthaulTestSound.on()), false);
  await world.session.closeBrowser(browser);
});
