// What the browser tests and the browser benchmark share: a static server for the page folder, a
// headless Chromium with a software WebGL2 path in phone emulation, the page's console, pictures of
// the screen, and a finger driven through the DevTools protocol.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { createStaticServer } from '../../scripts/static-server.mjs';
import { decodePng } from './png.mjs';

export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// Serves `root` on 127.0.0.1 at a free port.
export async function serve(root) {
  const server = createStaticServer(root);
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => {
      for (const socket of sockets) socket.destroy();
      server.close(resolve);
    }),
  };
}

// Chromium from INK_CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.INK_CHROMIUM) return process.env.INK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no Chromium found: install the chromium package or set INK_CHROMIUM to its path');
}

// A new, empty browser profile, removed when this process ends.
const profiles = [];
process.on('exit', () => profiles.forEach((dir) => fs.rmSync(dir, { recursive: true, force: true })));
export function freshProfile() {
  profiles.push(fs.mkdtempSync(path.join(os.tmpdir(), 'ink-titans-chromium-')));
  return profiles.at(-1);
}

// This machine has no GPU and no network. WebGL2 runs on a software path through ANGLE: by
// default over the system's OpenGL (Mesa's llvmpipe, which uses every core), or on SwiftShader
// with INK_BROWSER_GL=swiftshader (one that draws the game at a few frames a second here). Chromium's
// own background traffic is switched off. Extra flags come from the caller (the benchmark unlocks
// the frame rate).
export async function launch(profile, extraArgs = []) {
  const gl = process.env.INK_BROWSER_GL === 'swiftshader'
    ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader']
    : ['--use-gl=angle', '--use-angle=gl-egl'];
  const args = [
    '--headless=new', `--user-data-dir=${profile}`, ...gl, '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--no-default-browser-check',
    ...extraArgs,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args, defaultViewport: null, protocolTimeout: 120000 });
}

// A phone-shaped tab whose console and uncaught exceptions are recorded.
export async function openPhone(browser, viewport = PHONE) {
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport(viewport);
  const log = { lines: [], errors: [] };
  page.on('console', (message) => {
    const text = message.text();
    log.lines.push(text);
    if (message.type() === 'error') log.errors.push(`console error: ${text}`);
  });
  page.on('pageerror', (error) => log.errors.push(`uncaught: ${error.message}`));
  const cdp = await page.createCDPSession();
  return { page, log, cdp, finger: new Finger(cdp, viewport.deviceScaleFactor) };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until `check()` gives a value other than undefined/false, trying every `every` ms.
export async function until(what, check, timeoutMs = 60000, every = 250) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value !== undefined && value !== false && value !== null) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(every);
  }
}

// A picture of the screen in device pixels.
export class Shot {
  constructor(png) {
    this.png = png;
    Object.assign(this, decodePng(png));
  }
  static async take(page) {
    return new Shot(Buffer.from(await page.screenshot({ type: 'png', captureBeyondViewport: false })));
  }
  at(x, y) {
    const i = (Math.round(y) * this.width + Math.round(x)) * 4;
    return [this.rgba[i], this.rgba[i + 1], this.rgba[i + 2]];
  }
  // Every `step`-th pixel in the box that `test(r, g, b)` accepts, as [x, y] pairs.
  find(test, step = 2, box = { x0: 0, y0: 0, x1: this.width, y1: this.height }) {
    const found = [];
    for (let y = Math.max(0, box.y0); y < Math.min(this.height, box.y1); y += step)
      for (let x = Math.max(0, box.x0); x < Math.min(this.width, box.x1); x += step) {
        const i = (y * this.width + x) * 4;
        if (test(this.rgba[i], this.rgba[i + 1], this.rgba[i + 2])) found.push([x, y]);
      }
    return found;
  }
  save(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, this.png);
  }
}

// The bounding box and centre of a set of points.
export function bounds(points) {
  if (points.length === 0) return null;
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (const [x, y] of points) {
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  return { x0, y0, x1, y1, cx: (x0 + x1) / 2, cy: (y0 + y1) / 2, count: points.length };
}

// The points split into groups that touch one another (within `gap`), largest first, so that a few
// stray pixels of the same colour elsewhere on screen do not stretch a button's box.
export function groups(points, gap) {
  const key = ([x, y]) => `${Math.floor(x / gap)},${Math.floor(y / gap)}`;
  const cells = new Map();
  for (const p of points) {
    const k = key(p);
    if (!cells.has(k)) cells.set(k, []);
    cells.get(k).push(p);
  }
  const seen = new Set();
  const found = [];
  for (const start of cells.keys()) {
    if (seen.has(start)) continue;
    const group = [];
    const todo = [start];
    seen.add(start);
    while (todo.length) {
      const k = todo.pop();
      group.push(...cells.get(k));
      const [cx, cy] = k.split(',').map(Number);
      for (let dx = -1; dx <= 1; ++dx)
        for (let dy = -1; dy <= 1; ++dy) {
          const n = `${cx + dx},${cy + dy}`;
          if (cells.has(n) && !seen.has(n)) {
            seen.add(n);
            todo.push(n);
          }
        }
    }
    found.push(group);
  }
  return found.sort((a, b) => b.length - a.length);
}

export const largestGroup = (points, gap) => groups(points, gap)[0] || [];

// One or two fingers on the glass. Points are in device pixels of the screen pictures; the
// protocol wants CSS pixels. Moves come at a finger's pace, one every frame or so.
export class Finger {
  constructor(cdp, scale) {
    this.cdp = cdp;
    this.scale = scale;
  }
  point([x, y], id = 0) {
    return { x: x / this.scale, y: y / this.scale, id, radiusX: 8, radiusY: 8, force: 1 };
  }
  async send(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([p, id]) => this.point(p, id)) });
  }
  // A press held for `holdMs` without moving, as a thumb taps a button.
  async tap(at, holdMs = 200) {
    await this.send('touchStart', [[at, 0]]);
    for (let t = 0; t < holdMs; t += 50) {
      await sleep(50);
      await this.send('touchMove', [[at, 0]]);
    }
    await this.send('touchEnd', []);
  }
  // One held touch along `route` at `pixelsPerSecond` (device pixels), a move every 16 ms by the
  // clock: moves are sent without waiting for the page to take each, as a finger does not wait
  // for a slow frame. `others(step)` may name further fingers [[x, y], id] down at that step; a
  // finger that appears is pressed, and every finger is lifted at the end.
  async trace(route, { pixelsPerSecond = 900, others = () => [] } = {}) {
    const stride = pixelsPerSecond * 0.016;
    const sent = [];
    let current = route[0];
    let down = 1;
    sent.push(this.send('touchStart', [[current, 0]]));
    const start = Date.now();
    let step = 0;
    for (let i = 1; i < route.length; ++i) {
      const target = route[i];
      const length = Math.hypot(target[0] - current[0], target[1] - current[1]);
      const steps = Math.max(1, Math.ceil(length / stride));
      const from = current;
      for (let s = 1; s <= steps; ++s, ++step) {
        current = [from[0] + (target[0] - from[0]) * s / steps, from[1] + (target[1] - from[1]) * s / steps];
        const fingers = [[current, 0], ...others(step)];
        sent.push(this.send(fingers.length > down ? 'touchStart' : 'touchMove', fingers));
        down = fingers.length;
        await sleep(Math.max(0, start + 16 * (step + 1) - Date.now()));
      }
    }
    sent.push(this.send('touchEnd', []));
    await Promise.all(sent);
  }
}
