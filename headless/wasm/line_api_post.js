// runLine: the calculation of one case line for a page (see
// headless/README-wasm.md). Added to the TarvelaCalc module once it is
// ready.

// The decimal separator that a locale (a BCP 47 tag such as "ru-RU") writes
// numbers with, from the browser's own number formats.
Module['separatorOfLocale'] = function (locale) {
  var parts = new Intl.NumberFormat(locale).formatToParts(1.5);
  for (var i = 0; i < parts.length; ++i) {
    if (parts[i].type === 'decimal') return parts[i].value;
  }
  return '.';
};

// runLine(line, options) -> {kind, text}
//   line     one case line, a JSON text (as a string)
//   options  {separator: ",", locale: "ru-RU", text: false}, all optional:
//            the decimal separator of a case that names none (separator,
//            else locale's, else "."); text: the runner's --text form
//   kind     "result": text is what tarvela-sim writes on standard output
//            for the line (a JSON line and its newline, or the text form);
//            "invalid": the line is no valid case, text says why exactly as
//            tarvela-sim's standard error does after "line N: ";
//            "blank": a blank line, text is "".
Module['runLine'] = function (line, options) {
  options = options || {};
  var separator = options.separator;
  if (separator === undefined || separator === null) {
    separator = options.locale ? Module['separatorOfLocale'](options.locale) : '.';
  }
  var toHeap = function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  };
  var linePointer = toHeap(String(line));
  var separatorPointer = toHeap(String(separator));
  try {
    var kind = _tarvela_run_line(linePointer, separatorPointer, options.text ? 1 : 0);
    var text = UTF8ToString(_tarvela_output(), _tarvela_output_size());
    return {kind: ['blank', 'result', 'invalid'][kind], text: text};
  } finally {
    _free(linePointer);
    _free(separatorPointer);
  }
};
