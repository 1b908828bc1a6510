// The page's address: the parameters that it was opened with, in order, the name and the text of
// each as the program's bytes, read once, each text up to the first 32,767 characters (what a
// desktop's field takes by default; a longer one would keep the panel from being usable for many
// seconds, for no number that a field can hold); and the address replaced by the program's parameters,
// in place, so that the browser's history keeps one entry for the page.

var LibraryPageAddress = {
  $PageAddress__deps: ['$PageText'],
  $PageAddress: {
    parameters: null,
    Longest: 32767,

    get: function() {
      if (!PageAddress.parameters) {
        PageAddress.parameters = [];
        new URLSearchParams(location.search).forEach(function(value, name) {
          PageAddress.parameters.push([PageText.bytes(name), PageText.bytes(value.slice(0, PageAddress.Longest))]);
        });
      }
      return PageAddress.parameters;
    },

    // Each parameter is [name, text], written name=text, or [name, null], written as the name
    // alone. Characters are written as the address encodes them (UTF-8), which reading decodes.
    replace: function(parameters) {
      var query = parameters.map(function(parameter) {
        var name = encodeURIComponent(parameter[0]);
        return parameter[1] === null ? name : name + '=' + encodeURIComponent(parameter[1]);
      }).join('&');
      history.replaceState(history.state, '', location.pathname + (query ? '?' + query : '') + location.hash);
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageAddress);
