// The page never ends as a desktop program does: the program's end brings its first screen
// back, and it answers again. The bar's controls work from the keyboard: Enter and Space act on
// the focused control instead of going to the game.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clickPixel, openProgram, waitForPicture, waitUntil } from './lib/page.mjs';
import { sessionWithReference } from './lib/session.mjs';
import { centre, kCommandScreen, kTitle } from './lib/screens.mjs';
import { headlessPictures } from './lib/headless.mjs';

const world = sessionWithReference(
  'game',
  'wait "exit game"\nshot title.png\nclick "new game"\nwait "navigate"\nidle 10\n' +
    'shot command.png\nend\n',
);

const messageSays = (page, pattern, what) =>
  waitUntil(
    page,
    (source) => new RegExp(source).test(document.getElementById('message').textContent),
    [pattern.source],
    what,
  );

test('the end of the game brings the title back, and the title answers', async () => {
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'game');
  const title = world.reference.picture('title.png');
  await waitForPicture(page, 'life-title', title);
  await page.keyboard.press('Escape'); // Escape on the title ends the program
  await messageSays(page, /has ended and starts again/, 'the message of a new start');
  await waitForPicture(page, 'life-title-again', title);
  await clickPixel(page, ...centre(kTitle.newGame));
  await waitForPicture(
    page,
    'life-command',
    world.reference.picture('command.png'),
    kCommandScreen,
  );
  assert.deepEqual(page.__dhErrors, []);
});

test('the end of the map maker brings its first screen back', async () => {
  const { 'first.png': first, 'moved.png': moved } = await headlessPictures(
    'mapmaker',
    'idle 10\nshot first.png\nkey right\nidle 10\nshot moved.png\nend\n',
    ['first.png', 'moved.png'],
  );
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'mapmaker');
  await waitForPicture(page, 'life-mapmaker', first);
  await page.keyboard.press('e');
  await messageSays(page, /has ended and starts again/, 'the map maker starting again');
  await waitForPicture(page, 'life-mapmaker-again', first);
  await page.keyboard.press('ArrowRight');
  await waitForPicture(page, 'life-mapmaker-moved', moved);
});

// Tabs through the bar's controls, from its first, until the element with id has the focus
// (from the picture, Tab walks the game's buttons).
async function tabTo(page, id) {
  await page.evaluate(() => document.querySelector('#bar a').focus());
  for (let i = 0; i < 12; ++i) {
    if (await page.evaluate((id) => document.activeElement?.id === id, id)) return;
    await page.keyboard.press('Tab');
  }
  assert.fail(`Tab never reached #${id}`);
}

test('Enter and Space act on the focused bar control', async () => {
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'game');
  await waitForPicture(page, 'keys-title', world.reference.picture('title.png'));
  for (const key of ['Enter', ' ']) {
    await page.evaluate(() => {
      document.getElementById('message').textContent = '';
    });
    await tabTo(page, 'help');
    await page.keyboard.press(key);
    await messageSays(page, /F11/, `the help shown by ${JSON.stringify(key)} on Help`);
  }
  // Enter on the bar's link follows it.
  await page.evaluate(() => document.querySelector('#bar a').focus());
  await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
  assert.match(page.url(), /index\.html$/);
});
