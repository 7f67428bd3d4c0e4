// A static file server for the browser tests: serves one folder on
// 127.0.0.1 at a free port, like any static host would. The folder can be
// switched while it runs (a new build served over the old one).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.mp3': 'audio/mpeg',
  '.css': 'text/css; charset=utf-8',
  '.ttf': 'font/ttf',
};

export async function serve(root) {
  const state = { root, requests: [] };
  const server = createServer(async (req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    // Only files under the served folder, never a path that climbs out.
    const file = path.resolve(state.root, '.' + path.posix.normalize(rel));
    state.requests.push(rel);
    if (!file.startsWith(path.resolve(state.root) + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      res.end(body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    // What the server hands out from now on.
    setRoot(dir) { state.root = dir; },
    requests: state.requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
