// A small static server for the browser build: node scripts/serve-web.mjs [FOLDER] [--port N] [--host ADDR].
// Serves only regular files inside FOLDER (build/web by default), with the types a browser needs
// for wasm, and says where to open the game, from this machine and from a phone on the same network.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createStaticServer } from './static-server.mjs';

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

const server = createStaticServer(root);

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
