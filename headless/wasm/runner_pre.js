// tarvela-sim under node: the program sees the process's own environment
// (the locale variables choose the decimal separator), not emscripten's
// made-up one (USER=web_user, LANG=C.UTF-8, …): its defaults are unset
// first, then every variable of the process is copied.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_'].forEach(function (name) {
    ENV[name] = undefined;
  });
  Object.assign(ENV, process.env);
});
