// One way through the whole page by the keyboard. Tab and Shift+Tab go through the panel's tab
// stops in the panel's own order, then the picture, the page's controls beside it (Save picture,
// Copy link and the picture's commands), then any other box (the drawing inspector) in its order,
// and from the last of them on out of the page to the browser, as from any page; coming back with
// Tab starts at the first stop, with Shift+Tab at the last. Two empty marks at the page's ends take
// the focus on its way in and out.

var LibraryPageKeyboard = {
  $PageKeyboard__deps: ['$PageElements', '$PageLayout'],
  $PageKeyboard__postset: 'PageKeyboard.start();',
  $PageKeyboard: {
    first: null,
    last: null,
    // The focus is on its way out of the page: the mark it passes leaves it be.
    leaving: false,

    start: function() {
      var mark = function(atEnd) {
        var element = document.createElement('div');
        element.className = 'op-hidden';
        element.tabIndex = 0;
        element.addEventListener('focus', function() {
          if (PageKeyboard.leaving) {
            PageKeyboard.leaving = false;
            return;
          }
          var path = PageKeyboard.path();
          if (path.length) path[atEnd ? path.length - 1 : 0].focus();
        });
        return element;
      };
      PageKeyboard.first = mark(false);
      PageKeyboard.last = mark(true);
      document.body.insertBefore(PageKeyboard.first, document.body.firstChild);
      document.body.appendChild(PageKeyboard.last);
      document.addEventListener('keydown', PageKeyboard.key);
    },

    // Every element that the keyboard reaches, in the order it reaches them.
    path: function() {
      var parts = PageLayout.parts(PageLayout.forms()), view = parts.view;
      var path = [];
      var add = function(elements) { path.push.apply(path, elements); };
      if (parts.panel) add(PageElements.stopsOf(parts.panel));
      if (view) {
        add(PageElements.stopsOf(view));
        var picture = PageElements.picture;
        if (picture && view.element.contains(picture.canvas) && PageElements.shown(picture.element))
          path.push(picture.canvas);
      }
      if (PageLayout.tools)
        add([].filter.call(PageLayout.tools.querySelectorAll('button'), function(button) { return !button.disabled; }));
      parts.rest.forEach(function(form) { add(PageElements.stopsOf(form)); });
      return path;
    },

    key: function(event) {
      if (event.key !== 'Tab' || event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
      if (PageElements.desktop.inert) return;
      var path = PageKeyboard.path();
      var at = path.indexOf(document.activeElement);
      if (at < 0) return;
      var next = at + (event.shiftKey ? -1 : 1);
      if (next < 0 || next >= path.length) {
        // The browser's own move goes on from the mark at that end, out of the page.
        PageKeyboard.leaving = true;
        (next < 0 ? PageKeyboard.first : PageKeyboard.last).focus();
        PageKeyboard.leaving = false;
        return;
      }
      event.preventDefault();
      path[next].focus();
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageKeyboard);
