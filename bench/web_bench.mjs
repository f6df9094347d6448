// Measures the web page in headless Chromium: page load to the title on the canvas (median of
// fresh browsers); on an emulated phone with a 4x slower processor over "Slow 4G", "Fast 3G" and
// a good 4G line the time the title's poster is painted, the time to the title (which then
// answers Enter) and the bytes received by then, Enter pressed at once to the play screen on the
// canvas, and on the good line a second visit with no network to the title; the site's size
// raw and gzipped, the logic's frames per second and the browser's CPU share
// during 10 s of play with random keys, and the delay from a key or a touch on the phone's
// controls to the first picture that shows the move. Prints a table of the figures, an earlier
// run's beside them (BEFORE, a file whose last line is that run's JSON line) and the goals, then
// this run's JSON line.
// Usage: node web_bench.mjs URL SITE_DIR [RUNS [BEFORE]]   (tools/bench-web.sh sets it all up)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { keptFiles, launch, openPage, framesRun, waitForKept, waitForTitle } from '../tools/lib/page-session.mjs';

const [url, site, runsText, beforeFile] = process.argv.slice(2);
const runs = Number(runsText || 5);
const kPlaySeconds = 10;

// CPU seconds used so far by the process and all its descendants (Linux /proc).
function cpuSeconds(rootPid) {
  const ticks = Number(execFileSync('getconf', ['CLK_TCK']).toString());
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      children.set(Number(entry), { parent: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]) });
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  const visit = (pid) => {
    total += children.get(pid)?.cpu ?? 0;
    for (const [child, info] of children) if (info.parent === pid) visit(child);
  };
  visit(rootPid);
  return total / ticks;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const loads = [];
for (let i = 0; i < runs; ++i) {
  const session = await openPage(url, { width: 640, height: 480 });
  if (session.loadMs === null) throw new Error(session.problems.join('; '));
  loads.push(session.loadMs);
  await session.close();
}

const files = readdirSync(site, { recursive: true }).filter((f) => statSync(join(site, f)).isFile());
const raw = files.reduce((sum, f) => sum + statSync(`${site}/${f}`).size, 0);
const gzipped = files.reduce((sum, f) => sum + gzipSync(readFileSync(`${site}/${f}`), { level: 9 }).length, 0);

// From a key or a touch to the first picture that changes the board (shows the piece moved, or
// the play screen after the title): the page notes when the event arrives, then looks at the
// board on the canvas at every display refresh.
const kBoardArea = [30, 28, 222, 420];
async function pictureDelay(page, press, release) {
  await page.evaluate((area) => {
    const context = Module.canvas.getContext('2d');
    const board = () => context.getImageData(...area).data;
    window.benchDelay = new Promise((resolve) => {
      const before = board();
      let pressed = null;
      for (const type of ['keydown', 'pointerdown'])
        window.addEventListener(type, () => { pressed ??= performance.now(); }, { capture: true, once: true });
      const look = () => {
        if (pressed !== null && board().some((v, i) => v !== before[i])) return resolve(performance.now() - pressed);
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
  }, kBoardArea);
  await press();
  const delay = await page.evaluate(() => window.benchDelay);
  await release();
  return delay;
}

// Lighthouse's mobile "Slow 4G" (150 ms, 1.6 Mbit/s down, 750 kbit/s up), Chromium's "Fast 3G"
// (563 ms latency, 1.44 Mbit/s down, 675 kbit/s up, with its own factors applied) and a good 4G
// line (40 ms, 9 Mbit/s down, 5 Mbit/s up).
const kSlow4g = { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 93750 };
const kFast3g = { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 };
const kGood4g = { offline: false, latency: 40, downloadThroughput: 1125000, uploadThroughput: 625000 };
const kOffline = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
const kPhone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const kPhoneWaitMs = 180000;
// A new player on the phone, 4x slower CPU, over `network`: when the poster was painted (the
// browser's largest-contentful-paint of it), when the title was on the canvas, the bytes
// received by then, and from Enter pressed at once to the play screen on the canvas; with
// `again`, also a second visit with no network, once the service worker keeps the site, to the
// title. One run each, waited for up to 3 minutes.
async function phoneLoad(network, again = false) {
  const { browser, page } = await launch(new URL(url).origin, kPhone);
  try {
    const client = await page.createCDPSession();
    await client.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await client.send('Network.enable');
    await client.send('Network.emulateNetworkConditions', network);
    await page.evaluateOnNewDocument(() => {
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          if (entry.element && entry.element.id === 'poster') window.benchPosterMs ??= entry.startTime;
        }
      }).observe({ type: 'largest-contentful-paint', buffered: true });
    });
    const toTitle = async () => {
      const start = Date.now();
      await page.goto(url);
      await waitForTitle(page, kPhoneWaitMs);
      return Date.now() - start;
    };
    const titleMs = await toTitle();
    const seen = await page.evaluate(() => ({
      poster: window.benchPosterMs ?? null,
      bytes: [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .reduce((sum, entry) => sum + entry.transferSize, 0),
    }));
    const playMs = await pictureDelay(page, () => page.keyboard.down('Enter'), () => page.keyboard.up('Enter'));
    let offlineMs = null;
    if (again) {
      await waitForKept(page, keptFiles(site, 'ja'), kPhoneWaitMs);
      await client.send('Network.emulateNetworkConditions', kOffline);
      offlineMs = await toTitle();
    }
    return { titleMs, posterMs: seen.poster, bytes: seen.bytes, playMs, offlineMs };
  } finally {
    await browser.close();
  }
}
const slow4g = await phoneLoad(kSlow4g);
const fast3g = await phoneLoad(kFast3g);
const good4g = await phoneLoad(kGood4g, true);

const kDelayTrials = 12;
const delays = { key: [], touch: [] };
{
  const session = await openPage(url, kPhone);
  const { page } = session;
  const client = await page.createCDPSession();
  const centre = (id) => page.$eval(`#${id}`, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2, id: 0 };
  });
  const touch = async (id) => client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [await centre(id)] });
  const untouch = () => client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.keyboard.press('Enter', { delay: 100 });
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const pause = () => new Promise((resolve) => setTimeout(resolve, 100 + 50 * Math.random()));
  // A key hides the touch controls: the keys first, then the touches.
  for (let i = 0; i < kDelayTrials; ++i) {
    const key = i % 2 ? 'ArrowRight' : 'ArrowLeft';
    delays.key.push(await pictureDelay(page, () => page.keyboard.down(key), () => page.keyboard.up(key)));
    await pause();
  }
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 5, y: 5, id: 0 }] });
  await untouch();  // shows the controls
  for (let i = 0; i < kDelayTrials; ++i) {
    const id = i % 2 ? 'right' : 'left';
    delays.touch.push(await pictureDelay(page, () => touch(id), untouch));
    await pause();
  }
  await session.close();
}

// Frames a second and the browser's CPU share over 10 s of play with random keys.
async function play(viewport) {
  const session = await openPage(url, viewport);
  const { page, browser } = session;
  await page.keyboard.press('Enter', { delay: 100 });
  const keys = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'];
  let playing = true;
  const presser = (async () => {
    while (playing) {
      await page.keyboard.press(keys[Math.floor(Math.random() * keys.length)], { delay: 60 });
      await new Promise((resolve) => setTimeout(resolve, 120));
    }
  })();
  const pid = browser.process().pid;
  const cpu0 = cpuSeconds(pid), f0 = await framesRun(page), t0 = performance.now();
  await new Promise((resolve) => setTimeout(resolve, kPlaySeconds * 1000));
  const cpu1 = cpuSeconds(pid), f1 = await framesRun(page), t1 = performance.now();
  playing = false;
  await presser;
  await session.close();
  return { fps: (f1 - f0) * 1000 / (t1 - t0), cpuShare: 100 * (cpu1 - cpu0) / ((t1 - t0) / 1000),
           problems: session.problems };
}
const desk = await play({ width: 640, height: 480 });
// The browser scales the game's 640x480 pixels to the phone's 1082x811.
const phone = await play(kPhone);
const problems = [...desk.problems, ...phone.problems];
const { fps, cpuShare } = desk;

// The table: each figure read from a run's JSON line, so that an earlier run's line (BEFORE)
// fills the "before" column; a goal is a test of the figure or none.
const mib = (bytes) => bytes / (1024 * 1024);
const figures = [
  ['phone, Slow 4G: poster painted', (r) => r.phone_slow4g.posterMs, 'ms', '<= 3000',
   (v) => v <= 3000],
  ['  title on the canvas, answering Enter', (r) => r.phone_slow4g.titleMs, 'ms', '<= 7000',
   (v) => v <= 7000],
  ['  Fast 3G', (r) => r.phone_fast3g.titleMs, 'ms', '<= 10000', (v) => v <= 10000],
  ['  good 4G', (r) => r.phone_good4g.titleMs, 'ms', '<= 3000', (v) => v <= 3000],
  // From the page's start, Enter pressed as soon as the title answers it.
  ['  play screen, Enter at once at the title', (r) => r.phone_slow4g.titleMs + r.phone_slow4g.playMs,
   'ms', '<= 9000', (v) => v <= 9000],
  ['    Fast 3G', (r) => r.phone_fast3g.titleMs + r.phone_fast3g.playMs, 'ms', '', null],
  ['    good 4G', (r) => r.phone_good4g.titleMs + r.phone_good4g.playMs, 'ms', '', null],
  ['  bytes received before the title', (r) => r.phone_slow4g.bytes / 1000, 'kB', '<= 750',
   (v) => v <= 750],
  ['  second visit, no network: the title', (r) => r.phone_good4g.offlineMs, 'ms', '<= 3000',
   (v) => v <= 3000],
  ['site, gzipped', (r) => mib(r.site_gzip_bytes), 'MiB', '< 4.9', (v) => v < 4.9],
  ['  raw', (r) => mib(r.site_bytes), 'MiB', '< 8 MB', (v) => v < 8e6 / (1024 * 1024)],
  ['page load to the title, desktop, median', (r) => median(r.load_ms), 'ms', '<= 2000',
   (v) => v <= 2000],
  ['logic frames per second during play', (r) => r.logic_fps, 'fps', '60.0',
   (v) => Math.abs(v - 60) < 0.6],
  ['browser CPU during play, share of a core', (r) => r.cpu_percent, '%', '', null],
  ['  on the phone at pixel ratio 2.625', (r) => r.phone_cpu_percent, '%', '', null],
  ['key to the picture of the move, median', (r) => median(r.key_delay_ms), 'ms', '', null],
  ['touch to the picture of the move, median', (r) => median(r.touch_delay_ms), 'ms', '<= key + 16.7',
   (v, r) => v <= median(r.key_delay_ms) + 1000 / 60],
];
const now = { load_ms: loads, phone_slow4g: slow4g, phone_fast3g: fast3g, phone_good4g: good4g,
              key_delay_ms: delays.key, touch_delay_ms: delays.touch, site_bytes: raw,
              site_gzip_bytes: gzipped, logic_fps: fps, cpu_percent: cpuShare,
              phone_cpu_percent: phone.cpuShare, problems };
const before = beforeFile ? JSON.parse(readFileSync(beforeFile, 'utf8').trim().split('\n').pop()) : null;
const shown = (pick, run) => {
  const value = run ? pick(run) : null;
  const missing = value === null || value === undefined || Number.isNaN(value);
  return missing ? '-' : value.toFixed(value < 100 ? 2 : 0);
};
console.log(`${'figure'.padEnd(48)}${'before'.padStart(10)}${'now'.padStart(10)}  goal`);
for (const [name, pick, unit, goal, meets] of figures) {
  const value = pick(now);
  const verdict = meets === null ? '' : value !== null && meets(value, now) ? '  met' : '  MISSED';
  console.log(`${`${name} (${unit})`.padEnd(48)}${shown(pick, before).padStart(10)}` +
              `${shown(pick, now).padStart(10)}  ${goal}${verdict}`);
}
console.log(JSON.stringify(now));
