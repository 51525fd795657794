// The game's state dump ("name=value" lines) as an object of strings.
export function parseState(text) {
  const state = {};
  for (const line of text.split('\n')) {
    const at = line.indexOf('=');
    if (at > 0) state[line.slice(0, at)] = line.slice(at + 1);
  }
  return state;
}

export const fieldNames = (text) => text.trim().split(/\s+/);

// The named fields of a state; a name the state lacks is an error, not a quiet undefined
// that would compare equal to another undefined.
export function pick(state, names) {
  const missing = names.filter((name) => !(name in state));
  if (missing.length) throw new Error(`the state has no ${missing.join(', ')}`);
  return Object.fromEntries(names.map((name) => [name, state[name]]));
}
