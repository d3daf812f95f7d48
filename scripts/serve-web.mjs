// A small static server for the browser build: node scripts/serve-web.mjs [FOLDER] [--port N] [--host ADDR].
// Serves only regular files inside FOLDER (build/web by default), with the types a browser needs
// for wasm, and says where to open the game, from this machine and from a phone on the same network.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const args = process.argv.slice(2);
let root = 'build/web';
let port = 8080;
let host = '0.0.0.0';
for (let i = 0; i < args.length; ++i) {
  const a = args[i];
  const value = () => {
    if (i + 1 >= args.length) fail(`${a} needs a value`);
    return args[++i];
  };
  if (a === '--port') {
    const v = value();
    port = Number(v);
    if (!/^\d+$/.test(v) || port < 1 || port > 65535) fail(`--port: ${v} is not a port number from 1 to 65535`);
  } else if (a === '--host') host = value();
  else if (a.startsWith('--')) fail(`unknown option ${a}`);
  else root = a;
}
root = path.resolve(root);
if (!fs.existsSync(path.join(root, 'index.html')))
  fail(`${root} holds no index.html; build it first with scripts/build-web.sh`);

function fail(message) {
  console.error(`serve-web: ${message}`);
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8', '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon', '.txt': 'text/plain; charset=utf-8',
};

const server = http.createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    res.writeHead(400).end('Bad request');
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  // Only files inside the served folder, however the path is spelled.
  const file = path.resolve(root, '.' + path.posix.normalize(name));
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(404).end('Not found');
    return;
  }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found');
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': st.size,
      'Cache-Control': 'no-cache',
    });
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(file).pipe(res);
  });
});

server.on('error', (e) => fail(e.code === 'EADDRINUSE' ? `port ${port} is in use; pick another with --port N` : e.message));
server.listen(port, host, () => {
  console.log(`Serving ${root}`);
  console.log(`Open http://127.0.0.1:${port}/ in a browser on this machine.`);
  const lan = Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
  if (host === '0.0.0.0' && lan.length) {
    console.log('From a phone on the same network, open:');
    for (const a of lan) console.log(`  http://${a}:${port}/`);
    console.log('(installing to the home screen and starting offline need HTTPS or this machine\'s own browser;');
    console.log(' over plain http from another device the game plays and keeps its progress, but does not install)');
  }
  console.log('Ctrl-C stops the server.');
});
