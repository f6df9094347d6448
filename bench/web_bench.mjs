// Measures the web page in headless Chromium: page load to the title on the canvas (median of
// fresh browsers), the site's size raw and gzipped, the logic's frames per second and the
// browser's CPU share during 10 s of play with random keys. Prints a table against the goals,
// then one JSON line.
// Usage: node web_bench.mjs URL SITE_DIR [RUNS]   (tools/bench-web.sh sets it all up)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { openPage, framesRun } from '../tests/web/page_session.mjs';

const [url, site, runsText] = process.argv.slice(2);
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

const files = readdirSync(site).filter((f) => statSync(`${site}/${f}`).isFile());
const raw = files.reduce((sum, f) => sum + statSync(`${site}/${f}`).size, 0);
const gzipped = files.reduce((sum, f) => sum + gzipSync(readFileSync(`${site}/${f}`), { level: 9 }).length, 0);

const session = await openPage(url, { width: 640, height: 480 });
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
const problems = session.problems;
await session.close();

const fps = (f1 - f0) * 1000 / (t1 - t0);
const cpuShare = 100 * (cpu1 - cpu0) / ((t1 - t0) / 1000);
const mib = (bytes) => bytes / (1024 * 1024);
const rows = [
  ['page load to the title on the canvas, median', median(loads), 'ms', 'goal: <= 2000 ms', median(loads) <= 2000],
  ['site size (wasm, js, data, page)', mib(raw), 'MiB', 'goal: < 8 MB', raw < 8e6],
  ['  gzipped', mib(gzipped), 'MiB', '', null],
  ['logic frames per second during play', fps, 'fps', 'goal: 60.0', Math.abs(fps - 60) < 0.6],
  ['browser CPU during play (share of one core)', cpuShare, '%', '', null],
];
for (const [name, value, unit, goal, met] of rows)
  console.log(`${name.padEnd(48)}${value.toFixed(3).padStart(12)} ${unit.padEnd(4)}  ${goal}${met === null ? '' : met ? '  met' : '  MISSED'}`);
for (const f of files) console.log(`  ${f.padEnd(20)}${(statSync(`${site}/${f}`).size / 1024).toFixed(0).padStart(8)} KiB`);
if (problems.length) console.log(`page problems: ${problems.join(' | ')}`);
console.log(JSON.stringify({ load_ms: loads, site_bytes: raw, site_gzip_bytes: gzipped, logic_fps: fps, cpu_percent: cpuShare }));
