// The page's loader: sizes the canvas, fetches the game (.wasm) and its data (.data) with one loading
// bar, starts the sound on the first touch (browsers ask for a gesture), and hands everything to the
// emscripten runtime. ?script=NAME plays scripts/NAME of this site into the game, as
// `dessert-factory --headless --script` does.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const statusLine = document.getElementById("status");

  // The page's own texts, in the game's two languages: the saved choice once the game runs, the
  // browser's before.
  const texts = {
    en: {
      loading: "Loading…", starting: "Starting…",
      lost: "The game's picture was lost by the browser. It comes back by itself when the browser allows; your progress is kept.",
      restarting: "The picture is back: starting again…",
      badScript: "?script= takes the name of a script of this site (letters, digits, . _ -)",
      noScript: (name) => "the script " + name + " is not on this site",
      notSaved: (why) => "Progress is not saved in this browser: " + why,
      stopped: (what) => "The game stopped: " + what,
      noStart: (why) => "The game does not start: " + why,
      noLoad: (why) => "Loading failed: " + why,
      noJs: "dessert-factory.js does not load",
      "no-webgl2": "This browser cannot draw the game: it has no WebGL 2.",
      "no-shaders": "This browser's WebGL 2 cannot build the game's shaders.",
    },
    cn: {
      loading: "加载中…", starting: "正在启动…",
      lost: "浏览器收回了游戏画面。浏览器允许后画面会自动回来，你的进度都已保存。",
      restarting: "画面回来了：正在重新开始…",
      badScript: "?script= 只接受本网站脚本的文件名（字母、数字、. _ -）",
      noScript: (name) => "本网站没有脚本 " + name,
      notSaved: (why) => "这个浏览器无法保存进度：" + why,
      stopped: (what) => "游戏停止了：" + what,
      noStart: (why) => "游戏无法启动：" + why,
      noLoad: (why) => "加载失败：" + why,
      noJs: "dessert-factory.js 无法加载",
      "no-webgl2": "这个浏览器无法显示游戏：它不支持 WebGL 2。",
      "no-shaders": "这个浏览器的 WebGL 2 无法编译游戏的着色器。",
    },
  };
  function language() {
    try {
      const saved = window.Module && window.Module.dfStore && window.Module.dfStore.read().Language;
      if (saved === "en" || saved === "cn") return saved;
    } catch (e) { /* no saves to ask */ }
    return /^zh\b/i.test(navigator.language || "") ? "cn" : "en";
  }
  function text(key, ...args) {
    const t = texts[language()][key];
    return typeof t === "function" ? t(...args) : t;
  }
  // The page's account of the game, read by the browser test.
  const status = { game: "loading", script: null, firstFrameMs: null, frames: 0, intervals: [], gameMs: [] };
  window.dessertFactory = status;

  document.documentElement.lang = language() === "cn" ? "zh" : "en";
  statusLine.textContent = text("loading");

  // Portrait at the device's pixel ratio: the C++ side reads the CSS size and sizes the drawing buffer.
  function layout() {
    const h = window.innerHeight, w = Math.min(window.innerWidth, Math.round(h * 9 / 16));
    for (const e of [canvas, loading]) {
      e.style.width = w + "px";
      e.style.height = h + "px";
    }
  }
  window.addEventListener("resize", layout);
  layout();

  // A line over the game for a few seconds.
  function note(message) {
    console.warn("dessert-factory: " + message);
    const line = document.createElement("div");
    line.className = "note";
    line.textContent = message;
    document.body.appendChild(line);
    setTimeout(() => line.remove(), 8000);
  }

  // The drawing context can be taken away (a GPU reset, a phone short of memory). Asking for it back
  // (preventDefault) lets the browser restore it; the game then starts again from its saves, once every
  // save it made is acknowledged, since its textures and buffers went with the old context.
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    status.contextLost = true;
    fail(text("lost"));
  });
  canvas.addEventListener("webglcontextrestored", () => {
    statusLine.textContent = text("restarting");
    const store = window.Module && window.Module.dfStore;
    const until = performance.now() + 3000;
    (function reloadWhenSaved() {
      if (store && store.pending() > 0 && performance.now() < until) return setTimeout(reloadWhenSaved, 50);
      location.reload();
    })();
  });

  function fail(message) {
    loading.style.display = "";
    loading.classList.add("failed");
    statusLine.textContent = message;
    console.error("dessert-factory: " + message);
  }

  // Sound: every audio context the game makes is resumed on the first touch, click or key.
  const contexts = [];
  const BaseContext = window.AudioContext || window.webkitAudioContext;
  if (BaseContext) {
    class TrackedContext extends BaseContext {
      constructor(...args) {
        super(...args);
        contexts.push(this);
      }
    }
    window.AudioContext = window.webkitAudioContext = TrackedContext;
  }
  let touched = false;
  function startSound() {
    touched = true;
    for (const c of contexts) if (c.state === "suspended") c.resume();
  }
  for (const type of ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"])
    document.addEventListener(type, startSound, { capture: true, passive: true });
  // A hidden tab is silent (the game pauses too); shown again, the sound comes back if it had begun.
  document.addEventListener("visibilitychange", () => {
    for (const c of contexts) {
      if (document.hidden && c.state === "running") c.suspend();
      else if (!document.hidden && touched && c.state === "suspended") c.resume();
    }
  });

  // ?script=NAME: a file name of the site's scripts/ folder, nothing else.
  const params = new URLSearchParams(location.search);
  const scriptName = params.get("script");
  if (scriptName !== null && !/^[A-Za-z0-9_][A-Za-z0-9_.-]{0,99}$/.test(scriptName)) {
    fail(text("badScript"));
    return;
  }

  // One bar for every byte the game needs; sizes come from the server's Content-Length.
  const parts = [];
  function showProgress() {
    let loaded = 0, total = 0;
    for (const p of parts) {
      loaded += p.loaded;
      total += p.total || p.loaded || 1;
    }
    fill.style.width = (total ? Math.min(100, 100 * loaded / total) : 0).toFixed(1) + "%";
  }
  async function download(url, expected) {
    const part = { loaded: 0, total: expected || 0 };
    parts.push(part);
    showProgress();
    // The size in the name: a rebuilt game is never taken from an old cache.
    const response = await fetch(expected ? url + "?v=" + expected : url);
    if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
    // A compressing server's length is not the body's: the expected size (or what arrives) counts then.
    if (!part.total && !response.headers.get("Content-Encoding"))
      part.total = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body) {
      const buffer = await response.arrayBuffer();
      part.loaded = part.total = buffer.byteLength;
      showProgress();
      return buffer;
    }
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      part.loaded += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(part.loaded);
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.length;
    }
    part.total = part.loaded;
    showProgress();
    return bytes.buffer;
  }

  status.script = scriptName;
  // The states of the game's audio contexts ("suspended" until the first touch, then "running").
  status.audioStates = () => contexts.map((c) => c.state);

  async function start() {
    // The build writes every file's size beside them; a site without it still loads.
    const sizes = await fetch("files.json", { cache: "no-store" }).then((r) => (r.ok ? r.json() : {})).catch(() => ({}));
    const [wasm, data, script] = await Promise.all([
      download("dessert-factory.wasm", sizes["dessert-factory.wasm"]),
      download("dessert-factory.data", sizes["dessert-factory.data"]),
      scriptName === null ? null : download("scripts/" + scriptName).catch(() => {
        throw new Error(text("noScript", scriptName));
      }),
    ]);
    statusLine.textContent = text("starting");
    const args = [];
    if (script) args.push("--script", "/scripts/" + scriptName);
    const config = {
      canvas,
      arguments: args,
      wasmBinary: wasm,
      // The packed data: already here, so the runtime does not fetch it again.
      getPreloadedPackage: () => data,
      preRun: [() => {
        if (!script) return;
        config.FS.mkdir("/scripts");
        config.FS.writeFile("/scripts/" + scriptName, new Uint8Array(script));
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      onGameStatus: (what, detail) => {
        status.game = what;
        if (what === "first-frame") {
          status.firstFrameMs = Number(detail);
          loading.style.display = "none";
        } else if (what === "error") {
          fail(Object.hasOwn(texts.en, detail) ? text(detail) : detail);
        } else if (what.startsWith("script-")) {
          status.scriptStatus = what.slice(7);
          status.scriptDetail = detail;
        }
      },
      onFrame: (frame, frameMs, renderMs) => {
        const now = performance.now();
        if (status.lastFrameAt !== undefined) {
          // The last 120 frames: the time between drawn frames, and the game's own part of each.
          status.intervals.push(now - status.lastFrameAt);
          status.gameMs.push(frameMs);
          if (status.intervals.length > 120) {
            status.intervals.shift();
            status.gameMs.shift();
          }
        }
        status.lastFrameAt = now;
        status.frames = frame;
        status.lastFrameMs = frameMs;
        status.lastRenderMs = renderMs;
      },
      onAbort: (what) => fail(text("stopped", what)),
    };
    const tag = document.createElement("script");
    tag.src = "dessert-factory.js" + (sizes["dessert-factory.js"] ? "?v=" + sizes["dessert-factory.js"] : "");
    tag.onerror = () => fail(text("noJs"));
    // window.Module is the game once it runs (its main has returned), never a half-made one.
    tag.onload = () => createDessertFactory(config).then((game) => {
      window.Module = game;
      // Without IndexedDB (a private window, storage turned off) the game plays, but keeps nothing.
      if (game.dfStore && !game.dfStore.available()) note(text("notSaved", game.dfStore.problem()));
    }, (e) => fail(text("noStart", e)));
    document.body.appendChild(tag);
  }
  start().catch((e) => fail(text("noLoad", e.message)));
})();
