// What the web parts' checks share: a run on a browser profile of its own with a deadline, a static
// server on 127.0.0.1, Debian's headless Chromium driven through the DevTools protocol over a pipe (fd 3
// in, fd 4 out, NUL-ended JSON: no client library and no WebSocket), a page's report awaited, and the
// "N passed, N failed" tally.

import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, resolve } from 'node:path';

let passed = 0;
let failed = 0;
let current = null;  // the browser running now, killed on the way out

export function fail(why) {
  console.error('check: ' + why);
  if (current) try { process.kill(-current.pid, 'SIGKILL'); } catch (e) { /* gone */ }
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}

export function check(ok, what, detail) {
  if (ok) ++passed;
  else {
    ++failed;
    console.error('FAILED: ' + what + (detail === undefined ? '' : ': ' + JSON.stringify(detail)));
  }
}

export function finish() {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

// Runs a page check: body gets a fresh browser profile folder, which goes afterwards whatever happens;
// a throw, or a run past the deadline, fails the check, and the tally ends the process.
export async function runCheck(name, seconds, body) {
  const deadline = setTimeout(() => fail(`the check did not finish within ${seconds} s`), seconds * 1000);
  const profile = mkdtempSync(join(tmpdir(), `df-${name}-check-`));
  let error = null;
  try {
    await body(profile);
  } catch (e) {
    error = e;
  } finally {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
  if (error) fail(error.stack || String(error));
  clearTimeout(deadline);
  finish();
}

export function findChromium() {
  if (process.env.DF_CHROMIUM) return process.env.DF_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim();
    } catch (e) { /* next */ }
  }
  fail('no chromium on PATH (./run test installs Debian\'s chromium; DF_CHROMIUM names another)');
}

// The folder, on a free port of the loopback address only. Resolves to the origin.
export async function serve(folder) {
  const root = resolve(folder);
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = createServer((req, res) => {
    const path = join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (!path.startsWith(root + '/') || !existsSync(path)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
    res.end(readFileSync(path));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  server.unref();
  return `http://127.0.0.1:${server.address().port}`;
}

// One browser on a profile folder.
export function launch(chromium, profile) {
  const args = ['--headless', '--remote-debugging-pipe', '--user-data-dir=' + profile, '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--disable-gpu', 'about:blank'];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  // Its own process group, so a kill takes every helper process with it, as a crash does.
  const child = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
  current = child;
  let stderr = '';
  child.stderr.on('data', (d) => { stderr = (stderr + d).slice(-4000); });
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
    for (const { no } of waiting.values()) no(new Error('chromium exited (' + code + '): ' + stderr));
  });
  const send = (method, params = {}, sessionId) => new Promise((ok, no) => {
    const id = nextId++;
    waiting.set(id, { ok, no });
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });
  const kill = async () => {
    try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { /* already gone */ }
    await exited;
    if (current === child) current = null;
  };
  return { send, listeners, kill };
}

// A new tab whose console lines are echoed. Resolves to its session id.
export async function openPage(browser) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  browser.listeners.push((m) => {
    if (m.sessionId === sessionId && m.method === 'Runtime.consoleAPICalled')
      console.log('  page: ' + m.params.args.map((a) => a.value ?? a.description).join(' '));
  });
  await browser.send('Runtime.enable', {}, sessionId);
  return sessionId;
}

// Navigates the tab and returns the value window.checkDone resolves to.
export async function report(browser, sessionId, url) {
  await browser.send('Page.navigate', { url }, sessionId);
  for (let tries = 0; ; ++tries) {
    try {
      const { result, exceptionDetails } = await browser.send('Runtime.evaluate', {
        expression: 'window.checkDone', awaitPromise: true, returnByValue: true }, sessionId);
      if (!exceptionDetails && result.value) return result.value;
    } catch (e) { /* the page was still on its way in */ }
    if (tries > 100) fail('the page ' + url + ' never reported');
    await new Promise((ok) => setTimeout(ok, 100));
  }
}
