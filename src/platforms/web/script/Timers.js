// The program's timers: each, while it runs, queues a timer event every interval, one at a time:
// while the last one waits in the queue (the program is busy), no other is added.

var LibraryPageTimers = {
  $PageTimers__deps: ['$PageTurns', '$PageEvent'],
  $PageTimers: {
    // Each running timer's interval handle and whether its event waits, by the program's number.
    running: {},

    set: function(id, interval, enabled) {
      var timer = PageTimers.running[id];
      if (timer) {
        clearInterval(timer.handle);
        delete PageTimers.running[id];
      }
      if (!enabled) return;
      timer = {handle: 0, waiting: false};
      timer.handle = setInterval(function() {
        if (timer.waiting) return;
        timer.waiting = true;
        PageTurns.push({kind: PageEvent.Timer, id: id, taken: function() { timer.waiting = false; }});
      }, Math.max(1, interval));
      PageTimers.running[id] = timer;
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageTimers);
