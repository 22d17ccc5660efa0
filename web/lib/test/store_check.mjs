// The browser store in a real browser: headless Chromium (Debian's, found on PATH or named by
// DF_CHROMIUM) loads store_check.html from 127.0.0.1. It checks that what one page sets comes back
// after a reload, after the browser is killed outright once the writes are acknowledged, that values
// keep their types and bytes, and that a browser without IndexedDB still runs the page.
//
//   node store_check.mjs SITE_DIR   (SITE_DIR holds store_check.html, .js and .wasm)

import { check, findChromium, launch, openPage, report, runCheck, serve } from './browser.mjs';

// The same keys and values whatever order they were listed in.
function same(a, b) {
  const canon = (o) => JSON.stringify(Object.keys(o).sort().map((k) => [k, o[k]]));
  return canon(a) === canon(b);
}

const chromium = findChromium();
await runCheck('store', 90, async (profile) => {
  const origin = await serve(process.argv[2] || '.');
  const run = (browser, page, query) => report(browser, page, `${origin}/store_check.html?${query}`);
  let browser = launch(chromium, profile);
  let page = await openPage(browser);

  const first = await run(browser, page, 'phase=write');
  check(first.persistent && first.problem === '', 'a fresh profile gives the store a database', first);
  check(Object.keys(first.found).length === 0, 'a fresh profile holds no keys', first.found);
  // 8 sets, one delete, 101 sets of Count and two events, each acknowledged, none pending or failed.
  check(first.acknowledged === 112 && first.pending === 0 && first.failed === 0, 'every write is acknowledged', first);

  const expected = {
    GameLevel: { type: 'int', value: 2 },
    Lowest: { type: 'int', value: -2147483648 },
    Volume: { type: 'float', value: Math.fround(0.3) },
    Name: { type: 'string', bytes: [...Buffer.from('popsicle 冰棍')] },
    Raw: { type: 'string', bytes: [0x61, 0x00, 0x62, 0xff] },
    Shape: { type: 'int', value: 5 },
    Count: { type: 'int', value: 100 },
  };
  const reloaded = await run(browser, page, 'phase=more&late=1');
  check(same(reloaded.found, expected), 'a reload finds every key with its type, however late the database answers',
        reloaded.found);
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
  check(JSON.stringify(afterKill.events) === JSON.stringify([{ channel: 'web', name: 'level_start', value: '1' },
                                                             { channel: 'web', name: '完成', value: '3' }]),
        'the analytics log keeps its events in order', afterKill.events);

  // Records the game never wrote, put in by hand: left out, the rest still read.
  await browser.send('Runtime.evaluate', { awaitPromise: true, expression: `new Promise((ok, no) => {
    const open = indexedDB.open('dessert-factory');
    open.onsuccess = () => {
      const tx = open.result.transaction(['keys'], 'readwrite');
      const keys = tx.objectStore('keys');
      keys.put({ t: 0, v: 1e20 }, 'HugeInt');
      keys.put({ t: 0, v: 2.5 }, 'HalfInt');
      keys.put({ t: 1, v: 1e300 }, 'HugeFloat');
      keys.put({ t: 1, v: 0.1 }, 'DoubleFloat');
      keys.put({ t: 2, v: 'text, not bytes' }, 'TextString');
      keys.put({ t: 7, v: 1 }, 'NoType');
      keys.put('bare', 'Bare');
      keys.put({ t: 0, v: 1 }, 42);
      tx.oncomplete = () => { open.result.close(); ok(true); };
      tx.onabort = () => no(tx.error);
    };
    open.onerror = () => no(open.error);
  })` }, page);
  const tampered = await run(browser, page, 'phase=read');
  check(same(tampered.found, expectedAfterKill), 'records the game never wrote are left out', tampered.found);

  const cleared = await run(browser, page, 'phase=clear');
  const afterClear = await run(browser, page, 'phase=read');
  check(cleared.failed === 0 && same(afterClear.found, { Fresh: { type: 'int', value: 1 } }) &&
        afterClear.events.length === 2, 'clearing the store leaves only what was set after, and the log', afterClear);

  const none = await run(browser, page, 'phase=write&noidb=1');
  check(!none.persistent && /IndexedDB/.test(none.problem) && none.failed === 0 && none.acknowledged === 0,
        'without IndexedDB the page runs in memory and says why', none);

  await browser.kill();
});
