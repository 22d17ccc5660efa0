// The page side of engine/store/IndexedDbStore: the browser's IndexedDB database "dessert-factory".
// Linked with --js-library. The database is opened and read as soon as the script loads, alongside the
// wasm's download; a pre-run step holds main (a run dependency) until every record is read, if it is
// not by then, so the game reads its store synchronously from memory. Each write is its own
// readwrite transaction with strict durability, in the order the game made them (IndexedDB runs
// transactions over the same object store in the order they were created); it counts as acknowledged
// when the transaction completes. The page and tests see the counts through Module.dfStore.
//
// Records of "keys": key = the store key, value = {t: 0 int | 1 float | 2 string, v: number | bytes}.
// Records of "events": the analytics log, {channel, name, value}, oldest first.

var DfIndexedDbStore = {
  $DF_STORE__postset: 'DF_STORE.schedule();',
  $DF_STORE: {
    dbName: 'dessert-factory',
    version: 1,
    openTimeoutMs: 10000,
    db: null,
    available: false,
    problem: '',
    loaded: [],
    pending: 0,
    acknowledged: 0,
    failed: 0,
    failing: false,
    waiters: [],
    loadDone: false,
    persisted: false,
    release: null,
    encoder: null,
    decoder: null,

    schedule: function() {
      DF_STORE.encoder = new TextEncoder();
      DF_STORE.decoder = new TextDecoder();
      DF_STORE.load();
      addOnPreRun(DF_STORE.hold);
      Module['dfStore'] = {
        // Writes sent and not yet acknowledged, acknowledged and failed so far.
        pending: function() { return DF_STORE.pending; },
        acknowledged: function() { return DF_STORE.acknowledged; },
        failed: function() { return DF_STORE.failed; },
        available: function() { return DF_STORE.available; },
        // Whether the browser agreed to keep the site's storage under pressure.
        persisted: function() { return DF_STORE.persisted; },
        problem: function() { return DF_STORE.problem; },
        // Resolves once no write is pending.
        idle: function() {
          return new Promise(function(resolve) {
            if (DF_STORE.pending === 0) resolve(); else DF_STORE.waiters.push(resolve);
          });
        },
        // What the database holds now, read afresh: {key: value}, strings decoded.
        read: function() { return DF_STORE.readAll(); },
        // The analytics log the database holds, oldest first: [{channel, name, value}].
        events: function() { return DF_STORE.readEvents(); },
      };
    },

    // Before main: waits for the records unless they are in already.
    hold: function() {
      if (DF_STORE.loadDone) return;
      addRunDependency('df-store');
      DF_STORE.release = function() { removeRunDependency('df-store'); };
    },

    load: function() {
      // Best-effort storage may be cleared when the device runs short; ask for it to be kept. The
      // browser decides without a prompt (Chromium by how the site is used); the answer only informs.
      if (typeof navigator !== 'undefined' && navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(function(kept) { DF_STORE.persisted = kept; }, function() {});
      }
      var done = false;
      var timer = null;
      function finish(problem) {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        DF_STORE.problem = problem;
        DF_STORE.loadDone = true;
        if (DF_STORE.release) DF_STORE.release();
      }
      // A database that never answers (another tab holding an old version open) must not keep the
      // game from starting: it starts without saves and says so.
      timer = setTimeout(function() {
        finish('the browser did not open the saved progress within ' + (DF_STORE.openTimeoutMs / 1000) + ' s');
      }, DF_STORE.openTimeoutMs);
      var request;
      try {
        request = indexedDB.open(DF_STORE.dbName, DF_STORE.version);
      } catch (e) {
        finish('the browser gives this page no IndexedDB (' + e + ')');
        return;
      }
      request.onupgradeneeded = function() {
        var db = request.result;
        if (!db.objectStoreNames.contains('keys')) db.createObjectStore('keys');
        if (!db.objectStoreNames.contains('events')) db.createObjectStore('events', {autoIncrement: true});
      };
      request.onerror = function(event) {
        event.preventDefault();
        finish('the browser refused the saved progress database (' + DF_STORE.describe(request.error) + ')');
      };
      request.onsuccess = function() {
        var db = request.result;
        if (done) { db.close(); return; }
        var tx = db.transaction(['keys'], 'readonly');
        var keys = tx.objectStore('keys').getAllKeys();
        var values = tx.objectStore('keys').getAll();
        tx.oncomplete = function() {
          for (var i = 0; i < keys.result.length; ++i)
            if (typeof keys.result[i] === 'string') DF_STORE.loaded.push([keys.result[i], values.result[i]]);
          db.onversionchange = function() {
            // Another page is upgrading the database: let it, and keep this run in memory.
            db.close();
            DF_STORE.db = null;
            DF_STORE.fail('the saved progress database was closed for an upgrade in another tab');
          };
          DF_STORE.db = db;
          DF_STORE.available = true;
          finish('');
        };
        tx.onabort = function() {
          db.close();
          finish('the saved progress cannot be read (' + DF_STORE.describe(tx.error) + ')');
        };
      };
    },

    describe: function(error) {
      return error ? (error.name + ': ' + error.message) : 'no reason given';
    },

    fail: function(why) {
      DF_STORE.failed++;
      DF_STORE.problem = why;
      // Once per run of failures, as the native store logs.
      if (!DF_STORE.failing) console.error('store: a write was not kept: ' + why);
      DF_STORE.failing = true;
    },

    settle: function() {
      if (DF_STORE.pending !== 0) return;
      var waiters = DF_STORE.waiters;
      DF_STORE.waiters = [];
      for (var i = 0; i < waiters.length; ++i) waiters[i]();
    },

    // One readwrite transaction on an object store; fill(store) makes its requests.
    write: function(storeName, fill) {
      var db = DF_STORE.db;
      if (!db) { DF_STORE.fail('the saved progress database is not open'); return; }
      var tx;
      try {
        tx = db.transaction([storeName], 'readwrite', {durability: 'strict'});
        fill(tx.objectStore(storeName));
      } catch (e) {
        if (tx) try { tx.abort(); } catch (ignored) {}
        DF_STORE.fail(String(e));
        return;
      }
      DF_STORE.pending++;
      tx.oncomplete = function() {
        DF_STORE.pending--;
        DF_STORE.acknowledged++;
        DF_STORE.failing = false;
        DF_STORE.settle();
      };
      tx.onabort = function() {
        DF_STORE.pending--;
        DF_STORE.fail(DF_STORE.describe(tx.error));
        DF_STORE.settle();
      };
    },

    text: function(ptr, length) {
      return DF_STORE.decoder.decode(HEAPU8.subarray(ptr, ptr + length));
    },

    // Copies bytes into the game's buffer when it is big enough; the length either way.
    copy: function(bytes, buffer, capacity) {
      if (buffer && capacity >= bytes.length) HEAPU8.set(bytes, buffer);
      return bytes.length;
    },

    // Runs read(db, resolve, reject) on the open database, or on one opened for it and closed after.
    withDatabase: function(read) {
      return new Promise(function(resolve, reject) {
        if (DF_STORE.db) return read(DF_STORE.db, resolve, reject);
        var request = indexedDB.open(DF_STORE.dbName);
        request.onsuccess = function() {
          var db = request.result;
          var done = function(f) { return function(v) { db.close(); f(v); }; };
          if (!db.objectStoreNames.contains('keys')) { db.close(); resolve(null); return; }
          read(db, done(resolve), done(reject));
        };
        request.onerror = function() { reject(request.error); };
      });
    },

    readAll: function() {
      return DF_STORE.withDatabase(function(db, resolve, reject) {
        var tx = db.transaction(['keys'], 'readonly');
        var keys = tx.objectStore('keys').getAllKeys();
        var values = tx.objectStore('keys').getAll();
        tx.oncomplete = function() {
          var out = {};
          for (var i = 0; i < keys.result.length; ++i) {
            var record = values.result[i];
            out[keys.result[i]] = record && record.t === 2 ? DF_STORE.decoder.decode(record.v) : record && record.v;
          }
          resolve(out);
        };
        tx.onabort = function() { reject(tx.error); };
      }).then(function(out) { return out || {}; });
    },

    readEvents: function() {
      return DF_STORE.withDatabase(function(db, resolve, reject) {
        var tx = db.transaction(['events'], 'readonly');
        var all = tx.objectStore('events').getAll();
        tx.oncomplete = function() { resolve(all.result); };
        tx.onabort = function() { reject(tx.error); };
      }).then(function(out) { return out || []; });
    },
  },

  df_store_available: function() {
    return DF_STORE.available ? 1 : 0;
  },
  df_store_problem: function(buffer, capacity) {
    return DF_STORE.copy(DF_STORE.encoder.encode(DF_STORE.problem), buffer, capacity);
  },
  df_store_loaded_count: function() {
    return DF_STORE.loaded.length;
  },
  df_store_loaded_key: function(index, buffer, capacity) {
    return DF_STORE.copy(DF_STORE.encoder.encode(DF_STORE.loaded[index][0]), buffer, capacity);
  },
  // The record's type, or -1 for one the game did not write (edited by hand, another program's): an
  // int must be a 32-bit whole number and a float a value a float holds, or the cast in C++ is undefined.
  df_store_loaded_type: function(index) {
    var record = DF_STORE.loaded[index][1];
    if (!record || typeof record !== 'object') return -1;
    var v = record.v;
    if (record.t === 0 && typeof v === 'number' && (v | 0) === v) return 0;
    if (record.t === 1 && typeof v === 'number' && (isNaN(v) || Math.fround(v) === v)) return 1;
    if (record.t === 2 && v instanceof Uint8Array) return 2;
    return -1;
  },
  df_store_loaded_number: function(index) {
    return DF_STORE.loaded[index][1].v;
  },
  df_store_loaded_bytes: function(index, buffer, capacity) {
    return DF_STORE.copy(DF_STORE.loaded[index][1].v, buffer, capacity);
  },
  df_store_loaded_release: function() {
    DF_STORE.loaded = [];
  },
  df_store_put_number: function(key, keyLength, type, value) {
    var name = DF_STORE.text(key, keyLength);
    DF_STORE.write('keys', function(store) { store.put({t: type, v: value}, name); });
  },
  df_store_put_bytes: function(key, keyLength, bytes, length) {
    var name = DF_STORE.text(key, keyLength);
    var copy = HEAPU8.slice(bytes, bytes + length);
    DF_STORE.write('keys', function(store) { store.put({t: 2, v: copy}, name); });
  },
  df_store_delete: function(key, keyLength) {
    var name = DF_STORE.text(key, keyLength);
    DF_STORE.write('keys', function(store) { store.delete(name); });
  },
  df_store_clear: function() {
    DF_STORE.write('keys', function(store) { store.clear(); });
  },
  df_store_append_event: function(channel, channelLength, name, nameLength, value, valueLength) {
    var record = {
      channel: DF_STORE.text(channel, channelLength),
      name: DF_STORE.text(name, nameLength),
      value: DF_STORE.text(value, valueLength),
    };
    DF_STORE.write('events', function(store) { store.add(record); });
  },
  df_store_pending: function() {
    return DF_STORE.pending;
  },
};

autoAddDeps(DfIndexedDbStore, '$DF_STORE');
mergeInto(LibraryManager.library, DfIndexedDbStore);
