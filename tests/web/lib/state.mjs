// The game's state dump ("name=value" lines) as an object of strings.
export function parseState(text) {
  const state = {};
  for (const line of text.split('\n')) {
    const at = line.indexOf('=');
    if (at > 0) state[line.slice(0, at)] = line.slice(at + 1);
  }
  return state;
}
