// Reads the game's screens from pictures of the page, by colour and place alone: where the
// pattern's outline, the ink gauge, DONE and the upgrade buttons are, and which screen is up.
import { bounds, groups, largestGroup } from './harness.mjs';

const near = (r, g, b, [R, G, B], tolerance) => Math.abs(r - R) <= tolerance && Math.abs(g - G) <= tolerance && Math.abs(b - B) <= tolerance;
const OUTLINE = [92, 104, 128];
const INK = [28, 36, 84];
const PRICE = [242, 140, 46];

export const isOutline = (r, g, b) => near(r, g, b, OUTLINE, 14);
export const isInk = (r, g, b) => near(r, g, b, INK, 16);
export const isGreen = (r, g, b) => g > r + 25 && g > b + 10;
export const isRed = (r, g, b) => r > g + 30 && r > b + 30 && g < 160;
export const isPrice = (r, g, b) => near(r, g, b, PRICE, 30);
// The gun and the 3D world's dark blues.
export const isGunBlue = (r, g, b) => b > r + 25 && b > g + 15 && b < 200;

// The ink gauge: the long navy bar in the top fifth, found on a full gauge. `level` is how many
// pixels of its middle row are still navy, which falls as ink is spent; pass the bar found
// earlier to read the level of a gauge that may be empty.
export function gauge(shot, bar = null) {
  if (!bar) {
    bar = bounds(largestGroup(shot.find(isInk, 3, { x0: 0, y0: 0, x1: shot.width, y1: Math.round(shot.height * 0.2) }), 9));
    if (!bar || bar.x1 - bar.x0 < 8 * (bar.y1 - bar.y0)) return null;  // long and thin, unlike the drop beside it
  }
  let level = 0;
  for (let x = bar.x0; x <= bar.x1; ++x) if (isInk(...shot.at(x, bar.cy))) ++level;
  return { ...bar, level };
}

// A button as the largest patch of its colour in the band y0..y1 (fractions of the height).
function patch(shot, test, y0, y1, x0 = 0, x1 = 1) {
  const box = bounds(largestGroup(shot.find(test, 4, {
    x0: Math.round(shot.width * x0), x1: Math.round(shot.width * x1),
    y0: Math.round(shot.height * y0), y1: Math.round(shot.height * y1),
  }), 12));
  return box && box.count >= 200 ? box : null;
}

// The drawing screen's parts, or null when another screen is up. `bar` is the ink gauge as found
// on this screen before (see gauge).
export function drawingScreen(shot, bar = null) {
  const ink = gauge(shot, bar);
  const done = patch(shot, isGreen, 0.55, 0.85, 0.45, 1);
  const clear = patch(shot, isRed, 0.55, 0.85, 0, 0.55);
  if (!ink || !done || !clear) return null;
  // The three price tags along the bottom, left to right.
  const bottom = shot.find(isPrice, 4, { x0: 0, y0: Math.round(shot.height * 0.85), x1: shot.width, y1: shot.height });
  const upgrades = groups(bottom, 12).slice(0, 3).map(bounds).filter((box) => box.count >= 50).sort((a, b) => a.cx - b.cx);
  // DONE is lit (far greener than the dimmed button) once enough ink is used.
  const [r, g, b] = shot.at(done.cx, done.y0 + 6);
  return { ink, done, clear, upgrades, doneLit: g - Math.max(r, b) > 60 };
}

// The pattern's outline as one route round it: outline pixels on a coarse grid, walked from the
// top-left one to the nearest one not yet visited.
export function outlineRoute(shot, cell = 24) {
  const points = largestGroup(shot.find(isOutline, 3, {
    x0: 0, y0: Math.round(shot.height * 0.18), x1: shot.width, y1: Math.round(shot.height * 0.68),
  }), 12);
  const cells = new Map();
  for (const [x, y] of points) {
    const key = `${Math.floor(x / cell)},${Math.floor(y / cell)}`;
    if (!cells.has(key)) cells.set(key, [x, y]);
  }
  const left = [...cells.values()];
  if (left.length < 10) return [];
  left.sort((a, b) => a[0] + a[1] - b[0] - b[1]);
  const route = [left.shift()];
  while (left.length) {
    const [x, y] = route[route.length - 1];
    let best = 0;
    for (let i = 1; i < left.length; ++i)
      if (Math.hypot(left[i][0] - x, left[i][1] - y) < Math.hypot(left[best][0] - x, left[best][1] - y)) best = i;
    route.push(left.splice(best, 1)[0]);
  }
  route.push(route[0]);
  return route;
}

// How much ink colour lies on the paper between the gauge and the buttons (drawn strokes).
export function inkOnPaper(shot, box = null) {
  const area = box || { x0: 0, x1: shot.width, y0: Math.round(shot.height * 0.18), y1: Math.round(shot.height * 0.68) };
  return shot.find(isInk, 3, area).length;
}

// The battle: the drawing screen is gone and the gun's blue fills part of the lower right.
export function battleGun(shot) {
  return shot.find(isGunBlue, 6, {
    x0: Math.round(shot.width * 0.5), x1: shot.width, y0: Math.round(shot.height * 0.45), y1: Math.round(shot.height * 0.85),
  }).length;
}

const isPill = (r, g, b) => near(r, g, b, [79, 80, 85], 8);
const isTitle = (r, g, b) => r > 140 && g > 60 && g < 130 && b < 70;
const isClaim = (r, g, b) => near(r, g, b, [189, 109, 36], 24);

// The balance pill under the buttons and the level title above the pattern: boxes to compare
// between two pictures of the drawing screen.
export function moneyBox(shot) {
  return patch(shot, isPill, 0.78, 0.88);
}
export function titleBox(shot) {
  const box = bounds(largestGroup(shot.find(isTitle, 2, { x0: 0, y0: 0, x1: shot.width, y1: Math.round(shot.height * 0.09) }), 30));
  return box && box.count >= 40 ? box : null;
}

// The level-complete window: its big CLAIM button low in the middle, with no drawing screen.
export function claimButton(shot) {
  if (drawingScreen(shot)) return null;
  const box = patch(shot, isClaim, 0.65, 0.95, 0.15, 0.85);
  return box && box.count >= 800 ? box : null;
}

// The share of pixels in `box` that differ clearly between two pictures of the same size.
export function difference(a, b, box) {
  let differ = 0, all = 0;
  for (let y = Math.round(box.y0); y <= box.y1; y += 2)
    for (let x = Math.round(box.x0); x <= box.x1; x += 2) {
      const p = a.at(x, y), q = b.at(x, y);
      ++all;
      if (Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) > 90) ++differ;
    }
  return all ? differ / all : 0;
}
