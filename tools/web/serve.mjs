// Serves a built page on 127.0.0.1, gzip-compressed as a web server would send it.
//   node tools/web/serve.mjs DIR [PORT]      (PORT 8080; 0 picks a free one)
// Also imported by the browser test, which starts it on a free port.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// Starts the server; resolves to { server, port, sent }: the bytes of each path's last response.
export function serve(dir, port = 8080) {
  const root = resolve(dir);
  const zipped = new Map();  // path -> { mtime, body }
  const sent = new Map();
  const server = createServer(async (req, res) => {
    try {
      let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (!file.startsWith(root)) throw new Error('outside');
      const info = await stat(file);
      let entry = zipped.get(file);
      if (!entry || entry.mtime !== info.mtimeMs) {
        entry = { mtime: info.mtimeMs, raw: await readFile(file) };
        entry.gzip = gzipSync(entry.raw, { level: 9 });
        zipped.set(file, entry);
      }
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const body = gzip ? entry.gzip : entry.raw;
      const headers = {
        'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        // A new build must be seen at once; the service worker does the caching.
        'Cache-Control': 'no-cache',
      };
      if (gzip) headers['Content-Encoding'] = 'gzip';
      res.writeHead(200, headers);
      res.end(body);
      sent.set(path, body.length);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok({ server, port: server.address().port, sent }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node tools/web/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const { port: p } = await serve(dir, port === undefined ? 8080 : Number(port));
  console.log(`serving ${dir} on http://127.0.0.1:${p}/ (Ctrl-C stops)`);
}
