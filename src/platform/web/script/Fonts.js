// The stored faces on the page, and static texts fitted into their widths.
//
// A stored face is one of another desktop; the page gives it the nearest faces a browser has. A
// static text that does not fit its width with the face that stands in gets its letters closer,
// by up to a pixel and a half, and then a smaller face. Texts are fitted together, each time the
// program stops running, so that one layout measures them all.

var LibraryPageFonts = {
  $PageFonts__deps: ['$PageTurns', '$PageElements', '$ControlKind'],
  $PageFonts__postset: 'PageFonts.start();',
  $PageFonts: {
    // The static texts to fit once they are shown.
    unfitted: null,

    start: function() {
      PageFonts.unfitted = new Set();
      PageTurns.whenPausing(PageFonts.fitPending);
    },

    family: function(name) {
      var sans = 'Tahoma, Arial, "Liberation Sans", Helvetica, "DejaVu Sans", sans-serif';
      if (name === 'MS Sans Serif') return '"Microsoft Sans Serif", ' + sans;
      if (name === 'Small Fonts' || name === 'Symbol') return sans;
      return '"' + name + '", ' + sans;
    },

    // Gives the element the stored face and its height in pixels; a form's goes to its client area.
    apply: function(entry, name, pixelHeight) {
      var element = entry.kind === ControlKind.Form ? entry.client : entry.element;
      element.style.fontFamily = PageFonts.family(name);
      element.style.fontSize = pixelHeight + 'px';
      entry.fontSize = pixelHeight;
      PageFonts.fit(entry);
    },

    // The text, bounds or face of the control changed: a static text is fitted again.
    fit: function(entry) {
      if (entry.kind === ControlKind.StaticText) PageFonts.unfitted.add(entry);
    },

    forget: function(entry) { PageFonts.unfitted.delete(entry); },

    fitPending: function() {
      var labels = [];
      PageFonts.unfitted.forEach(function(entry) {
        if (!PageElements.shown(entry.element)) return;
        PageFonts.unfitted.delete(entry);
        entry.element.style.letterSpacing = '';
        entry.element.style.fontSize = entry.fontSize ? entry.fontSize + 'px' : '';
        labels.push(entry);
      });
      var fits = function(label) { return label.scrollWidth <= label.clientWidth; };
      labels.filter(function(entry) { return !fits(entry.element); }).forEach(function(entry) {
        var label = entry.element;
        var spacing = 0, size = entry.fontSize || parseFloat(getComputedStyle(label).fontSize);
        while (!fits(label) && spacing > -1.5) {
          spacing -= 0.1;
          label.style.letterSpacing = spacing.toFixed(1) + 'px';
        }
        while (!fits(label) && size > 6) {
          size -= 1;
          label.style.fontSize = size + 'px';
          label.style.letterSpacing = '';
        }
      });
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageFonts);
