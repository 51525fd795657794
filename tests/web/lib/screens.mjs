// Places on the game's screens the tests click, as the game's draw_button calls lay them out,
// and the headless lines that reach the same screens.
import { buttonArea, centre } from './page.mjs';

export const kTitle = {
  newGame: buttonArea(120, 72, 53),
  loadGame: buttonArea(120, 130, 60),
};

// The command column: x 255, width 55.
const command = (y) => buttonArea(y, 255, 55);
export const kCommand = {
  navigate: command(10),
  research: command(28),
  saveGame: command(172),
};

export const kResearch = {
  ship: buttonArea(95, 100, 90),
  weapons: buttonArea(115, 100, 90),
  armor: buttonArea(135, 100, 90),
  engine: buttonArea(155, 100, 90),
  exit: buttonArea(175, 186, 55),
};

export const kStation = {
  buyFuel: buttonArea(100, 95, 40),
  exit: buttonArea(175, 186, 55),
};

// The hit test sees the point one row below the cursor's tip (the window's rule), so the tip
// at tipFor(mx, my) is what the headless runner's "click mx my" is.
export const tipFor = (mx, my) => [mx, my - 1];

// The middle of the navigation dot of cell (column, row), as the hit test sees it.
export const dotPoint = (column, row) => [15 * column + 82, 15 * row + 17];
export const navigationDot = (column, row) => tipFor(...dotPoint(column, row));

export { centre };

// Unchanging parts of screens, to know which screen is shown: the picture's title bar (its
// box's own rows 11 to 19, x 75 to 253; the row above it belongs to the score box, which a
// scan redraws) and the command column (x 255 to 314, y 10 to 64).
export const kTitleBar = { x: 75, y: 11, width: 179, height: 9 };
export const kCommandColumn = { x: 255, y: 10, width: 60, height: 55 };
// The sector grid, cells (1, 1) to (10, 10).
export const kSectorGrid = { x: 90, y: 25, width: 150, height: 150 };
// The command screen: its title bar and its column (the market and the laboratory light
// their own entry in the column).
export const kCommandScreen = [kTitleBar, kCommandColumn];
// The navigation screen: its dots in the grid and its lit "navigate" entry.
export const kNavigationScreen = [kCommandColumn, kSectorGrid];
