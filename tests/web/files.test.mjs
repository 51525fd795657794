// The play directory in the browser: a save survives a reload and a restart of the browser,
// travels to another profile through the export and import, and a damaged import changes
// nothing.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { HeadlessDir } from './lib/headless.mjs';
import {
  clickPixel,
  openProgram,
  state,
  waitForPicture,
  waitForState,
  waitUntil,
} from './lib/page.mjs';
import { Session } from './lib/session.mjs';
import { fieldNames, pick } from './lib/state.mjs';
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
import { Downloads, importFile } from './lib/transfer.mjs';

// What a loaded game must restore (the clock fields depend on how long the player took).
const kRestored = fieldNames(`xcor ycor km fuel credits ammo rock score hp armor shield
  trail_count ship.name weapon.name crew map_file`);

let session;
let reference; // the headless pictures, and the state of the same game saved and loaded
let loaded;
let savedProfile; // a profile holding that save, made by playing in the page
before(async () => {
  session = await Session.start();
  reference = new HeadlessDir();
  const [x, y] = dotPoint(6, 5);
  await reference.run(
    'game',
    'wait "exit game"\nshot title.png\nclick "new game"\nwait "navigate"\nidle 10\n' +
      `shot command.png\nclick "navigate"\nidle 10\nshot navigate.png\nclick ${x} ${y}\nwait "exit market"\nidle 5\n` +
      'shot station.png\nclick "exit market"\nwait "navigate"\nidle 10\nclick "save game"\n' +
      'idle 10\nend\n',
  );
  await reference.run(
    'game',
    'click "load game"\nwait "navigate"\nidle 10\nstate loaded.txt\nend\n',
  );
  loaded = pick(reference.state('loaded.txt'), kRestored);

  savedProfile = await session.newProfile();
  const browser = await session.browser(savedProfile);
  const page = await openProgram(browser, session.url, 'game');
  await waitForPicture(page, 'files-title', reference.picture('title.png'));
  await clickPixel(page, ...centre(kTitle.newGame));
  await waitForPicture(page, 'files-command', reference.picture('command.png'), kCommandScreen);
  await clickPixel(page, ...centre(kCommand.navigate));
  await waitForPicture(
    page,
    'files-navigate',
    reference.picture('navigate.png'),
    kNavigationScreen,
  );
  await clickPixel(page, ...navigationDot(6, 5));
  await waitForPicture(page, 'files-station', reference.picture('station.png'), kTitleBar);
  await clickPixel(page, ...centre(kStation.exit));
  await waitForPicture(page, 'files-command-2', reference.picture('command.png'), kCommandScreen);
  const synced = await page.evaluate(() => window.drifthaulTest.synced());
  await clickPixel(page, ...centre(kCommand.saveGame));
  await waitUntil(page, (n) => window.drifthaulTest.synced() > n, [synced], 'the save synced');
  await session.closeBrowser(browser);
});
after(async () => {
  await session?.stop();
  reference?.remove();
});

// Chooses "load game" on the title screen and waits for the loaded game's command screen.
async function loadGame(page) {
  await waitForPicture(page, 'files-title', reference.picture('title.png'));
  await clickPixel(page, ...centre(kTitle.loadGame));
  await waitForState(page, { xcor: loaded.xcor, km: loaded.km }, 'the saved game loaded');
  await waitForPicture(page, 'files-loaded', reference.picture('command.png'), kCommandScreen);
  assert.deepEqual(pick(await state(page), kRestored), loaded);
}

test('a save survives a reload and a restart of the browser', async () => {
  let browser = await session.browser(savedProfile);
  let page = await openProgram(browser, session.url, 'game');
  await loadGame(page);
  await page.reload();
  page = await openProgram(browser, session.url, 'game', page);
  await loadGame(page);
  await session.closeBrowser(browser);

  browser = await session.browser(savedProfile);
  page = await openProgram(browser, session.url, 'game');
  await loadGame(page);
  await session.closeBrowser(browser);
});

test('an exported save imported into a fresh profile loads the same game', async () => {
  const from = await session.browser(savedProfile);
  const downloads = await Downloads.watch(from);
  try {
    const page = await openProgram(from, session.url, 'game');
    const files = await downloads.exportFrom(page);
    const save = files['savegame.txt'];
    assert.ok(save.length > 0, 'the exported save is empty');

    const fresh = await session.browser();
    let other = await openProgram(fresh, session.url, 'game');
    await importFile(other, 'savegame.txt', save);
    await other.reload();
    other = await openProgram(fresh, session.url, 'game', other);
    await loadGame(other);
  } finally {
    await downloads.stop();
    await session.closeBrowser(from);
  }
});

test('a damaged import is refused and the save stays as it was', async () => {
  const browser = await session.browser(savedProfile);
  const downloads = await Downloads.watch(browser);
  try {
    let page = await openProgram(browser, session.url, 'game');
    const save = (await downloads.exportFrom(page))['savegame.txt'];
    const damaged = [
      ['not a save at all', Buffer.from('this is no save\n')],
      ['cut in half', save.subarray(0, Math.floor(save.length / 2))],
    ];
    for (const [what, bytes] of damaged) {
      const answer = await importFile(page, 'savegame.txt', bytes);
      const now = (await downloads.exportFrom(page))['savegame.txt'];
      assert.ok(now.equals(save), `the save changed after importing one ${what} (${answer})`);
    }
    await page.reload();
    page = await openProgram(browser, session.url, 'game', page);
    await loadGame(page);
  } finally {
    await downloads.stop();
    await session.closeBrowser(browser);
  }
});
