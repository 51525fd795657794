// The map maker and the game share one play directory: a map saved in the map maker's page is
// the sector the game's page plays after a reload.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { HeadlessDir } from './lib/headless.mjs';
import { clickPixel, openProgram, waitForPicture, waitUntil } from './lib/page.mjs';
import { Session } from './lib/session.mjs';
import { centre, kCommandScreen, kSectorGrid, kTitle } from './lib/screens.mjs';

// Load the start sector (3, 3), turn the space station east of the ship's start (6, 5) into a
// planet and save: the keys in the page, and the same lines for the headless map maker.
const kEdit = [
  ['l', '3', 'Enter', '3', 'Enter'],
  ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight'],
  ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', '4'],
];
const kHeadlessEdit =
  'key l\ntype "3"\nkey enter\ntype "3"\nkey enter\n' +
  'key right\nkey right\nkey right\nkey right\nkey right\n' +
  'key down\nkey down\nkey down\nkey down\nkey 4\n';

let session;
let original; // the game as it starts with the map of the data
let edited; // the game as it starts with the edited map
let editor; // the map maker's screen after the edit
before(async () => {
  session = await Session.start();
  original = new HeadlessDir();
  await original.run(
    'game',
    'wait "exit game"\nshot title.png\nclick "new game"\nidle 10\nshot command.png\nend\n',
  );
  edited = new HeadlessDir();
  await edited.run(
    'mapmaker',
    `idle 10\n${kHeadlessEdit}idle 10\nshot edit.png\nkey s\nidle 10\nend\n`,
  );
  await edited.run('game', 'click "new game"\nidle 10\nshot command.png\nend\n');
});
after(async () => {
  await session?.stop();
  original?.remove();
  edited?.remove();
});

test('the game plays the map the map maker saved', async () => {
  const expected = edited.picture('command.png');
  const unchanged = original.picture('command.png');
  // The edit shows in the grid, or this test could not tell the maps apart.
  assert.ok(!unchanged.equals(expected), 'the edit does not change the command screen');

  const browser = await session.browser();
  const maker = await openProgram(browser, session.url, 'mapmaker');
  for (const keys of kEdit) {
    for (const key of keys) await maker.keyboard.press(key);
  }
  await waitForPicture(maker, 'mapmaker-edit', edited.picture('edit.png'));
  const synced = await maker.evaluate(() => window.drifthaulTest.synced());
  await maker.keyboard.press('s');
  await waitUntil(maker, (n) => window.drifthaulTest.synced() > n, [synced], 'the map synced');
  await maker.close();

  const game = await openProgram(browser, session.url, 'game');
  await waitForPicture(game, 'mapmaker-title', original.picture('title.png'));
  await clickPixel(game, ...centre(kTitle.newGame));
  await waitForPicture(game, 'mapmaker-command', expected, [...kCommandScreen, kSectorGrid]);
});
