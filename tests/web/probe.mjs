// What the tests and the bench watch of the page, from outside it: installed into each page before
// the page's own scripts run (page.evaluateOnNewDocument), as globalThis.pageProbe. The page knows
// nothing of it.
//
// The program runs only in tasks that the page posts on a MessageChannel (after its first run,
// which starts once the module is loaded): each time it stops running, it has either posted the
// task that takes it up again (it is busy: drawing, or processing events) or it waits for
// something that the page shows (input on the boxes, the error box, the notice that it ended).
// So the probe counts the posted tasks and those that have run, and reads the rest from the page:
//   state()    'loading' (no box yet), 'busy', 'modal' (the error box is open), 'ended', or
//              'idle' (waiting for input)
//   turns      tasks posted for the program: one each time it gives the browser a turn
//   paints     tasks in which the program put pixels into a canvas
//   deepest    with {nesting: true}, the most times that one function of the module was on the
//              stack under a paint: 1 for a sweep, 2 for a sweep nested in another one's
//              processing of events (the module calls nothing recursively on its way to a paint)
//   readyAt    when the panel was first usable: the program waited for input, and the browser
//              had shown it (the first frame after that, and the task after the frame)
//   busySince, idleSince   when the program last went from waiting for input to busy, and back
//   held       with {holdAfterPaints: n}, the program's tasks held back once n paints are done: the
//              program stays where it is (busy, mid-drawing) until release() lets them run
// Times are milliseconds since the page's start (performance.now()).
export function installProbe({nesting = false, holdAfterPaints = Infinity} = {}) {
  const probe = {turns: 0, paints: 0, deepest: 0, readyAt: null, busySince: null, idleSince: null, held: 0};
  globalThis.pageProbe = probe;
  let pending = 0;

  probe.state = () => {
    if (document.querySelector('.op-ended')) return 'ended';
    if (!document.querySelector('#orthoplot-desktop .op-form')) return 'loading';
    if (pending > 0) return 'busy';
    if (document.querySelector('.op-modal')) return 'modal';
    return 'idle';
  };

  const post = MessagePort.prototype.postMessage;
  const onmessage = Object.getOwnPropertyDescriptor(MessagePort.prototype, 'onmessage');

  // Whether the program waits for input, as it was when it last stopped running.
  let waiting = false;
  // The program stopped running, with nothing posted.
  const stopped = () => {
    if (probe.state() !== 'idle') return;
    waiting = true;
    probe.idleSince = performance.now();
    if (probe.readyAt !== null) return;
    probe.readyAt = undefined;
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      onmessage.set.call(channel.port1, () => { probe.readyAt = performance.now(); });
      post.call(channel.port2, null);
    });
  };
  // The program's first run ends with the boxes made, before these changes are delivered.
  new MutationObserver((records, observer) => {
    if (probe.state() === 'loading') return;
    observer.disconnect();
    if (pending === 0) stopped();
  }).observe(document, {childList: true, subtree: true});

  MessagePort.prototype.postMessage = function(...args) {
    probe.turns++;
    pending++;
    if (waiting) {
      waiting = false;
      probe.busySince = performance.now();
    }
    return post.apply(this, args);
  };
  // The tasks held back, each run again on a channel of its own when released.
  let holdAt = holdAfterPaints;
  const held = [];
  probe.release = () => {
    holdAt = Infinity;
    for (const run of held.splice(0)) {
      const channel = new MessageChannel();
      onmessage.set.call(channel.port1, run);
      post.call(channel.port2, null);
    }
  };
  Object.defineProperty(MessagePort.prototype, 'onmessage', {
    ...onmessage,
    set(handler) {
      onmessage.set.call(this, typeof handler !== 'function' ? handler : function(...args) {
        if (probe.paints >= holdAt) {
          probe.held++;
          held.push(() => this.onmessage(...args));
          return undefined;
        }
        pending--;
        try {
          return handler.apply(this, args);
        } finally {
          if (pending === 0) stopped();
        }
      });
    },
  });

  const put = CanvasRenderingContext2D.prototype.putImageData;
  let painting = false;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    if (!painting) {
      painting = true;
      queueMicrotask(() => { painting = false; });
      probe.paints++;
      if (nesting) {
        const limit = Error.stackTraceLimit;
        Error.stackTraceLimit = Infinity;
        const stack = new Error().stack;
        Error.stackTraceLimit = limit;
        const frames = new Map();
        for (const [, index] of stack.matchAll(/wasm-function\[(\d+)\]/g)) {
          frames.set(index, (frames.get(index) || 0) + 1);
          probe.deepest = Math.max(probe.deepest, frames.get(index));
        }
      }
    }
    return put.apply(this, args);
  };
}
