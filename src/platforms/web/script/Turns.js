// The turns in which the browser paints and collects input, and the queue of the user's input.
//
// The program runs on one call stack. Where it waits (for input, for the browser's turn, for the
// error box to close) the stack is put aside and taken up again later (Asyncify); meanwhile the
// browser paints and runs the page's listeners, which only queue what the user did. Each time the
// program is taken up again it runs in a task of its own, posted on a channel: such a task comes
// as soon as the browser has had its turn, without the clamping that timers get.

var LibraryPageTurns = {
  $PageTurns__postset: 'PageTurns.start();',
  $PageTurns: {
    channel: null,
    // How to take the program up again, one per posted task, oldest first.
    resumes: [],
    // The user's input, oldest first, and the event that the program took last.
    queue: [],
    taken: null,
    // How to take the program up again while it waits for input; null while it runs.
    waiting: null,
    // What to do each time the program stops running and the browser gets the page; what to do
    // once, the next time it waits for input.
    pausing: [],
    idle: [],
    stopped: false,

    start: function() {
      PageTurns.channel = new MessageChannel();
      PageTurns.channel.port1.onmessage = function() {
        var resume = PageTurns.resumes.shift();
        if (resume) resume();
      };
    },

    whenPausing: function(callback) { PageTurns.pausing.push(callback); },

    whenNextWaiting: function(callback) { PageTurns.idle.push(callback); },

    // The program stops running: what must be done before the browser shows the page is done now.
    pause: function() {
      PageTurns.pausing.forEach(function(callback) { callback(); });
    },

    // Gives the browser one turn, then takes the program up again.
    turn: function(resume) {
      PageTurns.pause();
      PageTurns.resumes.push(resume);
      PageTurns.channel.port2.postMessage(null);
    },

    // The program waits for input: it goes on after one turn when some is queued, otherwise once
    // some comes. Once the program has ended it never goes on.
    waitForInput: function(resume) {
      if (PageTurns.stopped) return;
      if (PageTurns.queue.length) {
        PageTurns.turn(resume);
      } else {
        PageTurns.pause();
        PageTurns.waiting = resume;
        PageTurns.idle.splice(0).forEach(function(callback) { callback(); });
      }
    },

    // Queues what the user did ({kind, id, text}); a program that waits for input goes on.
    push: function(event) {
      if (PageTurns.stopped) return;
      PageTurns.queue.push(event);
      if (PageTurns.waiting) {
        var resume = PageTurns.waiting;
        PageTurns.waiting = null;
        PageTurns.turn(resume);
      }
    },

    // The oldest event, which the program takes now (an event may want to hear that); undefined
    // when there is none.
    take: function() {
      var event = PageTurns.queue.shift();
      PageTurns.taken = event;
      if (event && event.taken) event.taken();
      return event;
    },

    // The program has ended: what is queued is dropped, and nothing more comes.
    stop: function() {
      PageTurns.stopped = true;
      PageTurns.queue.length = 0;
      PageTurns.waiting = null;
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageTurns);
