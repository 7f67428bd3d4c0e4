// Pictures compared in the browser itself (it decodes PNG; no image
// package needed): two pixels match when no channel differs by more than
// `channel`; the result gives the share of pixels that do not.
// `skip`: rectangles {x, y, width, height} in pixels from the top left whose
// pixels are not compared (something that moves, such as the tutorial hand).
export async function compareImages(browser, pngA, pngB, channel, skip = []) {
  const context = await browser.newContext();
  const page = await context.newPage();
  try {
    return await page.evaluate(
      async ({ a, b, channel, skip }) => {
        const decode = async (b64) => {
          const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
          const bitmap = await createImageBitmap(blob);
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const g = canvas.getContext('2d');
          g.drawImage(bitmap, 0, 0);
          return g.getImageData(0, 0, bitmap.width, bitmap.height);
        };
        const [x, y] = [await decode(a), await decode(b)];
        if (x.width !== y.width || x.height !== y.height)
          return { sameSize: false, sizes: [x.width, x.height, y.width, y.height] };
        let differing = 0;
        let largest = 0;
        let skipped = 0;
        const skipping = (p) => {
          const px = p % x.width, py = Math.floor(p / x.width);
          return skip.some((r) => px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height);
        };
        for (let i = 0; i < x.data.length; i += 4) {
          if (skip.length && skipping(i / 4)) {
            ++skipped;
            continue;
          }
          let worst = 0;
          for (let c = 0; c < 4; ++c) worst = Math.max(worst, Math.abs(x.data[i + c] - y.data[i + c]));
          largest = Math.max(largest, worst);
          if (worst > channel) ++differing;
        }
        const total = x.width * x.height - skipped;
        return { sameSize: true, differing, total, fraction: total > 0 ? differing / total : 0, largest, skipped };
      },
      { a: pngA.toString('base64'), b: pngB.toString('base64'), channel, skip },
    );
  } finally {
    await context.close();
  }
}
