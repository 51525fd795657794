// The picture on the page: on a phone it fills the width held upright and the height held
// sideways, with the bar beside it; whole-pixel scaling is remembered and makes every game
// pixel the same size; the game's cursor shows only once a mouse moves over the picture; and
// leaving a game changed since its save asks first.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  clickPixel,
  openProgram,
  pictureBox,
  waitForPicture,
  waitForState,
  waitUntil,
} from './lib/page.mjs';
import { sessionWithReference } from './lib/session.mjs';
import {
  centre,
  kCommand,
  kCommandScreen,
  kNavigationScreen,
  kTitle,
  navigationDot,
} from './lib/screens.mjs';

const world = sessionWithReference(
  'game',
  'wait "exit game"\nshot title.png\nclick "new game"\nwait "navigate"\nidle 10\n' +
    'shot command.png\nclick "navigate"\nidle 10\nshot navigate.png\nend\n',
);

const box = (selector) =>
  document.querySelector(selector).getBoundingClientRect().toJSON();

async function phone(width, height) {
  const browser = await world.session.browser(null, { width, height });
  const page = await browser.newPage();
  await page.setViewport({ width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  return openProgram(browser, world.session.url, 'game', page);
}

test('on a phone the picture fills the width upright and the height sideways', async () => {
  const cases = [
    { width: 390, height: 844, fills: 'width' },
    { width: 844, height: 390, fills: 'height' },
  ];
  for (const { width, height, fills } of cases) {
    const page = await phone(width, height);
    const where = `${width}x${height}`;
    await waitUntil(
      page,
      (side, size) => Math.abs(document.getElementById('screen').getBoundingClientRect()[side] - size) < 1,
      [fills, fills === 'width' ? width : height],
      `the picture filling the ${fills} at ${where}`,
    );
    const picture = await page.evaluate(box, '#screen');
    const bar = await page.evaluate(box, '#bar');
    const overlap =
      picture.left < bar.right - 0.5 &&
      bar.left < picture.right - 0.5 &&
      picture.top < bar.bottom - 0.5 &&
      bar.top < picture.bottom - 0.5;
    assert.ok(!overlap, `${where}: the bar lies over the picture`);
    for (const side of [bar.left, bar.top]) assert.ok(side >= -0.5, `${where}: bar off the page`);
    assert.ok(bar.right <= width + 0.5 && bar.bottom <= height + 0.5, `${where}: bar off the page`);
  }
});

test('whole-pixel scaling makes every game pixel the same size, and is remembered', async () => {
  const browser = await world.session.browser(null, { width: 1000, height: 700 });
  const page = await openProgram(browser, world.session.url, 'game');
  const wholeMultiples = () => {
    const rect = document.getElementById('screen').getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    const w = rect.width * ratio;
    const h = rect.height * ratio;
    return Number.isInteger(w / 320) && Number.isInteger(h / 200) ? [w / 320, h / 200] : null;
  };
  assert.equal(await page.evaluate(wholeMultiples), null, 'the 4:3 fit happens to be whole');
  await page.select('#view', 'whole');
  const [x, y] = await waitUntil(page, wholeMultiples, [], 'the picture in whole pixels');
  assert.ok(y >= x && y <= x * 1.5, `4:3 whole pixels ${x} wide and ${y} tall`);
  await page.reload();
  await openProgram(browser, world.session.url, 'game', page);
  assert.equal(await page.evaluate(() => document.getElementById('view').value), 'whole');
  assert.deepEqual(await waitUntil(page, wholeMultiples, [], 'whole pixels again'), [x, y]);
  await page.select('#view', 'square-whole');
  const [sx, sy] = await waitUntil(page, wholeMultiples, [], 'square whole pixels');
  assert.equal(sx, sy, 'square pixels as wide as tall');
});

// True when the cursor canvas shows anything.
const cursorDrawn = () => {
  const canvas = document.getElementById('cursor');
  const bytes = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
  for (let i = 3; i < bytes.length; i += 4) if (bytes[i] !== 0) return true;
  return false;
};

test("the game's cursor shows once a mouse moves over the picture, never for a finger", async () => {
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'game');
  await waitForPicture(page, 'cursor-title', world.reference.picture('title.png'));
  assert.equal(await page.evaluate(cursorDrawn), false, 'a cursor before the mouse moved');
  const picture = await pictureBox(page);
  await page.mouse.move(picture.left + picture.width / 2, picture.top + picture.height / 2);
  await waitUntil(page, cursorDrawn, [], 'the cursor under the mouse');

  const touch = await phone(390, 844);
  await waitForPicture(touch, 'cursor-touch-title', world.reference.picture('title.png'));
  const shown = await pictureBox(touch);
  await touch.touchscreen.tap(shown.left + shown.width / 2, shown.top + shown.height / 3);
  const polls = await touch.evaluate(() => window.drifthaulTest.polls());
  await waitUntil(touch, (n) => window.drifthaulTest.polls() > n, [polls + 20000], 'polls on');
  assert.equal(await touch.evaluate(cursorDrawn), false, 'a cursor drawn for a finger');
});

test('leaving a game that changed since its save asks first', async () => {
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'game');
  const asked = page.__dhDialogs;
  const newGame = async (name) => {
    await waitForPicture(page, `${name}-title`, world.reference.picture('title.png'));
    await clickPixel(page, ...centre(kTitle.newGame));
    await waitForPicture(page, name, world.reference.picture('command.png'), kCommandScreen);
  };
  // The title loses nothing: the page is left without a question (once the page was used,
  // as a browser asks only then).
  await waitForPicture(page, 'leave-first', world.reference.picture('title.png'));
  await clickPixel(page, 5, 5);
  await page.reload();
  await openProgram(browser, world.session.url, 'game', page);
  assert.deepEqual(asked, []);
  // A move to the station changes the game.
  await newGame('leave-moved');
  await clickPixel(page, ...centre(kCommand.navigate));
  await waitForPicture(
    page,
    'leave-navigate',
    world.reference.picture('navigate.png'),
    kNavigationScreen,
  );
  await clickPixel(page, ...navigationDot(6, 5));
  await waitForState(page, { xcor: 6, ycor: 5 }, 'the ship at the station');
  await page.reload();
  assert.deepEqual(asked, ['beforeunload']);
});
