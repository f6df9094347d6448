// A static host for the page tests and the bench: serves a folder under a sub-path on 127.0.0.1,
// gzips the text and the wasm as a well-set host does (the packs are gzipped files already), and
// can be stopped with its open connections, as a host that is gone. It sends no cache headers,
// unless asked to send those docs/web.md advises (the files asked for under their content hash
// kept for a year, the others revalidated by their ETag) or to forbid the browser to keep any
// answer (no-store). It notes each answer it sends.
// Usage: node static-host.mjs FOLDER PORT   (FOLDER at / until killed: tools/lib/web-serve.sh)
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createHash } from 'node:crypto';
import { pathToFileURL } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png',
  '.jpg': 'image/jpeg', '.webmanifest': 'application/manifest+json',
};
const kCompressed = new Set(['.html', '.js', '.css', '.wasm', '.json', '.webmanifest']);

// Serves `folder` at http://127.0.0.1:PORT`prefix` (a path ending in '/'), on `port` or a free
// one, with the cache headers of `caching` ('none', 'advised' or 'no-store'), each file's bytes
// as `alter(file's path in the folder, bytes)` makes them (a test's faults); resolves to
// { url, port, stop, answers }, `answers` the list of what was sent: { path (with its query),
// status, bytes of the body }.
export async function serveFolder(folder, prefix, port = 0, { caching = 'none', alter = (file, bytes) => bytes } = {}) {
  const sockets = new Set();
  const gzipped = new Map();  // compressed bodies, by file: the files do not change while served
  const answers = [];
  const server = createServer(async (request, response) => {
    const address = new URL(request.url, 'http://host');
    const path = decodeURIComponent(address.pathname);
    const answer = (status, headers = {}, body = Buffer.alloc(0)) => {
      answers.push({ path: request.url, status, bytes: body.length });
      response.writeHead(status, headers).end(body);
    };
    if (!path.startsWith(prefix)) { answer(404); return; }
    let file = normalize(join(folder, path.slice(prefix.length) || 'index.html'));
    if (file.endsWith('/')) file = join(file, 'index.html');
    let body;
    try {
      body = alter(relative(folder, file), await readFile(file));
    } catch {
      answer(404);
      return;
    }
    const headers = { 'content-type': kTypes[extname(file)] || 'application/octet-stream' };
    if (kCompressed.has(extname(file))) {
      headers.vary = 'Accept-Encoding';
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        if (!gzipped.has(file)) gzipped.set(file, gzipSync(body));
        body = gzipped.get(file);
        headers['content-encoding'] = 'gzip';
      }
    }
    if (caching === 'no-store') headers['cache-control'] = 'no-store';
    if (caching === 'advised') {
      const tag = `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
      headers.etag = tag;
      headers['cache-control'] = address.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache';
      if (request.headers['if-none-match'] === tag) { answer(304, headers); return; }
    }
    answer(200, headers, body);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}${prefix}`,
    port: server.address().port,
    answers,
    stop: () => new Promise((resolve) => {
      server.close(resolve);
      for (const socket of sockets) socket.destroy();
    }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  await serveFolder(folder, '/', Number(port));
}
