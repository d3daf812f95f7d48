// Lets the browser install the game: once the page has loaded, the offline worker (sw.js) keeps a
// copy of every file so the home-screen game starts without a network. Browsers offer workers
// only to secure pages (https, or this machine's own address); elsewhere the game simply plays
// online.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`Ink Titans will not start offline: ${error.message}`));
  });
}
