// Runs the big-number cases of bench/BigNumbers.cpp on break_infinity.js, on the same shapes
// of data from the same generator, and prints both side by side.
//
//   node compare.js <benchmark json of bench_BigNumbers>
//
// break_infinity.js is looked up through NODE_PATH (compare_break_infinity.sh installs a pinned
// version into a temporary folder). Each case runs three times in this one process; the table
// shows the medians.
'use strict';

const fs = require('fs');
const Decimal = require('break_infinity.js');

const POOL = 1024;
const MASK = POOL - 1;

// mulberry32, as in the C++ suite.
function generator(seed) {
    let a = seed >>> 0;
    return function next() {
        a = (a + 0x6D2B79F5) >>> 0;
        let t = Math.imul(a ^ (a >>> 15), a | 1) >>> 0;
        t = ((t + Math.imul(t ^ (t >>> 7), t | 61)) ^ t) >>> 0;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// m in [1, 1000) times 10^(3 k), in the same draw order as the C++ pools.
function make(g, maxThousands, baseThousands = 0) {
    const m = Math.pow(10, 3 * g());
    const k = baseThousands + Math.floor(g() * maxThousands);
    return Decimal.fromMantissaExponent(m, 3 * k);
}

function pools() {
    const g = generator(12345);
    const p = {
        spreadA: [], spreadB: [], closeA: [], closeB: [], smallA: [], smallB: [],
        income: [], factors: [], sameExpA: [], sameExpB: [], texts: [], fullTexts: [],
    };
    for (let i = 0; i < POOL; ++i) {
        p.spreadA.push(make(g, 500));
        p.spreadB.push(make(g, 500));
        const base = Math.floor(g() * 400);
        p.closeA.push(make(g, 1, base));
        p.closeB.push(make(g, 5, base));
        p.smallA.push(new Decimal(Math.pow(10, 15 * g())));
        p.smallB.push(new Decimal(Math.pow(10, 15 * g())));
        p.income.push(make(g, 4));
        p.factors.push(1 + g());
        // Equal exponents in this library's own normal form (mantissa in [1, 10)).
        const e = 3 + 3 * Math.floor(g() * 499);
        p.sameExpA.push(Decimal.fromMantissaExponent(1 + 9 * g(), e));
        p.sameExpB.push(Decimal.fromMantissaExponent(1 + 9 * g(), e));
    }
    // The library's string constructor reads its own text form, at the same precision as the
    // C++ side's texts: three significant digits ("1.23e+1234", as the display form "1.23AB")
    // and all seventeen ("1.2345678901234567e+1234", as "123.45678901234567AB").
    for (const n of p.spreadA) {
        p.texts.push(n.toExponential(2));
        p.fullTexts.push(n.toExponential(16));
    }
    return p;
}

const SUFFIXES = ['K', 'M', 'B', 'T'];
function suffix(th) {
    if (th < 4) {
        return SUFFIXES[th];
    }
    return String.fromCharCode(65 + Math.floor((th - 4) / 26), 65 + ((th - 4) % 26));
}

// Three significant digits and a thousands suffix with the library's fixed-point formatting.
function display(d) {
    const th = Math.floor(d.e / 3) - 1;
    const scaled = Decimal.fromMantissaExponent_noNormalize(d.m, d.e - 3 * (th + 1));
    const v = scaled.toNumber();
    const decimals = v < 10 ? 2 : v < 100 ? 1 : 0;
    const text = scaled.toFixed(decimals);
    return th === -1 ? text : text + suffix(th);
}

function cases(p) {
    const binary = (a, b, op) => (n) => {
        let sink = 0;
        for (let i = 0; i < n; ++i) {
            const r = op(a[i & MASK], b[i & MASK]);
            sink += r === true ? 1 : r === false ? 0 : r.e;
        }
        return sink;
    };
    return {
        AddClose: binary(p.closeA, p.closeB, (x, y) => x.add(y)),
        AddSpread: binary(p.spreadA, p.spreadB, (x, y) => x.add(y)),
        AddSmall: binary(p.smallA, p.smallB, (x, y) => x.add(y)),
        IncomeChain: (n) => {
            let balance = new Decimal(0);
            for (let i = 0; i < n; ++i) {
                balance = balance.add(p.income[i & MASK]);
            }
            return balance.e;
        },
        MultiplyBig: binary(p.spreadA, p.spreadB, (x, y) => x.mul(y)),
        MultiplyDouble: binary(p.spreadA, p.factors, (x, f) => x.mul(f)),
        Divide: binary(p.spreadA, p.spreadB, (x, y) => x.div(y)),
        GreaterSpread: binary(p.spreadA, p.spreadB, (x, y) => x.gt(y)),
        GreaterSameExp: binary(p.sameExpA, p.sameExpB, (x, y) => x.gt(y)),
        Display: (n) => {
            let sink = 0;
            for (let i = 0; i < n; ++i) {
                sink += display(p.spreadA[i & MASK]).length;
            }
            return sink;
        },
        Parse: (n) => {
            let sink = 0;
            for (let i = 0; i < n; ++i) {
                sink += new Decimal(p.texts[i & MASK]).e;
            }
            return sink;
        },
        ParseFull: (n) => {
            let sink = 0;
            for (let i = 0; i < n; ++i) {
                sink += new Decimal(p.fullTexts[i & MASK]).e;
            }
            return sink;
        },
    };
}

// ns per operation: grows the count until a run takes at least 0.3 s.
function measure(fn) {
    let n = 1 << 14;
    for (;;) {
        const start = process.hrtime.bigint();
        fn(n);
        const ns = Number(process.hrtime.bigint() - start);
        if (ns > 3e8) {
            return ns / n;
        }
        n *= ns < 3e7 ? 8 : 2;
    }
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

function cppMedians(file) {
    const report = JSON.parse(fs.readFileSync(file, 'utf8'));
    const times = {};
    for (const b of report.benchmarks) {
        const name = b.run_name || b.name;
        if (b.aggregate_name && b.aggregate_name !== 'median') {
            continue;
        }
        const scale = { ns: 1, us: 1e3, ms: 1e6, s: 1e9 }[b.time_unit] || 1;
        (times[name] = times[name] || []).push(b.real_time * scale);
    }
    const result = {};
    for (const [name, values] of Object.entries(times)) {
        result[name] = median(values);
    }
    return result;
}

function main() {
    const cppFile = process.argv[2];
    if (!cppFile) {
        console.error('usage: node compare.js <bench_BigNumbers json>');
        process.exit(2);
    }
    const cpp = cppMedians(cppFile);
    const js = cases(pools());
    const rows = [];
    for (const [name, fn] of Object.entries(js)) {
        fn(1 << 16);  // warm-up for the JIT
        const runs = [measure(fn), measure(fn), measure(fn)];
        rows.push([name, cpp[name], median(runs)]);
    }
    const pad = (s, w) => String(s).padStart(w);
    console.log(`${'case'.padEnd(16)}${pad('C++ ns', 10)}${pad('break_infinity ns', 19)}${pad('speed-up', 10)}`);
    for (const [name, c, j] of rows) {
        const cText = c === undefined ? 'n/a' : c.toFixed(2);
        const ratio = c === undefined ? 'n/a' : (j / c).toFixed(1) + 'x';
        console.log(`${name.padEnd(16)}${pad(cText, 10)}${pad(j.toFixed(2), 19)}${pad(ratio, 10)}`);
    }
}

main();
