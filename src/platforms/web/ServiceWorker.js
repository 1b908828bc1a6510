// The page's service worker, written by the build (ServiceWorker.cmake) with one release of the
// page's files and a cache name made from their contents. Once installed it serves the page from
// that cache, so that the page, visited once, loads and draws without the network, and every load
// runs the files of that one release together. A build that changes any file writes another name:
// the browser, which looks for a new worker at each visit (and the page asks it to once it is
// usable), installs the new one, which fills its own cache and then waits while the older one
// serves the open pages. It takes over when the page says so (the user chose to reload for the new
// version), or by the browser once no page of the older one is open: it drops the older caches and
// serves the open pages and the next loads. The first worker, with none before it, takes over as
// soon as it has its files.
const Cache = '@PAGE_CACHE@';
const Files = [@PAGE_FILES@];

// The files whose names are made from their contents may come from the browser's HTTP cache; the
// others are asked of the server again.
const Named = /\.[0-9a-f]{16}\.(js|wasm|css)$/;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(Cache)
    .then(cache => cache.addAll(Files.map(file => new Request(file, {cache: Named.test(file) ? 'default' : 'reload'})))));
});

// The page's offer of the new version (Offline.js): the user chose to reload, and this worker, which
// waits, takes over.
self.addEventListener('message', event => {
  if (event.data && event.data.type === 'reload') self.skipWaiting();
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
