// A phone-sized touch screen, in portrait and in landscape: taps start a new game, move to the
// station and buy fuel; in the scan the on-screen pad appears, its arrow and fire buttons work
// together (two fingers at once), and its leave button ends the scan, after which it goes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  openProgram,
  pictureBox,
  state,
  waitForPicture,
  waitForState,
  waitUntil,
} from './lib/page.mjs';
import { sessionWithReference } from './lib/session.mjs';
import {
  centre,
  dotPoint,
  kCommand,
  kCommandScreen,
  kNavigationScreen,
  kStation,
  kTitle,
  kTitleBar,
  navigationDot,
} from './lib/screens.mjs';

const [sx, sy] = dotPoint(6, 5);
const world = sessionWithReference(
  'game',
  'wait "exit game"\nshot title.png\nclick "new game"\nwait "navigate"\nidle 10\n' +
    'shot command.png\nclick "navigate"\nidle 10\nshot navigate.png\n' +
    `click ${sx} ${sy}\nwait "exit market"\nidle 5\nshot station.png\nclick "exit market"\n` +
    'wait "navigate"\nidle 10\nclick "navigate"\nidle 10\nshot navigate-2.png\nend\n',
);

// Opens the game in a page that is a phone's screen: touch events, no mouse.
async function openOnPhone(width, height) {
  const browser = await world.session.browser(null, { width, height });
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width,
    height,
    deviceScaleFactor: 2,
    mobile: true,
  });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await openProgram(browser, world.session.url, 'game', page);
  return { page, cdp };
}

async function pollsPast(page, what) {
  const polls = await page.evaluate(() => window.drifthaulTest.polls());
  await waitUntil(page, (n) => window.drifthaulTest.polls() > n, [polls + 1000], what);
}

// The page point at the middle of picture pixel (x, y); touches take fractions of a pixel.
async function pointOf(page, x, y) {
  const box = await pictureBox(page);
  return { x: box.left + ((x + 0.5) * box.width) / 320, y: box.top + ((y + 0.5) * box.height) / 200 };
}

async function tapPixel(page, cdp, x, y) {
  const point = await pointOf(page, x, y);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await pollsPast(page, `the press of a tap at ${x}, ${y}`);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await pollsPast(page, `the release of a tap at ${x}, ${y}`);
}

// The middle of the pad's button named name, and whether it is shown.
async function padButton(page, name) {
  return page.evaluate((name) => {
    const button = document.querySelector(`#touch-pad button[aria-label="${name}"]`);
    const box = button.getBoundingClientRect();
    return {
      x: box.left + box.width / 2,
      y: box.top + box.height / 2,
      width: box.width,
      height: box.height,
      shown: !button.closest('#touch-pad').hidden,
    };
  }, name);
}

async function waitForPad(page, shown) {
  await waitUntil(
    page,
    (shown) => document.getElementById('touch-pad').hidden === !shown,
    [shown],
    shown ? 'the on-screen pad' : 'the on-screen pad gone',
  );
}

for (const [orientation, width, height] of [
  ['portrait', 412, 915],
  ['landscape', 915, 412],
]) {
  test(`a first trip by touch in ${orientation}`, async () => {
    const { reference } = world;
    const { page, cdp } = await openOnPhone(width, height);
    await waitForPicture(page, `touch-${orientation}-title`, reference.picture('title.png'));
    await waitForPad(page, false);
    await tapPixel(page, cdp, ...centre(kTitle.newGame));
    await waitForPicture(
      page,
      `touch-${orientation}-command`,
      reference.picture('command.png'),
      kCommandScreen,
    );
    await tapPixel(page, cdp, ...centre(kCommand.navigate));
    await waitForPicture(
      page,
      `touch-${orientation}-navigate`,
      reference.picture('navigate.png'),
      kNavigationScreen,
    );
    await tapPixel(page, cdp, ...navigationDot(6, 5));
    await waitForPicture(
      page,
      `touch-${orientation}-station`,
      reference.picture('station.png'),
      kTitleBar,
    );
    const fuel = Number((await state(page)).fuel);
    await tapPixel(page, cdp, ...centre(kStation.buyFuel));
    await waitForState(page, { fuel: fuel + 1 }, 'one fuel bought by a tap');

    await tapPixel(page, cdp, ...centre(kStation.exit));
    await waitForPicture(
      page,
      `touch-${orientation}-command-2`,
      reference.picture('command.png'),
      kCommandScreen,
    );
    await tapPixel(page, cdp, ...centre(kCommand.navigate));
    await waitForPicture(
      page,
      `touch-${orientation}-navigate-2`,
      reference.picture('navigate-2.png'),
      kNavigationScreen,
    );
    await tapPixel(page, cdp, ...navigationDot(7, 5));
    await waitForPad(page, true);

    // Every button of the pad is a thumb's size and lies off the picture.
    const picture = await pictureBox(page);
    for (const name of ['up', 'down', 'left', 'right', 'fire', 'leave']) {
      const button = await padButton(page, name);
      assert.ok(button.shown && button.width >= 44 && button.height >= 44, `${name}: ${button}`);
      const inside =
        button.x > picture.left &&
        button.x < picture.left + picture.width &&
        button.y > picture.top &&
        button.y < picture.top + picture.height;
      assert.ok(!inside, `the ${name} button lies on the picture`);
    }

    // Up held with one finger, fire tapped with another: the scan speeds up and a shot goes.
    const before = await state(page);
    const up = await padButton(page, 'up');
    const fire = await padButton(page, 'fire');
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchStart',
      touchPoints: [{ x: up.x, y: up.y, id: 1 }],
    });
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchStart',
      touchPoints: [
        { x: up.x, y: up.y, id: 1 },
        { x: fire.x, y: fire.y, id: 2 },
      ],
    });
    await waitUntil(
      page,
      (ammo, delay) => {
        const fields = Object.fromEntries(
          window.drifthaulTest.state().split('\n').map((line) => line.split('=')),
        );
        return Number(fields.ammo) === ammo - 1 && Number(fields.scan_delay) < delay;
      },
      [Number(before.ammo), Number(before.scan_delay)],
      'a shot and a faster scan from two fingers at once',
    );
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });

    const leave = await padButton(page, 'leave');
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchStart',
      touchPoints: [{ x: leave.x, y: leave.y }],
    });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitForPicture(
      page,
      `touch-${orientation}-command-3`,
      reference.picture('command.png'),
      kCommandScreen,
    );
    await waitForPad(page, false);
    assert.equal((await state(page)).xcor, '7');
  });
}
