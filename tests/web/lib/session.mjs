// One test's browser world: the site served on a free port, and browsers on profiles of the
// test's own, all closed and removed at the end whatever happens.
import { existsSync } from 'node:fs';
import { after, before } from 'node:test';
import { launchBrowser, newProfileDir, removeProfileDir } from './browser.mjs';
import { HeadlessDir } from './headless.mjs';
import { siteDir } from './paths.mjs';
import { serveDirectory } from './server.mjs';

export class Session {
  static async start() {
    if (!existsSync(`${siteDir}/game.html`)) {
      throw new Error(`no site at ${siteDir}: build it with scripts/build-web.sh`);
    }
    const session = new Session();
    session.site = await serveDirectory(siteDir);
    return session;
  }

  constructor() {
    this.browsers = new Set();
    this.profiles = [];
  }

  get url() {
    return this.site.url;
  }

  async newProfile() {
    const dir = await newProfileDir();
    this.profiles.push(dir);
    return dir;
  }

  // A browser on profile (a new one when not given).
  async browser(profile = null, size = undefined) {
    const browser = await launchBrowser(profile ?? (await this.newProfile()), size);
    this.browsers.add(browser);
    return browser;
  }

  async closeBrowser(browser) {
    this.browsers.delete(browser);
    await browser.close();
  }

  async stop() {
    for (const browser of this.browsers) await browser.close().catch(() => {});
    this.browsers.clear();
    await this.site?.close();
    for (const dir of this.profiles) await removeProfileDir(dir);
  }
}

// The usual world of a test file: a session and the headless runner's pictures of the same
// play (script run by program), made before the file's tests and removed after them.
export function sessionWithReference(program, script) {
  const world = { session: null, reference: null };
  before(async () => {
    world.session = await Session.start();
    world.reference = new HeadlessDir();
    await world.reference.run(program, script);
  });
  after(async () => {
    await world.session?.stop();
    world.reference?.remove();
  });
  return world;
}
