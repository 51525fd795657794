// Each program's first screen in the page is the headless runner's picture of the same screen,
// pixel for pixel: the palette, the drawing and the presenting agree across the seam.
import { after, before, test } from 'node:test';
import { headlessPictures } from './lib/headless.mjs';
import { openProgram, waitForPicture } from './lib/page.mjs';
import { Session } from './lib/session.mjs';

let session;
before(async () => {
  session = await Session.start();
});
after(async () => {
  await session?.stop();
});

const kFirstScreens = [
  { name: 'title', program: 'game', script: 'wait "exit game"\nshot first.png\nend\n' },
  { name: 'mapmaker-start', program: 'mapmaker', script: 'idle 10\nshot first.png\nend\n' },
];

for (const { name, program, script } of kFirstScreens) {
  test(`the ${name} screen is the headless runner's picture`, async () => {
    const { 'first.png': expected } = await headlessPictures(program, script, ['first.png']);
    const browser = await session.browser();
    const page = await openProgram(browser, session.url, program);
    await waitForPicture(page, name, expected);
  });
}
