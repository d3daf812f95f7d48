// The browser build's budgets, measured on this machine in one run and printed as a table:
// - the download (page, styles, scripts, wasm and data) after gzip -9, which must stay within 8 MB;
// - navigation to the first drawn frame in headless Chromium, next to the desktop build's start-up
//   to its first frame rendered offscreen (ink_bench_game);
// - the frame time of level 1's battle, played by the built-in player in headless Chromium at
//   450 x 800 with the frame rate unlocked, next to the desktop build drawing a heavy battle frame
//   offscreen at 450 x 800 with the same default quality (ink_bench_render).
// Needs build/web (scripts/build-web.sh), build/release (the release preset) and tests/web's
// node_modules (npm ci there). Usage: node bench/web/budgets.mjs [--runs N]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { Shot, freshProfile, launch, openPhone, serve, sleep, until } from '../../tests/web/harness.mjs';
import { battleGun, drawingScreen } from '../../tests/web/screen.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const WEB_DIR = process.env.INK_WEB_DIR || path.join(ROOT, 'build/web');
const RELEASE = path.join(ROOT, 'build/release');
const DOWNLOAD_BUDGET = 8 * 1024 * 1024;
const runsAt = process.argv.indexOf('--runs');
const RUNS = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 3;
if (!Number.isInteger(RUNS) || RUNS < 1) {
  console.error('budgets.mjs: --runs needs a whole number of at least 1');
  process.exit(2);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
};
const mb = (bytes) => (bytes / 1024 / 1024).toFixed(2);

function need(file, how) {
  if (!fs.existsSync(file)) {
    console.error(`budgets.mjs: ${file} is missing; ${how}`);
    process.exit(2);
  }
}

// The files a first visit downloads before the game can start, each after gzip -9.
function download() {
  const files = fs.readdirSync(WEB_DIR).filter((name) => /\.(html|css|js|wasm|data)$/.test(name) && name !== 'sw.js');
  const sizes = files.map((name) => {
    const body = fs.readFileSync(path.join(WEB_DIR, name));
    return { name, raw: body.length, gzip: zlib.gzipSync(body, { level: 9 }).length };
  });
  return { sizes, gzip: sizes.reduce((sum, f) => sum + f.gzip, 0), raw: sizes.reduce((sum, f) => sum + f.raw, 0) };
}

function googleBenchmark(program, filter) {
  const run = spawnSync(path.join(RELEASE, 'bench', program), [`--benchmark_filter=${filter}`, '--benchmark_format=json'],
                        { encoding: 'utf8', maxBuffer: 1 << 26 });
  const out = run.stdout || '';
  if (run.status !== 0 || !out.trim()) throw new Error(`${program} ended with ${run.status ?? run.signal}: ${(run.stderr || '').slice(-600)}`);
  const runs = JSON.parse(out).benchmarks.filter((b) => b.run_type === 'iteration');
  if (runs.length === 0 || runs.some((b) => b.error_occurred)) throw new Error(`${program} ${filter}: no result`);
  const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1000 };
  return median(runs.map((b) => b.real_time * toMs[b.time_unit]));
}

// Marks, on the page's own clock (0 at navigation), its first draw call.
function watchFirstDraw() {
  window.inkFirstDraw = null;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
    const draw = proto[name];
    proto[name] = function (...args) {
      if (window.inkFirstDraw === null) window.inkFirstDraw = performance.now();
      return draw.apply(this, args);
    };
  }
}

async function browserFirstFrame(server) {
  const browser = await launch(freshProfile());
  try {
    const { page } = await openPhone(browser);
    await page.evaluateOnNewDocument(watchFirstDraw);
    await page.goto(server.url, { waitUntil: 'load' });
    return await until('the first drawn frame', () => page.evaluate(() => window.inkFirstDraw), 120000, 50);
  } finally {
    await browser.close();
  }
}

async function browserBattleFrame(server) {
  const viewport = { width: 450, height: 800, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
  const browser = await launch(freshProfile(), ['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  try {
    const { page, log } = await openPhone(browser, viewport);
    await page.goto(`${server.url}?autoplay&seed=1&mute`, { waitUntil: 'load' });
    await until('the battle', async () => {
      const shot = await Shot.take(page);
      return !drawingScreen(shot) && battleGun(shot) > 150;
    }, 240000, 1000);
    // Titans take a moment to arrive; then every frame of the game until the level is won, or for
    // 15 s, stamped at its end.
    await sleep(2000);
    await page.evaluate(() => {
      window.inkFrames = [];
      Module.postMainLoop = () => window.inkFrames.push(performance.now());
    });
    await until('the end of the battle', () => log.lines.some((line) => line.includes('LevelWin')), 15000, 200).catch(() => {});
    const frames = await page.evaluate(() => window.inkFrames);
    const gaps = frames.slice(1).map((t, i) => t - frames[i]);
    if (gaps.length < 10) throw new Error(`only ${gaps.length} battle frames measured`);
    return { ms: median(gaps), frames: gaps.length };
  } finally {
    await browser.close();
  }
}

need(path.join(WEB_DIR, 'index.html'), 'build it with scripts/build-web.sh');
need(path.join(RELEASE, 'bench', 'ink_bench_render'), 'build the release preset');

const size = download();
const server = await serve(WEB_DIR);
const browserFirst = [], desktopFirst = [], browserFrame = [], desktopFrame = [];
for (let run = 0; run < RUNS; ++run) {
  browserFirst.push(await browserFirstFrame(server));
  desktopFirst.push(googleBenchmark('ink_bench_game', 'StartUpToFirstRenderedFrame'));
  const battle = await browserBattleFrame(server);
  browserFrame.push(battle.ms);
  desktopFrame.push(googleBenchmark('ink_bench_render', 'GameBattleFrameGl/w:450/h:800/msaa:0/scale%:75/depth:1$'));
}
await server.close();

const row = (what, browser, desktop) => console.log(`${what.padEnd(34)} ${browser.toFixed(1).padStart(9)} ${desktop.toFixed(1).padStart(9)} ${(browser / desktop).toFixed(1).padStart(7)}`);
console.log(`${new Date().toISOString().slice(0, 10)}, ${os.cpus().length} cores, ${os.cpus()[0]?.model ?? ''}; medians of ${RUNS} runs`);
console.log('\ndownload after gzip -9:');
for (const f of size.sizes) console.log(`  ${f.name.padEnd(22)} ${mb(f.raw).padStart(7)} MB -> ${mb(f.gzip).padStart(6)} MB`);
console.log(`  total                  ${mb(size.raw).padStart(7)} MB -> ${mb(size.gzip).padStart(6)} MB (budget ${mb(DOWNLOAD_BUDGET)} MB)`);
console.log(`\n${''.padEnd(34)} ${'browser'.padStart(9)} ${'desktop'.padStart(9)} ${'ratio'.padStart(7)}`);
row('first drawn frame, ms', median(browserFirst), median(desktopFirst));
row('battle frame at 450 x 800, ms', median(browserFrame), median(desktopFrame));
if (size.gzip > DOWNLOAD_BUDGET) {
  console.error(`\nThe download is ${mb(size.gzip)} MB after gzip -9, over its ${mb(DOWNLOAD_BUDGET)} MB budget`);
  process.exit(1);
}
