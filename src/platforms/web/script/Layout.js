// How the boxes sit on the screen. Where the stored places fit (a screen of a mouse or none, large
// enough for every box at its stored place and size), the boxes stand there at 1:1 on a plain
// desktop. Elsewhere (a touch screen, a narrow or a low window) they flow: the panel's controls in
// one column of groups with larger targets, the view beside the panel or under it, whichever shows
// the larger picture, and the picture shown smaller until the whole of it and the panel fit the
// window. This is the page's presentation alone: the forms' and the controls' places and sizes,
// the canvas and the picture stay as the program made them.

var LibraryPageLayout = {
  $PageLayout__deps: ['$PageTurns', '$PageElements', '$PageFonts', '$ControlKind'],
  $PageLayout__postset: 'PageLayout.start();',
  $PageLayout: {
    // 'stored' or 'flow', as last laid out; null before the boxes are there.
    mode: null,
    // The boxes or the window changed since the last layout.
    changed: true,
    // The page's own controls beside the view (Tools.js), outside the forms; null until made.
    tools: null,
    // The margin around the boxes and between them when they flow.
    Gap: 8,
    coarse: null,

    start: function() {
      PageLayout.coarse = matchMedia('(pointer: coarse)');
      var changed = function() {
        PageLayout.changed = true;
        PageLayout.update();
      };
      window.addEventListener('resize', changed);
      PageLayout.coarse.addEventListener('change', changed);
      PageTurns.whenPausing(PageLayout.update);
    },

    // A box was made, placed, shown or hidden: it is laid out before the browser shows it.
    touch: function() { PageLayout.changed = true; },

    // The shown forms, in the order they were made, and the view among them: the form with the
    // picture.
    forms: function() {
      return PageElements.entries.filter(function(entry) {
        return entry && entry.kind === ControlKind.Form && PageElements.shown(entry.element);
      });
    },

    // The shown forms (forms()) by their parts in the layout: the view (or none), the panel (the
    // first other form, or none) and the rest after it.
    parts: function(forms) {
      var view = forms.filter(function(form) { return form.element.classList.contains('op-view'); })[0];
      var others = forms.filter(function(form) { return form !== view; });
      return {view: view, panel: others[0], rest: others.slice(1)};
    },

    update: function() {
      var desktop = PageElements.desktop;
      if (PageLayout.changed && desktop.isConnected) {
        PageLayout.changed = false;
        var forms = PageLayout.forms();
        if (forms.length) {
          // What the page said while the program started (index.html) gives way to the boxes.
          var starting = document.getElementById('op-starting');
          if (starting) starting.classList.add('op-started');
          if (PageLayout.tools && PageLayout.tools.parentNode === desktop && desktop.lastChild !== PageLayout.tools)
            desktop.appendChild(PageLayout.tools);
          var mode = PageLayout.layStored(desktop, forms) ? 'stored' : 'flow';
          if (mode === 'flow') PageLayout.layFlow(desktop, forms);
          if (mode === 'stored' && PageLayout.mode !== 'stored') PageFonts.refitAll();
          PageLayout.mode = mode;
        }
      }
      if (PageLayout.mode === 'stored') PageFonts.fitPending();
    },

    viewport: function() {
      return {width: document.documentElement.clientWidth, height: document.documentElement.clientHeight};
    },

    setArrangement: function(desktop, name) {
      desktop.classList.toggle('op-flow', name !== 'stored');
      desktop.classList.toggle('op-column', name === 'column');
      desktop.classList.toggle('op-row', name === 'row');
    },

    zoom: function(form, scale) { form.client.style.zoom = scale === 1 ? '' : String(scale); },

    // Every box at its stored place; the page's own controls above the view's top right corner, in
    // as many rows as the room beside the panel needs.
    // Gives whether that fits the window without scrolling, on a screen without touch.
    layStored: function(desktop, forms) {
      PageLayout.setArrangement(desktop, 'stored');
      forms.forEach(function(form) { PageLayout.zoom(form, 1); });
      var right = 0, bottom = 0, view = null;
      forms.forEach(function(form) {
        var box = form.element;
        right = Math.max(right, box.offsetLeft + box.offsetWidth);
        bottom = Math.max(bottom, box.offsetTop + box.offsetHeight);
        if (box.classList.contains('op-view')) view = box;
      });
      var tools = PageLayout.tools;
      if (tools && view) {
        // Above the view's top right corner, in rows as wide as the room beside the boxes there
        // (the panel); where even one row of buttons has no room, under the view's bottom right.
        var others = forms.filter(function(form) { return form.element !== view && form.element.offsetWidth; });
        var beside = view.offsetLeft;
        others.forEach(function(form) {
          var box = form.element;
          if (box.offsetTop < view.offsetTop && box.offsetLeft + box.offsetWidth <= view.offsetLeft + view.offsetWidth)
            beside = Math.max(beside, box.offsetLeft + box.offsetWidth + 6);
        });
        tools.style.maxWidth = Math.max(0, view.offsetLeft + view.offsetWidth - beside) + 'px';
        var left = Math.max(0, view.offsetLeft + view.offsetWidth - tools.offsetWidth);
        var top = view.offsetTop - tools.offsetHeight - 6;
        var covers = top < 0 || others.some(function(form) {
          var box = form.element;
          return box.offsetLeft < left + tools.offsetWidth && left < box.offsetLeft + box.offsetWidth &&
            box.offsetTop < top + tools.offsetHeight && top < box.offsetTop + box.offsetHeight;
        });
        if (covers) {
          tools.style.maxWidth = '';
          left = Math.max(0, view.offsetLeft + view.offsetWidth - tools.offsetWidth);
          top = view.offsetTop + view.offsetHeight + 6;
          bottom = Math.max(bottom, top + tools.offsetHeight);
        }
        tools.style.left = left + 'px';
        tools.style.top = top + 'px';
        right = Math.max(right, tools.offsetLeft + tools.offsetWidth);
      }
      desktop.style.width = right + 10 + 'px';
      desktop.style.height = bottom + 10 + 'px';
      var viewport = PageLayout.viewport();
      return !PageLayout.coarse.matches && right + 10 <= viewport.width && bottom + 10 <= viewport.height;
    },

    // The boxes flowing in a grid: the panel above the view (column) or beside it (row), the page's
    // controls under the view, and any other box (the drawing inspector) under them all, at the
    // window's width. The picture's scale is the largest at which the window holds the panel and
    // the view, up to 1.
    layFlow: function(desktop, forms) {
      var parts = PageLayout.parts(forms), view = parts.view;
      var others = parts.panel ? [parts.panel] : [];
      PageLayout.setArrangement(desktop, 'row');
      desktop.style.width = '';
      desktop.style.height = '';
      if (PageLayout.tools) {
        PageLayout.tools.style.left = '';
        PageLayout.tools.style.top = '';
        PageLayout.tools.style.maxWidth = '';
      }
      if (!view) return;
      PageLayout.zoom(view, 1);

      var gap = PageLayout.Gap, viewport = PageLayout.viewport();
      var size = function(element) {
        return element ? {width: element.offsetWidth, height: element.offsetHeight} : {width: 0, height: 0};
      };
      // The side column: the other boxes, one under another.
      var side = {width: 0, height: 0};
      others.map(function(form) { return size(form.element); }).forEach(function(s) {
        if (!s.width) return;
        side.width = Math.max(side.width, s.width);
        side.height += (side.height ? gap : 0) + s.height;
      });
      var client = size(view.client), box = size(view.element);
      var frame = {width: box.width - client.width, height: box.height - client.height};
      var scaleFor = function(width, height) {
        return Math.min(1, (width - frame.width) / client.width, (height - frame.height) / client.height);
      };
      var inner = {width: viewport.width - 2 * gap, height: viewport.height - 2 * gap};
      var column = scaleFor(inner.width, inner.height - (side.height ? side.height + gap : 0));
      var row = side.height <= inner.height ? scaleFor(inner.width - side.width - gap, inner.height) : -1;
      var arrangement = row > column * 1.01 ? 'row' : 'column';
      var scale = Math.max(0.1, Math.floor(Math.max(row, column) * 1000) / 1000);
      PageLayout.setArrangement(desktop, arrangement);
      PageLayout.zoom(view, scale);
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageLayout);
