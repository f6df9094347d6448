// The installed and offline page in headless Chromium: Chromium finds no installability error
// and reads the manifest cleanly; after a first complete visit the host goes away and the page
// still opens on the title and plays a game; a new version put on the host replaces the kept
// one (its own cache, the old one gone) and an old cache never answers the new page; a kept file
// lost and sent damaged is never kept so.
// Usage: node offline_test.mjs SITE_DIR RUNNER_DIR
//   RUNNER_DIR holds title.png, the runner's shot of frame 1.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { readPng } from '../../tools/lib/png.mjs';
import { keptFiles, launch, stepFrames, waitForGame, waitForKept } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { kWidth, kHeight, meanDifference } from './pictures.mjs';
import { serveFolder } from '../../tools/lib/static-host.mjs';

const [site, runnerDir] = process.argv.slice(2);
const titleShot = readPng(readFileSync(`${runnerDir}/title.png`));
const kPrefix = '/games/garubondo/';

// The next answer for a file named here is sent damaged.
const damaged = new Set();
const alter = (file, bytes) => {
  if (!damaged.delete(file)) return bytes;
  const copy = Buffer.from(bytes);
  for (let i = 0; i < copy.length; i += 4096) copy[i] ^= 0x5a;
  return copy;
};
let host = await serveFolder(site, kPrefix, 0, { alter });
const { browser, page, problems } = await launch(new URL(host.url).origin, { width: kWidth, height: kHeight });
const shot = async () => readPng(Buffer.from(await (await page.$('#canvas')).screenshot({ type: 'png' })));
const keptCaches = () => page.evaluate(() => caches.keys());
const opens = () => waitForGame(page).then(() => true, () => false);
const newer = mkdtempSync(join(tmpdir(), 'garubondo-newer-'));
try {
  await page.evaluateOnNewDocument(() => localStorage.setItem('garubondo.howto-dismissed', '1'));
  await page.goto(host.url);
  await waitForGame(page);
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
        `Chromium finds the page installable${installabilityErrors.length ? ': ' + JSON.stringify(installabilityErrors) : ''}`);
  const manifest = await session.send('Page.getAppManifest');
  check(manifest.errors.length === 0 && /"display": "fullscreen"/.test(manifest.data),
        `the manifest reads cleanly${manifest.errors.length ? ': ' + JSON.stringify(manifest.errors) : ''}`);
  const kept = await waitForKept(page, keptFiles(site, 'ja'));
  const first = await keptCaches();
  check(kept && first.length === 1, `the first complete visit keeps the site (${first.join(', ')})`);

  // A kept file gone (as a browser may evict it) and the host sending it damaged: the worker
  // keeps a file only with the bytes its hash names, so Try again fetches it anew.
  const music = keptFiles(site, 'ja').find((file) => file.startsWith('music.pack?'));
  await page.evaluate(async (music) => {
    const [name] = await caches.keys();
    await (await caches.open(name)).delete(new URL(music, location.href).href);
  }, music);
  damaged.add('music.pack');
  await page.reload();
  const said = await page.waitForSelector('#failure:not([hidden])', { timeout: 30000 })
    .then(() => page.$eval('#failure-text', (e) => e.textContent), () => 'nothing');
  await page.click('#retry').catch(() => {});
  const again = await waitForGame(page).then(() => waitForKept(page, keptFiles(site, 'ja')), () => false);
  check(said.includes('壊れていました') && again,
        `a file sent damaged is said ("${said}") and not kept: Try again fetches it anew and the site is kept`);

  // The second visit with the host gone.
  await host.stop();
  await page.reload();
  const opened = await opens();
  check(opened, 'with the host gone, the page opens again');
  if (opened) {
    const title = meanDifference(await shot(), titleShot);
    check(title < 2, `offline, the title as the runner draws it (mean difference ${title.toFixed(2)})`);
    await page.keyboard.down('Enter');
    await stepFrames(page, 2);
    await page.keyboard.up('Enter');
    await stepFrames(page, 60);
    const game = meanDifference(await shot(), titleShot);
    check(game > 10, `offline, Enter starts a game (mean difference from the title ${game.toFixed(1)})`);
  }

  // A new version on the host: another page script, so another version key.
  cpSync(site, newer, { recursive: true, dereference: true });
  const marker = '// a newer version\n';
  writeFileSync(join(newer, 'page.js'), readFileSync(join(newer, 'page.js'), 'utf8') + marker);
  const worker = readFileSync(join(newer, 'sw.js'), 'utf8');
  writeFileSync(join(newer, 'sw.js'), worker.replace(/const kVersion = '([0-9a-f]+)'/, "const kVersion = 'newer$1'"));
  host = await serveFolder(newer, kPrefix, host.port);
  await page.reload();
  await opens();
  const served = await page.evaluate(async () => (await (await fetch('page.js')).text()));
  check(served.endsWith(marker), 'online, the new version\'s page script is the one served');
  const replaced = await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && names[0].startsWith('garubondo-newer');
  }, { timeout: 90000 }).then(() => waitForKept(page, keptFiles(newer, 'ja')), () => false);
  check(replaced, `the new version replaces the kept one (${(await keptCaches()).join(', ')})`);
  await host.stop();
  await page.reload();
  await opens();
  const offline = await page.evaluate(() => fetch('page.js').then((r) => r.text(), () => ''));
  check(offline.endsWith(marker), 'offline again, the kept page script is the new one');

  const unexpected = problems.filter((p) => !p.startsWith('failed:') && !p.includes('Failed to load resource'));
  check(unexpected.length === 0, `no other error${unexpected.length ? ': ' + unexpected.join(' | ') : ''}`);
} finally {
  await browser.close();
  await host.stop();
  rmSync(newer, { recursive: true, force: true });
}
finish();
