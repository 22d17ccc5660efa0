#!/usr/bin/env node
// The browser build in a real browser: serves the site on 127.0.0.1, starts Debian's chromium headless
// on a fresh profile, plays level 1 by the render test's script through the page's ?script= option,
// checks the liquid, the stars and the result card on screenshots of the canvas, moves on with real
// clicks, reloads and finds the next level in the browser's store. Prints the figures: time to the first
// drawn frame, frame times at the mould choice, the pour and the result, and the site's size gzipped.
//
//   node web_test.js --site DIR [--script NAME] [--out DIR] [--chromium PATH]
// The pictures it checks are left in --out: mould_choice, pour_start, pouring and result.png.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { decodePng } = require('./png');
const checks = require('./checks');

const kWidth = 540, kHeight = 960;  // the native render test's picture, portrait
// A figure, not a check: the time depends on the machine and its load.
const kFirstFrameTargetMs = 3000;

function parseArgs(argv) {
  const args = { script: 'popsicle_level.txt', out: path.join(os.tmpdir(), 'df-web-test'), chromium: '' };
  for (let i = 2; i < argv.length; ++i) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in args) && key !== 'site') throw new Error(`unknown option ${argv[i]}`);
    if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a value`);
    args[key] = argv[++i];
  }
  if (!args.site) throw new Error('--site DIR is needed');
  return args;
}

// Chromium from the setting, else the first of Debian's names on PATH. Never one of the client's own.
function findChromium(setting) {
  const candidates = setting ? [setting] : ['chromium', 'chromium-browser'];
  for (const name of candidates) {
    if (name.includes('/')) {
      if (fs.existsSync(name)) return name;
      continue;
    }
    for (const dir of (process.env.PATH || '').split(':')) {
      const p = path.join(dir, name);
      if (dir && fs.existsSync(p)) return p;
    }
  }
  throw new Error(`no chromium found (${setting || 'chromium on PATH'}): ./run test installs Debian's chromium`);
}

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.css': 'text/css', '.ttf': 'font/ttf', '.ttc': 'font/collection',
};

// A static server of the site folder on 127.0.0.1 at a free port. Paths are kept inside the folder.
function serve(root) {
  const top = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(top, '.' + path.posix.normalize(name));
    if (file !== top && !file.startsWith(top + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// The site's download: what the page fetches to start, each file gzipped as a server would send it.
function siteSize(root) {
  const rows = [];
  for (const entry of fs.readdirSync(root, { withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const ext = path.extname(entry.name);
    if (!['.wasm', '.js', '.data', '.html'].includes(ext)) continue;
    const body = fs.readFileSync(path.join(root, entry.name));
    rows.push({ name: entry.name, bytes: body.length, gzip: zlib.gzipSync(body, { level: 9 }).length });
  }
  return rows;
}

// Set before the page's own scripts: notes every animation frame (its start, end and the level phase
// after it) and the first frame that drew with WebGL, so the figures need nothing of the game's loop.
function frameRecorder() {
  const frames = [];
  window.__dfFrames = frames;
  window.__dfFirstDraw = null;
  let drewThisFrame = false;
  let lastGameFrame = 0;
  const wrapDraws = (proto) => {
    for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
      const real = proto[name];
      if (!real) continue;
      proto[name] = function (...a) {
        drewThisFrame = true;
        return real.apply(this, a);
      };
    }
  };
  if (window.WebGL2RenderingContext) wrapDraws(WebGL2RenderingContext.prototype);
  const realRaf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => realRaf((stamp) => {
    const start = performance.now();
    drewThisFrame = false;
    try {
      callback(stamp);
    } finally {
      const end = performance.now();
      let phase = '';
      try {
        const M = window.Module;
        if (M && M.calledRun && M._df_test_phase && M.UTF8ToString) phase = M.UTF8ToString(M._df_test_phase());
      } catch (e) { /* the module is not up yet */ }
      if (drewThisFrame && window.__dfFirstDraw === null) window.__dfFirstDraw = end;
      // The game's own account of the frame (web/loader.js), when this callback was one of its frames.
      const own = window.dessertFactory;
      const game = own && own.frames !== lastGameFrame ? own.lastFrameMs : null;
      if (own) lastGameFrame = own.frames;
      if (frames.length < 20000) frames.push([start, end, phase, drewThisFrame, game]);
    }
  });
}

// Calls into the game from the page; the answers are JSON (see app/WebTestHooks.cpp).
async function ask(page, name, arg) {
  return page.evaluate(([name, arg]) => {
    const M = window.Module;
    if (!M || !M.calledRun || !M['_' + name] || !M.ccall) return undefined;
    const text = arg === undefined ? M.ccall(name, 'string', [], []) : M.ccall(name, 'string', ['string'], [arg]);
    return JSON.parse(text);
  }, [name, arg]);
}

async function phase(page) {
  return page.evaluate(() => {
    const M = window.Module;
    // The exports are there before the runtime is: they answer once it has run main.
    return M && M.calledRun && M._df_test_phase && M.UTF8ToString ? M.UTF8ToString(M._df_test_phase()) : null;
  });
}

// The page's own account (web/loader.js): the game's state, the script's, the first frame's time.
async function pageStatus(page) {
  return page.evaluate(() => (window.dessertFactory ? { ...window.dessertFactory } : null));
}

// The page's script: "running", "done" or "failed: why"; a page that stopped throws.
async function scriptStatus(page, log) {
  const s = await pageStatus(page);
  if (s && s.game === 'error') throw new Error(`the page stopped (see its console)\n${log()}`);
  if (!s || !s.scriptStatus) return null;
  return s.scriptStatus === 'failed' ? `failed: ${s.scriptDetail}` : s.scriptStatus;
}

async function waitFor(what, seconds, probe, log) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out after ${seconds} s waiting for ${what}\n${log()}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function shot(page, file) {
  const png = await page.locator('canvas').first().screenshot({ path: file, animations: 'allow' });
  return decodePng(png);
}

function median(values) {
  if (!values.length) return NaN;
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function percentile(values, q) {
  if (!values.length) return NaN;
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
}

function frameFigures(frames) {
  const byPhase = new Map();
  for (let i = 1; i < frames.length; ++i) {
    const [start, end, ph, drew, game] = frames[i];
    if (!drew || frames[i - 1][2] !== ph) continue;
    if (!byPhase.has(ph)) byPhase.set(ph, { work: [], interval: [], game: [] });
    if (game !== null && game !== undefined) byPhase.get(ph).game.push(game);
    byPhase.get(ph).work.push(end - start);
    byPhase.get(ph).interval.push(start - frames[i - 1][0]);
  }
  return byPhase;
}

async function main() {
  const args = parseArgs(process.argv);
  fs.mkdirSync(args.out, { recursive: true });
  const site = path.resolve(args.site);
  for (const needed of ['index.html', path.join('scripts', args.script)])
    if (!fs.existsSync(path.join(site, needed))) throw new Error(`the site ${site} has no ${needed}`);
  const executablePath = findChromium(args.chromium);
  console.log(`chromium: ${execFileSync(executablePath, ['--version'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim()}`);

  const { chromium } = require('playwright-core');
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'df-chromium-'));
  const logLines = [];
  const log = () => logLines.slice(-60).join('\n');
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: true,
      // Chromium will not start its sandbox as root; for anyone else it stays on.
      chromiumSandbox: process.getuid() !== 0,
      viewport: { width: kWidth, height: kHeight },
      deviceScaleFactor: 1,
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'],
    });
    const page = context.pages()[0] || (await context.newPage());
    page.on('console', (m) => logLines.push(`[console.${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => logLines.push(`[page error] ${e.message}`));
    page.on('requestfailed', (r) => logLines.push(`[request failed] ${r.url()} ${r.failure()?.errorText}`));
    await page.addInitScript(frameRecorder);

    const gl = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      return gl ? gl.getParameter(gl.VERSION) : null;
    });
    if (!gl) throw new Error('this chromium gives no WebGL 2 context (check the swiftshader flags)');

    // --- Level 1 by the script, from a fresh store ---
    await page.goto(`${base}index.html?script=${encodeURIComponent(args.script)}`, { waitUntil: 'load' });
    // The game says when its first frame is drawn; the page's own first WebGL draw is the check on it.
    const firstFrame = await waitFor('the first drawn frame', 60, async () => {
      const s = await pageStatus(page);
      if (s && s.game === 'error') throw new Error(`the page stopped (see its console)\n${log()}`);
      return s && s.firstFrameMs !== null && s.firstFrameMs !== undefined ? s.firstFrameMs : null;
    }, log);
    const firstDraw = await page.evaluate(() => window.__dfFirstDraw);
    await waitFor('the game hooks', 30, () => phase(page).then((p) => p !== null), log);
    const screen = await ask(page, 'df_test_screen');
    const startLevel = await ask(page, 'df_test_store', 'GameLevel');
    if (startLevel !== null && startLevel !== 1) throw new Error(`a fresh profile starts at "GameLevel" ${startLevel}`);
    console.log(`screen ${screen.width}x${screen.height}, canvas ${JSON.stringify(await page.evaluate(() => {
      const c = document.querySelector('canvas');
      return [c.width, c.height];
    }))}`);

    const inPhase = (name, seconds) => waitFor(`phase ${name}`, seconds, async () => {
      const [p, s] = [await phase(page), await scriptStatus(page, log)];
      if (s && s.startsWith('failed')) throw new Error(`the page's script ${s}\n${log()}`);
      return p === name;
    }, log);

    await inPhase('GamePhase_ChooseModel', 120);
    await shot(page, path.join(args.out, 'mould_choice.png'));

    await inPhase('GamePhase_PourWater', 120);
    const beforePour = await shot(page, path.join(args.out, 'pour_start.png'));
    // Two and a half game seconds into the 3.45 s pour, whatever the frame rate.
    const gameTime = () => page.evaluate(() => window.Module._df_test_time());
    const pourStart = await gameTime();
    await waitFor('two seconds of pouring', 120, async () => (await gameTime()) >= pourStart + 2.5, log);
    if ((await phase(page)) !== 'GamePhase_PourWater') throw new Error(`the pour ended before its picture (${await phase(page)})`);
    const pour = await ask(page, 'df_test_pour');
    if (!pour) throw new Error(`no pour to look at in phase ${await phase(page)}`);
    const target = (await ask(page, 'df_test_pictures')).target;
    if (!target) throw new Error('the order\'s picture is not shown while pouring');
    const pouring = await shot(page, path.join(args.out, 'pouring.png'));

    await waitFor('the script to finish', 300, async () => {
      const s = await scriptStatus(page, log);
      if (s && s.startsWith('failed')) throw new Error(`the page's script ${s}\n${log()}`);
      return s === 'done' ? s : null;
    }, log);
    const scriptFrames = await page.evaluate(() => window.__dfFrames.length);
    const stars = [], starColour = [];
    for (let i = 0; i < 3; ++i) {
      const star = await ask(page, 'df_test_widget', `resultStarLit${i}`);
      if (!star) throw new Error(`resultStarLit${i} is not lit`);
      stars.push(star.rect);
      starColour.push(star.colour);
    }
    const card = await ask(page, 'df_test_widget', 'ResultPanel');
    const food = (await ask(page, 'df_test_pictures')).food;
    if (!card || !card.colour || !food) throw new Error('the result card is not up');
    const result = await shot(page, path.join(args.out, 'result.png'));

    const failures = [];
    const expect = (what, outcome) => {
      console.log(`${outcome.ok ? 'ok  ' : 'FAIL'} ${what}${outcome.ok ? (outcome.detail ? ` (${outcome.detail})` : '') : ': ' + outcome.why}`);
      if (!outcome.ok) failures.push(what);
    };
    const expectNot = (what, outcome) => {
      console.log(`${outcome.ok ? 'FAIL' : 'ok  '} ${what}${outcome.ok ? '' : ` (${outcome.why})`}`);
      if (outcome.ok) failures.push(what);
    };
    expect('the poured liquid shows in its colour inside the mould',
           checks.liquidInTheMould(beforePour, pouring, screen, pour.mould, pour.colour));
    expect('the order\'s picture from its camera is shown while pouring',
           checks.cameraPictureShown(pouring, screen, target.rect, target.background));
    expect('the earned stars are lit', checks.starsLit(result, screen, stars, starColour[1]));
    expect('the result card is drawn', checks.resultCardShown(result, screen, card.rect, card.colour));
    expect('the made food\'s picture from its camera is on the card',
           checks.cameraPictureShown(result, screen, food.rect, food.background));
    // The same checks on the pour's picture, where neither stars nor the card are up, must not pass.
    expectNot('no stars are found while pouring', checks.starsLit(pouring, screen, stars, starColour[1]));
    expectNot('no result card is found while pouring', checks.resultCardShown(pouring, screen, card.rect, card.colour));

    // The level's frames while the script played: once it has ended and nothing touches the page, the
    // page draws at its idle rate, which is not the game's.
    const frames = await page.evaluate((n) => window.__dfFrames.slice(0, n), scriptFrames);

    // --- Move on with real clicks (the result's button, then the unlock card's), reload, find level 2 ---
    const box = await page.locator('canvas').first().boundingBox();
    const press = async (name) => {
      const w = await waitFor(`${name} to be ready for a tap`, 30, async () => {
        const w = await ask(page, 'df_test_widget', name);
        return w && w.ready ? w : null;
      }, log);
      const cx = (w.rect[0] + w.rect[2]) / 2, cy = (w.rect[1] + w.rect[3]) / 2;
      // A finger's press: down for a few frames, then up, as the game's ticks see a tap.
      await page.mouse.move(box.x + (cx / screen.width) * box.width, box.y + (1 - cy / screen.height) * box.height);
      await page.mouse.down();
      await page.waitForTimeout(150);
      await page.mouse.up();
      logLines.push(`[test] pressed ${name} at ${cx}, ${cy}`);
    };
    await press('continueBtn');
    await press('nextButton');
    await waitFor('"GameLevel" 2 in the game\'s store', 60, async () => (await ask(page, 'df_test_store', 'GameLevel')) === 2, log);
    // Every write acknowledged by IndexedDB before the page goes (engine/store/IndexedDbStore).
    const store = await page.evaluate(() => {
      const s = window.Module && window.Module.dfStore;
      return s ? { available: s.available(), problem: s.problem() } : null;
    });
    if (!store) throw new Error('the page has no browser store (Module.dfStore)');
    if (!store.available) throw new Error(`the browser store plays in memory: ${store.problem}`);
    await waitFor('the store\'s writes to be acknowledged', 30, () => page.evaluate(() => window.Module.dfStore.pending() === 0), log);

    // A scripted page keeps saves of its own; ?saves=scripted opens them without playing the script again.
    await page.goto(`${base}index.html?saves=scripted`, { waitUntil: 'load' });
    await waitFor('the game after the reload', 60, () => phase(page).then((p) => p !== null), log);
    const saved = await page.evaluate(() => window.Module.dfStore.read());
    expect('"GameLevel" is 2 in IndexedDB after the reload',
           saved.GameLevel === 2 ? { ok: true } : { ok: false, why: `it is ${JSON.stringify(saved.GameLevel)}` });
    const level = await ask(page, 'df_test_store', 'GameLevel');
    expect('the reloaded game reads "GameLevel" 2', level === 2 ? { ok: true } : { ok: false, why: `its store says ${JSON.stringify(level)}` });

    // The player's own saves on the same profile: the scripted run never touched them.
    await page.goto(`${base}index.html`, { waitUntil: 'load' });
    await waitFor('the player\'s game', 60, () => phase(page).then((p) => p !== null), log);
    const own = await page.evaluate(() => ({ db: window.Module.dfStore.database(), keys: window.Module.dfStore.read() }));
    expect('a player\'s page keeps its saves apart from the scripted run\'s',
           own.db === 'dessert-factory' && own.keys.GameLevel !== 2
             ? { ok: true } : { ok: false, why: `database ${own.db}, "GameLevel" ${JSON.stringify(own.keys.GameLevel)}` });

    // --- The browser takes the drawing context away and gives it back: the page says so, then the game
    // starts again on the player's saves ---
    const lost = await page.evaluate(() => {
      const gl = document.querySelector('canvas').getContext('webgl2');
      const ext = gl && gl.getExtension('WEBGL_lose_context');
      if (!ext) return null;
      window.__dfLoseContext = ext;
      window.__dfBeforeRestore = true;
      ext.loseContext();
      return true;
    });
    if (!lost) throw new Error('this chromium has no WEBGL_lose_context to test a lost picture with');
    const lostLine = await waitFor('the lost picture to be told', 10, () => page.evaluate(() =>
      window.dessertFactory.contextLost && getComputedStyle(document.getElementById('loading')).display !== 'none'
        ? document.getElementById('status').textContent : null), log);
    expect('a lost picture is told on the page', /lost|收回/.test(lostLine) ? { ok: true, detail: lostLine } : { ok: false, why: lostLine });
    await page.evaluate(() => window.__dfLoseContext.restoreContext());
    // The page is a new one once the reload is done (the marker is gone) and the game runs in it again.
    await waitFor('the game to start again after the picture came back', 60, async () => {
      try {
        return (await page.evaluate(() => window.__dfBeforeRestore === undefined)) && (await phase(page)) !== null;
      } catch (e) {
        return false;  // between the two pages
      }
    }, log);
    const after = await page.evaluate(() => ({ db: window.Module.dfStore.database(), keys: window.Module.dfStore.read() }));
    expect('the game after a lost picture plays on the player\'s saves',
           after.db === 'dessert-factory' && JSON.stringify(after.keys) === JSON.stringify(own.keys)
             ? { ok: true } : { ok: false, why: `database ${after.db}, keys ${JSON.stringify(after.keys)} against ${JSON.stringify(own.keys)}` });

    // --- A browser with no WebGL at all, in Chinese: the page says why in the player's language ---
    const bare = await chromium.launch({ executablePath, headless: true, chromiumSandbox: process.getuid() !== 0,
                                         args: ['--disable-3d-apis', '--lang=zh-CN', '--no-first-run'] });
    try {
      const bp = await (await bare.newContext({ locale: 'zh-CN' })).newPage();
      await bp.goto(`${base}index.html`, { waitUntil: 'load' });
      const said = await waitFor('the page to say it has no WebGL 2', 60, () => bp.evaluate(() =>
        document.getElementById('loading').classList.contains('failed') ? document.getElementById('status').textContent : null), log);
      expect('without WebGL 2 the page says so in Chinese on a Chinese browser',
             /WebGL 2/.test(said) && /[\u4e00-\u9fff]/.test(said) ? { ok: true, detail: said } : { ok: false, why: said });
    } finally {
      await bare.close().catch(() => {});
    }

    // --- Figures ---
    console.log(`first drawn frame: ${firstFrame.toFixed(0)} ms after navigation (target < ${kFirstFrameTargetMs} ms); ` +
                `first WebGL draw seen by the page at ${firstDraw === null ? 'never' : firstDraw.toFixed(0) + ' ms'}`);
    if (firstDraw === null) failures.push('the page never drew with WebGL 2');
    const byPhase = frameFigures(frames);
    const moments = [['mould choice', byPhase.get('GamePhase_ChooseModel')], ['pouring', byPhase.get('GamePhase_PourWater')],
                     ['the result', byPhase.get('GamePhase_FinishOpenMould')]];
    for (const [name, f] of moments) {
      if (!f) {
        console.log(`frame time at ${name}: no frames`);
        failures.push(`frames at ${name}`);
        continue;
      }
      console.log(`frame time at ${name}: callback ${median(f.work).toFixed(1)} ms median, ${percentile(f.work, 0.95).toFixed(1)} ms p95; ` +
                  `the game's own count ${median(f.game).toFixed(1)} ms median; frame to frame ${median(f.interval).toFixed(1)} ms median (${(1000 / median(f.interval)).toFixed(0)} fps), ${f.work.length} frames`);
    }
    let total = 0;
    for (const row of siteSize(site)) {
      console.log(`site ${row.name}: ${(row.bytes / 1024).toFixed(0)} KiB, gzip ${(row.gzip / 1024).toFixed(0)} KiB`);
      total += row.gzip;
    }
    console.log(`site download gzipped: ${(total / 1024 / 1024).toFixed(2)} MiB`);
    if (failures.length) throw new Error(`${failures.length} check(s) failed:\n  ${failures.join('\n  ')}\n${log()}`);
    console.log('web test: passed');
  } finally {
    if (context) await context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`web test: ${e.stack || e}`);
  process.exit(1);
});
