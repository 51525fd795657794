// The page played with the keyboard alone and with a gamepad (a mocked navigator.getGamepads):
// the highlight is drawn over the picture around the button it stands on and nowhere else, and
// a new game, a move to the station, a purchase and the way back end in the state the same
// trip gives under the headless runner. With no pad the page asks for no frames of its own, an
// idle title rests between wakes seconds apart, and a new day wakes the command screen briefly.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  clickPixel,
  frame,
  openProgram,
  state,
  waitForPicture,
  waitForState,
  waitUntil,
} from './lib/page.mjs';
import { sessionWithReference } from './lib/session.mjs';
import { fieldNames, pick } from './lib/state.mjs';

// The trip of tests/e2e/keyboard_trip.script up to its docked state.
const world = sessionWithReference(
  'game',
  'wait "exit game"\nshot title.png\nkey tab\nkey enter\nwait "navigate"\nidle 10\n' +
    'key enter\nwait "cancle"\nidle 10\nkey right\nkey right\nkey down\nkey enter\n' +
    'wait "exit market"\nidle 5\nkey enter\nidle 5\nkey esc\nwait "navigate"\nidle 10\n' +
    'state docked.txt\nend\n',
);
const kDocked = fieldNames('xcor ycor km fuel credits score trail_count trail.1');

// The title's "new game" box (a Button at x 72, y 120, width 53): x 72 to 129, rows 121 to
// 129; the highlight frames it one pixel outside.
const kFrame = { left: 71, right: 130, top: 120, bottom: 130 };

// The page reads its gamepads once a frame: waits until it has handed on one more change.
async function padChangeSeen(page, before, what) {
  await waitUntil(page, (n) => Module.dhPadChanges > n, [before], what);
}

async function pollsPast(page, what) {
  const polls = await page.evaluate(() => window.drifthaulTest.polls());
  await waitUntil(page, (n) => window.drifthaulTest.polls() > n, [polls + 1000], what);
}

// The picture's regions off the highlight's frame.
const kOffFrame = [
  { x: 0, y: 0, width: 320, height: kFrame.top },
  { x: 0, y: kFrame.bottom + 1, width: 320, height: 200 - kFrame.bottom - 1 },
  { x: 0, y: kFrame.top, width: kFrame.left, height: kFrame.bottom - kFrame.top + 1 },
  { x: kFrame.right + 1, y: kFrame.top, width: 320 - kFrame.right - 1, height: 11 },
];

async function expectHighlightOnNewGame(page, name) {
  const { reference } = world;
  await waitForPicture(page, name, reference.picture('title.png'), kOffFrame);
  const shown = await frame(page);
  const expected = reference.picture('title.png');
  const at = (kFrame.top * 320 + kFrame.left + 10) * 4;
  assert.notDeepEqual(shown.subarray(at, at + 3), Buffer.from(expected).subarray(at, at + 3));
}

async function expectDocked(page) {
  const expected = pick(world.reference.state('docked.txt'), kDocked);
  await waitForState(page, { score: expected.score }, 'back from the market');
  assert.deepEqual(pick(await state(page), kDocked), expected);
}

test('a first trip with the keyboard alone', async () => {
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'game');
  await waitForPicture(page, 'keys-title', world.reference.picture('title.png'));
  const key = async (name) => {
    await page.keyboard.press(name);
    await pollsPast(page, `the key ${name} read`);
  };
  await key('Tab');
  await expectHighlightOnNewGame(page, 'keys-title-highlight');
  await key('Enter');
  await waitForState(page, { fuel: 49 }, 'a new game');
  await key('Enter');
  for (const name of ['ArrowRight', 'ArrowRight', 'ArrowDown', 'Enter']) await key(name);
  await waitForState(page, { xcor: 6, ycor: 5 }, 'at the station');
  const fuel = Number((await state(page)).fuel);
  await key('Enter');
  await waitForState(page, { fuel: fuel + 1 }, 'one fuel bought with Enter');
  await key('Escape');
  await expectDocked(page);
});

// Presses Tab until the focus leaves the picture: the number of Tabs the game's walk took, each
// of which moved its frame.
async function tabOutOfTheWalk(page) {
  for (let walked = 0; walked < 10; ++walked) {
    const before = (await frame(page)).toString('base64');
    await page.keyboard.press('Tab');
    await waitUntil(
      page,
      (was) => {
        if (document.activeElement?.id !== 'stage') return true;
        const now = window.drifthaulTest.frame();
        const old = atob(was);
        return now.some((value, i) => value !== old.charCodeAt(i));
      },
      [before],
      `Tab ${walked + 1} answered`,
    );
    if (await page.evaluate(() => document.activeElement?.id !== 'stage')) return walked;
  }
  assert.fail('Tab never left the picture');
}

async function shiftTab(page) {
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
}

const barLinkFocused = (page) =>
  page.evaluate(() => document.activeElement === document.querySelector('#bar a'));

test('no keyboard trap: Tab walks the buttons, then the bar, and comes back', async () => {
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'game');
  const title = world.reference.picture('title.png');
  await waitForPicture(page, 'trap-title', title);
  // The title's three buttons, then the bar's first control; the frame goes with the focus.
  assert.equal(await tabOutOfTheWalk(page), 3);
  assert.ok(await barLinkFocused(page), "the bar's first control focused");
  await waitForPicture(page, 'trap-left', title);
  // Shift+Tab from the bar: the picture again, and Tab starts the walk on its first button.
  await shiftTab(page);
  await waitUntil(page, () => document.activeElement?.id === 'stage', [], 'the picture focused');
  await page.keyboard.press('Tab');
  await expectHighlightOnNewGame(page, 'trap-back');
  // Shift+Tab on the first button leaves the walk backwards.
  await shiftTab(page);
  await waitUntil(page, () => document.activeElement?.id !== 'stage', [], 'the picture left');
  await waitForPicture(page, 'trap-left-back', title);
  // A click on the picture (off its buttons) gives the game its keys: Tab walks again.
  await clickPixel(page, 20, 20);
  await page.keyboard.press('Tab');
  await expectHighlightOnNewGame(page, 'trap-clicked');
  assert.equal(await tabOutOfTheWalk(page), 2);
  assert.ok(await barLinkFocused(page), "the bar's first control focused again");
  // Enter acts on the control the focus moved to: the bar's link is followed.
  await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
  assert.match(page.url(), /index\.html$/);
  assert.deepEqual(page.__dhErrors, []);
});

test('a first trip with a gamepad', async () => {
  const browser = await world.session.browser();
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    window.__pad = {
      id: 'test pad',
      index: 0,
      connected: true,
      mapping: 'standard',
      buttons,
      axes: [0, 0, 0, 0],
    };
    Object.defineProperty(navigator, 'getGamepads', { value: () => [window.__pad] });
  });
  await openProgram(browser, world.session.url, 'game', page);
  await waitForPicture(page, 'pad-title', world.reference.picture('title.png'));
  const kIndex = { up: 12, down: 13, left: 14, right: 15, a: 0, b: 1 };
  const button = async (name) => {
    const set = (index, down) => {
      window.__pad.buttons[index] = { pressed: down, value: down ? 1 : 0 };
    };
    const changes = await page.evaluate(() => Module.dhPadChanges);
    // Let go as soon as the page has seen it, long before a held direction repeats.
    await page.evaluate(set, kIndex[name], true);
    await padChangeSeen(page, changes, `the pad's ${name} pressed`);
    await page.evaluate(set, kIndex[name], false);
    await padChangeSeen(page, changes + 1, `the pad's ${name} let go`);
    await pollsPast(page, `the program polling on after the pad's ${name}`);
  };
  await button('right'); // on a screen of buttons the first press shows the highlight
  await expectHighlightOnNewGame(page, 'pad-title-highlight');
  await button('a');
  await waitForState(page, { fuel: 49 }, 'a new game');
  await button('a');
  for (const name of ['right', 'right', 'down', 'a']) await button(name);
  await waitForState(page, { xcor: 6, ycor: 5 }, 'at the station');
  const fuel = Number((await state(page)).fuel);
  await button('a');
  await waitForState(page, { fuel: fuel + 1 }, "one fuel bought with the pad's A");
  await button('b');
  await expectDocked(page);
});

// Waits until the game has polled for `seconds` more of its time.
async function pollsPass(page, seconds) {
  const polls = await page.evaluate(() => window.drifthaulTest.polls());
  const at = polls + seconds * 120000;
  await waitUntil(page, (n) => window.drifthaulTest.polls() > n, [at], `${seconds} s of polls`);
}

test('no pad: the idle page asks for no frames; a pad plugged in later is read', async () => {
  const browser = await world.session.browser();
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.__pads = [];
    Object.defineProperty(navigator, 'getGamepads', { value: () => window.__pads });
    window.__framesAsked = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.__framesAsked += 1;
      return ask(callback);
    };
  });
  await openProgram(browser, world.session.url, 'game', page);
  await waitForPicture(page, 'late-pad-title', world.reference.picture('title.png'));
  const asked = await page.evaluate(() => window.__framesAsked);
  await pollsPass(page, 2);
  assert.equal(await page.evaluate(() => window.__framesAsked), asked, 'frames asked while idle');

  const changes = await page.evaluate(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    buttons[15] = { pressed: true, value: 1 }; // right
    window.__pads = [{ id: 'late pad', index: 0, connected: true, mapping: 'standard', buttons }];
    window.__pads[0].axes = [0, 0, 0, 0];
    window.dispatchEvent(new Event('gamepadconnected'));
    return Module.dhPadChanges;
  });
  await padChangeSeen(page, changes, "the late pad's right pressed");
  await page.evaluate(() => {
    window.__pads[0].buttons[15] = { pressed: false, value: 0 };
  });
  await padChangeSeen(page, changes + 1, "the late pad's right let go");
  await expectHighlightOnNewGame(page, 'late-pad-highlight');
});

// A quiet page sleeps through its quiet polls, waking up to ten seconds apart (once a second,
// and 20 times a second before that); the polls still run at the clock's pace, and a click
// wakes it at once. A new day's picture keeps the page at the display's pace a tenth of a
// second (half a second before: over 30 sleeps of a frame each).
test('idle screens rest: the title between wakes, a new day on the command screen', async () => {
  const browser = await world.session.browser();
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.__timers = 0;
    const set = window.setTimeout.bind(window);
    window.setTimeout = (...args) => {
      window.__timers += 1;
      return set(...args);
    };
  });
  const timers = () => page.evaluate(() => window.__timers);
  await openProgram(browser, world.session.url, 'game', page);
  await waitForPicture(page, 'rest-title', world.reference.picture('title.png'));
  await pollsPass(page, 1);
  const before = await timers();
  await pollsPass(page, 5);
  const slept = (await timers()) - before;
  assert.ok(slept < 3, `${slept} timed sleeps over 5 s of idle polls`);

  await clickPixel(page, 100, 125);
  const { days } = await waitForState(page, { fuel: 49 }, 'a new game from the resting title');
  await waitForState(page, { days: Number(days) + 1 }, 'the first new day');
  const dayBefore = await timers();
  await waitForState(page, { days: Number(days) + 2 }, 'the next new day');
  const sleptOverDay = (await timers()) - dayBefore;
  assert.ok(sleptOverDay < 16, `${sleptOverDay} timed sleeps across a new day`);
});
