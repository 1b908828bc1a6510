// The parameters of the page's address, in order: the name and the text of each as the program's
// bytes, read once.

var LibraryPageAddress = {
  $PageAddress__deps: ['$PageText'],
  $PageAddress: {
    parameters: null,

    get: function() {
      if (!PageAddress.parameters) {
        PageAddress.parameters = [];
        new URLSearchParams(location.search).forEach(function(value, name) {
          PageAddress.parameters.push([PageText.bytes(name), PageText.bytes(value)]);
        });
      }
      return PageAddress.parameters;
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageAddress);
