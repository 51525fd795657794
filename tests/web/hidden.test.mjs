// A hidden tab suspends the game: no polls pass and the game's clock stands still while another
// tab is in front, and coming back brings no burst of polls to catch up.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clickPixel, openProgram, state, waitForPicture, waitUntil } from './lib/page.mjs';
import { sessionWithReference } from './lib/session.mjs';
import { centre, kCommandScreen, kTitle } from './lib/screens.mjs';

const kPollsPerSecond = 120000;

const world = sessionWithReference(
  'game',
  'wait "exit game"\nshot title.png\nclick "new game"\nidle 10\nshot command.png\nend\n',
);

const polls = (page) => page.evaluate(() => window.drifthaulTest.polls());
// The game's clock and the time of day the program sees.
const clock = async (page) => {
  const { days, clock_minor: minor, tick_counter: ticks } = await state(page);
  const seconds = await page.evaluate(() => window.drifthaulTest.clockSeconds());
  return { days, minor, ticks, seconds };
};

test('a hidden tab stops the clock and does not catch up', async () => {
  const browser = await world.session.browser();
  const game = await openProgram(browser, world.session.url, 'game');
  // The command screen, where the game's clock runs on every pass.
  await waitForPicture(game, 'hidden-title', world.reference.picture('title.png'));
  await clickPixel(game, ...centre(kTitle.newGame));
  await waitForPicture(game, 'hidden-command', world.reference.picture('command.png'), kCommandScreen);
  const { ticks } = await clock(game);
  await waitUntil(
    game,
    (ticks) => !window.drifthaulTest.state().includes(`\ntick_counter=${ticks}\n`),
    [ticks],
    'the clock running',
  );

  // Another game in front; the first is hidden while that one runs for seconds of polls.
  const front = await openProgram(browser, world.session.url, 'game');
  await front.bringToFront();
  await waitUntil(game, () => document.visibilityState === 'hidden', [], 'the tab hidden');
  const hiddenAt = Date.now();
  const frontSecond = async () => {
    const from = await polls(front);
    await waitUntil(
      front,
      (n) => window.drifthaulTest.polls() >= n,
      [from + kPollsPerSecond],
      'a second of polls in the front tab',
    );
  };
  // The poll under way when the tab was hidden may finish; after that nothing passes.
  const pollsHidden = await polls(game);
  await frontSecond();
  const settled = await polls(game);
  const clockSettled = await clock(game);
  assert.ok(settled - pollsHidden < kPollsPerSecond / 50, `${settled - pollsHidden} polls hidden`);
  await frontSecond();
  assert.equal(await polls(game), settled, 'polls passed in the hidden tab');
  assert.deepEqual(await clock(game), clockSettled, "the hidden game's clock moved");

  // Back in front: polls pass again at their pace, none for the time it was hidden.
  await game.bringToFront();
  await waitUntil(game, () => document.visibilityState === 'visible', [], 'the tab shown');
  const shownAt = Date.now();
  await waitUntil(game, (n) => window.drifthaulTest.polls() > n, [settled], 'polls again');
  const gained = (await polls(game)) - settled;
  const sinceShown = (Date.now() - shownAt) / 1000;
  const hiddenFor = (shownAt - hiddenAt) / 1000;
  // A pacing batch of slack; catching up would add a second or more of polls.
  const allowed = kPollsPerSecond * (sinceShown + 0.25);
  assert.ok(
    gained < allowed,
    `${gained} polls within ${sinceShown} s of coming back after ${hiddenFor} s hidden`,
  );
});
