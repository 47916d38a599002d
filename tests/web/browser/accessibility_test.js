'use strict';
// A screen reader gets the form: the accessibility tree holds the text of
// every row of the details screen, labels and prompt, as the program draws
// them.
const assert = require('node:assert/strict');
const t = require('./support');

// Every text in the tree below `node`.
function texts(node, into = []) {
  if (!node) return into;
  if (node.name) into.push(node.name);
  for (const child of node.children || []) texts(child, into);
  return into;
}

t.run(async () => {
  const details = t.expectedApplication().steps.find((step) => step.what === 'the details');
  const { url } = await t.startServer();
  const browser = await t.launchBrowser();
  const page = await t.newPage(browser);
  await page.goto(url);
  await t.formRuns(page);
  await t.typeKeys(page, Buffer.from(details.keys, 'hex').toString('utf8'));
  await t.comesToShow(page, details, details.what);

  const rows = [];
  for (let y = 0; y < 25; y++) {
    const row = details.cells.slice(y * 80, y * 80 + 80).map(([ch]) => String.fromCodePoint(ch)).join('');
    // The words on the row; the frame's lines and blocks are no text.
    const words = row.match(/[A-Za-z][A-Za-z0-9 ,.'?:!-]*[A-Za-z0-9?:!.]/g);
    if (words) rows.push(...words.map((w) => w.replace(/ +/g, ' ')));
  }
  assert.ok(rows.length > 5, 'the details screen has no words');
  // The tree follows the screen a frame or two behind.
  const deadline = Date.now() + t.kPatience;
  let missing;
  do {
    const tree = texts(await page.accessibility.snapshot({ interestingOnly: false }))
      .join('\n').replace(/[\s\u00a0]+/g, ' ');
    missing = rows.filter((words) => !tree.includes(words));
    if (missing.length) await t.sleep(100);
  } while (missing.length && Date.now() < deadline);
  assert.deepEqual(missing, [], 'not in the accessibility tree');
  console.log(`${rows.length} texts of the details screen in the accessibility tree`);
});
