// The one-month outlook of 10,000 runs of the default manual panel in
// WebAssembly, through the page's module, as BM_ManualOutlook10000 plays it
// natively (one thread: WebAssembly has none other here). Plain node:
//   node bench/wasm_outlook_bench.js DIR/headless [REPETITIONS]
// Prints each repetition's wall time and their median, in ms.
'use strict';
const path = require('path');

const headless = path.resolve(process.argv[2] || '.');
const repetitions = Number(process.argv[3] || 5);
const line = '{"mode":"manual","seed":1,"outlook":{"runs":10000,"months":1,"seed":1}}';

require(path.join(headless, 'tarvela-calc.js'))().then((calc) => {
  const options = {separator: ','};
  calc.runLine(line, options);  // warm-up: the first call compiles the hot code
  const times = [];
  for (let i = 0; i < repetitions; ++i) {
    const start = process.hrtime.bigint();
    const result = calc.runLine(line, options);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (result.kind !== 'result') throw new Error(result.text);
  }
  times.forEach((ms, i) => console.log(`repetition ${i + 1}: ${ms.toFixed(1)} ms`));
  const sorted = [...times].sort((a, b) => a - b);
  console.log(`WasmOutlook10000 median: ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms`);
});
