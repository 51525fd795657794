// Runs the headless program under a script in a directory of its own that holds a copy of the
// game's data, and gives back the pictures and states the script wrote.
import { execFile } from 'node:child_process';
import {
  copyFileSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { dataDir, headlessProgram } from './paths.mjs';
import { readPng } from './png.mjs';
import { parseState } from './state.mjs';

const run = promisify(execFile);

// A play directory with the data, for one or more runs.
export class HeadlessDir {
  constructor() {
    this.dir = mkdtempSync(join(tmpdir(), 'drifthaul-web-headless-'));
    for (const name of readdirSync(dataDir)) {
      const from = join(dataDir, name);
      if (statSync(from).isFile()) copyFileSync(from, join(this.dir, name));
    }
  }

  // Runs `program` (game or mapmaker) under the script text; a status other than 0 throws.
  async run(program, script) {
    const scriptFile = join(this.dir, 'web-test.script');
    writeFileSync(scriptFile, script);
    try {
      await run(headlessProgram, [program, scriptFile], { cwd: this.dir });
    } catch (error) {
      throw new Error(`headless ${program} failed (${error.code}): ${error.stdout}${error.stderr}`);
    }
  }

  picture(name) {
    return readPng(join(this.dir, name)).rgba;
  }

  state(name) {
    return parseState(readFileSync(join(this.dir, name), 'utf8'));
  }

  file(name) {
    return readFileSync(join(this.dir, name));
  }

  remove() {
    rmSync(this.dir, { recursive: true, force: true });
  }
}

// One run in a directory of its own that is removed afterwards; returns the named pictures.
export async function headlessPictures(program, script, names) {
  const dir = new HeadlessDir();
  try {
    await dir.run(program, script);
    return Object.fromEntries(names.map((name) => [name, dir.picture(name)]));
  } finally {
    dir.remove();
  }
}
