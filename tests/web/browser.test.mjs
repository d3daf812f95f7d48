// The browser build played in headless Chromium on an emulated phone, by touch on what the screen
// shows: it starts clean, the finger draws and the drawing becomes the gun, a level is won and
// paid, progress outlives a reload and a closed browser, the installed page starts offline, a
// landscape turn keeps every control on screen, and a second finger never draws.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { once } from 'node:events';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { PHONE, Shot, freshProfile, launch, openPhone, serve, sleep, until } from './harness.mjs';
import {
  battleGun, claimButton, difference, drawingScreen, inkOnPaper, moneyBox, outlineRoute, titleBox,
} from './screen.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const WEB_DIR = process.env.INK_WEB_DIR || path.join(ROOT, 'build/web');
const FAILURES = path.join(ROOT, 'build/browser-tests');
const START_MS = 180000;

let server;
before(async () => {
  assert.ok(fs.existsSync(path.join(WEB_DIR, 'index.html')), `${WEB_DIR} holds no browser build: run scripts/build-web.sh`);
  fs.rmSync(FAILURES, { recursive: true, force: true });
  server = await serve(WEB_DIR);
});
after(async () => server?.close());

// Runs `body(watch)`; `watch(shot)` remembers the latest picture, which is kept under build/ if the
// test fails.
async function keepingShots(name, body) {
  let last = null;
  try {
    await body((shot) => (last = shot));
  } catch (error) {
    if (last) {
      last.save(path.join(FAILURES, `${name}.png`));
      error.message += `\n(last screen kept in ${path.join(FAILURES, name + '.png')})`;
    }
    throw error;
  }
}

// Opens the page at `url` (or reloads it) and waits for the drawing screen; returns its picture
// and parts.
async function startGame(phone, url, watch, viewport = PHONE) {
  if (url) await phone.page.goto(url, { waitUntil: 'load' });
  else await phone.page.reload({ waitUntil: 'load' });
  return until('the drawing screen', async () => {
    const shot = watch(await Shot.take(phone.page));
    if (shot.width !== Math.round(viewport.width * viewport.deviceScaleFactor)) return null;
    const parts = drawingScreen(shot);
    return parts && { shot, parts };
  }, START_MS, 1000);
}

const levelStarts = (log) => log.lines.filter((line) => line.includes('LevelStart: currentLevel:'));
const lastLevel = (log) => Number(/currentLevel: (\d+)/.exec(levelStarts(log).at(-1) || '')?.[1]);

describe('drawing by touch', { concurrency: false }, () => {
  let browser, phone, screen;
  before(async () => {
    browser = await launch(freshProfile());
    phone = await openPhone(browser);
  });
  after(async () => browser?.close());

  test('the page loads with no console error and shows the drawing screen', () => keepingShots('loads', async (watch) => {
    screen = await startGame(phone, server.url, watch);
    assert.equal(screen.parts.upgrades.length, 3, 'three upgrade buttons under the drawing');
    assert.ok(!screen.parts.doneLit, 'DONE waits for ink to be used');
    await sleep(1000);
    assert.deepEqual(phone.log.errors, []);
  }));

  test('a tap on an upgrade button spends no ink and draws nothing', () => keepingShots('upgrade-tap', async (watch) => {
    const before = screen.parts.ink.level;
    for (const button of screen.parts.upgrades) await phone.finger.tap([button.cx, button.cy], 400);
    await sleep(500);
    const shot = watch(await Shot.take(phone.page));
    const parts = drawingScreen(shot, screen.parts.ink);
    assert.ok(parts, 'still drawing');
    assert.equal(parts.ink.level, before, 'the ink gauge did not move');
    assert.equal(inkOnPaper(shot), inkOnPaper(screen.shot), 'no stroke on the paper');
  }));

  test('a second finger during a stroke starts no second stroke', () => keepingShots('second-finger', async (watch) => {
    const route = outlineRoute(screen.shot);
    assert.ok(route.length > 20, `the pattern's outline was found (${route.length} points)`);
    // The second finger sweeps the empty paper between the pattern and the buttons.
    const outlineBottom = Math.max(...route.map(([, y]) => y));
    const lane = { x0: Math.round(screen.shot.width * 0.1), x1: Math.round(screen.shot.width * 0.9),
                   y0: Math.round(outlineBottom + 40), y1: Math.round(screen.parts.done.y0 - 40) };
    assert.ok(lane.y1 - lane.y0 > 60, 'there is empty paper under the pattern');
    const y = (lane.y0 + lane.y1) / 2;
    const firstPart = route.slice(0, Math.ceil(route.length / 3));
    await phone.finger.trace(firstPart, {
      others: (step) => (step < 10 ? [] : [[[lane.x0 + 40 + Math.min(lane.x1 - lane.x0 - 80, (step - 10) * 14), y], 1]]),
    });
    await sleep(300);
    const shot = watch(await Shot.take(phone.page));
    assert.ok(inkOnPaper(shot) > inkOnPaper(screen.shot) + 50, 'the first finger drew');
    assert.equal(inkOnPaper(shot, lane), inkOnPaper(screen.shot, lane), 'nothing drawn where the second finger went');
    screen = { shot, parts: drawingScreen(shot, screen.parts.ink) };
  }));

  test('tracing the pattern spends ink, and a held tap on DONE makes the gun', () => keepingShots('trace-done', async (watch) => {
    const before = screen.parts.ink.level;
    const route = outlineRoute(screen.shot);
    let parts = screen.parts;
    // Round the outline until DONE lights up (it wants a fifth of the ink used).
    for (let round = 0; round < 3 && !parts.doneLit; ++round) {
      await phone.finger.trace(route);
      await sleep(300);
      parts = drawingScreen(watch(await Shot.take(phone.page)), screen.parts.ink);
      assert.ok(parts, 'still drawing');
    }
    assert.ok(parts.ink.level < before - 20, `ink was spent (gauge ${before} -> ${parts.ink.level} pixels)`);
    assert.ok(parts.doneLit, 'DONE lit up');
    await phone.finger.tap([parts.done.cx, parts.done.cy], 300);
    await until('the gun in the battle', async () => {
      const battle = watch(await Shot.take(phone.page));
      return !drawingScreen(battle) && battleGun(battle) > 300;
    }, 30000, 500);
    assert.deepEqual(phone.log.errors, []);
  }));
});

describe('progress', { concurrency: false }, () => {
  const profile = freshProfile();
  let browser, phone, won;
  before(async () => {
    browser = await launch(profile);
    phone = await openPhone(browser);
  });
  after(async () => browser?.close());

  test('the built-in player wins level 1 and the claim pays out', () => keepingShots('win', async (watch) => {
    const first = await startGame(phone, server.url, watch);
    // The built-in player plays one level, claims, and its run ends (the page then says so).
    await phone.page.goto(`${server.url}?autoplay&levels=1`, { waitUntil: 'load' });
    await until('level 1 won and claimed', async () => {
      watch(await Shot.take(phone.page));
      return phone.log.lines.some((line) => line.includes('LevelWin: currentLevel: 1')) && lastLevel(phone.log) === 2;
    }, 240000, 1000);
    // The run's end writes the store once more; the page says when that is in the browser's storage.
    await until('the end of the run, written to storage', () => phone.page.evaluate(
      () => !document.getElementById('retry').hidden && !Module.inkStorage.busy), 30000, 100);
    assert.deepEqual(phone.log.errors, []);
    won = await startGame(phone, server.url, watch);
    assert.equal(lastLevel(phone.log), 2, 'the next level is up');
    const purse = moneyBox(won.shot);
    assert.ok(purse, 'the balance is shown');
    assert.ok(difference(first.shot, won.shot, purse) > 0.02, 'the balance is no longer the empty one');
  }));

  // The same screen as after the win: level 2, the same balance.
  function assertKept(shot, what) {
    assert.ok(drawingScreen(shot), `${what}: the drawing screen`);
    for (const [name, box] of [['balance', moneyBox(won.shot)], ['level title', titleBox(won.shot)]])
      assert.ok(difference(won.shot, shot, box) < 0.01, `${what}: the ${name} is as it was`);
  }

  test('a reload keeps the level counter and money', () => keepingShots('reload', async (watch) => {
    assert.ok(won, 'level 1 was won');
    phone.log.lines.length = 0;
    const again = await startGame(phone, null, watch);
    assert.equal(lastLevel(phone.log), 2);
    assertKept(again.shot, 'after a reload');
  }));

  test('a browser closed, or killed, and started again keeps the level counter and money', () => keepingShots('restart', async (watch) => {
    assert.ok(won, 'level 1 was won');
    for (const end of ['close', 'kill']) {
      if (end === 'close') {
        await browser.close();
      } else {
        const gone = once(browser, 'disconnected');
        browser.process().kill('SIGKILL');
        await gone;
      }
      browser = await launch(profile);
      phone = await openPhone(browser);
      const again = await startGame(phone, server.url, watch);
      assert.equal(lastLevel(phone.log), 2, `after a ${end}`);
      assertKept(again.shot, `after a ${end}`);
    }
  }));

  test('with the network gone, the installed page still starts', () => keepingShots('offline', async (watch) => {
    await phone.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await until('the offline worker in control', () => phone.page.evaluate(() => !!navigator.serviceWorker.controller), 30000);
    const url = server.url;
    await server.close();
    await phone.page.setOfflineMode(true);
    try {
      phone.log.errors.length = 0;
      const again = await startGame(phone, url, watch);
      assertKept(again.shot, 'offline');
      assert.deepEqual(phone.log.errors, []);
    } finally {
      await phone.page.setOfflineMode(false);
      server = await serve(WEB_DIR);
    }
  }));
});

describe('updates', () => {
  test('a new build replaces the offline copy of the old one', () => keepingShots('update', async (watch) => {
    // A copy of the page folder whose worker is then rewritten as a new build's would be.
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'ink-titans-web-'));
    fs.cpSync(WEB_DIR, copy, { recursive: true });
    const copyServer = await serve(copy);
    const browser = await launch(freshProfile());
    try {
      const phone = await openPhone(browser);
      await startGame(phone, copyServer.url, watch);
      const cacheNames = () => phone.page.evaluate(() => caches.keys());
      const [old] = await until('the offline copy', async () => (await cacheNames()).length === 1 && cacheNames(), 60000);
      assert.match(old, /^ink-titans-\d+\.\d+\.\d+-[0-9a-f]{12}$/, 'the cache is named after the version and the build');
      const worker = path.join(copy, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const BUILD = '([0-9a-f]+)'/, "const BUILD = 'feedfacecafe'"));
      await startGame(phone, null, watch);
      const fresh = await until('the new offline copy alone', async () => {
        const keys = await cacheNames();
        return keys.length === 1 && keys[0] !== old && keys[0];
      }, 60000);
      assert.match(fresh, /-feedfacecafe$/);
    } finally {
      await browser.close();
      await copyServer.close();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  }));
});

describe('landscape', () => {
  test('a turn to landscape keeps the whole interface on screen', () => keepingShots('landscape', async (watch) => {
    const browser = await launch(freshProfile());
    try {
      const phone = await openPhone(browser);
      const portrait = await startGame(phone, server.url, watch);
      const landscape = { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true };
      await phone.page.setViewport(landscape);
      const turned = await until('the drawing screen in landscape', async () => {
        const shot = watch(await Shot.take(phone.page));
        const parts = shot.width > shot.height && drawingScreen(shot);
        return parts && parts.upgrades.length === 3 && { shot, parts };
      }, 30000, 500);
      const { shot, parts } = turned;
      const inside = (box) => box.x0 > 2 && box.y0 > 2 && box.x1 < shot.width - 3 && box.y1 < shot.height - 3;
      for (const [name, box] of [['ink gauge', parts.ink], ['DONE', parts.done], ['CLEAR', parts.clear], ...parts.upgrades.map((b, i) => [`upgrade ${i + 1}`, b])])
        assert.ok(inside(box), `${name} is whole on screen: ${JSON.stringify(box)} in ${shot.width}x${shot.height}`);
      // Every control is kept whole, so it shows the same size share of the layout as upright.
      const widths = parts.upgrades.map((b) => b.x1 - b.x0);
      assert.ok(Math.max(...widths) - Math.min(...widths) < 12, `the upgrade buttons are alike: ${widths}`);
      const scale = (parts.done.x1 - parts.done.x0) / (portrait.parts.done.x1 - portrait.parts.done.x0);
      assert.ok(Math.abs((parts.clear.x1 - parts.clear.x0) / (portrait.parts.clear.x1 - portrait.parts.clear.x0) - scale) < 0.05, 'DONE and CLEAR keep their proportions');
      assert.deepEqual(phone.log.errors, []);
    } finally {
      await browser.close();
    }
  }));
});
