// Starts the game in the page: checks for WebGL 2, downloads the program and its content with a
// progress bar (a failed download says so and offers to try again), then hands both to the
// program. Also keeps the page still under the fingers and lets sound start with the first touch.
'use strict';
(function () {
  const screen = document.getElementById('screen');
  const message = document.getElementById('message');
  const bar = document.getElementById('bar');
  const progress = document.getElementById('progress');
  const details = document.getElementById('details');
  const retry = document.getElementById('retry');
  const canvas = document.getElementById('canvas');
  const errorLines = [];

  function show(text, { detail = '', button = '', onButton = null, showBar = false } = {}) {
    screen.classList.remove('gone');
    message.textContent = text;
    bar.hidden = !showBar;
    details.hidden = !detail;
    details.textContent = detail;
    retry.hidden = !button;
    retry.textContent = button;
    retry.onclick = onButton;
  }

  // --- a page that stays put: no scrolling, zooming, selecting or long-press menu while playing
  const still = (e) => e.preventDefault();
  document.addEventListener('contextmenu', still);
  document.addEventListener('gesturestart', still);
  document.addEventListener('dblclick', still);
  document.addEventListener('touchmove', (e) => { if (e.target === canvas || e.touches.length > 1) e.preventDefault(); },
                            { passive: false });
  document.addEventListener('selectstart', (e) => { if (e.target !== details) e.preventDefault(); });

  // --- sound: browsers keep audio locked until the player touches the page
  const wakeAudio = () => {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  };
  for (const type of ['pointerup', 'touchend', 'keydown', 'mousedown']) document.addEventListener(type, wakeAudio, true);

  // --- what the program needs of the browser
  const probe = document.createElement('canvas');
  if (!window.WebAssembly || !probe.getContext('webgl2')) {
    show('This browser cannot show the game: it needs WebGL 2 and WebAssembly. ' +
         'Try a current Chrome, Firefox, Safari or Edge, and check that hardware acceleration is on.');
    return;
  }

  // One file with a progress share of its own; rejects with a readable reason.
  const loaded = {};
  async function download(name, share) {
    const response = await fetch(name, { cache: 'no-cache' }).catch(() => null);
    if (!response || !response.ok) throw new Error(name + (response ? ' (HTTP ' + response.status + ')' : ' (no connection)'));
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total) return response.arrayBuffer();
    const reader = response.body.getReader();
    const chunks = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read().catch(() => { throw new Error(name + ' (the connection broke)'); });
      if (done) break;
      chunks.push(value);
      got += value.length;
      share.done = Math.min(got / total, 1);
      progress.style.width = (100 * (loaded.wasm.done * 0.6 + loaded.data.done * 0.4)) + '%';
    }
    const all = new Uint8Array(got);
    let at = 0;
    for (const c of chunks) { all.set(c, at); at += c.length; }
    return all.buffer;
  }

  let ended = false;
  let wasm = null;
  let data = null;
  async function load() {
    show('Loading…', { showBar: true });
    loaded.wasm = { done: wasm ? 1 : 0 };
    loaded.data = { done: data ? 1 : 0 };
    try {
      // What arrived is kept: trying again fetches only what failed.
      await Promise.all([wasm || download('ink-titans.wasm', loaded.wasm).then((b) => { wasm = b; }),
                         data || download('ink-titans.data', loaded.data).then((b) => { data = b; })]);
    } catch (e) {
      show('The game could not be downloaded: ' + e.message + '. Check the connection and try again.',
           { button: 'TRY AGAIN', onButton: load });
      return;
    }
    start();
  }

  function start() {
    window.Module = {
      canvas,
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (text) => console.log(text),
      printErr: (text) => {
        console.warn(text);
        errorLines.push(text);
        if (errorLines.length > 40) errorLines.shift();
      },
      // main() has returned with the game's loop set up: its first frame is the next one drawn
      // (unless the program ended at once, and its message is showing).
      postRun: [() => { if (!ended) screen.classList.add('gone'); }],
      onExit: (status) => {
        ended = true;
        if (status === 0) show('The run is over.', { button: 'PLAY AGAIN', onButton: () => location.reload() });
        else show('The game could not start.', { detail: errorLines.join('\n'), button: 'RELOAD', onButton: () => location.reload() });
      },
      onAbort: (what) => (ended = true) && show('The game stopped on an error.', {
        detail: errorLines.concat(String(what || '')).join('\n'), button: 'RELOAD', onButton: () => location.reload() }),
    };
    const script = document.createElement('script');
    script.src = 'ink-titans.js';
    script.onerror = () => {
      script.remove();
      show('The game could not be downloaded: ink-titans.js. Check the connection and try again.',
           { button: 'TRY AGAIN', onButton: () => { show('Loading…', { showBar: true }); start(); } });
    };
    document.body.appendChild(script);
  }

  load();
})();
