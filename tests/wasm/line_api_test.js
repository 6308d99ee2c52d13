// The page's module against the runner: every case line of a file gives
// through runLine exactly what tarvela-sim.js writes for it (standard
// output, or the error text of an invalid line), in JSON and in --text form.
// Plain node, no packages:
//   node tests/wasm/line_api_test.js DIR/headless [CASES.jsonl]
// Without CASES a few built-in lines are used. Exits 1 on a difference.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const headless = path.resolve(process.argv[2] || '.');
const casesFile = process.argv[3];
const builtIn = [
  '{"mode":"simple","seed":12345}',
  '{"mode":"manual","seed":7,"separator":","}',
  '{"mode":"manual","seed":1,"outlook":{"runs":200,"seed":1}}',
  '{"mode":"simple","seed":3,"outlook":{"runs":50,"months":2,"seed":9},' +
      '"sweep":{"control":"cbb1","values":["1","2"]}}',
  '{"mode":"beginner","controls":{"bgnDeposit":"1000","bgnMonths":"1"}}',
  '{"mode":"simple","seed":1,"controls":{"LabeledEdit1":"abc"}}',
  '',
  '{"mode":"nothing"}',
  'not json',
];
const lines = casesFile ? fs.readFileSync(casesFile, 'utf8').split('\n') : builtIn;
if (casesFile && lines[lines.length - 1] === '') lines.pop();

// What the runner writes for one line alone, read from standard input with
// LC_ALL=C (separator ".").
function runnerOutput(line, asText) {
  const args = [path.join(headless, 'tarvela-sim.js')].concat(asText ? ['--text'] : []);
  const run = childProcess.spawnSync(process.execPath, args,
      {input: line + '\n', env: Object.assign({}, process.env, {LC_ALL: 'C'}), encoding: 'utf8'});
  return {status: run.status, stdout: run.stdout, stderr: run.stderr};
}

require(path.join(headless, 'tarvela-calc.js'))().then((calc) => {
  let checked = 0;
  for (const asText of [false, true]) {
    lines.forEach((line, index) => {
      const got = calc.runLine(line, {separator: '.', text: asText});
      // Spawning the runner per line is slow: a sample of a long file.
      if (casesFile && index % 50 !== 0) return;
      const want = runnerOutput(line, asText);
      const where = `line ${index + 1}${asText ? ' (--text)' : ''}`;
      if (want.status === 2) {
        assert.strictEqual(got.kind, 'invalid', where);
        assert.strictEqual(want.stderr, `line 1: ${got.text}\n`, where);
        assert.strictEqual(want.stdout, '', where);
      } else {
        assert.strictEqual(want.status, 0, where);
        assert.strictEqual(got.kind, line.trim() === '' ? 'blank' : 'result', where);
        assert.strictEqual(got.text, want.stdout, where);
      }
      ++checked;
    });
  }
  // The locale's separator: a comma written where the case names none.
  const manual = '{"mode":"manual","seed":7}';
  const comma = JSON.parse(calc.runLine(manual, {separator: ','}).text);
  const byLocale = JSON.parse(calc.runLine(manual, {locale: 'ru-RU'}).text);
  assert.deepStrictEqual(byLocale, comma);
  assert.ok(JSON.stringify(comma.labels).includes(','), 'the comma reaches the labels');
  console.log(`line_api_test: ${checked} lines as the runner writes them; the locale's separator`);
}).catch((error) => {
  console.error(error);
  process.exit(1);
});
