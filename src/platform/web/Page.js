// The page's side of the web platform, linked into the program's script: the elements that show
// the forms and controls, the queue of the user's input, the turns in which the browser paints and
// collects input, the error box and the notice that the program has ended.
//
// The program runs on one call stack. Where it waits (for input, for the browser's turn, for the
// error box to close) the stack is put aside and taken up again later (Asyncify); meanwhile the
// browser paints and runs these listeners, which only queue what the user did.

var LibraryOrthoplotPage = {
  $Page__postset: 'Page.start();',
  $Page: {
    // Kinds of control, as the program numbers them.
    FORM: 0, BUTTON: 1, EDIT: 2, STATIC_TEXT: 3, PANEL: 4, IMAGE: 5,
    // Kinds of input.
    CLICK: 1, EXIT: 2, TEXT: 3, CLOSE: 4,

    elements: [null],
    queue: [],
    eventText: null,
    waiting: null,
    turns: [],
    channel: null,
    desktop: null,
    dialog: null,
    unfitted: null,
    parameters: null,
    ended: false,

    start: function() {
      Page.unfitted = new Set();
      // A task of its own for each turn, without the clamping that timers get.
      Page.channel = new MessageChannel();
      Page.channel.port1.onmessage = function() {
        var resume = Page.turns.shift();
        if (resume) resume();
      };
      Page.desktop = document.getElementById('orthoplot-desktop');
      if (!Page.desktop) {
        Page.desktop = document.createElement('div');
        Page.desktop.id = 'orthoplot-desktop';
        document.body.appendChild(Page.desktop);
      }
      // A press anywhere but on a button or a field keeps the keyboard focus where it is, as a
      // click on a window's background or title does on the desktop.
      Page.desktop.addEventListener('mousedown', function(event) {
        var target = event.target.closest('button, input');
        if (!target || target.disabled || target.classList.contains('op-close')) event.preventDefault();
      });
    },

    turn: function(resume) {
      Page.fitPending();
      Page.turns.push(resume);
      Page.channel.port2.postMessage(null);
    },

    push: function(event) {
      if (Page.ended) return;
      Page.queue.push(event);
      if (Page.waiting) {
        var resume = Page.waiting;
        Page.waiting = null;
        Page.turn(resume);
      }
    },

    // The program's texts are bytes, one character each; characters beyond Latin-1 become '?'.
    latin1: function(pointer, length) {
      var text = '';
      for (var i = 0; i < length; i += 8192)
        text += String.fromCharCode.apply(null, HEAPU8.subarray(pointer + i, pointer + Math.min(length, i + 8192)));
      return text;
    },
    cString: function(pointer) {
      var end = pointer;
      while (HEAPU8[end]) end++;
      return Page.latin1(pointer, end - pointer);
    },
    bytes: function(text) {
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) {
        var code = text.charCodeAt(i);
        bytes[i] = code < 256 ? code : 63;
      }
      return bytes;
    },

    // The faces of another desktop, each replaced by the nearest faces a browser has.
    family: function(name) {
      var sans = 'Tahoma, Arial, "Liberation Sans", Helvetica, "DejaVu Sans", sans-serif';
      if (name === 'MS Sans Serif') return '"Microsoft Sans Serif", ' + sans;
      if (name === 'Small Fonts' || name === 'Symbol') return sans;
      return '"' + name + '", ' + sans;
    },

    formOf: function(element) {
      var box = element.closest('.op-form');
      return box ? box.orthoplotEntry : null;
    },

    // Whether the element is shown: in the page, and neither it nor a box or control around it
    // hidden. Read from the elements' own styles, without asking the browser for a layout.
    shown: function(element) {
      if (!element.isConnected) return false;
      for (var e = element; e && e !== Page.desktop; e = e.parentElement)
        if (e.style.display === 'none') return false;
      return true;
    },

    // A static text that does not fit its width with the face that stands in for the stored one
    // gets its letters closer, by up to a pixel and a half, and then a smaller face. Texts are
    // fitted together, once the program waits: one layout measures them all.
    fit: function(entry) {
      Page.unfitted.add(entry);
    },

    fitPending: function() {
      var labels = [];
      Page.unfitted.forEach(function(entry) {
        if (!Page.shown(entry.element)) return;
        Page.unfitted.delete(entry);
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

    makeForm: function(entry) {
      var box = document.createElement('div');
      box.className = 'op-form';
      box.style.display = 'none';
      box.orthoplotEntry = entry;
      var caption = document.createElement('div');
      caption.className = 'op-caption';
      var title = document.createElement('span');
      title.className = 'op-title';
      var close = document.createElement('button');
      close.className = 'op-close';
      close.type = 'button';
      close.tabIndex = -1;
      close.title = 'Close';
      close.setAttribute('aria-label', 'Close');
      close.textContent = '\u00d7';
      close.addEventListener('click', function() { Page.push({kind: Page.CLOSE, id: entry.id}); });
      caption.append(title, close);
      var client = document.createElement('div');
      client.className = 'op-client';
      box.append(caption, client);
      // Tab and Shift+Tab go round the form's tab stops in their order, skipping disabled ones.
      box.addEventListener('keydown', function(event) {
        if (event.key !== 'Tab' || !entry.stops.length) return;
        event.preventDefault();
        var stops = entry.stops.map(function(id) { return Page.elements[id].element; })
          .filter(function(element) { return !element.disabled && Page.shown(element); });
        if (!stops.length) return;
        var at = stops.indexOf(document.activeElement);
        var next = at < 0 ? 0 : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
        stops[next].focus();
      });
      entry.element = box;
      entry.client = client;
      entry.title = title;
      entry.stops = [];
      Page.desktop.appendChild(box);
    },

    makeControl: function(entry, parent) {
      var element;
      switch (entry.kind) {
        case Page.BUTTON:
          element = document.createElement('button');
          element.type = 'button';
          element.className = 'op-button';
          element.addEventListener('click', function() { Page.push({kind: Page.CLICK, id: entry.id}); });
          break;
        case Page.EDIT:
          element = document.createElement('input');
          element.type = 'text';
          element.className = 'op-edit';
          element.spellcheck = false;
          element.autocomplete = 'off';
          element.addEventListener('input', function() { Page.push({kind: Page.TEXT, id: entry.id, text: element.value}); });
          // Leaving the field means the focus goes to another control of the same form; going to
          // another box or out of the page does not leave it.
          element.addEventListener('focusout', function(event) {
            var to = event.relatedTarget;
            if (to && to.matches('.op-button, .op-edit') && Page.formOf(to) === Page.formOf(element))
              Page.push({kind: Page.EXIT, id: entry.id});
          });
          break;
        case Page.STATIC_TEXT:
          element = document.createElement('div');
          element.className = 'op-label';
          break;
        case Page.PANEL:
          element = document.createElement('div');
          element.className = 'op-panel';
          entry.client = element;
          break;
        case Page.IMAGE:
          element = document.createElement('div');
          element.className = 'op-image';
          entry.canvas = document.createElement('canvas');
          entry.canvas.width = 0;
          entry.canvas.height = 0;
          element.appendChild(entry.canvas);
          break;
      }
      entry.element = element;
      (parent ? parent.client : Page.desktop).appendChild(element);
    },

    showError: function(title, message, resume) {
      var previous = document.activeElement;
      var modal = document.createElement('div');
      modal.className = 'op-modal';
      modal.innerHTML =
        '<div class="op-form op-dialog" role="alertdialog" aria-modal="true" aria-labelledby="op-dialog-title"' +
        ' aria-describedby="op-dialog-message"><div class="op-caption"><span class="op-title" id="op-dialog-title">' +
        '</span></div><div class="op-client"><svg class="op-stop" viewBox="0 0 32 32" aria-hidden="true">' +
        '<circle cx="16" cy="16" r="15" fill="#e00000" stroke="#800000"/><path d="M10 10L22 22M22 10L10 22"' +
        ' stroke="#fff" stroke-width="3.5" stroke-linecap="square"/></svg><div class="op-message"' +
        ' id="op-dialog-message"></div><button type="button" class="op-button op-ok">OK</button></div></div>';
      modal.querySelector('.op-title').textContent = title;
      modal.querySelector('.op-message').textContent = message;
      var ok = modal.querySelector('.op-ok');
      var close = function() {
        if (!modal.isConnected) return;
        modal.remove();
        Page.dialog = null;
        Page.desktop.inert = false;
        if (previous && previous.isConnected && previous !== document.body) previous.focus();
        Page.turn(resume);
      };
      ok.addEventListener('click', close);
      modal.addEventListener('keydown', function(event) {
        if (event.key === 'Escape' || event.key === 'Enter') {
          event.preventDefault();
          close();
        } else if (event.key === 'Tab') {
          event.preventDefault();
        }
      });
      modal.addEventListener('mousedown', function(event) {
        if (event.target !== ok) event.preventDefault();
      });
      Page.desktop.inert = true;
      document.body.appendChild(modal);
      Page.dialog = modal;
      ok.focus();
    },
  },

  orthoplot_create__deps: ['$Page'],
  orthoplot_create: function(id, kind, parentId, name) {
    var entry = {id: id, kind: kind, element: null, client: null};
    Page.elements[id] = entry;
    if (kind === Page.FORM) Page.makeForm(entry);
    else Page.makeControl(entry, Page.elements[parentId]);
    // The control's name, by which scripts that drive the page find it.
    if (HEAPU8[name]) entry.element.dataset.name = Page.cString(name);
  },

  orthoplot_destroy__deps: ['$Page'],
  orthoplot_destroy: function(id) {
    var entry = Page.elements[id];
    if (!entry) return;
    Page.unfitted.delete(entry);
    if (entry.element) entry.element.remove();
    Page.elements[id] = null;
  },

  orthoplot_form_place__deps: ['$Page'],
  orthoplot_form_place: function(id, left, top, clientWidth, clientHeight, whiteBackground) {
    var entry = Page.elements[id];
    entry.element.style.left = left + 'px';
    entry.element.style.top = top + 'px';
    entry.client.style.width = clientWidth + 'px';
    entry.client.style.height = clientHeight + 'px';
    if (whiteBackground >= 0) entry.client.classList.toggle('op-white', whiteBackground > 0);
  },

  orthoplot_bounds__deps: ['$Page'],
  orthoplot_bounds: function(id, left, top, width, height) {
    var entry = Page.elements[id];
    var style = entry.element.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    if (entry.kind === Page.STATIC_TEXT) Page.fit(entry);
  },

  orthoplot_visible__deps: ['$Page'],
  orthoplot_visible: function(id, visible) {
    var entry = Page.elements[id];
    entry.element.style.display = visible ? '' : 'none';
    if (!visible) return;
    // A box that is shown becomes the active one: its first tab stop takes the focus.
    if (entry.kind === Page.FORM && !entry.element.contains(document.activeElement) && !Page.dialog) {
      for (var i = 0; i < entry.stops.length; i++) {
        var stop = Page.elements[entry.stops[i]].element;
        if (!stop.disabled && Page.shown(stop)) {
          stop.focus();
          break;
        }
      }
    }
  },

  orthoplot_enabled__deps: ['$Page'],
  orthoplot_enabled: function(id, enabled) {
    var entry = Page.elements[id];
    if (entry.kind === Page.BUTTON || entry.kind === Page.EDIT) entry.element.disabled = !enabled;
    else entry.element.classList.toggle('op-disabled', !enabled);
  },

  orthoplot_text__deps: ['$Page'],
  orthoplot_text: function(id, pointer, length) {
    var entry = Page.elements[id];
    var text = Page.latin1(pointer, length);
    switch (entry.kind) {
      case Page.FORM: entry.title.textContent = text; break;
      case Page.EDIT: if (entry.element.value !== text) entry.element.value = text; break;
      case Page.STATIC_TEXT: entry.element.textContent = text; Page.fit(entry); break;
      default: entry.element.textContent = text; break;
    }
  },

  orthoplot_font__deps: ['$Page'],
  orthoplot_font: function(id, name, pixelHeight) {
    var entry = Page.elements[id];
    var element = entry.kind === Page.FORM ? entry.client : entry.element;
    element.style.fontFamily = Page.family(UTF8ToString(name));
    element.style.fontSize = pixelHeight + 'px';
    entry.fontSize = pixelHeight;
    if (entry.kind === Page.STATIC_TEXT) Page.fit(entry);
  },

  orthoplot_tab_order__deps: ['$Page'],
  orthoplot_tab_order: function(formId, ids, count) {
    var stops = [];
    for (var i = 0; i < count; i++) stops.push(HEAP32[(ids >> 2) + i]);
    Page.elements[formId].stops = stops;
  },

  orthoplot_paint__deps: ['$Page'],
  orthoplot_paint: function(id, rgba, width, height, rects, count) {
    var entry = Page.elements[id];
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

  orthoplot_next_event__deps: ['$Page'],
  orthoplot_next_event: function(idPointer) {
    var event = Page.queue.shift();
    if (!event) return 0;
    HEAP32[idPointer >> 2] = event.id;
    if (event.kind === Page.TEXT) Page.eventText = Page.bytes(event.text);
    return event.kind;
  },

  orthoplot_event_text_length__deps: ['$Page'],
  orthoplot_event_text_length: function() { return Page.eventText ? Page.eventText.length : 0; },

  orthoplot_event_text__deps: ['$Page'],
  orthoplot_event_text: function(buffer) {
    if (Page.eventText) HEAPU8.set(Page.eventText, buffer);
    Page.eventText = null;
  },

  orthoplot_post__deps: ['$Page'],
  orthoplot_post: function(kind, id) { Page.push({kind: kind, id: id}); },

  orthoplot_wait_input__deps: ['$Page'],
  orthoplot_wait_input: function() {
    return Asyncify.handleSleep(function(resume) {
      if (Page.ended) return;
      if (Page.queue.length) {
        Page.turn(resume);
      } else {
        Page.fitPending();
        Page.waiting = resume;
      }
    });
  },

  orthoplot_yield__deps: ['$Page'],
  orthoplot_yield: function() {
    return Asyncify.handleSleep(function(resume) { Page.turn(resume); });
  },

  orthoplot_show_error__deps: ['$Page'],
  orthoplot_show_error: function(title, message) {
    return Asyncify.handleSleep(function(resume) {
      Page.fitPending();
      Page.showError(Page.cString(title), Page.cString(message), resume);
    });
  },

  orthoplot_ended__deps: ['$Page'],
  orthoplot_ended: function(title) {
    if (Page.ended) return;
    var name = Page.cString(title);
    Page.ended = true;
    Page.queue.length = 0;
    Page.waiting = null;
    if (Page.dialog) Page.dialog.remove();
    Page.desktop.remove();
    var notice = document.createElement('div');
    notice.className = 'op-ended';
    notice.setAttribute('role', 'status');
    var line = document.createElement('p');
    line.textContent = name + ' has ended.';
    var again = document.createElement('p');
    var link = document.createElement('a');
    link.href = location.href;
    link.textContent = 'Start ' + name + ' again';
    again.append(link, ' (or reload this page).');
    notice.append(line, again);
    document.body.appendChild(notice);
    document.title = name + ' (ended)';
  },

  orthoplot_parameter_size__deps: ['$Page'],
  orthoplot_parameter_size: function(index, part) {
    if (!Page.parameters) {
      Page.parameters = [];
      new URLSearchParams(location.search).forEach(function(value, name) {
        Page.parameters.push([Page.bytes(name), Page.bytes(value)]);
      });
    }
    return index < Page.parameters.length ? Page.parameters[index][part].length : -1;
  },

  orthoplot_parameter_copy__deps: ['$Page'],
  orthoplot_parameter_copy: function(index, part, buffer) { HEAPU8.set(Page.parameters[index][part], buffer); },
};

mergeInto(LibraryManager.library, LibraryOrthoplotPage);
