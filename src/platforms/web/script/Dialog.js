// The error box: modal over the whole page, a form with the caption, a stop icon, the message and
// one OK button. The boxes behind it are inert until it is closed by OK, Enter or Escape; the
// focus then goes back where it was. A message too long for the window scrolls, and Tab moves
// between it and OK.

var LibraryPageDialog = {
  $PageDialog__deps: ['$PageElements'],
  $PageDialog: {
    // The shade over the page that holds the open box; null when none is open.
    modal: null,

    element: function(tag, className, parent) {
      var element = document.createElement(tag);
      element.className = className;
      if (parent) parent.appendChild(element);
      return element;
    },

    svgElement: function(tag, attributes) {
      var element = document.createElementNS('http://www.w3.org/2000/svg', tag);
      for (var name in attributes) element.setAttribute(name, attributes[name]);
      return element;
    },

    // A red disc with a white cross.
    stopIcon: function() {
      var icon = PageDialog.svgElement('svg', {'class': 'op-stop', 'viewBox': '0 0 32 32', 'aria-hidden': 'true'});
      icon.append(
        PageDialog.svgElement('circle', {'cx': '16', 'cy': '16', 'r': '15', 'fill': '#e00000', 'stroke': '#800000'}),
        PageDialog.svgElement('path', {'d': 'M10 10L22 22M22 10L10 22', 'stroke': '#fff', 'stroke-width': '3.5',
                                       'stroke-linecap': 'square'}));
      return icon;
    },

    build: function(title, message) {
      var modal = PageDialog.element('div', 'op-modal');
      var box = PageDialog.element('div', 'op-form op-dialog', modal);
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-modal', 'true');
      box.setAttribute('aria-labelledby', 'op-dialog-title');
      box.setAttribute('aria-describedby', 'op-dialog-message');
      var caption = PageDialog.element('div', 'op-caption', box);
      var captionText = PageDialog.element('span', 'op-title', caption);
      captionText.id = 'op-dialog-title';
      captionText.textContent = title;
      var client = PageDialog.element('div', 'op-client', box);
      client.appendChild(PageDialog.stopIcon());
      var text = PageDialog.element('div', 'op-message', client);
      text.id = 'op-dialog-message';
      text.textContent = message;
      var ok = document.createElement('button');
      ok.type = 'button';
      ok.className = 'op-button op-ok';
      ok.textContent = 'OK';
      client.appendChild(ok);
      return {modal: modal, ok: ok, text: text};
    },

    // Shows the box; `closed` runs once the user has closed it.
    show: function(title, message, closed) {
      var previous = document.activeElement;
      var built = PageDialog.build(title, message);
      var modal = built.modal, ok = built.ok, text = built.text;
      var close = function() {
        if (!modal.isConnected) return;
        PageDialog.remove();
        if (previous && previous.isConnected && previous !== document.body) previous.focus();
        closed();
      };
      ok.addEventListener('click', close);
      modal.addEventListener('keydown', function(event) {
        if (event.key === 'Escape' || event.key === 'Enter') {
          event.preventDefault();
          close();
        } else if (event.key === 'Tab') {
          event.preventDefault();
          if (text.tabIndex === 0) (document.activeElement === ok ? text : ok).focus();
        }
      });
      modal.addEventListener('mousedown', function(event) {
        if (event.target !== ok) event.preventDefault();
      });
      PageElements.desktop.inert = true;
      document.body.appendChild(modal);
      PageDialog.modal = modal;
      if (text.scrollHeight > text.clientHeight) text.tabIndex = 0;
      ok.focus();
    },

    // Takes the open box away, without running what follows its closing.
    remove: function() {
      if (!PageDialog.modal) return;
      PageDialog.modal.remove();
      PageDialog.modal = null;
      PageElements.desktop.inert = false;
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageDialog);
