// The browser store in a real browser: headless Chromium (Debian's, found on PATH or named by
// DF_CHROMIUM) loads store_check.html from a server on 127.0.0.1 and is driven through the DevTools
// protocol over a pipe (no client library, no WebSocket). It checks that what one page sets comes back
// after a reload, after the browser is killed outright once the writes are acknowledged, that values
// keep their types and bytes, and that a browser without IndexedDB still runs the page.
//
//   node store_check.mjs SITE_DIR   (SITE_DIR holds store_check.html, .js and .wasm)

import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, resolve } from 'node:path';

const site = resolve(process.argv[2] || '.');
const deadline = setTimeout(() => fail('the check did not finish within 90 s'), 90000);
let passed = 0;
let failed = 0;

let current = null;  // the browser running now, killed on the way out

function fail(why) {
  console.error('store check: ' + why);
  if (current) try { process.kill(-current.child.pid, 'SIGKILL'); } catch (e) { /* gone */ }
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}

function check(ok, what, detail) {
  if (ok) ++passed;
  else {
    ++failed;
    console.error('FAILED: ' + what + (detail === undefined ? '' : ': ' + JSON.stringify(detail)));
  }
}

// The same keys and values whatever order they were listed in.
function same(a, b) {
  const canon = (o) => JSON.stringify(Object.keys(o).sort().map((k) => [k, o[k]]));
  return canon(a) === canon(b);
}

function findChromium() {
  if (process.env.DF_CHROMIUM) return process.env.DF_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim();
    } catch (e) { /* next */ }
  }
  fail('no chromium on PATH (./run installs Debian\'s chromium; DF_CHROMIUM names another)');
}

// The site, on a free port of the loopback address only.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((req, res) => {
  const path = join(site, decodeURIComponent(new URL(req.url, 'http://x').pathname));
  if (!path.startsWith(site) || !existsSync(path)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
  res.end(readFileSync(path));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const origin = `http://127.0.0.1:${server.address().port}`;

// One browser process with its DevTools pipe (fd 3 in, fd 4 out; messages end with a NUL).
function launch(chromium, profile) {
  const args = ['--headless', '--remote-debugging-pipe', '--user-data-dir=' + profile, '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--disable-gpu', 'about:blank'];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  // Its own process group, so a kill takes every helper process with it, as a crash or a closed
  // browser does.
  const child = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const waiting = new Map();
  const listeners = [];
  let nextId = 1;
  let buffer = Buffer.alloc(0);
  child.stdio[4].on('data', (chunk) => {
    buffer = Buffer.concat([buffer, chunk]);
    let end;
    while ((end = buffer.indexOf(0)) >= 0) {
      const message = JSON.parse(buffer.subarray(0, end).toString());
      buffer = buffer.subarray(end + 1);
      if (message.id && waiting.has(message.id)) {
        const { ok, no } = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) no(new Error(JSON.stringify(message.error))); else ok(message.result);
      } else {
        for (const l of listeners) l(message);
      }
    }
  });
  const exited = new Promise((ok) => child.on('exit', ok));
  child.on('exit', (code) => {
    for (const { no } of waiting.values()) no(new Error('chromium exited (' + code + '): ' + stderr.slice(-2000)));
  });
  const send = (method, params = {}, sessionId) => new Promise((ok, no) => {
    const id = nextId++;
    waiting.set(id, { ok, no });
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });
  current = { child };
  const kill = async () => {
    try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { /* already gone */ }
    await exited;
  };
  return { child, send, listeners, exited, kill };
}

async function openPage(browser) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  browser.listeners.push((m) => {
    if (m.sessionId === sessionId && m.method === 'Runtime.consoleAPICalled')
      console.log('  page: ' + m.params.args.map((a) => a.value ?? a.description).join(' '));
  });
  await browser.send('Runtime.enable', {}, sessionId);
  return sessionId;
}

// Loads the check page for a phase and returns what it reported once every write was acknowledged.
async function run(browser, sessionId, query) {
  await browser.send('Page.navigate', { url: `${origin}/store_check.html?${query}` }, sessionId);
  for (let tries = 0; ; ++tries) {
    try {
      const { result, exceptionDetails } = await browser.send('Runtime.evaluate', {
        expression: 'window.checkDone', awaitPromise: true, returnByValue: true }, sessionId);
      if (!exceptionDetails && result.value) return result.value;
    } catch (e) { /* the page was still on its way in */ }
    if (tries > 100) fail('the page "' + query + '" never reported');
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

const chromium = findChromium();
const profile = mkdtempSync(join(tmpdir(), 'df-store-check-'));
try {
  let browser = launch(chromium, profile);
  let page = await openPage(browser);

  const first = await run(browser, page, 'phase=write');
  check(first.persistent && first.problem === '', 'a fresh profile gives the store a database', first);
  check(Object.keys(first.found).length === 0, 'a fresh profile holds no keys', first.found);
  // 8 sets, one delete and 101 sets of Count, each acknowledged, none pending or failed.
  check(first.acknowledged === 110 && first.pending === 0 && first.failed === 0, 'every write is acknowledged', first);

  const expected = {
    GameLevel: { type: 'int', value: 2 },
    Lowest: { type: 'int', value: -2147483648 },
    Volume: { type: 'float', value: Math.fround(0.3) },
    Name: { type: 'string', bytes: [...Buffer.from('popsicle 冰棍')] },
    Raw: { type: 'string', bytes: [0x61, 0x00, 0x62, 0xff] },
    Shape: { type: 'int', value: 5 },
    Count: { type: 'int', value: 100 },
  };
  const reloaded = await run(browser, page, 'phase=more');
  check(same(reloaded.found, expected), 'a reload finds every key with its type', reloaded.found);
  check(reloaded.acknowledged === 2 && reloaded.failed === 0, 'the reloaded page writes too', reloaded);

  // Killed outright, with no chance to flush anything, right after the acknowledgement.
  await browser.kill();
  browser = launch(chromium, profile);
  page = await openPage(browser);
  const afterKill = await run(browser, page, 'phase=read');
  const expectedAfterKill = { ...expected, AfterReload: { type: 'int', value: 42 },
                              Name: { type: 'string', bytes: [...Buffer.from('renamed')] } };
  check(same(afterKill.found, expectedAfterKill),
        'a killed browser loses nothing acknowledged', afterKill.found);

  const cleared = await run(browser, page, 'phase=clear');
  const afterClear = await run(browser, page, 'phase=read');
  check(cleared.failed === 0 && same(afterClear.found, { Fresh: { type: 'int', value: 1 } }),
        'clearing the store leaves only what was set after', afterClear.found);

  const none = await run(browser, page, 'phase=write&noidb=1');
  check(!none.persistent && /IndexedDB/.test(none.problem) && none.failed === 0 && none.acknowledged === 0,
        'without IndexedDB the page runs in memory and says why', none);

  await browser.kill();
} catch (e) {
  fail(e.stack || String(e));
} finally {
  rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}
clearTimeout(deadline);
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
