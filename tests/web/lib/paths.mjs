// Where the tests find the built site, the headless runner and its data. The settings
// DH_WEB_SITE, DH_HEADLESS and DH_DATA override the defaults of a build in the source tree.
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const siteDir = resolve(process.env.DH_WEB_SITE ?? `${sourceDir}/build-web/site`);
export const headlessProgram = resolve(process.env.DH_HEADLESS ?? `${sourceDir}/build/headless`);
export const dataDir = resolve(process.env.DH_DATA ?? `${sourceDir}/build/data`);

// The browser: CHROMIUM_PATH, else Debian's chromium.
export function chromiumPath() {
  const candidates = [process.env.CHROMIUM_PATH, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
  const found = candidates.find((path) => path && existsSync(path));
  if (!found) throw new Error('no chromium found: install it or set CHROMIUM_PATH');
  return found;
}
