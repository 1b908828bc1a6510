// The stored faces on the page, and static texts fitted into their widths.
//
// A stored face is one of another desktop; the page gives it the nearest faces a browser has. A
// static text that does not fit its width with the face that stands in gets its letters closer,
// by up to a pixel and a half, and then a smaller face. Texts are fitted together, each time the
// program stops running, so that one layout measures them all, and only while the boxes stand at
// their stored places (Layout.js): where they flow, the texts take the room they need.

var LibraryPageFonts = {
  $PageFonts__deps: ['$PageElements', '$ControlKind'],
  $PageFonts__postset: 'PageFonts.start();',
  $PageFonts: {
    // Every static text, and those to fit once they are shown at their stored places.
    labels: null,
    unfitted: null,

    start: function() {
      PageFonts.labels = new Set();
      PageFonts.unfitted = new Set();
    },

    family: function(name) {
      var sans = 'Tahoma, Arial, "Liberation Sans", Helvetica, "DejaVu Sans", sans-serif';
      if (name === 'MS Sans Serif') return '"Microsoft Sans Serif", ' + sans;
      if (name === 'Small Fonts' || name === 'Symbol') return sans;
      return '"' + name + '", ' + sans;
    },

    // Gives the element the stored face and its height in pixels (the style sheet's --font-size);
    // a form's goes to its client area.
    apply: function(entry, name, pixelHeight) {
      var element = entry.kind === ControlKind.Form ? entry.client : entry.element;
      element.style.fontFamily = PageFonts.family(name);
      element.style.setProperty('--font-size', pixelHeight + 'px');
      entry.fontSize = pixelHeight;
      PageFonts.fit(entry);
    },

    // The text, bounds or face of the control changed: a static text is fitted again.
    fit: function(entry) {
      if (entry.kind !== ControlKind.StaticText) return;
      PageFonts.labels.add(entry);
      PageFonts.unfitted.add(entry);
    },

    // The boxes went back to their stored places: every static text is fitted again.
    refitAll: function() {
      PageFonts.labels.forEach(function(entry) { PageFonts.unfitted.add(entry); });
    },

    forget: function(entry) {
      PageFonts.labels.delete(entry);
      PageFonts.unfitted.delete(entry);
    },

    fitPending: function() {
      var labels = [];
      PageFonts.unfitted.forEach(function(entry) {
        if (!PageElements.shown(entry.element)) return;
        PageFonts.unfitted.delete(entry);
        entry.element.style.removeProperty('--fit-spacing');
        entry.element.style.removeProperty('--fit-size');
        labels.push(entry);
      });
      var fits = function(label) { return label.scrollWidth <= label.clientWidth; };
      labels.filter(function(entry) { return !fits(entry.element); }).forEach(function(entry) {
        var label = entry.element;
        var spacing = 0, size = entry.fontSize || parseFloat(getComputedStyle(label).fontSize);
        while (!fits(label) && spacing > -1.5) {
          spacing -= 0.1;
          label.style.setProperty('--fit-spacing', spacing.toFixed(1) + 'px');
        }
        while (!fits(label) && size > 6) {
          size -= 1;
          label.style.setProperty('--fit-size', size + 'px');
          label.style.removeProperty('--fit-spacing');
        }
      });
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageFonts);
