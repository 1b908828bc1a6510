// The page's own controls beside the view, outside the program's forms: "Save picture" downloads
// the canvas's pixels as they stand as orthoplot.png, and "Copy link" copies the page's address,
// which after each Start names the view drawn (Address.js), so that opening it draws that view.
// The picture's own commands (TImage::Commands: "Inspect Drawing") stand after them, and a file
// that the program offers is downloaded.

var LibraryPageTools = {
  $PageTools__deps: ['$PageElements', '$PageLayout', '$PageAccess', '$PageTurns', '$PageEvent'],
  $PageTools__postset: 'PageTools.start();',
  $PageTools: {
    start: function() {
      var tools = document.createElement('div');
      tools.className = 'op-tools';
      tools.setAttribute('role', 'group');
      tools.setAttribute('aria-label', 'Picture and link');
      tools.append(PageTools.button('Save picture', PageTools.save), PageTools.button('Copy link', PageTools.copy));
      PageElements.desktop.appendChild(tools);
      PageLayout.tools = tools;
    },

    // The buttons of the picture's own commands, after the page's.
    commandButtons: [],

    commands: function(imageId, captions) {
      if (!PageElements.picture || PageElements.picture.id !== imageId) return;
      PageTools.commandButtons.forEach(function(button) { button.remove(); });
      PageTools.commandButtons = captions.map(function(caption, index) {
        return PageTools.button(caption, function() {
          PageTurns.push({kind: PageEvent.Command, id: imageId, a: index});
        });
      });
      PageTools.commandButtons.forEach(function(button) { PageLayout.tools.appendChild(button); });
      PageLayout.touch();
    },

    // Downloads the bytes as a file of that name.
    download: function(name, bytes, mediaType) {
      PageTools.offer(name, new Blob([bytes], {type: mediaType || 'application/octet-stream'}), 'Saved as ' + name + '.');
    },

    // Gives the browser the blob to save as a file of that name, and announces it.
    offer: function(name, blob, announcement) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
      PageAccess.announce(announcement);
    },

    button: function(text, action) {
      var button = document.createElement('button');
      button.type = 'button';
      button.className = 'op-tool';
      button.textContent = text;
      button.addEventListener('click', function() { action(button); });
      return button;
    },

    // The canvas of the view's picture; null before there is one.
    canvas: function() {
      var canvas = PageAccess.picture;
      return canvas && canvas.width && canvas.height ? canvas : null;
    },

    save: function() {
      var canvas = PageTools.canvas();
      if (!canvas) return;
      canvas.toBlob(function(blob) {
        if (!blob) {
          PageAccess.announce('The picture could not be saved.');
          return;
        }
        PageTools.offer('orthoplot.png', blob, 'The picture is saved as orthoplot.png.');
      }, 'image/png');
    },

    // The clipboard's own call where the page may use it; otherwise the address selected in a
    // field of its own and copied from there.
    copy: function(button) {
      var address = location.href;
      var copied = function() {
        PageAccess.announce('The link is copied.');
        button.textContent = 'Link copied';
        setTimeout(function() { button.textContent = 'Copy link'; }, 2000);
      };
      var byField = function() {
        var field = document.createElement('textarea');
        field.value = address;
        field.setAttribute('readonly', '');
        field.className = 'op-announce';
        document.body.appendChild(field);
        field.select();
        var done = false;
        try {
          done = document.execCommand('copy');
        } catch (error) {
          done = false;
        }
        field.remove();
        button.focus();
        if (done) copied();
        else PageAccess.announce('The link could not be copied: ' + address);
      };
      if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(address).then(copied, byField);
      else
        byField();
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageTools);
