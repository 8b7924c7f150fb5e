// The page in a real browser: serves the built page on a loopback port, drives headless chromium and
// checks what a player would see: the first frame, the bot's minute of play, the HUD, progress kept
// over a reload, the language switch, the shop and the phone layout, and a console free of errors.
// usage: node tests/web/browser_test.mjs BUILD_WEB_DIR [SHOT_DIR]     (prints "N passed, N failed")
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

import { decodePng, textContrastProblem } from './png.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const root = path.resolve(process.argv[2] || 'build/web');
const shots = path.resolve(process.argv[3] || path.join(root, 'test-shots'));
fs.mkdirSync(shots, { recursive: true });
const kFirstFrameMs = 10000;
const kBotSeconds = Number(process.env.BOXER_WEB_BOT_SECONDS || 60);  // shorter only when debugging the test

// --- A static server that compresses as a real host would, counting what it sends.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const served = new Map();  // file -> compressed bytes
// Pictures for the leaderboard's download, from the same loopback server: a good one, one over the size
// cap (declared, and sent without a declared size), a missing one, one that is not a picture and one
// that never comes.
const picture = fs.readFileSync(new URL('../../data/leaderboard/ivan.png', import.meta.url));
const pictures = {
  '/pictures/ok.png': (res) => { res.writeHead(200, { 'Content-Type': 'image/png' }); res.end(picture); },
  '/pictures/large.png': (res) => { res.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': 5 << 20 }); res.end(Buffer.alloc(5 << 20)); },
  '/pictures/large-unsized.png': (res) => {
    res.writeHead(200, { 'Content-Type': 'image/png' });
    for (let i = 0; i < 5; ++i) res.write(Buffer.alloc(1 << 20));
    res.end();
  },
  '/pictures/missing.png': (res) => { res.writeHead(404); res.end(); },
  '/pictures/text.png': (res) => { res.writeHead(200, { 'Content-Type': 'image/png' }); res.end('not a picture'); },
  '/pictures/never.png': (res) => { setTimeout(() => res.destroy(), 20000).unref(); },
};
const server = http.createServer((request, response) => {
  const route = pictures[new URL(request.url, 'http://x').pathname];
  if (route) return route(response);
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(root, name);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404);
    return response.end();
  }
  let body = fs.readFileSync(file);
  const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    body = zlib.gzipSync(body, { level: 9 });
    headers['Content-Encoding'] = 'gzip';
  }
  served.set(name, body.length);
  response.writeHead(200, headers);
  response.end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

// --- The browser: software WebGL 2; the sandbox needs a user that is not root.
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const onPath = (name) => (process.env.PATH || '').split(':').map((d) => path.join(d, name)).find((f) => fs.existsSync(f));
const executablePath = process.env.BOXER_CHROMIUM || onPath('chromium');
if (!executablePath) throw new Error('no chromium on PATH (scripts/install-deps web installs it)');
const browser = await chromium.launch({ executablePath, args });

let passed = 0, failed = 0;
const figures = {};
function check(name, ok, detail = '') {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

// Every console line of every page; an error line anywhere fails the run.
const errors = [];
function watch(page, label) {
  const lines = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    // The browser reports the missing picture that the download check asks for on purpose.
    const onPurpose = /\/pictures\/missing\.png$/.test(m.location().url || '');
    if ((m.type() === 'error' || /\[error\]/.test(text)) && !onPurpose) errors.push(`${label}: ${text}`);
  });
  page.on('pageerror', (e) => errors.push(`${label}: ${e}`));
  return lines;
}
function waitForLine(lines, pattern, ms) {
  const start = Date.now();
  return new Promise((resolve) => {
    const poll = () => {
      const hit = lines.find((l) => pattern.test(l));
      if (hit || Date.now() - start > ms) return resolve(hit);
      setTimeout(poll, 50);
    };
    poll();
  });
}
const state = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._boxer_state())));
async function shot(page, name, regions) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  const image = decodePng(fs.readFileSync(file));
  return regions.map((r) => textContrastProblem(image, r)).filter(Boolean).join('; ');
}
// The rhythm of the browser's animation frames over a stretch of play: median and 99th percentile.
async function frameTimes(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const gaps = [];
    let last = 0;
    const step = (t) => {
      if (last) gaps.push(t - last);
      last = t;
      if (gaps.length < n) return requestAnimationFrame(step);
      gaps.sort((a, b) => a - b);
      resolve({ median: gaps[gaps.length >> 1], p99: gaps[Math.floor(gaps.length * 0.99)] });
    };
    requestAnimationFrame(step);
  }), count);
}
const kept = (p) => ({ level: p.currentLevel, open: p.openLevel, stats: p.saveDataStatisticsPlayer, pets: p.savePetJson,
  tutorial: p.tutorial });

try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  let lines = watch(page, 'play');

  // 1. A fresh game with the bot: the first frame soon, a minute of play, its report on the console.
  const opened = Date.now();
  await page.goto(`${base}?autoplay=1&style=casual&seconds=${kBotSeconds}&seed=1&lang=en&data=fresh`);
  const first = await waitForLine(lines, /^boxer: first frame/, kFirstFrameMs);
  figures.firstFrameMs = Date.now() - opened;
  check('first frame within 10 s', !!first, first ? `${figures.firstFrameMs} ms` : 'no frame');
  await page.waitForTimeout(15000);
  const hud = await shot(page, 'play.png', [[20, 20, 300, 50], [1160, 110, 90, 470]]);
  check('the HUD shows its counters and its menu column', !hud, hud);
  figures.frames = await frameTimes(page, 300);
  const reportLine = await waitForLine(lines, /^\{"gameSeconds"/, (kBotSeconds + 90) * 1000);
  const report = reportLine ? JSON.parse(reportLine) : null;
  // Game time runs a little behind the page's (the hit pause on a wall break holds it).
  check('the bot reports its minute of play', !!report && report.gameSeconds >= kBotSeconds * 0.9,
    report ? `${report.gameSeconds} s of play` : 'no report');
  check('the bot broke walls and finished', !!report && report.wallsBroken > 0 && report.finishes > 0,
    report ? `walls ${report.wallsBroken}, finishes ${report.finishes}, cups ${report.cups}` : '');
  await page.waitForTimeout(1500);  // the last copy to IndexedDB
  const before = await state(page);

  // 2. The same page again: the progress comes back from IndexedDB.
  await page.goto(`${base}?lang=en`);
  lines = watch(page, 'reload');
  check('first frame after the reload', !!(await waitForLine(lines, /^boxer: first frame/, kFirstFrameMs)));
  const after = await state(page);
  check('progress is the same after a reload', JSON.stringify(kept(after.progress)) === JSON.stringify(kept(before.progress)),
    `before ${JSON.stringify(kept(before.progress))}, after ${JSON.stringify(kept(after.progress))}`);

  // A second tab of the site waits its turn instead of copying its older files over this one's.
  const second = await context.newPage();
  const secondLines = watch(second, 'second tab');
  await second.goto(`${base}?lang=en`);
  await waitForLine(secondLines, /already open in another tab/, 8000);
  const secondShown = await second.evaluate(() => !document.getElementById('failure').hidden);
  check('a second tab says the game is open in another one', secondShown && !secondLines.some((l) => /^boxer: first frame/.test(l)));
  await second.close();

  // A change in the last moment before the page is left (E held adds cups): it is there after a reload.
  await page.keyboard.down('KeyE');
  await page.waitForTimeout(800);
  await page.keyboard.up('KeyE');
  await page.waitForTimeout(100);
  const changed = await state(page);
  await page.goto(`${base}?lang=en`);
  lines = watch(page, 'reload-2');
  await waitForLine(lines, /^boxer: first frame/, kFirstFrameMs);
  const afterLeave = await state(page);
  check('a change just before leaving the page is kept', changed.progress.saveDataStatisticsPlayer !== after.progress.saveDataStatisticsPlayer &&
    JSON.stringify(kept(afterLeave.progress)) === JSON.stringify(kept(changed.progress)),
    `before ${changed.progress.saveDataStatisticsPlayer.slice(-80)}, after ${afterLeave.progress.saveDataStatisticsPlayer.slice(-80)}`);

  // A hidden tab stands still (no play, no frames) and goes on when shown again.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hiddenAt = await state(page);
  await page.waitForTimeout(1500);
  const stillHidden = await state(page);
  await setHidden(false);
  await page.waitForTimeout(1500);
  const shownAgain = await state(page);
  check('a hidden tab pauses the game and it goes on when shown', stillHidden.played === hiddenAt.played &&
    shownAgain.played > stillHidden.played + 0.5, `played ${hiddenAt.played} -> ${stillHidden.played} -> ${shownAgain.played}`);

  // 3. The shop opens from its button in the menu column (a real click).
  await page.mouse.click(1205, 150);
  await page.waitForTimeout(1500);
  await shot(page, 'shop.png', []);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(500);

  // 4. Switching the language rebuilds the game in it, keeps it running and keeps the choice.
  const framesBefore = (await state(page)).frames;
  await page.evaluate(() => Module.ccall('boxer_set_language', null, ['string'], ['ru']));
  await page.waitForTimeout(2500);
  const switched = await state(page);
  check('the language switch plays on in the new language', switched.language === 'ru' && switched.frames > framesBefore + 10,
    `language ${switched.language}, ${switched.frames - framesBefore} frames since`);
  const russian = await shot(page, 'play-ru.png', [[20, 20, 300, 50], [1160, 110, 90, 470]]);
  check('the HUD is drawn after the switch', !russian, russian);
  await page.waitForTimeout(1000);
  await page.goto(base);
  lines = watch(page, 'reload-ru');
  await waitForLine(lines, /^boxer: first frame/, kFirstFrameMs);
  check('the chosen language holds over a reload', (await state(page)).language === 'ru');
  await context.close();

  // 5. A phone held upright, with touch.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const phonePage = await phone.newPage();
  const phoneLines = watch(phonePage, 'phone');
  await phonePage.goto(`${base}?lang=en&data=fresh`);
  check('first frame on a phone', !!(await waitForLine(phoneLines, /^boxer: first frame/, kFirstFrameMs)));
  await phonePage.touchscreen.tap(195, 600);  // a finger on the open screen: the touch controls appear
  await phonePage.waitForTimeout(2000);
  // The counters at the top left: in the phone layout the damage panel spans about 20..290 x 20..80 pixels.
  const phoneHud = await shot(phonePage, 'phone.png', [[20, 20, 270, 60]]);
  check('the phone layout shows the HUD', !phoneHud, phoneHud);
  const canvas = await phonePage.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check('the canvas has the device\'s pixels', canvas[0] === 780 && canvas[1] === 1688, canvas.join('x'));

  // 6. Leaderboard pictures through the browser's fetch: http(s) only, 4 MB, 10 s.
  const origin = base.replace(/\/index\.html$/, '');
  const asked = {
    ok: `${origin}/pictures/ok.png`, large: `${origin}/pictures/large.png`, unsized: `${origin}/pictures/large-unsized.png`,
    missing: `${origin}/pictures/missing.png`, text: `${origin}/pictures/text.png`, never: `${origin}/pictures/never.png`,
    file: 'file:///etc/hostname',
  };
  const started = Date.now();
  const answers = await phonePage.evaluate((urls) => new Promise((resolve) => {
    const ids = Object.fromEntries(Object.entries(urls).map(([k, u]) => [k, Module.ccall('boxer_check_picture', 'number', ['string'], [u])]));
    const out = {};
    const poll = () => {
      for (const [k, id] of Object.entries(ids))
        if (!(k in out)) { const a = Module.UTF8ToString(Module._boxer_picture_result(id)); if (a) out[k] = a; }
      if (Object.keys(out).length === Object.keys(ids).length) return resolve(out);
      setTimeout(poll, 100);
    };
    poll();
  }), asked);
  const waited = (Date.now() - started) / 1000;
  check('a picture comes through the browser', /^ok \d+x\d+$/.test(answers.ok), answers.ok);
  check('pictures over 4 MB are refused', /larger than 4194304/.test(answers.large) && /larger than 4194304/.test(answers.unsized),
    `${answers.large}; ${answers.unsized}`);
  check('errors, non-pictures and other schemes fail with their reason',
    answers.missing === 'error: HTTP 404' && /Not a picture/.test(answers.text) && /Only http and https/.test(answers.file),
    `${answers.missing}; ${answers.text}; ${answers.file}`);
  check('a picture that never comes gives up after 10 s', /^error: /.test(answers.never) && waited < 15,
    `${answers.never} after ${waited.toFixed(1)} s`);
  await phone.close();

  check('no errors on the console', errors.length === 0, errors.slice(0, 5).join(' | '));
} catch (e) {
  check('the run went through', false, String(e && e.stack || e));
} finally {
  await browser.close();
  server.close();
}

const total = [...served.values()].reduce((a, b) => a + b, 0);
console.log(`figures: first frame ${figures.firstFrameMs} ms; frame ${figures.frames ? figures.frames.median.toFixed(1) + ' ms median, ' + figures.frames.p99.toFixed(1) + ' ms p99' : '?'}` +
  ` at 1280x720; transfer ${(total / 1048576).toFixed(2)} MB gzip (${[...served].map(([k, v]) => `${k} ${(v / 1024).toFixed(0)} KB`).join(', ')})`);
console.log(`screenshots in ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
