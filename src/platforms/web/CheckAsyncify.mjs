// Links the page and checks that Asyncify instrumented exactly the functions that can be on the
// stack while the program waits. The link's launcher:
//
//   node CheckAsyncify.mjs <the link command>
//
// The link prints the finished module as text (Binaryen's --print, after --asyncify, with the
// functions' names); the module written is the same as without it. From that text the check
// takes each function's calls: direct ones, and those through an invoke_* import (a call that an
// exception may leave) whose target is a constant index into the function table. A function can
// wait when it calls one of the waiting imports (-sASYNCIFY_IMPORTS of the link) or a function
// that can wait. Where a call goes through a pointer the check cannot follow it: an instrumented
// function that makes such calls is taken to wait through them (TApplication::Dispatch calls each
// handler so, and a sweep's handler waits), and its callers must be instrumented too. The link
// fails, its outputs removed,
//   - when a name in the list matches no function (Binaryen warns about it),
//   - when a function that can wait is not instrumented, or one that cannot wait is.
// Each function is named as the list names it, ready to be added or taken out.

import {spawn} from 'node:child_process';
import {rmSync} from 'node:fs';

const command = process.argv.slice(2);
if (!command.length) {
  console.error('usage: node CheckAsyncify.mjs <link command>');
  process.exit(2);
}

// The waiting imports, as the link names them: -sASYNCIFY_IMPORTS=['a','b'] or [a,b].
const importsArgument = command.find(arg => arg.startsWith('-sASYNCIFY_IMPORTS='));
const waits = importsArgument
  ? importsArgument.slice('-sASYNCIFY_IMPORTS='.length).replace(/^\[|\]$/g, '').split(',')
    .map(name => name.trim().replace(/^['"]|['"]$/g, '').replace(/^env\./, '')).filter(Boolean)
  : [];
const outputAt = command.indexOf('-o');
const output = outputAt >= 0 ? command[outputAt + 1] : null;

// The printing pass goes after the link's own extra passes, if it has any.
const extra = command.findIndex(arg => arg.startsWith('-sBINARYEN_EXTRA_PASSES='));
const print = extra < 0 ? '-sBINARYEN_EXTRA_PASSES=--print' : `${command[extra]},--print`;
const link = spawn(command[0], [...command.slice(1).filter((_, i) => i + 1 !== extra), print],
                   {stdio: ['inherit', 'pipe', 'pipe']});
const stdout = [], stderr = [];
link.stdout.on('data', chunk => stdout.push(chunk));
link.stderr.on('data', chunk => {
  stderr.push(chunk);
  process.stderr.write(chunk);
});
const status = await new Promise(done => link.on('close', (code, signal) => done(signal ? 1 : code)));
if (status !== 0) process.exit(status);

const problems = [];
const fail = () => {
  console.error(`\nCheckAsyncify: the functions that Asyncify instruments do not match the program:\n` +
                problems.map(problem => `  ${problem}\n`).join('') +
                `(src/platforms/web/AsyncifyOnly.txt lists them; see src/platforms/web/CMakeLists.txt)`);
  if (output && output.endsWith('.js')) {
    rmSync(output, {force: true});
    rmSync(output.replace(/\.js$/, '.wasm'), {force: true});
  }
  process.exit(1);
};

for (const line of Buffer.concat(stderr).toString().split('\n')) {
  const match = /^warning: Asyncify (\w+)list contained a non-(?:matching pattern|existing function name): (.*?) \(/.exec(line);
  if (match) problems.push(`matches no function (${match[1]} list): ${match[2]}`);
}

const text = Buffer.concat(stdout).toString();
const start = text.indexOf('(module');
if (start < 0) {
  problems.push('the link printed no module to check');
  fail();
}
process.stdout.write(text.slice(0, start));
const lines = text.slice(start).split('\n');

// A name as Binaryen prints it has escapes (\28 for '(', \20 for a space); the list writes it without.
const readable = name => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));

const functions = new Map();
const importsByBase = new Map();
const table = [];
let current = null;
for (let i = 0; i < lines.length; i++) {
  const line = lines[i];
  let match;
  if ((match = /^ \(import "[^"]*" "([^"]*)" \(func \$([^\s)]+)/.exec(line))) {
    importsByBase.set(match[1], match[2]);
    functions.set(match[2], {name: match[2], imported: true, calls: new Set()});
  } else if ((match = /^ \(elem \(i32\.const (\d+)\)((?: \$\S+)*)\)$/.exec(line))) {
    match[2].trim().split(' ').forEach((name, k) => { table[Number(match[1]) + k] = name.slice(1); });
  } else if ((match = /^ \(func \$([^\s)]+)/.exec(line))) {
    current = {name: match[1], calls: new Set(), indirect: false, instrumented: false};
    functions.set(current.name, current);
  } else if (/^ \(/.test(line)) {
    current = null;
  } else if (current) {
    if (line.includes('(global.get $__asyncify_state)')) current.instrumented = true;
    if (line.includes('(call_indirect ')) current.indirect = true;
    if ((match = /\(call \$([^\s)]+)/.exec(line))) {
      if (match[1].startsWith('invoke_')) {
        const target = /^\s*\(i32\.const (\d+)\)$/.exec(lines[i + 1]);
        if (target) current.calls.add(`#${target[1]}`);
        else current.indirect = true;
      } else {
        current.calls.add(match[1]);
      }
    }
  }
}
for (const f of functions.values()) {
  f.calls = new Set([...f.calls].map(call => call.startsWith('#') ? table[Number(call.slice(1))] : call));
  if (f.calls.has(undefined)) {
    problems.push(`an invoke in ${readable(f.name)} goes to no function of the table as read`);
    f.calls.delete(undefined);
  }
}

if (!waits.length) problems.push('the link names no waiting imports (-sASYNCIFY_IMPORTS)');
for (const base of waits)
  if (!importsByBase.has(base)) problems.push(`the waiting import ${base} is not in the module`);
const waitNames = waits.map(base => importsByBase.get(base)).filter(Boolean);
// The functions that Asyncify adds are its own runtime.
const defined = [...functions.values()].filter(f => !f.imported && !/^asyncify_/.test(f.name));
const instrumented = new Set(defined.filter(f => f.instrumented).map(f => f.name));

const canWait = new Set(waitNames);
defined.filter(f => f.instrumented && f.indirect).forEach(f => canWait.add(f.name));
for (let grew = true; grew;) {
  grew = false;
  for (const f of defined) {
    if (!canWait.has(f.name) && [...f.calls].some(call => canWait.has(call))) {
      canWait.add(f.name);
      grew = true;
    }
  }
}

for (const f of defined) {
  if (canWait.has(f.name) && !instrumented.has(f.name))
    problems.push(`can wait, not instrumented: ${readable(f.name)}`);
  else if (!canWait.has(f.name) && instrumented.has(f.name))
    problems.push(`cannot wait, instrumented: ${readable(f.name)}`);
}
if (problems.length) fail();
