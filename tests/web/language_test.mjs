// The page's language in headless Chromium: the pictures of the browser's first Japanese or
// English language (else English), ?lang= over the browser, the ja/EN switch over both and
// remembered in local storage until the address names a language again; the how-to line in the
// page's language; the packs a page fetches, its language's pictures and those both languages
// share, and the sounds, each file after the title's in one pack of the site.
// Usage: node language_test.mjs URL RUNNER_DIR
//   RUNNER_DIR holds title.png and title-en.png, the runner's shots of frame 1 in Japanese and
//   in English.
import { readFileSync } from 'node:fs';
import { readPng } from '../../tools/lib/png.mjs';
import { closeHowto, openPage, setBrowserLanguages, waitForGame } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { kWidth, kHeight, meanDifference } from './pictures.mjs';

const [url, runnerDir] = process.argv.slice(2);
const titles = { ja: readPng(readFileSync(`${runnerDir}/title.png`)),
                 en: readPng(readFileSync(`${runnerDir}/title-en.png`)) };

// The titles differ only in the words of the key panel, a sliver of the picture.
const kWords = [192, 296, 312, 80];

// Which title the canvas shows, with the page's own word for its language and the switch's.
async function shown(session) {
  const shot = await session.shot();
  const differences = Object.entries(titles).map(([name, title]) =>
    [name, Math.max(meanDifference(shot, title), meanDifference(shot, title, ...kWords))]);
  const match = differences.find(([, difference]) => difference < 2);
  return {
    pictures: match ? match[0] : `neither (${differences.map(([n, d]) => `${n} ${d.toFixed(1)}`).join(', ')})`,
    page: await session.page.evaluate(() => document.documentElement.lang),
    switchTo: await session.page.$eval('#language', (b) => b.textContent),
  };
}

// The page with the "how to play" line closed, as it lies over the title; with the packs it
// fetched, by name.
async function open(query, languages) {
  const packs = [];
  const session = await openPage(url + query, { width: kWidth, height: kHeight }, [], (page) => {
    page.on('request', (request) => {
      const name = new URL(request.url()).pathname.split('/').pop();
      if (name.endsWith('.pack')) packs.push(name);
    });
    return setBrowserLanguages(page, languages);
  });
  session.packs = packs;
  session.hint = await session.page.$eval('#howto-text', (e) => e.textContent);
  if (session.loadMs !== null) await closeHowto(session.page);
  return session;
}
const expectShown = async (session, name, language) => {
  const seen = await shown(session);
  check(seen.pictures === language && seen.page === language &&
        seen.switchTo === (language === 'ja' ? 'EN' : 'JA'),
        `${name}: ${language} pictures and page, the switch offers the other ` +
        `(${seen.pictures}, page ${seen.page}, switch ${seen.switchTo})`);
};

const cases = [
  // [case, address, browser languages, pictures shown]
  ['an English browser', '', ['en-US', 'en'], 'en'],
  ['a Japanese browser', '', ['ja'], 'ja'],
  ['a French browser that also reads Japanese', '', ['fr-FR', 'ja-JP'], 'ja'],
  ['a German browser', '', ['de-DE', 'de'], 'en'],
  ['?lang=ja in an English browser', '?lang=ja', ['en-US'], 'ja'],
  ['?lang=en in a Japanese browser', '?lang=en', ['ja-JP'], 'en'],
  ['an unknown ?lang= in a Japanese browser', '?lang=fr', ['ja-JP'], 'ja'],
];
for (const [name, query, languages, language] of cases) {
  const session = await open(query, languages);
  try {
    check(session.loadMs !== null, `${name}: the title is on the canvas`);
    await expectShown(session, name, language);
    const packs = session.packs.sort().join(' ');
    check(packs === `effects.pack music.pack play-${language}.pack play.pack title-${language}.pack`,
          `${name}: the ${language} pictures' packs, the shared pictures' and sounds' (${packs})`);
    const hintLanguage = /[\u3040-\u30ff]/.test(session.hint) ? 'ja' : 'en';
    check(hintLanguage === language, `${name}: the how-to line in the page's language ("${session.hint}")`);
    check(session.problems.length === 0, `${name}: a clean console${session.problems.length ? ': ' + session.problems.join(' | ') : ''}`);
  } finally {
    await session.close();
  }
}

// The switch, in an English browser: picked, it loads the page in the other language and is
// remembered; an address that names a language wins over it, until the switch is used again.
const session = await open('', ['en-US']);
const { page } = session;
const flip = async () => {
  await Promise.all([page.waitForNavigation(), page.click('#language')]);
  await waitForGame(page);
};
try {
  await expectShown(session, 'before the switch', 'en');
  const files = await page.$eval('#files', (e) => JSON.parse(e.textContent));
  const packed = files.filter((file) => file.files && file.stage !== 'title')
    .flatMap((file) => file.files.map(([path]) => path));
  const sounds = packed.filter((path) => path.startsWith('/サウンド/'));
  check(sounds.length > 0 && new Set(packed).size === packed.length,
        `each file after the title's is in one pack of the site (${packed.length} in packs, ` +
        `${new Set(packed).size} files, ${sounds.length} sounds)`);
  await flip();
  await expectShown(session, 'switched to Japanese', 'ja');
  await page.reload();
  await waitForGame(page);
  await expectShown(session, 'the next visit', 'ja');
  await page.goto(url + '?lang=en');
  await waitForGame(page);
  await expectShown(session, '?lang=en after picking Japanese', 'en');
  await flip();
  await expectShown(session, 'switched from ?lang=en', 'ja');
  check(!new URL(page.url()).searchParams.has('lang'), 'the switch drops ?lang= from the address');
  check(session.problems.length === 0, `the switch: a clean console${session.problems.length ? ': ' + session.problems.join(' | ') : ''}`);
} finally {
  await session.close();
}
finish();
