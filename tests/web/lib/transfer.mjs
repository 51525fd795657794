// The page's export and import of the player's files, as a player uses them: the export
// button's downloads land in a folder of the test's own; an import is a file picked in the
// page's file input.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { kWaitMs, waitUntil } from './page.mjs';

// Downloads of one browser, each { name, state } by guid.
export class Downloads {
  static async watch(browser) {
    const downloads = new Downloads();
    downloads.dir = mkdtempSync(join(tmpdir(), 'drifthaul-web-downloads-'));
    downloads.cdp = await browser.target().createCDPSession();
    downloads.cdp.on('Browser.downloadWillBegin', ({ guid, suggestedFilename }) => {
      downloads.all.set(guid, { name: suggestedFilename, state: 'inProgress' });
    });
    downloads.cdp.on('Browser.downloadProgress', ({ guid, state }) => {
      const download = downloads.all.get(guid);
      if (download) download.state = state;
      downloads.changed?.();
    });
    await downloads.cdp.send('Browser.setDownloadBehavior', {
      behavior: 'allowAndName',
      downloadPath: downloads.dir,
      eventsEnabled: true,
    });
    return downloads;
  }

  constructor() {
    this.all = new Map();
  }

  // Clicks the export button and waits until its download is complete; returns the files it
  // holds by name (in lower case), as bytes, with the download itself under its own name. It
  // fails unless the files named wanted (lower case) are among them.
  async exportFrom(page, wanted) {
    const before = new Set(this.all.keys());
    const fresh = () => [...this.all].filter(([guid]) => !before.has(guid));
    const done = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${wanted} exported`)), kWaitMs);
      this.changed = () => {
        const mine = fresh().map(([, d]) => d);
        if (mine.some((d) => d.state === 'canceled')) reject(new Error('export canceled'));
        if (mine.length > 0 && mine.every((d) => d.state === 'completed')) {
          clearTimeout(timer);
          resolve();
        }
      };
    });
    await page.click('#export');
    await done;
    this.changed = null;
    const files = {};
    // With allowAndName each download is saved under its guid.
    for (const [guid, d] of fresh()) {
      const bytes = readFileSync(join(this.dir, guid));
      files[d.name.toLowerCase()] = bytes;
      for (const inner of unpackBundle(bytes) ?? []) files[inner.name.toLowerCase()] = inner.bytes;
    }
    for (const name of wanted) {
      if (!(name in files)) throw new Error(`${name} not exported: ${Object.keys(files)}`);
    }
    return files;
  }

  async stop() {
    await this.cdp.detach().catch(() => {});
    rmSync(this.dir, { recursive: true, force: true });
  }
}

const kBundleFirstLine = Buffer.from('Drifthaul player files\r\n');

// The files of a download that packs several ([{ name, bytes }] in its order), or null for a
// file of another kind: a first line naming the form, then "file NAME SIZE", the bytes and a
// line end for each, then "end".
export function unpackBundle(bytes) {
  if (!bytes.subarray(0, kBundleFirstLine.length).equals(kBundleFirstLine)) return null;
  const files = [];
  let at = kBundleFirstLine.length;
  for (;;) {
    const end = bytes.indexOf('\r\n', at);
    const line = bytes.subarray(at, end).toString('latin1');
    at = end + 2;
    if (line === 'end') return files;
    const [, name, size] = /^file (\S+) (\d+)$/.exec(line);
    files.push({ name, bytes: bytes.subarray(at, at + Number(size)) });
    at += Number(size) + 2;
  }
}

// The bundle of files ([{ name, bytes }]) in the download's form.
export function packBundle(files) {
  const parts = [kBundleFirstLine];
  for (const { name, bytes } of files) {
    const body = Buffer.from(bytes);
    parts.push(Buffer.from(`file ${name} ${body.length}\r\n`), body, Buffer.from('\r\n'));
  }
  parts.push(Buffer.from('end\r\n'));
  return Buffer.concat(parts);
}

// Picks the files (name: bytes) at once in the page's import input and waits for the page's
// answer in #message; returns that text.
export async function importFiles(page, files) {
  const dir = mkdtempSync(join(tmpdir(), 'drifthaul-web-import-'));
  try {
    const paths = Object.entries(files).map(([name, bytes]) => {
      writeFileSync(join(dir, name), bytes);
      return join(dir, name);
    });
    await page.evaluate(() => {
      document.getElementById('message').textContent = '';
    });
    const input = await page.$('#import');
    await input.uploadFile(...paths);
    // Keeping the files it brings back may show "… kept in this browser." first: the answer
    // is the message about the import itself.
    return await waitUntil(
      page,
      () => {
        const text = document.getElementById('message').textContent.trim();
        return /brought back|Nothing was changed/.test(text) ? text : false;
      },
      [],
      `the page's answer to bringing back ${Object.keys(files).join(', ')}`,
    );
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
