// Fetches the game's code and the title's pack of assets for the page, starts the game, and
// fetches the other packs of the page's language while the title shows, in the order the game
// needs them (the play screen's pictures, its sound effects, then the music), writing each
// pack's files into the game's file system as it arrives. A progress line over the bytes, in
// words and a percentage, before the title and again while the game waits for a pack (a frame
// held for its pictures, src/app/web_main.cpp); for a file that fails (not found, cut off,
// stalled, short or damaged) a message in the page's language with a "Try again" button that
// fetches again only what failed. The build lists the files with their sizes and content hashes
// in the page (#files, packs with their own files); each is asked for under its hash, so no
// cache ever hands a new page old code.
'use strict';

(function () {
  const language = document.documentElement.lang;  // web/language.js set it
  const files = JSON.parse(document.getElementById('files').textContent)
    .filter((file) => !file.files || file.language === null || file.language === language);
  const script = files.find((file) => file.name.endsWith('.js'));
  const first = files.filter((file) => file !== script && (!file.files || file.stage === 'title'));
  const later = files.filter((file) => file.files && file.stage !== 'title');
  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');
  const progress = document.getElementById('progress');
  const failure = document.getElementById('failure');
  const failureText = document.getElementById('failure-text');
  const retry = document.getElementById('retry');

  // A file that sends no byte for this long has stalled: the connection or the host is gone.
  const kStallMs = 15000;
  const kMegabyte = 1e6;

  const words = {
    ja: {
      loading: (percent, got, total) => `読み込み中… ${percent} %（${got} / ${total} MB）`,
      waiting: (percent) => `ゲーム画面を読み込み中… ${percent} %`,
      starting: 'まもなく始まります…',
      status: (status) => `ファイルを受け取れませんでした（サーバーの答え: ${status}）。`,
      missing: 'ファイルがサーバーに見つかりませんでした（404）。',
      network: '接続が切れました。ネットワークを確かめてください。',
      stalled: '接続が止まったままです。ネットワークを確かめてください。',
      short: 'ファイルが途中までしか届きませんでした。',
      unloaded: 'ゲームのプログラムを受け取れませんでした。',
      damaged: '届いたファイルが壊れていました。',
      stopped: 'ゲームが止まりました。',
      retry: 'もう一度',
    },
    en: {
      loading: (percent, got, total) => `Loading… ${percent} % (${got} of ${total} MB)`,
      waiting: (percent) => `Loading the game screen… ${percent} %`,
      starting: 'Starting…',
      status: (status) => `The server did not send a file (it answered ${status}).`,
      missing: 'A file was not found on the server (404).',
      network: 'The connection was lost. Please check the network.',
      stalled: 'The connection has stopped. Please check the network.',
      short: 'A file arrived only in part.',
      unloaded: 'The game\'s code did not arrive.',
      damaged: 'A file arrived damaged.',
      stopped: 'The game stopped.',
      retry: 'Try again',
    },
  };
  const say = words[document.documentElement.lang] || words.en;
  retry.textContent = say.retry;

  const versioned = (file) => `${file.name}?v=${file.hash}`;
  const received = new Map();  // bytes so far, by file name
  const arrived = new Map();   // whole files (a pack unpacked), by name
  let failed = null;           // what went wrong first, in words
  let scriptAdded = false;     // the game's script is on its way or has run
  let stopped = false;         // the game's runtime has failed
  let waiting = false;         // the game waits for a pack

  // The packs' files not in the game's file system yet (src/platform/web.cpp asks).
  Module.arriving = new Set(files.flatMap((file) => (file.files || []).map(([path]) => path)));

  // Over the title's files until the title shows; over the later packs while the game waits.
  function showProgress() {
    const counted = waiting ? later : [script, ...first];
    const sum = (bytes) => bytes.reduce((a, b) => a + b, 0);
    const total = sum(counted.map((file) => file.size));
    const got = sum(counted.map((file) => received.get(file.name) || 0));
    const percent = Math.floor(100 * got / total);
    bar.style.width = percent + '%';
    progress.textContent = waiting ? say.waiting(percent) : got >= total ? say.starting
      : say.loading(percent, (got / kMegabyte).toFixed(1), (total / kMegabyte).toFixed(1));
  }

  // src/app/web_main.cpp: a frame is held until a pack arrives, or goes on.
  Module.waitingForData = (held) => {
    waiting = held;
    loading.hidden = !held || failed !== null;
    showProgress();
    layOut();  // web/page.js: the line along the picture's foot
  };

  function fail(what) {
    failed = failed || what;
    loading.hidden = true;
    failureText.textContent = failed;
    failure.hidden = false;
  }

  // The SHA-256 of the bytes, as the build wrote it; null where the browser has no digest
  // (pages served without TLS from another machine), which then check the size alone.
  async function digest(bytes) {
    if (!(window.crypto && crypto.subtle)) return null;
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return [...hash].map((b) => b.toString(16).padStart(2, '0')).join('');
  }

  // One file's bytes, counted into the progress as they come; rejects with the words to show.
  async function fetchFile(file) {
    const stop = new AbortController();
    let stall;
    const watch = () => { clearTimeout(stall); stall = setTimeout(() => stop.abort(), kStallMs); };
    watch();
    received.set(file.name, 0);
    try {
      let response;
      try {
        response = await fetch(versioned(file), { signal: stop.signal });
      } catch (e) {
        throw stop.signal.aborted ? say.stalled : say.network;
      }
      if (response.status === 404) throw say.missing;
      if (!response.ok) throw say.status(response.status);
      const bytes = new Uint8Array(file.size);
      let length = 0;
      const reader = response.body.getReader();
      for (;;) {
        let chunk;
        try {
          chunk = await reader.read();
        } catch (e) {
          throw stop.signal.aborted ? say.stalled : say.short;
        }
        if (chunk.done) break;
        watch();
        if (length + chunk.value.length > file.size) throw say.damaged;
        bytes.set(chunk.value, length);
        length += chunk.value.length;
        received.set(file.name, length);
        showProgress();
      }
      if (length < file.size) throw say.short;
      const hash = await digest(bytes);
      if (hash !== null && hash !== file.hash) throw say.damaged;
      if (!file.files) return bytes;
      const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
      return new Uint8Array(await new Response(unpacked).arrayBuffer());
    } finally {
      clearTimeout(stall);
    }
  }

  // The pack's files into the game's file system, once.
  function unpack(pack) {
    const bytes = arrived.get(pack.name);
    let offset = 0;
    for (const [path, size] of pack.files) {
      if (Module.arriving.delete(path)) {
        Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')) || '/');
        Module.FS.writeFile(path, bytes.subarray(offset, offset + size));
      }
      offset += size;
    }
  }

  // The game's file system is there before its main runs: the title's packs go in then.
  let fileSystemReady;
  const fileSystem = new Promise((resolve) => { fileSystemReady = resolve; });
  Module.preRun = [() => { first.filter((file) => file.files).forEach(unpack); fileSystemReady(); }];

  // The game's script, once its wasm and the title's pack are in: it takes the wasm from Module
  // instead of fetching it itself.
  function startGame() {
    scriptAdded = true;
    Module.wasmBinary = arrived.get('garubondo.wasm');
    const tag = document.createElement('script');
    tag.src = versioned(script);
    tag.onload = () => { received.set(script.name, script.size); showProgress(); };
    tag.onerror = () => { tag.remove(); scriptAdded = false; fail(say.unloaded); };
    document.body.appendChild(tag);
  }

  // Each file is fetched once at a time: a Try again while others are still coming waits for
  // them, and only the latest round starts the game.
  const fetching = new Map();  // promises of the files on their way or arrived, by name
  function want(file) {
    if (!fetching.has(file.name)) {
      fetching.set(file.name, fetchFile(file).then((bytes) => arrived.set(file.name, bytes), (what) => {
        fetching.delete(file.name);
        received.set(file.name, 0);
        fail(what);
      }));
    }
    return fetching.get(file.name);
  }
  // The game's script comes beside its wasm rather than after it, which would cost the title
  // another round trip; the script's own tag then takes it from the browser's preloads.
  const preload = document.createElement('link');
  preload.rel = 'preload';
  preload.as = 'script';
  preload.href = versioned(script);
  document.head.appendChild(preload);

  let rounds = 0;
  async function load() {
    const round = ++rounds;
    failed = null;
    failure.hidden = true;
    // The line shows before the title, and over it while the game waits.
    loading.hidden = scriptAdded && !waiting;
    showProgress();
    await Promise.all(first.map(want));
    if (round !== rounds || failed) return;
    if (!scriptAdded) startGame();
    for (const pack of later) {
      await want(pack);
      if (round !== rounds || failed) return;
      await fileSystem;
      unpack(pack);
    }
    Module.allArrived();  // web/offline.js keeps them for offline play
  }

  retry.addEventListener('click', () => {
    // A game that stopped starts again with the page; what the player chose lives in the
    // address and the browser's storage.
    if (stopped) location.reload();
    else load();
  });
  // The runtime's own failure after the start, which may come without words.
  Module.onAbort = () => { stopped = true; fail(say.stopped); };
  load();
})();
