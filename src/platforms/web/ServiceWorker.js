// The page's service worker, written by the build (ServiceWorker.cmake) with the page's files and a
// cache name made from their contents. Once installed it serves the page from that cache, so that
// the page, visited once, loads and draws without the network. A build that changes any file
// writes another name: the browser, which looks for a new worker at each visit, installs the new
// one, which fills its own cache, takes over at once and drops the older caches; the visit after
// that has the new page.
const Cache = '@PAGE_CACHE@';
const Files = [@PAGE_FILES@];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(Cache)
    .then(cache => cache.addAll(Files.map(file => new Request(file, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith('orthoplot-') && name !== Cache)
                                    .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page itself (the folder or its index.html, whatever the address's parameters) and each of
// its files come from the cache; anything else, or a file the cache lacks, from the network.
self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const page = request.mode === 'navigate' && /\/(index\.html)?$/.test(url.pathname);
  event.respondWith(caches.open(Cache)
    .then(cache => cache.match(page ? './' : request))
    .then(cached => cached || fetch(request)));
});
