// The game's 640x480 picture as the page tests read it: differences from the scenario runner's
// shots, pictures scaled back to 640x480, and moves of the piece told from board cells.

export const kWidth = 640, kHeight = 480;
// Board cells are 20 pixels square, column 0 row 0 centred at (40, 40).
const kCell = 20, kFirstCellCentre = 40, kRows = 20, kColumns = 11;

export function meanDifference(a, b, x0 = 0, y0 = 0, width = kWidth, height = kHeight) {
  let sum = 0;
  for (let y = y0; y < y0 + height; ++y)
    for (let x = x0; x < x0 + width; ++x)
      for (let k = 0; k < 3; ++k) {
        const i = (y * kWidth + x) * 4 + k;
        sum += Math.abs(a.rgba[i] - b.rgba[i]);
      }
  return sum / (width * height * 3);
}

// A screenshot of any size back to 640x480: the mean of the source pixels each target pixel
// covers, as a browser's smooth scaling blends them.
export function scaleToScreen(picture) {
  const rgba = Buffer.alloc(kWidth * kHeight * 4, 0xff);
  const sx = picture.width / kWidth, sy = picture.height / kHeight;
  for (let y = 0; y < kHeight; ++y) {
    const y0 = Math.floor(y * sy), y1 = Math.max(y0 + 1, Math.floor((y + 1) * sy));
    for (let x = 0; x < kWidth; ++x) {
      const x0 = Math.floor(x * sx), x1 = Math.max(x0 + 1, Math.floor((x + 1) * sx));
      for (let k = 0; k < 3; ++k) {
        let sum = 0;
        for (let v = y0; v < y1; ++v)
          for (let u = x0; u < x1; ++u) sum += picture.rgba[(v * picture.width + u) * 4 + k];
        rgba[(y * kWidth + x) * 4 + k] = Math.round(sum / ((y1 - y0) * (x1 - x0)));
      }
    }
  }
  return { width: kWidth, height: kHeight, rgba };
}

function cellDifference(a, b, ca, cb) {
  // Cells a and b may lie at different places: compare pixel by pixel, cell against cell.
  let sum = 0;
  const corner = (c) => [kFirstCellCentre - kCell / 2 + c.column * kCell,
                         kFirstCellCentre - kCell / 2 + c.row * kCell];
  const [ax, ay] = corner(ca), [bx, by] = corner(cb);
  for (let y = 0; y < kCell; ++y)
    for (let x = 0; x < kCell; ++x)
      for (let k = 0; k < 3; ++k)
        sum += Math.abs(a.rgba[((ay + y) * kWidth + ax + x) * 4 + k] -
                        b.rgba[((by + y) * kWidth + bx + x) * 4 + k]);
  return sum / (kCell * kCell * 3);
}

const kSameCell = 8;  // mean difference of one channel, out of 255
const visible = (c) => c.row >= 0 && c.row < kRows && c.column >= 0 && c.column < kColumns;

// Every cell that changed between the shots either lost its block to the cell `shift` away or
// got the block of the cell `shift` back: the piece moved by `shift` and nothing else changed.
export function movedBy(before, after, shift) {
  let changed = 0;
  for (let row = 0; row < kRows; ++row)
    for (let column = 0; column < kColumns; ++column) {
      const c = { column, row };
      if (cellDifference(before, after, c, c) <= kSameCell) continue;
      ++changed;
      const to = { column: column + shift.column, row: row + shift.row };
      const from = { column: column - shift.column, row: row - shift.row };
      const left = !visible(to) || cellDifference(before, after, c, to) <= kSameCell;
      const came = !visible(from) || cellDifference(before, after, from, c) <= kSameCell;
      if (!left && !came) return false;
    }
  return changed > 0;
}

// The runner's dumped states by frame, from its JSON lines.
export function readDumps(text) {
  const dumps = new Map();
  for (const line of text.split('\n')) {
    if (!line) continue;
    const record = JSON.parse(line);
    if (record.state) dumps.set(record.frame, record.state);
  }
  return dumps;
}

// The runner's step of the piece between two dumped frames, in columns and rows.
export function runnerStep(dumps, from, to) {
  const blocks = (f) => dumps.get(f).active.filter((b) => b.code !== 0);
  const least = (f, field) => Math.min(...blocks(f).map((b) => b[field]));
  return { column: least(to, 'column') - least(from, 'column'), row: least(to, 'row') - least(from, 'row') };
}
