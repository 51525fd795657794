// A new game played in the page through the mouse and the keyboard ends in the same state as
// the same play under the headless runner: a move to the space station, a fuel purchase, a
// move into the rocks and a scan steered with the arrow keys and fired with Space.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { HeadlessDir } from './lib/headless.mjs';
import {
  clickPixel,
  openProgram,
  picturesDiffer,
  state,
  waitForPicture,
  waitForState,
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

// Fields that do not depend on how long the player took. In the scan, rocks fall and shots
// hit by the clock, so after it only what the keys and the move decide is compared.
const kDocked = fieldNames(`xcor ycor km fuel credits ammo rock scan_delay score hp armor shield
  trail_count trail.1`);
const kAfterScan = fieldNames('xcor ycor km ammo scan_delay trail_count trail.1 trail.2');

// The scan's keys: Space fires one shot, Up makes the scan faster and Down slower.
const kScanKeys = ['Space', 'ArrowLeft', 'ArrowUp', 'ArrowUp', 'ArrowRight', 'ArrowDown'];
const kHeadlessScanKeys = 'key space\nkey left\nkey up\nkey up\nkey right\nkey down\nkey esc\n';

let session;
let reference;
before(async () => {
  session = await Session.start();
  reference = new HeadlessDir();
  const [sx, sy] = dotPoint(6, 5);
  const [rx, ry] = dotPoint(7, 5);
  await reference.run(
    'game',
    'wait "exit game"\nshot title.png\nclick "new game"\nwait "navigate"\nidle 10\n' +
      `shot command.png\nclick "navigate"\nidle 10\nshot navigate.png\nclick ${sx} ${sy}\nwait "exit market"\nidle 5\n` +
      'shot station.png\nclick "+fuel     2"\nidle 5\nstate docked.txt\nclick "exit market"\n' +
      `wait "navigate"\nidle 10\nclick "navigate"\nidle 10\nshot navigate-2.png\npress ${rx} ${ry}\nidle 5\n` +
      `shot scan.png\n${kHeadlessScanKeys}release\nwait "navigate"\nidle 10\n` +
      'state after.txt\nend\n',
  );
  // Each screen waited for must look unlike the one before it where the wait looks.
  const differ = (a, b, rects) => picturesDiffer(reference.picture(a), reference.picture(b), rects);
  assert.ok(differ('navigate.png', 'station.png', kTitleBar), 'the station shows no title');
  assert.ok(differ('navigate-2.png', 'scan.png', kTitleBar), 'the reference is no scan');
});
after(async () => {
  await session?.stop();
  reference?.remove();
});

test('a new game, a purchase and a scan end in the headless state', async () => {
  const browser = await session.browser();
  const page = await openProgram(browser, session.url, 'game');
  await waitForPicture(page, 'play-title', reference.picture('title.png'));
  await clickPixel(page, ...centre(kTitle.newGame));
  await waitForPicture(page, 'play-command', reference.picture('command.png'), kCommandScreen);

  await clickPixel(page, ...centre(kCommand.navigate));
  await waitForPicture(page, 'play-navigate', reference.picture('navigate.png'), kNavigationScreen);
  await clickPixel(page, ...navigationDot(6, 5));
  await waitForPicture(page, 'play-station', reference.picture('station.png'), kTitleBar);
  const docked = pick(reference.state('docked.txt'), kDocked);
  const fuelBefore = Number((await state(page)).fuel);
  await clickPixel(page, ...centre(kStation.buyFuel));
  await waitForState(page, { fuel: fuelBefore + 1 }, 'one fuel bought');
  assert.deepEqual(pick(await state(page), kDocked), docked);

  await clickPixel(page, ...centre(kStation.exit));
  await waitForPicture(page, 'play-command-2', reference.picture('command.png'), kCommandScreen);
  await clickPixel(page, ...centre(kCommand.navigate));
  await waitForPicture(
    page,
    'play-navigate-2',
    reference.picture('navigate-2.png'),
    kNavigationScreen,
  );
  await clickPixel(page, ...navigationDot(7, 5));
  await waitForPicture(page, 'play-scan', reference.picture('scan.png'), kTitleBar);
  for (const key of kScanKeys) await page.keyboard.press(key);
  const afterKeys = pick(reference.state('after.txt'), kAfterScan);
  await waitForState(
    page,
    { ammo: afterKeys.ammo, scan_delay: afterKeys.scan_delay },
    'the scan keys read',
  );
  await page.keyboard.press('Escape');
  await waitForPicture(page, 'play-command-3', reference.picture('command.png'), kCommandScreen);
  assert.deepEqual(pick(await state(page), kAfterScan), afterKeys);
});
