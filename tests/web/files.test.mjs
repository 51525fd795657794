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
  kResearch,
  kStation,
  kTitle,
  kTitleBar,
  navigationDot,
} from './lib/screens.mjs';
import { Downloads, importFiles, packBundle } from './lib/transfer.mjs';

// What a loaded game must restore (the clock fields depend on how long the player took).
const kRestored = fieldNames(`xcor ycor km fuel credits ammo rock score hp armor shield
  trail_count ship.name weapon.name crew map_file weapon_tech_busy weapon_tech_days`);
const kSaveFiles = ['savegame.txt', 'savegame-extra.txt'];
const kDownload = 'drifthaul-saves-and-maps.txt';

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
      'shot command.png\nclick "navigate"\nidle 10\nshot navigate.png\n' +
      `click ${x} ${y}\nwait "exit market"\nidle 5\nshot station.png\nclick "exit market"\n` +
      'wait "navigate"\nidle 10\nclick "research"\nidle 10\nshot lab.png\n' +
      'click "weapons technology"\nidle 10\nclick "exit lab"\nwait "navigate"\nidle 10\n' +
      'click "save game"\nidle 10\nend\n',
  );
  await reference.run(
    'game',
    'click "load game"\nwait "navigate"\nidle 10\nstate loaded.txt\nend\n',
  );
  loaded = pick(reference.state('loaded.txt'), kRestored);
  assert.equal(loaded.weapon_tech_busy, '1', 'the saved game has no research under way');

  // The same play in the page.
  savedProfile = await session.newProfile();
  const browser = await session.browser(savedProfile);
  const page = await openProgram(browser, session.url, 'game');
  await waitForPicture(page, 'files-title', reference.picture('title.png'));
  await clickPixel(page, ...centre(kTitle.newGame));
  await waitForPicture(page, 'files-command', reference.picture('command.png'), kCommandScreen);
  await clickPixel(page, ...centre(kCommand.navigate));
  const navigation = reference.picture('navigate.png');
  await waitForPicture(page, 'files-navigate', navigation, kNavigationScreen);
  await clickPixel(page, ...navigationDot(6, 5));
  await waitForPicture(page, 'files-station', reference.picture('station.png'), kTitleBar);
  await clickPixel(page, ...centre(kStation.exit));
  await waitForPicture(page, 'files-command-2', reference.picture('command.png'), kCommandScreen);
  await clickPixel(page, ...centre(kCommand.research));
  await waitForPicture(page, 'files-lab', reference.picture('lab.png'), kTitleBar);
  await clickPixel(page, ...centre(kResearch.weapons));
  await waitForState(page, { weapon_tech_busy: 1 }, 'the research started');
  await clickPixel(page, ...centre(kResearch.exit));
  await waitForPicture(page, 'files-command-3', reference.picture('command.png'), kCommandScreen);
  const synced = await page.evaluate(() => window.drifthaulTest.synced());
  await clickPixel(page, ...centre(kCommand.saveGame));
  // Each file is stored on its own: the save, then its companion.
  await waitUntil(page, (n) => window.drifthaulTest.synced() >= n, [synced + 2], 'the save kept');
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

test('the one exported file, brought back whole into a fresh profile, loads the same game', async () => {
  const from = await session.browser(savedProfile);
  const downloads = await Downloads.watch(from);
  try {
    const page = await openProgram(from, session.url, 'game');
    const files = await downloads.exportFrom(page, kSaveFiles);
    assert.deepEqual(
      Object.keys(files),
      [kDownload, ...kSaveFiles],
      'one download holding the save, then its companion',
    );

    const fresh = await session.browser();
    let other = await openProgram(fresh, session.url, 'game');
    const answer = await importFiles(other, { [kDownload]: files[kDownload] });
    assert.match(answer, /brought back: savegame\.txt and savegame-extra\.txt\./);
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
    const before = await downloads.exportFrom(page, kSaveFiles);
    const half = (bytes) => bytes.subarray(0, Math.floor(bytes.length / 2));
    const damaged = [
      ['a save that is none', { 'savegame.txt': Buffer.from('this is no save\n') }],
      ['a save cut in half', { 'savegame.txt': half(before['savegame.txt']) }],
      ['a companion cut in half', { 'savegame-extra.txt': half(before['savegame-extra.txt']) }],
      ['a download cut in half', { [kDownload]: half(before[kDownload]) }],
      [
        'a download whose save is none',
        {
          [kDownload]: packBundle([
            { name: 'savegame.txt', bytes: 'this is no save\n' },
            { name: 'savegame-extra.txt', bytes: before['savegame-extra.txt'] },
          ]),
        },
      ],
    ];
    for (const [what, files] of damaged) {
      const answer = await importFiles(page, files);
      const now = await downloads.exportFrom(page, kSaveFiles);
      for (const name of kSaveFiles) {
        assert.ok(now[name].equals(before[name]), `${name} changed by ${what} (${answer})`);
      }
    }
    await page.reload();
    page = await openProgram(browser, session.url, 'game', page);
    await loadGame(page);
  } finally {
    await downloads.stop();
    await session.closeBrowser(browser);
  }
});
