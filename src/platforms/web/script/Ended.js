// The notice that the program has ended: the boxes go, and the page says so with a link that
// starts the program again.

var LibraryPageEnded = {
  $PageEnded__deps: ['$PageTurns', '$PageElements', '$PageDialog'],
  $PageEnded: {
    ended: false,

    show: function(name) {
      if (PageEnded.ended) return;
      PageEnded.ended = true;
      PageTurns.stop();
      PageDialog.remove();
      PageElements.desktop.remove();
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
      var main = document.createElement('main');
      main.appendChild(notice);
      document.body.appendChild(main);
      document.title = name + ' (ended)';
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageEnded);
