// Makes the site an installable, offline web app; the last step of
// building the site (scripts/web), once every other file is in place:
//
//   node web/pwa/build-pwa.mjs SITE
//
// - icons/: the app icons at 192 and 512 px and a maskable one, drawn from
//   the game's logo (data/Sources/Art/UI/Logo.svg) by rsvg-convert;
// - manifest.webmanifest;
// - pwa.js: the page's part (the service worker registered, the page held
//   still), loaded by index.html;
// - sw.js: the service worker, holding the list of every file of the site
//   and a cache named after their content hash, so a new build is a new
//   cache.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, '../..');
// The icons' ground: the start scene's sky (data/Sources/Scene/Start.scene).
const SKY = '#8CCFEA';

// An icon: the logo's three pieces on the sky. `share` is the logo's width
// over the icon's; a maskable icon keeps it inside the central safe circle.
function iconSvg(size, share, rounded) {
  const logo = readFileSync(path.join(ROOT, 'data/Sources/Art/UI/Logo.svg'), 'utf8');
  const inner = logo.slice(logo.indexOf('>') + 1, logo.lastIndexOf('</svg>'));
  const viewBox = /viewBox="([^"]+)"/.exec(logo)[1].split(/\s+/).map(Number);
  const w = size * share, h = (w * viewBox[3]) / viewBox[2];
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}">` +
    `<rect width="${size}" height="${size}" rx="${rounded ? size * 0.18 : 0}" fill="${SKY}"/>` +
    `<svg x="${(size - w) / 2}" y="${(size - h) / 2}" width="${w}" height="${h}" viewBox="${viewBox.join(' ')}">` +
    `${inner}</svg></svg>`;
}

function writeIcons(site) {
  const dir = path.join(site, 'icons');
  mkdirSync(dir, { recursive: true });
  const work = path.join(tmpdir(), `vandrel-icons-${process.pid}`);
  mkdirSync(work, { recursive: true });
  const icons = [
    { file: 'icon-192.png', size: 192, share: 0.86, rounded: true },
    { file: 'icon-512.png', size: 512, share: 0.86, rounded: true },
    { file: 'icon-maskable-512.png', size: 512, share: 0.62, rounded: false },
  ];
  for (const icon of icons) {
    const svg = path.join(work, `${icon.file}.svg`);
    writeFileSync(svg, iconSvg(icon.size, icon.share, icon.rounded));
    execFileSync('rsvg-convert', ['-w', String(icon.size), '-h', String(icon.size), '-o', path.join(dir, icon.file), svg]);
  }
  rmSync(work, { recursive: true, force: true });
}

// The page's own colour (its theme-color), so that the splash screen, the
// browser's bars and the page before the first frame are one colour.
function pageColour(site) {
  const html = readFileSync(path.join(site, 'index.html'), 'utf8');
  const meta = /<meta\s+name="theme-color"\s+content="(#[0-9a-fA-F]{6})"/.exec(html);
  return meta ? meta[1] : SKY;
}

function writeManifest(site) {
  const colour = pageColour(site);
  const manifest = {
    name: 'Vandrel',
    short_name: 'Vandrel',
    description: 'A puzzle of jumps: get everyone onto a home square.',
    id: './',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    background_color: colour,
    theme_color: colour,
    icons: [
      { src: 'icons/icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
      { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
      { src: 'icons/icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  };
  writeFileSync(path.join(site, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');
}

// Every file of the site below it, as URL paths, sorted.
function listFiles(site, dir = site) {
  const out = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) out.push(...listFiles(site, full));
    else if (entry.isFile()) out.push(path.relative(site, full).split(path.sep).join('/'));
  }
  return out.sort();
}

function writeServiceWorker(site) {
  const files = listFiles(site).filter((f) => f !== 'sw.js');
  const hash = createHash('sha256');
  for (const f of files) {
    hash.update(f + '\0');
    hash.update(readFileSync(path.join(site, f)));
    hash.update('\0');
  }
  const version = hash.digest('hex').slice(0, 16);
  const template = readFileSync(path.join(HERE, 'sw.js'), 'utf8');
  const worker = template
    .replace("'@CACHE@'", JSON.stringify(`vandrel-${version}`))
    .replace("['@FILES@']", JSON.stringify(['./', ...files]));
  writeFileSync(path.join(site, 'sw.js'), worker);
  return { version, files: files.length };
}

const site = process.argv[2];
if (!site) {
  console.error('usage: node web/pwa/build-pwa.mjs SITE');
  process.exit(2);
}
writeIcons(site);
writeManifest(site);
copyFileSync(path.join(HERE, 'pwa.js'), path.join(site, 'pwa.js'));
const { version, files } = writeServiceWorker(site);
console.log(`build-pwa: ${files} files cached as vandrel-${version}`);
