// The program's texts are bytes, one character each (Latin-1): read from its memory, and written
// for it, where a character beyond Latin-1 becomes '?'.

var LibraryPageText = {
  $PageText: {
    latin1: function(pointer, length) {
      var text = '';
      for (var i = 0; i < length; i += 8192)
        text += String.fromCharCode.apply(null, HEAPU8.subarray(pointer + i, pointer + Math.min(length, i + 8192)));
      return text;
    },

    // A text that ends with a zero byte.
    cString: function(pointer) {
      var end = pointer;
      while (HEAPU8[end]) end++;
      return PageText.latin1(pointer, end - pointer);
    },

    // A message of the error display, UTF-8, that ends with a zero byte.
    message: function(pointer) { return UTF8ToString(pointer); },

    bytes: function(text) {
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) {
        var code = text.charCodeAt(i);
        bytes[i] = code < 256 ? code : 63;
      }
      return bytes;
    },
  },
};

mergeInto(LibraryManager.library, LibraryPageText);
