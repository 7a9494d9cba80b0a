// Browser tests of the web build (build-web/): Debian's chromium, headless, WebGL2 on
// SwiftShader, a 360x640 touch phone at device pixel ratio 2, the page served on 127.0.0.1.
// The game is read through window.holdfire.status; figures are printed, never asserted as times.
// Screenshots go to build-web-obj/screenshots/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync, mkdirSync } from 'node:fs';
import { join, dirname, extname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync, inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.WEB_SITE || join(here, '..', '..', 'build-web');
const shots = process.env.WEB_SHOTS || join(site, '..', 'build-web-obj', 'screenshots');
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png' };

let server, base, browser, context, page, cdp;
// path -> gzip size of what the first visit downloaded before play: the service worker is asked
// for once the game runs, so everything before its request is what a player waits for.
const served = new Map();
let playing = false;
// While the network is cut the server drops every connection, and counts them.
let networkCut = false, requestsWhileCut = 0;
const pageErrors = [];
let navigationToReadyMs = 0;
let levelShot = null;

function status() { return page.evaluate(() => window.holdfire.status); }
async function waitStatus(pred, timeout, what, everyMs = 100) {
  const end = Date.now() + timeout;
  let s;
  while (Date.now() < end) {
    s = await status();
    if (pred(s)) return s;
    await page.waitForTimeout(everyMs);
  }
  assert.fail(`${what}: last status ${JSON.stringify(s)}`);
}
const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
  { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
async function tap(x, y) { await touch('touchStart', x, y); await page.waitForTimeout(120); await touch('touchEnd'); }
const buttons = () => page.evaluate(() => window.holdfire.buttons());
async function waitFor(probe, timeout, what) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const v = await probe();
    if (v) return v;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what}: not seen in ${timeout} ms; buttons ${JSON.stringify(await buttons())}`);
}
// Taps the centre of the first showing button whose name matches.
async function tapButton(name, what) {
  const b = await waitFor(async () => (await buttons()).find(x => name.test(x.name)), 10000, what);
  await tap(b.x + b.width / 2, b.y + b.height / 2);
  return b;
}
// A fresh store: cleared from an empty page of the same origin, so no running game writes into it
// between the clear and the visit.
async function freshVisit(url) {
  await page.goto(`${base}blank.html`);
  await page.evaluate(() => localStorage.clear());
  await page.goto(url);
  await page.waitForFunction(() => window.holdfire.readyMs !== null, null, { timeout: 30000 });
}

// A small PNG reader (8-bit RGB/RGBA, no interlace): what the screenshot checks need.
function readPng(buf) {
  let pos = 8, width = 0, height = 0, channels = 4; const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); channels = body[9] === 6 ? 4 : 3; }
    if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * channels, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[y * stride + x - channels] : 0, b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      out[y * stride + x] = (src[x] + pred) & 255;
    }
  }
  return { width, height, channels, data: out };
}
// Mean brightness, its spread, and the share of pixels whose colour differs from `other`'s.
function measure(img, other) {
  let sum = 0, sq = 0, differ = 0; const n = img.width * img.height;
  for (let i = 0; i < n; ++i) {
    const o = i * img.channels, v = (img.data[o] + img.data[o + 1] + img.data[o + 2]) / 3;
    sum += v; sq += v * v;
    if (other) {
      const d = Math.abs(img.data[o] - other.data[o]) + Math.abs(img.data[o + 1] - other.data[o + 1]) + Math.abs(img.data[o + 2] - other.data[o + 2]);
      if (d > 48) ++differ;
    }
  }
  const mean = sum / n;
  return { mean, spread: Math.sqrt(Math.max(0, sq / n - mean * mean)), differ: differ / n };
}
async function screenshot(name) {
  mkdirSync(shots, { recursive: true });
  const buf = await page.screenshot({ path: join(shots, name) });
  return readPng(buf);
}

before(async () => {
  assert.ok(existsSync(join(site, 'index.html')), `no site in ${site}: run make web`);
  server = createServer(async (req, res) => {
    if (networkCut) { ++requestsWhileCut; req.socket.destroy(); return; }
    const path = new URL(req.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    if (path === '/blank.html') { res.writeHead(200, { 'Content-Type': 'text/html' }); res.end('<!doctype html><title>blank</title>'); return; }
    if (path === '/sw.js') playing = true;
    try {
      const body = await readFile(join(site, path.replace(/\.\.+/g, '')));
      if (!playing) served.set(path, gzipSync(body, { level: 9 }).length);
      res.writeHead(200, { 'Content-Type': TYPES[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(body);
    } catch { res.writeHead(404); res.end(); }
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  base = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--no-first-run', '--disable-gpu', '--disable-quic', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: execSync('command -v chromium').toString().trim(), headless: true, args });
  context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  page = await context.newPage();
  page.on('pageerror', e => pageErrors.push(e.message));
  // The page makes its sounds at start-up: the figure is printed, as every timing here.
  page.on('console', m => { if (/sounds made in|pictures drawn in/.test(m.text())) console.log(`# ${m.text()}`); });
  cdp = await context.newCDPSession(page);
  // WEB_CPU_SLOWDOWN=4 runs the page on a quarter of the processor, as a slow phone or a busy
  // test machine would: a test that only passes on a fast one shows up here.
  const slowdown = Number(process.env.WEB_CPU_SLOWDOWN || 1);
  if (slowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the page loads on a phone: title, a moving bar, sharp canvas, no scrolling, within the download budget', async () => {
  // The loader's bar as it moves, read on every animation frame until the game runs.
  await page.addInitScript(() => {
    const trace = window.__loader = { values: [], title: null };
    const look = () => {
      const bar = document.getElementById('bar'), title = document.getElementById('title');
      if (bar) {
        const v = Number(bar.getAttribute('aria-valuenow'));
        if (trace.values[trace.values.length - 1] !== v) trace.values.push(v);
      }
      if (title) trace.title = title.textContent;
      if (!window.holdfire || window.holdfire.readyMs === null) requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  // A phone's connection (about 12 Mbit/s), so the bar has something to show.
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 40, downloadThroughput: 1.5e6, uploadThroughput: 1e6 });
  await page.goto(base);
  await page.waitForFunction(() => window.holdfire.status && Number(document.getElementById('bar').getAttribute('aria-valuenow')) >= 30, null, { timeout: 30000 });
  await screenshot('loader.png');
  await page.waitForFunction(() => window.holdfire.readyMs !== null, null, { timeout: 60000 });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  navigationToReadyMs = await page.evaluate(() => window.holdfire.readyMs);
  const loader = await page.evaluate(() => window.__loader);
  console.log(`# loader: bar at ${loader.values.join(' ')}`);
  assert.equal(loader.title, 'Hold Fire');
  assert.ok(loader.values.length >= 6, `the bar moved in steps: ${loader.values}`);
  assert.deepEqual([...loader.values].sort((a, b) => a - b), loader.values, 'the bar never runs backwards');
  assert.equal(loader.values[loader.values.length - 1], 100);
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height,
      scrollH: document.documentElement.scrollHeight, select: getComputedStyle(document.body).userSelect,
      touchAction: getComputedStyle(c).touchAction, loading: document.getElementById('overlay').className };
  });
  assert.deepEqual([box.cssW, box.cssH], [360, 640], 'the canvas fills the viewport');
  assert.deepEqual([box.w, box.h], [720, 1280], 'drawn at the device pixel ratio');
  assert.equal(box.scrollH, 640, 'nothing to scroll');
  assert.equal(box.select, 'none');
  assert.equal(box.touchAction, 'none');
  assert.equal(box.loading, 'gone', 'the loading indicator has gone');
  const total = [...served.values()].reduce((a, b) => a + b, 0);
  console.log(`# budget: downloaded before play ${[...served].map(([k, v]) => `${k} ${(v / 1024).toFixed(0)}`).join(', ')}: ${(total / 1024).toFixed(0)} KB gzip; navigation to first frame ${navigationToReadyMs.toFixed(0)} ms (at 1.5 MB/s)`);
  assert.ok(total <= 1.5 * 1024 * 1024, `download ${total} bytes gzip exceeds 1.5 MB`);
  // The browser lets a page sound once it has been touched; whether headless chromium holds a
  // page that nobody touched to that varies, so it is printed, and the touch is tested below.
  console.log(`# audio before any touch: ${(await status()).audio ? 'running' : 'held by the browser'}`);
  assert.deepEqual(pageErrors, []);
});

test('the page names its icon and a manifest that installs the game in portrait', async () => {
  const found = await page.evaluate(async () => {
    const icon = document.querySelector('link[rel="icon"][type="image/svg+xml"]');
    const manifestUrl = new URL(document.querySelector('link[rel="manifest"]').getAttribute('href'), location.href);
    const manifest = await (await fetch(manifestUrl)).json();
    const iconResponse = await fetch(icon.href);
    const icons = [];
    for (const i of manifest.icons) {
      const r = await fetch(new URL(i.src, manifestUrl));
      const bytes = new Uint8Array(await r.arrayBuffer());
      icons.push({ src: i.src, sizes: i.sizes, type: r.headers.get('Content-Type'), ok: r.ok,
        png: i.type === 'image/png' ? [bytes[16] << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19],
          bytes[20] << 24 | bytes[21] << 16 | bytes[22] << 8 | bytes[23]] : null });
    }
    return { iconType: iconResponse.headers.get('Content-Type'), iconText: await iconResponse.text(), manifest, icons };
  });
  assert.equal(found.iconType, 'image/svg+xml');
  assert.match(found.iconText, /^<svg /);
  const m = found.manifest;
  assert.equal(m.name, 'Hold Fire');
  assert.equal(m.orientation, 'portrait');
  assert.ok(['fullscreen', 'standalone'].includes(m.display));
  assert.equal(m.start_url, './');
  for (const i of found.icons) {
    assert.ok(i.ok, `${i.src} loads`);
    if (i.png) assert.equal(`${i.png[0]}x${i.png[1]}`, i.sizes, `${i.src} is as large as it says`);
  }
  assert.ok(found.icons.some(i => i.sizes === '512x512'), 'a large icon for the home screen');
});

test('a hidden tab stops the game clock and its return starts it again', async () => {
  await waitStatus(s => s.buildIndex >= 1, 20000, 'a level after the loader');
  const setHidden = hidden => page.evaluate(h => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const paused = await waitStatus(s => s.paused, 5000, 'paused while hidden');
  await page.waitForTimeout(700);
  const later = await status();
  assert.equal(later.gameTime, paused.gameTime, 'the game clock stands still');
  assert.ok(later.frames > paused.frames, 'the page still draws (the paused overlay)');
  await setHidden(false);
  const resumed = await waitStatus(s => !s.paused, 5000, 'resumed when shown');
  await waitStatus(s => s.gameTime > resumed.gameTime + 0.1, 5000, 'the clock runs again');
});

test('a touch held on the canvas makes the character shoot', async () => {
  // A fresh visit, so the enemies have not had the earlier tests' time to aim.
  await freshVisit(base);
  const start = await waitStatus(s => s.buildIndex >= 1 && s.gameState === 'Play', 20000, 'a level in play');
  // A fresh store opens the daily reward over the level, which holds the fight until it is
  // claimed: tap its claim button where the page says it is.
  await tapButton(/^DailyRewardClaim\d$/, 'the daily reward claim');
  await waitFor(async () => !(await buttons()).some(b => /^DailyRewardClaim/.test(b.name)), 5000, 'the reward panel closed');
  await waitStatus(s => s.audio === true, 5000, 'the sound runs after the first touch');
  const before = await status();
  assert.equal(before.shots, start.shots, 'no shot without a finger');
  // A person presses just after an enemy's burst has ended, and lets go at the first shot or as
  // soon as the next gun is raised, whichever comes first; a hold the next burst cut short is
  // tried again after it. The page runs at a few frames a second here, so a press and a lift each
  // take a frame or two of game time to arrive.
  let held = before;
  for (let attempt = 0; attempt < 4 && held.shots === start.shots; ++attempt) {
    await waitStatus(s => s.danger === true, 15000, 'an enemy burst', 16);
    await waitStatus(s => s.danger === false, 15000, 'the burst over', 16);
    await touch('touchStart', 180, 420);
    held = await waitStatus(s => s.shots > start.shots || s.danger || s.gameState !== 'Play', 15000,
      'a shot or a raised gun while the finger is held', 16);
    // Lifting the finger takes cover (holding on is exposure).
    await touch('touchEnd');
    assert.equal(held.gameState, 'Play', `the character was hit while held: ${JSON.stringify(held)}`);
  }
  assert.ok(held.shots > start.shots, `the held finger fired: ${JSON.stringify(held)}`);
  levelShot = await screenshot('level.png');
  assert.equal((await status()).gameState, 'Play', 'the character took cover alive');
  const m = measure(levelShot);
  console.log(`# level screenshot: mean ${m.mean.toFixed(1)}, spread ${m.spread.toFixed(1)}`);
  assert.equal(levelShot.width, 720);
  assert.ok(m.spread > 12, 'the level is a picture, not a blank canvas');
  // The first tap asked for fullscreen and the portrait lock; a refusal is no error.
  assert.notEqual(await page.evaluate(() => window.holdfire.fullscreen), null, 'the first tap was seen');
  assert.deepEqual(pageErrors, []);
});

test('the level is won and the win panel shows', async () => {
  // The game's own steady bot plays one level (it takes cover while the current enemy fires),
  // then leaves the advert and the win panel to the test.
  await freshVisit(`${base}?bot=steady&levels=1`);
  const end = await waitStatus(s => s.buildIndex >= 1 && (s.gameState === 'Win' || s.gameState === 'Lose'), 150000, 'the level ended');
  assert.equal(end.gameState, 'Win', `the steady bot lost: ${JSON.stringify(end)}`);
  // An interstitial may come first: close it when its close button shows.
  const winButton = await waitFor(async () => {
    const list = await buttons();
    const close = list.find(b => b.name === 'AdvertClose');
    if (close) await tap(close.x + close.width / 2, close.y + close.height / 2);
    return list.find(b => b.name === 'win bottom');
  }, 30000, 'the win panel button');
  await page.waitForTimeout(1000);  // the panel's entrance
  const win = await screenshot('win-panel.png');
  const m = measure(win, levelShot);
  console.log(`# win panel: spread ${m.spread.toFixed(1)}, differs from the level on ${(m.differ * 100).toFixed(1)}% of pixels`);
  assert.ok(m.spread > 12 && m.differ > 0.05, 'the win panel changes the screen');
  await tap(winButton.x + winButton.width / 2, winButton.y + winButton.height / 2);
  const next = await waitStatus(s => s.gameState === 'Play' && s.buildIndex > end.buildIndex, 30000, 'the next level after the win');
  assert.equal(next.level, 2, 'the first level\'s win moved the stored level on');
  assert.deepEqual(pageErrors, []);
  // Back to the plain page for the reload test.
  await page.goto(base);
  await page.waitForFunction(() => window.holdfire.readyMs !== null, null, { timeout: 30000 });
});

test('a reload keeps the stored progress', async () => {
  const before = await status();
  const stored = await page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
    .filter(k => k.startsWith('holdfire/')).map(k => [k, localStorage.getItem(k)])));
  assert.equal(stored['holdfire/level'], `i:${before.level}`);
  assert.ok(Object.keys(stored).length > 3, 'the game stored its keys');
  await page.reload();
  await page.waitForFunction(() => window.holdfire.readyMs !== null, null, { timeout: 30000 });
  const saveLevel = Number((stored['holdfire/SaveLevel'] || 'i:1').slice(2));
  const after = await waitStatus(s => s.buildIndex >= 1, 20000, 'back in a level after the loader');
  assert.equal(after.level, before.level);
  assert.equal(after.buildIndex, saveLevel, 'the loader returns to the saved level');
  const kept = await page.evaluate(keys => keys.filter(k => localStorage.getItem(k) === null), Object.keys(stored));
  assert.deepEqual(kept, [], 'no stored key was lost');
});

test('frame times inside the page at 360x640', async () => {
  await page.waitForTimeout(3000);
  const t = await page.evaluate(() => window.holdfire.frameTimes());
  const p90 = a => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length * 0.9)] ?? NaN; };
  console.log(`# frame time p90: work ${p90(t.work).toFixed(2)} ms, frame interval ${p90(t.interval).toFixed(2)} ms over ${t.work.length} frames`);
  assert.ok(t.work.length > 30, 'frames were measured');
});

// Claims the seven-day reward when a fresh store shows it over the level.
async function claimDailyRewardIfShown() {
  const claim = (await buttons()).find(b => /^DailyRewardClaim\d$/.test(b.name));
  if (!claim) return;
  await tap(claim.x + claim.width / 2, claim.y + claim.height / 2);
  await waitFor(async () => !(await buttons()).some(b => /^DailyRewardClaim/.test(b.name)), 5000, 'the reward panel closed');
}
async function reloadToLevel() {
  await page.reload();
  await page.waitForFunction(() => window.holdfire.readyMs !== null, null, { timeout: 30000 });
  const s = await waitStatus(s => s.buildIndex >= 1 && s.gameState === 'Play', 20000, 'a level in play');
  await claimDailyRewardIfShown();
  return s;
}

test('with the network cut after the first visit, a reload still plays', async () => {
  // The worker takes over only once its copy of the build is complete.
  const build = await page.evaluate(() => window.holdfire.build);
  await waitFor(() => page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && r.active.state === 'activated' && navigator.serviceWorker.controller);
  }), 30000, 'an active service worker');
  const kept = await page.evaluate(() => caches.keys());
  assert.ok(kept.includes(`holdfire-${build}`), `the cache is named after the build: ${kept}`);
  networkCut = true;
  requestsWhileCut = 0;
  await context.setOffline(true);
  try {
    const start = await reloadToLevel();
    assert.equal(await page.evaluate(() => window.holdfire.build), build);
    await touch('touchStart', 180, 420);
    const held = await waitStatus(s => s.shots > start.shots || s.gameState !== 'Play', 15000, 'shots offline');
    await touch('touchEnd');
    assert.ok(held.shots > start.shots, 'the character shoots offline');
    console.log(`# offline: ${requestsWhileCut} requests reached the cut server`);
    assert.deepEqual(pageErrors, []);
  } finally {
    await context.setOffline(false);
    networkCut = false;
  }
});

test('on a phone taller than 9:16 the game fills the screen with no bars', async () => {
  await page.setViewportSize({ width: 360, height: 780 });
  try {
    await page.waitForFunction(() => document.getElementById('canvas').height === 1560, null, { timeout: 10000 });
    await page.waitForTimeout(500);
    const shot = await screenshot('phone-360x780.png');
    // The game area is 720 x 1280 in the middle; the 140-pixel strips above and below it show
    // the level (sky, ground), not black bars.
    const strip = (y0, y1) => {
      let dark = 0, n = 0;
      for (let y = y0; y < y1; ++y) for (let x = 0; x < shot.width; x += 4) {
        const o = (y * shot.width + x) * shot.channels;
        if (shot.data[o] + shot.data[o + 1] + shot.data[o + 2] < 30) ++dark;
        ++n;
      }
      return dark / n;
    };
    const top = strip(0, 130), bottom = strip(shot.height - 130, shot.height);
    console.log(`# tall phone: dark share above ${(top * 100).toFixed(1)}%, below ${(bottom * 100).toFixed(1)}%`);
    assert.ok(top < 0.2 && bottom < 0.2, 'no black bars above or below the game');
    // The interface keeps to the screen's edges, not to the 9:16 part in the middle: the corner
    // button (settings before play, pause during it) sits at the very top.
    const corner = await waitFor(async () => (await buttons()).find(b => b.name === 'SettingBtn' || b.name === 'PauseBtn'),
      10000, 'the corner button');
    assert.ok(corner.y < 12, `the corner button at the top edge: ${JSON.stringify(corner)}`);
  } finally {
    await page.setViewportSize({ width: 360, height: 640 });
  }
});

// The press that starts on an interface button is not a fire press: a tap on a side button opens
// its panel and leaves the character in cover.
const SIDE_BUTTONS = ['ShopBtn', 'DailyChallangeBtn', 'DailyQuestBtn', 'DailyRewardBtn', 'SettingBtn'];
test('a tap on each side button at level start opens its panel and never exposes the player',
  async () => {
    await freshVisit(base);
    await waitStatus(s => s.buildIndex >= 1 && s.gameState === 'Play', 20000, 'a level in play');
    await claimDailyRewardIfShown();
    const problems = [];
    for (const name of SIDE_BUTTONS) {
      const start = await reloadToLevel();
      const before = new Set((await buttons()).map(b => b.name));
      const button = (await buttons()).find(b => b.name === name);
      if (!button) { problems.push(`${name}: not on screen`); continue; }
      await tap(button.x + button.width / 2, button.y + button.height / 2);
      await page.waitForTimeout(1500);
      if (name === 'ShopBtn') await screenshot('shop.png');
      const after = await status();
      const opened = (await buttons()).map(b => b.name).filter(n => !before.has(n));
      if (opened.length === 0) problems.push(`${name}: no panel opened`);
      if (after.exposedFrames !== start.exposedFrames) problems.push(`${name}: the character leaned out`);
      if (after.shots !== start.shots) problems.push(`${name}: ${after.shots - start.shots} shots fired`);
      if (after.gameState === 'Lose') problems.push(`${name}: the player was killed`);
    }
    assert.deepEqual(problems, []);
  });

// The settings panel stores each switch under its own key ("VibrationValue", "SoundValue",
// "MusicValue"); a reload must show and apply the stored choice.
test('the settings switches survive a reload',
  async () => {
    await reloadToLevel();
    await tapButton(/^SettingBtn$/, 'the settings button');
    const keys = ['VibrationValue', 'SoundValue', 'MusicValue'];
    const read = () => page.evaluate(k => k.map(key => localStorage.getItem(`holdfire/${key}`)), keys);
    const before = await read();
    for (const key of keys) await tapButton(new RegExp(key.replace('Value', ''), 'i'), `the ${key} switch`);
    const toggled = await read();
    keys.forEach((k, i) => assert.notEqual(toggled[i], before[i], `${k} changed`));
    await reloadToLevel();
    assert.deepEqual(await read(), toggled, 'the stored choices survived the reload');
  });
test('a first mouse click asks for the whole screen too', async () => {
  await freshVisit(base);
  assert.equal(await page.evaluate(() => window.holdfire.fullscreen), null, 'nothing asked before a press');
  // The sky above the fight: no button there.
  await page.mouse.click(180, 200);
  await waitFor(() => page.evaluate(() => window.holdfire.fullscreen !== null), 5000, 'the request on the click');
  assert.deepEqual(pageErrors, []);
});

test('the pinned run gives the committed state hashes in the browser as natively', async () => {
  // tests/golden/state-hash.txt, written by scripts/pin-state-hash from the native build.
  const pinned = await readFile(join(here, '..', '..', 'tests', 'golden', 'state-hash.txt'), 'utf8');
  await page.goto(`${base}?statehash=1`);
  await page.waitForFunction(() => typeof window.holdfire.pinnedStateHashes === 'string', null, { timeout: 120000 });
  const actual = await page.evaluate(() => window.holdfire.pinnedStateHashes);
  assert.equal(actual, pinned, 'the web build plays the pinned run differently from the native build');
  assert.deepEqual(pageErrors, []);
});
