// The page once visited works without the network: its service worker (orthoplot-sw.js, written by
// the build with the page's files and a cache named after their contents) keeps the files and
// serves them. It is registered once the panel is usable and shown (the program waits for input and
// the browser has painted), so that fetching and keeping the files takes nothing from the
// program's start; where the page is not served over HTTP(S) there is none.

var LibraryPageOffline = {
  $PageOffline__deps: ['$PageTurns'],
  $PageOffline__postset: 'PageOffline.start();',
  $PageOffline: {
    start: function() {
      if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
      var register = function() {
        navigator.serviceWorker.register('orthoplot-sw.js').catch(function(error) {
          console.warn('orthoplot: the page cannot be kept for use without the network: ' + error);
        });
      };
      PageTurns.whenNextWaiting(function() {
        requestAnimationFrame(function() { setTimeout(register, 0); });
      });
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageOffline);
