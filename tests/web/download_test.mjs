// What a visit downloads, counted by the host, in headless Chromium with a fresh profile each
// time. The first visit downloads each file of the site in the page's language once, the page's
// own fetches and the service worker's keeping together, and none of the other language's:
// its bytes within 2 % of the site's own for that language, from the project's host (no cache
// headers) and from one that sends those docs/web.md advises. Where the device has no room for
// the site (the origin's quota overridden), the page says so in its language, keeps none of it,
// and the next visit downloads nothing more than the page itself fetches.
// Usage: node download_test.mjs SITE_DIR
import { readFileSync, readdirSync } from 'node:fs';
import { get } from 'node:http';
import { join, relative } from 'node:path';
import { keptFiles, launch, setBrowserLanguages, waitForGame, waitForKept } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { kWidth, kHeight } from './pictures.mjs';
import { serveFolder } from '../../tools/lib/static-host.mjs';

const [site] = process.argv.slice(2);
const kPrefix = '/games/garubondo/';
const kGoal = 1.02;  // the first visit's bytes against the site's for its language
const kMegabyte = 1e6;
const kFull = {
  ja: 'この端末ではオフラインで遊べません：保存領域がいっぱいです',
  en: 'Offline play is not available on this device: storage is full',
};

// Every file of the site but the other language's (its packs and its poster), by path.
const walk = (folder) => readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
  entry.isDirectory() ? walk(join(folder, entry.name)) : [join(folder, entry.name)]);
const packs = JSON.parse(/<script type="application\/json" id="files">(.*?)<\/script>/s
  .exec(readFileSync(join(site, 'index.html'), 'utf8'))[1]);
const siteFiles = (language) => walk(site).map((path) => relative(site, path)).filter((path) => {
  const pack = packs.find((file) => file.name === path);
  const poster = /^poster-(\w+)\.jpg$/.exec(path);
  return !(pack && pack.language && pack.language !== language) && !(poster && poster[1] !== language);
});
// The site's file a request asked for (the page at its folder).
const fileOf = (path) => decodeURIComponent(new URL(path, 'http://host').pathname).slice(kPrefix.length) || 'index.html';

// The bytes the host sends for a file, asked as a browser asks.
const sentBytes = (url) => new Promise((resolve, reject) => {
  get(url, { headers: { 'accept-encoding': 'gzip, deflate, br' } }, (response) => {
    let bytes = 0;
    response.on('data', (chunk) => { bytes += chunk.length; });
    response.on('end', () => resolve(bytes));
  }).on('error', reject);
});

async function visit(language, { caching = 'none', quota } = {}) {
  const host = await serveFolder(site, kPrefix, 0, { caching });
  const { browser, page, problems } = await launch(new URL(host.url).origin, { width: kWidth, height: kHeight });
  const said = [];
  page.on('console', (m) => { if (m.type() === 'warn') said.push(m.text()); });
  const asked = [];  // what the page itself asked for, not its service worker
  page.on('request', (r) => asked.push(fileOf(r.url())));
  if (language === 'en') await setBrowserLanguages(page, ['en-US', 'en']);
  if (quota !== undefined) {
    const session = await page.createCDPSession();
    await session.send('Storage.overrideQuotaForOrigin', { origin: new URL(host.url).origin, quotaSize: quota });
  }
  return { host, browser, page, problems, said, asked };
}

// What Chromium fetches for the page by itself, neither the page nor its service worker: the
// worker's script, and the icons for the tab and for installing the page, each on its own (on
// a host with cache headers, the later times revalidated: no body).
const browsersOwn = (file) => file === 'sw.js' || file.startsWith('icons/');

// Requests and bytes of the host's answers, the files whose body was sent more than once (but
// those the browser fetches by itself) and every file asked for.
function counted(answers) {
  const times = new Map();
  for (const { path, status } of answers) {
    if (status === 200) times.set(fileOf(path), (times.get(fileOf(path)) || 0) + 1);
  }
  return {
    requests: answers.length,
    bytes: answers.reduce((sum, answer) => sum + answer.bytes, 0),
    twice: [...times].filter(([file, n]) => n > 1 && !browsersOwn(file)).map(([file, n]) => `${file} ×${n}`),
    files: new Set(answers.map(({ path }) => fileOf(path))),
  };
}

for (const [language, caching] of [['en', 'none'], ['ja', 'advised']]) {
  const name = `first visit, ${language}, ${caching === 'advised' ? 'a host with cache headers' : 'the project\'s host, no cache headers'}`;
  const { host, browser, page, problems } = await visit(language, { caching });
  try {
    await page.goto(host.url);
    await waitForGame(page);
    check(await waitForKept(page, keptFiles(site, language)), `${name}: the site is kept for offline play`);
    const seen = counted(host.answers);
    const wanted = siteFiles(language);
    let siteBytes = 0;
    for (const file of wanted) siteBytes += await sentBytes(host.url + (file === 'index.html' ? '' : file));
    const share = seen.bytes / siteBytes;
    check(share <= kGoal,
          `${name}: ${seen.requests} requests, ${(seen.bytes / kMegabyte).toFixed(3)} MB against the site's ` +
          `${wanted.length} files, ${(siteBytes / kMegabyte).toFixed(3)} MB (${((share - 1) * 100).toFixed(1)} %, goal +2 %)`);
    check(seen.twice.length === 0, `${name}: no file downloaded twice${seen.twice.length ? ': ' + seen.twice.join(', ') : ''}`);
    const foreign = [...seen.files].filter((file) => !wanted.includes(file));
    check(foreign.length === 0, `${name}: nothing of the other language nor outside the site${foreign.length ? ': ' + foreign.join(', ') : ''}`);
    check(problems.length === 0, `${name}: no error${problems.length ? ': ' + problems.join(' | ') : ''}`);
  } finally {
    await browser.close();
    await host.stop();
  }
}

// No room: a quota of 1 MB, less than the site, and a host whose answers the browser may not
// keep, so that the worker's trying to keep the site shows in what the host sends. The second
// visit is in the other language.
{
  const { host, browser, page, problems, said, asked } = await visit('ja', { caching: 'no-store', quota: kMegabyte });
  try {
    for (const [language, address] of [['ja', host.url], ['en', `${host.url}?lang=en`]]) {
      const visitName = language === 'ja' ? 'first visit' : 'second visit';
      const name = `no room for the site, ${visitName} (${language})`;
      const before = host.answers.length;
      asked.length = 0;
      said.length = 0;
      await page.goto(address);
      await waitForGame(page);
      const shown = await page.waitForFunction((words) => document.getElementById('notice').textContent === words,
                                               { timeout: 30000 }, kFull[language]).then(() => true, () => false);
      check(shown && said.includes(kFull[language]), `${name}: the page says "${shown ? kFull[language] : said.join(' / ')}"`);
      const kept = await page.evaluate(async (files) => {
        const folder = new URL('./', location.href);
        const found = await Promise.all(files.map((file) => caches.match(new URL(file, folder).href)));
        return files.filter((file, i) => found[i]);
      }, keptFiles(site, language));
      check(kept.length === 0, `${name}: nothing is left half kept${kept.length ? ': ' + kept.join(', ') : ''}`);
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const seen = counted(host.answers.slice(before));
      const more = [...seen.twice, ...[...seen.files].filter((file) => !asked.includes(file) && !browsersOwn(file))];
      // The first visit tries once, and downloads what the browser could not keep until the
      // device is full; the next asks for nothing.
      check(language === 'ja' || more.length === 0,
            `${name}: ${seen.requests} requests, ${(seen.bytes / kMegabyte).toFixed(3)} MB, the worker's own: ` +
            `${more.join(', ') || 'none'}`);
    }
    // The worker's copy of a file, refused by the full storage, ends its request unread.
    const unexpected = problems.filter((p) => !p.startsWith('failed:'));
    check(unexpected.length === 0, `no room for the site: no error${unexpected.length ? ': ' + unexpected.join(' | ') : ''}`);
  } finally {
    await browser.close();
    await host.stop();
  }
}
finish();
