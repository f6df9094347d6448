// The page when a file fails, in headless Chromium with its requests intercepted: a 404, a host
// that is gone, a connection cut in the middle of the body, a short or a damaged pack of the
// title's pictures, a file that stalls, and the game's script missing. Each shows what happened
// in the page's language with a "Try again" button, never "undefined", over the title's poster,
// the touch controls not ready; Try again then reaches the title with the player's language and
// closed hint as they were, and the controls are ready. (A later pack failing: page_test.mjs.)
// Usage: node failure_test.mjs URL
import { launch, waitForGame } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { kWidth, kHeight } from './pictures.mjs';

const [url] = process.argv.slice(2);

// What each fault does to the first request for the file; later requests pass.
const faults = {
  missing: (request) => request.respond({ status: 404, contentType: 'text/plain', body: 'not found' }),
  gone: (request) => request.abort('connectionrefused'),
  // The full length announced, half of it sent: the connection ends in the middle of the body.
  cut: async (request) => {
    const body = Buffer.from(await (await fetch(request.url())).arrayBuffer());
    request.respond({ status: 200, headers: { 'content-length': String(body.length) },
                      body: body.subarray(0, body.length >> 1) });
  },
  short: async (request) => {
    const body = Buffer.from(await (await fetch(request.url())).arrayBuffer());
    request.respond({ status: 200, body: body.subarray(0, body.length - 1000) });
  },
  damaged: async (request) => {
    const body = Buffer.from(await (await fetch(request.url())).arrayBuffer());
    for (let i = 0; i < body.length; i += 4096) body[i] ^= 0x5a;
    request.respond({ status: 200, body });
  },
  stalled: () => { /* never answered */ },
};

const cases = [
  // [file, fault, page language, words the message must hold]
  ['title-en.pack', 'missing', 'en', 'not found on the server (404)'],
  ['title-ja.pack', 'missing', 'ja', 'サーバーに見つかりませんでした'],
  ['garubondo.wasm', 'gone', 'en', 'connection was lost'],
  ['title-ja.pack', 'gone', 'ja', '接続が切れました'],
  ['title-en.pack', 'cut', 'en', 'arrived only in part'],
  ['title-en.pack', 'short', 'en', 'arrived only in part'],
  ['title-en.pack', 'damaged', 'en', 'arrived damaged'],
  ['garubondo.wasm', 'damaged', 'ja', '壊れていました'],
  ['title-en.pack', 'stalled', 'en', 'connection has stopped'],
  ['garubondo.js', 'missing', 'en', "code did not arrive"],
];

for (const [file, fault, language, words] of cases) {
  const name = `${file} ${fault} (${language})`;
  const { browser, page, problems } = await launch(new URL(url).origin, { width: kWidth, height: kHeight });
  try {
    // The player's choices before the failure: a language picked, the hint closed.
    await page.evaluateOnNewDocument((language) => {
      localStorage.setItem('garubondo.language', language);
      localStorage.setItem('garubondo.howto-dismissed', '1');
    }, language);
    let faulted = false;
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (!faulted && new URL(request.url()).pathname.endsWith('/' + file)) {
        faulted = true;
        return faults[fault](request);
      }
      return request.continue();
    });
    await page.goto(url);
    if (fault === 'stalled') {
      // The progress line, standing still while the file stalls.
      const line = await page.waitForFunction(() => /\d+ %/.test(document.getElementById('progress').textContent),
                                              { timeout: 10000 }).then(() => page.$eval('#progress', (e) => e.textContent), () => '');
      check(/^Loading… \d+ % \([\d.]+ of [\d.]+ MB\)$/.test(line), `${name}: a progress line in words and a percentage: "${line}"`);
    }
    await page.waitForSelector('#failure:not([hidden])', { timeout: 40000 });
    const said = await page.$eval('#failure', (e) => e.innerText);
    check(said.includes(words) && !said.includes('undefined'), `${name}: the page says "${said.replace(/\n/g, ' / ')}"`);
    check(await page.$eval('#retry', (b) => b.textContent) === (language === 'ja' ? 'もう一度' : 'Try again'),
          `${name}: a Try again button in the page's language`);
    check(await page.$eval('#loading', (e) => e.hidden), `${name}: no progress line left standing`);

    const waiting = () => page.evaluate(() => ({
      poster: !document.getElementById('poster').hidden && document.getElementById('poster').naturalWidth > 0,
      controls: document.getElementById('controls').classList.contains('waiting'),
    }));
    const before = await waiting();
    check(before.poster && before.controls, `${name}: the title's poster stays, the touch controls show they are not ready`);
    await page.click('#retry');
    let recovered = true;
    try { await waitForGame(page); } catch { recovered = false; }
    check(recovered, `${name}: Try again reaches the title`);
    const after = await waiting();
    check(!after.poster && !after.controls, `${name}: then the poster goes and the touch controls are ready`);
    const kept = await page.evaluate(() => ({ language: document.documentElement.lang,
                                              hint: document.getElementById('howto').hidden }));
    check(kept.language === language && kept.hint, `${name}: the language and the closed hint are kept`);
    const unexpected = problems.filter((p) => !p.startsWith('failed:') && !p.includes('Failed to load resource'));
    check(unexpected.length === 0, `${name}: no other error${unexpected.length ? ': ' + unexpected.join(' | ') : ''}`);
  } finally {
    await browser.close();
  }
}
finish();
