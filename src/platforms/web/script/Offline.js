// The page once visited works without the network: its service worker (orthoplot-sw.js, written by
// the build with one release of the page's files and a cache named after their contents) keeps the
// files and serves them. It is registered once the panel is usable and shown (the program waits for
// input and the browser has painted), so that fetching and keeping the files takes nothing from the
// program's start; where the page is not served over HTTP(S) there is none.
//
// A page that a worker serves then asks the browser to look for a new release. The new release's
// worker, once it has its files, waits: the page and every reload of it go on running the release
// they started with, whole. The page offers the new version in a bar at the bottom of the window,
// "A new version is ready: Reload"; Reload tells the waiting worker to take over, and loads the page
// again once it has, now all of the new release.

var LibraryPageOffline = {
  $PageOffline__deps: ['$PageTurns'],
  $PageOffline__postset: 'PageOffline.start();',
  $PageOffline: {
    // The bar that offers the new version, once shown; the worker that waits with it; whether the
    // user has chosen to reload.
    bar: null,
    waiting: null,
    reloading: false,

    start: function() {
      if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
      PageTurns.whenNextWaiting(function() {
        requestAnimationFrame(function() { setTimeout(PageOffline.register, 0); });
      });
    },

    register: function() {
      // Whether a worker served this page: only then can there be a newer release than the page's.
      var served = navigator.serviceWorker.controller !== null;
      navigator.serviceWorker.register('orthoplot-sw.js').then(function(registration) {
        PageOffline.watch(registration);
        // Without the network the look finds nothing, which is no fault.
        if (served) registration.update().catch(function() {});
      }, function(error) {
        console.warn('orthoplot: the page cannot be kept for use without the network: ' + error);
      });
    },

    // Offers the new version when a worker waits behind the one that serves this page: one that
    // waited already (from an earlier visit) or one that finishes installing later.
    watch: function(registration) {
      var offer = function() {
        if (registration.waiting && navigator.serviceWorker.controller) PageOffline.offer(registration.waiting);
      };
      var follow = function(worker) {
        if (worker) worker.addEventListener('statechange', offer);
      };
      follow(registration.installing);
      registration.addEventListener('updatefound', function() { follow(registration.installing); });
      offer();
    },

    // Shows the bar, once; a newer worker that waits takes the place of the one it offered.
    offer: function(worker) {
      PageOffline.waiting = worker;
      if (PageOffline.bar) return;
      var bar = document.createElement('div');
      bar.className = 'op-release';
      bar.setAttribute('role', 'status');
      document.body.appendChild(bar);
      PageOffline.bar = bar;
      var text = document.createElement('span');
      text.textContent = 'A new version is ready:';
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = 'Reload';
      button.addEventListener('click', PageOffline.reload);
      // The text comes into the region after the region itself, so that a screen reader says it.
      requestAnimationFrame(function() { bar.append(text, ' ', button); });
    },

    // The waiting worker takes over; the page loads again once it serves the page. Where it already
    // does (another page of the same address took the new version) the page loads again at once.
    reload: function() {
      if (PageOffline.reloading) return;
      PageOffline.reloading = true;
      var worker = PageOffline.waiting;
      if (navigator.serviceWorker.controller === worker || worker.state === 'redundant') {
        location.reload();
        return;
      }
      navigator.serviceWorker.addEventListener('controllerchange', function() { location.reload(); });
      worker.postMessage({type: 'reload'});
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageOffline);
