// The elements that show the forms and controls: a form is a window-like box on the desktop (a
// title bar with its caption and a close button, a border, the client area), each control an
// element at its bounds in its parent's client area, the image control a canvas. Places and sizes
// go to the style sheet as custom properties (--left, --top, --width, --height, --client-width,
// --client-height), which it uses where the boxes stand at their stored places (Layout.js). What
// the user does to them is queued for the program.

var LibraryPageElements = {
  $PageElements__deps: ['$PageTurns', '$ControlKind', '$PageEvent', '$PageKey'],
  $PageElements__postset: 'PageElements.start();',
  $PageElements: {
    // Each control's entry by the number that the program gives it; a gone one is null. An entry
    // holds the control's kind, its element, the element that holds its children (client), and
    // what else its kind needs.
    entries: [null],
    desktop: null,
    // The image control that shows the program's picture: the first one made.
    picture: null,

    start: function() {
      var desktop = document.getElementById('orthoplot-desktop');
      if (!desktop) {
        desktop = document.createElement('div');
        desktop.id = 'orthoplot-desktop';
        document.body.appendChild(desktop);
      }
      // A press anywhere but on a button or a field keeps the keyboard focus where it is, as a
      // click on a window's background or title does on the desktop.
      desktop.addEventListener('mousedown', function(event) {
        var target = event.target.closest('button, input');
        if (!target || target.disabled || target.classList.contains('op-close')) event.preventDefault();
      });
      PageElements.desktop = desktop;
    },

    entry: function(id) { return PageElements.entries[id]; },

    // Makes the control's element; a named one carries the name, by which scripts that drive the
    // page find it.
    create: function(id, kind, parentId, name) {
      var entry = {id: id, kind: kind, element: null, client: null};
      PageElements.entries[id] = entry;
      if (kind === ControlKind.Form) PageElements.makeForm(entry);
      else PageElements.makeControl(entry, PageElements.entries[parentId]);
      if (name) entry.element.dataset.name = name;
      return entry;
    },

    destroy: function(entry) {
      if (entry.element) entry.element.remove();
      if (PageElements.picture === entry) PageElements.picture = null;
      PageElements.entries[entry.id] = null;
    },

    // The keys that the form hears before its controls (PageKey): Left, Right, Home and End stay a
    // field's own while a field has the focus.
    takeKeys: function(entry) {
      if (!entry || entry.takesKeys) return;
      entry.takesKeys = true;
      var keys = {ArrowLeft: PageKey.Left, ArrowRight: PageKey.Right, PageUp: PageKey.PageUp,
                  PageDown: PageKey.PageDown, Home: PageKey.Home, End: PageKey.End};
      entry.element.addEventListener('keydown', function(event) {
        var key = keys[event.key];
        if (key === undefined || event.ctrlKey || event.altKey || event.metaKey) return;
        var inField = event.target.matches && event.target.matches('input');
        if (inField && key !== PageKey.PageUp && key !== PageKey.PageDown) return;
        event.preventDefault();
        PageTurns.push({kind: PageEvent.Key, id: entry.id, a: key, b: event.shiftKey ? 1 : 0});
      });
    },

    formOf: function(element) {
      var box = element.closest('.op-form');
      return box ? box.orthoplotEntry : null;
    },

    // Whether the element is shown: in the page, and neither it nor a box or control around it
    // hidden. Read from the elements' own styles, without asking the browser for a layout.
    shown: function(element) {
      if (!element.isConnected) return false;
      for (var e = element; e && e !== PageElements.desktop; e = e.parentElement)
        if (e.style.display === 'none') return false;
      return true;
    },

    makeForm: function(entry) {
      var box = document.createElement('div');
      box.className = 'op-form';
      box.style.display = 'none';
      box.orthoplotEntry = entry;
      var caption = document.createElement('div');
      caption.className = 'op-caption';
      var title = document.createElement('span');
      title.className = 'op-title';
      title.id = 'op-title-' + entry.id;
      box.setAttribute('role', 'region');
      box.setAttribute('aria-labelledby', title.id);
      var close = document.createElement('button');
      close.className = 'op-close';
      close.type = 'button';
      close.tabIndex = -1;
      close.textContent = '\u00d7';
      close.addEventListener('click', function() { PageTurns.push({kind: PageEvent.Close, id: entry.id}); });
      caption.append(title, close);
      var client = document.createElement('div');
      client.className = 'op-client';
      box.append(caption, client);
      entry.element = box;
      entry.client = client;
      entry.title = title;
      entry.close = close;
      entry.stops = [];
      PageElements.desktop.appendChild(box);
    },

    makeControl: function(entry, parent) {
      var element;
      switch (entry.kind) {
        case ControlKind.Button:
          element = document.createElement('button');
          element.type = 'button';
          element.className = 'op-button';
          element.addEventListener('click', function() { PageTurns.push({kind: PageEvent.Click, id: entry.id}); });
          break;
        case ControlKind.Edit:
          element = document.createElement('input');
          element.type = 'text';
          element.className = 'op-edit';
          element.spellcheck = false;
          element.autocomplete = 'off';
          element.addEventListener('input', function() {
            PageTurns.push({kind: PageEvent.Text, id: entry.id, text: element.value});
          });
          element.addEventListener('keydown', function(event) {
            if (event.key === 'Enter' && !event.isComposing) PageTurns.push({kind: PageEvent.EnterKey, id: entry.id});
          });
          // Leaving the field means the focus goes to another control of the same form; going to
          // another box or out of the page does not leave it.
          element.addEventListener('focusout', function(event) {
            var to = event.relatedTarget;
            if (to && to.matches('.op-button, .op-edit') && PageElements.formOf(to) === PageElements.formOf(element))
              PageTurns.push({kind: PageEvent.Exit, id: entry.id});
          });
          break;
        case ControlKind.StaticText:
          element = document.createElement('div');
          element.className = 'op-label';
          break;
        case ControlKind.Panel:
          element = document.createElement('div');
          element.className = 'op-panel';
          entry.client = element;
          break;
        case ControlKind.Image:
          element = document.createElement('div');
          element.className = 'op-image';
          entry.canvas = document.createElement('canvas');
          entry.canvas.width = 0;
          entry.canvas.height = 0;
          element.appendChild(entry.canvas);
          // The first image control made shows the program's picture, and its form is the view:
          // where the boxes flow, its picture is scaled.
          if (!PageElements.picture) {
            PageElements.picture = entry;
            entry.canvas.tabIndex = 0;
            var form = parent && parent.element.closest('.op-form');
            if (form) form.classList.add('op-view');
          }
          // A click with the primary button, at the picture's pixel under it (the canvas may be
          // shown scaled: its box on the screen gives the scale).
          entry.canvas.addEventListener('click', function(event) {
            var canvas = entry.canvas, shown = canvas.getBoundingClientRect();
            if (!canvas.width || !canvas.height || !shown.width || !shown.height) return;
            var x = Math.floor((event.clientX - shown.left) * canvas.width / shown.width);
            var y = Math.floor((event.clientY - shown.top) * canvas.height / shown.height);
            PageTurns.push({kind: PageEvent.Mouse, id: entry.id, a: x, b: y});
          });
          break;
      }
      entry.element = element;
      (parent ? parent.client : PageElements.desktop).appendChild(element);
    },

    // A form's box at its place, with a client area of the given size; the client area's
    // background white or not, or as it is when whiteBackground is negative.
    placeForm: function(entry, left, top, clientWidth, clientHeight, whiteBackground) {
      var style = entry.element.style;
      style.setProperty('--left', left + 'px');
      style.setProperty('--top', top + 'px');
      style.setProperty('--client-width', clientWidth + 'px');
      style.setProperty('--client-height', clientHeight + 'px');
      if (whiteBackground >= 0) entry.client.classList.toggle('op-white', whiteBackground > 0);
    },

    bounds: function(entry, left, top, width, height) {
      var style = entry.element.style;
      style.setProperty('--left', left + 'px');
      style.setProperty('--top', top + 'px');
      style.setProperty('--width', width + 'px');
      style.setProperty('--height', height + 'px');
    },

    visible: function(entry, visible) {
      entry.element.style.display = visible ? '' : 'none';
      if (!visible || entry.kind !== ControlKind.Form) return;
      // A box that is shown becomes the active one: its first tab stop takes the focus, unless
      // the error box holds it (the boxes are inert meanwhile).
      if (entry.element.contains(document.activeElement) || PageElements.desktop.inert) return;
      var stops = PageElements.stopsOf(entry);
      if (stops.length) stops[0].focus();
    },

    enabled: function(entry, enabled) {
      if (entry.kind === ControlKind.Button || entry.kind === ControlKind.Edit) entry.element.disabled = !enabled;
      else entry.element.classList.toggle('op-disabled', !enabled);
    },

    // The form's tab stops that can take the focus now, in their order.
    stopsOf: function(entry) {
      return entry.stops.map(function(id) { return PageElements.entries[id].element; })
        .filter(function(element) { return !element.disabled && PageElements.shown(element); });
    },

    // A form's caption (whole in the title bar's tooltip where the bar cuts it, and naming the
    // close button), a button's or a static text's caption, a field's text.
    setText: function(entry, text) {
      switch (entry.kind) {
        case ControlKind.Form:
          entry.title.textContent = text;
          entry.title.title = text;
          entry.close.title = 'Close ' + text;
          entry.close.setAttribute('aria-label', entry.close.title);
          break;
        case ControlKind.Edit: if (entry.element.value !== text) entry.element.value = text; break;
        default: entry.element.textContent = text; break;
      }
    },

    tabOrder: function(entry, stops) { entry.stops = stops; },

    // Puts the rectangles (left, top, width, height each, from HEAP32 at `rects`) of the picture
    // (4 bytes a pixel, red first, from HEAPU8 at `rgba`) into the image control's canvas.
    paint: function(entry, rgba, width, height, rects, count) {
      var canvas = entry.canvas;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      if (!width || !height) return;
      entry.context = entry.context || canvas.getContext('2d');
      // The picture is a view of the program's memory, made again only when that moves.
      var picture = entry.picture;
      if (!picture || picture.data.buffer !== HEAPU8.buffer || picture.data.byteOffset !== rgba ||
          picture.width !== width || picture.height !== height) {
        picture = entry.picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
      }
      for (var i = 0; i < count; i++) {
        var r = (rects >> 2) + 4 * i;
        entry.context.putImageData(picture, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
      }
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageElements);
