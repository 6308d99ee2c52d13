// The page's module against the runner: runLine gives for every case line
// exactly what tarvela-sim.js writes for it (standard output, or the error
// text of an invalid line on standard error), in JSON and in --text form.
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
const text = casesFile ? fs.readFileSync(casesFile, 'utf8') : builtIn.join('\n') + '\n';
const lines = text.split('\n');
if (lines[lines.length - 1] === '') lines.pop();

// The runner over all the lines at once, in the C locale (separator ".").
function runnerOutput(asText) {
  const args = [path.join(headless, 'tarvela-sim.js')].concat(asText ? ['--text'] : []);
  const run = childProcess.spawnSync(process.execPath, args, {
    input: text,
    env: Object.assign({}, process.env, {LC_ALL: 'C'}),
    encoding: 'utf8',
    maxBuffer: 1 << 30,
  });
  return {status: run.status, stdout: run.stdout, stderr: run.stderr};
}

require(path.join(headless, 'tarvela-calc.js'))().then((calc) => {
  for (const asText of [false, true]) {
    let stdout = '';
    let stderr = '';
    const kinds = new Set();
    lines.forEach((line, index) => {
      const got = calc.runLine(line, {separator: '.', text: asText});
      kinds.add(got.kind);
      if (got.kind === 'result') stdout += got.text;
      if (got.kind === 'invalid') stderr += `line ${index + 1}: ${got.text}\n`;
      if (got.kind === 'blank') assert.strictEqual(got.text, '');
    });
    const want = runnerOutput(asText);
    const form = asText ? '--text' : 'JSON';
    assert.strictEqual(stdout, want.stdout, `standard output, ${form}`);
    assert.strictEqual(stderr, want.stderr, `standard error, ${form}`);
    assert.strictEqual(want.status, kinds.has('invalid') ? 2 : 0, `exit status, ${form}`);
    if (!casesFile) assert.deepStrictEqual([...kinds].sort(), ['blank', 'invalid', 'result']);
  }
  // The locale's separator: a comma written where the case names none.
  const manual = '{"mode":"manual","seed":7}';
  const comma = calc.runLine(manual, {separator: ','}).text;
  assert.strictEqual(calc.runLine(manual, {locale: 'ru-RU'}).text, comma);
  assert.notStrictEqual(calc.runLine(manual).text, comma);
  assert.match(JSON.parse(comma).labels.w1m, /^\d+,\d+$/);
  console.log(`line_api_test: ${lines.length} lines as the runner writes them, JSON and text; the locale's separator`);
}).catch((error) => {
  console.error(error);
  process.exit(1);
});
