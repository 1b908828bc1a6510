// The functions that the program imports (platforms/web/WebPlatform.h): each hands its arguments,
// read from the program's memory, to the part of the page that does the work. The three that wait
// put the program's stack aside until the page takes it up again (Asyncify).

var LibraryPageImports = {
  // Making the first element brings in the page's parts that the program does not call: the
  // layout, the page's own controls and the service worker.
  orthoplot_create__deps: ['$PageElements', '$PageText', '$PageAccess', '$PageLayout', '$PageTools', '$PageOffline',
                          '$PageKeyboard'],
  orthoplot_create: function(id, kind, parentId, name) {
    name = PageText.cString(name);
    PageAccess.created(PageElements.create(id, kind, parentId, name), name);
    PageLayout.touch();
  },

  orthoplot_destroy__deps: ['$PageElements', '$PageFonts', '$PageAccess', '$PageLayout'],
  orthoplot_destroy: function(id) {
    var entry = PageElements.entry(id);
    if (!entry) return;
    PageFonts.forget(entry);
    PageAccess.forget(entry);
    PageElements.destroy(entry);
    PageLayout.touch();
  },

  orthoplot_form_place__deps: ['$PageElements', '$PageLayout'],
  orthoplot_form_place: function(id, left, top, clientWidth, clientHeight, whiteBackground) {
    PageElements.placeForm(PageElements.entry(id), left, top, clientWidth, clientHeight, whiteBackground);
    PageLayout.touch();
  },

  orthoplot_bounds__deps: ['$PageElements', '$PageFonts', '$PageLayout'],
  orthoplot_bounds: function(id, left, top, width, height) {
    var entry = PageElements.entry(id);
    PageElements.bounds(entry, left, top, width, height);
    PageFonts.fit(entry);
    PageLayout.touch();
  },

  orthoplot_visible__deps: ['$PageElements', '$PageLayout'],
  orthoplot_visible: function(id, visible) {
    PageElements.visible(PageElements.entry(id), visible);
    PageLayout.touch();
  },

  orthoplot_enabled__deps: ['$PageElements'],
  orthoplot_enabled: function(id, enabled) { PageElements.enabled(PageElements.entry(id), enabled); },

  orthoplot_text__deps: ['$PageElements', '$PageFonts', '$PageText'],
  orthoplot_text: function(id, pointer, length) {
    var entry = PageElements.entry(id);
    PageElements.setText(entry, PageText.latin1(pointer, length));
    PageFonts.fit(entry);
  },

  orthoplot_font__deps: ['$PageElements', '$PageFonts'],
  orthoplot_font: function(id, name, pixelHeight) {
    PageFonts.apply(PageElements.entry(id), UTF8ToString(name), pixelHeight);
  },

  orthoplot_tab_order__deps: ['$PageElements'],
  orthoplot_tab_order: function(formId, ids, count) {
    PageElements.tabOrder(PageElements.entry(formId), Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count)));
  },

  orthoplot_paint__deps: ['$PageElements'],
  orthoplot_paint: function(id, rgba, width, height, rects, count) {
    PageElements.paint(PageElements.entry(id), rgba, width, height, rects, count);
  },

  orthoplot_next_event__deps: ['$PageTurns', '$PageText', '$PageEvent'],
  orthoplot_next_event: function(idPointer) {
    var event = PageTurns.take();
    if (!event) return PageEvent.None;
    HEAP32[idPointer >> 2] = event.id;
    if (event.kind === PageEvent.Text) event.bytes = PageText.bytes(event.text);
    return event.kind;
  },

  orthoplot_event_value__deps: ['$PageTurns'],
  orthoplot_event_value: function(which) {
    var event = PageTurns.taken;
    return event ? (which === 0 ? event.a : event.b) | 0 : 0;
  },

  orthoplot_take_keys__deps: ['$PageElements'],
  orthoplot_take_keys: function(formId) { PageElements.takeKeys(PageElements.entry(formId)); },

  orthoplot_commands__deps: ['$PageTools', '$PageText'],
  orthoplot_commands: function(imageId, captions, count) {
    var texts = [];
    for (var i = 0; i < count; i++) texts.push(PageText.cString(HEAP32[(captions >> 2) + i]));
    PageTools.commands(imageId, texts);
  },

  orthoplot_timer__deps: ['$PageTimers'],
  orthoplot_timer: function(id, interval, enabled) { PageTimers.set(id, interval, enabled); },

  orthoplot_offer_file__deps: ['$PageTools', '$PageText'],
  orthoplot_offer_file: function(name, bytes, length, mediaType) {
    PageTools.download(PageText.cString(name), HEAPU8.slice(bytes, bytes + length), PageText.cString(mediaType));
  },

  // The browser takes a text for its clipboard only while the user's input is being handled, as
  // it is here; where it refuses, the text is not copied.
  orthoplot_copy_text__deps: ['$PageText'],
  orthoplot_copy_text: function(text, length) {
    var copied = PageText.latin1(text, length);
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(copied).catch(function() {});
  },

  orthoplot_announce__deps: ['$PageAccess', '$PageText'],
  orthoplot_announce: function(text) { PageAccess.announce(PageText.cString(text)); },

  orthoplot_event_text_length__deps: ['$PageTurns'],
  orthoplot_event_text_length: function() {
    var event = PageTurns.taken;
    return event && event.bytes ? event.bytes.length : 0;
  },

  orthoplot_event_text__deps: ['$PageTurns'],
  orthoplot_event_text: function(buffer) {
    var event = PageTurns.taken;
    if (event && event.bytes) HEAPU8.set(event.bytes, buffer);
  },

  orthoplot_post__deps: ['$PageTurns'],
  orthoplot_post: function(kind, id) { PageTurns.push({kind: kind, id: id}); },

  orthoplot_wait_input__deps: ['$PageTurns'],
  orthoplot_wait_input: function() {
    return Asyncify.handleSleep(function(resume) { PageTurns.waitForInput(resume); });
  },

  orthoplot_yield__deps: ['$PageTurns'],
  orthoplot_yield: function() {
    return Asyncify.handleSleep(function(resume) { PageTurns.turn(resume); });
  },

  orthoplot_show_error__deps: ['$PageTurns', '$PageDialog', '$PageText', '$PageAccess'],
  orthoplot_show_error: function(title, message) {
    return Asyncify.handleSleep(function(resume) {
      PageTurns.pause();
      PageAccess.errorShown(PageText.message(message));
      PageDialog.show(PageText.cString(title), PageText.message(message), function() { PageTurns.turn(resume); });
    });
  },

  orthoplot_ended__deps: ['$PageEnded', '$PageText'],
  orthoplot_ended: function(title) { PageEnded.show(PageText.cString(title)); },

  orthoplot_parameter_size__deps: ['$PageAddress'],
  orthoplot_parameter_size: function(index, part) {
    var parameters = PageAddress.get();
    return index < parameters.length ? parameters[index][part].length : -1;
  },

  orthoplot_parameter_copy__deps: ['$PageAddress'],
  orthoplot_parameter_copy: function(index, part, buffer) { HEAPU8.set(PageAddress.get()[index][part], buffer); },

  orthoplot_replace_parameters__deps: ['$PageAddress', '$PageText'],
  orthoplot_replace_parameters: function(names, texts, count) {
    var parameters = [];
    for (var i = 0; i < count; i++) {
      var text = HEAP32[(texts >> 2) + i];
      parameters.push([PageText.cString(HEAP32[(names >> 2) + i]), text ? PageText.cString(text) : null]);
    }
    PageAddress.replace(parameters);
  },

  orthoplot_drawing__deps: ['$PageAccess', '$PageText'],
  orthoplot_drawing: function(state, message) {
    if (state === 0) PageAccess.drawingStarted();
    else PageAccess.drawingEnded(PageText.message(message));
  },
};

mergeInto(LibraryManager.library, LibraryPageImports);
