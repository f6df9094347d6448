// The test host (tools/lib/static-host.mjs) sends what a well-set host sends: the text and the
// wasm gzipped to a browser that takes gzip, with their types; the packs, gzipped files already,
// as they are.
// Usage: node static_host_test.mjs
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync, gzipSync } from 'node:zlib';
import { check, finish } from './checks.mjs';
import { serveFolder } from '../../tools/lib/static-host.mjs';

const folder = mkdtempSync(join(tmpdir(), 'garubondo-host-'));
const text = 'the same line again and again\n'.repeat(200);
const files = {
  'index.html': text, 'garubondo.js': text, 'garubondo.wasm': text, 'page.css': text,
  'manifest.webmanifest': text, 'play-ja.pack': gzipSync(text),
};
for (const [name, content] of Object.entries(files)) writeFileSync(join(folder, name), content);

// The answer's headers and body, raw as they came over the wire.
const fetchRaw = (url, headers) => new Promise((resolve, reject) => {
  get(url, { headers }, (response) => {
    const chunks = [];
    response.on('data', (chunk) => chunks.push(chunk));
    response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
  }).on('error', reject);
});

const host = await serveFolder(folder, '/games/');
try {
  const cases = [
    // file, Accept-Encoding, the type, whether gzipped on the wire
    ['', 'gzip, deflate, br', 'text/html; charset=utf-8', true],
    ['garubondo.js', 'gzip, deflate, br', 'text/javascript', true],
    ['garubondo.wasm', 'gzip, deflate, br', 'application/wasm', true],
    ['page.css', 'gzip', 'text/css', true],
    ['manifest.webmanifest', 'gzip', 'application/manifest+json', true],
    ['garubondo.wasm', 'identity', 'application/wasm', false],
    ['play-ja.pack', 'gzip, deflate, br', 'application/octet-stream', false],
  ];
  for (const [name, accepts, type, compressed] of cases) {
    const { headers, body } = await fetchRaw(host.url + name, { 'accept-encoding': accepts });
    const sent = Buffer.from(files[name || 'index.html']);
    const gzipped = headers['content-encoding'] === 'gzip';
    const content = gzipped ? gunzipSync(body) : body;
    check(headers['content-type'] === type && gzipped === compressed && content.equals(sent) &&
          (!compressed || body.length < sent.length),
          `${name || 'the page'} asked with "${accepts}": ${type}, ` +
          `${compressed ? 'gzipped' : 'as it is'} (got ${headers['content-type']}, ` +
          `${headers['content-encoding'] || 'no encoding'}, ${body.length} bytes)`);
  }
  const missing = await fetchRaw(`${host.url}nothing.js`, {});
  check(missing.body.length === 0 && missing.headers['content-encoding'] === undefined,
        'a file not there is not found, with nothing gzipped');
} finally {
  await host.stop();
  rmSync(folder, { recursive: true });
}
finish();
