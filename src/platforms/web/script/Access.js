// What the page tells those who do not see it, or who move by the keyboard: each field's name (its
// group and its label, after the control's name), the picture as an image whose text says which
// view it shows and whether it is being drawn, done or stopped by an error, a polite announcement
// when a drawing starts and ends and when an error comes up, and a field's text selected when the
// Tab key moves into it, as on the desktop. What is said is cut to a length that can be listened
// to: a field's text to its first 40 characters, a message to its first 300.

var LibraryPageAccess = {
  $PageAccess__deps: ['$PageElements', '$ControlKind'],
  $PageAccess__postset: 'PageAccess.start();',
  $PageAccess: {
    // The fields' names by their controls' names.
    FieldNames: {
      EditAlfa: 'Projection, horizontal angle',
      EditBeta: 'Projection, vertical angle',
      EditX1: 'Scale, x from',
      EditX2: 'Scale, x to',
      EditY1: 'Scale, y from',
      EditY2: 'Scale, y to',
      EditBoundX1: 'Function limits, x from',
      EditBoundX2: 'Function limits, x to',
      EditBoundY1: 'Function limits, y from',
      EditBoundY2: 'Function limits, y to',
      StepField: 'Drawing inspector, step',
      SpeedField: 'Drawing inspector, speed of Play',
      LineC1: 'Drawing inspector, line of one\'s own, column of P',
      LineR1: 'Drawing inspector, line of one\'s own, row of P',
      LineC2: 'Drawing inspector, line of one\'s own, column of Q',
      LineR2: 'Drawing inspector, line of one\'s own, row of Q',
    },
    // The pictures other than the program's, by their controls' names.
    ImageNames: {
      ZoomImage: 'Zoom of the picture around the current pixel: the pixel grid, the pixels written, ' +
                 'the segment\'s pixels marked, the simple DDA\'s pixels marked, the current pixel outlined, ' +
                 'the candidates and the exact segment',
    },

    // The controls that have a name, by name; the picture's canvas; the announcements' region.
    named: null,
    picture: null,
    region: null,
    // How many drawings are running, one nested in another; the error that stopped the last one,
    // until the error box says it.
    drawings: 0,
    stoppedBy: null,
    // The view of the outermost drawing, as the panel's texts gave it when it started.
    drawn: '',
    // The Tab key is down: a field that takes the focus now selects its text.
    tabbing: false,

    start: function() {
      PageAccess.named = {};
      var region = document.createElement('div');
      region.className = 'op-announce';
      region.setAttribute('role', 'status');
      region.setAttribute('aria-live', 'polite');
      document.body.appendChild(region);
      PageAccess.region = region;
      document.addEventListener('keydown', function(event) { PageAccess.tabbing = event.key === 'Tab'; }, true);
      document.addEventListener('keyup', function() { PageAccess.tabbing = false; }, true);
      document.addEventListener('pointerdown', function() { PageAccess.tabbing = false; }, true);
      document.addEventListener('focusin', function(event) {
        if (PageAccess.tabbing && event.target.matches('.op-edit')) event.target.select();
      }, true);
    },

    // A control was made: a field gets its name, the picture its role and text.
    created: function(entry, name) {
      if (name) PageAccess.named[name] = entry;
      if (entry.kind === ControlKind.Edit && PageAccess.FieldNames[name])
        entry.element.setAttribute('aria-label', PageAccess.FieldNames[name]);
      if (entry.kind === ControlKind.Image) {
        entry.canvas.setAttribute('role', 'img');
        if (PageElements.picture === entry) {
          PageAccess.picture = entry.canvas;
          PageAccess.describe('The picture of z = f(x, y), empty until Start draws it.');
        } else {
          entry.canvas.setAttribute('aria-label', PageAccess.ImageNames[name] || 'A picture');
        }
      }
    },

    forget: function(entry) {
      for (var name in PageAccess.named)
        if (PageAccess.named[name] === entry) delete PageAccess.named[name];
      if (entry.canvas === PageAccess.picture) PageAccess.picture = null;
    },

    text: function(name) {
      var entry = PageAccess.named[name];
      return entry ? PageAccess.cut(entry.element.value, 40) : '';
    },

    cut: function(text, length) {
      return text.length > length ? text.slice(0, length) + '\u2026 (' + text.length + ' characters)' : text;
    },

    // The view as the panel's texts give it.
    view: function() {
      var text = PageAccess.text;
      return 'horizontal angle ' + text('EditAlfa') + ', vertical angle ' + text('EditBeta') +
             ', window x from ' + text('EditX1') + ' to ' + text('EditX2') +
             ', y from ' + text('EditY1') + ' to ' + text('EditY2');
    },

    describe: function(text) {
      if (PageAccess.picture) PageAccess.picture.setAttribute('aria-label', text);
    },

    // Says the text in the live region: a line added each time, so that two texts in one turn are
    // both said, and the same text twice is said twice. The region keeps the last few lines.
    announce: function(text) {
      var line = document.createElement('p');
      line.textContent = text;
      var region = PageAccess.region;
      region.appendChild(line);
      while (region.childNodes.length > 3) region.firstChild.remove();
    },

    drawingStarted: function() {
      PageAccess.drawings++;
      PageAccess.stoppedBy = null;
      PageAccess.drawn = PageAccess.view();
      PageAccess.describe('The mesh of z = f(x, y), ' + PageAccess.drawn + ': being drawn.');
      if (PageAccess.drawings === 1) PageAccess.announce('Drawing: ' + PageAccess.drawn + '.');
    },

    // The drawing that began last ended: done when the message is empty, otherwise stopped by that
    // error, which the error box says next. A nested drawing's end leaves the one it interrupted
    // going on.
    drawingEnded: function(error) {
      PageAccess.drawings = Math.max(0, PageAccess.drawings - 1);
      if (error) PageAccess.stoppedBy = error;
      if (PageAccess.drawings > 0) return;
      var mesh = 'The mesh of z = f(x, y), ' + PageAccess.drawn;
      if (error) {
        PageAccess.describe(mesh + ': stopped by an error: ' + PageAccess.cut(error, 300));
      } else {
        PageAccess.describe(mesh + ': done.');
        PageAccess.announce('Drawing done.');
      }
    },

    errorShown: function(message) {
      PageAccess.announce((PageAccess.stoppedBy === message ? 'Drawing stopped by an error: ' : 'Error: ') +
                          PageAccess.cut(message, 300));
      PageAccess.stoppedBy = null;
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageAccess);
